/*
 * Checks the upgrade simulation at three depths. Plain tests build upgrades, wallet, altar and
 * items by hand and compare costs, merges and refunds. Fixture tests open a small scene with one
 * simulator and a few spawners, call Simulate with a length in seconds, and read the run back by
 * indexing RunInfo with the minute. The last tests run the tool on the Location2 scene and compare
 * its files, its report and its obstacle rewards with what the simulated hero needs. Simulate
 * starts a run afresh and replaces the earlier records, so tests that compare two runs copy what
 * they need before the second call.
 */
#include "game/simulators/upgrades/UpgradeStatsSimulator.h"

#include "engine/data/Fields.h"
#include "engine/platform/Application.h"
#include "game/balance/KorvathBalance.h"
#include "game/devtools/tools/ToolRunner.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/Stat.h"
#include "game/simulators/economy/Simulator.h"
#include "support/EditedScene.h"
#include "support/EngineTest.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using USS = UpgradeStatsSimulator;
using enum ItemRarity;

// Makes value and price linear in the level, so expected figures can be worked out by hand: 5 per
// level at level 2 is worth 10. Level 0 is worth nothing yet still counts as an owned upgrade.
USS::UpgradeModel Upgrade(ModifierType type, double valuePerLevel, int level, double price = 10) {
    return std::make_shared<USS::SimpleElementalUpgrade>(
        USS::SimpleElementalUpgrade{.modifierType = type,
                                    .level = level,
                                    .maxLevel = 5,
                                    .baseValue = valuePerLevel,
                                    .valueFunc = [](double base, int at) { return base * at; },
                                    .basePrice = price,
                                    .priceFunc = [](double base, int at) { return base * at; }});
}

TEST(UpgradeRecordsTest, PercentagesAreOfTheBareValueAndFlatBonusesSitAroundThem) {
    const Stat attack(StatRow{.statType = StatType::Attack, .baseValue = 10, .basePrice = Price(Currency::Gold, 5)});
    USS::StatInfo info{.stat = &attack, .level = 3};
    const double bare = attack.GetValueByLevel(3);
    EXPECT_EQ(info.GetValueByLevel(), bare);
    // With no modifier of the asked type the answer is -1, which keeps "absent" apart from a
    // present modifier worth 0. The run records further down use the same convention.
    EXPECT_EQ(info.GetExactModifierValue(ModifierType::PercentAdd), -1);

    info.modifiers = {Upgrade(ModifierType::PercentAdd, 0, 0), Upgrade(ModifierType::FlatAddAfter, 5, 1),
                      Upgrade(ModifierType::FlatAddBefore, 10, 2), Upgrade(ModifierType::PercentAdd, 5, 2)};
    // The two flat-before levels give 10 * 2 = 20, the percentage gives 5 * 2 = 10 percent and
    // flat-after gives 5. The 10 percent is taken from the bare value, not from bare + 20, so the
    // order of the modifiers in the list does not matter here.
    EXPECT_DOUBLE_EQ(info.GetValueByLevel(), bare + 20 + bare * 0.1 + 5);
    EXPECT_EQ(info.GetExactModifierValue(ModifierType::PercentAdd), 10);
    EXPECT_EQ(info.modifiers[0]->GetCurrentValue(), 0) << "an upgrade worth nothing still counts as present";
    // At level 1 the price function is asked for level 2, hence 10 * 2 = 20. The stat's own cost
    // below follows the same rule: level 3 shows the price of level 4.
    EXPECT_EQ(info.modifiers[1]->GetCurrentPrice(), 20) << "the price is of the next level";
    EXPECT_EQ(info.GetCostByLevel(), attack.GetPriceByLevel(4)[Currency::Gold]);
}

TEST(UpgradeRecordsTest, TheWalletRefusesNegativeAmountsAndMayRunDry) {
    USS::WalletSimulator wallet;
    wallet.AddCoins(30, "gift", 0);
    wallet.AddCoins(20, "refund", 0, true);
    wallet.SpendCoins(60, "stat_upgrade", 0);
    // 30 + 20 - 60 leaves -10 coins. The total stays at 30 because the last argument marks the 20
    // as a refund, which is not counted as income.
    EXPECT_EQ(std::pair(wallet.coins, wallet.totalCoins), std::pair(-10.0, 30.0));
    EXPECT_THROW(wallet.AddCoins(-1, "x", 0), std::out_of_range);
    EXPECT_THROW(wallet.SpendCoins(-1, "x", 0), std::out_of_range);
    // The refused calls must throw before they touch the balance, so it still reads -10.
    EXPECT_EQ(wallet.coins, -10);
}

TEST(UpgradeRecordsTest, TheAltarRisesAsFarAsItsExperienceReaches) {
    USS::SimpleAltar altar;
    altar.AddExperience(0);
    EXPECT_EQ(std::pair(altar.level, altar.exp), std::pair(1, 0));
    EXPECT_EQ(altar.GetKorvathPower(), 1.2);
    // Four points fall one short of the 5 that level 2 costs, so they are kept as experience and
    // the level stays.
    altar.AddExperience(4);
    EXPECT_EQ(altar.level, 1);
    // The 4 points kept from before plus 8 make 12, exactly 5 + 7, so one call climbs two levels
    // and leaves nothing over.
    altar.AddExperience(8); // 5 for level 2, 7 for level 3
    EXPECT_EQ(std::pair(altar.level, altar.exp), std::pair(3, 0));
    // 23 points pay 9 for level 4 and 11 for level 5, and the last 3 stay as experience.
    altar.AddExperience(9 + 11 + 3);
    EXPECT_EQ(std::pair(altar.level, altar.exp), std::pair(5, 3));
}

