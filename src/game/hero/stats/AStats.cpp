/*
 * Builds the stat tables of the hero on foot and of the boat, and leads lookups and modifiers to
 * the right stat. The constructors fill in the rows, while the asset's data supplies only icons,
 * names and descriptions, which are checked against the rows. Add makes a Stat of each row, but
 * its saved level is opened later by Stat::Initialize, so a new table cannot yet answer for
 * current values.
 */
#include "game/hero/stats/AStats.h"

#include "engine/data/Fields.h"
#include "game/types/StatModifier.h"

using enum StatType;

namespace {

// Besides marking the stat for the upgrade window, this value makes Stat::SetLevel report a rise
// in level to analytics.
constexpr auto card = StatVisibility::UpgradeWindow;
constexpr auto noCard = StatVisibility::Disabled;

Price Exactly(Currency currency, double amount) {
    return Price(currency, amount, true);
}

/// A stat of the hero on foot that the stats window lists.
StatRow Listed(StatType type, StatVisibility visibility, double baseValue, double food, int maxLevel, int unlockAge) {
    // Fields that are not named keep the defaults of StatRow: the human form, a first level of 0
    // and no persistence.
    return {.statType = type,
            .statVisibility = visibility,
            .baseValue = baseValue,
            .basePrice = Exactly(Currency::Food, food),
            .maxLevel = maxLevel,
            .unlockAge = Age{unlockAge},
            .showInWindow = true};
}

} // namespace

void StatData::Describe(Fields<StatData>& fields) {
    fields.Optional("icon", &StatData::icon);
    fields.Required("name", &StatData::name);
    fields.Optional("description", &StatData::description);
}

void AStats::Describe(Fields<AStats>& fields) {
    fields.Required("statsData", &AStats::statsData);
    // The loop runs over the rows built in code, not over the entries of the file. A row without
    // display data is a fault, but display data without a row passes unnoticed.
    fields.Rule([](const AStats& table, const Checker& checker) {
        for (const auto& [type, stat] : table)
            if (!table.statsData.Contains(type))
                checker.Fault(fmt::format("The stat {} has no display data", type));
    });
}

// For callers that cannot be sure of the row: a missing type gives null here, where operator[]
// throws.
Ref<Stat> AStats::TryGetValue(StatType type) const {
    const auto* stat = stats.Find(type);
    return stat ? stat->get() : nullptr;
}

// The lookup goes through operator[], so a modifier for a stat that this table lacks throws. The
// method can be const because the table itself stays the same and only the stat behind the pointer
// changes.
void AStats::AddModifier(const std::shared_ptr<StatModifier>& modifier) const {
    (*this)[modifier->statType].AddModifier(modifier);
}

void AStats::RemoveModifier(const std::shared_ptr<StatModifier>& modifier) const {
    (*this)[modifier->statType].RemoveModifier(modifier);
}

void AStats::Add(StatRow row) {
    // The type is copied out first, because the row is moved from in the next call and the order
    // in which arguments are evaluated is not fixed.
    const StatType type = row.statType;
    stats.Set(type, std::make_unique<Stat>(std::move(row)));
}

REGISTER_TYPE(PlayerStats) {
    fields.Base<AStats>();
}

PlayerStats::PlayerStats() {
    AddCombatRows();
    AddPerkRows();
    AddIncomeRows();
    AddHiddenRows();
}

// After the visibility come the base value, the base price in food, the top level and the unlock
// age. MoveSpeed thus has a base of 3 and a base price of 80 food, and is on sale up to level 20;
// a top level of 0 means no cap.
void PlayerStats::AddCombatRows() {
    Add(Listed(Attack, card, 10, 10, 0, -1));
    Add(Listed(AttackRadius, noCard, 2, 10, 0, 0));
    Add(Listed(Health, card, 100, 10, 0, -1));
    Add(Listed(Defence, card, 0, 1000, 0, 1));
    Add(Listed(AttackSpeed, noCard, 30, 100, 0, 0));
    Add(Listed(HealthRegeneration, card, 1.5, 100, 0, -1));
    Add(Listed(MoveSpeed, card, 3, 80, 20, -1));
    Add(Listed(CritChance, noCard, 5, 500, 17, 3));
    Add(Listed(CritDamage, noCard, 200, 1000, 7, 3));
    // These two rows do not go through Listed, so showInWindow stays false, and they have no cap.
    Add({.statType = CombatHealthRegeneration, .baseValue = 25, .basePrice = Exactly(Currency::Food, 1e9)});
    Add({.statType = CounterDamageMultiply, .baseValue = 1, .basePrice = Exactly(Currency::Food, 1.5e9)});
}

