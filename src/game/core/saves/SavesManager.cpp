#include "game/core/saves/SavesManager.h"

#include "engine/base/Frame.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"

#include <algorithm>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>

namespace {

/// Followed by a scene's path; the value holds its keys, a line each.
constexpr std::string_view listPrefix = "keysof:";
constexpr std::string_view listedMark = "keyslisted";
/// Followed by a scene's path; the value holds a line `=DESCRIPTION` before the keys, a line each, that it tells.
constexpr std::string_view soundPrefix = "soundof:";

template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start)
            visit(text.substr(start, end - start));
        start = end + 1;
    }
}

template <class Visit>
void ForEachListed(const std::string& listKey, Visit visit) {
    ForEachLine(Preferences::GetString(listKey), visit);
}

std::set<std::string, std::less<>> ListedKeys(const std::string& listKey) {
    std::set<std::string, std::less<>> keys;
    ForEachListed(listKey, [&](std::string_view key) { keys.emplace(key); });
    return keys;
}

/// Key and description of each line of a list of soundness.
using SoundList = std::map<std::string, std::string, std::less<>>;

/// The first line of a list of soundness, so that a damaged list is told from a sound one: its descriptions would
/// otherwise mend sound values by bounds that no declaration gave.
std::string DigestOf(std::string_view text) {
    std::uint64_t hash = 14695981039346656037u;
    for (const char letter : text)
        hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211u;
    return fmt::format("#{:016x}", hash);
}

/// The list under `listKey`, empty when there is none; nothing, warned of, when it is damaged.
std::optional<SoundList> ReadSoundList(const std::string& listKey) {
    if (!Preferences::HasKey(listKey))
        return SoundList();
    const std::string text = Preferences::GetString(listKey);
    const std::size_t firstEnd = text.find('\n');
    const std::string_view body = std::string_view(text).substr(std::min(firstEnd, text.size() - 1) + 1);
    if (firstEnd == std::string::npos || std::string_view(text).substr(0, firstEnd) != DigestOf(body)) {
        SavedVar::WarnDamaged(listKey, fmt::format("The saved list '{}' is damaged and is written anew; the keys that "
                                                   "it told are checked where they are declared",
                                                   listKey));
        return std::nullopt;
    }
    SoundList described;
    std::string_view description;
    ForEachLine(body, [&](std::string_view line) {
        if (line.starts_with('='))
            description = line.substr(1);
        else if (!description.empty())
            described.emplace(line, description);
    });
    return described;
}

std::string WriteSoundList(const SoundList& described) {
    std::map<std::string_view, std::vector<std::string_view>> keysOf;
    for (const auto& [key, description] : described)
        keysOf[description].push_back(key);
    std::string text;
    for (const auto& [description, keys] : keysOf) {
        text += fmt::format("={}\n", description);
        for (const std::string_view key : keys)
            text += fmt::format("{}\n", key);
    }
    return fmt::format("{}\n{}", DigestOf(text), text);
}

} // namespace

REGISTER_COMPONENT(SavesManager) {}

// After the frame's writes, so that a key is described in the commit that first holds it, or the one after.
REGISTER_SYSTEM(Phase::Commit, [] {
    if (const Ref<SavesManager> saves = Service<SavesManager>::Get())
        saves->KeepSoundness();
});

Ref<SavesManager> SavesManager::Instance() {
    if (!Service<SavesManager>::Get())
        Service<SavesManager>::Set(Scenes::FindFirst<SavesManager>());
    return Service<SavesManager>::Get();
}

void SavesManager::OnCreate() {
    if (Instance() != this)
        Destroy();
}

void SavesManager::RegisterVariable(const std::shared_ptr<ISavedVar>& variable) {
    const auto [entry, isNew] = blockOfKey.try_emplace(variable->Key(), blocks.size());
    if (isNew) {
        blocks.push_back({.key = variable->Key()});
        hasUndescribed = true;
    }
    VariablesBlock& block = blocks[entry->second];
    std::string description = variable->Description();
    // A key declared again with other bounds, such as a storage against a capacity that has grown, is told again.
    if (block.isDescribed && std::hash<std::string>{}(description) != block.describedHash) {
        block.isDescribed = false;
        hasUndescribed = true;
    }
    if (!block.isDescribed) {
        // The latest declaration holds; it is listed where it was first declared.
        block.description = std::move(description);
        if (block.home.empty() && variable->Home())
            block.home = variable->Home()->Path();
    }
    auto& list = block.list;
    // Some owners make a variable for each calculation.
    std::erase_if(list, [](const auto& held) { return held.expired(); });
    list.push_back(variable);
}