TEST(UpgradeRecordsTest, AnElementiesLevelsCostWhatTheirRefundGivesBack) {
    USS::SimpleElementy elementie;
    elementie.SetData(2, 1);
    EXPECT_EQ(elementie.CumSumUpgradeCost(), 0);
    double paid = 0;
    // Pays for four level-ups, from 1 to 5, reading each price before raising the level, because
    // GetLevelUpCost depends on the current level. The refund has to equal this sum, or levelling
    // and refunding would create or destroy coins.
    for (int level = 1; level < 5; ++level) {
        paid += elementie.GetLevelUpCost();
        ++elementie.level;
    }
    EXPECT_DOUBLE_EQ(elementie.CumSumUpgradeCost(), paid);
    USS::SimpleElementy lowest;
    lowest.SetData(0, 2);
    const double power = lowest.GetCleanPower();
    lowest.level = 9;
    EXPECT_EQ(lowest.GetCleanPower(), power) << "the lowest tier does not grow";
}

// Inventories

struct Inventories {
    // The three inventories share one wallet, so whatever a merge or a combination pays back can
    // be read from it in one place.
    Inventories() {
        gloves.Init(wallet);
        rings.Init(wallet);
        elementies.Init(wallet);
    }

    // Looks the set-up up on each call. A reference kept from here should not be used across
    // another Init, which gives the inventory new set-ups.
    USS::GlovesSetup& Fire() { return *gloves.SetupOf(ElementType::Fire); }

    // The glove is first generation and belongs to no set-up yet; a test passes it to Add, which
    // stores it without merging.
    std::shared_ptr<USS::SimpleGloves> Glove(ItemRarity rarity, int level = 1) {
        auto glove = std::make_shared<USS::SimpleGloves>();
        glove->SetData(1, rarity);
        glove->level = level;
        return glove;
    }

    // Keeps the order of the stored gloves, so a comparison also checks where merged items end up.
    std::vector<ItemRarity> FireRarities() {
        std::vector<ItemRarity> rarities;
        for (const auto& glove : Fire().all)
            rarities.push_back(glove->rarity);
        return rarities;
    }

    std::shared_ptr<USS::WalletSimulator> wallet = std::make_shared<USS::WalletSimulator>();
    USS::GlovesInventory gloves;
    USS::RingsInventory rings;
    USS::ElementieInventory elementies;
};

TEST(UpgradeInventoriesTest, ThreeOfARankMergeAtOnceOnlyIntoRanksThatWereThereBefore) {
    struct Case {
        std::vector<ItemRarity> before;
        std::vector<ItemRarity> after;
    };
    // One Common is added to each starting set. In the second case three Commons become an
    // Uncommon, which joins the two already there and makes a Rare in the same call. In the last
    // case the Uncommon stands before the Mythic, which shows that the lower rank is merged first.
    for (const auto& [before, after] : {
             Case{{Common, Common}, {Uncommon}},
             Case{{Common, Common, Uncommon, Uncommon}, {Rare}},
             Case{{Uncommon}, {Uncommon, Common}},
             Case{{Legendary, Legendary, Legendary, Common, Common}, {Uncommon, Mythic}},
         }) {
        Inventories inventories;
        for (const ItemRarity rarity : before)
            inventories.Fire().Add(inventories.Glove(rarity));
        inventories.gloves.AddCommon(ElementType::Fire, 1);
        EXPECT_EQ(inventories.FireRarities(), after) << ::testing::PrintToString(before);
        // After merging, the actual glove must be the best one left, not a glove that the merge
        // has used up.
        EXPECT_EQ(inventories.Fire().actual->rarity, std::ranges::max(after));
    }
}

TEST(UpgradeInventoriesTest, AMergeLevelsTheNewItemWithWhatTheThreeCostAndPaysBackTheRest) {
    Inventories inventories;
    for (int k = 0; k < 3; ++k)
        inventories.Fire().Add(inventories.Glove(Uncommon, 5));
    // Has to be worked out before the merge, which consumes the three gloves it is read from.
    const double pooled = 3 * inventories.Fire().all[0]->CumSumUpgradeCost();
    inventories.gloves.TryMerge(inventories.Fire(), ElementType::Fire);

    ASSERT_EQ(inventories.Fire().all.size(), 1);
    const USS::SimpleGloves& rare = *inventories.Fire().all[0];
    EXPECT_EQ(rare.rarity, Rare);
    EXPECT_GT(rare.level, 1);
    const double rest = inventories.wallet->firstGenMetaCoins;
    // The levelling stops only when the remainder cannot buy the next level; a larger rest would
    // mean that a level was missed.
    EXPECT_LT(rest, rare.GetUpgradeCost());
    EXPECT_DOUBLE_EQ(rare.CumSumUpgradeCost() + rest, pooled);
    // The pool equals the new glove's cost plus the rest, so this difference is minus the rest:
    // what the wallet gets back is taken off the spending on gloves.
    EXPECT_DOUBLE_EQ(inventories.wallet->firstGenSpendOnGloves, rare.CumSumUpgradeCost() - pooled);

    // An elementie's merge has no cap, and what is left over is lost.
    USS::ElementieSetup& elementies = *inventories.elementies.SetupOf(ElementType::Fire);
    for (int k = 0; k < 3; ++k) {
        auto elementie = std::make_shared<USS::SimpleElementy>();
        elementie->SetData(1, 1);
        elementie->level = 4;
        elementies.allElementies.push_back(elementie);
    }
    inventories.elementies.TryMergeElementies(elementies, 1);
    ASSERT_EQ(elementies.allElementies.size(), 1);
    EXPECT_EQ(elementies.allElementies[0]->tier, 2);
    EXPECT_GT(elementies.allElementies[0]->level, 1);
    // The wallet's coins began at 0, so a remainder paid out here would show up as a positive
    // balance.
    EXPECT_EQ(inventories.wallet->coins, 0);
}

