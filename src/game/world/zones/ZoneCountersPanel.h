#pragma once

#include "engine/scene/Component.h"

class EnemySpawner;
class Label;

/// Counts the living bosses, obstacles and other enemies of the island that it was last given.
class ZoneCountersPanel : public Component {
public:
    static void Describe(Fields<ZoneCountersPanel>& fields);

    /// An id that no island here has is ignored.
    void OnZoneChanged(const std::string& islandId);

private:
    void RefreshCounters();

    Ref<Label> bossesCounterText, obstaclesCounterText, enemiesCounterText;

    std::vector<Ref<EnemySpawner>> currentSpawners;
    std::vector<Subscription> subscriptions;
};
