/*
 * Compares what the spawners of the loaded scene yield per minute with the rows of the simulator,
 * by age, and logs both side by side. The scene getters walk the spawners anew on each call, while
 * the simulated getters read lists that are filled on first use and then kept. Both give maps
 * keyed by age, and the Print methods walk the named ages in order and read a missing key as zero.
 * The Fill methods store matching spawners in the simulator instead, and the path getters turn
 * those stored lists into object paths, so the matching Fill has to run first.
 */
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/simulators/economy/Simulator.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

namespace {

// Rates smaller than this count as zero when a deviation is worked out, which keeps the division
// away from a zero divisor.
constexpr double nearlyZero = 1e-12;

/// Rounded to that many decimals, halves to even, and written as short as it reads back.
std::string Number(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // With one decimal, 0.25 becomes 2.5, rounds to the even 2 and comes back as 0.2.
    const double rounded = std::nearbyint(value * scale) / scale;
    // Negative zero compares equal to 0, so -0.04 at one decimal prints as "0" and not as "-0".
    return fmt::format("{}", rounded == 0 ? 0.0 : rounded);
}

/// Every named age, from the first to the last.
std::vector<Age> ReportedAges() {
    std::vector<Age> ages;
    for (const auto& member : EnumTable::Of<Age>().Members())
        ages.push_back(static_cast<Age>(member.value));
    // The totals and the reports follow this order, so it must not depend on the order in which
    // the enum table lists its members.
    std::ranges::sort(ages);
    return ages;
}

// Drops the fraction of the minute before the lookup, so 12.9 falls in the age of minute 12. Scene
// spawners and simulated obstacles both go through here, which keeps equal minutes in equal ages.
Age ShiftedAge(double minute) {
    return static_cast<Age>(Simulator::GetAgeByMinShifted(Math::Truncate(minute)));
}

std::vector<Ref<EnemySpawner>> Spawners() {
    return Scenes::FindAll<EnemySpawner>();
}

// A spawner that does not come back has no steady rate, so the per-minute figures leave it out.
bool Respawns(const EnemySpawner& spawner) {
    return !spawner.doNotRespawn;
}

// The delay is in seconds: 5 units every 30 seconds give 60 / 30 * 5 = 10 a minute. A delay under
// one second counts as one second, which avoids a division by zero and caps the rate at 60 times
// the amount.
double PerMinute(const EnemySpawner& spawner, double amount) {
    return 60.f / std::max(spawner.RespawnDelay(), 1.f) * amount;
}

// Empty references are skipped, so the result can be shorter than the list.
std::vector<std::string> PathsOf(const Simulator::EnemySpawnersList& list) {
    std::vector<std::string> paths;
    for (const Ref<EnemySpawner>& spawner : list.spawners)
        if (spawner)
            paths.push_back(spawner->Object().Path());
    return paths;
}

/// The currencies of either side, in ascending order of value; Food is left out of these reports.
std::set<Currency> CurrenciesButFood(const std::map<Currency, double>& scene,
                                     const std::map<Currency, double>& simulated) {
    // Taking both sides keeps a currency that only one of them pays; it then gets a line with 0 on
    // the other side.
    std::set<Currency> currencies;
    for (const auto* side : {&scene, &simulated})
        for (const auto& [currency, amount] : *side)
            if (currency != Currency::Food)
                currencies.insert(currency);
    return currencies;
}

// Reads without inserting, so it works on const maps. A missing key gives a zero number or an
// empty inner map, and the result is a copy that a range-for can loop over directly.
template <class Map>
auto ValueOr(const Map& map, const typename Map::key_type& key) -> typename Map::mapped_type {
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

} // namespace

// Sums the plain rewards of respawning obstacles, Food included; the age comes from the minute of
// the spawner.
Simulator::AgeCurrencyIncome Simulator::GetSceneObstacleIncomePerMinuteByAgeCurrencyShifted() const {
    AgeCurrencyIncome income;
    for (const Ref<EnemySpawner>& spawner : Spawners()) {
        if (!spawner->isObstacle || !Respawns(*spawner))
            continue;
        auto& ofAge = income[ShiftedAge(spawner->minute)];
        for (const auto& [currency, amount] : spawner->reward)
            ofAge[currency] += PerMinute(*spawner, amount);
    }
    return income;
}

// Not const, because the first call may fill the obstacle rows. Rows already there are used as
// they are, and an empty list is filled again on the next call.
Simulator::AgeCurrencyIncome Simulator::GetSimObstacleIncomePerMinuteByAgeCurrencyShifted() {
    if (obstacles.empty())
        FillObstacleList();
    AgeCurrencyIncome income;
    for (const ObstacleSim& row : obstacles)
        income[ShiftedAge(row.openOnMinute)][row.currencyType] += row.incomePerMinute;
    return income;
}

// Groups by the age of the item itself, which each row carries, so no minute is shifted here.
// Getting the tuple element by type needs Age to occur in it exactly once.
std::map<Age, double> Simulator::GetSimItemsIncomePerMinuteByAge() {
    if (itemIncomeSources.empty())
        FillItemIncomeList();
    std::map<Age, double> income;
    for (const ItemIncomeSource& row : itemIncomeSources)
        income[std::get<Age>(row.type)] += row.incomePerMinute;
    return income;
}

// Expected items per minute, split over kinds by the drop preset. One-time drops are left out, as
// they give no lasting income.
Simulator::AgeItemIncome Simulator::GetSceneItemsIncomePerMinuteByAgeTypeTagShifted() const {
    AgeItemIncome income;
    for (const Ref<EnemySpawner>& spawner : Spawners()) {
        if (!spawner->isItemDrop || !Respawns(*spawner) || spawner->itemDropPreset == ItemDropPresetKind::None
            || spawner->itemDropOnce)
            continue;
        const float minutesPerKill = std::max(spawner->RespawnDelay() / 60.f, 0.0001f);
        // One item per full ten minutes of delay, and at least one. A delay of 300 seconds gives 1
        // item in 5 minutes, or 0.2 a minute; 1500 seconds give 2 items in 25 minutes, or 0.08 a
        // minute.
        const int perKill = std::max(1, static_cast<int>(std::floor(spawner->RespawnDelay() / 600.f)));
        const ItemDropPresetKind preset = spawner->itemDropPreset;
        // StoneBoss counts as one item per kill however long its delay is: at 1200 seconds that is
        // 1 / 20 = 0.05 a minute, where another preset would get 0.1.
        const double perMinute =
            preset == ItemDropPresetKind::StoneBoss ? 1 / minutesPerKill : perKill / minutesPerKill;
        auto& ofAge = income[ShiftedAge(spawner->minute)];
        const ItemSetTag tag = spawner->itemDropSetTag;
        // Splits the rate in proportion to the weights and adds to what other spawners of the age
        // gave. The StoneBoss weights sum to 5, so at 0.05 a minute its shoes get 0.05 * 2 / 5 =
        // 0.02 and the other kinds 0.01 each.
        const auto share = [&](std::vector<std::pair<std::pair<ItemType, ItemSetTag>, double>> weights) {
            double sum = 0;
            for (const auto& [kind, weight] : weights)
                sum += weight;
            sum = std::max(sum, 0.0001);
            for (const auto& [kind, weight] : weights)
                ofAge[kind] += perMinute * weight / sum;
        };
        using enum ItemType;
        switch (preset) {
        case ItemDropPresetKind::EqualFourBattle:
            share({{{Weapon, tag}, 1}, {{Armor, tag}, 1}, {{Shoes, tag}, 1}, {{Shield, tag}, 1}});
            break;
        case ItemDropPresetKind::EqualThreeNoShieldBattle:
            share({{{Weapon, tag}, 1}, {{Armor, tag}, 1}, {{Shoes, tag}, 1}});
            break;
        case ItemDropPresetKind::OnlyWeapon: share({{{Weapon, tag}, 1}}); break;
        // The two boss presets name their own tags and ignore the set tag of the spawner.
        case ItemDropPresetKind::StoneBoss:
            share({{{Weapon, ItemSetTag::Battle}, 1},
                   {{Armor, ItemSetTag::Battle}, 1},
                   {{Shoes, ItemSetTag::Battle}, 2},
                   {{Weapon, ItemSetTag::Economical}, 1}});
            break;
        case ItemDropPresetKind::IceAgeBoss:
            share({{{Armor, ItemSetTag::Battle}, 1},
                   {{Shoes, ItemSetTag::Battle}, 1},
                   {{Weapon, ItemSetTag::Economical}, 1},
                   {{Shield, ItemSetTag::Battle}, 1}});
            break;
        // Already filtered out at the top of the loop.
        case ItemDropPresetKind::None: break;
        }
    }
    return income;
}

Simulator::AgeItemIncome Simulator::GetSimItemsIncomePerMinuteByAgeTypeTag() {
    if (itemIncomeSources.empty())
        FillItemIncomeList();
    AgeItemIncome income;
    for (const ItemIncomeSource& row : itemIncomeSources) {
        const auto& [type, age, tag] = row.type;
        // The age picks the outer entry, so the inner key holds only type and tag, in the same
        // form as the scene getter uses.
        income[age][{type, tag}] += row.incomePerMinute;
    }
    return income;
}

// Adds up all currencies, Food too. An age without income gets no entry, and income under a value
// that is not a named age is dropped.
std::map<Age, double> Simulator::GetSceneResourcesIncomePerMinuteByAgeShiftedTotal() const {
    const AgeCurrencyIncome byCurrency = GetSceneObstacleIncomePerMinuteByAgeCurrencyShifted();
    std::map<Age, double> totals;
    for (const Age age : ReportedAges())
        for (const auto& [currency, amount] : ValueOr(byCurrency, age))
            totals[age] += amount;
    return totals;
}

std::map<Age, double> Simulator::GetSimResourcesIncomePerMinuteByAgeShiftedTotal() {
    const AgeCurrencyIncome byCurrency = GetSimObstacleIncomePerMinuteByAgeCurrencyShifted();
    std::map<Age, double> totals;
    for (const Age age : ReportedAges())
        for (const auto& [currency, amount] : ValueOr(byCurrency, age))
            totals[age] += amount;
    return totals;
}

// The left column is a number of spawners, one-time drops included, while the right one is a rate,
// so the two are not meant to be equal.
void Simulator::PrintItemsPerAgeCombined() {
    std::map<Age, int> sceneCounts;
    for (const Ref<EnemySpawner>& spawner : Spawners())
        if (spawner->isItemDrop && Respawns(*spawner))
            ++sceneCounts[ShiftedAge(spawner->minute)];
    const std::map<Age, double> simulated = GetSimItemsIncomePerMinuteByAge();
    Log::Info("[Simulator] Эпоха: шмотки на сцене | шмотки в симуляторе (в минуту)");
    for (const Age age : ReportedAges())
        Log::Info("{}: {} | {}", EnumName(age), ValueOr(sceneCounts, age), Number(ValueOr(simulated, age), 1));
}

void Simulator::PrintResourcesPerAgeCurrencyCombined() {
    const AgeCurrencyIncome scene = GetSceneObstacleIncomePerMinuteByAgeCurrencyShifted();
    const AgeCurrencyIncome simulated = GetSimObstacleIncomePerMinuteByAgeCurrencyShifted();
    Log::Info("[Simulator] Эпоха | Ресурс | Сцена/мин | Сим/мин");
    for (const Age age : ReportedAges()) {
        const auto sceneOfAge = ValueOr(scene, age), simulatedOfAge = ValueOr(simulated, age);
        const std::set<Currency> currencies = CurrenciesButFood(sceneOfAge, simulatedOfAge);
        for (const Currency currency : currencies)
            Log::Info("{} | {} | {} | {}", EnumName(age), EnumName(currency), Number(ValueOr(sceneOfAge, currency), 1),
                      Number(ValueOr(simulatedOfAge, currency), 1));
    }
}

// Three decimals, because item rates are small: 0.02 a minute would show as 0 with one.
void Simulator::PrintItemsPerAgeTypeTagCombined() {
    const AgeItemIncome scene = GetSceneItemsIncomePerMinuteByAgeTypeTagShifted();
    const AgeItemIncome simulated = GetSimItemsIncomePerMinuteByAgeTypeTag();
    Log::Info("[Simulator] Эпоха | Тип+Тег | Сцена/мин | Сим/мин");
    for (const Age age : ReportedAges()) {
        const auto sceneOfAge = ValueOr(scene, age), simulatedOfAge = ValueOr(simulated, age);
        std::set<std::pair<ItemType, ItemSetTag>> kinds;
        for (const auto* side : {&sceneOfAge, &simulatedOfAge})
            for (const auto& [kind, amount] : *side)
                kinds.insert(kind);
        for (const auto& kind : kinds)
            Log::Info("{} | {}+{} | {} | {}", EnumName(age), EnumName(kind.first), EnumName(kind.second),
                      Number(ValueOr(sceneOfAge, kind), 3), Number(ValueOr(simulatedOfAge, kind), 3));
    }
}

// These totals contain Food, which the reports by currency leave out, so the lines of those need
// not add up to them.
void Simulator::PrintResourcesPerAgeTotalsCombined() {
    const std::map<Age, double> scene = GetSceneResourcesIncomePerMinuteByAgeShiftedTotal();
    const std::map<Age, double> simulated = GetSimResourcesIncomePerMinuteByAgeShiftedTotal();
    Log::Info("[Simulator] Эпоха: ресурсы на сцене (в минуту) | ресурсы в симуляторе (в минуту)");
    for (const Age age : ReportedAges())
        Log::Info("{}: {} | {}", EnumName(age), Number(ValueOr(scene, age), 1), Number(ValueOr(simulated, age), 1));
}

void Simulator::PrintAllResourcesSceneVsSimulator() {
    const AgeCurrencyIncome scene = GetSceneObstacleIncomePerMinuteByAgeCurrencyShifted();
    const AgeCurrencyIncome simulated = GetSimObstacleIncomePerMinuteByAgeCurrencyShifted();
    Log::Info("[Compare Resources FULL] Эпоха | Валюта | scene/min | sim/min | Δ | %");
    for (const Age age : ReportedAges()) {
        const auto sceneOfAge = ValueOr(scene, age), simulatedOfAge = ValueOr(simulated, age);
        const std::set<Currency> currencies = CurrenciesButFood(sceneOfAge, simulatedOfAge);
        for (const Currency currency : currencies) {
            const double s = ValueOr(sceneOfAge, currency), c = ValueOr(simulatedOfAge, currency);
            // The deviation is relative to the simulated rate: 12 in the scene against 10
            // simulated gives "20%", and 8 gives "-20%". With nothing simulated it is "inf%" if
            // the scene pays something and "0%" if neither does. It uses the unrounded rates, so
            // it can differ slightly from one worked out from the printed columns.
            const std::string deviation = std::abs(c) > nearlyZero   ? Number((s - c) * 100 / c, 1) + "%"
                                          : std::abs(s) > nearlyZero ? "inf%"
                                                                     : "0%";
            Log::Info("{} | {} | {} | {} | {} | {}", EnumName(age), EnumName(currency), Number(s, 3), Number(c, 3),
                      Number(s - c, 3), deviation);
        }
    }
}

// Lists single rows without summing them, in stored order and without Food and Wood, as one log
// message.
void Simulator::PrintAllResourceSourcesSim() {
    if (obstacles.empty())
        FillObstacleList();
    std::string message = "[Simulator] ресурс/минута/кол-во в минуту";
    for (const ObstacleSim& row : obstacles)
        if (row.currencyType != Currency::Food && row.currencyType != Currency::Wood)
            message += fmt::format("\n{}/{}/{}", EnumName(row.currencyType), Math::Truncate(row.openOnMinute),
                                   Number(row.incomePerMinute, 3));
    Log::Info("{}", message);
}

// Selects by CountsAsIncome and takes amounts from IncomeOf, not by the obstacle flag and the
// plain reward as the reports by age do, so the figures of the two can differ. Mammoth warnings
// come out before the list, which is logged once at the end.
void Simulator::PrintAllResourceSourcesScene() {
    std::string message = "[Scene] ресурс/минута/кол-во в минуту (spawners)";
    for (const Ref<EnemySpawner>& spawner : Spawners()) {
        if (!Respawns(*spawner))
            continue;
        if (!CountsAsIncome(*spawner))
            continue;
        const Price used = IncomeOf(*spawner);
        if (spawner->IsPreset(EnemyStatsPresetType::Mammoth)) {
            // A warning, not an error: it marks the line for the designer, and an error would fail the tool run.
            Log::Warning("{}: UnitHealth: {} / 10 * UnitRewardCoef: {}", spawner->Object().Name(),
                         spawner->UnitHealth(), spawner->UnitRewardCoef());
        }
        for (const auto& [currency, amount] : used)
            if (currency != Currency::Wood)
                message += fmt::format("\n{}/{}/{}/{}", EnumName(currency), spawner->minute,
                                       Number(PerMinute(*spawner, amount), 3), spawner->Object().Name());
    }
    Log::Info("{}", message);
}

// Replaces the result of the previous call. Only the presence of the currency in the reward
// counts, not its amount.
void Simulator::FillSpawnersByRewardCurrency(Currency currency) {
    spawnersWithReward.spawners.clear();
    for (const Ref<EnemySpawner>& spawner : Spawners())
        if (Respawns(*spawner) && spawner->reward.Contains(currency))
            spawnersWithReward.spawners.push_back(spawner);
}

// MammalAge stands for no filter: it takes the item-drop spawners of every age. Another age takes
// those whose shifted age equals it. Each match is also logged with its position, so that it can
// be found in the scene.
void Simulator::FillItemDropSpawnersByAge(Age age) {
    itemDropSpawnersByAge.spawners.clear();
    for (const Ref<EnemySpawner>& spawner : Spawners()) {
        if (!spawner->isItemDrop || !Respawns(*spawner)
            || (age != Age::MammalAge && ShiftedAge(spawner->minute) != age))
            continue;
        const Vec3 position = spawner->Object().Position();
        Log::Warning("{}: x[{}], z[{}], min:{}", spawner->Object().Name(), position.x, position.z, spawner->minute);
        itemDropSpawnersByAge.spawners.push_back(spawner);
    }
    Log::Info("[Simulator] Found {} item-drop spawners for {}.", itemDropSpawnersByAge.spawners.size(), EnumName(age));
}

// Gives what the last FillSpawnersByRewardCurrency stored and does not search the scene itself.
std::vector<std::string> Simulator::SpawnersWithRewardPaths() const {
    return PathsOf(spawnersWithReward);
}

// Depends on FillItemDropSpawnersByAge in the same way.
std::vector<std::string> Simulator::ItemDropSpawnersByAgePaths() const {
    return PathsOf(itemDropSpawnersByAge);
}