TEST(UpgradeInventoriesTest, ActualItemsFollowTheSetupOrderAndAmountsCountInCommons) {
    Inventories inventories;
    inventories.Fire().Add(inventories.Glove(Common));
    inventories.Fire().Add(inventories.Glove(Rare));
    inventories.Fire().Add(inventories.Glove(Common));
    inventories.Fire().Add(inventories.Glove(Rare));
    // The first Rare replaces the Common as the actual glove. The later Common is worse and the
    // second Rare only equal, so neither takes its place.
    EXPECT_EQ(inventories.Fire().actual, inventories.Fire().all[1]) << "an equal rarity leaves the actual glove";
    inventories.gloves.AddCommon2gen(ElementType::Scorch);
    inventories.gloves.SetupOf(ElementType::Wind)->Add(inventories.Glove(Uncommon));

    // A Common counts 1, an Uncommon 3 and a Rare 9, since three of a rank make one of the next.
    // Fire's gloves give 1 + 9 + 1 + 9 = 20; Wind's Uncommon, worth 3, is not in that figure.
    EXPECT_EQ(inventories.gloves.GetActualAmount(1), 20);
    EXPECT_EQ(inventories.gloves.GetActualAmount(2), 1);
    std::vector<ItemRarity> floor1, floor2;
    for (const auto& glove : inventories.gloves.GetActual(1))
        floor1.push_back(glove->rarity);
    // Max stands in for a glove that is not second generation, so one that slipped into this list
    // would fail the comparison below.
    for (const auto& glove : inventories.gloves.GetActual(2))
        floor2.push_back(glove->gen == 2 ? glove->rarity : Max);
    EXPECT_EQ(floor1, (std::vector{Rare, Uncommon, Common}));
    EXPECT_EQ(floor2, std::vector{Common});

    EXPECT_EQ(inventories.elementies.GetActualAmount(0, 1), 0);
    inventories.elementies.AddFloor2Gift(ElementType::Fire);
    EXPECT_EQ(inventories.elementies.GetActualAmount(2, 1), 4);
    EXPECT_TRUE(inventories.elementies.SetupOf(ElementType::Fire)->GetActualOnes(0).empty());
}

TEST(UpgradeInventoriesTest, ACombinedActualItemAndAnOldRecordStayReadable) {
    Inventories inventories;
    inventories.Fire().Add(inventories.Glove(Uncommon, 3));
    inventories.Fire().Add(inventories.Glove(Uncommon, 2));
    // The record keeps a pointer to the set-up itself, not a copy of its gloves. That is what the
    // end of this test relies on.
    const USS::ItemInfo record{.min = 1, .actualGlovesSetup = inventories.gloves.SetupOf(ElementType::Fire)};
    const double refund =
        inventories.Fire().all[0]->CumSumUpgradeCost() + inventories.Fire().all[1]->CumSumUpgradeCost();
    // The refund was summed beforehand because combining empties the list. Both Uncommons go:
    // their levels return as coins, and Scorch receives one second-generation Uncommon at level 1.
    inventories.gloves.TryCombine(inventories.Fire(), ElementType::Fire);
    EXPECT_EQ(LogWatch::TakeWarnings("combination"), 1);

    EXPECT_TRUE(inventories.Fire().all.empty());
    ASSERT_TRUE(inventories.Fire().actual) << "the combined glove stays the actual one";
    // The actual glove is held by its own pointer, apart from the list, so clearing the list does
    // not destroy it. It is the level 3 one, which was added first and not displaced by an equal
    // rarity.
    EXPECT_EQ(inventories.Fire().actual->level, 3);
    EXPECT_EQ(inventories.wallet->firstGenMetaCoins, refund);
    const USS::GlovesSetup& scorch = *inventories.gloves.SetupOf(ElementType::Scorch);
    ASSERT_EQ(scorch.all.size(), 1);
    EXPECT_EQ(std::tuple(scorch.all[0]->gen, scorch.all[0]->rarity, scorch.all[0]->level), std::tuple(2, Uncommon, 1));

    // Init replaces the set-ups, and the old one lives on only through the record's pointer. If
    // the inventory reused the same object, the record would lose its glove here.
    inventories.gloves.Init(inventories.wallet);
    EXPECT_EQ(record.actualGlovesSetup->actual->level, 3) << "a record outlives the inventory's set-ups";
}

// The run

class UpgradeStatsSimulatorTest : public EngineTest {
protected:
    /// Opens for editing a scene of the simulator and `spawners`, lines of objects.
    Ref<USS> Open(std::string_view spawners) {
        // The doubled braces are fmt escapes that come out as single braces in the scene text. The
        // spawner lines are appended after the simulator, at the same level.
        AddAsset("scenes/Upgraded",
                 fmt::format("- {{name: Simulator, UpgradeStatsSimulator: {{playerStats: data/PlayerStats, "
                             "elementalUpgradesConfig: data/ElementalUpgradesCatalogue}}}}\n{}",
                             spawners));
        Scenes::Open("scenes/Upgraded");
        return Get<USS>("Simulator");
    }

    static const EnemySpawner& Spawner(std::string_view name) { return *Get<EnemySpawner>(name); }
};

