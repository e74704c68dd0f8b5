#include "game/simulators/economy/Simulator.h"

#include "engine/base/Text.h"
#include "engine/data/Fields.h"
#include "engine/data/Operations.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/devtools/tools/ToolRunner.h"
#include "game/hero/controllers/PlayerController.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "support/EditedScene.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using testing::HasSubstr;

class SimulatorTest : public EngineTest {
protected:
    /// Opens for editing a scene of the simulator and `spawners`, lines of objects.
    Ref<Simulator> Open(std::string_view spawners) {
        AddAsset(
            "scenes/Simulated",
            fmt::format("- {{name: Simulator, Simulator: {{builtInRows: data/EconomySimulatorRows}}}}\n{}", spawners));
        Scenes::Open("scenes/Simulated");
        return Get<Simulator>("Simulator");
    }

    static const EnemySpawner& Spawner(std::string_view name) { return *Get<EnemySpawner>(name); }

    std::vector<std::string> NewLines() { return log.NewLines(); }

    LogWatch::Cursor log;
};

TEST_F(SimulatorTest, AgesFollowTheScheduleAndTheShiftedAgeIsThatOfTheMinuteBefore) {
    for (const auto& [minute, age, shifted] : std::vector<std::tuple<int, int, int>>{
             {0, 0, 0}, {29, 0, 0}, {30, 1, 0}, {180, 3, 2}, {181, 3, 3}, {1600, 7, 6}, {8499, 11, 11}, {8500, 12, 11}})
        EXPECT_EQ(std::pair(Simulator::GetAgeByMin(minute), Simulator::GetAgeByMinShifted(minute)),
                  std::pair(age, shifted))
            << minute;
}

TEST_F(SimulatorTest, TheBuiltInRowsAreTheDesignsOwn) {
    const Ref<Simulator> simulator = Open("");
    simulator->FillObstacleList();
    simulator->FillItemIncomeList();
    ASSERT_EQ(simulator->Obstacles().size(), 75);
    ASSERT_EQ(simulator->ItemIncomeSources().size(), 131);
    const ObstacleSim& scroll = simulator->Obstacles()[65];
    EXPECT_EQ(std::tuple(scroll.currencyType, scroll.incomePerMinute, scroll.openOnMinute),
              std::tuple(Currency::Scroll, 1.0, 180.0));
    double bronzeWeaponsFrom350 = 0;
    for (const ItemIncomeSource& row : simulator->ItemIncomeSources())
        if (row.type == ItemKey{ItemType::Weapon, Age::BronzeAge, ItemSetTag::Battle} && row.openOnMinute == 350)
            bronzeWeaponsFrom350 += row.incomePerMinute;
    EXPECT_DOUBLE_EQ(bronzeWeaponsFrom350, 0.05);
}

TEST_F(SimulatorTest, TheScenesSpawnersGiveTheIncomeRowsThatCount) {
    const Ref<Simulator> simulator = Open(R"(
- {name: Berries, prefab: prefabs/spawners/Obstacle, with: {reward: {Food: 600}, delay: 60, minute: 5}}
- {name: Orchard, prefab: prefabs/spawners/Obstacle, with: {reward: {Food: 601}, delay: 60, minute: 6}}
- {name: Field, prefab: prefabs/spawners/Obstacle, with: {reward: {Food: 10}, delay: 120, minute: 7}}
- {name: Quarry, prefab: prefabs/spawners/Obstacle, with: {reward: {Stone: 4, Food: 2}, delay: 30, minute: 8}}
- name: Keeper
  prefab: prefabs/spawners/Spawner
  with: {delay: 600, minute: 9}
  EnemySpawner: {isItemDrop: true, itemDropPreset: StoneBoss}
- name: Chest
  prefab: prefabs/spawners/Spawner
  with: {delay: 600, minute: 9}
  EnemySpawner: {isItemDrop: true, itemDropPreset: OnlyWeapon, itemDropOnce: true}
- name: Crate
  prefab: prefabs/spawners/Spawner
  with: {delay: 600, minute: 9}
  EnemySpawner: {isItemDrop: true}
)");
    simulator->FillObstacleListFromSpawners();
    std::vector<std::tuple<Currency, double, double>> obstacles;
    for (const ObstacleSim& row : simulator->Obstacles())
        obstacles.emplace_back(row.currencyType, row.incomePerMinute, row.openOnMinute);
    EXPECT_THAT(obstacles,
                testing::ElementsAre(std::tuple(Currency::Food, 600.0, 5.0), std::tuple(Currency::Food, 5.0, 7.0),
                                     std::tuple(Currency::Stone, 8.0, 8.0), std::tuple(Currency::Food, 4.0, 8.0)));

    simulator->FillItemIncomeListFromSpawners();
    std::vector<std::pair<ItemKey, double>> items;
    for (const ItemIncomeSource& row : simulator->ItemIncomeSources())
        items.emplace_back(row.type, row.incomePerMinute);
    const Age age = Spawner("Keeper").age;
    // Worked in single precision, as the design's tables were.
    const auto row = [&](ItemType type, ItemSetTag tag, double perMinute) {
        return testing::Pair(ItemKey{type, age, tag}, testing::DoubleNear(perMinute, 1e-6));
    };
    EXPECT_THAT(items, testing::ElementsAre(row(ItemType::Armor, ItemSetTag::Battle, 0.025),
                                            row(ItemType::Shoes, ItemSetTag::Battle, 0.05),
                                            row(ItemType::Weapon, ItemSetTag::Battle, 0.025),
                                            row(ItemType::Weapon, ItemSetTag::Economical, 0.025)));
}

