#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Prefab.h"
#include "game/types/Combat.h"

class BezierLineFollower;
class EnemySpawner;

Color GetAuraColor(AuraType aura);

/// The aura that a unit keeps on the units of other spawners while it lives, with a line to each of them.
class EnemyAura : public Owner {
public:
    EnemyAura(SceneObject& source, const EnemySpawner& spawner, Prefab<BezierLineFollower> linePrefab);

    /// Takes the aura off everybody, for good.
    void End();

private:
    /// One of the spawners under the aura.
    struct Group {
        Ref<EnemySpawner> spawner;
        std::vector<Ref<BezierLineFollower>> lines;
    };

    /// With `None` there are no lines.
    void Apply(Group& group, AuraType applied) const;

    Ref<SceneObject> source;
    AuraType aura;
    Prefab<BezierLineFollower> linePrefab;
    std::vector<Group> groups;
};
