#include "app/App.h"
#include "engine/data/Assets.h"
#include "game/core/locations/LocationsHandler.h"
#include "support/GameTest.h"

#include <regex>

namespace {

class DamagedTablesTest : public GameTest {};

// The game reads these tables where a row is first used, in a window or on an item: damaged, one must be named as the
// game starts, which goes no further, rather than fail later where a row is missing or read as nothing.
TEST_F(DamagedTablesTest, ATableCutShortEmptiedOrOfTheWrongKindIsNamedAtStart) {
    for (const std::string table : {"data/AgesConfig", "data/ElementCounterToData", "data/EquipmentConfig",
                                    "data/GoldPerWorkerMinute", "data/RarityColorData"}) {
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

} // namespace