TEST_F(UpgradeStatsSimulatorTest, TheSourcesOpenOnTheirMinutesAlikeInEveryRun) {
    const Ref<USS> simulator = Open("- {name: Last, prefab: prefabs/spawners/Spawner, with: {minute: 2}}");
    // Repeats the run on the same simulator, because sources added to a list that is not cleared
    // would show up twice at minute 46 in the second run.
    for (int run = 0; run < 2; ++run) {
        simulator->Simulate(1);
        std::vector<std::pair<int, float>> at46;
        for (const USS::SimpleRes& source : simulator->DoubloonsFullList())
            if (source.openOnMinute == 46)
                at46.emplace_back(source.gen, source.resPerMin);
        EXPECT_EQ(at46, (std::vector<std::pair<int, float>>{{1, 5}, {1, 2.5f}})) << "run " << run;
    }
    // Counts, in this order, the resource sources, emblem bosses and doubloon sources that open on
    // exactly the given minute.
    const auto opening = [&](int minute) {
        return std::tuple(simulator->GetNewResForMinute(minute).size(),
                          simulator->GetNewEmblemBossesForMinute(minute).size(),
                          simulator->GetNewDoubloonsSourceForMinute(minute).size());
    };
    EXPECT_EQ(opening(350), std::tuple(0, 1, 2));
    EXPECT_EQ(opening(45), std::tuple(1, 1, 1));
    EXPECT_EQ(opening(530), std::tuple(1, 1, 1));
    EXPECT_EQ(simulator->GetNewResForMinute(530)[0].resPerMin, 2);
}

TEST_F(UpgradeStatsSimulatorTest, ARunRecordsEachWholeMinuteAndAgainTheSame) {
    const Ref<USS> simulator = Open("- {name: Last, prefab: prefabs/spawners/Spawner, with: {minute: 3}}");
    // The length is in seconds and a record is made at the start of a minute, so 90.5 seconds
    // record minutes 0 and 1. A negative length records nothing but still clears the previous run.
    simulator->Simulate(90.5f);
    EXPECT_EQ(simulator->RunInfo().size(), 2);
    simulator->Simulate(-1);
    EXPECT_TRUE(simulator->RunInfo().empty());

    // A length of 0 runs through the scene's last minute. The spawner at minute 3 therefore gives
    // four records, 0 to 3, while a positive length is taken as given whatever the spawners'
    // minutes are.
    simulator->Simulate(0);
    ASSERT_EQ(simulator->RunInfo().size(), 4);
    EXPECT_EQ(simulator->RunInfo().back().minute, 3);
    EXPECT_EQ(simulator->RunInfo()[0].farmingShare, 0.25f);
    EXPECT_EQ(simulator->RunInfo()[0].glovesRarity, "None");
    EXPECT_EQ(simulator->RunInfo()[0].ringValue, -1);
    EXPECT_EQ(simulator->RunInfo()[0].elementieTier1, "None");

    // Two runs of 130 minutes give the same records.
    simulator->Simulate(7800);
    // The figures are kept as text because the next Simulate overwrites the records they come
    // from.
    std::vector<std::string> first;
    for (const USS::PeriodInfo& record : simulator->RunInfo())
        first.push_back(
            fmt::format("{} {} {} {}", record.dps, record.totalGold, record.glovesRarity, record.firstGenDoubloons));
    simulator->Simulate(7800);
    // Fatal on purpose: the loop below indexes the second run by the size of the first.
    ASSERT_EQ(simulator->RunInfo().size(), first.size());
    for (std::size_t k = 0; k < first.size(); ++k) {
        const USS::PeriodInfo& record = simulator->RunInfo()[k];
        EXPECT_EQ(
            fmt::format("{} {} {} {}", record.dps, record.totalGold, record.glovesRarity, record.firstGenDoubloons),
            first[k]);
    }
    // The gloves of minute 13 make the hero stronger, the elementies of minute 46 add no slot.
    EXPECT_EQ(simulator->RunInfo()[13].glovesRarity, "Common");
    EXPECT_GT(simulator->RunInfo()[13].dps, simulator->RunInfo()[12].dps);
    EXPECT_EQ(simulator->RunInfo()[59].petsMaxAmount, 0);
    // Fire's upgrades reach the hero at minute 86.
    EXPECT_EQ(simulator->RunInfo()[85].altarAttackFlatValue, -1);
    EXPECT_EQ(simulator->RunInfo()[85].firstGenStatsSpend, 0);
    // The value moves from -1 to 0 when the upgrade becomes available, and above 0 once levels are
    // bought. Testing only for "not positive" would miss the first step.
    EXPECT_EQ(simulator->RunInfo()[86].altarAttackFlatValue, 0);
    EXPECT_GT(simulator->RunInfo()[125].altarAttackFlatValue, 0);
    EXPECT_GT(simulator->RunInfo()[125].firstGenStatsSpend, 0);
}

