#include "game/devtools/tools/AssetWriter.h"

#include "engine/data/Assets.h"
#include "engine/data/Fields.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace {

constexpr std::string_view assetsPrefix = "assets/";
constexpr std::string_view scenesPrefix = "assets/scenes/";

/// A place in a file: its name as faults show it ("assets/scenes/..."), and where in it.
struct Place {
    std::string file;
    std::size_t begin = 0;
    auto operator<=>(const Place&) const = default;
};

std::optional<Place> PlaceOf(const Node& node) {
    if (const auto span = node.Place())
        return Place{node.File(), span->begin};
    return std::nullopt;
}

/// One change of a file's text, in characters.
struct Edit {
    std::size_t begin = 0, end = 0;
    std::string text;
};

/// Keys below a map that does not have them yet, and the value at the end of each path.
struct Tree {
    std::string key;
    std::string value;
    std::vector<Tree> children;

    Tree& Child(const std::string& name) {
        const auto found = std::ranges::find(children, name, &Tree::key);
        return found == children.end() ? children.emplace_back(Tree{.key = name}) : *found;
    }
};

std::string KeyText(const std::string& key) {
    return Node::Scalar(key).ToText();
}

std::string Render(const Tree& tree) {
    if (tree.children.empty())
        return tree.value;
    std::vector<std::string> entries;
    for (const Tree& child : tree.children)
        entries.push_back(KeyText(child.key) + ": " + Render(child));
    return fmt::format("{{{}}}", fmt::join(entries, ", "));
}

/// Turns character offsets into byte offsets of UTF-8 text.
std::size_t ByteOf(const std::string& text, std::size_t character) {
    std::size_t byte = 0;
    for (std::size_t seen = 0; byte < text.size() && seen < character; ++seen) {
        ++byte;
        while (byte < text.size() && (static_cast<unsigned char>(text[byte]) & 0xC0) == 0x80)
            ++byte;
    }
    return byte;
}

bool IsFlow(const Node& node) {
    const std::string text = Assets::ReadFile(node.File().substr(assetsPrefix.size()));
    const std::size_t begin = ByteOf(text, node.Place()->begin);
    return begin < text.size() && (text[begin] == '{' || text[begin] == '[');
}

/// Where the last value written inside `node` ends: a block map or list ends only where the next key begins, after
/// the comments below it.
std::size_t LastValueEnd(const Node& node) {
    const bool isBlock = (node.IsMap() || node.IsList()) && !IsFlow(node);
    if (isBlock && node.IsMap() && !node.Entries().empty())
        return LastValueEnd(node.Entries().back().second.Place() ? node.Entries().back().second
                                                                 : node.Entries().back().first);
    if (isBlock && node.IsList() && !node.Items().empty())
        return LastValueEnd(node.Items().back());
    return node.Place() ? node.Place()->end : 0;
}

class FileEdits {
public:
    void Replace(const Node& node, std::string text) {
        // A block map or list ends where the next line's key begins: only what its values span is replaced.
        const bool isBlock = (node.IsMap() || node.IsList()) && !IsFlow(node);
        Add(node.File(), {node.Place()->begin, isBlock ? LastValueEnd(node) : node.Place()->end, std::move(text)});
    }

    /// Queues `keys` with `value` below `map`, beside the keys that it already has.
    void Insert(const Node& map, const std::vector<std::string>& keys, const std::string& value) {
        Pending& pending = insertions[*PlaceOf(map)];
        pending.map = map;
        Tree* tree = &pending.tree;
        for (const std::string& key : keys)
            tree = &tree->Child(key);
        tree->value = value;
    }

    std::vector<std::string> Apply() {
        for (const auto& [place, pending] : insertions)
            RenderInsertion(pending);
        std::vector<std::string> written;
        for (auto& [file, edits] : byFile) {
            const std::string relative = file.substr(assetsPrefix.size());
            std::string text = Assets::ReadFile(relative);
            std::ranges::sort(edits, std::greater<>(), &Edit::begin);
            for (const Edit& edit : edits) {
                const std::size_t begin = ByteOf(text, edit.begin);
                text.replace(begin, ByteOf(text, edit.end) - begin, edit.text);
            }
            Assets::Write(relative, text);
            written.push_back(relative);
        }
        return written;
    }

private:
    struct Pending {
        Node map;
        Tree tree;
    };

    void Add(const std::string& file, Edit edit) { byFile[file].push_back(std::move(edit)); }

    void RenderInsertion(const Pending& pending) {
        const Node& map = pending.map;
        const std::string text = Assets::ReadFile(map.File().substr(assetsPrefix.size()));
        const std::size_t begin = ByteOf(text, map.Place()->begin);
        std::vector<std::string> entries;
        for (const Tree& child : pending.tree.children)
            entries.push_back(KeyText(child.key) + ": " + Render(child));

        if (IsFlow(map)) {
            const std::size_t close = map.Place()->end - 1;
            const std::string joined = fmt::format("{}", fmt::join(entries, ", "));
            return Add(map.File(), {close, close, map.Entries().empty() ? joined : ", " + joined});
        }
        // A block map: a line of its own for each key, after the line where the map's last value ends, indented as
        // its first key is.
        const std::size_t lineStart = text.rfind('\n', begin) == std::string::npos ? 0 : text.rfind('\n', begin) + 1;
        const std::string indent(begin - lineStart, ' ');
        std::size_t lineEnd = text.find('\n', ByteOf(text, LastValueEnd(map)));
        std::string lines;
        for (const std::string& entry : entries)
            lines += "\n" + indent + entry;
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        // Back to characters, as every edit is.
        std::size_t characters = 0;
        for (std::size_t byte = 0; byte < lineEnd; ++byte)
            characters += (static_cast<unsigned char>(text[byte]) & 0xC0) != 0x80;
        Add(map.File(), {characters, characters, lines});
    }

