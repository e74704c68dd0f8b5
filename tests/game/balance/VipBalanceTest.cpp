/*
 * Covers the VIP tables: rewards per level, the benefit rows shown for them, the cashback stat and
 * the perks with their values, prices and texts. Most of it is plain lookup that must answer for
 * any int or unknown name. Cashback is the exception, as it changes the live hero's stats and
 * therefore needs the CoreTest fixture.
 */
#include "game/balance/vip/LiveVip.h"
#include "game/balance/vip/VipPerkValues.h"
#include "game/balance/vip/VipPerks.h"
#include "game/hero/stats/HeroStats.h"
#include "support/CoreTest.h"

#include <cfloat>
#include <climits>

namespace {

using namespace Balance::GDStuff;
using enum StatType;

// Levels below 1 read as no VIP and levels past the end read as the last row, so a damaged level
// cannot index outside the table.
TEST(VipBalance, LevelsOutsideTheTableReadItsEnds) {
    const struct {
        int level;
        std::optional<VandrelConfig> vandrel;
        double chestMultiplier, cashback, religionBoost;
    } cases[] = {
        {INT_MIN, std::nullopt, 0, 0, 0}, {0, std::nullopt, 0, 0, 0},   {1, {{5, 2}}, 1, 0, 0},
        {4, {{20, 2}}, 1.75, 10, 0},      {5, {{12.5, 3}}, 2, 15, 100}, {INT_MAX, {{17, 4}}, 3.5, 20, 600},
    };
    for (const auto& [level, vandrel, chestMultiplier, cashback, religionBoost] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(TryGetVandrelInfo(level), vandrel);
        EXPECT_EQ(GetDailyChestRewardMultiplier(level), chestMultiplier);
        EXPECT_EQ(GetVipCashbackPercent(level), cashback);
        EXPECT_EQ(GetVipReligionRewardBoostPercent(level), religionBoost);
    }
}

TEST(VipBalance, BenefitsCarryTheNumbersOfTheirLevel) {
    using Rows = std::vector<VipBenefitRow>;
    // Index 0 holds level 1, so index 4 is level 5. Its chest multiplier of 2 is shown as a gain
    // of 100 percent.
    const auto levels = GetVipBenefitsTemplate();
    ASSERT_EQ(levels.size(), 10u);
    EXPECT_EQ(levels[0], (Rows{{"Vandrel", "Vandrel", "5|2"}, {"DailyChestUnlock", "Daily Chest", ""}}));
    EXPECT_EQ(levels[4], (Rows{{"Vandrel", "Vandrel", "12.5|3"},
                               {"DailyChestRewards", "Daily Chest Rewards", "100"},
                               {"DailyCashback", "Daily Cashback", "15"},
                               {"ReligionRewardBoost", "Religion Rewards", "100"}}));
}

using VipCashbackTest = CoreTest;

// The caller keeps the modifier between calls, so the second call can replace the first one's.
// Losing that pointer would let them add up to 25 instead of 15.
TEST_F(VipCashbackTest, KeepsOneModifierOnTheHero) {
    const Stat& cashback = HeroStats::OnFoot()[StatType::Cashback];
    std::shared_ptr<StatModifier> modifier;
    ApplyVipCashbackStat(4, modifier);
    EXPECT_EQ(cashback.GetValueByCurrentLevel(), 10);
    ApplyVipCashbackStat(5, modifier);
    EXPECT_EQ(cashback.GetValueByCurrentLevel(), 15);
}

// An empty optional means that the stat has no perk, which differs from a perk worth 0.
// RebirthChance at INT_MAX has to be multiplied as a double, because 100 × INT_MAX does not fit an
// int.
TEST(VipBalance, PerkValues) {
    const struct {
        StatType stat;
        int level;
        std::optional<double> value;
    } cases[] = {
        {TotemDamageCap, 7, 3'300'000},
        {DaggerCap, 20, 3'500'000},
        {DaggerCap, 0, 0},
        {LifeSteal, INT_MAX, 25},
        {LifeSteal, INT_MIN, 0},
        {OverHealShieldCap, 1, DBL_MAX},
        {OverHealShieldCap, 0, 0},
        {RebirthChance, INT_MAX, 100.0 * INT_MAX},
        {LightningStrikeDamage, 9, 11},
        {BerserkDuration, 10, 2.5},
        {Attack, 7, std::nullopt},
        {CoalIncome, 7, std::nullopt},
    };
    for (const auto& [stat, level, value] : cases)
        EXPECT_EQ(TryGetVipPerkValueByLevel(stat, level), value) << EnumName(stat) << " " << level;
}

TEST(VipBalance, PerkPricesAreExactNaturalNumbers) {
    // Neighbouring levels may share a price, as 14 and 15 do, and the extreme levels stop at 100
    // and 250.
    const std::pair<int, double> cases[] = {{INT_MIN, 100}, {1, 120}, {14, 220}, {15, 220}, {INT_MAX, 250}};
    for (const auto& [level, runes] : cases)
        EXPECT_EQ(GetVipPerkUpgradePrice(level)[Currency::Vip_Rune], runes) << level;
}

// A known perk ignores the fallback passed in, and an unknown one returns it unchanged. For the
// affixes, nullopt means no entry and an empty string means an entry with nothing to print.
TEST(VipBalance, UnknownPerksAndStatsFallBack) {
    EXPECT_EQ(GetVipPerkUnlockAge("vip_totem", Age::StoneAge), Age::IndustrialAge);
    EXPECT_EQ(GetVipPerkUnlockAge("", Age::IceAge), Age::IceAge);
    EXPECT_EQ(GetVipPerkTitle("vip_nothing", "Untitled"), "Untitled");
    EXPECT_EQ(GetVipPerkStatDisplayName(DaggerCap), "Damage Cap");
    EXPECT_EQ(GetVipPerkStatDisplayName(LightningStrikeDamage), "Lightning Strike Damage");
    EXPECT_EQ(GetVipPerkStatPostfix(Attack), std::nullopt);
    EXPECT_EQ(GetVipPerkStatPrefix(RebirthChance), "");
    EXPECT_TRUE(IsVipPerkStatIgnored(LifeSteal));
    EXPECT_FALSE(IsVipPerkStatIgnored(Attack));
}

} // namespace