TEST_F(UpgradeStatsSimulatorTest, TheHeroGoesOnGrowingOnTheSecondFloor) {
    const Ref<USS> simulator = Open("- {name: Last, prefab: prefabs/spawners/Spawner, with: {minute: 1}}");
    // 305 minutes give records 0 to 304, so run[304] below is the last one that may be read.
    simulator->Simulate(305 * 60);
    const auto& run = simulator->RunInfo();
    ASSERT_EQ(run.size(), 305);
    // With no elementie slot open, doubloons go on buying gloves and rings, which merge into better ones.
    EXPECT_GE(run[200].gloveAmountGen1, 27);
    EXPECT_EQ(run[200].elementyAmountGen1, 0);
    EXPECT_NE(run[200].ringRarity, "None");
    EXPECT_GE(run[200].ringLevel, 1);
    EXPECT_EQ(run[180].ringRarity, "None");
    EXPECT_EQ(run[180].ringLevel, -1);
    // The second floor's refunds buy its own gloves, so that the hero is no weaker for the move.
    EXPECT_GE(run[271].dps, run[270].dps);
    EXPECT_GT(run[272].gloveAmountGen2, 0);
    EXPECT_NE(run[272].glovesRarity, "None");
    // Nothing in the game raises the first floor's upgrades once the player has left it, minute 300 included.
    for (std::size_t k = 0; k < run[272].upgradeLevels.size(); ++k)
        EXPECT_EQ(run[304].upgradeLevels[k].second, run[272].upgradeLevels[k].second)
            << run[272].upgradeLevels[k].first.value;
    EXPECT_LT(run[304].genPower, 10);
    // No stat is bought past the cap that the game sells to, nor one that no window sells, such as the crits: the
    // enemies are written for a hero a player can be.
    for (const USS::StatSimulationInfo& stat : run.back().statsInfo.statsInfo) {
        // A maximum that is not positive sets no limit to check; without this test such a stat
        // would be required to stay at level 0.
        if (stat.stat->MaxLevel() > 0)
            EXPECT_LE(stat.level, stat.stat->MaxLevel()) << EnumName(stat.statType);
        if (stat.stat->Visibility() != StatVisibility::UpgradeWindow)
            EXPECT_EQ(stat.level, 0) << EnumName(stat.statType);
    }
}

TEST_F(UpgradeStatsSimulatorTest, AMinutesRecordShowsTheWornGloveAsThatSecondLeftIt) {
    const Ref<USS> simulator = Open("- {name: Last, prefab: prefabs/spawners/Spawner, with: {minute: 130}}");
    // Each minute's coins arrive in its first second, the recorded one, and level the worn glove in it.
    for (const int minute : {40, 70, 100, 130}) {
        // The extra second is what brings the last minute in: 2400 seconds end with record 39, and
        // 2401 add record 40 and stop there. The live inventory is then still in the state that
        // the record should show.
        simulator->Simulate(static_cast<float>(minute * 60 + 1));
        const auto worn = simulator->Gloves().GetActual(1);
        ASSERT_FALSE(worn.empty());
        EXPECT_GT(worn.front()->rarity, Common);
        const USS::PeriodInfo& last = simulator->RunInfo().back();
        EXPECT_EQ(std::pair(last.glovesRarity, last.glovesLevel),
                  std::pair(EnumName(worn.front()->rarity), worn.front()->level))
            << "minute " << minute;
    }
}

// A save that starts the game at a minute is made from its record alone: what the hero owns and the upgrade levels are
// copies, which the run's later minutes leave as they were, and they agree with the figures the report shows.
TEST_F(UpgradeStatsSimulatorTest, AMinutesRecordHoldsWhatASaveThereNeedsAsThatMinuteLeftIt) {
    const Ref<USS> simulator = Open("- {name: Last, prefab: prefabs/spawners/Spawner, with: {minute: 1}}");
    simulator->Simulate(131 * 60);
    // A copy, not a reference, since the longer run on the next line rebuilds the records.
    const USS::PeriodInfo early = simulator->RunInfo().at(130);
    simulator->Simulate(190 * 60);
    const auto& run = simulator->RunInfo();
    const USS::PeriodInfo& again = run.at(130);
    EXPECT_EQ(again.equipment, early.equipment);
    EXPECT_EQ(again.upgradeLevels, early.upgradeLevels);
    EXPECT_EQ(std::pair(again.altarLevel, again.altarExp), std::pair(early.altarLevel, early.altarExp));

    // Returns -1 for an id that the record does not list. The check for 0 below therefore also
    // proves that an upgrade not yet bought is listed.
    const auto levelOf = [](const USS::PeriodInfo& record, std::string_view id) {
        const auto found = std::ranges::find(record.upgradeLevels, ElementalUpgradeID{std::string(id)},
                                             &std::pair<ElementalUpgradeID, int>::first);
        return found == record.upgradeLevels.end() ? -1 : found->second;
    };
    // Fire's upgrades are bought from minute 86, Water's from 206.
    EXPECT_GT(levelOf(early, "fire_attack_flat_boost"), 0);
    EXPECT_EQ(levelOf(early, "water_regen_flat_boost"), 0);
    EXPECT_EQ(early.upgradeLevels.size(), simulator->FullElementalUpgrades().size());
    for (const int minute : {130, 189}) {
        const USS::PeriodInfo& record = run.at(minute);
        std::map<KorvathItemType, std::vector<USS::HeldEquipment>> worn;
        int fireGloves = 0;
        for (const USS::HeldEquipment& item : record.equipment) {
            if (item.isWorn)
                worn[item.kind].push_back(item);
            // Converts each glove to Commons, three to the power of its rank, so that the sum can
            // be compared with the amount in the record. Spare gloves count as well as the worn
            // one.
            if (item.kind == KorvathItemType::Glove && item.element == ElementType::Fire)
                fireGloves += static_cast<int>(std::pow(3, static_cast<int>(item.rarity)));
        }
        // Fatal, so that front() below is not called on an empty list. It also rules out two
        // gloves marked as worn at once.
        ASSERT_EQ(worn[KorvathItemType::Glove].size(), 1) << "minute " << minute;
        const USS::HeldEquipment& glove = worn[KorvathItemType::Glove].front();
        EXPECT_EQ(std::tuple(glove.element, EnumName(glove.rarity), glove.level),
                  std::tuple(ElementType::Fire, record.glovesRarity, record.glovesLevel))
            << "minute " << minute;
        EXPECT_EQ(fireGloves, record.gloveAmountGen1) << "minute " << minute;
        // The power has to follow from the altar level alone, because a save carries the level and
        // has to arrive at the same power.
        EXPECT_EQ(KorvathBalance::GetKorvathPower(record.altarLevel), record.genPower) << "minute " << minute;
    }
    EXPECT_TRUE(
        std::ranges::none_of(early.equipment, [](const auto& item) { return item.kind == KorvathItemType::Ring; }));
    const auto ring = std::ranges::find_if(
        run.at(189).equipment, [](const auto& item) { return item.kind == KorvathItemType::Ring && item.isWorn; });
    ASSERT_NE(ring, run.at(189).equipment.end()) << "rings come at minute 184";
    EXPECT_EQ(std::pair(EnumName(ring->rarity), ring->level), std::pair(run.at(189).ringRarity, run.at(189).ringLevel));
}

