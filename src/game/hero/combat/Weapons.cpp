/*
 * Runs the shot cycle of the weapons that fire projectiles. A projectile comes from the pool onto
 * the spawn point, either ahead of time in Prepare or at the last moment in Attack. Attack then
 * hands it the target and the callback, lets go of it and leaves the launch to the subclass. The
 * next shot starts again with an empty hand.
 */
#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Register.h"
#include "game/hero/combat/RangedWeapon.h"

void Weapon::Describe(Fields<Weapon>& fields) {
    fields.Optional("attackAnimation", &Weapon::attackAnimation);
}

REGISTER_COMPONENT(MeleeWeapon) {
    fields.Base<Weapon>();
}

void AShootingWeapon::Describe(Fields<AShootingWeapon>& fields) {
    fields.Base<Weapon>();
    fields.Required("projectileSpawnPoint", &AShootingWeapon::projectileSpawnPoint);
    fields.Optional("muzzleFx", &AShootingWeapon::muzzleFx);
    fields.Required("projectilesPool", &AShootingWeapon::projectilesPool);
    fields.Optional("isPrepareable", &AShootingWeapon::isPrepareable);
    fields.Optional("isPlayShotSound", &AShootingWeapon::isPlayShotSound);
    fields.Optional("shotSoundType", &AShootingWeapon::shotSoundType);
    fields.Optional("shotSoundOutput", &AShootingWeapon::shotSoundOutput);
}

void AShootingWeapon::OnCreate() {
    if (isPlayShotSound)
        shotSound = Sound(shotSoundType, shotSoundOutput);
}

void AShootingWeapon::Prepare() {
    if (!isPrepareable)
        return;
    // Gives back a projectile that is still held, or a second Prepare in a row would leave the
    // first one hanging at the spawn point.
    UndoPrepare();
    Weapon::Prepare();
    TakeProjectile();
}

void AShootingWeapon::UndoPrepare() {
    Weapon::UndoPrepare();
    // A projectile that has left the spawn point is not returned, as it may be in use elsewhere;
    // the weapon just forgets it.
    if (IsHoldingProjectile()) {
        currentProjectile->Object().SetParent(nullptr);
        projectilesPool->Destroy(currentProjectile);
    }
    currentProjectile = nullptr;
}

void AShootingWeapon::Attack(Ref<IAttackTarget> target, AttackCallback attackCallback) {
    if (!target || !target->IsAlive())
        return;
    if (!IsHoldingProjectile())
        TakeProjectile();
    if (muzzleFx)
        muzzleFx->Play();
    shotSound.Play();

    const Ref<AProjectile> shot = std::exchange(currentProjectile, nullptr);
    isPrepared = false;
    shot->Setup(target, std::move(attackCallback), &*projectilesPool);
    // Detached before the launch, so that the shot no longer moves with the weapon.
    shot->Object().SetParent(nullptr);
    Launch(*shot);
}

// A pool that is at its cap may have handed the projectile to somebody else.
bool AShootingWeapon::IsHoldingProjectile() const {
    return currentProjectile && currentProjectile->Object().Parent() == projectileSpawnPoint;
}

void AShootingWeapon::TakeProjectile() {
    currentProjectile = projectilesPool->Create(projectileSpawnPoint);
    currentProjectile->Disarm();
    // Set on each take, because an earlier use may have left its own scale, as BoatWeapon::Launch
    // does, and because the projectile must be seen or hidden together with its weapon.
    currentProjectile->Object().SetLocalScale(Vec3(1));
    currentProjectile->Object().SetLayer(projectileSpawnPoint->Layer());
}

REGISTER_COMPONENT(RangedWeapon) {
    fields.Base<AShootingWeapon>();
    fields.Optional("projectileRotation", &RangedWeapon::projectileRotation);
}

REGISTER_COMPONENT(BoatWeapon) {
    fields.Base<AShootingWeapon>();
}

void BoatWeapon::Launch(AProjectile& projectile) {
    projectile.Launch();
    // A stretched gun must not fire stretched balls.
    projectile.Object().SetLocalScale(Vec3(projectile.Object().LocalScale().x));
}
