/*
 * Computes what an item gives and what upgrading and merging it cost. GetStats picks a set of
 * modifiers by age, type and tag, and each levelled modifier carries a function that works out its
 * value for a level later on. GetUpgradePrice adds food to the materials of the age, or uses a
 * token price when no materials are defined. Base numbers come from the AgeEconomy tables, so the
 * age checks must run before those lookups.
 */
#include "game/balance/age/ItemBalance.h"

#include "engine/base/Math.h"
#include "game/balance/age/AgeEconomy.h"
#include "game/core/tools/Tools.h"
#include "game/types/StatModifier.h"

namespace Balance::Items {
namespace {

using enum Age;
using enum Currency;
using enum ItemType;
using enum ModifierType;
using enum StatType;

using Modifier = std::shared_ptr<StatModifier>;
using Modifiers = std::vector<Modifier>;

constexpr const char* source = "item";

/// The Viking Age has no items of its own, and the Stone Age's are written out by hand.
bool HasBaseTables(Age age) {
    // Compares enum values, so ages declared before IceAge are refused. This keeps LevelledStats
    // from looking up ages that have no row.
    return age >= IceAge && age != EarlyMedievalAge;
}

// The progression ignores its raw argument and follows GetPercent, so two percent modifiers with
// different `value` still get the same number from it at the same level.
Modifier Percent(StatType stat, float value, ModifierType kind = PercentAdd) {
    const auto progression = [](double, int level) -> double { return GetPercent(level); };
    return std::make_shared<StatModifier>(stat, kind, value, progression, "%", "", source);
}

/// A modifier of whole points; `curve` gives them before rounding.
template <class Curve>
Modifier Flat(StatType stat, ModifierType kind, float value, Curve curve) {
    // The curve is captured by value because the modifier outlives this call; a reference to the
    // parameter would dangle.
    const auto progression = [curve](double raw, int level) -> double {
        return static_cast<float>(Math::Round(curve(raw, level)));
    };
    return std::make_shared<StatModifier>(stat, kind, value, progression, "", "", source);
}

/// 85 points over the 19 upgrades from level 1 to level 20.
constexpr double slowStep = 85.0 / 19;

// The step already counts at level 1: a raw 70 with step 9 gives 79 there and 115 at level 5.
Modifier Linear(StatType stat, float value, double step) {
    return Flat(stat, FlatAddBefore, value, [step](double raw, double level) { return raw + level * step; });
}

/// What an item gives in an age that was not designed to have it.
Modifier TokenAttack(ModifierType kind = FlatAddBefore) {
    // Unlike Linear, this counts from level 1, so a raw 10 stays 10 there and reaches 95 at level
    // 20.
    return Flat(Attack, kind, 10, [](double raw, double level) { return raw + (level - 1) * slowStep; });
}

// The default serves the ages from RenaissanceAge on. Its linear part lifts the early levels:
// level 1 gives 0.5 + 1.1 = 1.6, where MedievalAge gives 1.05.
double MainStatGrowth(Age age, double level) {
    switch (age) {
    case IceAge: return std::pow(1.1, level);
    case BronzeAge: return std::pow(1.08, level);
    case IronAge:
    case MedievalAge: return std::pow(1.05, level);
    default: return 0.5 * level + std::pow(1.1, level);
    }
}

// The curve multiplies the captured base and ignores the raw argument. BronzeAge armor at level 5
// gives 350 * 1.08^5, rounded to 514.
Modifier Main(StatType stat, Age age, float base, ModifierType kind = FlatAddBefore) {
    return Flat(stat, kind, base, [age, base](double, double level) { return MainStatGrowth(age, level) * base; });
}

// The battle flag matters for weapons alone; the other types give the same stats under any tag.
Modifiers StoneAgeStats(ItemType type, bool battle) {
    switch (type) {
    case Weapon:
        if (battle)
            return {Linear(Attack, 70, 9), Percent(FoodIncome, 5)};
        return {Linear(Attack, 15, slowStep), Percent(WoodIncome, 5)};
    case Armor: return {Linear(Health, 200, 52)};
    case Shoes: return {Percent(FoodIncome, 5), Percent(MoveSpeed, 5)};
    case Shield: return {TokenAttack()};
    }
    return {};
}

// In IceAge the table's weapon value goes to the economical weapon, so the battle weapon gets the
// token attack. In the later ages it is the other way round.
Modifiers BattleWeaponStats(Age age, float base) {
    switch (age) {
    case IceAge: return {TokenAttack(FlatAddAfter)};
    case BronzeAge: return {Main(Attack, age, base), Percent(ScrollIncome, 5)};
    case IronAge: return {Main(Attack, age, base)};
    default: return {Main(Attack, age, base), Percent(CritDamage, 10, FlatAddBefore)};
    }
}

Modifiers EconomicalWeaponStats(Age age, float base) {
    if (age == IceAge)
        return {Main(Attack, age, base), Percent(StoneIncome, 5)};
    return {TokenAttack()};
}

Modifiers ArmorStats(Age age, float base) {
    switch (age) {
    case IceAge: return {Main(Health, age, base, FlatAddAfter)};
    case BronzeAge: return {Main(Health, age, base), Percent(FoodIncome, 5)};
    case IronAge: return {Main(Health, age, base), Percent(HorseSpeed, base)};
    default: return {Main(Health, age, base)};
    }
}

// Most shoes use the base as the raw value of percent modifiers, but IndustrialAge and WW2Age also
// grow it as flat points: base 5 at level 20 gives 5 * (10 + 1.1^20), rounded to 84.
Modifiers ShoesStats(Age age, float base) {
    switch (age) {
    case IceAge: return {Percent(StoneIncome, base), Percent(HealthRegeneration, base)};
    case BronzeAge: return {Percent(CopperIncome, base), Percent(MoveSpeed, base)};
    case IronAge: return {Percent(MoveSpeed, base), Percent(IronIncome, base)};
    case DiscoveriesAge: return {Percent(MoveSpeed, base), Percent(CoalIncome, base)};
    case IndustrialAge: return {Percent(MoveSpeed, base), Main(Defence, age, base)};
    case WW1Age: return {Percent(MoveSpeed, base), Percent(OilIncome, base)};
    case WW2Age: return {Percent(MoveSpeed, base), Main(Attack, age, base)};
    default: return {Percent(MoveSpeed, base), Percent(GoldIncome, base)};
    }
}

Modifiers ShieldStats(Age age, float base) {
    if (age == IceAge)
        return {Main(Defence, age, base), Percent(WoodIncome, 5)};
    return {Main(Defence, age, base)};
}

// StoneAge has to be handled first, because HasBaseTables refuses it and the item would end up
// without stats.
Modifiers LevelledStats(ItemType type, Age age, bool battle) {
    if (age == StoneAge)
        return StoneAgeStats(type, battle);
    if (!HasBaseTables(age))
        return {};
    const float base = GDStuff::baseValues.At({age, type});
    switch (type) {
    case Weapon: return battle ? BattleWeaponStats(age, base) : EconomicalWeaponStats(age, base);
    case Armor: return ArmorStats(age, base);
    case Shoes: return ShoesStats(age, base);
    case Shield: return ShieldStats(age, base);
    }
    return {};
}

/// Every item of an age costs the food of that age's shield.
Price FoodPrice(ItemType type, Age age, double level) {
    if (age == StoneAge)
        return Price(Food, (type == Weapon ? 500 : 100) * level);
    // BronzeAge grows more slowly than the others. Its 4,000 Food at level 5 becomes 4,000 *
    // 1.05^5, about 5,105, and rounds to 5,100.
    const double growth = std::pow(age == BronzeAge ? 1.05 : 1.1, level);
    return Price(Food, Tools::RoundToNearest100(GDStuff::baseFoodPrices.At({age, Shield}) * growth));
}

Price IronAgeMaterials(ItemType type, double level) {
    if (type == Shoes)
        return Price(Gold, level + 5);
    // From level 50 the price also grows exponentially, starting at about 1.1^10 = 2.59 rather
    // than at 1, so it jumps between levels 49 and 50. The factor is the float 1.1 widened to
    // double, which differs slightly from the double 1.1 used elsewhere.
    const double lateGrowth = level < 50 ? 1 : std::pow(static_cast<double>(1.1f), level - 40);
    return Price(Iron, lateGrowth * (5 * level + (type == Armor ? 15 : 10)));
}

/// What a battle item costs besides food; nothing for those that their age was not designed to have.
std::optional<Price> BattleMaterials(ItemType type, Age age, double level) {
    switch (age) {
    case StoneAge:
        switch (type) {
        case Weapon: return Price(Stone, 2 * level + 5);
        case Armor: return Price(Wood, 3 * level + 3);
        case Shoes: return Price(Wood, 2 * level + 5);
        default: return std::nullopt;
        }
    case IceAge:
        switch (type) {
        case Armor: return Price(Wood, 5 * level + 15);
        case Shoes: return Price(Wood, 5 * level + 20);
        case Shield: return Price(Stone, 5 * level + 10);
        default: return std::nullopt;
        }
    case BronzeAge: return Price(Copper, 10) * std::pow(1.1, level);
    case IronAge: return IronAgeMaterials(type, level);
    case MedievalAge: return Price(Gold, 5 * level + 15);
    case RenaissanceAge: return Price(Gold, 10 * level + 15);
    case DiscoveriesAge: return Price(Coal, 5 * level + 15);
    case IndustrialAge: return Price(Coal, 10 * level + 15);
    case WW1Age: return Price(Oil, 5 * level + 15);
    case WW2Age: return Price(Oil, 10 * level + 15);
    default: return std::nullopt;
    }
}

// Outside the battle set, only the IceAge weapon has materials. An empty result sends
// GetUpgradePrice to its token price, so it does not mean a free upgrade.
std::optional<Price> Materials(ItemType type, Age age, ItemSetTag tag, double level) {
    if (tag == ItemSetTag::Battle)
        return BattleMaterials(type, age, level);
    if (age == IceAge && type == Weapon)
        return Price{{Wood, 5 * level + 10}, {Stone, 5}};
    return std::nullopt;
}

} // namespace

Modifiers GetStats(ItemType type, Age age, ItemSetTag tag) {
    const bool battle = tag == ItemSetTag::Battle;
    Modifiers modifiers = LevelledStats(type, age, battle);
    // The radius is added after the age's stats and does not depend on them, so a battle weapon of
    // an age without tables still gets this one modifier. It has no progression function.
    if (type == Weapon && battle)
        modifiers.push_back(std::make_shared<StatModifier>(AttackRadius, FlatAddBefore, 5, source));
    return modifiers;
}

int GetPercent(int level) {
    // The fourth root makes gains shrink with level: level 1 gives 8, level 5 gives 12 and level
    // 16 gives 16.
    return Math::RoundToInt(8 * std::pow(level, 0.25));
}

// A BronzeAge battle shield at level 1 costs 4,200 Food and 11 Copper. Without materials the age's
// food price is dropped too: level 3 then costs 30 Food and 3 Wood.
Price GetUpgradePrice(ItemType type, Age age, ItemSetTag tag, int level) {
    if (const auto materials = Materials(type, age, tag, level))
        return FoodPrice(type, age, level) + *materials;
    return Price{{Food, 10.0 * level}, {Wood, level}};
}

int GetDefaultMaxLevel(ItemType, Age age, ItemSetTag) {
    switch (age) {
    case StoneAge:
    case IceAge:
    case BronzeAge: return 5;
    case IronAge: return 10;
    case MedievalAge: return 12;
    default: return 20;
    }
}

int GetMergePrice(ItemType, Age age, ItemSetTag, int maxLevel) {
    // Integer division raises the price once per ten full levels: a maximum of 25 costs 2 + 1 = 3
    // in BronzeAge and 4 in other ages.
    return maxLevel / 10 + (age == BronzeAge ? 1 : 2);
}

int GetMaxLevelMergeStep(Age age) {
    return age == IronAge ? 2 : 1;
}

} // namespace Balance::Items