void SavesManager::MarkPersistent(const std::string& key) {
    if (const auto found = blockOfKey.find(key); found != blockOfKey.end())
        blocks[found->second].isPersistent = true;
}

void SavesManager::ClearRegistrations() {
    blocks.clear();
    blockOfKey.clear();
}

namespace {

/// Sorts in parts at once, each on a thread, and merges them: a long game's prestige sorts hundreds of thousands.
void SortInParts(std::vector<std::string_view>& keys) {
    constexpr std::size_t parts = 4, leastPart = 20'000;
    if (keys.size() < parts * leastPart) {
        std::ranges::sort(keys);
        return;
    }
    std::vector<std::size_t> bounds;
    for (std::size_t part = 0; part <= parts; ++part)
        bounds.push_back(keys.size() * part / parts);
    const auto at = [&](std::size_t bound) { return keys.begin() + static_cast<std::ptrdiff_t>(bounds[bound]); };
    {
        std::vector<std::future<void>> sorting;
        for (std::size_t part = 1; part < parts; ++part)
            sorting.push_back(std::async(std::launch::async, [&, part] { std::sort(at(part), at(part + 1)); }));
        std::sort(at(0), at(1));
    }
    std::inplace_merge(at(0), at(1), at(2));
    std::inplace_merge(at(2), at(3), at(4));
    std::inplace_merge(at(0), at(2), at(4));
}

} // namespace

void SavesManager::DeleteAllUnpersistent(Ref<Scene> leaving) {
    std::vector<std::string> reset;
    for (const VariablesBlock& block : blocks) {
        if (block.isPersistent)
            continue;
        block.Reset();
        reset.push_back(block.key);
    }
    // A long game has listed hundreds of thousands, which go in one pass, lists and all, read where they lie.
    const std::vector<std::string> lists = Preferences::KeysStartingWith(listPrefix);
    std::vector<std::string> texts;
    // Never moved, so that the views into them hold.
    texts.reserve(lists.size());
    std::vector<std::string_view> retired(reset.begin(), reset.end());
    for (const std::string& list : lists) {
        texts.push_back(Preferences::GetString(list));
        ForEachLine(texts.back(), [&](std::string_view key) {
            const auto found = blockOfKey.find(key);
            if (found == blockOfKey.end() || !blocks[found->second].isPersistent)
                retired.push_back(key);
        });
    }
    SortInParts(retired);
    retired.erase(std::ranges::unique(retired).begin(), retired.end());

    // Those of an earlier reset while the same location was leaving stay retired.
    const std::vector<std::string> before =
        std::exchange(retiredScene, leaving) == leaving ? std::move(retiredKeys) : std::vector<std::string>();
    std::vector<std::string_view> all;
    all.reserve(before.size() + retired.size());
    std::ranges::set_union(std::vector<std::string_view>(before.begin(), before.end()), retired,
                           std::back_inserter(all));
    retiredKeys.assign(all.begin(), all.end());

    std::vector<std::string_view> deleted;
    deleted.reserve(retired.size() + lists.size());
    std::ranges::merge(retired, lists, std::back_inserter(deleted));
    Preferences::DeleteKeys(deleted);
    NoteKeysListed();
}

void SavesManager::ListKeysOf(const Ref<Scene>& scene) const {
    const std::string listKey = std::string(listPrefix) + scene->Path();
    std::set<std::string, std::less<>> keys = ListedKeys(listKey);
    const std::size_t before = keys.size();
    for (const VariablesBlock& block : blocks)
        if (!block.isPersistent
            && std::ranges::any_of(block.Living(), [&](const auto& variable) { return variable->Home() == scene; }))
            keys.insert(block.key);
    if (keys.size() == before && Preferences::HasKey(listKey))
        return;
    std::string text;
    for (const std::string& key : keys)
        text += key + '\n';
    Preferences::SetString(listKey, std::move(text));
}

void SavesManager::ForgetUnloaded(const std::string& scenePath) {
    const std::string listKey = std::string(listPrefix) + scenePath;
    const std::set<std::string, std::less<>> listed = ListedKeys(listKey);
    // Its values stay in the store, read back from the disk when the island loads again or something asks for them.
    std::vector<std::string> away(listed.begin(), listed.end());
    away.push_back(listKey);
    away.push_back(std::string(soundPrefix) + scenePath);
    Preferences::LetGo(away);
    const auto isLetGo = [&](const VariablesBlock& block) {
        return !block.isPersistent && listed.contains(block.key) && block.Living().empty();
    };
    if (std::ranges::none_of(blocks, isLetGo))
        return;
    std::erase_if(blocks, isLetGo);
    blockOfKey.clear();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        blockOfKey.emplace(blocks[i].key, i);
}