TEST_F(UpgradeStatsSimulatorTest, SpawnerStrengthsFollowTheSimulatedHero) {
    const Ref<USS> simulator = Open(R"(
- {name: Early, prefab: prefabs/spawners/Spawner, with: {minute: 2, island: 2}}
- {name: Near, prefab: prefabs/spawners/Spawner, with: {minute: 5, island: 2}}
- {name: Far, prefab: prefabs/spawners/Spawner, with: {minute: 5, island: 3}, EnemySpawner: {hpBonusRatio: 0.5}}
- {name: Boss, prefab: prefabs/spawners/Spawner, with: {preset: Boss, minute: 5}, EnemySpawner: {coef: 2}}
- {name: Rock, prefab: prefabs/spawners/Obstacle, with: {minute: 5, health: 7}, EnemySpawner: {coef: 0.5}}
- {name: ByHand, prefab: prefabs/spawners/Spawner, with: {health: 77, damage: 9, minute: 5}, EnemySpawner: {handAll: true}}
)");
    // The dictionary is built before strengths are set, and the hero's health and regeneration are
    // assigned by hand, so no run is needed and the expected figures depend only on these inputs
    // and the 100 damage per second.
    simulator->PrepareSpawnerDict();
    simulator->health = 1000;
    simulator->regen = 2.9;
    simulator->SetSpawnerDataForCurrentMinute(2, 100);
    EXPECT_EQ(std::tuple(Spawner("Early").health, Spawner("Early").attackDamage), std::tuple(300.0, 3.0));
    // No spawner stands before minute 2, so there is nothing to compare with and the ratio is 0.
    EXPECT_EQ(Spawner("Early").ratioToPreviousOneSpawner, 0);
    // Minute 5 comes after minute 2 on purpose: its ratios divide by the 300 health that Early has
    // just received.
    simulator->SetSpawnerDataForCurrentMinute(5, 100);
    struct Expected {
        std::string_view name;
        double health, attackDamage, ratio;
    };
    // Far's 570 over Early's 300 gives the ratio 1.9. Boss gets ten times the damage of 100,
    // doubled by its coef, so 2000. ByHand keeps its typed 77 and 9, because handAll shuts the
    // simulator out.
    for (const auto& [name, health, attackDamage, ratio] : {
             Expected{"Near", 300, 52, 1},
             Expected{"Far", 570, 52, 1.9},
             Expected{"Boss", 2000, 102, 2000.0 / 300},
             Expected{"Rock", 500, 0, 0},
             Expected{"ByHand", 77, 9, 0},
         }) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(Spawner(name).health, health, 1e-4);
        EXPECT_NEAR(Spawner(name).attackDamage, attackDamage, 1e-6);
        EXPECT_NEAR(Spawner(name).ratioToPreviousOneSpawner, ratio, 1e-6);
    }
    // Nothing precedes minute 2, which is reported as -1 rather than as a health of 0.
    EXPECT_EQ(simulator->GetPreviousMinSpawnerHp(2), -1);
}

TEST_F(UpgradeStatsSimulatorTest, TheSecondFloorRefundsTheFirstGenerationsItems) {
    const Ref<USS> simulator = Open("- {name: Last, prefab: prefabs/spawners/Spawner, with: {minute: 1}}");
    simulator->Simulate(1);
    USS::GlovesSetup& fire = *simulator->Gloves().SetupOf(ElementType::Fire);
    auto epic = std::make_shared<USS::SimpleGloves>();
    epic->SetData(1, Epic);
    epic->level = 4;
    fire.Add(epic);
    simulator->DisenchantFirstGen();
    // The glove was put in without a purchase, so the refund is derived from the item itself, not
    // from what the run spent. The test's own pointer keeps the glove readable after the set-up is
    // emptied.
    EXPECT_EQ(simulator->Wallet().firstGenMetaCoins, epic->CumSumUpgradeCost());
    EXPECT_EQ(simulator->Wallet().firstGenDoubloons, 270);
    EXPECT_TRUE(fire.all.empty());
    EXPECT_FALSE(fire.actual);
}

/// The cells of a report line.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    // The semicolon at the end of a line adds no empty cell: "a;b;" gives two. An empty cell
    // inside a line is still counted.
    for (std::string cell; std::getline(stream, cell, ';');)
        cells.push_back(cell);
    return cells;
}

