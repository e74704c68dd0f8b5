/*
 * Checks the VIP rules without a window: thresholds, chest cooldowns, perk upgrades, benefit lists
 * and the texts with their numbers filled in. The fixture loads a scene holding a VipManager and
 * loads it again after a relaunch, so a test can ask what survived. Effects are read where the
 * player would feel them, as stat values from HeroStats and as currency in the Bag.
 */
#include "engine/base/Random.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/rewards/Rewards.h"
#include "game/hero/enemies/EnemyLoot.h"
#include "game/hero/stats/HeroStats.h"
#include "game/shop/vip/VipManager.h"
#include "support/CoreTest.h"

using enum VipChestType;
using testing::ElementsAre, testing::HasSubstr, testing::Not, testing::Pair;

namespace {

class VipTest : public CoreTest {
protected:
    VipTest() { LoadVip(); }

    // The base class relaunches first and the VIP scene is loaded after it, because tests go on to
    // use Vip() straight away.
    void Relaunch(Ticks away = 0) override {
        CoreTest::Relaunch(away);
        LoadVip();
    }
    void LoadVip() {
        LoadScene("- {name: Vip, VipManager: {vipConfig: data/VipConfig}}");
        Step();
    }

    static VipManager& Vip() { return *VipManager::Instance(); }
    static double HeroValue(StatType type) { return HeroStats::OnFoot()[type].GetValueByCurrentLevel(); }
    // The key must belong to an item of the group at 0, since the result of the search is
    // dereferenced as it is.
    static VipBenefitItem& Perk(std::string_view key) {
        return *std::ranges::find(Vip().GetPerks().at(0).items, key, &VipBenefitItem::key);
    }
};

TEST(VipBalance, KnowsThresholdsProductsAndChests) {
    // From level 10 the expected values grow by a fifth per level: 8000, 9600, 11520, 13824. Two
    // levels further that makes 19906.56, expected as 19907.
    for (const auto& [level, exp] : {std::pair(1, 20), {10, 8000}, {11, 9600}, {12, 11520}, {13, 13824}, {15, 19907}})
        EXPECT_EQ(VipBalance::GetExpToLevel(level), exp) << level;
    for (const auto& [id, exp] :
         {std::pair("no_ads", 400), {"qin_age_great_pack_10", 820}, {"gems_pack_07", 0}, {"gems_pack_1", 0}})
        EXPECT_EQ(VipBalance::GetExpForIap(id), exp) << id;
    const auto rows = VipBalance::GetAllChestReward(Perks);
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows.front().level, 4);
    EXPECT_EQ(VipBalance::GetChestRewards(Regular, 6)->size(), 4);
}

TEST_F(VipTest, OneGainPassesSeveralLevelsAndBringsTheirBenefits) {
    std::vector<int> levels;
    Vip().LevelChanged.Subscribe(&Vip(), [&](int level) { levels.push_back(level); });
    // A negative gain must leave no trace: the experience reads 200 after the relaunch, not 195.
    Vip().AddExp(-5, "test");
    Vip().AddExp(200, "test");
    EXPECT_THAT(levels, ElementsAre(1, 2, 3));

    Relaunch();
    EXPECT_EQ(Vip().CurrentExp(), 200);
    EXPECT_EQ(HeroValue(StatType::Cashback), 10);
    // The rolls lie on either side of 0.15. At VIP 3 the lower one doubles the 5 Meat to 10, and
    // the higher one pays it plain.
    for (const auto& [roll, paid] : {std::pair(0.14, 10), {0.16, 5}}) {
        const double before = Bag::Instance()->GetCurrency(Currency::Meat);
        Random::Inject([roll] { return roll; });
        EnemyLoot::Pay(Price(Currency::Meat, 5));
        EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Meat) - before, paid);
    }
}

