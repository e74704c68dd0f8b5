#include "game/balance/hero/LiveBalance.h"

#include "engine/platform/Preferences.h"
#include "support/CoreTest.h"

namespace {

using HeroLiveBalance = CoreTest;

TEST_F(HeroLiveBalance, FollowsTheSavedTestVariants) {
    const auto upgradeCoin = [] {
        return KorvathBalance::GetEquipmentItemPriceCurrency(KorvathItemType::Ring, ItemRarity::Rare,
                                                             ElementType::Boil);
    };
    EXPECT_EQ(upgradeCoin(), KorvCurrencies::BoilCoin);
    EXPECT_EQ(KorvathBalance::GetRewardedMinutes(), 5);

    Preferences::SetString("abtest_ElementalCoins_variant", "B");
    Preferences::SetString("abtest_RewardedAdValue_variant", "C");
    LoadScene(R"(
- name: Tests
  ABTestsManager: {abTestsConfig: data/ABTestsConfig, testsKeys: [ElementalCoins, RewardedAdValue]}
)");
    EXPECT_EQ(upgradeCoin(), KorvCurrencies::UniversalGen2);
    EXPECT_EQ(KorvathBalance::GetRewardedMinutes(), 10);
}

} // namespace