// A kill of a pooled drop gives one item for each ten minutes of the respawn delay, of a kind drawn from the pool, so
// the simulator's rows share that between the kinds, as the audit reads the same scene.
TEST_F(SimulatorTest, APooledDropsRowsShareWhatItsKillsGiveBetweenItsKinds) {
    const Ref<Simulator> simulator = Open(R"(
- name: Quick
  prefab: prefabs/spawners/Spawner
  with: {delay: 300, minute: 9}
  EnemySpawner: {isItemDrop: true, itemDropPreset: EqualFourBattle, age: PrimalAge}
- name: Slow
  prefab: prefabs/spawners/Spawner
  with: {delay: 1800, minute: 9}
  EnemySpawner: {isItemDrop: true, itemDropPreset: EqualThreeNoShieldBattle, itemDropSetTag: Economical, age: PrimalAge}
- name: Armoury
  prefab: prefabs/spawners/Spawner
  with: {delay: 590, minute: 9}
  EnemySpawner: {isItemDrop: true, itemDropPreset: OnlyWeapon, age: PrimalAge}
)");
    simulator->FillItemIncomeListFromSpawners();
    std::map<std::pair<ItemType, ItemSetTag>, double> items;
    for (const ItemIncomeSource& row : simulator->ItemIncomeSources())
        items[{std::get<ItemType>(row.type), std::get<ItemSetTag>(row.type)}] += row.incomePerMinute;
    using enum ItemType;
    const std::map<std::pair<ItemType, ItemSetTag>, double> expected = {
        {{Weapon, ItemSetTag::Battle}, 0.2 / 4 + 60 / 590.}, // one a kill every five minutes, and one every 590 s
        {{Shield, ItemSetTag::Battle}, 0.2 / 4},
        {{Armor, ItemSetTag::Battle}, 0.2 / 4},
        {{Shoes, ItemSetTag::Battle}, 0.2 / 4},
        {{Weapon, ItemSetTag::Economical}, 0.1 / 3}, // three a kill every half hour
        {{Armor, ItemSetTag::Economical}, 0.1 / 3},
        {{Shoes, ItemSetTag::Economical}, 0.1 / 3}};
    ASSERT_EQ(items.size(), expected.size());
    for (const auto& [kind, perMinute] : expected)
        EXPECT_NEAR(items[kind], perMinute, 1e-6) << EnumName(kind.first) << "+" << EnumName(kind.second);

    NewLines();
    simulator->PrintItemsPerAgeTypeTagCombined();
    int compared = 0;
    for (const std::string& line : NewLines()) {
        // "age | type+tag | scene | simulator"
        const std::size_t kind = line.find(" | "), scene = line.find(" | ", kind + 1),
                          simulated = line.find(" | ", scene + 1);
        if (simulated == std::string::npos || !ParseEnum<Age>(line.substr(0, kind)))
            continue;
        ++compared;
        EXPECT_NEAR(std::stod(line.substr(scene + 3)), std::stod(line.substr(simulated + 3)), 0.001) << line;
    }
    EXPECT_EQ(compared, 7);
}

TEST_F(SimulatorTest, SpawnerStrengthsFollowTheHero) {
    AddAsset("prefabs/enemies/RaiderMELEE", "prefab: prefabs/enemies/Boar");
    const Ref<Simulator> simulator = Open(R"(
- {name: Near, prefab: prefabs/spawners/Spawner, with: {minute: 10, island: 2}, EnemySpawner: {hpBonusRatio: 1.2}}
- {name: Far, prefab: prefabs/spawners/Spawner, with: {minute: 10, island: 5}, EnemySpawner: {hpBonusRatio: 0.5}}
- {name: Farther, prefab: prefabs/spawners/Spawner, with: {minute: 10, island: 5}, EnemySpawner: {hpBonusRatio: 1.2}}
- {name: Boss, prefab: prefabs/spawners/Spawner, with: {preset: Boss, minute: 10}}
- {name: Bulls, prefab: prefabs/spawners/Spawner, with: {preset: Byki, minute: 2}}
- {name: Idol, prefab: prefabs/spawners/Spawner, with: {preset: Idol, minute: 20}, EnemySpawner: {coef: 0.013}}
- {name: Tree, prefab: prefabs/spawners/Obstacle, with: {minute: 10}, EnemySpawner: {coef: 0.5}}
- {name: Guard, prefab: prefabs/spawners/Spawner, with: {minute: 10}}
- {name: Ore, prefab: prefabs/spawners/Obstacle, with: {minute: 30}, EnemySpawner: {protectorsSpawners: [Guard]}}
- {name: ByHand, prefab: prefabs/spawners/Spawner, with: {health: 77, minute: 1700}, EnemySpawner: {handAll: true}}
- {name: Old, prefab: prefabs/spawners/Spawner, with: {minute: 1600}}
- {name: Raiders, prefab: prefabs/spawners/Spawner, with: {enemy: RaiderMELEE, preset: Boss, minute: 1700}}
)");
    simulator->health = 1000;
    simulator->regen = 2.9;
    simulator->defence = 3.9;
    simulator->lifeSteal = 1.5;
    simulator->PrepareSpawnerDict();
    simulator->SetSpawnerDataForCurrentMinute(10, 100);
    EXPECT_EQ(Spawner("Near").health, 30) << "nothing is written while writes are off";

    simulator->allowSceneWrites = true;
    Simulator::run->GlobalMin = 1679;
    for (const int minute : {10, 2, 20, 30, 1600, 1700})
        simulator->SetSpawnerDataForCurrentMinute(minute, 100);
    struct Expected {
        std::string_view name;
        double health, attackDamage;
    };
    // The stats add 2 + 3 + 1; ordinary spawners hit with 5% of the hero's health, bosses with a tenth.
    for (const auto& [name, health, attackDamage] : {
             Expected{"Near", 300, 56},    // island 2: three times the damage, whatever the ratio
             Expected{"Far", 570, 56},     // 3 + 3 x 0.9
             Expected{"Farther", 660, 56}, // 3 + 3 x 1.2
             Expected{"Boss", 1000, 106},  // ten times before minute 1680
             Expected{"Bulls", 1000, 3},   // a boss's health, and 3 before minute 3
             Expected{"Idol", 6.5, 106},   // 13 halved after rounding
             Expected{"Tree", 500, 0},     // an obstacle: ten times, never halved, its damage untouched
             Expected{"Guard", 1000, 106}, // guarding the ore makes it boss class
             Expected{"ByHand", 77, 3},    // set by hand
         }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Spawner(name).health, health);
        EXPECT_EQ(Spawner(name).attackDamage, attackDamage);
    }
    EXPECT_EQ(Spawner("ByHand").age, Age::RenaissanceAge);
    EXPECT_EQ(Spawner("Old").age, Age::MedievalAge);
    EXPECT_EQ(std::tuple(Spawner("Old").moveSpeed, Spawner("Old").attackRadius), std::tuple(3.f, 1.8f));
    const EnemySpawner& raiders = Spawner("Raiders");
    EXPECT_EQ(std::tuple(raiders.moveSpeed, raiders.attackRadius, raiders.spawnDelay), std::tuple(5.5f, 2.f, 1200.f));

    Simulator::run->GlobalMin = 1680;
    simulator->SetSpawnerDataForCurrentMinute(10, 100);
    EXPECT_EQ(std::tuple(Spawner("Boss").health, Spawner("Boss").attackDamage), std::tuple(1200.0, 89.0));
}