TEST_F(VipTest, RewardIsReadyOnceWhenNoChestCoolsDownAnyMore) {
    options.isDeveloper = true;
    Relaunch();
    Vip().ClaimChest(Perks);
    EXPECT_FALSE(Vip().ClaimedChestToday(Perks)) << "it holds nothing below level 4";

    Vip().AddExp(10'000, "test");
    EXPECT_EQ(Vip().CurrentLevel(), 11);
    EXPECT_EQ(dynamic_cast<CurrencyReward&>(*Vip().GetChestRewards(Perks)->at(0)).Price()[Currency::Vip_Rune], 5000);
    Vip().ClaimChest(Regular);
    // The claims are an hour apart, so Regular has 23 of its 24 hours left when Perks is claimed.
    Relaunch(Clock::hour);
    Vip().ClaimChest(Perks);
    EXPECT_NEAR(Vip().GetChestCooldownRemaining(Regular), 23 * 3600, 1);

    int raised = 0;
    Vip().RewardReady.Subscribe(&Vip(), [&] { ++raised; });
    // Regular is ready again after these 23 hours, but Perks still lacks one, so the event must
    // wait.
    Clock::Shift(23 * Clock::hour);
    Step();
    EXPECT_FALSE(Vip().ClaimedChestToday(Regular));
    EXPECT_EQ(raised, 0);
    // The offset of 3600 seconds covers the hour that Perks lacked, and the event comes once
    // rather than once per chest.
    Play("console vip_chest_time_offset 3600");
    Step(2);
    EXPECT_EQ(raised, 1);
}

TEST_F(VipTest, RunesRaiseAllStatsOfAPerkUpToItsLastLevel) {
    EXPECT_FALSE(Vip().TryUpgradePerk(Perk("vip_dagger")));
    EXPECT_EQ(HeroValue(StatType::DaggerCap), 0);
    // Taken before the upgrade, as the value that the stat must show after the relaunch.
    const double promised = Perk("vip_dagger").GetNextValueForStat(StatType::DaggerCap);
    Bag::Instance()->AddCurrency(Currency::Vip_Rune, 1e9);
    EXPECT_TRUE(Vip().TryUpgradePerk(Perk("vip_dagger")));
    EXPECT_LT(Bag::Instance()->GetCurrency(Currency::Vip_Rune), 1e9);

    Relaunch();
    EXPECT_GT(HeroValue(StatType::DaggerPercent), 0);
    EXPECT_EQ(HeroValue(StatType::DaggerCap), promised);
    // The call in the condition does the work, and the loop ends at the first refused upgrade,
    // which must come at level 20.
    while (Vip().TryUpgradePerk(Perk("vip_dagger"))) {
    }
    EXPECT_EQ(Vip().GetPerkLevel(Perk("vip_dagger")), 20);
}

TEST_F(VipTest, BenefitsListTheNewThenTheImprovedWithTheirLatestNumbers) {
    using enum VipBenefitType;
    std::vector<std::pair<std::string, VipBenefitType>> rows;
    const auto benefits = VipConfig::GetBenefitsForLevel(3, true);
    for (const VipBenefitItem& item : benefits)
        rows.emplace_back(item.key, item.type);
    EXPECT_THAT(rows, ElementsAre(Pair("DailyCashback", New), Pair("Vandrel", Up), Pair("DailyChestRewards", Up),
                                  Pair("DailyChestUnlock", Default), Pair("Island3Zone", Default)));
    EXPECT_EQ(benefits[1].ResolveParams("<parameter> x<multiplier>"), "15 x2");
    // This benefit has no multiplier, so its placeholder becomes empty text and the "x" before it
    // stays.
    EXPECT_EQ(benefits[2].ResolveParams("<parameter> x<multiplier>"), "50 x");
    EXPECT_TRUE(VipConfig::GetBenefitsForLevel(11, false).empty());
}

TEST_F(VipTest, PerkTextsHaveTheirNumbersFilledIn) {
    for (const VipBenefitItem& perk : Vip().GetPerks().at(0).items)
        for (const char* leftOver : {"Vip_", "_next>", "Effective"})
            EXPECT_THAT(perk.Title() + perk.Description() + perk.LockDescription(), Not(HasSubstr(leftOver)));
    // With the perk not yet upgraded the percentage is 0%, and the bracket without a value goes
    // together with the space before it.
    EXPECT_EQ(Perk("vip_dagger").ResolveParams("<DaggerPercent> (<DaggerEffective>)."), "0%.");
}

} // namespace
