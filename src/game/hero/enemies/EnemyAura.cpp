/*
 * Spreads one unit's aura over the units of the spawners that its own spawner lists, and gives
 * each aura its colour. A spawn or a kill in such a spawner leads to `Apply`, which builds that
 * group's lines anew from the units now present; `End` takes the same path with `None`.
 */
#include "game/hero/enemies/EnemyAura.h"

#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/ui/effects/BezierLineFollower.h"

Color GetAuraColor(AuraType aura) {
    switch (aura) {
    case AuraType::HealBuff: return {0.6f, 0.9f, 0.2f};
    case AuraType::AttackBuff:
    case AuraType::AttackAggroRadiusBuff: return {0.9f, 0.3f, 0.2f};
    default: return {};
    }
}

EnemyAura::EnemyAura(SceneObject& source, const EnemySpawner& spawner, Prefab<BezierLineFollower> linePrefab)
    : source(&source), aura(spawner.auraType), linePrefab(std::move(linePrefab)) {
    for (const Ref<EnemySpawner>& affected : spawner.auraAffectedSpawners) {
        // Captures the index, not a reference, because the vector may move its elements as later
        // groups are added.
        const auto renew = [this, index = groups.size()] { Apply(groups[index], aura); };
        groups.push_back({.spawner = affected});
        affected->UnitSpawned.Subscribe(this, renew);
        affected->UnitKilled.Subscribe(this, renew);
        // Covers the units that spawned before the subscription.
        renew();
    }
}

void EnemyAura::End() {
    EndLifetime();
    for (Group& group : groups)
        if (group.spawner)
            Apply(group, AuraType::None);
}

void EnemyAura::Apply(Group& group, AuraType applied) const {
    for (const Ref<BezierLineFollower>& line : std::exchange(group.lines, {}))
        line->Object().Destroy();
    for (const Ref<Enemy>& unit : group.spawner->CurrentEnemies()) {
        unit->SetAura(applied);
        // Without a prefab the aura still takes hold, but draws no line.
        if (applied == AuraType::None || !linePrefab)
            continue;
        const auto line = linePrefab.Instantiate({.parent = source, .position = source->Position() + Math::up});
        line->SetColor(GetAuraColor(applied));
        line->SetFollowTarget(&unit->Object());
        unit->SetAuraLine(line);
        group.lines.push_back(line);
    }
}
