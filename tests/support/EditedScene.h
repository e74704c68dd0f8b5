#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

class EnemySpawner;

/// Every field of every component of the scene opened for editing, by component, but the spawners' fields named in
/// `leftOut`: what a tool that writes only those must leave as it was.
std::map<std::string, std::string> FieldsBesideSpawners(const std::string& scene, const std::set<std::string>& leftOut);

/// The paths of the loaded spawners whose strengths a run leaves as typed: hand-set, inactive, so not in the run's
/// lists, or at a minute past the run's last.
std::vector<std::string> SpawnersThatARunLeavesAsTyped(const std::set<const EnemySpawner*>& listed, int lastMinute);

/// Puts every spawner of a run's lists by minute into `listed`, and answers the latest minute of the lists.
template <class MinutesSpawnersDict>
int AddListedSpawners(const MinutesSpawnersDict& lists, std::set<const EnemySpawner*>& listed) {
    int latest = 0;
    for (const auto& [minute, list] : lists) {
        latest = std::max(latest, minute);
        for (const auto& spawner : list.spawners)
            listed.insert(spawner.Get());
    }
    return latest;
}
