#include "app/App.h"
#include "engine/data/Assets.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveFile.h"
#include "game/core/locations/LocationsHandler.h"
#include "support/GameTest.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <tuple>
#include <utility>

namespace {

class DamagedTablesTest : public GameTest {};

// The game reads the first of these tables where a row is first used, in a window, on an item or by the first unit that
// throws it, and the others as the boot and the location load, where a component goes on without its table: damaged,
// one must be named as the game starts, which goes no further, rather than fail later where a row is missing or read
// as nothing.
TEST_F(DamagedTablesTest, ATableCutShortEmptiedOrOfTheWrongKindIsNamedAtStart) {
    for (const std::string table :
         {"data/AgesConfig", "data/ElementCounterToData", "data/EquipmentConfig", "data/GoldPerWorkerMinute",
          "data/PetPerksDataConfig", "data/PetsConfig", "data/RarityColorData", "data/SpawnersConfig", "data/UIData",
          "data/projectiles/Orb", "data/Localization", "data/StarterPacksConfig", "data/VipConfig",
          "data/videos/perks/Totem"}) {
        const std::string file = table + ".yaml";
        const std::string text = Assets::ReadFile(file);
        std::smatch found;
        ASSERT_TRUE(std::regex_search(text, found, std::regex(R"((type: \w+\n)\n*(\w+):)"))) << table;
        const std::string type = found[1], field = found[2];
        for (const auto& [damage, damaged] :
             {std::pair<std::string, std::string>{"cut in half", text.substr(0, text.size() / 2)},
              {"empty", type},
              {"of the wrong kind", type + field + ": 42\n"}}) {
            SCOPED_TRACE(table + " " + damage);
            Quit();
            Launch();
            Assets::Override(file, damaged);
            App::Boot();
            EXPECT_FALSE(RunUntil(App::IsReady, 3));
            EXPECT_GE(LogWatch::TakeErrors(table), 1);
            LogWatch::TakeErrors();
            Assets::Override(file, text);
        }
    }
    Relaunch();
    EXPECT_TRUE(LocationsHandler::Instance()->IsLocationLoaded());
}

// A table that is read only in play, as a dialogue's is, and does not read, takes back the copy of the save that the
// start made: a run on it may write what a sound one would not, so the copies stay as the last sound run left them.
TEST_F(DamagedTablesTest, ATableThatDoesNotReadInPlayTakesBackTheStartsCopyOfTheSave) {
    const auto copied = [this] {
        Quit();
        const auto marker = SaveFile(dataFolder.Path() + "/save.backup.db").Read().Find("Marker");
        return marker ? std::get<int>(*marker) : 0;
    };
    Preferences::SetInt("Marker", 1);
    Relaunch();
    Run(1);
    ASSERT_EQ(copied(), 1);
    Launch();
    Boot();
    Preferences::SetInt("Marker", 2);
    Relaunch();
    Run(1);
    AddAsset("data/dialogues/Cut", "type: DialogueInstance\nreplicas: [{");
    EXPECT_THROW((void)Assets::LoadData("data/dialogues/Cut"), AssetError);
    LogWatch::TakeErrors();
    EXPECT_EQ(copied(), 1);
    Launch();
    Boot();
    Run(1);
    EXPECT_EQ(copied(), 2) << "the next sound start copies again";
}

/// `text` with each number that follows `field`, alone or in a list (`at: [1, 2]`, `{coef: 3}`), made `far`.
std::string WithFieldAt(const std::string& text, const std::string& field, const std::string& far) {
    const std::regex number(R"(-?\d+(\.\d+)?([eE][-+]?\d+)?(?=[ \t]*([,\]}\n#]|$)))");
    const std::string named = field + ": ";
    std::string damaged;
    std::size_t done = 0;
    for (std::size_t at = text.find(named); at != std::string::npos; at = text.find(named, at + 1)) {
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
            continue;
        // Within a quoted text, such as the settings that a layout hands to a prefab, it is that text's.
        const std::size_t line = text.rfind('\n', at) + 1;
        if (std::count(text.begin() + static_cast<std::ptrdiff_t>(line), text.begin() + static_cast<std::ptrdiff_t>(at),
                       '"')
                % 2
            == 1)
            continue;
        std::size_t next = at + named.size();
        const bool isList = text.compare(next, 1, "[") == 0;
        for (;;) {
            while (isList && next < text.size() && (text[next] == '[' || text[next] == ',' || text[next] == ' '))
                ++next;
            const std::string rest = text.substr(next, 40);
            std::smatch found;
            if (!std::regex_search(rest, found, number, std::regex_constants::match_continuous))
                break;
            damaged += text.substr(done, next - done) + far;
            done = next += found.length(0);
            if (!isList)
                break;
        }
    }
    return damaged + text.substr(done);
}

// Each number of a table declares its bounds with its field, so that a table added later is held to them too: each
// field of each table that holds a number, set far out of bounds one field at a time, fails the table, named; as a
// whole number too, which an unbounded whole field takes though it cannot read -1e300.
TEST_F(DamagedTablesTest, EveryNumberOfEveryTableIsHeldToItsBoundsAtEveryRead) {
    const std::regex numbered(R"((?:^|[\s{,])(\w+): \[?-?\d)");
    int tables = 0, fields = 0;
    for (const std::string& path : Assets::List("data")) {
        const std::string file = path + ".yaml", text = Assets::ReadFile(file);
        if (text.find("type: ") == std::string::npos)
            continue;
        std::set<std::string> names;
        for (auto found = std::sregex_iterator(text.begin(), text.end(), numbered); found != std::sregex_iterator();
             ++found)
            names.insert((*found)[1]);
        tables += names.empty() ? 0 : 1;
        // A table read whole stays loaded, so each begins in a new run, and so does the one after a table that read.
        bool isLoaded = true;
        for (const std::string& name : names)
            for (const std::string far : {"-1e300", "-2000000000"}) {
                SCOPED_TRACE(path + " " + name + " " + far);
                // Only in a text that begins with a digit, such as "100h24", or in a comment.
                const std::string damaged = WithFieldAt(text, name, far);
                if (damaged == text)
                    continue;
                ++fields;
                if (std::exchange(isLoaded, false)) {
                    Quit();
                    Launch();
                }
                Assets::Override(file, damaged);
                try {
                    (void)Assets::LoadData(path);
                    isLoaded = true;
                    ADD_FAILURE() << "read with the field out of bounds";
                } catch (const AssetError& error) {
                    // The log says each fault once a run, and two fields of a line may share one.
                    EXPECT_THAT(error.what(), testing::HasSubstr(path));
                }
                LogWatch::TakeErrors();
                Assets::Override(file, text);
            }
    }
    EXPECT_GE(tables, 20);
    EXPECT_GE(fields, 100);
}

// A table cut short or emptied in a part that nothing else checks, or that holds one number too far, is named with
// its line.
TEST_F(DamagedTablesTest, ATableCutShortOrANumberTooFarIsNamed) {
    const auto cut = [](const std::string& text) { return text.substr(0, text.size() / 2); };
    const std::string preset = Assets::ReadFile("data/presets/CritGuy.yaml");
    const std::string dropPreset = Assets::ReadFile("data/presets/BossWithDrop.yaml");
    for (const auto& [path, damaged, fault] :
         {std::tuple<std::string, std::string, std::string>{
              "data/ServiceSettings", cut(Assets::ReadFile("data/ServiceSettings.yaml")), "is missing"},
          {"data/RandomsPreset", cut(Assets::ReadFile("data/RandomsPreset.yaml")), "is missing"},
          // Emptied, these read as tables of nothing: islands without names, researches and VIP chests unshown.
          {"data/IslandsConfig", "type: IslandsConfig\n", "is missing"},
          {"data/ResearchesConfig", "type: ResearchesConfig\n", "is missing"},
          {"data/VipConfig", "type: VipConfig\n", "is missing"},
          {"data/presets/CritGuy", std::regex_replace(preset, std::regex("critChance: 25"), "critChance: 250"),
           "CritGuy.yaml:4: 'critChance' is 250, outside 0 to 100"},
          // Cut within its icon's name, it still parses, and its groups would be drawn with no icon.
          {"data/presets/BossWithDrop",
           dropPreset.substr(0, dropPreset.find("Preset\n", dropPreset.find("presetIcon")) + 5),
           "BossWithDrop.yaml:3: there is no sprite 'BossWithDropPrese'"},
          // Found by its type, an emptied preset would stand in for a single unit.
          {"data/presets/CritGuy", "type: EnemySpawnerStatsPreset\n", "is missing"},
          // Otherwise found only where the first attack is made of it.
          {"data/team/Comet", "type: ElementAttackPool\nprefab: 42\n", "Comet.yaml:2: there is no prefab '42'"}}) {
        SCOPED_TRACE(path);
        const std::string text = Assets::ReadFile(path + ".yaml");
        Quit();
        Launch();
        Assets::Override(path + ".yaml", damaged);
        EXPECT_THROW((void)Assets::LoadData(path), AssetError);
        EXPECT_GE(LogWatch::TakeErrors(fault), 1);
        LogWatch::TakeErrors();
        Assets::Override(path + ".yaml", text);
    }
}

} // namespace