    std::map<std::string, std::vector<Edit>> byFile;
    std::map<Place, Pending> insertions;
};

/// Walks `keys` down from `map` as far as the file has them. Throws AssetError where a key holds no map.
void PlaceValue(FileEdits& edits, const Node& map, const std::vector<std::string>& keys, const std::string& value) {
    Node current = map;
    for (std::size_t depth = 0; depth < keys.size(); ++depth) {
        const Node& next = current[keys[depth]];
        const bool isLast = depth + 1 == keys.size();
        if (next.IsNull() && current[keys[depth]].Place() == std::nullopt) {
            // Absent, or written with no value at all: only an absent key can be added.
            const bool isAbsent = std::ranges::none_of(
                current.Entries(), [&](const Node::Entry& entry) { return entry.first.Text() == keys[depth]; });
            if (!isAbsent)
                throw AssetError(
                    fmt::format("{}: '{}' has no value to add '{}' to", current.Where(), keys[depth], keys.back()));
            return edits.Insert(current, {keys.begin() + static_cast<std::ptrdiff_t>(depth), keys.end()}, value);
        }
        if (isLast)
            return edits.Replace(next, value);
        if (!next.IsMap())
            throw AssetError(fmt::format("{}: '{}' is no map to add '{}' to", next.Where(), keys[depth], keys.back()));
        current = next;
    }
}

/// A map that keeps all its keys changes entry by entry, down to the values that changed, so that the comments and
/// lines of the rest stay; false for any other change, which replaces the whole value.
bool ReplaceEntries(FileEdits& edits, const Node& given, const Node& now, const Node& before) {
    if (!given.IsMap() || !now.IsMap() || !before.IsMap() || !given.Place())
        return false;
    for (const auto& [key, value] : given.Entries())
        if (now[key.Text()].IsNull() || !value.Place())
            return false;
    for (const auto& [key, value] : now.Entries()) {
        if (before[key.Text()].ToText() == value.ToText())
            continue;
        const Node& old = given[key.Text()];
        if (!old.Place())
            edits.Insert(given, {key.Text()}, value.ToText());
        else if (!ReplaceEntries(edits, old, value, before[key.Text()]))
            edits.Replace(old, value.ToText());
    }
    return true;
}

} // namespace

Node AssetWriter::Snapshot(const Watched& entry) {
    return Node::Map(TypeInfo::Of(*entry.owner).fields().Write(dynamic_cast<const void*>(entry.owner)));
}

void AssetWriter::Watch(const Scene& scene) {
    for (const ComponentSource& source : scene.Sources()) {
        if (!source.component)
            continue;
        // A value that no scene file gives goes to the nearest instance that a scene file places.
        const auto maker = std::ranges::find_if(source.makers, [](const ComponentSource::Maker& candidate) {
            return candidate.entry.File().starts_with(scenesPrefix);
        });
        Watched entry{.owner = source.component.Get(), .lifetime = source.component.Get(), .fields = source.fields};
        if (maker != source.makers.end()) {
            entry.home = maker->entry;
            if (!maker->path.empty())
                entry.homeKeys = {"overrides", maker->path};
            entry.homeKeys.push_back(source.key);
        }
        entry.before = Snapshot(entry);
        watched.push_back(std::move(entry));
    }
}

void AssetWriter::WatchAsset(const std::string& path) {
    const auto data = Assets::LoadData(path);
    if (std::ranges::find(watched, data.get(), &Watched::owner) != watched.end())
        return;
    Watched entry{.owner = data.get(), .lifetime = data.get(), .fields = Assets::Load(path)};
    entry.home = entry.fields;
    entry.before = Snapshot(entry);
    watched.push_back(std::move(entry));
}

std::vector<std::string> AssetWriter::WriteChanges() const {
    struct Change {
        const Watched* watched;
        std::string field;
        std::string text;
        Node value, previous;
    };
    std::vector<Change> changes;
    // Every field that reads a place, with what it holds now: a place is written in place only if all agree.
    std::map<Place, std::set<std::string>> wanted;
    for (const Watched& entry : watched) {
        if (!entry.lifetime.IsAlive())
            continue;
        const Node after = Snapshot(entry);
        std::set<std::string> names;
        for (const auto& [key, value] : after.Entries())
            names.insert(key.Text());
        for (const auto& [key, value] : entry.before.Entries())
            names.insert(key.Text());
        for (const std::string& name : names) {
            const std::string now = after[name].ToText();
            if (const auto place = PlaceOf(entry.fields[name]))
                wanted[*place].insert(now);
            if (now != entry.before[name].ToText())
                changes.push_back({&entry, name, now, after[name], entry.before[name]});
        }
    }

    FileEdits edits;
    std::set<Place> replaced;
    for (const Change& change : changes) {
        const Node& given = change.watched->fields[change.field];
        const auto place = PlaceOf(given);
        if (place && place->file.starts_with(assetsPrefix) && wanted[*place].size() == 1
            && (change.watched->home.IsNull() || place->file.starts_with(scenesPrefix)
                || change.watched->home.File() == place->file)) {
            if (replaced.insert(*place).second && !ReplaceEntries(edits, given, change.value, change.previous))
                edits.Replace(given, change.text);
            continue;
        }
        if (change.watched->home.IsNull())
            throw AssetError(fmt::format("no scene file places the object whose '{}' changed", change.field));
        std::vector<std::string> keys = change.watched->homeKeys;
        keys.push_back(change.field);
        PlaceValue(edits, change.watched->home, keys, change.text);
    }
    return edits.Apply();
}
