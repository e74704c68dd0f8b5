#pragma once

#include "engine/data/Assets.h"
#include "game/core/pools/ScriptablePool.h"
#include "game/hero/combat/Weapon.h"

class AProjectilesPool;

/// The arithmetic of homing shots.
namespace Flight {

/// The height on a curve that bends toward the target's chest, the later the higher its `curvature`.
/// `remaining` is the square of the share of the way that is left.
float CurveHeight(float startHeight, float targetHeight, float remaining, float curvature);
/// This frame's move along a unit vector, but never past a point that is `flatDistance` away on the ground.
Vec3 Step(Vec3 direction, float speed, float flatDistance);

} // namespace Flight

/// A pooled shot that homes in on its target and calls the attacker back on arrival. It vanishes without a hit when the
/// target does, or when the hero dies.
class AProjectile : public Component {
public:
    static void Describe(Fields<AProjectile>& fields);

    /// Goes straight back to the pool if the target is no more.
    void Setup(Ref<IAttackTarget> newTarget, AttackCallback callback, Ref<const AProjectilesPool> home);
    /// `spin` is degrees a second about each axis.
    void Launch(Vec3 spin = {});
    /// Ends its flight, so that a weapon can hold it.
    void Disarm();
    bool IsTargetExist() const { return target && target->IsAlive(); }

protected:
    /// Moves along `direction`, but never past a point that is `flatDistance` away on the ground.
    void Advance(Vec3 direction, float flatDistance);

    /// Metres a second.
    float speed = 5;
    Vec3 initPos{};
    float initFlatDist = 0;

private:
    void OnLateFrame() override;
    /// `toTarget` is flat.
    virtual void Fly(Vec3 toTarget, float targetHeight) = 0;

    /// None when there is nothing left to hit.
    Ref<SceneObject> Destination() const;
    Vec3 FlatOffsetTo(const SceneObject& point) const;
    void ReturnToPool();

    float distanceToHit = 0.1f;

    Ref<IAttackTarget> target;
    AttackCallback attackCallback;
    Ref<const AProjectilesPool> pool;
    Vec3 rotation{}, currentRotationOffset{};
    bool isLaunched = false;
};

/// An arrow, a spear or a bullet: it keeps its height and bends toward the target's chest near the end.
class RangeWeaponProjectile : public AProjectile {
public:
    static void Describe(Fields<RangeWeaponProjectile>& fields);

private:
    void Fly(Vec3 toTarget, float targetHeight) override;

    float curvature = 4.5f;
};

/// A cannonball: it climbs and comes down at the height it started from.
class ParabolicProjectile : public AProjectile {
public:
    static void Describe(Fields<ParabolicProjectile>& fields);

private:
    void Fly(Vec3 toTarget, float targetHeight) override;

    /// The top of the arc above the start.
    float rise = 10;
};

/// A data asset that holds the projectiles of one prefab.
class AProjectilesPool : public ScriptablePool<AProjectile> {};

class ProjectilesPool : public AProjectilesPool {
public:
    static void Describe(Fields<ProjectilesPool>& fields);
};

class ParabolicProjectilesPool : public AProjectilesPool {
public:
    static void Describe(Fields<ParabolicProjectilesPool>& fields);
};
