/*
 * Builds the simulator's minute report: a semicolon-separated out.csv with a header line and a row
 * for every step-th record of runInfo. A column pairs a header with a getter that turns one
 * PeriodInfo into finished cell text, so the writer needs no knowledge of what it prints. Small
 * builders make single columns or blocks, the group functions join them in output order, and
 * ColumnsOf keeps the finished lists for the life of the program. GetColumnsForGroup copies the
 * wanted list and, for two groups, marks attack headers according to the research config. Getters
 * depend on nothing but the record passed in and what they captured by value, which is why the
 * lists can be shared between calls.
 */
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/simulators/economy/Simulator.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

using Column = Simulator::Column;
using Columns = std::vector<Column>;

/// The ages and prefixes of the report's names.
constexpr std::array<const char*, reportAges.size()> agePrefixes = {"stone", "ice", "bronze", "iron", "me",
                                                                    "re",    "ja",  "ww0",    "ww1",  "ww2"};

/// Up to 15 significant digits, without trailing zeros; an exponent only for the very large and very small.
std::string General(double value) {
    // Negative zero compares equal to 0 and is replaced by plain 0.0, so a cell reads "0" and not
    // "-0".
    return fmt::format("{:.15G}", value == 0 ? 0.0 : value);
}

// Shifts the wanted decimals in front of the point, rounds there and shifts back: with 2 decimals,
// 12.3456 reaches Math::Round as 1234.56 and the result is divided by 100. Which way a half goes
// is up to Math::Round, whereas Pattern uses std::round.
double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return Math::Round(value * scale) / scale;
}

std::string R0(double value) {
    return General(Rounded(value, 0));
}

std::string R2(double value) {
    return General(Rounded(value, 2));
}

std::string Whole(int value) {
    return std::to_string(value);
}

/// At most that many decimals, halves away from zero, without trailing zeros.
std::string Pattern(double value, int decimals) {
    // Rounding happens before formatting because the format alone would not promise halves away
    // from zero. Needs decimals of at least 1: without a point in the text, the loop below would
    // eat the zeros of a whole number and turn "100" into "1".
    const double scale = std::pow(10.0, decimals);
    std::string text = fmt::format("{:.{}f}", std::round(value * scale) / scale, decimals);
    // With 3 decimals, 0.5 comes here as "0.500" and leaves as "0.5", while 2 comes as "2.000" and
    // leaves as "2.". The loop ends at the point at the latest, so zeros before it survive.
    while (text.back() == '0')
        text.pop_back();
    // Drops the point left over from a whole number, so "2." becomes "2".
    if (text.back() == '.')
        text.pop_back();
    // A small negative value rounds to negative zero: -0.0001 with 3 decimals becomes "-0.000", is
    // stripped to "-0" and is written as "0".
    return text == "-0" ? "0" : text;
}

// Returns the first entry of that type, or null if the record has none. The pointer leads into the
// record, so it must not outlive it.
const SimStatInfo* FindStat(const PeriodInfo& p, StatType type) {
    const auto found = std::ranges::find(p.stats, type, &SimStatInfo::type);
    return found == p.stats.end() ? nullptr : &*found;
}

/// A field of a stat, 0 for a stat that the record lacks.
template <class Field>
double StatField(const PeriodInfo& p, StatType type, Field field) {
    // The cast lets floating-point fields and the level go through one template; LevelOf turns the
    // level back into an int.
    const SimStatInfo* stat = FindStat(p, type);
    return stat ? static_cast<double>(stat->*field) : 0;
}

// Looks a research up by its id, which the record keeps in the name field. Null means the record
// lacks it; the R helpers below turn that into a zero cell, so a row keeps its full number of
// cells.
const SimResearchInfo* FindResearch(const PeriodInfo& p, std::string_view id) {
    const auto found = std::ranges::find(p.researches, id, &SimResearchInfo::name);
    return found == p.researches.end() ? nullptr : &*found;
}