// A hit is written to take its share of the hero's health, with his regeneration and life steal, past his defence. The
// game's defence takes at most three quarters of a hit, so against a defence above three times that share the hit is
// four times the share, not the share and the defence.
TEST_F(SimulatorTest, AHitTakesItsShareOfTheHerosHealthPastTheGamesDefence) {
    const Ref<Simulator> simulator = Open(R"(
- {name: Troop, prefab: prefabs/spawners/Spawner, with: {minute: 10}}
- {name: Lord, prefab: prefabs/spawners/Spawner, with: {preset: Boss, minute: 10}}
)");
    simulator->allowSceneWrites = true;
    simulator->health = 1000;
    simulator->regen = 2.9;
    simulator->lifeSteal = 1.5;
    Simulator::run->GlobalMin = 1679;
    simulator->PrepareSpawnerDict();
    struct Case {
        double defence, troop, lord;
    };
    // The shares: 50 + 2 + 1 for the troop, 100 + 2 + 1 for the lord.
    for (const auto& [defence, troop, lord] : {
             Case{100, 153, 203},  // the defence takes all of it: share and defence
             Case{159, 212, 262},  // three times the troop's share: still both
             Case{400, 212, 412},  // four times each share
             Case{2000, 212, 412}, // however great
         }) {
        SCOPED_TRACE(defence);
        simulator->defence = defence;
        simulator->SetSpawnerDataForCurrentMinute(10, 100);
        EXPECT_EQ(Spawner("Troop").attackDamage, troop);
        EXPECT_EQ(Spawner("Lord").attackDamage, lord);
        EXPECT_EQ(PlayerController::CalculateTotalDamage(troop, defence), 53);
        EXPECT_EQ(PlayerController::CalculateTotalDamage(lord, defence), 103);
    }
}

TEST_F(SimulatorTest, BoatSpawnersTruncateTheirHealthAndKeepTheBossFactor) {
    const Ref<Simulator> simulator = Open(R"(
- {name: Shark, prefab: prefabs/spawners/Spawner, with: {minute: 10}, EnemySpawner: {isWaterEnemy: true, coef: 0.0429}}
- {name: Beast, prefab: prefabs/spawners/Spawner, with: {preset: Boss, minute: 10}, EnemySpawner: {isWaterEnemy: true}}
- {name: Walker, prefab: prefabs/spawners/Spawner, with: {minute: 10}, EnemySpawner: {coef: 0.0429}}
)");
    simulator->allowSceneWrites = true;
    simulator->dpsWater = 100;
    simulator->healthWater = 500;
    simulator->regenWater = 1.5;
    Simulator::run->GlobalMin = 2000;
    simulator->PrepareSpawnerDict();
    simulator->SetWaterSpawnerDataForCurrentMinute(10);
    simulator->SetSpawnerDataForCurrentMinute(10, 100);
    EXPECT_EQ(Spawner("Shark").health, 12) << "3 x 100 x 0.0429 = 12.87, cut";
    EXPECT_EQ(Spawner("Walker").health, 13) << "on land it is rounded";
    EXPECT_EQ(Spawner("Shark").attackDamage, 26);
    EXPECT_EQ(std::tuple(Spawner("Beast").health, Spawner("Beast").attackDamage), std::tuple(1000.0, 51.0));
}