TEST_F(UpgradeStatsSimulatorTest, TheReportWritesEveryMinuteInSixtyFiveColumns) {
    const Ref<USS> simulator = Open("- {name: Last, prefab: prefabs/spawners/Spawner, with: {minute: 2}}");
    // A program that starts, does nothing and succeeds, so the test looks at the written file
    // without running a script.
    simulator->pythonInterpreterPath = "/bin/true";
    simulator->Simulate(0);
    simulator->WriteDownMinuteStatsToCSV();
    simulator->WriteDownMinuteStatsToCSV();
    std::ifstream file(std::filesystem::path(simulator->ReportFolder()) / "out.csv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    // One header and the minutes 0, 1 and 2 make four lines; appending the second report to the
    // first would give more.
    ASSERT_EQ(lines.size(), 4) << "a second report replaces the first";
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.ends_with(';')) << line;
        EXPECT_EQ(Cells(line).size(), 65);
    }
    EXPECT_EQ(Cells(lines[0])[0], "Минута");
    EXPECT_EQ(Cells(lines[0])[64], "ringAmountGen2");
    const std::vector<std::string> first = Cells(lines[1]);
    EXPECT_EQ(first[0], "0");
    EXPECT_EQ(first[7], "Infinity") << "no regeneration yet";
    EXPECT_EQ(first[15], "None");
    EXPECT_EQ(first[16], "-1");

    USS::PeriodInfo record{.dps = 1234.5, .goldAmount = 1235.5, .firstGenStatsSpend = 2.5};
    record.RoundWholeValues();
    // Halves round to the even neighbour, so 1234.5 becomes 1234 and 1235.5 becomes 1236. The
    // spending is not among the rounded fields and keeps its 2.5.
    EXPECT_EQ(std::tuple(record.dps, record.goldAmount, record.firstGenStatsSpend), std::tuple(1234, 1236, 2.5));
}

TEST_F(UpgradeStatsSimulatorTest, TheReportsScriptPrintsToStandardOutputAndAFailedStartReachesTheReport) {
    const Ref<USS> simulator = Open("- {name: Last, prefab: prefabs/spawners/Spawner, with: {minute: 1}}");
    // A folder of the designer's own, with a name that a shell would split, expand and cut short.
    const std::filesystem::path folder = std::filesystem::path(options.dataDir) / R"(sheets "a" $HOME; b)";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the report starts it. Its exit code of 4 must not make the report throw.
    std::ofstream(folder / "Test.py") << "import os, sys\nprint(sys.argv)\nprint(os.getcwd())\n"
                                         "sys.stderr.write('late')\nsys.exit(4)\n";
    simulator->reportFolderPath = folder.string();
    simulator->Simulate(0);
    // Placed after the run, so that only lines logged by the report are compared.
    LogWatch::Cursor log;

    testing::internal::CaptureStdout();
    simulator->WriteDownMinuteStatsToCSV();
    // The script sees its whole path as one argument, and the working directory stays that of the
    // test. Error output follows the normal output after an added line break, which makes the
    // empty line. Python prints the path in single quotes unescaped because the folder name
    // contains only double ones.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), fmt::format("['{}']\n{}\n\nlate\n", (folder / "Test.py").string(),
                                                                  std::filesystem::current_path().string()));
    EXPECT_THAT(log.NewLines(), testing::ElementsAre(testing::HasSubstr("report holds 2 minutes")));
    EXPECT_FALSE(std::filesystem::exists(Simulator::ReportFolder())) << "our scripts go only to our folder";

    // With the old file gone, finding it again after the exception proves that the table is
    // written before the interpreter is started. An interpreter that cannot start throws, unlike a
    // script that fails.
    std::filesystem::remove(folder / "out.csv");
    simulator->pythonInterpreterPath = "/nowhere/python";
    EXPECT_THROW(simulator->WriteDownMinuteStatsToCSV(), std::system_error);
    EXPECT_TRUE(std::filesystem::exists(folder / "out.csv"));
}

/// Every field of the scene opened for editing, but the strengths that the simulator writes.
std::map<std::string, std::string> FieldsBesideStrengths(const std::string& scene) {
    return FieldsBesideSpawners(scene, {"health", "attackDamage", "ratioToPreviousOneSpawner"});
}

TEST_F(UpgradeStatsSimulatorTest, ARunOnACopyOfTheElementalLocationWritesItsReportAndStrengthsOnly) {
    // Read from the real assets before the switch to the copy, like the island files below.
    // Comparing the copy with them later also shows that the stored strengths are already what a
    // run produces.
    const std::map<std::string, std::string> original = FieldsBesideStrengths("scenes/Location2");
    // Every file of the location, so that an island added later is held too.
    std::map<std::string, std::string> islandsBefore;
    for (const std::string& file : Assets::ListFiles("scenes/location2"))
        islandsBefore[file] = Assets::ReadFile(file);
    ASSERT_GE(islandsBefore.size(), 26);
    const TemporaryFolder copy;
    std::filesystem::copy(Application::SourceDir() + "/assets", copy.Path(), std::filesystem::copy_options::recursive);
    // The run writes into scene files, so it is pointed at the copy, and the engine is relaunched
    // to work from that folder.
    options.assetsDir = copy.Path();
    Relaunch();
    const ToolRun run{.scene = "scenes/Location2",
                      .calls = {"UpgradeStatsSimulator.Simulate 0", "UpgradeStatsSimulator.WriteDownMinuteStatsToCSV"},
                      .wantsWrite = true};
    ASSERT_TRUE(ToolRunner::Run(run));
    const Ref<USS> simulator = Scenes::FindFirst<USS>();
    // To the second floor's last emblem minute.
    ASSERT_EQ(simulator->RunInfo().size(), 711);
    std::set<const EnemySpawner*> listed;
    const int lastMinute = AddListedSpawners(simulator->SpawnersDict(), listed);
    EXPECT_THAT(SpawnersThatARunLeavesAsTyped(listed, lastMinute), testing::IsEmpty());
    // Taken by value, because the scene that holds these records is replaced further down.
    const double dpsAtTheOgre = simulator->RunInfo().at(6).dps;
    const std::filesystem::path folder = simulator->ReportFolder();
    EXPECT_TRUE(std::filesystem::exists(folder / "out.csv"));
    EXPECT_FALSE(std::filesystem::is_empty(folder / "plots"));
    EXPECT_EQ(FieldsBesideStrengths("scenes/Location2"), original);
    // The elemental location's strengths are the simulator's: none was typed in, nor left behind by a change.
    for (const auto& [file, before] : islandsBefore)
        EXPECT_EQ(Assets::ReadFile(file), before) << file << " holds strengths that the simulator did not write";

    // Opened again from disk, so the checks see the strengths that were saved and not the ones
    // left in memory.
    Scenes::Open("scenes/Location2");
    const EnemySpawner& ogre = *Get<EnemySpawner>("/Lightning2/Ogre");
    EXPECT_EQ(ogre.minute, 6);
    EXPECT_NEAR(ogre.health, 10 * dpsAtTheOgre * ogre.coef, 1e-3) << "a boss takes ten times the hero's damage";
    EXPECT_GT(ogre.attackDamage, 0);
    EXPECT_GT(ogre.ratioToPreviousOneSpawner, 0);
    Scenes::UnloadAll();
    ASSERT_TRUE(ToolRunner::Run(run));
    for (const auto& [file, before] : islandsBefore)
        EXPECT_EQ(Assets::ReadFile(file), before) << "a second run changes nothing";
}