// The same lookup for columns that know only the age and the stat. The first match wins, so a
// second research with the same age and stat would not be reported.
const SimResearchInfo* FindResearch(const PeriodInfo& p, Age age, StatType stat) {
    const auto found = std::ranges::find_if(p.researches, [&](const SimResearchInfo& research) {
        return research.age == age && research.statType == stat;
    });
    return found == p.researches.end() ? nullptr : &*found;
}

std::string RValue(const SimResearchInfo* research, int decimals) {
    return General(Rounded(research ? research->value : 0, decimals));
}

// Impacts are stored as fractions and printed as percentages: 0.125 gives "12.5".
std::string RImpact(const SimResearchInfo* research) {
    return R2(research ? research->impact * 100 : 0);
}

std::string RLevel(const SimResearchInfo* research) {
    return Whole(research ? research->level : 0);
}

// The current amount as a percentage of the currency's total, for example 30 out of 120 gives
// "25". A total of zero yields "0" instead of a division by zero.
std::string Share(const PeriodInfo& p, Currency currency) {
    const double total = p.wallet.Total(currency);
    return total > 0 ? R2(p.wallet.Amount(currency) * 100 / total) : "0";
}

/// The wallet's currencies, in the report's order, with their names.
constexpr std::pair<Currency, const char*> walletColumns[] = {
    {Currency::Scroll, "scrolls"}, {Currency::Food, "food"},     {Currency::Wood, "wood"},
    {Currency::Stone, "stone"},    {Currency::Copper, "copper"}, {Currency::Iron, "iron"},
    {Currency::Gold, "gold"},      {Currency::Coal, "coal"},     {Currency::Oil, "oil"}};

/// The researches of the research block, by id, with the stems of their headers.
constexpr std::pair<const char*, const char*> researchBlock[] = {{"bronzeFoodIncome", "bronze_food_income"},
                                                                 {"bronzeCritChance", "bronze_crit_chance"},
                                                                 {"bronzeCritDamage", "bronze_crit_damage"},
                                                                 {"bronzeLifeSteal", "bronze_life_steal"},
                                                                 {"ironAttack", "iron_%_attack"},
                                                                 {"ironHealth", "iron_%_hp"},
                                                                 {"ironRegen", "iron_%_regen"},
                                                                 {"ironDefence", "iron_%_def"},
                                                                 {"meAttack", "me_flat_attack"},
                                                                 {"meHealth", "me_flat_hp"},
                                                                 {"meRegen", "me_flat_regen"},
                                                                 {"meDefence", "me_flat_def"}};

Column Minute() {
    return {"Минута", [](const PeriodInfo& p) { return Whole(p.minute); }};
}

Column Dps() {
    return {"DPS", [](const PeriodInfo& p) { return R0(p.dps); }};
}

// The getter outlives this call, so it copies the type, the member pointer and the formatter. The
// formatter is a plain function pointer taking one double; a helper with a further parameter, such
// as Pattern, has to be wrapped first.
Column OfStat(std::string header, StatType type, double SimStatInfo::* field, std::string (*form)(double)) {
    return {std::move(header), [=](const PeriodInfo& p) { return form(StatField(p, type, field)); }};
}

Column LevelOf(std::string header, StatType type) {
    return {std::move(header),
            [=](const PeriodInfo& p) { return Whole(static_cast<int>(StatField(p, type, &SimStatInfo::level))); }};
}

Column ImpactOf(std::string header, StatType type) {
    return {std::move(header), [=](const PeriodInfo& p) { return R2(StatField(p, type, &SimStatInfo::impact) * 100); }};
}

// Fixes the decimals of Pattern so that it fits the one-argument formatter OfStat expects.
std::string ThreeDecimals(double value) {
    return Pattern(value, 3);
}

std::string TwoDecimals(double value) {
    return Pattern(value, 2);
}

// Blocks are joined in call order, and that order is the order of the columns in the file.
void Append(Columns& columns, const Columns& block) {
    columns.insert(columns.end(), block.begin(), block.end());
}