TEST_F(SimulatorTest, ClearingSavesRemovesTheBridgeAndPortLocksOfTheEditedScene) {
    Open("- {name: Way, prefab: prefabs/world/TaskBridge, position: [4, 0, 2], with: {to: Far1, length: 8, task: x}}\n"
         "- {name: Harbour, prefab: prefabs/world/Port, position: [-20, 0, 0], with: {age: IceAge}}");
    const std::vector<std::string> keys = {"BridgeStateFar1",
                                           "BridgeTaskLockStateFar1",
                                           "BridgeEmblemLockStateFar1",
                                           "BridgeSpawnerLockStateFar1",
                                           "BridgeControlPanelLockStateFar1",
                                           Text::PositionKey({4, 0, 2}) + "Far1",
                                           "BuildingStatePortBuildingIceAge",
                                           "BuildingLockStatePortBuildingIceAge",
                                           "BuildingTaskLockStatePortBuildingIceAge",
                                           "BuildingElementsLockStatePortBuildingIceAge",
                                           "PortBuildingIceAgewasused"};
    for (const std::string& key : keys)
        Preferences::SetString(key, "False");
    Preferences::SetString("BridgeStateNear1", "True");
    Preferences::SetString("BuildingStatePortBuildingStoneAge", "True");

    ASSERT_EQ(ToolRunner::Call("Simulator.ClearBridgeAndPortSaves"), std::nullopt);
    // Without a saved value each lock starts as its bridge or port authors it; a saved "False" would shut it for good.
    for (const std::string& key : keys)
        EXPECT_FALSE(Preferences::HasKey(key)) << key;
    EXPECT_TRUE(Preferences::HasKey("BridgeStateNear1"));
    EXPECT_TRUE(Preferences::HasKey("BuildingStatePortBuildingStoneAge"));
    EXPECT_THAT(LogWatch::Lines().back(), HasSubstr("[Simulator] Cleared saves. Ports: 1, Bridges: 1"));
}

TEST_F(SimulatorTest, TheCurrencyFlowSumsEachSourceByPeriod) {
    const Ref<Simulator> simulator = Open("");
    simulator->pythonInterpreterPath = "true";
    simulator->statsProjectSet = {"Stat Attack"};
    WalletCurrency& gold = (*Simulator::wallet)[Currency::Gold];
    for (const int minute : {0, 3, 20, 100}) {
        Simulator::run->GlobalMin = minute;
        gold.Add(1.5, "playerFarm");
        gold.Add(0, "idle");
        gold.Waste(1, "Stat Attack");
        gold.Add(2, "odd;name");
        gold.Waste(0.5, "odd;name");
    }
    EXPECT_THROW(simulator->WriteDownCurrencyFlowToCSV(Currency::Gold, 0), std::invalid_argument);
    simulator->WriteDownCurrencyFlowToCSV(Currency::Food, 10);
    EXPECT_EQ(LogWatch::TakeWarnings("Нет транзакций для Food"), 1);
    EXPECT_FALSE(std::filesystem::exists(Simulator::ReportFolder() + "/out.csv"));

    simulator->WriteDownCurrencyFlowToCSV(Currency::Gold, 10);
    EXPECT_EQ(LogWatch::TakeWarnings("[CurrencyFlowCSV] Пропущены блоки: 1, 3, 4, 5, 6, 7, 8, 9"), 1);
    std::ifstream file(Simulator::ReportFolder() + "/out.csv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], "время (шаг 10);приход;траты;приход;приход;траты;траты");
    EXPECT_EQ(lines[1], ";общий приход;общие траты;odd,name;[Farm] playerFarm;[stats] Stat Attack;idle");
    EXPECT_EQ(lines[2], "0->9;7;-3;3;3;-2;0");
    EXPECT_EQ(lines[3], "10->19;0;0;0;0;0;0");
    EXPECT_EQ(lines[12], "100->109;3.5;-1.5;1.5;1.5;-1;0");
}

class ScriptRunnerTest : public SimulatorTest {
protected:
    /// Writes a script into the report folder, in a folder with a name that a shell would split, expand and cut short.
    std::string AddScript(const std::string& name, std::string_view text) {
        const std::string inner = R"(with "odd" $HOME; name)";
        const std::filesystem::path folder = std::filesystem::path(Simulator::ReportFolder()) / inner;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name) << text;
        return "Features/GD/SimulatorStuff/" + inner + "/" + name;
    }
};

TEST_F(ScriptRunnerTest, AScriptGetsItsPathAsOneArgumentAndRunsInItsFolder) {
    const Ref<Simulator> simulator = Open("");
    const std::string script = AddScript("echo.py", "import os, sys\nprint(sys.argv)\nprint(os.getcwd())\n");
    const std::string path = (std::filesystem::path(options.dataDir) / script).string();
    const std::string folder = std::filesystem::path(path).parent_path().string();
    NewLines();

    simulator->RunPythonScript(script);
    EXPECT_THAT(NewLines(), testing::ElementsAre(HasSubstr("🚀 Запуск Python скрипта: " + path),
                                                 HasSubstr(fmt::format("📋 Python вывод:\n['{}']\n{}\n", path, folder)),
                                                 HasSubstr("✅ Python скрипт завершен с кодом: 0")));

    simulator->RunPythonScriptAsync(script, 0, true);
    PendingWork::WaitAll();
    EXPECT_THAT(NewLines(), testing::UnorderedElementsAre(
                                HasSubstr("🚀 (async) Запуск Python скрипта: " + path),
                                HasSubstr(fmt::format("📋 [py] ['{}', '--group_by_brackets=true']", path)),
                                HasSubstr("📋 [py] " + folder), HasSubstr("✅ (async) Python завершён, код: 0")));
}

