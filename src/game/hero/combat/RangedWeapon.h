#pragma once

#include "engine/audio/Audio.h"
#include "game/hero/combat/Projectiles.h"

class ParticleEffect;

/// A weapon whose hit is carried by a projectile, which it can hold in view before the shot.
class AShootingWeapon : public Weapon {
public:
    static void Describe(Fields<AShootingWeapon>& fields);

    bool IsPrepareable() const { return isPrepareable; }

    void Prepare() override;
    void UndoPrepare() override;
    /// Does nothing without a living target.
    void Attack(Ref<IAttackTarget> target, AttackCallback attackCallback) override;

private:
    void OnCreate() override;
    /// The projectile has just been set up and detached.
    virtual void Launch(AProjectile& projectile) = 0;

    bool IsHoldingProjectile() const;
    void TakeProjectile();

    Ref<SceneObject> projectileSpawnPoint;
    Ref<ParticleEffect> muzzleFx;
    Asset<AProjectilesPool> projectilesPool;
    bool isPrepareable = true;
    bool isPlayShotSound = true;
    SoundId shotSoundType = "bowshoot";
    Output shotSoundOutput = Output::Player;

    Ref<AProjectile> currentProjectile;
    Sound shotSound;
};

/// A bow, a gun or something thrown.
class RangedWeapon : public AShootingWeapon {
public:
    static void Describe(Fields<RangedWeapon>& fields);

private:
    void Launch(AProjectile& projectile) override { projectile.Launch(projectileRotation); }

    /// The spin in flight, in degrees a second.
    Vec3 projectileRotation{};
};

/// The boat's gun.
class BoatWeapon : public AShootingWeapon {
public:
    static void Describe(Fields<BoatWeapon>& fields);

private:
    void Launch(AProjectile& projectile) override;
};