Columns EquippedBlock() {
    return {{"currentArmor", [](const PeriodInfo& p) { return p.currentArmor; }},
            {"currentWeapon", [](const PeriodInfo& p) { return p.currentWeapon; }},
            {"currentWeaponAttack", [](const PeriodInfo& p) { return R0(p.currentWeaponAttackBonus); }},
            {"currentShield", [](const PeriodInfo& p) { return p.currentShield; }},
            {"currentShoes", [](const PeriodInfo& p) { return p.currentShoes; }}};
}

// Makes one column per header, the header at position i reading the age at first + i. The index
// into the age array is not checked, so first plus the number of headers must not exceed the
// number of report ages.
Columns PerAge(const std::vector<std::string>& headers, PerReportAge PeriodInfo::* field, std::size_t first,
               std::string (*form)(double)) {
    Columns columns;
    // The age is computed while the column is built and stored in the getter, because index and
    // headers are gone by the time a row is written.
    for (std::size_t index = 0; index < headers.size(); ++index)
        columns.push_back(
            {headers[index], [=, age = first + index](const PeriodInfo& p) { return form((p.*field)[age]); }});
    return columns;
}

Columns ItemsBlock() {
    Columns columns;
    // Spelled out because the last three names do not follow agePrefixes ("WW0_Weapon" against
    // "ww0"). The order must still match the ages, since PerAge pairs them by position alone.
    Append(columns, PerAge({"stoneWeapon", "iceWeapon", "bronzeWeapon", "ironWeapon", "meWeapon", "reWeapon",
                            "jaWeapon", "WW0_Weapon", "WW1_Weapon", "WW2_Weapon"},
                           &PeriodInfo::weapon, 0, R0));
    std::vector<std::string> shields, armors, amounts;
    for (const char* prefix : agePrefixes) {
        shields.push_back(std::string(prefix) + "Shield");
        armors.push_back(std::string(prefix) + "Armor");
    }
    Append(columns, PerAge(shields, &PeriodInfo::shield, 0, R0));
    Append(columns, PerAge(armors, &PeriodInfo::armor, 0, R0));
    // The first four ages have no such column.
    for (std::size_t index = 4; index < agePrefixes.size(); ++index)
        amounts.push_back(std::string(agePrefixes[index]) + "ItemsAmount");
    // The offset 4 has to agree with the start of the loop above: the first header is
    // "meItemsAmount", and "me" stands at index 4 of the ages. Changing one without the other
    // would put values under the wrong age.
    Append(columns, PerAge(amounts, &PeriodInfo::ageItems, 4, R0));
    return columns;
}

Columns BoatBlock() {
    Columns columns;
    // The pairs tie each header to a member pointer, so one getter body serves all six fields.
    for (const auto& [header, field] : {std::pair{"attackWater", &PeriodInfo::attackWater},
                                        {"healthWater", &PeriodInfo::healthWater},
                                        {"regenWater", &PeriodInfo::regenWater},
                                        {"critChanceWater", &PeriodInfo::critChanceWater},
                                        {"critDamageWater", &PeriodInfo::critDamageWater},
                                        {"defenceWater", &PeriodInfo::defenceWater}})
        columns.push_back({header, [field](const PeriodInfo& p) { return R0(p.*field); }});
    return columns;
}

// Gives each research a value and a level column, looked up by id. The getters keep only a pointer
// to the id, which is a string literal and therefore stays valid.
Columns ResearchBlock() {
    Columns columns;
    for (const auto& [stem, id] : researchBlock) {
        columns.push_back(
            {std::string(stem) + "Value", [id](const PeriodInfo& p) { return RValue(FindResearch(p, id), 0); }});
        columns.push_back(
            {std::string(stem) + "Level", [id](const PeriodInfo& p) { return RLevel(FindResearch(p, id)); }});
    }
    return columns;
}

