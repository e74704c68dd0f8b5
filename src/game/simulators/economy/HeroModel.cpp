/*
 * Turns the hero's stat levels, researches and items into the numbers that a run's step works
 * with. Each StatInfo combines the clean value of its level with a list of modifiers, which are
 * tagged by source so that one group can be taken off and rebuilt. GetStatsValues first reads the
 * values and then rebuilds the research modifiers, and GetBestEquip picks the items and rebuilds
 * theirs, so what they put on shows in the values read a step later. Gifts and drops feed a stock
 * per item kind, which makes the item first and pays for merges after that. The impact methods
 * work out the damage again with one contribution taken out and compare it with the step's dps.
 */
#include "engine/base/Log.h"
#include "game/balance/age/ItemBalance.h"
#include "game/economy/bag/Item.h"
#include "game/hero/stats/AStats.h"
#include "game/progression/research/Research.h"
#include "game/simulators/economy/SimProjects.h"
#include "game/types/StatModifier.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view researchSource = "research";
// EquipCurrentItems writes this tag and ClearAllItemModifiers removes by it, so both must use the
// same text.
constexpr std::string_view itemsSource = "items";

/// Flat before, then the percentages, each on the value before it, then flat after.
double Compounded(double value, const Simulator::StatInfo::Modifiers& modifiers) {
    for (const auto& modifier : modifiers)
        if (modifier->modifierType == ModifierType::FlatAddBefore)
            value += modifier->Value();
    // Two modifiers of 10 percent turn 100 into 121 here, while GetValueByLevel makes 120 of them.
    for (const auto& modifier : modifiers)
        if (modifier->modifierType == ModifierType::PercentAdd)
            value += value * (modifier->Value() / 100);
    for (const auto& modifier : modifiers)
        if (modifier->modifierType == ModifierType::FlatAddAfter)
            value += modifier->Value();
    return value;
}

double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// Throws std::bad_cast for a research whose action is of another kind; callers that may meet one
// use TryStatAction and test for null.
const StatModifierResearch& StatAction(const Research& research) {
    return dynamic_cast<const StatModifierResearch&>(research.Action());
}

const StatModifierResearch* TryStatAction(const Research& research) {
    return dynamic_cast<const StatModifierResearch*>(&research.Action());
}

/// The key stat of an item type; Shoes has none.
StatType MainItemStat(ItemType type) {
    switch (type) {
    case ItemType::Weapon: return StatType::Attack;
    case ItemType::Shield: return StatType::Defence;
    case ItemType::Armor: return StatType::Health;
    case ItemType::Shoes: break;
    }
    throw std::out_of_range("Shoes have no key stat");
}

// A scale of 100 turns percentages into a fraction: 20 and 30 sum to 0.5.
double SumOf(const Simulator::StatInfo::Modifiers& modifiers, ModifierType type, double scale = 1) {
    double sum = 0;
    for (const auto& modifier : modifiers)
        if (modifier->modifierType == type)
            sum += modifier->Value() / scale;
    return sum;
}

} // namespace

// Keeps the address of the stat it is given, so that stat must outlive this object.
Simulator::StatInfo::StatInfo(Stat& stat) : stat(&stat), maxLevel(stat.MaxLevel()) {}

double Simulator::StatInfo::CleanAt(int atLevel) const {
    // One level is remembered, which is enough while a stat is asked for its current level over
    // and over. The entry is keyed by the level alone, so it relies on the stat giving the same
    // value for the same level.
    if (atLevel != cachedLevel) {
        cachedValue = stat->GetValueByLevel(atLevel, "test", StatInfoMode::All);
        cachedLevel = atLevel;
    }
    return cachedValue;
}

double Simulator::StatInfo::GetCleanValueByLevel() const {
    return CleanAt(level);
}

double Simulator::StatInfo::GetValueByLevel() const {
    // Here the percentages add up on one base, unlike the compounding forms below.
    const double base = CleanAt(level) + SumOf(modifiers, ModifierType::FlatAddBefore);
    // A clean value of 100 with 20 flat before and two modifiers of 10 percent gives 120 + 12 + 12
    // = 144; what is flat after comes on top without a percentage.
    double value = base;
    for (const auto& modifier : modifiers)
        if (modifier->modifierType == ModifierType::PercentAdd)
            value += base * (modifier->value / 100);
    return value + SumOf(modifiers, ModifierType::FlatAddAfter);
}

// Asks the stat directly instead of through CleanAt, so the remembered value of the current level
// is not pushed out.
double Simulator::StatInfo::GetValueByLevel1() const {
    return Compounded(stat->GetValueByLevel(1, "test", StatInfoMode::All), modifiers);
}

