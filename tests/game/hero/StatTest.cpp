/*
 * Checks the hero's stat tables: how modifiers combine, who hears of a change, what is saved and
 * how a stat is described. The fixture's helpers work on the shared on-foot table, and a modifier
 * made by Add is already attached there when it is returned. Tests set levels or modifiers first
 * and then read values, events or Preferences, with a Relaunch or Step between where saved data or
 * a teardown matters.
 */
#include "engine/platform/Preferences.h"
#include "game/core/saves/SavesManager.h"
#include "game/hero/stats/HeroStats.h"
#include "game/types/StatModifier.h"
#include "support/AnalyticsLog.h"
#include "support/CoreTest.h"

namespace {

using enum ModifierType;
using enum StatType;

class StatTest : public CoreTest {
protected:
    static Stat& OnFoot(StatType type) { return HeroStats::OnFoot()[type]; }

    static std::shared_ptr<StatModifier> Add(StatType stat, ModifierType type, float value, std::string source = "") {
        const auto modifier = std::make_shared<StatModifier>(stat, type, value, std::move(source));
        HeroStats::OnFoot().AddModifier(modifier);
        return modifier;
    }
};

TEST_F(StatTest, PercentagesAddUpBetweenTheTwoKindsOfFlatAmount) {
    // From 100 at level 0, the flat 20 goes in first, the percentages are summed to 20 and the 7
    // comes last: (100 + 20) * 1.2 + 7 = 151. Naming "pet" drops that source's 10 percent and
    // keeps the 1000: 120 * 1.1 + 7 + 1000 = 1139.
    Add(Health, FlatAddAfter, 7);
    Add(Health, PercentAdd, 10);
    Add(Health, PercentAdd, 10, "pet");
    Add(Health, FlatAddBefore, 20);
    Add(Health, FlatAddAfter, 1000, "test");

    const Stat& health = OnFoot(Health);
    EXPECT_DOUBLE_EQ(health.GetValueByCurrentLevel(), 151);
    EXPECT_DOUBLE_EQ(health.GetValueByLevel(0, "test", StatInfoMode::OnlyFlat), 127);
    EXPECT_DOUBLE_EQ(health.GetUpgradeMenuValueByCurrentLevel(), 100);
    EXPECT_DOUBLE_EQ(health.GetValueByLevel(0, "pet"), 1139);
}

TEST_F(StatTest, AModifierCountsAndIsHeardOnceForEachTimeItIsAttached) {
    Step();
    Stat& health = OnFoot(Health);
    const auto bonus = Add(Health, FlatAddAfter, 1);
    health.AddModifier(bonus);
    EXPECT_EQ(health.GetValueByCurrentLevel(), 102);

    int changes = 0;
    health.StatChanged.Subscribe(Lifetime::OfRun(), [&] { ++changes; });
    // Removing one of the two attachments is the first change. The one that is left still passes
    // on SetValue, which is the second, and the value becomes 100 + 5.
    health.RemoveModifier(bonus);
    bonus->SetValue(5);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(health.GetValueByCurrentLevel(), 105);

    // The table outlives the location; the modifiers must not.
    HeroStats::Instance()->Destroy();
    Step();
    bonus->SetValue(6);
    health.RemoveModifier(bonus);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(health.GetValueByFirstLevel(), 100);
}

TEST_F(StatTest, OnlyARiseOfAStatOnSaleIsReported) {
    const auto log = AnalyticsLog::Install();
    LoadScene(R"(
- name: Analytics
  AnalyticsLoader:
    providers:
      - {type: AppMetrica, provider: {type: AppMetricaProvider, androidApiKey: key}}
      - {type: Facebook, provider: FacebookProvider}
)");
    std::vector<StatType> upgraded;
    Stat::StatUpgradedStatic->Subscribe(Lifetime::OfRun(), [&](StatType type) { upgraded.push_back(type); });

    // The static event fires on each call, even when level 4 is set again. Analytics gets one
    // entry, for the rise from 0 to 4: neither the repeat nor CritChance reaches the log.
    OnFoot(Attack).SetLevel(4);
    OnFoot(Attack).SetLevel(4);
    OnFoot(CritChance).SetLevel(1);
    EXPECT_EQ(upgraded, std::vector({Attack, Attack, CritChance}));
    EXPECT_THAT(log->events,
                testing::ElementsAre(
                    R"(AppMetrica Core_Stat_LVLUP {"Human":{"Attack":{"Level":{"4":{"Playtime":{"0":""}}}}}})"));
}

TEST_F(StatTest, EachFormSavesItsOwnLevelsAndOnlyPowerOutlastsAPrestige) {
    OnFoot(Attack).SetLevel(3);
    OnFoot(BonusPowerCoef).SetLevel(2);
    HeroStats::Boat()[Attack].SetLevel(5);
    Relaunch();
    EXPECT_EQ(Preferences::GetInt("Attack level"), 3);
    EXPECT_EQ(Preferences::GetInt("BoatAttack level"), 5);
    EXPECT_EQ(HeroStats::Boat()[Attack].Level(), 5);
    EXPECT_FALSE(HeroStats::Boat().TryGetValue(BonusPowerCoef));

    SavesManager::Instance()->DeleteAllUnpersistent();
    // The tables are read after a new launch, so the levels come from what the deletion left in
    // the save.
    Relaunch();
    EXPECT_EQ(OnFoot(Attack).Level(), 0);
    EXPECT_EQ(HeroStats::Boat()[Attack].Level(), 0);
    EXPECT_EQ(OnFoot(BonusPowerCoef).Level(), 2);
}

TEST_F(StatTest, DescriptionsShowSpeedInPercentAndAttackTimesPower) {
    using testing::MatchesRegex;
    // The patterns leave the growth curve free but pin the colour tag, the unit and the leading
    // digit.
    EXPECT_THAT(OnFoot(MoveSpeed).GetDescription("", true), MatchesRegex("100% > <color=#30D05D>1[0-9.]+%</color>"));
    Add(BonusPowerCoef, PercentAdd, 100);
    EXPECT_THAT(OnFoot(Attack).GetDescription("[stat_now] to [stat_after_level_up]", false),
                MatchesRegex("20 to <color=#30D05D>[2-9][0-9.]+</color>"));
}

} // namespace