// Three columns per currency: the amount held, the total, and the share from Share. With nine
// currencies and the minute that makes 28 columns.
Columns ResourceColumns() {
    Columns columns = {Minute()};
    for (const auto& [currency, name] : walletColumns) {
        columns.push_back({name, [currency](const PeriodInfo& p) { return R0(p.wallet.Amount(currency)); }});
        columns.push_back(
            {std::string(name) + "Total", [currency](const PeriodInfo& p) { return R0(p.wallet.Total(currency)); }});
        columns.push_back({std::string(name) + "%", [currency](const PeriodInfo& p) { return Share(p, currency); }});
    }
    return columns;
}

// Researches are found here by age and stat rather than by id, so these columns do not depend on
// how the ids are spelled.
Columns CombatStatsColumns() {
    using enum StatType;
    Columns columns = {
        Minute(),
        Dps(),
        OfStat("attack", Attack, &SimStatInfo::value, R0),
        OfStat("attackClean", Attack, &SimStatInfo::cleanValue, R0),
        ImpactOf("attackImpact", Attack),
        OfStat("critChance", CritChance, &SimStatInfo::value, ThreeDecimals),
        ImpactOf("critChanceImpact", CritChance),
        OfStat("critDamage", CritDamage, &SimStatInfo::value, TwoDecimals),
        ImpactOf("critDamageImpact", CritDamage),
        {"currentWeapon", [](const PeriodInfo& p) { return p.currentWeapon; }},
        {"currentWeaponAttack", [](const PeriodInfo& p) { return R0(p.currentWeaponAttackBonus); }},
        {"weaponFlatAttackImpact", [](const PeriodInfo& p) { return R2(p.weaponFlatAttackImpact * 100); }}};
    // Each research value uses the same formatter as the stat it feeds: three decimals for the
    // chance, two for the damage.
    for (const auto& [stem, stat, form] :
         {std::tuple{"bronzeCritChance", CritChance, &ThreeDecimals}, {"bronzeCritDamage", CritDamage, &TwoDecimals}}) {
        columns.push_back({std::string(stem) + "Value", [stat, form](const PeriodInfo& p) {
                               const SimResearchInfo* research = FindResearch(p, Age::BronzeAge, stat);
                               return research ? form(research->value) : "0";
                           }});
        columns.push_back({std::string(stem) + "Impact",
                           [stat](const PeriodInfo& p) { return RImpact(FindResearch(p, Age::BronzeAge, stat)); }});
    }
    // These prefixes are not those of agePrefixes: the industrial age is "w" here and not "ww0".
    // AdjustAttackResearchHeaders searches for "wAttack" and similar stems, so a prefix renamed
    // here must be renamed there too.
    for (const auto& [age, prefix] : {std::pair{Age::IronAge, "iron"},
                                      {Age::MedievalAge, "me"},
                                      {Age::RenaissanceAge, "re"},
                                      {Age::DiscoveriesAge, "ja"},
                                      {Age::IndustrialAge, "w"},
                                      {Age::WW1Age, "ww1"},
                                      {Age::WW2Age, "ww2"}}) {
        // The value is not rounded to a fixed number of decimals as it is in the research block,
        // so a fractional bonus such as 0.125 stays visible.
        columns.push_back({std::string(prefix) + "AttackValue", [age](const PeriodInfo& p) {
                               const SimResearchInfo* research = FindResearch(p, age, Attack);
                               return General(research ? research->value : 0);
                           }});
        columns.push_back({std::string(prefix) + "AttackImpact",
                           [age](const PeriodInfo& p) { return RImpact(FindResearch(p, age, Attack)); }});
    }
    // Headers and lookups are listed side by side because the names cannot be derived from the
    // enum values. The headers holding an attack stem, such as "ironAttackLevel", may also receive
    // a percent sign later.
    for (const auto& [header, age, stat] : {std::tuple{"bronzeCritChanceLevel", Age::BronzeAge, CritChance},
                                            {"bronzeCritDamageLevel", Age::BronzeAge, CritDamage},
                                            {"bronzeFoodIncomeLevel", Age::BronzeAge, FoodIncome},
                                            {"ironAttackLevel", Age::IronAge, Attack},
                                            {"ironHealthLevel", Age::IronAge, Health},
                                            {"ironRegenLevel", Age::IronAge, HealthRegeneration},
                                            {"ironDefenceLevel", Age::IronAge, Defence},
                                            {"meAttackLevel", Age::MedievalAge, Attack},
                                            {"meHealthLevel", Age::MedievalAge, Health},
                                            {"meRegenLevel", Age::MedievalAge, HealthRegeneration},
                                            {"meDefenceLevel", Age::MedievalAge, Defence},
                                            {"reAttackLevel", Age::RenaissanceAge, Attack},
                                            {"jaAttackLevel", Age::DiscoveriesAge, Attack},
                                            {"wAttackLevel", Age::IndustrialAge, Attack},
                                            {"ww1AttackLevel", Age::WW1Age, Attack},
                                            {"ww2AttackLevel", Age::WW2Age, Attack}})
        columns.push_back({header, [age, stat](const PeriodInfo& p) { return RLevel(FindResearch(p, age, stat)); }});
    return columns;
}

