#pragma once

#include "game/core/targets/TaskTarget.h"

#include <vector>

class Island;
class TriggerArea;

/// The way to the next location. It stays hidden until the task to enter it is the current one.
class PrestigePortal : public TaskTarget {
public:
    static void Describe(Fields<PrestigePortal>& fields);

    /// Throws for a floor without a portal.
    static Ref<PrestigePortal> Instance(int floor);
    /// Those of this location, from the lowest floor up.
    static std::vector<Ref<PrestigePortal>> All();

    Ref<Island> GetIsland() const { return island; }

    /// Draws the hero in, which ends in the prestige. Only the first call counts.
    void SuckPlayer();

private:
    void OnCreate() override;
    void OnEntered();
    void OnSuckCompleted();

    Ref<Island> island;
    Ref<TriggerArea> triggerArea;
    /// The part that spins, and takes the hero along.
    Ref<SceneObject> container;
    bool isSucking = false;
};
