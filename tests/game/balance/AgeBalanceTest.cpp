/*
 * Pins the balance numbers of items, buildings, offers and mines for chosen ages and levels. Most
 * tests are tables of cases run through one or two lookups, with the case named in the message
 * where rows are hard to tell apart. Besides ordinary rows they cover the edges: ages without
 * stats, extreme levels and ranks, and keys outside the tables, which must throw. A change of
 * balance has to change the expected numbers here too.
 */
#include "game/balance/Entries.h"
#include "game/balance/age/AgeEconomy.h"
#include "game/balance/age/AgeMines.h"
#include "game/balance/age/BuildingBalance.h"
#include "game/balance/age/ItemBalance.h"
#include "game/balance/age/Offers.h"
#include "game/types/StatModifier.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace Balance;
using enum Age;
using enum Currency;
using enum ItemType;
using enum ItemSetTag;
using enum OfferType;

// Joins the modifiers of an item into one line, in the order returned, so that a case can compare
// type, kind, value and order at once. The level has to be set before the value is read. It also
// checks that each modifier names the item as its source.
std::string DescribeStats(ItemType type, Age age, ItemSetTag tag, int level) {
    std::string text;
    for (const auto& modifier : Items::GetStats(type, age, tag)) {
        EXPECT_EQ(modifier->source, "item");
        modifier->SetLevel(level);
        text += fmt::format("{}{} {} {}{}{}", text.empty() ? "" : ", ", modifier->statType, modifier->modifierType,
                            modifier->prefix, modifier->Value(), modifier->postfix);
    }
    return text;
}

TEST(AgeItemBalance, ModifiersAtLevelFive) {
    // The empty string stands for an item without any modifiers, which is a valid result and not
    // an error.
    const struct {
        ItemType type;
        Age age;
        ItemSetTag tag;
        std::string stats;
    } cases[] = {
        {Weapon, StoneAge, Battle,
         "Attack FlatAddBefore 115, FoodIncome PercentAdd 12%, AttackRadius FlatAddBefore +5%"},
        {Weapon, StoneAge, Economical, "Attack FlatAddBefore 37, WoodIncome PercentAdd 12%"},
        {Armor, StoneAge, Economical, "Health FlatAddBefore 460"},
        {Weapon, IceAge, Battle, "Attack FlatAddAfter 28, AttackRadius FlatAddBefore +5%"},
        {Weapon, IceAge, Economical, "Attack FlatAddBefore 121, StoneIncome PercentAdd 12%"},
        {Armor, IceAge, Battle, "Health FlatAddAfter 403"},
        {Shield, IceAge, Battle, "Defence FlatAddBefore 161, WoodIncome PercentAdd 12%"},
        {Armor, BronzeAge, Battle, "Health FlatAddBefore 514, FoodIncome PercentAdd 12%"},
        {Armor, IronAge, Battle, "Health FlatAddBefore 2553, HorseSpeed PercentAdd 12%"},
        {Weapon, EarlyMedievalAge, Battle, "AttackRadius FlatAddBefore +5%"},
        {Weapon, EarlyMedievalAge, Economical, ""},
        {Shoes, PrimalAge, Battle, ""},
        {Weapon, RenaissanceAge, Battle,
         "Attack FlatAddBefore 12332, CritDamage FlatAddBefore 12%, AttackRadius FlatAddBefore +5%"},
        {Weapon, RenaissanceAge, Economical, "Attack FlatAddBefore 28"},
        {Shoes, IndustrialAge, Battle, "MoveSpeed PercentAdd 12%, Defence FlatAddBefore 21"},
    };
    for (const auto& [type, age, tag, stats] : cases)
        EXPECT_EQ(DescribeStats(type, age, tag, 5), stats) << fmt::format("{} {} {}", type, age, tag);
    // An age outside the table throws, so it cannot be mistaken for an item without stats.
    EXPECT_THROW(Items::GetStats(Armor, Age{12}, Battle), std::out_of_range);
}