Columns EquipmentColumns() {
    Columns columns = {Minute()};
    Append(columns, EquippedBlock());
    Append(columns, ItemsBlock());
    std::vector<std::string> consumed, integrity;
    for (const char* prefix : agePrefixes) {
        consumed.push_back(std::string(prefix) + "ItemsConsumed");
        integrity.push_back(std::string(prefix) + "ItemsIntegrity%");
    }
    // Consumed items come for all ages, followed by the integrity of all ages, so the columns are
    // grouped by measure and not by age.
    Append(columns, PerAge(consumed, &PeriodInfo::itemsConsumed, 0, R0));
    for (std::size_t index = 0; index < integrity.size(); ++index)
        columns.push_back({integrity[index], [index](const PeriodInfo& p) {
                               // Both arrays are read at the same age index. The result is printed
                               // as it comes, without the factor 100 that the impact columns
                               // apply.
                               return R2(Simulator::IntegrityPercent(p.ageItems[index], p.itemsConsumed[index]));
                           }});
    Append(columns, ResearchBlock());
    return columns;
}

Columns AllColumns() {
    using enum StatType;
    Columns columns = {Minute(), Dps()};
    // The wallet appears here without the share columns that ResourceColumns adds.
    for (const auto& [currency, name] : walletColumns) {
        columns.push_back({name, [currency](const PeriodInfo& p) { return R0(p.wallet.Amount(currency)); }});
        columns.push_back(
            {std::string(name) + "Total", [currency](const PeriodInfo& p) { return R0(p.wallet.Total(currency)); }});
    }
    Append(columns, {Dps(),
                     OfStat("attack", Attack, &SimStatInfo::value, R0),
                     OfStat("attackClean", Attack, &SimStatInfo::cleanValue, R0),
                     OfStat("health", Health, &SimStatInfo::value, R0),
                     OfStat("healthClean", Health, &SimStatInfo::cleanValue, R0),
                     OfStat("critChance", CritChance, &SimStatInfo::value, ThreeDecimals),
                     OfStat("critChanceClean", CritChance, &SimStatInfo::cleanValue, ThreeDecimals),
                     OfStat("critDamage", CritDamage, &SimStatInfo::value, TwoDecimals),
                     OfStat("critDamageClean", CritDamage, &SimStatInfo::cleanValue, TwoDecimals),
                     OfStat("defence", Defence, &SimStatInfo::value, R0),
                     OfStat("defenceClean", Defence, &SimStatInfo::cleanValue, R0),
                     OfStat("lifeSteal", LifeSteal, &SimStatInfo::value, R0),
                     {"hpRegenRat", [](const PeriodInfo& p) { return R0(p.hpRegenRatio); }},
                     {"hpDefRatio", [](const PeriodInfo& p) { return R2(p.hpDefRatio); }},
                     LevelOf("attackLevel", Attack),
                     LevelOf("hpLevel", Health),
                     LevelOf("defLevel", Defence),
                     LevelOf("regenLevel", HealthRegeneration)});
    // The equipped items, the per-age items and the research block are the ones EquipmentColumns
    // uses, so a change in those builders shows in both groups.
    Append(columns, EquippedBlock());
    Append(columns, ItemsBlock());
    columns.push_back({"Проект", [](const PeriodInfo& p) { return p.currentProjectName; }});
    Append(columns, BoatBlock());
    Append(columns, ResearchBlock());
    Append(columns, {ImpactOf("attackImpact", Attack), ImpactOf("critChanceImpact", CritChance),
                     ImpactOf("critDamageImpact", CritDamage)});
    // The ids must equal those in the records exactly. A misspelled one raises no error:
    // FindResearch returns null and the column shows "0" in every row.
    for (const auto& [header, id] : {std::pair{"bronzeCritChanceResearchImpact", "bronze_crit_chance"},
                                     {"bronzeCritDamageResearchImpact", "bronze_crit_damage"},
                                     {"ironAttackResearchImpact", "iron_%_attack"},
                                     {"meAttackResearchImpact", "me_flat_attack"}})
        columns.push_back({header, [id](const PeriodInfo& p) { return RImpact(FindResearch(p, id)); }});
    columns.push_back(
        {"weaponFlatAttackImpact", [](const PeriodInfo& p) { return R2(p.weaponFlatAttackImpact * 100); }});
    return columns;
}

