/*
 * Takes a unit off the visible list, along with any duplicate entries.
 */
#include "game/hero/spawners/WorldManager.h"

#include "engine/scene/Register.h"

REGISTER_COMPONENT(WorldManager) {}

void WorldManager::RemoveVisibleEnemy(Ref<Enemy> enemy) {
    std::erase(visibleEnemies, enemy);
}