TEST(AgeItemBalance, UpgradePrices) {
    // Several rows, such as the Shield of StoneAge, follow a plain price of 10 Food and 1 Wood per
    // level: 20 and 2 at level 2. The two rows for IronAge at 49 and 50 stand on either side of a
    // jump, where Iron goes from 280 to 700 while Food rises by only 100'000.
    const struct {
        ItemType type;
        Age age;
        ItemSetTag tag;
        int level;
        Entries price;
    } cases[] = {
        {Weapon, StoneAge, Battle, 10, {{Food, 5000}, {Stone, 25}}},
        {Armor, StoneAge, Battle, 2, {{Food, 200}, {Wood, 9}}},
        {Shield, StoneAge, Battle, 2, {{Food, 20}, {Wood, 2}}},
        {Weapon, IceAge, Economical, 1, {{Food, 1300}, {Wood, 15}, {Stone, 5}}},
        {Weapon, IceAge, Battle, 1, {{Food, 10}, {Wood, 1}}},
        {Armor, IceAge, Battle, 5, {{Food, 2000}, {Wood, 40}}},
        {Weapon, BronzeAge, Battle, 1, {{Food, 5000}, {Copper, 11}}},
        {Shield, BronzeAge, Economical, 4, {{Food, 40}, {Wood, 4}}},
        {Weapon, IronAge, Battle, 49, {{Food, 700'000}, {Iron, 280}}},
        {Weapon, IronAge, Battle, 50, {{Food, 800'000}, {Iron, 700}}},
        {Shoes, IronAge, Battle, 7, {{Food, 12'000}, {Gold, 12}}},
        {Weapon, EarlyMedievalAge, Battle, 3, {{Food, 30}, {Wood, 3}}},
        {Shoes, WW2Age, Battle, 1, {{Food, 500'000}, {Oil, 25}}},
    };
    for (const auto& [type, age, tag, level, price] : cases)
        EXPECT_EQ(Items::GetUpgradePrice(type, age, tag, level).Values(), price)
            << fmt::format("{} {} {} {}", type, age, tag, level);
    // Copper fits 10 * 1.1^level: 11 at level 1, as in the table above, and 25.937 at level 10.
    // The price is not rounded, hence the tolerance.
    EXPECT_NEAR(Items::GetUpgradePrice(Weapon, BronzeAge, Battle, 10)[Copper], 25.937, 0.001);
}

TEST(AgeItemBalance, MergesCostMoreEveryTenLevels) {
    // Levels 9 and 10 lie on either side of the first step. The two calls differ in age as well.
    EXPECT_EQ(Items::GetMergePrice(Weapon, BronzeAge, Battle, 9), 1);
    EXPECT_EQ(Items::GetMergePrice(Weapon, IronAge, Battle, 10), 3);
}

// The sanitizer is the judge of overflow here.
TEST(AgeItemBalance, AbsurdLevelsDoNotOverflow) {
    for (const Age age : EnumValues<Age>())
        for (const ItemType type : EnumValues<ItemType>())
            for (const ItemSetTag tag : {Battle, Economical})
                for (const int level : {INT_MIN, INT_MAX}) {
                    // A level of zero or less must not cost any Food, and the largest level must
                    // still cost some rather than wrap round to a negative price.
                    EXPECT_EQ(Items::GetUpgradePrice(type, age, tag, level)[Food] > 0, level > 0);
                    // A value may grow to infinity, but it must not turn into "nan", as it would
                    // by subtracting infinities or multiplying one by zero.
                    EXPECT_EQ(DescribeStats(type, age, tag, level).find("nan"), std::string::npos);
                }
}

TEST(AgeBuildingBalance, FirstHousesAndFarmComeCheap) {
    using enum BuildingType;
    // The regular price, which PeopleHouse01 reaches with the third house and PeopleHouse02 has
    // from the first.
    const Entries full = {{Wood, 1000}, {Food, 10'000}, {People, 1}};
    // Counts left out are zero. The first PeopleHouse01 is cheap and takes a time of 1 instead of
    // 60, even with three farms built, so only houses count for it. The first farm costs Food
    // alone, and the second adds Wood and People.
    const struct {
        BuildingType type;
        Buildings::BuiltCounts built;
        Entries price;
        float time;
    } cases[] = {
        {PeopleHouse01, {.farms = 3}, {{Food, 400}, {Wood, 30}, {People, 1}}, 1},
        {PeopleHouse01, {.peopleHouses = 1}, {{Food, 500}, {Wood, 40}, {People, 1}}, 60},
        {PeopleHouse01, {.peopleHouses = 2}, full, 60},
        {PeopleHouse02, {}, full, 60},
        {FoodFarm01, {.peopleHouses = 2}, {{Food, 120}}, 60},
        {FoodFarm01, {.farms = 1}, {{Food, 120}, {Wood, 10}, {People, 1}}, 60},
    };
    for (const auto& [type, built, price, time] : cases) {
        EXPECT_EQ(Buildings::PlacePrice(type, built).Values(), price);
        EXPECT_EQ(Buildings::PlaceTime(type, built), time);
    }
}

TEST(AgeOfferBalance, StarterPackContents) {
    // Currencies and items are independent: the Cheap pack of EarlyMedievalAge has no currencies
    // but 180 items, while the Cool one of PrimalAge has Food and no items. The 6e11 Food of
    // WW2Age is more than a 32-bit integer holds.
    const struct {
        Age age;
        OfferType offer;
        Entries currencies;
        int items;
    } cases[] = {
        {MammalAge, Cheap, {}, 0},
        {PrimalAge, Cool, {{Food, 10'000}}, 0},
        {StoneAge, Cheap, {{Food, 40'000}, {Wood, 400}}, 5},
        {StoneAge, Cool, {{Food, 100'000}, {Wood, 1200}}, 20},
        {IceAge, Cool, {{Food, 500'000}, {Stone, 1500}, {Wood, 1500}}, 60},
        {BronzeAge, Cheap, {{Food, 1'200'000}, {Scroll, 1200}, {Copper, 4000}}, 80},
        {BronzeAge, Cool, {{Food, 4'000'000}, {Scroll, 4000}, {Copper, 12'000}}, 120},
        {EarlyMedievalAge, Cheap, {}, 180},
        {WW2Age, Cool, {{Food, 6e11}, {Scroll, 250'000}, {Oil, 60'000}}, 600},
    };
    for (const auto& [age, offer, currencies, items] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", age, offer));
        EXPECT_EQ(Offers::GetStarterPackCurrenciesRewards(age, offer).Values(), currencies);
        EXPECT_EQ(Offers::GetStarterPackItemsAmount(age, offer), items);
    }
}

TEST(AgeOfferBalance, AnAgeWithoutANewResourceKeepsThePreviousOne) {
    // The extreme values are no real ages: one below the first gives Food and one past the last
    // gives Oil. EarlyMedievalAge brings no resource of its own, so it keeps Iron.
    const std::pair<Age, Currency> cases[] = {{Age{INT_MIN}, Food},     {IceAge, Food},        {BronzeAge, Copper},
                                              {EarlyMedievalAge, Iron}, {IndustrialAge, Coal}, {Age{INT_MAX}, Oil}};
    for (const auto& [age, resource] : cases)
        EXPECT_EQ(GDStuff::GetEpochResourceOrPrevious(age), resource) << EnumName(age);
}

TEST(AgeMineBalance, IncomeAndCapacity) {
    // With the storekeeper at 100, capacity is 30 times the income in the Wood and Scroll rows,
    // such as 200 and 6000, but 20 times in the Copper row, 7 and 140. A rank of INT_MAX still
    // gives an income, so ranks have no upper limit there. Capacity may be a fraction, as the
    // 202.5 of Stone shows.
    const struct {
        Currency currency;
        int level, rank;
        double storekeeper, income, capacity;
    } cases[] = {
        {Wood, 1, 12, 100, 200, 6000}, {Wood, 2, INT_MAX, 100, 480, 14'400}, {Copper, 5, 3, 100, 7, 140},
        {Copper, 1, 1, 125, 3, 80},    {Iron, 1, 4, 125, 70, 1750},          {Scroll, 1, 9, 100, 125, 3750},
        {Stone, 3, 3, 150, 30, 202.5},
    };
    for (const auto& [currency, level, rank, storekeeper, income, capacity] : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", currency, level, rank));
        EXPECT_EQ(GDStuff::GetMineIncomePerMinute(level, rank, currency), income);
        EXPECT_EQ(GDStuff::GetMineCapacity(level, rank, currency, storekeeper), capacity);
    }
    // Wood has a 0 at level 5 rather than no entry, so this lookup does not throw, although the
    // income of Wood at level 3 does.
    EXPECT_EQ(GDStuff::GetMineIncomeMaxRank(5, Wood), 0);
    EXPECT_EQ(GDStuff::GetMineCapacityMaxRank(2, Iron), 10);
}

TEST(AgeMineBalance, Prices) {
    // The currency passed in names the mine, not what is paid: upgrading a Scroll mine costs Iron
    // here. A cost of nothing still lists its currencies with an amount of 0 instead of being
    // empty.
    const std::pair<Price, Entries> cases[] = {
        {GDStuff::GetMineStatUpgradeCost(1, 0, Food), {{Food, 0}, {Wood, 0}}},
        {GDStuff::GetMineStatUpgradeCost(1, 3, Food), {{Food, 30}, {Wood, 3}}},
        {GDStuff::GetMineStatUpgradeCost(2, 1, Wood), {{Wood, 2800}}},
        {GDStuff::GetMineStatUpgradeCost(1, 5, Iron), {{Iron, 1500}}},
        {GDStuff::GetMineStatUpgradeCost(1, 12, Scroll), {{Iron, 5000}}},
        {GDStuff::GetMineStatUpgradeCost(4, 10, Coal), {{Food, 120}}},
        {GDStuff::MineUpgradePrice(Wood, 1), {{Gold, 250}}},
        {GDStuff::MineUpgradePrice(Wood, 2), {{Gold, 100'000}}},
        {GDStuff::MineUpgradePrice(Copper, 1), {{Gold, 100'000}}},
        {GDStuff::MineUpgradePrice(Iron, 2), {{Iron, 12'000}}},
        {GDStuff::MineUpgradePrice(Iron, 3), {{Iron, 1000}}},
        {GDStuff::MineUpgradePrice(Coal, 1), {{Gold, 10'000}}},
        {GDStuff::MineUpgradePrice(Coal, 2), {{Copper, 100}}},
    };
    for (const auto& [price, expected] : cases)
        EXPECT_EQ(price.Values(), expected);
}

TEST(AgeMineBalance, LookupsOutsideTheTablesThrow) {
    // The calls leave their tables in different ways: a level too high for Wood, a negative rank,
    // and a level past the last one. INT_MIN has to be caught before any subtraction, which would
    // overflow.
    EXPECT_THROW(GDStuff::GetMineIncomePerMinute(3, 0, Wood), std::out_of_range);
    EXPECT_THROW(GDStuff::GetMineCapacity(1, -1, Stone, 100), std::out_of_range);
    EXPECT_THROW(GDStuff::GetMineStatUpgradeCost(1, INT_MIN, Iron), std::out_of_range);
    EXPECT_THROW(GDStuff::GetMineIncomeMaxRank(6, Stone), std::out_of_range);
}

} // namespace