TEST_F(ScriptRunnerTest, FailuresAreLoggedAndALongScriptIsEndedAtItsTimeOut) {
    const Ref<Simulator> simulator = Open("");
    const std::string noisy =
        AddScript("noisy.py", "import sys\nsys.stderr.write('x' * 200000 + '\\n')\nprint('done')\nsys.exit(3)\n");
    simulator->RunPythonScript(noisy);
    EXPECT_EQ(LogWatch::TakeErrors("❌ Python ошибки:\nxxxx"), 1);
    EXPECT_THAT(LogWatch::Lines().back(), HasSubstr("✅ Python скрипт завершен с кодом: 3"));

    const std::string slow = AddScript("slow.py", "import time\ntime.sleep(30)\n");
    simulator->RunPythonScriptAsync(slow, 200, false);
    PendingWork::WaitAll();
    EXPECT_EQ(LogWatch::TakeErrors("⏱️ Превышен таймаут 200 мс, завершаю Python"), 1);
    EXPECT_EQ(LogWatch::TakeErrors(), 0);

    simulator->pythonInterpreterPath = "/nowhere/python";
    simulator->RunPythonScript(noisy);
    simulator->ExportGsImpactsFromSheets();
    EXPECT_EQ(LogWatch::TakeErrors("❌ Ошибка запуска Python: "), 1);
    EXPECT_EQ(LogWatch::TakeErrors("❌ Ошибка запуска Python (async): "), 1);
}

TEST_F(SimulatorTest, TheAuditSetsTheScenesIncomeBesideTheSimulators) {
    const Ref<Simulator> simulator = Open(R"(
- {name: Quarry, prefab: prefabs/spawners/Obstacle, with: {reward: {Stone: 5}, delay: 30, minute: 181}}
- {name: Field, prefab: prefabs/spawners/Obstacle, with: {reward: {Food: 10}, delay: 120, minute: 180}}
- name: Keeper
  prefab: prefabs/spawners/Spawner
  with: {delay: 600, minute: 0}
  EnemySpawner: {isItemDrop: true, itemDropPreset: StoneBoss}
- name: Armoury
  prefab: prefabs/spawners/Spawner
  with: {delay: 1800, minute: 0}
  EnemySpawner: {isItemDrop: true, itemDropPreset: EqualFourBattle, itemDropSetTag: Economical}
)");
    NewLines();
    simulator->PrintAllResourcesSceneVsSimulator();
    const auto comparison = NewLines();
    EXPECT_THAT(comparison, testing::Contains(HasSubstr("BronzeAge | Stone | 10 | 10 | 0 | 0%")));
    EXPECT_THAT(comparison, testing::Contains(HasSubstr("IceAge | Stone | 0 | 6 | -6 | -100%")));
    EXPECT_THAT(comparison, testing::Not(testing::Contains(HasSubstr("| Food |"))));

    simulator->PrintResourcesPerAgeTotalsCombined();
    EXPECT_THAT(NewLines(), testing::Contains(HasSubstr("IceAge: 5 | ")));

    simulator->PrintItemsPerAgeTypeTagCombined();
    const auto items = NewLines();
    for (const char* line : {"PrimalAge | Weapon+Battle | 0.02 | 0", "PrimalAge | Shoes+Battle | 0.04 | 0",
                             "PrimalAge | Weapon+Economical | 0.045 | 0", "PrimalAge | Shield+Economical | 0.025 | 0"})
        EXPECT_THAT(items, testing::Contains(HasSubstr(line)));

    simulator->FillSpawnersByRewardCurrency(Currency::Stone);
    ASSERT_EQ(simulator->SpawnersWithReward().spawners.size(), 1);
    EXPECT_EQ(simulator->SpawnersWithReward().spawners[0]->Object().Name(), "Quarry");
    simulator->FillItemDropSpawnersByAge(Age::MammalAge);
    EXPECT_EQ(simulator->ItemDropSpawnersByAge().spawners.size(), 2);
    EXPECT_EQ(LogWatch::TakeWarnings(": x[0], z[0], min:0"), 2);
}

/// Every field of the scene opened for editing, but the strengths that the simulator writes.
std::map<std::string, std::string> FieldsBesideStrengths(const std::string& scene) {
    return FieldsBesideSpawners(scene, {"age", "health", "attackDamage", "attackRadius", "moveSpeed", "spawnDelay"});
}

TEST_F(SimulatorTest, StrengthsWrittenIntoACopyOfTheFirstLocationChangeNothingElse) {
    const std::map<std::string, std::string> original = FieldsBesideStrengths("scenes/Location1");
    const TemporaryFolder copy;
    std::filesystem::copy(Application::SourceDir() + "/assets", copy.Path(), std::filesystem::copy_options::recursive);
    options.assetsDir = copy.Path();
    Relaunch();
    const ToolRun run{.scene = "scenes/Location1",
                      .assignments = {"Simulator.allowSceneWrites=true", "Simulator.health=900", "Simulator.regen=3"},
                      .calls = {"Simulator.PrepareSpawnerDict", "Simulator.SetSpawnerDataForCurrentMinute 39 150",
                                "Simulator.SetSpawnerDataForCurrentMinute 10 80"},
                      .wantsWrite = true};
    ASSERT_TRUE(ToolRunner::Run(run));
    EXPECT_EQ(Get<EnemySpawner>("/Earth1/Bats")->health, 1000); // 5.7 × 150 × its 1.17
    EXPECT_EQ(FieldsBesideStrengths("scenes/Location1"), original);

    Scenes::Open("scenes/Location1");
    EXPECT_EQ(Get<EnemySpawner>("/Earth1/Bats")->health, 1000);
    EXPECT_EQ(Get<EnemySpawner>("/Earth1/Bats")->attackDamage, 48);
    const std::string earth = Assets::ReadFile("scenes/location1/Earth1.yaml");
    Scenes::UnloadAll();
    ASSERT_TRUE(ToolRunner::Run(run));
    EXPECT_EQ(Assets::ReadFile("scenes/location1/Earth1.yaml"), earth);
}

