/*
 * Builds the age economy's constant maps from compact rows and answers two lookups on them.
 * ItemTable spreads a row over four item types, and Rates pairs a row's numbers with the
 * currencies in rpmColumns, so a number's position in its row decides its meaning. The maps are
 * built during static initialization, in no guaranteed order relative to other source files, so a
 * static initializer elsewhere must not read them. GetEpochResourceOrPrevious and IsBaseStat
 * change no state.
 */
#include "game/balance/age/AgeEconomy.h"

#include <algorithm>

namespace Balance::GDStuff {
namespace {

using enum Age;
using enum Currency;
using enum OfferType;

// The rows are filled by position, so the order of these members must match the column headings
// above the tables. Swapping two members would still compile and would silently swap their values.
template <class Value>
struct ItemRow {
    Age age;
    Value weapon, armor, shield, shoes;
};

// Each row becomes four entries keyed by age and item type. A 0 is stored like any other value:
// the StoneAge shield in baseValues is present with 0, not missing.
template <class Value>
ByAgeItem<Value> ItemTable(std::initializer_list<ItemRow<Value>> rows) {
    ByAgeItem<Value> table;
    for (const auto& row : rows) {
        table.Set({row.age, ItemType::Weapon}, row.weapon);
        table.Set({row.age, ItemType::Armor}, row.armor);
        table.Set({row.age, ItemType::Shield}, row.shield);
        table.Set({row.age, ItemType::Shoes}, row.shoes);
    }
    return table;
}

// The order must match the arguments of Rates and the heading above GDAgeRpm. A currency inserted
// in the middle shifts the meaning of the numbers after it.
constexpr std::array rpmColumns = {Food, Wood, Stone, Copper, Iron, Scroll, Gold, Coal, Oil};
constexpr double none = 0;

// Cells equal to `none` get no entry, so a reader has to expect absent currencies. The BronzeAge
// row stores Food, Wood, Stone, Copper and Scroll, and nothing for Iron, Gold, Coal or Oil.
// Because `none` is 0, a true rate of zero cannot be told from an absent one.
GDRpmSnapshot Rates(int minute, const std::array<double, rpmColumns.size()>& rates) {
    GDRpmSnapshot snapshot{minute, {}};
    for (std::size_t column = 0; column < rates.size(); ++column)
        if (rates[column] != none)
            snapshot.rpm.Set(rpmColumns[column], rates[column]);
    return snapshot;
}

} // namespace

// clang-format off
const ByAgeItem<float> baseValues = ItemTable<float>({
    //               Weapon    Armor  Shield  Shoes
    {StoneAge,           15,     100,      0,     5},
    {IceAge,             75,     250,    100,     1},
    {BronzeAge,         125,     350,    250,     5},
    {IronAge,           250,   2'000,    500,     5},
    {MedievalAge,     1'500,   8'000,  3'000,     5},
    {RenaissanceAge,  3'000,  16'000,  6'000,     5},
    {DiscoveriesAge,  6'000,  32'000, 12'000,     5},
    {IndustrialAge,  12'000,  64'000, 24'000,     5},
    {WW1Age,         24'000, 128'000, 48'000,     5},
    {WW2Age,         48'000, 256'000, 96'000,     5},
});

// FoodPrice in ItemBalance.cpp takes the Shield column whatever the item type, so changing that
// column moves the upgrade prices of a whole age.
const ByAgeItem<double> baseFoodPrices = ItemTable<double>({
    //                Weapon    Armor   Shield    Shoes
    {StoneAge,           300,     300,     300,     600},
    {IceAge,           1'200,   1'200,   1'200,   2'400},
    {BronzeAge,        4'000,   4'000,   4'000,   8'000},
    {IronAge,          6'000,   6'000,   6'000,  12'000},
    {MedievalAge,     12'000,  12'000,  12'000,  24'000},
    {RenaissanceAge,  24'000,  24'000,  24'000,  48'000},
    {DiscoveriesAge,  48'000,  48'000,  48'000,  96'000},
    {IndustrialAge,   96'000,  96'000,  96'000, 192'000},
    {WW1Age,         192'000, 192'000, 192'000, 384'000},
    {WW2Age,         384'000, 384'000, 384'000, 768'000},
});

const OrderedMap<Age, std::string> AgeNames = {
    {MammalAge,        "Mammal Era"},
    {PrimalAge,        "Ape Era"},
    {StoneAge,         "Stone Age"},
    {IceAge,           "Ice Age"},
    {BronzeAge,        "Bronze Age"},
    {IronAge,          "Iron Age"},
    {EarlyMedievalAge, "Viking Age"},
    {MedievalAge,      "Medieval Age"},
    {RenaissanceAge,   "Renaissance Age"},
    {DiscoveriesAge,   "Age of Discoveries"},
    {IndustrialAge,    "Industrial Age"},
    {WW1Age,           "World War I"},
    {WW2Age,           "World War II"},
};

// Ages that introduce nothing have no row; GetEpochResourceOrPrevious fills those gaps. It keeps
// the last match, so iteration must run from older to newer ages.
const OrderedMap<Age, Currency> GDAgeFirstResource = {
    {BronzeAge,      Copper},
    {IronAge,        Iron},
    {MedievalAge,    Gold},
    {DiscoveriesAge, Coal},
    {WW1Age,         Oil},
};

// StoneAge has no Cool price, so a lookup by offer type has to allow for a missing entry.
const OrderedMap<Age, OrderedMap<OfferType, double>> GDAgeStarterPackPricesUSD = {
    {StoneAge,         {{Cheap,  1.99}}},
    {IceAge,           {{Cheap,  4.49}, {Cool, 9.5}}},
    {BronzeAge,        {{Cheap,  9.49}, {Cool, 19}}},
    {IronAge,          {{Cheap, 13.99}, {Cool, 28}}},
    {EarlyMedievalAge, {{Cheap, 18.99}, {Cool, 37}}},
    {MedievalAge,      {{Cheap, 18.99}, {Cool, 37}}},
    {RenaissanceAge,   {{Cheap, 18.99}, {Cool, 46}}},
    {DiscoveriesAge,   {{Cheap, 18.99}, {Cool, 55}}},
    {IndustrialAge,    {{Cheap, 18.99}, {Cool, 64}}},
    {WW1Age,           {{Cheap, 18.99}, {Cool, 73}}},
    {WW2Age,           {{Cheap, 18.99}, {Cool, 82}}},
};

// The two shares of an offer add up to 1; keep that when changing one, or the pack's contents no
// longer match its value.
const OrderedMap<OfferType, GDPackSplit> GDStarterPackSplit = {
    {Cheap, {.itemShare = 2.0 / 3, .currencyShare = 1.0 / 3}},
    {Cool,  {.itemShare = 0.5,     .currencyShare = 0.5}},
};

const OrderedMap<Age, GDRpmSnapshot> GDAgeRpm = {
    //                   minute              Food      Wood Stone Copper  Iron Scroll    Gold  Coal   Oil
    {BronzeAge,      Rates( 314, {      8'312.384,   16.034,  6, 40,     none,  11.5,   none, none, none})},
    {IronAge,        Rates( 674, {     16'089.024,  353.034, 31, 47,       73,  54.5,  7,     none, none})},
    {MedievalAge,    Rates(1444, {    409'445.72,  1365.366, 91, 80.334,  163, 169.5, 28.666, none, none})},
    {RenaissanceAge, Rates(2274, {  1'447'521.594, 2208.366, 91, 80.334,  193, 199.5, 51.666, none, none})},
    {DiscoveriesAge, Rates(3249, { 11'029'194.244, 3631.366, 91, 80.334,  193, 199.5, 96.666,   20, none})},
    {IndustrialAge,  Rates(4474, {143'990'761.562,  579.366, 91, 80.334,  193, 199.5, 96.666,   48, none})},
    {WW1Age,         Rates(6074, {185'885'290.604,  579.366, 91, 80.334,  193, 199.5, 96.666,   93,   20})},
    {WW2Age,         Rates(7999, {316'428'303.88,   579.366, 91, 80.334,  193, 199.5, 96.666,   93,   48})},
};
// clang-format on

Currency GetEpochResourceOrPrevious(Age age) {
    // An age is compared by its enum value, and later matches overwrite earlier ones. For
    // RenaissanceAge, Copper, Iron and Gold match in turn and Gold is returned; for IceAge nothing
    // matches and Food stays.
    Currency newest = Food;
    for (const auto& [introducedIn, resource] : GDAgeFirstResource)
        if (introducedIn <= age)
            newest = resource;
    return newest;
}

bool IsBaseStat(StatType modifierStatType) {
    return std::ranges::find(baseStatList, modifierStatType) != baseStatList.end();
}

} // namespace Balance::GDStuff
