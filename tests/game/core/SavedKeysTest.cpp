#include "engine/platform/Preferences.h"
#include "engine/platform/SaveFile.h"
#include "engine/ui/Inspection.h"
#include "game/core/saves/SavedVar.h"
#include "game/core/saves/SavesManager.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/controllers/Player.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/WindowsController.h"
#include "game/world/islands/Island.h"
#include "game/world/islands/IslandReach.h"
#include "game/world/islands/LocationMap.h"
#include "game/world/mines/MineWindow.h"
#include "support/GameTest.h"
#include "support/SavedRows.h"

#include <map>
#include <set>
#include <variant>

namespace {

/// What a damaged phone or a curious player may leave under any key.
const Stored badValues[] = {
    std::string("NaN"),    std::string("inf"), std::int64_t{-1},          1e308,
    9223372036854775808.0, std::string(),      std::string(R"({"x":1,)"), std::string("garbage")};

/// The same as the store's texts, for a check within one run.
const std::string badTexts[] = {"NaN", "inf", "-1", "1e308", "9223372036854775808", "", R"({"x":1,)", "garbage"};

/// The text of `badTexts` that stands for the bad value.
std::string BadText(const Stored& value) {
    for (std::size_t i = 0; i < std::size(badValues); ++i)
        if (badValues[i] == value)
            return badTexts[i];
    return {};
}

std::optional<std::string> StoredText(const std::string& key) {
    return Preferences::HasKey(key) ? std::optional(Preferences::GetString(key)) : std::nullopt;
}

/// The text that the store reads a value as.
std::string TextOf(const Stored& value) {
    return std::visit([](const auto& held) { return fmt::format("{}", held); }, value);
}

/// Whether a label's text holds the bad value as a value taken unmended would show it, as a word of its own. Only the
/// values that no number's bounds hold are looked for: -1 and 2^63 are a sound count or balance under many keys.
bool Shows(std::string_view text, const Stored& value) {
    std::vector<std::string> faces;
    if (const auto* word = std::get_if<std::string>(&value)) {
        if (*word == "NaN")
            faces = {"nan", "NaN", "NAN"};
        else if (*word == "inf")
            faces = {"inf", "Inf", "INF", "\u221e"};
        else if (!word->empty())
            faces = {*word};
    } else if (const auto* number = std::get_if<double>(&value); number && *number > 1e300) {
        faces = {Tools::FormatNumber(*number), TextOf(value), fmt::format("{}", *number)};
    }
    const auto isWordPart = [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) || letter == '.';
    };
    for (const std::string& face : faces)
        for (auto at = text.find(face); at != std::string_view::npos; at = text.find(face, at + 1)) {
            const std::size_t end = at + face.size();
            if ((at == 0 || !isWordPart(text[at - 1])) && (end == text.size() || !isWordPart(text[end])))
                return true;
        }
    return false;
}

/// The stored values as texts, by key.
using Texts = std::map<std::string, std::string, std::less<>>;

Texts StoredTexts(const std::string& save) {
    Texts texts;
    for (const auto& [key, value] : SaveFile(save).Read().ToValues())
        texts.emplace(key, std::visit([](const auto& held) { return fmt::format("{}", held); }, value));
    return texts;
}

/// Whether two stored texts hold the same value, as a number written again in another form still does.
bool IsSameValue(const std::string& one, const std::string& other) {
    if (one == other)
        return true;
    const auto number = [](const std::string& text) -> std::optional<double> {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        return !text.empty() && end == text.c_str() + text.size() ? std::optional(value) : std::nullopt;
    };
    const auto first = number(one), second = number(other);
    if (!first || !second)
        return false;
    return *first == *second || std::abs(*first - *second) <= 1e-6 * std::max(std::abs(*first), std::abs(*second));
}

/// Whether the value under `key` changed between two readings of the save, or went.
bool IsChanged(const Texts& before, const Texts& after, const std::string& key) {
    const auto held = before.find(key), now = after.find(key);
    if (held == before.end() || now == after.end())
        return (held == before.end()) != (now == after.end());
    return !IsSameValue(held->second, now->second);
}

