/*
 * Checks the balance functions that read live state instead of taking it as arguments: saved test
 * variants, defeated bosses, opened market pairs and the hero's stats. Each test changes that
 * state through preferences or a scene and asks the same functions again.
 */
#include "game/balance/hero/LiveBalance.h"

#include "engine/platform/Preferences.h"
#include "support/CoreTest.h"
#include "support/EnemyTest.h"

namespace {

using HeroLiveBalance = CoreTest;

TEST_F(HeroLiveBalance, FollowsTheSavedTestVariants) {
    const auto upgradeCoin = [] {
        return KorvathBalance::GetEquipmentItemPriceCurrency(KorvathItemType::Ring, ItemRarity::Rare,
                                                             ElementType::Boil);
    };
    EXPECT_EQ(upgradeCoin(), KorvCurrencies::BoilCoin);
    EXPECT_EQ(KorvathBalance::GetRewardedMinutes(), 5);

    // The variants are saved before the scene loads, so that the manager finds them when it
    // starts.
    Preferences::SetString("abtest_ElementalCoins_variant", "B");
    Preferences::SetString("abtest_RewardedAdValue_variant", "C");
    LoadScene(R"(
- name: Tests
  ABTestsManager: {abTestsConfig: data/ABTestsConfig, testsKeys: [ElementalCoins, RewardedAdValue]}
)");
    EXPECT_EQ(upgradeCoin(), KorvCurrencies::UniversalGen2);
    EXPECT_EQ(KorvathBalance::GetRewardedMinutes(), 10);
}

using HeroLiveIncome = EnemyTest;

TEST_F(HeroLiveIncome, DoubloonsComeFromTheElementsThatTheMarketHasOpened) {
    using namespace KorvathBalance;
    // The key carries the chain's position, so it has to match the one in the scene below.
    Preferences::SetInt("emblembossesindex_(0.00, 0.00, 20.00)", 6);
    Load(SpawnerAt("Guard", 4)
         + "- {name: Chain, prefab: prefabs/bosses/EmblemChain, position: [0, 0, 20], with: {element: Fire}}\n"
           "- {name: Market, GoblinsMarketBosses: {pairs: {Fire: /Guard}}}");
    EXPECT_EQ(GetDoubloonsIncomeByNMinute(KorvCurrencies::UniversalGen1Doubloon, 10), 10) << "Water alone";
    EXPECT_EQ(GetDoubloonsIncomeByNMinute(KorvCurrencies::UniversalGen2Doubloon, 10), 15) << "and Explosion";

    // The failure check ends the loop if a kill fails, as Guard would then stay alive forever.
    while (Alive("Guard") > 0 && !HasFatalFailure())
        Kill("Guard");
    EXPECT_EQ(GetDoubloonsIncomeByNMinute(KorvCurrencies::UniversalGen1Doubloon, 10), 40);
    EXPECT_EQ(GetRewardedResourceValue(Currency::Iron), 20);
    Object("Guard")->Destroy();
    Step();
    // Once opened, the Fire pair keeps counting after its guard is gone.
    EXPECT_EQ(GetDoubloonsIncomeByNMinute(KorvCurrencies::UniversalGen1Doubloon, 10), 40) << "its island is away";

    SetStat(StatType::Attack, 100);
    // Without critical hits the Food value depends on a fixed attack.
    SetStat(StatType::CritChance, 0);
    EXPECT_EQ(GetRewardedResourceValue(Currency::Food), 750);
}

} // namespace