// Leaves the stat's own modifiers out, which lets GetMainStatTotalValue judge an item as if
// nothing else were worn.
double Simulator::StatInfo::GetValueWithAnotherModifiers(const Modifiers& anotherModifiers) const {
    return Compounded(CleanAt(level), anotherModifiers);
}

void Simulator::StatInfo::ClearAllModifiersBySource(std::string_view source) {
    std::erase_if(modifiers, [&](const auto& modifier) { return modifier->source == source; });
}

// The price of the level after the current one, not of the current one.
PriceSim Simulator::StatInfo::GetCostByLevel() const {
    return PriceSim(stat->GetPriceByLevel(level + 1));
}

// The class name is the same for all levels of a stat, while the name carries the level. The
// suffix keeps the boat's stats apart from the hero's. The object must be owned by a shared_ptr,
// or shared_from_this throws.
std::shared_ptr<StatLevelUpProject> Simulator::StatInfo::GetProject(float weight, bool isBoat) {
    const std::string className = EnumName(stat->Type()) + (isBoat ? "(Лодка)" : "");
    return std::make_shared<StatLevelUpProject>(0, fmt::format("{} lvl:{}", className, level), weight, GetCostByLevel(),
                                                shared_from_this(), className);
}

double Simulator::Value(StatType type) const {
    return statsDict.At(type)->GetValueByLevel();
}

void Simulator::GetStatsValues() {
    attackValue = Value(StatType::Attack);
    // A fraction of hits, capped at 1: a chance of 130 percent counts as 1.
    critChanceValue = std::min(Value(StatType::CritChance) / 100, 1.0);
    // The extra part of a critical hit: 200 percent becomes 1, one more attack on top of the
    // normal one.
    critDamageValue = (Value(StatType::CritDamage) - 100) / 100;
    health = Value(StatType::Health);
    regen = Value(StatType::HealthRegeneration);
    defence = Value(StatType::Defence);
    lifeSteal = Value(StatType::LifeSteal);

    // The research modifiers are built anew from the levels in each call; without the clearing, a
    // research would add its modifier again at every step.
    for (auto& [type, stat] : statsDict)
        stat->ClearAllModifiersBySource(researchSource);
    for (const ResearchEntry& entry : researchList) {
        const Research& research = *entry.research;
        // Step sets run->age after this call, so a research of a new age joins one step after the
        // age begins.
        if (static_cast<int>(research.UnlockAge()) > run->age || research.levelSim == 0)
            continue;
        const StatModifierResearch& action = StatAction(research);
        if (action.statType == StatType::Storekeeper)
            continue;
        statsDict.At(action.statType)->modifiers.push_back(action.GetStatModifierForSim(research.levelSim));
    }
}

void Simulator::GetWaterStatsValues() {
    // The boat's damage is its attack times its number of guns.
    attackWaterValue = waterStatsDict.At(StatType::Attack)->GetValueByLevel()
                       * waterStatsDict.At(StatType::GunsAmount)->GetValueByLevel();
    healthWater = waterStatsDict.At(StatType::Health)->GetValueByLevel();
    // With both crit values at 0, the boat's dps in Step comes out as its plain attack.
    critChanceWaterValue = critDamageWaterValue = regenWater = defenceWater = 0;

    for (auto& [type, stat] : waterStatsDict)
        stat->ClearAllModifiersBySource(researchSource);
    for (const ResearchEntry& entry : researchList) {
        const Research& research = *entry.research;
        if (static_cast<int>(research.UnlockAge()) > run->age || research.levelSim == 0 || !research.IsWater())
            continue;
        const StatModifierResearch& action = StatAction(research);
        waterStatsDict.At(action.statType)->modifiers.push_back(action.GetStatModifierForSim(research.levelSim));
    }
}

// Judges an item by its key stat: the hero's clean value at the current level, compounded with the
// item's own modifiers for that stat. A percentage is therefore worth more as the stat's level
// rises, and the result is the whole stat, not just the item's share. Shoes make MainItemStat
// throw.
double Simulator::GetMainStatTotalValue(const Item& item) const {
    const StatType key = MainItemStat(item.Type());
    // Asked for every item in every step, so the list is kept.
    static thread_local StatInfo::Modifiers own;
    // The list outlives the call, so without this the previous item's modifiers would count for
    // this one.
    own.clear();
    for (const auto& modifier : item.StatModifiers())
        if (modifier->statType == key)
            own.push_back(modifier);
    return statsDict.At(key)->GetValueWithAnotherModifiers(own);
}

