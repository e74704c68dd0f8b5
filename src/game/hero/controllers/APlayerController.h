#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/hero/combat/IAttackTarget.h"

#include <optional>

class AStats;
class Bridge;
class Joystick;
class NavAgent;
class ParticleEffect;

/// The hero in whichever form it has: on foot, on the mount or on the boat. PCM keeps exactly one of them active.
class APlayerController : public Component, public IAttackTarget {
public:
    /// Whether the player is steering this one. The others stay in the scene, unseen and frozen.
    bool IsActive() const { return isActive; }

    virtual PlayerState State() const = 0;
    virtual const AStats& Stats() const = 0;
    virtual Ref<::Joystick> Joystick() const = 0;
    virtual Ref<NavAgent> NavMeshAgent() const = 0;
    virtual Ref<ParticleEffect> TrailFx() const = 0;

    virtual double MaxHealth() const = 0;
    virtual double CurrentHealth() const = 0;
    /// Clamped to the Health stat. A lower value than before shows and sounds like a hit.
    virtual void SetCurrentHealth(double value) = 0;

    /// Makes a bridge that the hero has stepped on its respawn point.
    virtual void SetLastBridge(Ref<Bridge> bridge) = 0;

    /// Sets the hero down somewhere else, with its navigation agent on.
    void PlaceAt(Vec3 position, std::optional<Quat> rotation = {});

protected:
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

private:
    friend class PCM;

    bool isActive = false;
};
