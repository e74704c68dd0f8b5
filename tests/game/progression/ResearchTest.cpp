/*
 * Checks the researches without any window: the values and prices of the table, the rules of
 * buying, the effect of levels on hero and mines, timed levels and the descriptions. Rows are
 * changed directly, and the results are read from the hero's stats, the mine capacity, the bag and
 * the preferences. Tests that relaunch must step once more before they read, as the constructor
 * does for the first start.
 */
#include "engine/platform/Preferences.h"
#include "game/balance/age/LiveMines.h"
#include "game/core/DataManager.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/research/ResearchesConfig.h"
#include "support/CoreTest.h"

namespace {

using enum Currency;

class ResearchTest : public CoreTest {
protected:
    ResearchTest() { Step(); }

    static Research& Row(const ResearchID& id) { return *DataManager::Instance()->researchesConfig->researches.At(id); }
    static double Hero(StatType type) { return HeroStats::OnFoot()[type].GetValueByCurrentLevel(); }
};

TEST_F(ResearchTest, TheTableGivesTheDesignedValuesAndPrices) {
    EXPECT_EQ(DataManager::Instance()->researchesConfig->researches.size(), 36u);
    // Each case gives a level, the value reached at it and the price asked at it. The bronze food
    // income gains 20 a level, so level 3 gives 60; the storekeeper gains 10, so level 60 gives
    // 600.
    const struct {
        const char* id;
        int level;
        double value;
        std::vector<Price::Entry> price;
    } cases[] = {
        {"bronze_food_income", 3, 60, {{Scroll, 1500}, {Copper, 7000}}},
        {"bronze_crit_chance", 0, 5, {{Scroll, 1}, {Copper, 1}}},
        {"bronze_life_steal", 1, 150, {{Scroll, 15}, {Copper, 18}}},
        {"iron_%_regen", 1, 11.2, {{Scroll, 21}, {Iron, 21}}},
        {"iron_crit_chance", 1, 1, {{Scroll, 150}, {Iron, 180}}},
        {"storekeeper", 60, 600, {{Scroll, 1800}, {Iron, 1800}, {Copper, 800}}},
        {"me_flat_attack", 1, 400, {{Scroll, 105}, {Gold, 21}}},
        {"re_%_hp", 0, 0, {{Scroll, 150}, {Gold, 40}}},
        {"ja_flat_regen", 1, 200, {{Scroll, 105}, {Coal, 21}}},
        {"ww2_%_regen", 1, 56, {{Scroll, 210}, {Oil, 42}}},
    };
    for (const auto& [id, level, value, price] : cases) {
        // The cast is to a reference, so a row with another kind of action throws and fails the
        // test.
        const auto& action = dynamic_cast<const StatModifierResearch&>(Row(id).Action());
        EXPECT_DOUBLE_EQ(action.GetValueSim(level), value) << id;
        EXPECT_EQ(action.GetPriceByLevel(level).Values(), price) << id;
    }
}

TEST_F(ResearchTest, BuyingNeedsThePriceAndStopsAtTheCap) {
    Research& horse = Row("horse");
    int upgrades = 0;
    horse.Upgraded.Subscribe(Lifetime::OfRun(), [&] { ++upgrades; });
    // Copper alone does not buy it, and no upgrade may be reported.
    Bag::Instance()->AddCurrency(Copper, 5000);
    horse.LevelUp();
    EXPECT_EQ(upgrades, 0);

    Bag::Instance()->AddCurrency(Scroll, 1000);
    horse.LevelUp();
    // The horse ends at level 1, so the second call must change nothing: 5000 - 1000 = 4000 Copper
    // shows that it was paid for once.
    horse.LevelUp();
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(Bag::Instance()->GetCurrency(Copper), 4000);
    EXPECT_EQ(Preferences::GetInt("researchlevelhorse"), 1);
}

TEST_F(ResearchTest, LevelsReachTheHeroAtOnceAndAfterARelaunch) {
    // Measured before any level is set, as the base for the doubling below.
    const double capacity = Balance::GDStuff::GetMineCapacity(1, 0, Stone);
    EXPECT_EQ(Hero(StatType::CritChance), 5);
    Row("me_flat_attack").SetLevel(2);
    Row("storekeeper").SetLevel(10);
    // The hero's own 10 and two levels of 400 make 810.
    EXPECT_EQ(Hero(StatType::Attack), 810);

    Relaunch();
    Step();
    EXPECT_EQ(Hero(StatType::Attack), 810);
    // Ten storekeeper levels add 10 * 10 = 100%, which doubles the capacity.
    EXPECT_DOUBLE_EQ(Balance::GDStuff::GetMineCapacity(1, 0, Stone), 2 * capacity);
}

TEST_F(ResearchTest, ATimedLevelCompletesOnceWhenItsTimeIsUp) {
    // The horse is already at its last level when its saved flag says it is still being learned,
    // so the start must not raise it to 2.
    Row("horse").LevelUpInstantly();
    Preferences::SetString("isresearchinghorse", "True");
    Preferences::SetString("isresearchingiron_%_hp", "True");
    // Every level of the table takes no time, so only a start that the clock has not reached yet (as after a
    // network correction of a few seconds) is still under way.
    Preferences::SetString("researchstarttimeiron_%_hp", std::to_string(Clock::UtcNow() + 30 * Clock::second));
    Relaunch();
    Step();
    EXPECT_EQ(Row("iron_%_hp").Level(), 0);

    // A minute passes the start that lay 30 seconds ahead, so the level is now completed.
    Relaunch(Clock::minute);
    Step(3);
    EXPECT_EQ(Row("iron_%_hp").Level(), 1);
    EXPECT_FALSE(Row("iron_%_hp").IsResearching());
    EXPECT_EQ(Row("horse").Level(), 1);
}

TEST_F(ResearchTest, ADescriptionShowsTheBonusAndTheWholeStat) {
    EXPECT_EQ(Row("bronze_food_income").Description(),
              "+0% > <color=#35FB2B>+20%</color>\n(100% > <color=#35FB2B>120%</color>)");
    Row("me_flat_attack").SetLevel(1);
    // One level of flat attack makes 10 + 400 = 410, and 11% on top of that gives 410 * 1.11 =
    // 455.1.
    EXPECT_EQ(Row("iron_%_attack").Description(),
              "+0% > <color=#35FB2B>+11%</color>\n(410 > <color=#35FB2B>455.1</color>)");
    // The research is all of this stat, so the totals would only repeat it.
    EXPECT_EQ(Row("me_flat_def").Description(), "+0 > <color=#35FB2B>+200</color>");
}

} // namespace