void SavesManager::KeepSoundness() {
    if (!std::exchange(hasUndescribed, false))
        return;
    std::map<std::string, std::map<std::string, std::string, std::less<>>> byScene;
    for (VariablesBlock& block : blocks) {
        if (block.isDescribed)
            continue;
        block.isDescribed = true;
        block.describedHash = std::hash<std::string>{}(block.description);
        if (!block.description.empty())
            byScene[block.home].emplace(block.key, std::exchange(block.description, {}));
    }
    for (auto& [scene, described] : byScene) {
        const std::string listKey = std::string(soundPrefix) + scene;
        SoundList listed = ReadSoundList(listKey).value_or(SoundList());
        // A key deleted by a prestige, or by its owner, and not declared again needs no check.
        std::erase_if(listed, [&](const auto& line) {
            return !blockOfKey.contains(line.first) && !Preferences::HasKey(line.first);
        });
        for (auto& [key, description] : described)
            listed.insert_or_assign(key, std::move(description));
        if (std::string text = WriteSoundList(listed); text != Preferences::GetString(listKey))
            Preferences::SetString(listKey, std::move(text));
    }
}

void SavesManager::CheckUndeclared() {
    std::unordered_map<std::string, std::function<void(const std::string&)>> checks;
    for (const std::string& listKey : Preferences::KeysStartingWith(soundPrefix)) {
        std::optional<SoundList> listed = ReadSoundList(listKey);
        if (!listed) {
            // Written anew from this run's declarations.
            Preferences::DeleteKey(listKey);
            for (VariablesBlock& block : blocks)
                block.isDescribed = false;
            hasUndescribed = true;
            continue;
        }
        // Keys that are gone, as the islands of a location left by a prestige, are no longer listed.
        const std::size_t count = listed->size();
        std::erase_if(*listed, [&](const auto& line) {
            return !blockOfKey.contains(line.first) && !Preferences::HasKey(line.first);
        });
        for (const auto& [key, description] : *listed) {
            if (blockOfKey.contains(key))
                continue;
            auto check = checks.find(description);
            if (check == checks.end())
                check = checks.emplace(description, SavedVar::CheckOf(description)).first;
            if (check->second)
                check->second(key);
        }
        if (listed->empty())
            Preferences::DeleteKey(listKey);
        else if (listed->size() != count)
            Preferences::SetString(listKey, WriteSoundList(*listed));
    }
}

bool SavesManager::AreKeysListed() {
    return Preferences::HasKey(listedMark);
}

void SavesManager::NoteKeysListed() {
    Preferences::SetInt(listedMark, 1);
}

void SavesManager::DeleteAll() {
    for (const VariablesBlock& block : blocks)
        block.Reset();
}

void SavesManager::ForceRestoreAll() {
    for (const VariablesBlock& block : blocks)
        for (const auto& variable : block.Living())
            variable->ForceRestore();
}

void SavesManager::ForceSaveAll(bool isSaveFile) {
    for (const VariablesBlock& block : blocks)
        if (const auto living = block.Living(); !living.empty())
            living.front()->ForceSave();
    if (isSaveFile)
        Preferences::Flush();
}

std::vector<std::shared_ptr<ISavedVar>> SavesManager::Declarations() const {
    std::vector<std::shared_ptr<ISavedVar>> firsts;
    for (const VariablesBlock& block : blocks)
        if (const auto living = block.Living(); !living.empty())
            firsts.push_back(living.front());
    return firsts;
}

bool SavesManager::IsRetired(const Ref<Scene>& home, const std::string& key) const {
    // The ban ends with the scene, so a variable that outlives the location where it was made writes again.
    const bool isLeaving = home == retiredScene || (home && home->Within() == retiredScene);
    return retiredScene && isLeaving && std::ranges::binary_search(retiredKeys, key);
}

std::vector<std::shared_ptr<ISavedVar>> SavesManager::VariablesBlock::Living() const {
    std::vector<std::shared_ptr<ISavedVar>> living;
    for (const auto& held : list)
        if (auto variable = held.lock())
            living.push_back(std::move(variable));
    return living;
}

void SavesManager::VariablesBlock::Reset() const {
    Preferences::DeleteKey(key);
    for (const auto& variable : Living())
        variable->Reset();
}