void Simulator::GetBestEquip() {
    // Shoes are left out because they have no key stat to compare by.
    for (const ItemType type : {ItemType::Shield, ItemType::Armor, ItemType::Weapon}) {
        std::shared_ptr<Item>& current = type == ItemType::Shield  ? currentShield
                                         : type == ItemType::Armor ? currentArmor
                                                                   : currentWeapon;
        double currentValue = current ? GetMainStatTotalValue(*current) : 0;
        // The keys come in the order the items were made, so of two equal items in an empty slot
        // the earlier one is worn.
        for (const ItemKey& key : slotOrder) {
            if (std::get<ItemType>(key) != type)
                continue;
            const std::shared_ptr<Item>& candidate = inventorySlots.at(key);
            if (!current) {
                current = candidate;
                currentValue = GetMainStatTotalValue(*current);
            }
            // Only a strictly better item replaces the one worn, also one chosen in an earlier step.
            if (const double value = GetMainStatTotalValue(*candidate); currentValue < value) {
                current = candidate;
                currentValue = value;
            }
        }
    }
    // The old modifiers can stay on until here, since the comparison above works on clean values.
    // They must go before the new ones come, or an item that stays worn would count twice.
    ClearAllItemModifiers();
    EquipCurrentItems();
}

void Simulator::ClearAllItemModifiers() {
    for (auto& [type, stat] : statsDict)
        stat->ClearAllModifiersBySource(itemsSource);
}

// Adds without clearing, so ClearAllItemModifiers has to run first.
void Simulator::EquipCurrentItems() {
    for (const auto& [item, key] :
         {std::pair{&currentArmor, StatType::Health}, std::pair{&currentWeapon, StatType::Attack},
          std::pair{&currentShield, StatType::Defence}}) {
        if (!*item)
            continue;
        for (const auto& modifier : (*item)->StatModifiers()) {
            // Modifiers of stats that are not available are passed over, and with
            // onlyKeyStatFromItems so is everything but the key stat of the slot.
            if (std::ranges::find(availableStats, modifier->statType) == availableStats.end()
                || (onlyKeyStatFromItems && modifier->statType != key))
                continue;
            // The item keeps the modifier alive; the stat shares it.
            modifier->source = itemsSource;
            statsDict.At(modifier->statType)->modifiers.push_back(modifier);
        }
    }
}

double Simulator::GetWeaponFlatAttackBonus(const Item* weapon) {
    if (!weapon)
        return 0;
    double bonus = 0;
    for (const auto& modifier : weapon->StatModifiers())
        if (modifier->statType == StatType::Attack && modifier->modifierType == ModifierType::FlatAddBefore)
            bonus += modifier->Value();
    return bonus;
}

// The way in for gifts. If the kind has a stock entry, the piece goes there, even if the entry
// holds 0; otherwise the other overload makes the item.
void Simulator::GetItem(ItemType type, Age itemAge, ItemSetTag tag) {
    const ItemKey key{type, itemAge, tag};
    if (maxAllowedAgeLimit < itemAge)
        return;
    // A stock left by drops, even a fraction, waits for the next farming to make the item.
    if (const auto stock = inventory.find(key); stock != inventory.end()) {
        stock->second += 1;
        return;
    }
    GetItem(key);
}

void Simulator::GetItem(const ItemKey& key) {
    const auto& [type, itemAge, tag] = key;
    if (maxAllowedAgeLimit < itemAge)
        return;
    // A kind has one item at most; further pieces become stock for TryMerge.
    if (inventorySlots.contains(key)) {
        inventory[key] += 1;
        return;
    }
    inventory[key] = 1;
    auto item = std::make_shared<Item>(-1, type, itemAge, tag, 0, 0);
    item->Initialize();
    inventorySlots.emplace(key, std::move(item));
    // Kept in step with inventorySlots: a key is listed once and has its item there, which lets
    // the loops over slotOrder use at().
    slotOrder.push_back(key);
}

// Does one merge at most per call, even if the stock would pay for more. The item must exist
// already, since at() throws otherwise.
void Simulator::TryMerge(const ItemKey& key) {
    Item& item = *inventorySlots.at(key);
    const auto& [type, itemAge, tag] = key;
    // Priced for one above the present maximum level, so it has to be read before the merge. With
    // a price of 5, a stock of 7 falls to 2 and the consumed count grows by 5.
    const int price = Balance::Items::GetMergePrice(type, itemAge, tag, item.MaxLevel() + 1);
    double& stock = inventory[key];
    if (stock < price)
        return;
    const double before = stock;
    item.SimulatorMerge();
    stock -= price;
    itemsConsumedByItem[key] += price;
    if (run->DebugOn)
        Log::Warning("[Merge] {}:{}:{} lvl {} max {} stock {} -> {}", EnumName(itemAge), EnumName(type), EnumName(tag),
                     item.Level(), item.MaxLevel(), before, stock);
}

