/*
 * Checks that a farm's deal list grows with its level and that levels outside the table give an
 * empty list instead of failing.
 */
#include "game/balance/age/FarmDeals.h"

#include "game/balance/Entries.h"
#include "support/CoreTest.h"

#include <climits>

namespace {

using namespace Balance::Buildings;
using enum BuildingType;
using enum Currency;
using FarmDealsTest = CoreTest;

TEST_F(FarmDealsTest, EachLevelAddsALongerDealWithItsWages) {
    const auto deals = FarmDeals(StoneFarm01, INT_MAX);
    ASSERT_EQ(deals.size(), 4u);
    EXPECT_EQ(deals[0].price.Values(), (Entries{{Gold, 3}, {People, 1}}));
    EXPECT_EQ(deals[3].time, 3600);
    EXPECT_EQ(deals[3].price.Values(), (Entries{{Gold, 60}, {People, 1}}));
    EXPECT_EQ(deals[3].reward.Values(), (Entries{{Stone, 4000}}));

    // Levels count from 0 and each adds one deal, so level 1 has two.
    EXPECT_EQ(FarmDeals(WoodFarm01, 1).size(), 2u);
    EXPECT_EQ(FarmDealsByLevel(FoodFarm02, 1).at(0).reward.Values(), (Entries{{Gold, 900}}));
    EXPECT_TRUE(FarmDeals(WoodFarm01, -1).empty());
    EXPECT_TRUE(FarmDealsByLevel(WoodFarm01, 4).empty());
}

} // namespace