// The simulator counts only the Food of a level; the rest of a price on sale is the location's obstacles' to pay. By
// every minute of its run, a player who breaks the richest obstacle of a material each time it stands again holds all
// that the simulated hero's levels have asked of it, and so can buy them at its minutes.
TEST_F(UpgradeStatsSimulatorTest, TheElementalLocationsObstaclesPayTheMaterialsOfTheLevelsItsHeroBuys) {
    ASSERT_TRUE(ToolRunner::Run({.scene = "scenes/Location2", .calls = {"UpgradeStatsSimulator.Simulate 0"}}));
    // Each obstacle stands from its minute and again a respawn delay after each break, and pays in lumps: a player
    // breaks it the moment it stands, so its first lump comes at its minute, ahead of what it pays a minute.
    struct Obstacle {
        int from;
        double delayMinutes;
        Price reward;
        /// How many times it has stood by then.
        int StoodBy(double minute) const {
            // Counts both ends: from minute 10 with a delay of 2, it is 1 at minute 10 and 2 at
            // minute 12. The small addition stops a quotient that lands just under a whole number
            // from losing a break.
            return minute < from ? 0 : static_cast<int>(std::floor((minute - from) / delayMinutes + 1e-9)) + 1;
        }
    };
    std::vector<Obstacle> obstacles;
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>())
        if (spawner->isObstacle)
            obstacles.push_back({spawner->minute, spawner->RespawnDelay() / 60, spawner->reward});
    std::map<StatType, int> levels;
    std::map<Currency, double> asked, paid;
    std::map<std::string, std::string> shortfalls;
    for (const USS::PeriodInfo& record : Scenes::FindFirst<USS>()->RunInfo()) {
        const int minute = static_cast<int>(record.minute);
        for (const USS::StatSimulationInfo& stat : record.statsInfo.statsInfo) {
            // A level that no window sells asks nothing of a player.
            if (stat.stat->Visibility() != StatVisibility::UpgradeWindow)
                continue;
            // The level is a reference into the map and survives from one minute to the next, so
            // each level is charged once. It is raised before its price is read: going from 3 to 5
            // charges levels 4 and 5.
            for (int& level = levels[stat.statType]; level < stat.level;)
                for (const auto& [currency, amount] : stat.stat->GetPriceByLevel(++level))
                    if (currency != Currency::Food)
                        asked[currency] += amount;
        }
        // Checked before this minute's rewards are added, so levels have to be covered by what
        // earlier minutes paid. Only the first shortfall of each currency is kept, which names the
        // minute where it begins.
        for (const auto& [currency, amount] : asked)
            if (amount > paid[currency] && !shortfalls.contains(EnumName(currency)))
                shortfalls[EnumName(currency)] =
                    fmt::format("{:.0f} asked by minute {}, {:.0f} paid", amount, minute, paid[currency]);
        // The richest a minute of each material that stands, broken as often as it stands within this minute.
        std::map<Currency, const Obstacle*> richest;
        // Compares reward per minute, not per break: 30 every 3 minutes beats 16 every 2. Looking
        // up a currency creates an empty entry even if the obstacle does not stand yet, hence the
        // null check in the next loop. The pointers refer into the obstacle list, which must not
        // grow from here on.
        for (const Obstacle& obstacle : obstacles)
            for (const auto& [currency, amount] : obstacle.reward)
                if (const Obstacle*& best = richest[currency];
                    obstacle.from <= minute
                    && (!best || amount / obstacle.delayMinutes > best->reward[currency] / best->delayMinutes))
                    best = &obstacle;
        // The difference is the number of breaks from the start of this minute up to the next. For
        // minute 12 in the example of minute 10 and a delay of 2, that is 2 - 1 = 1. Shifting both
        // ends by the same small amount puts a break that falls on a whole minute into that minute
        // and not the one before.
        for (const auto& [currency, obstacle] : richest)
            if (obstacle)
                paid[currency] += obstacle->reward[currency]
                                  * (obstacle->StoodBy(minute + 1 - 1e-6) - obstacle->StoodBy(minute - 1e-6));
    }
    // Guards against an empty success: if the hero asked for no materials, the shortfall check
    // below would pass without testing anything.
    EXPECT_THAT(asked, testing::Contains(testing::Key(Currency::Copper))) << "the hero's Attack goes past level 70";
    EXPECT_THAT(shortfalls, testing::IsEmpty());
}

} // namespace
