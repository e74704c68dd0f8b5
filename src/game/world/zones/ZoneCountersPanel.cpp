/*
 * Keeps three labels in step with the enemies of one island. A change of zone swaps both the list
 * of spawners and the subscriptions to their events; from then on a kill or a spawn at one of them
 * runs a full recount over the list.
 */
#include "game/world/zones/ZoneCountersPanel.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/world/islands/Island.h"

REGISTER_COMPONENT(ZoneCountersPanel) {
    fields.Required("bossesCounterText", &ZoneCountersPanel::bossesCounterText);
    fields.Required("obstaclesCounterText", &ZoneCountersPanel::obstaclesCounterText);
    fields.Required("enemiesCounterText", &ZoneCountersPanel::enemiesCounterText);
}

void ZoneCountersPanel::OnZoneChanged(const std::string& islandId) {
    const Ref<Island> island = Island::Find(islandId);
    if (!island)
        return;
    // Without the cancels, the spawners of the island left behind would go on causing recounts,
    // and a zone entered twice would be subscribed to twice. An unknown island returns before this
    // step, so the former one stays counted and followed.
    for (Subscription& subscription : std::exchange(subscriptions, {}))
        subscription.Cancel();
    currentSpawners = island->EnemySpawners();
    for (const Ref<EnemySpawner>& spawner : currentSpawners)
        for (auto* change : {&spawner->UnitKilled, &spawner->UnitSpawned})
            subscriptions.push_back(change->Subscribe(this, [this](Ref<EnemySpawner>) { RefreshCounters(); }));
    RefreshCounters();
}

void ZoneCountersPanel::RefreshCounters() {
    std::int64_t bosses = 0, obstacles = 0, enemies = 0;
    for (const Ref<EnemySpawner>& spawner : currentSpawners) {
        // The order of the tests decides: a spawner that is both a boss and an obstacle counts as
        // a boss. A boss spawner with 1 alive, an obstacle one with 3 and two others with 4 and 5
        // give 1, 3 and 9.
        std::int64_t& kind = spawner->isSideBoss || spawner->IsBoss() ? bosses
                             : spawner->isObstacle                    ? obstacles
                                                                      : enemies;
        kind += spawner->EnemyCurrentCount();
    }
    bossesCounterText->SetText(std::to_string(bosses));
    obstaclesCounterText->SetText(std::to_string(obstacles));
    enemiesCounterText->SetText(std::to_string(enemies));
}