class SavedKeysTest : public GameTest {
protected:
    /// Opens each window of the location, and the mine window for each mine currency, so that the keys that they
    /// declare when they open are registered too; then closes them all. Gives the texts in view while they were open.
    std::vector<std::string> OpenEverything() {
        for (const Ref<AWindow>& window : Scenes::FindAll<AWindow>()) {
            window->Open();
            Step();
        }
        if (const Ref<MineWindow> mines = MineWindow::Instance())
            for (const Currency currency :
                 {Currency::Gold, Currency::Food, Currency::Wood, Currency::Copper, Currency::Iron, Currency::Scroll}) {
                mines->Open(currency);
                Step();
            }
        Run(0.5);
        std::vector<std::string> texts = Inspection::VisibleTexts();
        WindowsController::Instance()->HideAllWindows();
        Run(0.5);
        return texts;
    }

    struct Keys {
        std::vector<std::string> all;
        /// Those declared only after the start has made its copy, as a window opens.
        std::vector<std::string> late;
        /// By key, which of the bad texts its declaration holds sound, such as -1 in a count that may be negative:
        /// a change of such a value is play, not a mend.
        std::map<std::string, std::set<std::string>> sound;
    };

    /// Which of the bad texts the variable's declaration leaves as they are; the store keeps what it held.
    static std::set<std::string> SoundBadTexts(ISavedVar& variable) {
        const std::string& key = variable.Key();
        const std::optional<std::string> held = StoredText(key);
        std::set<std::string> sound;
        for (const std::string& bad : badTexts) {
            Preferences::SetString(key, bad);
            variable.ForceRestore();
            if (StoredText(key) == bad)
                sound.insert(bad);
        }
        for (const std::string& aside : Preferences::KeysStartingWith(key + ".damaged-"))
            Preferences::DeleteKey(aside);
        if (held)
            Preferences::SetString(key, *held);
        else
            Preferences::DeleteKey(key);
        variable.ForceRestore();
        return sound;
    }

    /// Gives the save one record of each collection that the location keeps, and a purchase in the journal.
    static void MakeRecords() {
        if (const Ref<Inventory> inventory = Inventory::Instance()) {
            inventory->CreateElementy(ElementType::Ice, PolyhedronTier::D, Gender::Male);
            inventory->CreateItem(KorvathItemType::Ring, ElementType::Wind, ItemRarity::Epic, 3);
            inventory->CreatePet(ElementType::Fire, PetRarity::Epic, PetPerk::FirePerk, PetRank::B,
                                 {std::make_shared<PetStat>(StatType::Attack, PetRank::C, 0, true)});
        }
        if (const Ref<Bag> bag = Bag::Instance())
            bag->CreateItem(ItemType::Weapon, Age::StoneAge, ItemSetTag::Battle);
        Preferences::SetString(journalKey, R"([{"transactionId":"t1","stage":3,"productId":"gems_pack_01"}])");
    }

    /// The keys declared in the location that the saved prestige loads, with every island brought in once and its
    /// windows opened, and the purchase journal, which is read without being declared. Starts from a quit game and
    /// quits.
    Keys DeclaredKeys(int prestige) {
        std::set<std::string> declared, atStart;
        Keys keys;
        const auto gather = [&] {
            for (const auto& variable : SavesManager::Instance()->Declarations())
                if (declared.insert(variable->Key()).second)
                    keys.sound[variable->Key()] = SoundBadTexts(*variable);
            LogWatch::TakeWarnings();
        };
        Launch();
        Preferences::SetInt("Prestige", prestige);
        Boot();
        Run(1);
        MakeRecords();
        Run(1);
        gather();
        atStart = declared;
        if (const auto* islands = IslandsMap::Islands())
            for (const auto& [id, island] : *islands) {
                IslandReach::Instance()->Bring(IslandID(id));
                Run(0.5);
                gather();
            }
        OpenEverything();
        gather();
        for (const std::string& key : declared) {
            // The prestige picks the location, so it is tried in the first one only.
            if (prestige != 1 && key == "Prestige")
                continue;
            keys.all.push_back(key);
            if (!atStart.contains(key))
                keys.late.push_back(key);
        }
        keys.all.push_back(journalKey);
        Quit();
        return keys;
    }

    /// Those whose values a clean start, its windows opened, writes anew, such as the count of sessions.
    std::set<std::string> RestlessKeys(const std::vector<std::string>& keys) {
        const Texts before = StoredTexts(dataFolder.Path() + "/save.db");
        Launch();
        Boot();
        Run(1);
        OpenEverything();
        Quit();
        const Texts after = StoredTexts(dataFolder.Path() + "/save.db");
        std::set<std::string> restless;
        for (const std::string& key : keys)
            if (IsChanged(before, after, key))
                restless.insert(key);
        return restless;
    }