// Pairs stats with their levels. Some headers differ from AllColumns for the same data,
// "healthLevel" here against "hpLevel" there, so a reader that goes by name has to know the group.
Columns StatsColumns() {
    using enum StatType;
    return {Minute(),
            Dps(),
            OfStat("attack", Attack, &SimStatInfo::value, R0),
            LevelOf("attackLevel", Attack),
            OfStat("health", Health, &SimStatInfo::value, R0),
            LevelOf("healthLevel", Health),
            OfStat("defence", Defence, &SimStatInfo::value, R0),
            LevelOf("defenceLevel", Defence),
            OfStat("regen", HealthRegeneration, &SimStatInfo::value, R0),
            LevelOf("regenLevel", HealthRegeneration)};
}

/// A cell never holds the separator.
std::string Clean(std::string text) {
    // Without this, a name such as "Sword; Axe" would split into two cells and shift the rest of
    // its row; it is written as "Sword, Axe".
    std::ranges::replace(text, ';', ',');
    return text;
}

} // namespace

// Returns a reference to a list that is built once and then only read. All the lists are created
// together on the first call, whichever group is asked for, and the language makes that
// initialization happen once even with several threads.
const std::vector<Column>& Simulator::ColumnsOf(ColumnGroup group) {
    using enum ColumnGroup;
    static const Columns all = AllColumns(), resources = ResourceColumns(), combat = CombatStatsColumns(),
                         equipment = EquipmentColumns(),
                         water =
                             [] {
                                 Columns columns = {Minute(), Dps()};
                                 Append(columns, BoatBlock());
                                 return columns;
                             }(),
                         research =
                             [] {
                                 Columns columns = {Minute(), Dps()};
                                 Append(columns, ResearchBlock());
                                 return columns;
                             }(),
                         stats = StatsColumns();
    // All, and any value outside the enumerators listed, leaves the switch and gets the full list.
    switch (group) {
    case Resources: return resources;
    case CombatStats: return combat;
    case Equipment: return equipment;
    case WaterStats: return water;
    case Research: return research;
    case Stats: return stats;
    case All: break;
    }
    return all;
}

