#include "engine/scene/Scene.h"
#include "game/balance/age/AgeMines.h"
#include "game/devtools/tools/ToolRunner.h"
#include "game/economy/bag/Item.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/Stat.h"
#include "game/progression/research/Research.h"
#include "game/simulators/economy/SimProjects.h"
#include "game/types/StatModifier.h"
#include "support/EngineTest.h"
#include "support/LogWatch.h"

namespace {

using testing::HasSubstr;

class EconomyRunTest : public EngineTest {
protected:
    /// Opens for editing a scene of the simulator, with these fields, and of `spawners`, lines of objects.
    Ref<Simulator> Open(std::string_view fields, std::string_view spawners = "") {
        AddAsset(
            "scenes/Simulated",
            fmt::format("- {{name: Simulator, Simulator: {{builtInRows: data/EconomySimulatorRows, playerStats: "
                        "data/PlayerStats, waterStats: data/BoatStats, researchesConfig: data/ResearchesConfig{}}}}}"
                        "\n{}",
                        fields, spawners));
        Scenes::Open("scenes/Simulated");
        return Get<Simulator>("Simulator");
    }

    static std::vector<int> RecordedMinutes(const Simulator& simulator) {
        std::vector<int> minutes;
        for (const PeriodInfo& record : simulator.runInfo)
            minutes.push_back(record.minute);
        return minutes;
    }
};

TEST_F(EconomyRunTest, ARunOfNoLengthGoesToAMinutePastTheLastSpawner) {
    const Ref<Simulator> simulator = Open("", "- {name: Last, prefab: prefabs/spawners/Spawner, with: {minute: 100}}\n"
                                              "- {name: Early, prefab: prefabs/spawners/Spawner, with: {minute: 12}}");
    simulator->Simulate(0, false, 0, Age::WW2Age);
    EXPECT_EQ(Simulator::run->StepSeconds, 1);
    EXPECT_EQ(Simulator::run->globalSec, 6059);
    ASSERT_EQ(simulator->runInfo.size(), 101);
    EXPECT_EQ(simulator->runInfo.back().minute, 100);
}

TEST_F(EconomyRunTest, StepsThatDoNotDivideAMinuteRecordAndGiveGiftsOnlyOnCommonMultiples) {
    const Ref<Simulator> simulator = Open("");
    simulator->Simulate(200, false, 7, Age::WW2Age);
    const std::vector<int> minutes = RecordedMinutes(*simulator);
    EXPECT_EQ(minutes.size(), 29);
    EXPECT_EQ(minutes.at(13), 91);
    std::vector<std::string> owned;
    for (const auto& [key, item] : simulator->inventorySlots)
        owned.push_back(ItemLevelUpProject::GetClassName(*item));
    // Only minute 91 falls on a step: the gifts of 31 and 166 never come.
    EXPECT_THAT(owned, testing::UnorderedElementsAre("StoneAge:Weapon:Battle", "StoneAge:Shoes:Battle",
                                                     "StoneAge:Armor:Battle"));
}

TEST_F(EconomyRunTest, ANegativeLengthRunsNoStep) {
    const Ref<Simulator> simulator = Open("");
    simulator->Simulate(-1, false, 1, Age::WW2Age);
    EXPECT_TRUE(simulator->runInfo.empty());
    EXPECT_THAT(LogWatch::Lines(),
                testing::Contains(
                    HasSubstr("DynamicAddedHP=0, DynamicRatio=0, MinCapAddedHP=0, MinCapRatio=0, MaxCapAddedHP=0")));
    EXPECT_THAT(LogWatch::Lines(),
                testing::Contains(HasSubstr(
                    "[Simulator][PotentialHP][8500] Snapshot not available: simulation ended before 8500 minutes.")));
}

TEST_F(EconomyRunTest, ARunOfTheReportsLengthTakesTheSnapshotAtItsEnd) {
    const Ref<Simulator> simulator = Open("");
    const auto lines = [&](float minutes) {
        const std::size_t seen = LogWatch::Lines().size();
        simulator->Simulate(minutes, false, 600, Age::WW2Age);
        std::vector<std::string> found;
        for (std::size_t index = seen; index < LogWatch::Lines().size(); ++index)
            if (const auto at = LogWatch::Lines()[index].find("[Simulator][PotentialHP]"); at != std::string::npos)
                found.push_back(LogWatch::Lines()[index].substr(at));
        return found;
    };
    const std::vector<std::string> whole = lines(8500);
    ASSERT_EQ(whole.size(), 2);
    EXPECT_EQ(whole[1],
              "[Simulator][PotentialHP][8500]" + whole[0].substr(std::string_view("[Simulator][PotentialHP]").size()));
    EXPECT_THAT(whole[0], HasSubstr("HP="));
    EXPECT_THAT(lines(8499).at(1), HasSubstr("Snapshot not available: simulation ended before 8500 minutes."));

    // A longer run keeps what the report's minute had.
    const std::vector<std::string> longer = lines(8600);
    ASSERT_EQ(longer.size(), 2);
    EXPECT_THAT(longer[1], HasSubstr("[8500] HP="));
    EXPECT_NE(longer[1].substr(longer[1].find("HP=")), longer[0].substr(longer[0].find("HP=")));
}

TEST_F(EconomyRunTest, WhatARunOfferedOutlivesTheListsStatsAndItemsOfTheNextRun) {
    const Ref<Simulator> simulator = Open(", useSpawnerObstaclePresets: false, useSpawnerItemPresets: false");
    simulator->Simulate(200, false, 1, Age::WW2Age);
    std::shared_ptr<StatLevelUpProject> statProject;
    std::shared_ptr<ItemLevelUpProject> itemProject;
    for (const std::shared_ptr<Project>& project : simulator->AllProjects()) {
        if (auto stat = std::dynamic_pointer_cast<StatLevelUpProject>(project); stat && !statProject)
            statProject = stat;
        if (auto item = std::dynamic_pointer_cast<ItemLevelUpProject>(project); item && !itemProject)
            itemProject = item;
    }
    ASSERT_TRUE(statProject && itemProject);
    Simulator::StatInfo::Modifiers fromItems;
    for (const auto& modifier : simulator->statsDict.At(StatType::Attack)->modifiers)
        if (modifier->source == "items")
            fromItems.push_back(modifier);
    ASSERT_FALSE(fromItems.empty());
    const int statLevel = statProject->stat->level;
    const int itemLevel = itemProject->item->Level();
    const double itemAttack = fromItems.front()->Value();

    // The next run drops this one's offers, stats and items; what still holds them must read them whole.
    simulator->Simulate(1, false, 1, Age::WW2Age);
    const StatType type = statProject->stat->stat->Type();
    EXPECT_EQ(statProject->stat->level, statLevel);
    EXPECT_EQ(itemProject->item->Level(), itemLevel);
    EXPECT_EQ(fromItems.front()->Value(), itemAttack);
    EXPECT_EQ(fromItems.front()->source, "items");
    const int fresh = simulator->statsDict.At(type)->level;
    statProject->stat->UpgradeStat();
    EXPECT_EQ(simulator->statsDict.At(type)->level, fresh) << "an old offer levels nothing of the new run";
}

TEST_F(EconomyRunTest, SeaSpawnersMetBeforeTheBoatCanBeLevelledFaceTheUnlevelledBoat) {
    const Ref<Simulator> simulator = Open(", allowSceneWrites: true", R"(
- {name: Walker, prefab: prefabs/spawners/Spawner, with: {minute: 40}}
- {name: Sharks, prefab: prefabs/spawners/Spawner, with: {preset: Duo, minute: 34}, EnemySpawner: {isWaterEnemy: true, coef: 1.5}}
- {name: Kraken, prefab: prefabs/spawners/Spawner, with: {preset: Boss, minute: 34}, EnemySpawner: {isWaterEnemy: true}}
)");
    simulator->Simulate(0, false, 10, Age::WW2Age);
    // Boat stats are on sale from minute 351; until then the boat hits for 10 a second and has 100 health.
    const EnemySpawner& sharks = *Get<EnemySpawner>("Sharks");
    const EnemySpawner& kraken = *Get<EnemySpawner>("Kraken");
    EXPECT_EQ(std::tuple(sharks.health, sharks.attackDamage, sharks.age), std::tuple(45.0, 5.0, Age::StoneAge));
    EXPECT_EQ(std::tuple(kraken.health, kraken.attackDamage), std::tuple(100.0, 10.0));
    // The run gives the scene's own boat back, so a write of its own afterwards has nothing to go on.
    EXPECT_EQ(simulator->dpsWater, 0);
}

TEST_F(EconomyRunTest, TheEngineStartsAgainWithoutTheLastRunsClock) {
    Open("")->Simulate(100, false, 600, Age::WW2Age);
    ASSERT_EQ(Simulator::run->StepSeconds, 600);
    ASSERT_GT(Simulator::run->age, 0);
    Relaunch();
    EXPECT_EQ(std::tuple(Simulator::run->StepSeconds, Simulator::run->GlobalMin, Simulator::run->age,
                         Simulator::run->statsUpgradeAmount),
              std::tuple(1, 0, 0, 0));
    // A credit is a rate per second times the step: outside a run a second is a second.
    WalletCurrency& gold = (*Simulator::wallet)[Currency::Gold];
    gold.Add(2, "playerFarm");
    EXPECT_EQ(gold.amount, 2);
}

TEST_F(EconomyRunTest, ADebugRunTracesItsMinesAsWarningsAndSoFailsNoToolRun) {
    // The third location's scene, whose Gold pays the Wood mine's second level at minute 981; the first location's pays
    // none before the Iron Age.
    EXPECT_TRUE(ToolRunner::Run({.scene = "scenes/Location3", .calls = {"Simulator.Simulate 985 true 1 WW2Age"}}));
    // A mine's level trace; its step hangs on what the scene has paid by then.
    EXPECT_GT(LogWatch::TakeWarnings("ml: 2 lvl: 1 step: "), 0);
}

// The game's mine window gives the Wood mine its second level only with both ranks at the top and the level's Gold
// paid: from minute 981 the run's mine takes it once the wallet pays the ranks it lacks on both cards and the level.
// The third location's run holds them at that minute; the built-in rows pay no Gold, so their run never does.
TEST_F(EconomyRunTest, FromMinute981TheWoodMineTakesItsSecondLevelAtTheGamesPrice) {
    const auto woodMines = [](const Simulator& simulator) {
        std::map<int, SimMineInfo> mines;
        for (const PeriodInfo& record : simulator.runInfo)
            for (const SimMineInfo& mine : record.mines)
                if (mine.currency == Currency::Wood)
                    mines[record.minute] = mine;
        return mines;
    };
    const Ref<Simulator> builtIn = Open("");
    builtIn->Simulate(1000, false, 10, Age::WW2Age);
    const std::map<int, SimMineInfo> builtInMines = woodMines(*builtIn);
    ASSERT_FALSE(builtInMines.empty());
    EXPECT_GE(builtInMines.rbegin()->first, 990);
    EXPECT_EQ(builtInMines.rbegin()->second.level, 1);
    Scenes::UnloadAll();

    ASSERT_TRUE(ToolRunner::Run({.scene = "scenes/Location3", .calls = {"Simulator.Simulate 985 false 1 WW2Age"}}));
    const std::map<int, SimMineInfo> mines = woodMines(*Scenes::FindFirst<Simulator>());
    const SimMineInfo& before = mines.at(980);
    ASSERT_EQ(before.level, 1);
    EXPECT_EQ(mines.at(981).level, 2);
    double ranks = 0;
    for (int rank = before.step; rank < Balance::GDStuff::MineTopRank(); ++rank)
        ranks += 2 * Balance::GDStuff::GetMineStatUpgradeCost(1, rank, Currency::Wood)[Currency::Wood];
    const auto paid = [&](Currency currency) {
        std::vector<double> amounts;
        for (const Transaction& entry : Simulator::transactions->At(currency))
            if (entry.source == "mine: Wood" && entry.minute >= 980 && entry.minute <= 981)
                amounts.push_back(entry.amount);
        return amounts;
    };
    EXPECT_THAT(paid(Currency::Gold), testing::ElementsAre(-250));
    EXPECT_THAT(paid(Currency::Wood), testing::ElementsAre(-ranks)) << "the ranks from " << before.step;
}

TEST_F(EconomyRunTest, TheTimeToAffordAPriceIsThatOfItsSlowestMissingCurrency) {
    WalletSim wallet;
    wallet[Currency::Food].amount = 100;
    PeriodIncome income;
    income.resIncome.At(Currency::Food) = 2;
    income.resIncome.At(Currency::Wood) = 0.5;
    const Ref<Simulator> simulator = Open("");
    const auto seconds = [&](const Price& price) {
        return simulator->GetTotalSeconds(PriceSim(price), wallet, income);
    };
    EXPECT_EQ(seconds(Price(Currency::Food, 100, true)), 0);
    EXPECT_EQ(seconds(Price{{Currency::Food, 100}, {Currency::Wood, 10}}), 20);
    EXPECT_EQ(seconds(Price{{Currency::Food, 300}, {Currency::Wood, 10}}), 100);
    EXPECT_EQ(seconds(Price{{Currency::Stone, 1}, {Currency::Food, 1000}}), std::numeric_limits<double>::infinity());
}

TEST_F(EconomyRunTest, ItemsDropAsFastWhateverTheStepLength) {
    const auto stoneItems = [&](int stepSeconds) {
        const Ref<Simulator> simulator = Open(", useSpawnerItemPresets: false");
        simulator->Simulate(150, false, stepSeconds, Age::WW2Age);
        const double earned = simulator->totalItemsEarnedByAge.at(Age::StoneAge);
        Scenes::UnloadAll();
        return earned;
    };
    // Three built-in rows of 0.025 a minute from minute 90.
    EXPECT_NEAR(stoneItems(1), 3 * 0.025 * 60, 1e-9);
    EXPECT_NEAR(stoneItems(10), 3 * 0.025 * 60, 1e-9);
}

TEST_F(EconomyRunTest, DropsOfAnAgeAfterTheRunsLastMakeNoItemHoweverLongTheStep) {
    const Ref<Simulator> simulator = Open(", useSpawnerItemPresets: false");
    // Steps of 80 minutes bring two Stone Age items of each built-in row at once, none of which this run may own.
    ASSERT_NO_THROW(simulator->Simulate(200, false, 4800, Age::PrimalAge));
    EXPECT_GE(simulator->totalItemsEarnedByAge.at(Age::StoneAge), 2);
    EXPECT_TRUE(simulator->inventorySlots.empty());
}

TEST_F(EconomyRunTest, TheBotBuysWhatItSavedForAndTheHeroWearsWhatItOwns) {
    const Ref<Simulator> simulator = Open(", useSpawnerObstaclePresets: false, useSpawnerItemPresets: false");
    simulator->Simulate(200, false, 1, Age::WW2Age);

    // The project outlives the offers of the steps in which it was saved for.
    const auto saving = std::ranges::find_if(
        simulator->runInfo, [](const PeriodInfo& record) { return record.currentProjectName != PeriodInfo::nothing; });
    ASSERT_NE(saving, simulator->runInfo.end());
    EXPECT_GT(Simulator::run->statsUpgradeAmount, 0);
    EXPECT_GT(simulator->runInfo.back().stats.at(0).level, saving->stats.at(0).level);
    EXPECT_TRUE(simulator->statsProjectSet.contains("Attack"));
    EXPECT_TRUE(simulator->itemsProjectSet.contains("StoneAge:Weapon:Battle"));

    // Only the worn weapon's key stat adds to the attack, shared with the item itself.
    ASSERT_TRUE(simulator->currentWeapon);
    std::vector<const StatModifier*> fromItems, ofWeapon;
    for (const auto& modifier : simulator->statsDict.At(StatType::Attack)->modifiers)
        if (modifier->source == "items")
            fromItems.push_back(modifier.get());
    for (const auto& modifier : simulator->currentWeapon->StatModifiers())
        if (modifier->statType == StatType::Attack)
            ofWeapon.push_back(modifier.get());
    EXPECT_EQ(fromItems, ofWeapon);
    EXPECT_EQ(simulator->runInfo.back().currentShoes, PeriodInfo::nothing);
    EXPECT_NE(simulator->runInfo.back().currentWeapon, PeriodInfo::nothing);
}

// A save that starts the game at a minute is made from that minute's record alone, so it holds every level that the
// run has moved on: the stats, the researches and the owned items, with the worn ones marked.
TEST_F(EconomyRunTest, AMinutesRecordHoldsWhatASaveStartingThereNeeds) {
    const Ref<Simulator> simulator = Open(", useSpawnerObstaclePresets: false, useSpawnerItemPresets: false");
    simulator->Simulate(400, false, 1, Age::WW2Age);
    const PeriodInfo& record = simulator->runInfo.back();
    EXPECT_EQ(record.age, Simulator::GetAgeByMin(400));
    for (const auto& [type, stat] : simulator->statsDict)
        EXPECT_THAT(record.statLevels, testing::Contains(std::pair(type, stat->level))) << EnumName(type);
    EXPECT_THAT(record.statLevels, testing::Contains(testing::Pair(StatType::FoodIncome, testing::_)));
    EXPECT_THAT(record.statLevels, testing::Contains(testing::Pair(StatType::Attack, testing::Gt(0))));
    EXPECT_EQ(record.waterStatLevels.size(), simulator->waterStatsDict.size());

    int learnt = 0;
    for (const Simulator::ResearchEntry& entry : simulator->researchList)
        if (entry.research->levelSim > 0) {
            ++learnt;
            EXPECT_THAT(record.researchLevels, testing::Contains(std::pair(entry.id, entry.research->levelSim)));
        }
    EXPECT_GT(learnt, 0);
    EXPECT_EQ(record.researchLevels.size(), learnt);

    ASSERT_EQ(record.items.size(), simulator->inventorySlots.size());
    const auto worn = std::ranges::find_if(
        record.items, [&](const SimOwnedItem& item) { return item.type == ItemType::Weapon && item.isWorn; });
    ASSERT_NE(worn, record.items.end());
    EXPECT_EQ(std::tuple(worn->age, worn->tag, worn->level, worn->merged),
              std::tuple(simulator->currentWeapon->Age(), simulator->currentWeapon->SetTag(),
                         simulator->currentWeapon->Level(), simulator->currentWeapon->Merged()));
    EXPECT_EQ(std::ranges::count(record.items, true, &SimOwnedItem::isWorn),
              (simulator->currentWeapon != nullptr) + (simulator->currentShield != nullptr)
                  + (simulator->currentArmor != nullptr) + (simulator->currentShoes != nullptr));
    // The built-in rows name no spawner, so no kill stands behind them.
    EXPECT_EQ(record.killsPerMinute, 0);

    // The mines that pay by then, the Food mine since minute 30 and the Copper mine since 200, and no later one.
    std::vector<std::tuple<Currency, int, int>> mines;
    for (const SimMineInfo& mine : record.mines)
        mines.emplace_back(mine.currency, mine.level, mine.step);
    std::vector<std::tuple<Currency, int, int>> open;
    for (const std::shared_ptr<Mine>& mine : simulator->AllMines)
        if (mine->openOnMinute < record.minute)
            open.emplace_back(mine->currency, mine->level, mine->step);
    EXPECT_EQ(mines, open);
    EXPECT_THAT(mines, testing::ElementsAre(testing::FieldsAre(Currency::Food, 1, testing::Gt(0)),
                                            testing::FieldsAre(Currency::Copper, 1, testing::_)));
}

TEST_F(EconomyRunTest, ASceneRunsRecordCountsTheKillsOfItsOpenIncomeSpawners) {
    const Ref<Simulator> simulator = Open("", R"(
- {name: Vein, prefab: prefabs/spawners/Obstacle, with: {enemy: Ore, reward: {Iron: 3, Stone: 2}, delay: 30, minute: 2}}
- {name: Later, prefab: prefabs/spawners/Obstacle, with: {enemy: Ore, reward: {Iron: 3}, delay: 60, minute: 5}}
)");
    simulator->Simulate(6, false, 1, Age::WW2Age);
    // Two a minute from minute 2, one more from minute 5, each spawner once however many currencies it pays.
    std::vector<double> kills;
    for (const PeriodInfo& record : simulator->runInfo)
        kills.push_back(record.killsPerMinute);
    EXPECT_THAT(kills, testing::ElementsAre(0, 0, 2, 2, 2, 3));
}

TEST_F(EconomyRunTest, TheSweepComparesEachCurrencysFactorWithTheFirstRun) {
    const Ref<Simulator> simulator = Open("");
    const auto ratios = [&](float minutes, double factor) {
        const std::size_t seen = LogWatch::Lines().size();
        simulator->RunIncomeImpactSweep(minutes, false, 1, Age::WW2Age, factor);
        std::vector<std::string> lines;
        for (std::size_t index = seen; index < LogWatch::Lines().size(); ++index)
            if (LogWatch::Lines()[index].find("[IncomeImpact]") != std::string::npos)
                lines.push_back(LogWatch::Lines()[index].substr(LogWatch::Lines()[index].find("[IncomeImpact]")));
        return lines;
    };
    const std::vector<std::string> same = ratios(20, 1);
    ASSERT_EQ(same.size(), 9);
    EXPECT_EQ(same.front(), "[IncomeImpact] Wood: DPSx=1 HPx=1");
    EXPECT_EQ(same.back(), "[IncomeImpact] Oil: DPSx=1 HPx=1");
    // Without a minute there is no baseline to compare with.
    EXPECT_EQ(ratios(-1, 3).at(1), "[IncomeImpact] Food: DPSx=0 HPx=0");
    for (const auto& [currency, factors] : *Simulator::CurrencyMultipliers)
        EXPECT_EQ(factors.add, 1) << EnumName(currency);
}

TEST_F(EconomyRunTest, TheProbeTellsWhatEachCurrencyEarnedAtAPointOfAnAge) {
    for (const auto& [age, start, end] : {std::tuple{Age::BronzeAge, 180, 359},
                                          {Age::PrimalAge, 0, 29},
                                          {Age::MammalAge, 0, 0},
                                          {Age::WW2Age, 6500, 8499}})
        EXPECT_EQ(Simulator::GetEpochBounds(age), std::pair(start, end)) << EnumName(age);

    const Ref<Simulator> simulator = Open(", useSpawnerObstaclePresets: false");
    simulator->Simulate(100, false, 1, Age::WW2Age);
    const auto probe = [&](Age age, Simulator::EpochPercent percent, int window) {
        simulator->DebugResourcesRPMAt(age, percent, window);
        return LogWatch::Lines().back();
    };
    const std::string longer = probe(Age::StoneAge, Simulator::EpochPercent::P50, 5);
    EXPECT_THAT(longer, HasSubstr("[Simulator] Epoch=StoneAge start=30 end=89 percent=50% -> minute=60\n"));
    EXPECT_THAT(longer, testing::ContainsRegex("Food: RPM\\(1m\\)=[0-9.]+ \\| RPM\\(5m\\)="));
    EXPECT_THAT(longer, testing::Not(HasSubstr("Oil")));
    EXPECT_THAT(probe(Age::StoneAge, Simulator::EpochPercent::P0, 1),
                HasSubstr("minute=30\nWood: RPM=1.02\nFood: RPM="));
    EXPECT_THAT(probe(Age::BronzeAge, Simulator::EpochPercent::P50, 5),
                HasSubstr("[Simulator] Epoch=BronzeAge min=270: нет данных периода (runInfo)."));
}

class LongPlayEconomyRunTest : public EconomyRunTest {};

// Each age location's run on its own spawners follows the built-in run: the hero's damage a second and health at the
// start of each of its ages are within a quarter. Location 3's hero comes through a prestige at the Bronze Age with
// none of his levels, items or income, and the location pays him from then on what the first location's rows go on
// paying in the built-in run, so that he is within a quarter already at the Iron Age. The first location's
// Stone Age, at minute 30, is nearest the bound: of its Primal Age stores only the hub's opens at the rows' minute,
// since a hero richer by minute 31 makes the foes that drop the first Stone Age gear, met in a newcomer's first
// minutes, bite too hard.
TEST_F(LongPlayEconomyRunTest, EachAgeLocationsRunFollowsTheBuiltInRunAtTheStartOfEachOfItsAges) {
    struct Location {
        const char* scene;
        std::vector<int> ageStarts;
    };
    for (const auto& [scene, ageStarts] :
         {Location{"scenes/Location1", {30, 90, 180}},
          Location{"scenes/Location3", {360, 780, 980, 1600, 2500, 3500, 4800, 6500}}}) {
        const auto heroAt = [&](std::vector<std::string> assignments) {
            const std::string call = fmt::format("Simulator.Simulate {} false 1 WW2Age", ageStarts.back() + 1);
            EXPECT_TRUE(ToolRunner::Run({.scene = scene, .assignments = std::move(assignments), .calls = {call}}));
            const Ref<Simulator> simulator = Scenes::FindFirst<Simulator>();
            std::vector<std::pair<double, double>> hero;
            for (const int minute : ageStarts) {
                const PeriodInfo& record = simulator->runInfo.at(minute);
                const auto health = std::ranges::find(record.stats, StatType::Health, &SimStatInfo::type);
                hero.emplace_back(record.dps, health == record.stats.end() ? 0 : health->value);
            }
            Scenes::UnloadAll();
            return hero;
        };
        const auto location = heroAt({});
        const auto builtIn =
            heroAt({"Simulator.useSpawnerObstaclePresets=false", "Simulator.useSpawnerItemPresets=false"});
        for (std::size_t age = 0; age < ageStarts.size(); ++age) {
            const auto [dps, health] = location[age];
            const auto [builtInDps, builtInHealth] = builtIn[age];
            std::printf("%s at minute %d: damage a second %.0f against %.0f (%+.0f %%), health %.0f against %.0f "
                        "(%+.0f %%)\n",
                        scene, ageStarts[age], dps, builtInDps, 100 * (dps / builtInDps - 1), health, builtInHealth,
                        100 * (health / builtInHealth - 1));
            EXPECT_NEAR(dps, builtInDps, 0.25 * builtInDps) << scene << " at minute " << ageStarts[age];
            EXPECT_NEAR(health, builtInHealth, 0.25 * builtInHealth) << scene << " at minute " << ageStarts[age];
        }
    }
}

// From the Bronze Age's arrival on, each age's quick groups pay by their health what the simulator's hero earns in his
// fights, from the age's first minute and from the minute of each of its later groups: a player who comes round them
// as they stand again can earn what the simulator's hero farms.
TEST_F(LongPlayEconomyRunTest, EachLaterAgesGroupsPayTheSimulatorsFights) {
    LogWatch::Cursor log;
    ASSERT_TRUE(ToolRunner::Run(
        {.scene = "scenes/Location3", .calls = {"Simulator.Simulate 0 false 1 WW2Age", "Simulator.PrintFarmSupply"}}));
    std::set<std::string> ages;
    for (const std::string& line : log.NewLines())
        if (const std::size_t table = line.find("[Farm supply] "); table != std::string::npos) {
            std::printf("%s\n", line.c_str());
            ages.insert(line.substr(table + 14, line.find(" |") - table - 14));
        }
    for (const Age age : {Age::BronzeAge, Age::IronAge, Age::EarlyMedievalAge, Age::MedievalAge, Age::RenaissanceAge,
                          Age::DiscoveriesAge, Age::IndustrialAge, Age::WW1Age, Age::WW2Age})
        EXPECT_TRUE(ages.contains(EnumName(age))) << EnumName(age);
}

} // namespace