    static constexpr const char* journalKey = "DeliveryJournal";

    /// Writes `value` under every key and starts twice: the first start warns at most once of each key, and exactly
    /// once of each that it mends, unless a clean start writes it anew too (`restless`), with no error and without
    /// touching the copy; the second finds nothing to warn of.
    void Garble(int prestige, const std::vector<std::string>& keys, const Stored& value,
                const std::set<std::string>& restless, const std::map<std::string, std::set<std::string>>& sound) {
        SCOPED_TRACE(TextOf(value));
        const std::string save = dataFolder.Path() + "/save.db";
        const SaveFile copy(dataFolder.Path() + "/save.backup.db");
        const SaveFile::Values before = copy.Read().ToValues();
        WriteSavedRows(save, keys, value);
        if (prestige != 1)
            WriteSavedRows(save, {"Prestige"}, std::int64_t{prestige});
        const Texts written = StoredTexts(save);
        for (const int start : {1, 2}) {
            Launch();
            Boot();
            Run(1);
            // The player sees what was mended: the bad value is on no label of the head-up display or a window.
            for (const std::string& text : OpenEverything())
                EXPECT_FALSE(Shows(text, value)) << text << " in start " << start;
            std::map<std::string, int> warnings;
            for (const std::string& key : keys)
                warnings[key] = LogWatch::TakeWarnings("'" + key + "'");
            LogWatch::TakeWarnings();
            Quit();
            const Texts after = StoredTexts(save);
            for (const std::string& key : keys) {
                // Once at most in the start that mends it, and never in the one after.
                EXPECT_LE(warnings[key], start == 1 ? 1 : 0) << key << " in start " << start;
                // A value mended in silence hides the damage and lets the copy take it.
                const auto declaredSound = sound.find(key);
                const bool isSound = declaredSound != sound.end() && declaredSound->second.contains(BadText(value));
                if (start == 1 && !isSound && !restless.contains(key) && IsChanged(written, after, key))
                    EXPECT_EQ(warnings[key], 1)
                        << key << " was mended with no warning: '" << (written.contains(key) ? written.at(key) : "")
                        << "' became '" << (after.contains(key) ? after.at(key) : "") << "'";
            }
            if (start == 1)
                EXPECT_EQ(copy.Read().ToValues(), before) << "the damaged start made a copy";
        }
    }
};

TEST_F(SavedKeysTest, EveryDeclaredKeyOfEachLocationComesBackFromAnyBadValueWithAtMostOneWarningAndASoundCopy) {
    Quit();
    for (const int prestige : {1, 2, 3}) {
        SCOPED_TRACE(prestige);
        const Keys keys = DeclaredKeys(prestige);
        ASSERT_GT(keys.all.size(), 100u);
        // A clean start, so that the copy holds these keys as they are.
        Launch();
        Boot();
        Run(1);
        Quit();
        const std::set<std::string> restless = RestlessKeys(keys.all);
        for (const Stored& value : badValues)
            Garble(prestige, keys.all, value, restless, keys.sound);
        // Damage met only after the start's copy takes that copy back.
        ASSERT_FALSE(keys.late.empty());
        for (const Stored& value : {Stored(std::int64_t{-1}), Stored(std::string("garbage"))})
            Garble(prestige, keys.late, value, restless, keys.sound);
    }
    Launch();
}