TEST_F(SimulatorTest, TheFirstLocationIsSimulatedReportedAndItsStrengthsWrittenIntoACopy) {
    const std::map<std::string, std::string> original = FieldsBesideStrengths("scenes/Location1");
    std::map<std::string, std::string> locationBefore;
    for (const char* island : {"Base1", "Fire1", "Water1", "Earth1", "Homestead1", "Ice1"}) {
        const std::string file = fmt::format("scenes/location1/{}.yaml", island);
        locationBefore[file] = Assets::ReadFile(file);
    }
    const TemporaryFolder copy;
    std::filesystem::copy(Application::SourceDir() + "/assets", copy.Path(), std::filesystem::copy_options::recursive);
    options.assetsDir = copy.Path();
    Relaunch();
    const std::filesystem::path folder = Simulator::ReportFolder();
    const auto report = [&](const std::string& call) {
        std::filesystem::remove_all(folder / "plots");
        const ToolRun run{.scene = "scenes/Location1",
                          .assignments = {"Simulator.allowSceneWrites=true"},
                          .calls = {"Simulator.Simulate 0 false 1 WW2Age", call},
                          .wantsWrite = true};
        EXPECT_TRUE(ToolRunner::Run(run)) << call;
        std::ifstream file(folder / "out.csv");
        std::string header;
        std::getline(file, header);
        const auto plots = std::distance(std::filesystem::directory_iterator(folder / "plots"), {});
        // A run goes to its last land spawner's minute, so a sea spawner past it is never written.
        const Ref<Simulator> simulator = Scenes::FindFirst<Simulator>();
        std::set<const EnemySpawner*> listed;
        const int lastMinute = AddListedSpawners(simulator->SpawnersDict(), listed);
        AddListedSpawners(simulator->WaterSpawnersDict(), listed);
        EXPECT_THAT(SpawnersThatARunLeavesAsTyped(listed, lastMinute), testing::IsEmpty());
        Scenes::UnloadAll();
        return std::pair(header, plots);
    };

    const auto [minuteHeader, minutePlots] = report("Simulator.WriteDownMinuteStatsToCSV 5 Stats");
    EXPECT_EQ(minuteHeader, "Минута;DPS;attack;attackLevel;health;healthLevel;defence;defenceLevel;regen;regenLevel");
    EXPECT_EQ(minutePlots, 9);
    // The first location's strengths are the simulator's: none was typed in, nor left behind by a change.
    for (const auto& [file, before] : locationBefore)
        EXPECT_EQ(Assets::ReadFile(file), before) << file << " holds strengths that the simulator did not write";
    const std::string earth = Assets::ReadFile("scenes/location1/Earth1.yaml");
    EXPECT_EQ(FieldsBesideStrengths("scenes/Location1"), original);
    Scenes::UnloadAll();

    const auto [flowHeader, flowPlots] = report("Simulator.WriteDownCurrencyFlowToCSV Food 5");
    EXPECT_THAT(flowHeader, testing::StartsWith("время (шаг 5);приход;траты"));
    EXPECT_GT(flowPlots, 2);
    EXPECT_EQ(Assets::ReadFile("scenes/location1/Earth1.yaml"), earth) << "a second run changes nothing";
}

/// The rows of the scene income audit of a location, by age and currency (or item kind): the scene's income a minute
/// and the simulator's.
std::vector<std::tuple<Age, std::string, double, double>>
AuditOf(const std::string& scene, const std::string& call = "Simulator.PrintAllResourcesSceneVsSimulator",
        std::size_t columns = 6) {
    LogWatch::Cursor log;
    EXPECT_TRUE(ToolRunner::Run({.scene = scene, .calls = {call}}));
    std::vector<std::tuple<Age, std::string, double, double>> rows;
    for (const std::string& line : log.NewLines()) {
        std::vector<std::string> cells;
        for (std::size_t from = 0, to = 0; to != std::string::npos; from = to + 3) {
            to = line.find(" | ", from);
            cells.push_back(line.substr(from, to == std::string::npos ? to : to - from));
        }
        if (const std::optional<Age> age = cells.size() == columns ? ParseEnum<Age>(cells[0]) : std::nullopt)
            rows.emplace_back(*age, cells[1], std::stod(cells[2]), std::stod(cells[3]));
    }
    // The next run opens its scene beside this one, whose spawners it would count too.
    Scenes::UnloadAll();
    return rows;
}

/// The Food that a location's obstacles pay in each age, and the simulator's rows: the audit leaves Food out of its
/// comparison but counts it in its totals, so it is what a total keeps once the other currencies are taken from it.
std::map<Age, std::pair<double, double>> FoodAuditOf(const std::string& scene) {
    std::map<Age, std::pair<double, double>> food;
    for (const auto& [age, currency, inScene, simulated] :
         AuditOf(scene, "Simulator.PrintResourcesPerAgeCurrencyCombined", 4)) {
        food[age].first -= inScene;
        food[age].second -= simulated;
    }
    LogWatch::Cursor log;
    EXPECT_TRUE(ToolRunner::Run({.scene = scene, .calls = {"Simulator.PrintResourcesPerAgeTotalsCombined"}}));
    for (const std::string& line : log.NewLines()) {
        const std::size_t colon = line.find(": "), bar = line.find(" | ");
        if (colon == std::string::npos || bar == std::string::npos)
            continue;
        if (const std::optional<Age> age = ParseEnum<Age>(line.substr(0, colon))) {
            food[*age].first += std::stod(line.substr(colon + 2, bar - colon - 2));
            food[*age].second += std::stod(line.substr(bar + 3));
        }
    }
    Scenes::UnloadAll();
    return food;
}