// The perks differ only in type and base value. They share one base price, a cap of ten levels and
// one unlock age, so a perk that needs other terms has to leave this loop.
void PlayerStats::AddPerkRows() {
    // clang-format off
    constexpr std::pair<StatType, double> baseValues[] = {
        {LifeSteal, 1}, {LifeStealCap, 100},
        {MeditationRegenMultiplier, 2},
        {SoulHarvestPercent, 1}, {SoulHarvestCap, 100},
        {OverHealShieldPercent, 10}, {OverHealShieldCap, 100},
        {DaggerPercent, 10}, {DaggerCap, 100},
        {LightningStrikeChance, 5}, {LightningStrikeDamage, 50},
        {BerserkHpThreshold, 5}, {BerserkAttackSpeedBonus, 25}, {BerserkDuration, 2},
        {TotemChance, 10}, {TotemDamagePercent, 25}, {TotemDamageCap, 100},
        {FlashChance, 10}, {FlashDamagePercent, 30}, {FlashDamageCap, 100},
        {RebirthHpPercent, 10}, {RebirthCooldown, 60}, {RebirthChance, 10},
        {BloodMagicPercent, 1}, {BloodMagicCap, 100}};
    // clang-format on
    for (const auto& [type, baseValue] : baseValues)
        Add({.statType = type,
             .baseValue = baseValue,
             .basePrice = Exactly(Currency::Gem, 100),
             .maxLevel = 10,
             .unlockAge = Age::MammalAge,
             .showInWindow = true});
}

// The base value of 1 is a multiplier that leaves the income as it is; Stat::ShownValue turns it
// into 100 for the window.
void PlayerStats::AddIncomeRows() {
    for (const StatType type : {FoodIncome, WoodIncome, StoneIncome, CopperIncome, IronIncome, ScrollIncome, GoldIncome,
                                CoalIncome, OilIncome})
        Add(Listed(type, noCard, 1, 100, 0, 0));
}

void PlayerStats::AddHiddenRows() {
    // The factor on the team's blows, which the incubator and the altar raise.
    Add({.statType = PetsAttack, .baseValue = 1, .basePrice = Exactly(Currency::Food, 1e9)});
    // The base value stays at 0. Stat::ShownValue multiplies the displayed Attack by this stat's
    // value, so a change here also alters the attack figures that players see.
    Add({.statType = BonusPowerCoef, .basePrice = Exactly(Currency::Food, 1), .isPersistent = true});
    Add({.statType = HorseSpeed,
         .baseValue = 1.3f,
         .basePrice = Exactly(Currency::Food, 800),
         .unlockAge = Age::BronzeAge});
    // Unlike the three rows above, this one and the next have a cap: 50 levels here and 10 for
    // Cashback.
    Add({.statType = Storekeeper,
         .baseValue = 100,
         .basePrice = Exactly(Currency::Food, 1000),
         .maxLevel = 50,
         .unlockAge = Age::MedievalAge});
    Add({.statType = Cashback,
         .basePrice = Exactly(Currency::Gem, 100'000),
         .maxLevel = 10,
         .unlockAge = Age::MammalAge});
}

REGISTER_TYPE(BoatStats) {
    fields.Base<AStats>();
}

BoatStats::BoatStats() {
    const auto add = [this](StatType type, StatVisibility visibility, double baseValue, double price,
                            Currency currency = Currency::Wood) {
        // The form is what keeps the boat's saved levels apart from those of the same stats on
        // foot, since Stat::Initialize puts it into the key. No cap is set, so each boat stat has
        // a maxLevel of 0.
        Add({.statType = type,
             .statVisibility = visibility,
             .baseValue = baseValue,
             .basePrice = Exactly(currency, price),
             .statForm = StatForm::Boat});
    };
    add(Attack, card, 10, 10);
    add(AttackRadius, noCard, 10, 10);
    add(HealthRegeneration, noCard, 0, 0);
    add(Health, card, 100, 10);
    add(Defence, noCard, 0, 1000);
    add(AttackSpeed, noCard, 30, 100);
    add(MoveSpeed, card, 6, 80);
    add(CritChance, noCard, 0, 0);
    add(CritDamage, noCard, 100, 0);
    // The only row priced in gold; the others take the default, wood.
    add(GunsAmount, card, 1, 100, Currency::Gold);
    add(LifeSteal, noCard, 1, 100);
}