double Simulator::GetItemsConsumedByAge(Age itemAge) const {
    double sum = 0;
    for (const auto& [key, count] : itemsConsumedByItem)
        if (std::get<Age>(key) == itemAge)
            sum += count;
    return sum;
}

double Simulator::SumItemsByAge(Age itemAge) const {
    double sum = 0;
    for (const auto& [key, count] : inventory)
        if (std::get<Age>(key) == itemAge)
            sum += count;
    return sum;
}

// Works from the modifiers as they are now, not from the values GetStatsValues stored, which is
// what lets the callers take modifiers off and measure again. An attack of 10 with 5 percent
// chance and 200 percent crit damage gives 10.5.
double Simulator::CalculateDPS() const {
    const double a = Value(StatType::Attack);
    return a + a * (Value(StatType::CritChance) / 100) * ((Value(StatType::CritDamage) - 100) / 100);
}

double Simulator::CalculateDPSWithoutBaseStat(StatType statType) const {
    switch (statType) {
    case StatType::Attack: {
        // Attack goes back to level 1 but keeps its modifiers, so what is measured is the levels
        // bought.
        const double a = statsDict.At(StatType::Attack)->GetValueByLevel1();
        return a + a * (Value(StatType::CritChance) / 100) * ((Value(StatType::CritDamage) - 100) / 100);
    }
    case StatType::CritChance:
    // Without either half of the crit there is no crit bonus, which leaves the plain attack.
    case StatType::CritDamage: return attackValue;
    // Other stats do not enter the damage, so their impact comes out as 0.
    default: return dps;
    }
}

double Simulator::CalculateDPSWithoutSource(StatType statType, std::string_view source) {
    StatInfo::Modifiers& modifiers = statsDict.At(statType)->modifiers;
    StatInfo::Modifiers taken;
    std::erase_if(modifiers, [&](const auto& modifier) {
        const bool isOfSource = modifier->source == source;
        if (isOfSource)
            taken.push_back(modifier);
        return isOfSource;
    });
    const double without = CalculateDPS();
    // The modifiers return at the end of the list; the changed order does not matter, since
    // GetValueByLevel sums them by type.
    modifiers.insert(modifiers.end(), taken.begin(), taken.end());
    return without;
}

// The share of the damage that is owed to one contribution: with a dps of 200 and 150 without it,
// 0.25. Without a source the stat's levels are measured; a source other than items and research
// gives 0.
double Simulator::CalculateDPSImpact(StatType statType, std::string_view source) {
    if (dps <= 0)
        return 0;
    double without = 0;
    if (source.empty())
        without = CalculateDPSWithoutBaseStat(statType);
    else if (source == itemsSource || source == researchSource)
        without = CalculateDPSWithoutSource(statType, source);
    else
        return 0;
    return std::max(0.0, 1 - without / dps);
}

double Simulator::CalculateWeaponFlatAttackImpact() const {
    if (!currentWeapon || dps <= 0)
        return 0;
    const StatInfo::Modifiers& modifiers = statsDict.At(StatType::Attack)->modifiers;
    const double percent = SumOf(modifiers, ModifierType::PercentAdd, 100);
    const double flat = SumOf(modifiers, ModifierType::FlatAddBefore);
    const double weaponFlat = GetWeaponFlatAttackBonus(currentWeapon.get());
    // The attack without the weapon's flat bonus, on a base of 10.
    const double a = std::max(0.0, 10 * percent + (flat - weaponFlat + 10));
    const double c = std::min(Value(StatType::CritChance) / 100, 1.0);
    const double k = (Value(StatType::CritDamage) - 100) / 100;
    return Clamp01(1 - (a + a * c * k) / dps);
}