// Location 1 carries the age mode through the first hour's ages and location 3 on to the end, paying on from its
// arrival what the earlier ages' rows pay: what a location's obstacles pay in each of its ages is what the simulator's
// own rows pay, currency by currency, Food too. The first road's Gold and gems, which the rows have none of before the
// Iron Age, come from obstacles that fall once: the golems' ore and the VIP chest.
TEST_F(SimulatorTest, EachAgeLocationsObstaclesPayTheSimulatorsRowsOfEachOfItsAges) {
    struct Case {
        std::string scene;
        Age first, last;
        int leastCompared, leastWithFood;
    };
    for (const Case& location : {Case{"scenes/Location1", Age::MammalAge, Age::IceAge, 6, 2},
                                 Case{"scenes/Location3", Age::PrimalAge, Age::WW2Age, 25, 4}}) {
        int compared = 0;
        for (const auto& [age, currency, scene, simulated] : AuditOf(location.scene)) {
            if (age < location.first || age > location.last)
                continue;
            ++compared;
            EXPECT_NEAR(scene, simulated, 0.15 * simulated)
                << location.scene << ": " << EnumName(age) << " " << currency;
        }
        EXPECT_GE(compared, location.leastCompared) << location.scene;

        int withFood = 0;
        for (const auto& [age, food] : FoodAuditOf(location.scene)) {
            if (age < location.first || age > location.last)
                continue;
            const auto [scene, simulated] = food;
            withFood += simulated > 1;
            // The per-currency rows are rounded to a tenth, which a difference can carry.
            EXPECT_NEAR(scene, simulated, 0.15 * simulated + 0.5) << location.scene << ": " << EnumName(age) << " Food";
        }
        EXPECT_GE(withFood, location.leastWithFood) << location.scene;
    }
}

// Each age's gear comes as often as the simulator's item rows give it: through the Iron Age from chests that drop one
// item for each ten minutes of their wait, from the Medieval Age from enemies that drop a pack of them a kill. Each
// age's drops of each kind in both age locations are the rows' within a sixth.
TEST_F(SimulatorTest, EachAgeLocationsGearDropsAsTheSimulatorsItemRowsOfEachOfItsAges) {
    struct Case {
        std::string scene;
        Age first, last;
        std::size_t ages;
    };
    for (const Case& location : {Case{"scenes/Location1", Age::StoneAge, Age::IceAge, 2},
                                 Case{"scenes/Location3", Age::BronzeAge, Age::WW2Age, 8}}) {
        std::set<Age> ages;
        for (const auto& [age, kind, scene, simulated] :
             AuditOf(location.scene, "Simulator.PrintItemsPerAgeTypeTagCombined", 4)) {
            if (age < location.first || age > location.last)
                continue;
            ages.insert(age);
            EXPECT_NEAR(scene, simulated, 0.15 * simulated) << location.scene << ": " << EnumName(age) << " " << kind;
        }
        EXPECT_EQ(ages.size(), location.ages) << location.scene;
    }
}

// A location that carries the ages on from a later minute opens nothing before it, so its run takes the built-in
// rows that open earlier, and the scene's from then on: an obstacle of an earlier minute pays on those rows from the
// location's minute, where an enemy of one is only measured against that minute's hero.
TEST_F(SimulatorTest, ALocationThatOpensLaterHasTheBuiltInRowsUntilItsMinute) {
    AddAsset("scenes/Simulated", R"(
- {name: Simulator, Simulator: {builtInRows: data/EconomySimulatorRows, sceneRowsFrom: 360}}
- {name: Early, prefab: prefabs/spawners/Obstacle, with: {reward: {Stone: 4}, delay: 30, minute: 100}}
- {name: Wolf, prefab: prefabs/spawners/Spawner, with: {reward: {Copper: 2}, delay: 60, minute: 20}}
- {name: Vein, prefab: prefabs/spawners/Obstacle, with: {reward: {Iron: 3}, delay: 60, minute: 400}}
- name: Knight
  prefab: prefabs/spawners/Spawner
  with: {delay: 600, minute: 450}
  EnemySpawner: {isItemDrop: true, itemDropPreset: OnlyWeapon}
)");
    Scenes::Open("scenes/Simulated");
    const Ref<Simulator> simulator = Get<Simulator>("Simulator");
    simulator->FillObstacleListFromSpawners();
    std::vector<std::tuple<Currency, double, double>> obstacles, expected;
    for (const ObstacleSim& row : simulator->Obstacles())
        obstacles.emplace_back(row.currencyType, row.incomePerMinute, row.openOnMinute);
    simulator->FillObstacleList();
    for (const ObstacleSim& row : simulator->Obstacles())
        if (row.openOnMinute < 360)
            expected.emplace_back(row.currencyType, row.incomePerMinute, row.openOnMinute);
    expected.emplace_back(Currency::Stone, 8.0, 360.0);
    expected.emplace_back(Currency::Iron, 3.0, 400.0);
    EXPECT_EQ(obstacles, expected);

    simulator->FillItemIncomeListFromSpawners();
    int early = 0, knights = 0;
    for (const ItemIncomeSource& row : simulator->ItemIncomeSources()) {
        early += row.openOnMinute < 360 && row.incomePerMinute == 0.025;
        knights +=
            row.openOnMinute == 450 && std::get<ItemType>(row.type) == ItemType::Weapon && row.incomePerMinute > 0.025;
    }
    EXPECT_EQ(early, 35) << "the built-in rows of the ages before the Iron Age";
    EXPECT_EQ(knights, 1);
}

