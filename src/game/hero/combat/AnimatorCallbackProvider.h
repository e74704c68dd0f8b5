#pragma once

#include "engine/scene/Component.h"

#include <string>

/// Turns the clip events of the Animator on its object into plain events. Clips name the operations below.
class AnimatorCallbackProvider : public Component {
public:
    static void Describe(Fields<AnimatorCallbackProvider>& fields);

    void PushAttackEvent() { AttackEvent.Raise(); }
    void PushAttackPrepareEvent() { AttackPrepareEvent.Raise(); }
    void PushSpawnedEvent() { SpawnedEvent.Raise(); }
    void PushDiedEvent() { DiedEvent.Raise(); }
    void PushFinishedEvent() { FinishedEvent.Raise(); }
    void Footstep() { FootstepEvent.Raise(); }
    void WalkFootstep();
    void RunFootstep();

    /// Walking and running clips play together in a blend; this says whose steps are heard.
    void ChangeFootstepsState(bool isWalk) { isWalkFootsteps = isWalk; }

    Event<> AttackEvent;
    Event<> AttackPrepareEvent;
    Event<> SpawnedEvent;
    Event<> DiedEvent;
    Event<> FinishedEvent;
    Event<> FootstepEvent;

private:
    void OnCreate() override;
    void OnClipEvent(const std::string& name);

    bool isWalkFootsteps = true;
};