// Takes one research out of its stat, works the damage out again and returns the share that went.
// A research that is unknown, at level 0 or without a stat action gives 0.
double Simulator::CalculateResearchImpactByAgeStat(Age unlockAge, StatType statType) const {
    const auto found = researchByAgeStat.find({unlockAge, statType});
    if (found == researchByAgeStat.end() || !found->second || found->second->levelSim == 0 || dps <= 0)
        return 0;
    const Research& research = *found->second;
    const StatModifierResearch* action = TryStatAction(research);
    if (!action)
        return 0;
    double a = Value(StatType::Attack), c = Value(StatType::CritChance), k = Value(StatType::CritDamage);
    const double r = action->GetValueSim(research.levelSim);

    const StatInfo& stat = *statsDict.At(statType);
    const double flat = SumOf(stat.modifiers, ModifierType::FlatAddBefore);
    const double after = SumOf(stat.modifiers, ModifierType::FlatAddAfter);
    const double percent = SumOf(stat.modifiers, ModifierType::PercentAdd, 100);
    const double base = (stat.GetValueByLevel() - flat - after) / (1 + percent == 0 ? 1 : 1 + percent);
    const double without = action->GetStatModifierForSim(research.levelSim)->modifierType == ModifierType::PercentAdd
                               ? base + flat + base * (percent - r / 100) + after
                               : base * (1 + percent) + flat + after - r;
    // One of the three inputs is replaced; for a stat outside the damage formula they stay as they
    // are.
    if (statType == StatType::Attack)
        a = without;
    else if (statType == StatType::CritChance)
        c = without;
    else if (statType == StatType::CritDamage)
        k = without;
    return Clamp01(1 - (a + (k - 100) / 100 * (a * std::min(c / 100, 1.0))) / dps);
}

// Takes the research off both crit stats before the single measurement. Chance and damage multiply
// each other, so two separate impacts would not add up to this one.
double Simulator::CalculateCritResearchImpact() {
    if (dps <= 0)
        return 0;
    StatInfo::Modifiers taken[2];
    const StatType crits[] = {StatType::CritChance, StatType::CritDamage};
    for (int index = 0; index < 2; ++index)
        std::erase_if(statsDict.At(crits[index])->modifiers, [&](const auto& modifier) {
            const bool isResearch = modifier->source == researchSource;
            if (isResearch)
                taken[index].push_back(modifier);
            return isResearch;
        });
    const double without = CalculateDPS();
    // The index ties each list to its stat, so every modifier goes back where it came from.
    for (int index = 0; index < 2; ++index) {
        StatInfo::Modifiers& modifiers = statsDict.At(crits[index])->modifiers;
        modifiers.insert(modifiers.end(), taken[index].begin(), taken[index].end());
    }
    return Clamp01(1 - without / dps);
}

double Simulator::GetResearchValue(std::string_view researchId) const {
    const auto found = std::ranges::find(researchList, researchId, &ResearchEntry::id);
    if (found == researchList.end())
        return 0;
    const StatModifierResearch* action = TryStatAction(*found->research);
    return action ? action->GetStatModifierForSim(found->research->levelSim)->Value() : 0;
}

int Simulator::GetResearchLevel(std::string_view researchId) const {
    const auto found = std::ranges::find(researchList, researchId, &ResearchEntry::id);
    return found == researchList.end() ? 0 : found->research->levelSim;
}

// Unlike GetResearchValue, this throws for a research whose action is not a stat modifier.
double Simulator::GetResearchValueByAgeStat(Age unlockAge, StatType statType) const {
    const auto found = researchByAgeStat.find({unlockAge, statType});
    if (found == researchByAgeStat.end())
        return 0;
    return StatAction(*found->second).GetStatModifierForSim(found->second->levelSim)->Value();
}

int Simulator::GetResearchLevelByAgeStat(Age unlockAge, StatType statType) const {
    const auto found = researchByAgeStat.find({unlockAge, statType});
    return found == researchByAgeStat.end() ? 0 : found->second->levelSim;
}

double Simulator::IntegrityPercent(double earned, double consumed) {
    if (earned <= 0)
        return 100;
    const double c = std::max(0.0, consumed);
    // Comes to the larger of the two over what was earned: 10 earned and 4 consumed give 100,
    // while 10 earned and 12 consumed give 120. A result above 100 means that more was consumed
    // than earned.
    return (c + std::max(0.0, earned - c)) * 100 / earned;
}

// Crit chance and crit damage are in percent here, as in the stats, not the fractions that
// GetStatsValues stores.
double Simulator::GetBaseValueForStat(StatType statType) {
    switch (statType) {
    case StatType::Health: return 100;
    case StatType::Attack: return 10;
    case StatType::HealthRegeneration: return 1.5;
    case StatType::CritChance: return 5;
    case StatType::CritDamage: return 200;
    default: return 0;
    }
}

// The cost grows by 7 percent a level and the power below by 5, so attack gets dearer per point:
// at level 10 the cost is about 19.7 and the power about 16.3.
double Simulator::GetAttackLevelUpCost(int lvl) {
    return 10 * std::pow(1.07, lvl);
}

double Simulator::GetAttackPower(int lvl) {
    return 10 * std::pow(1.05, lvl);
}