// Returns a copy, so a caller may change it without touching the shared lists. Only the two groups
// named below have their attack headers adjusted; the others go out as built.
std::vector<Simulator::Column> Simulator::GetColumnsForGroup(ColumnGroup group) const {
    const Columns& columns = ColumnsOf(group);
    if (group == ColumnGroup::All || group == ColumnGroup::CombatStats)
        return AdjustAttackResearchHeaders(columns);
    return columns;
}

// Appends "%" to the headers of attack researches that the config defines as percentages. With an
// id such as "iron_%_attack" in the config, "ironAttackLevel" becomes "ironAttackLevel%". Getters
// are carried over unchanged, so this affects names and not values.
std::vector<Simulator::Column> Simulator::AdjustAttackResearchHeaders(const std::vector<Column>& columns) const {
    std::vector<std::pair<std::string, bool>> marks;
    // Each stem is checked against the config once here instead of once per column. There is no
    // entry for "me", so its headers stay as they are.
    for (const char* prefix : {"iron", "re", "ja", "w", "ww1", "ww2"})
        marks.emplace_back(std::string(prefix) + "Attack", HasPercentInResearchId(std::string(prefix) + "_"));
    Columns adjusted;
    for (const Column& column : columns) {
        // The stem may stand anywhere in the header, and case counts, so the plain "attack" column
        // does not match. "wAttack" does not match "ww1Attack" either, because of the digit in
        // between.
        const bool isPercent = std::ranges::any_of(marks, [&](const auto& mark) {
            return mark.second && column.header.find(mark.first) != std::string::npos;
        });
        adjusted.push_back({isPercent ? column.header + "%" : column.header, column.getter});
    }
    return adjusted;
}

// True if a single id contains the token, "attack" and a percent sign, in whatever order and
// position. The caller passes the prefix with its underscore, such as "ww1_". Without a config the
// answer is false and the headers stay unmarked.
bool Simulator::HasPercentInResearchId(std::string_view token) const {
    if (!researchesConfig)
        return false;
    for (const auto& [id, research] : researchesConfig->researches)
        if (id.value.find(token) != std::string::npos && id.value.find("attack") != std::string::npos
            && id.value.find('%') != std::string::npos)
            return true;
    return false;
}

void Simulator::WriteDownMinuteStatsToCSV(int step, ColumnGroup columnGroup) {
    // A step of 0 would never advance the row loop, and a negative one would turn into a huge
    // unsigned number there.
    if (step < 1)
        throw std::invalid_argument(fmt::format("step must be at least 1, not {}", step));
    const std::filesystem::path path = std::filesystem::path(ReportFolder()) / "out.csv";
    // Opening a stream does not create missing folders, so they have to exist first.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps "\n" as a single byte on Windows too, and truncation replaces the previous
    // report.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error(fmt::format("cannot write {}", path.string()));
    const Columns columns = GetColumnsForGroup(columnGroup);
    std::vector<std::string> cells;
    for (const Column& column : columns)
        cells.push_back(column.header);
    // Headers are joined without passing through Clean, so a header must not contain a semicolon
    // itself. If runInfo is empty, this line is the whole file.
    file << fmt::format("{}\n", fmt::join(cells, ";"));
    // Starts with the first record and takes every step-th one: with 12 records and a step of 5,
    // rows come from indexes 0, 5 and 10. The last record is written only if a step lands on it.
    for (std::size_t index = 0; index < runInfo.size(); index += static_cast<std::size_t>(step)) {
        cells.clear();
        for (const Column& column : columns)
            cells.push_back(Clean(column.getter(runInfo[index])));
        file << fmt::format("{}\n", fmt::join(cells, ";"));
    }
    // Pushes the buffered rows out now, so that a failed write shows in the check below rather
    // than going unnoticed when the stream is destroyed.
    file.flush();
    if (!file)
        throw std::runtime_error(fmt::format("cannot write {}", path.string()));
    // Reached only if the check above passed, so a failed report does not start the script. The
    // rows are already flushed at this point, but the stream itself closes when the function
    // returns.
    RunPythonScript("Features/GD/SimulatorStuff/Test.py");
}