// A key that a start does not declare, as an island's far from the hero or a window's not yet opened, is checked as an
// earlier run declared it before the start makes its copy: garbled one at a time, so that no other key's warning
// keeps the copy from being made, each is warned of once and mended, and the copy keeps its sound value.
TEST_F(SavedKeysTest, AKeyThatTheStartDoesNotDeclareIsCheckedBeforeItsCopyIsMade) {
    const std::string far = "scenes/location1/Earth1";
    const auto placeOn = [&](const std::string& island) {
        Player::Instance()->PlaceAt(Island::Find(IslandID(island))->SpawnPoint());
        Player::Instance()->SavePosition();
        Run(3);
    };
    Run(1);
    std::set<std::string> atStart;
    for (const auto& variable : SavesManager::Instance()->Declarations())
        atStart.insert(variable->Key());
    placeOn("Earth1");
    OpenEverything();
    // One key of each kind of declaration, of the island and of the windows.
    std::map<std::string, std::string> keyOfKind;
    for (const auto& variable : SavesManager::Instance()->Declarations()) {
        const bool isFar = variable->Home() && variable->Home()->Path() == far;
        if ((isFar || !atStart.contains(variable->Key())) && !variable->Description().empty()
            && Preferences::HasKey(variable->Key()))
            keyOfKind.try_emplace(fmt::format("{} {}", isFar, Json::Parse(variable->Description())["sound"].ToText()),
                                  variable->Key());
    }
    ASSERT_GE(keyOfKind.size(), 5u);
    placeOn("Homestead1");
    Quit();
    // A clean start at the homestead, which neither loads the island nor opens a window, makes the copy.
    Launch();
    Boot();
    Run(1);
    ASSERT_FALSE(Scenes::Get(far));
    Quit();
    const SaveFile copy(dataFolder.Path() + "/save.backup.db");
    const SaveFile::Values before = copy.Read().ToValues();
    for (const auto& [kind, key] : keyOfKind) {
        SCOPED_TRACE(key);
        WriteSavedRows(dataFolder.Path() + "/save.db", {key}, std::string("garbage"));
        Launch();
        Boot();
        Run(1);
        EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "'"), 1);
        LogWatch::TakeWarnings();
        EXPECT_NE(Preferences::GetString(key), "garbage");
        Quit();
        EXPECT_EQ(copy.Read().ToValues(), before) << "the damaged start made a copy";
    }
    // A damaged list of what is sound is not believed, since it could mend a sound value by bounds that no
    // declaration gave: it is warned of, the start makes no copy, and it is written anew.
    const std::string list = "soundof:" + far;
    Launch();
    const std::string told = Preferences::GetString(list);
    Quit();
    ASSERT_NE(told.find("\n="), std::string::npos);
    std::string damaged = told;
    damaged[told.find("\n=") + 3] ^= 1;
    WriteSavedRows(dataFolder.Path() + "/save.db", {list}, damaged);
    for (const int start : {1, 2}) {
        Launch();
        Boot();
        Run(1);
        EXPECT_EQ(LogWatch::TakeWarnings("'" + list + "'"), start == 1 ? 1 : 0) << "start " << start;
        EXPECT_EQ(LogWatch::TakeWarnings(), 0) << "start " << start;
        Quit();
        EXPECT_EQ(copy.Read().ToValues() == before, start == 1) << "start " << start;
    }
    Launch();
}

// What the save keeps of a declaration mends a key as the declaration itself does, so that a start that does not
// declare the key checks it alike: every declaration of each location, its windows opened, is told, but those of the
// location's own scene that every start makes before its copy; and for each bad value the check by what is told leaves
// in the store what the declaration leaves.
TEST_F(SavedKeysTest, EveryDeclarationIsToldSoThatAStartWithoutItMendsItsKeyAlike) {
    Quit();
    for (const int prestige : {1, 2, 3}) {
        SCOPED_TRACE(prestige);
        Launch();
        Preferences::SetInt("Prestige", prestige);
        Boot();
        Run(1);
        const std::string location = fmt::format("scenes/Location{}", prestige);
        std::set<std::string> atStart;
        for (const auto& variable : SavesManager::Instance()->Declarations())
            atStart.insert(variable->Key());
        OpenEverything();
        int told = 0;
        for (const auto& variable : SavesManager::Instance()->Declarations()) {
            const std::string& key = variable->Key();
            const std::string description = variable->Description();
            const auto check = SavedVar::CheckOf(description);
            if (!check) {
                // The location's own scene declares these at every start, before its copy, so they need not be told.
                const std::string home = variable->Home() ? variable->Home()->Path() : std::string();
                if (!atStart.contains(key) || (home != location && home != "scenes/Boot"))
                    ADD_FAILURE() << "'" << key << "' of " << home << " is not told, as '" << description << "'";
                continue;
            }
            ++told;
            const std::optional<std::string> held = StoredText(key);
            for (const std::string& bad : badTexts) {
                Preferences::SetString(key, bad);
                variable->ForceRestore();
                const std::optional<std::string> declared = StoredText(key);
                Preferences::SetString(key, bad);
                check(key);
                EXPECT_EQ(StoredText(key), declared) << key << " holding '" << bad << "', told as " << description;
            }
            if (held)
                Preferences::SetString(key, *held);
            else
                Preferences::DeleteKey(key);
            variable->ForceRestore();
        }
        EXPECT_GT(told, 100);
        LogWatch::TakeWarnings();
        Quit();
    }
    Launch();
}

} // namespace
