#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

class Enemy;

/// Knows which enemy units are on screen, for the hero's choice of target and for area attacks.
class WorldManager : public Component, public Singleton<WorldManager> {
public:
    static void Describe(Fields<WorldManager>& fields);

    /// In the order they came into view, the dying and the spawning too (see Enemy::IsTargetable).
    /// Dealing damage does not change the list.
    const std::vector<Ref<Enemy>>& VisibleEnemies() const { return visibleEnemies; }

    void AddVisibleEnemy(Ref<Enemy> enemy) { visibleEnemies.push_back(enemy); }
    void RemoveVisibleEnemy(Ref<Enemy> enemy);

private:
    void OnCreate() override { Service<WorldManager>::Replace(this); }

    std::vector<Ref<Enemy>> visibleEnemies;
};