// The hero reaches a later location through a prestige, which takes his stat levels, wallet and items, and leaves
// the earlier location's income behind; its spawners are written for the hero who arrives.
TEST_F(SimulatorTest, ALaterLocationsHeroArrivesAsThePrestigeLeavesHim) {
    AddAsset("scenes/Simulated", R"(
- name: Simulator
  Simulator: {builtInRows: data/EconomySimulatorRows, sceneRowsFrom: 30, allowSceneWrites: true,
              playerStats: data/PlayerStats, waterStats: data/BoatStats, researchesConfig: data/ResearchesConfig}
- {name: Vein, prefab: prefabs/spawners/Obstacle, with: {reward: {Stone: 3}, delay: 60, minute: 32}}
- {name: Early, prefab: prefabs/spawners/Spawner, with: {minute: 29}}
- {name: Late, prefab: prefabs/spawners/Spawner, with: {minute: 40}}
)");
    Scenes::Open("scenes/Simulated");
    const Ref<Simulator> simulator = Get<Simulator>("Simulator");
    simulator->Simulate(0, false, 1, Age::WW2Age);
    const auto at = [&](int minute) -> const PeriodInfo& {
        const auto found = std::ranges::find(simulator->runInfo, minute, &PeriodInfo::minute);
        EXPECT_NE(found, simulator->runInfo.end()) << minute;
        return *found;
    };
    const auto levels = [](const PeriodInfo& record) {
        int sum = 0;
        for (const SimStatInfo& stat : record.stats)
            sum += stat.level;
        return sum;
    };
    const PeriodInfo &before = at(29), &after = at(30), &later = at(40);
    EXPECT_GT(levels(before), 5);
    EXPECT_LE(levels(after), 1) << "a level bought in the prestige's own second at most";
    EXPECT_GT(before.wallet.Amount(Currency::Wood), 0) << "the earlier location's Wood, a built-in row from 25";
    EXPECT_EQ(after.wallet.Amount(Currency::Wood), 0);
    EXPECT_EQ(later.wallet.Total(Currency::Wood), after.wallet.Total(Currency::Wood)) << "left behind";
    EXPECT_GT(later.wallet.Total(Currency::Stone), 0) << "the vein's";
    EXPECT_LT(after.dps, before.dps);
    EXPECT_LT(Spawner("Late").health, Spawner("Early").health) << "written for the hero who arrives";
}

// A later location's quick groups stand again a unit every 20 s, each paying its health: beside the run's fights they
// show whether a player who comes round them earns what the simulator's hero farms. An enemy of a minute before the
// arrival is farmed by the hero who arrives; a boss and an obstacle are no farm.
TEST_F(SimulatorTest, TheFarmSupplySetsEachAgesQuickGroupsBesideTheRunsFights) {
    AddAsset("scenes/Simulated", R"(
- name: Simulator
  Simulator: {builtInRows: data/EconomySimulatorRows, sceneRowsFrom: 30, playerStats: data/PlayerStats,
              waterStats: data/BoatStats, researchesConfig: data/ResearchesConfig}
- {name: Wolves, prefab: prefabs/spawners/Spawner, with: {health: 2000, minute: 20}}
- {name: Chief, prefab: prefabs/spawners/Spawner, with: {preset: Boss, health: 90000, minute: 31}}
- {name: Chest, prefab: prefabs/spawners/Obstacle, with: {reward: {Stone: 3}, delay: 60, minute: 32}}
- {name: Bears, prefab: prefabs/spawners/Spawner, with: {health: 30, minute: 95}}
)");
    Scenes::Open("scenes/Simulated");
    const Ref<Simulator> simulator = Get<Simulator>("Simulator");
    EXPECT_THROW(simulator->PrintFarmSupply(), std::logic_error) << "before a run";
    simulator->Simulate(0, false, 1, Age::WW2Age);
    NewLines();
    simulator->PrintFarmSupply();
    std::vector<std::string> table;
    for (const std::string& line : NewLines())
        table.push_back(line.substr(0, line.rfind(" | ", line.rfind(" | ") - 1)));
    EXPECT_THAT(table, testing::ElementsAre(HasSubstr("age | from minute | groups"),
                                            "[Farm supply] StoneAge | 30 | Wolves | 600",
                                            "[Farm supply] IceAge | 90 | Bears | 9",
                                            HasSubstr("[Farm supply] IceAge from minute 90: its groups pay")));
    EXPECT_EQ(LogWatch::TakeErrors("[Farm supply] IceAge from minute 90: its groups pay"), 1);
}

TEST_F(SimulatorTest, TheToolRunnerAuditsTheFirstLocation) {
    ASSERT_TRUE(ToolRunner::Run(
        {.scene = "scenes/Location1",
         .calls = {"Simulator.PrintAllResourceSourcesScene", "Simulator.FillSpawnersByRewardCurrency Copper",
                   "Simulator.FillItemDropSpawnersByAge MammalAge"}}));
    const Ref<Simulator> simulator = Scenes::FindFirst<Simulator>();
    EXPECT_FALSE(simulator->SpawnersWithReward().spawners.empty());
    for (const Ref<EnemySpawner>& spawner : simulator->SpawnersWithReward().spawners)
        EXPECT_TRUE(spawner->reward.Contains(Currency::Copper)) << spawner->Object().Name();
    EXPECT_GT(LogWatch::TakeWarnings("min:"), 0);
    EXPECT_THAT(LogWatch::Lines(), testing::Contains(HasSubstr("[Scene] ресурс/минута/кол-во в минуту (spawners)")));
    EXPECT_THAT(LogWatch::Lines(), testing::Contains(HasSubstr("\nCopper/180/1/CopperVein")));
    // The golems' ore falls once, so it is no source.
    EXPECT_THAT(LogWatch::Lines(), testing::Not(testing::Contains(HasSubstr("/Ore"))));
}

} // namespace
