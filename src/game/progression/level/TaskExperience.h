#pragma once

#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"

class LevelManager;

/// Where the player's level grows: each collected task of the location is a point of experience. The bar of the
/// head-up display shows only where one stands.
class TaskExperience : public Component {
public:
    static void Describe(Fields<TaskExperience>& fields);

    /// Gives what the tasks collected so far have not yet given.
    void Settle();

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    Ref<LevelManager> levelManager;
    Ref<SceneObject> bar;
    /// The tasks already paid in experience; a prestige resets it with the level.
    SavedInt givenForTasks;
};
