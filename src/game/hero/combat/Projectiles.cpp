/*
 * Flies pooled projectiles to a target that may move, and reports the hit through a callback.
 * Setup stores target, callback and pool and measures the distance, Launch lets the projectile go,
 * and OnLateFrame then has the subclass's Fly move it until it is close enough. Progress is
 * measured on the flat, while each subclass works out its own height. A hit or the loss of the
 * target sends the projectile back to its pool.
 */
#include "game/hero/combat/Projectiles.h"

#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "game/hero/controllers/PCM.h"

namespace {

constexpr float chestHeight = 1;
constexpr float noDistance = 1e-5f;

// Without a hero, or a current form of it, nobody counts as dead.
bool IsHeroDead() {
    const Ref<PCM> pcm = PCM::Instance();
    return pcm && pcm->Current() && pcm->Current()->State() == PlayerState::Death;
}

} // namespace

// Here `remaining` is the squared share of the flat distance. Halfway it is 0.25: curvature 2
// takes the root, 0.5, and gives half the climb, while curvature 1 gives 0.75 of it.
float Flight::CurveHeight(float startHeight, float targetHeight, float remaining, float curvature) {
    return Math::Lerp(startHeight, targetHeight + chestHeight, 1 - std::pow(remaining, 1 / curvature));
}

Vec3 Flight::Step(Vec3 direction, float speed, float flatDistance) {
    const Vec3 step = direction * speed * Time::Delta();
    // A fast shot would otherwise hop to and fro over its target.
    const float flatStep = glm::length(Math::Flatten(step));
    // The whole step shrinks, height included, so its direction stays. A flat step of 2 with 0.5
    // left is scaled by 0.25.
    return flatStep > flatDistance ? step * (flatDistance / flatStep) : step;
}

void AProjectile::Describe(Fields<AProjectile>& fields) {
    fields.Optional("speed", &AProjectile::speed);
    fields.Optional("distanceToHit", &AProjectile::distanceToHit);
}

// The projectile must already stand at its starting place, since the start height and distance are
// taken from where it is now.
void AProjectile::Setup(Ref<IAttackTarget> newTarget, AttackCallback callback, Ref<const AProjectilesPool> home) {
    target = newTarget;
    attackCallback = std::move(callback);
    pool = home;
    if (!IsTargetExist())
        return ReturnToPool();
    initPos = Object().Position();
    initFlatDist = glm::length(FlatOffsetTo(*target->AttackDestinationPoint()));
}

void AProjectile::Launch(Vec3 spin) {
    rotation = spin;
    currentRotationOffset = {};
    isLaunched = true;
}

void AProjectile::Disarm() {
    isLaunched = false;
    target = nullptr;
    attackCallback = {};
}

void AProjectile::OnLateFrame() {
    if (!isLaunched)
        return;
    const Ref<SceneObject> point = Destination();
    if (!point)
        return ReturnToPool();
    // Both flight paths divide by the distance they started at.
    if (initFlatDist > noDistance) {
        Fly(FlatOffsetTo(*point), point->Position().y);
        // Measured again after the move, so a hit lands in the frame in which the projectile
        // arrives.
        if (glm::length(FlatOffsetTo(*point)) > distanceToHit)
            return;
    }
    // Back in the pool first, or a hit that throws would land again in every frame.
    const AttackCallback hit = attackCallback;
    // Copied as well, because ReturnToPool clears target and callback.
    const Ref<IAttackTarget> victim = target;
    ReturnToPool();
    hit(victim);
}

Ref<SceneObject> AProjectile::Destination() const {
    // The hero's death calls off every projectile in flight, whoever it was aimed at.
    if (!IsTargetExist() || IsHeroDead())
        return nullptr;
    const Ref<SceneObject> point = target->AttackDestinationPoint();
    return point && point->IsActive() ? point : nullptr;
}

Vec3 AProjectile::FlatOffsetTo(const SceneObject& point) const {
    return Math::Flatten(point.Position() - Object().Position());
}

void AProjectile::Advance(Vec3 direction, float flatDistance) {
    direction = Math::Normalize(direction);
    Object().SetPosition(Object().Position() + Flight::Step(direction, speed, flatDistance));
    currentRotationOffset += rotation * Time::Delta();
    // The facing is rebuilt from the direction in each frame, so the spin is added up separately
    // and laid on top.
    Object().SetRotation(Math::LookRotation(direction) * Math::FromEuler(currentRotationOffset));
}

void AProjectile::ReturnToPool() {
    Disarm();
    pool->Destroy(this);
}

REGISTER_COMPONENT(RangeWeaponProjectile) {
    fields.Base<AProjectile>();
    fields.Optional("curvature", &RangeWeaponProjectile::curvature);
}

void RangeWeaponProjectile::Fly(Vec3 toTarget, float targetHeight) {
    const float remaining = Math::SquaredLength(toTarget) / (initFlatDist * initFlatDist);
    const float height = Flight::CurveHeight(initPos.y, targetHeight, remaining, curvature);
    // The climb still missing becomes part of the direction, which Advance normalizes, so a steep
    // stretch covers less ground.
    Advance(toTarget + Math::up * (height - Object().Position().y), glm::length(toTarget));
}

REGISTER_COMPONENT(ParabolicProjectile) {
    fields.Base<AProjectile>();
    fields.Optional("rise", &ParabolicProjectile::rise);
}

void ParabolicProjectile::Fly(Vec3 toTarget, float) {
    const float distance = glm::length(toTarget);
    const float fromMiddle = (distance - 0.5f * initFlatDist) / initFlatDist;
    // At the start and at the target fromMiddle is 0.5 and -0.5, which gives no extra height; in
    // the middle it is 0, and 4 * 0.25 gives the full rise. If the target runs further away than
    // it was at the start, the clamp keeps the height from dropping below the starting one.
    const float height = initPos.y + 4 * rise * Math::Clamp01(0.25f - fromMiddle * fromMiddle);
    // Only the flat part is scaled down, so getting back onto the arc comes first.
    Advance(toTarget * speed * Time::Delta() + Math::up * (height - Object().Position().y), distance);
}

REGISTER_TYPE(ProjectilesPool) {
    fields.Base<ScriptablePool>();
}

REGISTER_TYPE(ParabolicProjectilesPool) {
    fields.Base<ScriptablePool>();
}
