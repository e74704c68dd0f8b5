#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/simulators/economy/Simulator.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace {

/// The minutes that a player plays on from a minute, as the age stretches do: the fights' Food is their mean.
constexpr int stretchMinutes = 15;
/// A group that stands again slower than this is not farmed: it drops arms, or waits for days.
constexpr float quickestFarmRespawn = 60;
/// A group of a minute whose hero deals half again the damage of the hero at the end of the age's first stretch is a
/// later one, too strong for the hero who arrives, farmed from its own minute on.
constexpr double laterGroupGrowth = 1.5;
/// What an age's groups pay at the least, as a share of the fights' Food: walks between them and rests take the
/// rest of a player's time. From the Renaissance its foes close in and shoot, so a player rests more and takes less
/// of what they pay.
constexpr double leastSupply = 1;
constexpr int firstAgeOfChasers = 7;
constexpr double leastSupplyOfChasers = 1.5;

bool IsFarmGroup(const EnemySpawner& spawner, const std::set<const EnemySpawner*>& protectors) {
    return !spawner.isObstacle && !spawner.doNotRespawn && !spawner.isWaterEnemy && !spawner.isItemDrop
           && !spawner.handAll && !Simulator::IsBossClass(spawner, protectors)
           && !spawner.IsPreset(EnemyStatsPresetType::Byki) && spawner.RespawnDelay() <= quickestFarmRespawn;
}

struct FarmGroup {
    const EnemySpawner* spawner;
    double pays;
    bool isLater;
};

} // namespace

void Simulator::PrintFarmSupply() {
    if (sceneRowsFrom <= 0) {
        // The first location's groups stand at the minutes whose hit suits the road's hero, not the schedule's.
        Log::Info("[Farm supply] only a location that carries the ages on from a later minute follows the schedule");
        return;
    }
    if (runInfo.empty())
        throw std::logic_error("The farm supply reads a run's minutes: simulate first");
    const auto dpsAt = [&](int minute) {
        return runInfo.at(static_cast<std::size_t>(std::clamp(minute, 0, static_cast<int>(runInfo.size()) - 1))).dps;
    };
    const int arrival = GetAgeByMin(sceneRowsFrom);
    const auto firstOf = [&](int age) {
        return age == arrival ? sceneRowsFrom : GetEpochBounds(static_cast<Age>(age)).first;
    };

    // An enemy of a minute before the arrival stands for the hero who arrives; the others for their age.
    std::map<int, std::vector<FarmGroup>> byAge;
    const std::set<const EnemySpawner*> protectors = Protectors();
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>()) {
        if (!spawner || !IsFarmGroup(*spawner, protectors))
            continue;
        const int age = spawner->minute < sceneRowsFrom ? arrival : GetAgeByMinShifted(spawner->minute);
        const double pays = 60 / spawner->RespawnDelay() * spawner->RewardForHealth();
        const int firstStretchEnd = firstOf(age) + stretchMinutes;
        const bool isLater =
            spawner->minute > firstStretchEnd && dpsAt(spawner->minute) >= laterGroupGrowth * dpsAt(firstStretchEnd);
        byAge[age].push_back({spawner.Get(), pays, isLater});
    }

    Log::Info("[Farm supply] age | from minute | groups | they pay a minute | the fights' Food a minute | share");
    for (const auto& [age, groups] : byAge) {
        std::set<int> starts = {firstOf(age)};
        for (const FarmGroup& group : groups)
            if (group.isLater)
                starts.insert(group.spawner->minute);
        for (const int start : starts) {
            std::vector<std::string> names;
            double pays = 0;
            for (const FarmGroup& group : groups)
                if (!group.isLater || group.spawner->minute <= start) {
                    names.push_back(group.spawner->Object().Name());
                    pays += group.pays;
                }
            double fights = 0;
            for (int minute = start; minute < start + stretchMinutes; ++minute)
                fights += FightFoodPerSecond(dpsAt(minute), minute * 60) * 60 / stretchMinutes;
            const double share = fights > 0 ? pays / fights : 0;
            const std::string ageName = EnumName(static_cast<Age>(age));
            Log::Info("[Farm supply] {} | {} | {} | {:.0f} | {:.0f} | {:.2f}", ageName, start, fmt::join(names, ", "),
                      pays, fights, share);
            const double least = age >= firstAgeOfChasers ? leastSupplyOfChasers : leastSupply;
            if (share < least)
                Log::Error("[Farm supply] {} from minute {}: its groups pay {:.2f} of the fights' Food, below {}",
                           ageName, start, share, least);
        }
    }
}
