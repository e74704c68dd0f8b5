#include "engine/platform/Preferences.h"
#include "engine/platform/SaveFile.h"
#include "engine/ui/Inspection.h"
#include "game/core/saves/SavedVar.h"
#include "game/core/saves/SavesManager.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/controllers/Player.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/WindowsController.h"
#include "game/world/islands/Island.h"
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
    };

    /// The keys declared in the location that the saved prestige loads, with its windows opened. Starts from a
    /// quit game and quits.
    Keys DeclaredKeys(int prestige) {
        const auto declared = [] {
            std::set<std::string> keys;
            for (const auto& variable : SavesManager::Instance()->Declarations())
                keys.insert(variable->Key());
            return keys;
        };
        Launch();
        Preferences::SetInt("Prestige", prestige);
        Boot();
        Run(1);
        const std::set<std::string> atStart = declared();
        OpenEverything();
        Keys keys;
        for (const auto& variable : SavesManager::Instance()->Declarations()) {
            // The prestige picks the location, so it is tried in the first one only.
            if (prestige != 1 && variable->Key() == "Prestige")
                continue;
            keys.all.push_back(variable->Key());
            if (!atStart.contains(variable->Key()))
                keys.late.push_back(variable->Key());
        }
        Quit();
        return keys;
    }

    /// Writes `value` under every key and starts twice: the first start warns at most once of each key and mends it,
    /// with no error and without touching the copy; the second finds nothing to warn of.
    void Garble(int prestige, const std::vector<std::string>& keys, const Stored& value) {
        SCOPED_TRACE(TextOf(value));
        const SaveFile copy(dataFolder.Path() + "/save.backup.db");
        const SaveFile::Values before = copy.Read().ToValues();
        WriteSavedRows(dataFolder.Path() + "/save.db", keys, value);
        if (prestige != 1)
            WriteSavedRows(dataFolder.Path() + "/save.db", {"Prestige"}, std::int64_t{prestige});
        for (const int start : {1, 2}) {
            Launch();
            Boot();
            Run(1);
            // The player sees what was mended: the bad value is on no label of the head-up display or a window.
            for (const std::string& text : OpenEverything())
                EXPECT_FALSE(Shows(text, value)) << text << " in start " << start;
            // Once at most in the start that mends it, and never in the one after.
            for (const std::string& key : keys)
                EXPECT_LE(LogWatch::TakeWarnings("'" + key + "'"), start == 1 ? 1 : 0) << key << " in start " << start;
            LogWatch::TakeWarnings();
            Quit();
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
        for (const Stored& value : badValues)
            Garble(prestige, keys.all, value);
        // Damage met only after the start's copy takes that copy back.
        ASSERT_FALSE(keys.late.empty());
        for (const Stored& value : {Stored(std::int64_t{-1}), Stored(std::string("garbage"))})
            Garble(prestige, keys.late, value);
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
