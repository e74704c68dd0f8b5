#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "game/world/Tags.h"

/// A pad: tells its owner when the hero steps onto or off the trigger collider of its object, and keeps its first
/// child gently pulsing. It does not remember who is inside.
class TriggerArea : public Component {
public:
    static void Describe(Fields<TriggerArea>& fields);

    Event<> Entered;
    Event<> Exited;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { tween.Kill(); }

    std::string targetTag = Tags::Player;
    Tween tween;
};
