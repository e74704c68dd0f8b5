/*
 * Runs the asset checker over the game's assets as they are, then over files damaged on purpose.
 * Each damaged case goes the same way: override one file, check everything, look for the expected
 * words among the logged errors, empty the log and relaunch before the next case. The first table
 * breaks single files, the second breaks the ids by which one table refers to another.
 */
#include "engine/data/Assets.h"

#include "engine/data/Checker.h"
#include "support/EngineTest.h"

namespace {

using AssetsTest = EngineTest;

TEST_F(AssetsTest, TheGamesOwnAssetsHaveNoFault) {
    Checker::CheckAll();
}

TEST_F(AssetsTest, TheCheckFindsADamagedFileOfEachKindAndNamesIt) {
    // The texts are read before the loop overrides anything, so each case damages a whole file and
    // not the leftovers of another case.
    const std::string model = Assets::ReadFile("shaders/Model.vert");
    const std::string input = Assets::ReadFile("shaders/ModelInput.glsl");
    const std::string panel = Assets::ReadFile("prefabs/bosses/parts/DropPanel.yaml");
    struct Case {
        std::string file, damaged, fault;
    };
    // The fault is a part of the expected message, not all of it. A shader of 1000 bytes is tried
    // with its first 500, with 997, with none, and with two stray bytes at its end, of which 0xff
    // never occurs in valid UTF-8.
    const Case cases[] = {
        {"shaders/Model.vert", model.substr(0, model.size() / 2), "assets/shaders/Model.vert: "},
        {"shaders/Model.vert", model.substr(0, model.size() - 3), "assets/shaders/Model.vert: "},
        {"shaders/Model.vert", "", "assets/shaders/Model.vert: the file is empty"},
        {"shaders/Model.vert", model + "\x01\xff", "assets/shaders/Model.vert: byte"},
        {"shaders/ModelInput.glsl", input.substr(0, input.size() - 3), "assets/shaders/ModelInput.glsl: "},
        {"shaders/Model.frag", "#include \"Missing.glsl\"\nvoid main() {}\n", "line 1 includes no shader file"},
        {"shaders/Water.frag", "out vec4 pixel;\n", "assets/shaders/Water.frag: there is no main()"},
        {"remote/RemoteConfig.yaml", "development: {RewardedAdValue: [A", "assets/remote/RemoteConfig.yaml"},
        {"remote/RemoteConfig.yaml", "development: [A, B]", "the values of the environment 'development'"},
        // A prefab cut short between its objects still reads, and what others find missing is laid at its door.
        {"prefabs/bosses/parts/DropPanel.yaml", panel.substr(0, panel.find("  - name: Card")),
         ": assets/prefabs/bosses/parts/DropPanel.yaml: there is no object 'Title' in 'Coins'"},
    };
    for (const auto& [file, damaged, fault] : cases) {
        Assets::Override(file, damaged);
        Checker::CheckAll();
        // One damaged file may bring several errors, so at least one must match; the rest are then
        // taken from the log so that they do not count for the next case.
        EXPECT_GE(LogWatch::TakeErrors(fault), 1) << file << "\n" << damaged;
        LogWatch::TakeErrors();
        Relaunch();
    }
}

TEST_F(AssetsTest, TheCheckHoldsEachTableThatNamesAnothersIdsToThatTable) {
    struct Case {
        std::string file, row, faulty, fault;
    };
    // The misspelt text still reads as YAML, so only a comparison between tables can find it. The
    // first fault names the right id, whose row is now missing; the second names the wrong id,
    // which the catalogue does not have.
    const Case cases[] = {
        {"data/ElementalUpgradesConfig.yaml", "  fire_mantle:", "  fire_mantel:",
         "the elemental upgrade 'fire_mantle' of the catalogue has no row in the config"},
        {"data/StarterPacksConfig.yaml", "cheapProductId: age_pack_01", "cheapProductId: age_pack_1",
         "the StoneAge pack's product 'age_pack_1' is not in the catalogue"},
    };
    for (const auto& [file, row, faulty, fault] : cases) {
        std::string text = Assets::ReadFile(file);
        // Guards the replacement below, where a position of npos would make std::string::replace
        // throw. It also tells when the data has moved on and the case needs a new row.
        ASSERT_NE(text.find(row), std::string::npos) << file;
        Assets::Override(file, text.replace(text.find(row), row.size(), faulty));
        Checker::CheckAll();
        EXPECT_GE(LogWatch::TakeErrors(fault), 1) << file;
        LogWatch::TakeErrors();
        Relaunch();
    }
}

} // namespace
