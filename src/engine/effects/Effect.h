#pragma once

#include "engine/base/Time.h"
#include "engine/scene/Component.h"

class EffectMesh;
struct Bounds;

/// Base of the things that are drawn together, in one call, after the models: particles, trails, lines and billboards.
class Effect : public Component {
public:
    static void Describe(Fields<Effect>& fields);

    /// Runs once a frame, after the cameras have moved.
    virtual void Advance() {}
    virtual void Draw(EffectMesh& mesh) const = 0;

protected:
    /// What moves further in one frame has been put somewhere else, and leaves nothing along the way.
    static constexpr float leapDistance = 4;

    void OnEnable() override;

    /// Whether its object is in or near the picture of some camera. Never in a headless run.
    bool IsNearView() const;
    static bool IsNearView(const Bounds& bounds);
    /// The largest factor by which its object is scaled.
    float Scale() const;

    TimeKind clock = TimeKind::Game;

private:
    friend struct EffectList;
    /// Whether the list of effects holds it; one that is switched off leaves it at the next frame.
    bool isListed = false;
};
