#include "app/App.h"
#include "engine/data/Assets.h"
#include "game/core/locations/LocationsHandler.h"
#include "support/GameTest.h"

#include <regex>
#include <tuple>

namespace {

class DamagedTablesTest : public GameTest {};

// The game reads these tables where a row is first used, in a window or on an item: damaged, one must be named as the
// game starts, which goes no further, rather than fail later where a row is missing or read as nothing.
TEST_F(DamagedTablesTest, ATableCutShortEmptiedOrOfTheWrongKindIsNamedAtStart) {
    for (const std::string table :
         {"data/AgesConfig", "data/ElementCounterToData", "data/EquipmentConfig", "data/GoldPerWorkerMinute",
          "data/PetPerksDataConfig", "data/PetsConfig", "data/RarityColorData", "data/SpawnersConfig"}) {
        const std::string file = table + ".yaml";
        const std::string text = Assets::ReadFile(file);
        std::smatch found;
        ASSERT_TRUE(std::regex_search(text, found, std::regex(R"((type: \w+\n)(\w+):)"))) << table;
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

// Each number of a table declares its bounds with its field, so that a table added later is held to them too: any
// table whose every number is set far out of bounds fails to read, named.
TEST_F(DamagedTablesTest, EveryNumberOfEveryTableIsHeldToItsBoundsAtEveryRead) {
    const std::regex number(R"((: |\[|, |- )-?\d+(\.\d+)?([eE][-+]?\d+)?(?=[ \t]*([,\]}\n#]|$)))");
    int tables = 0;
    for (const std::string& path : Assets::List("data")) {
        const std::string file = path + ".yaml", text = Assets::ReadFile(file);
        const std::string damaged = std::regex_replace(text, number, "$1-1e300");
        if (damaged == text || text.find("type: ") == std::string::npos)
            continue;
        SCOPED_TRACE(path);
        ++tables;
        Quit();
        Launch();
        Assets::Override(file, damaged);
        EXPECT_THROW((void)Assets::LoadData(path), AssetError);
        EXPECT_GE(LogWatch::TakeErrors(file), 1);
        LogWatch::TakeErrors();
        Assets::Override(file, text);
    }
    EXPECT_GE(tables, 20);
}

// A table cut short or emptied in a part that nothing else checks, or that holds one number too far, is named with
// its line.
TEST_F(DamagedTablesTest, ATableCutShortOrANumberTooFarIsNamed) {
    const auto cut = [](const std::string& text) { return text.substr(0, text.size() / 2); };
    const std::string preset = Assets::ReadFile("data/presets/CritGuy.yaml");
    for (const auto& [path, damaged, fault] :
         {std::tuple<std::string, std::string, std::string>{
              "data/ServiceSettings", cut(Assets::ReadFile("data/ServiceSettings.yaml")), "is missing"},
          {"data/RandomsPreset", cut(Assets::ReadFile("data/RandomsPreset.yaml")), "is missing"},
          // Emptied, these read as tables of nothing: islands without names, researches and VIP chests unshown.
          {"data/IslandsConfig", "type: IslandsConfig\n", "is missing"},
          {"data/ResearchesConfig", "type: ResearchesConfig\n", "is missing"},
          {"data/VipConfig", "type: VipConfig\n", "is missing"},
          {"data/presets/CritGuy", std::regex_replace(preset, std::regex("critChance: 25"), "critChance: 250"),
           "CritGuy.yaml:4: 'critChance' is 250, outside 0 to 100"}}) {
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
