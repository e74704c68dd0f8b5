/*
 * Keeps the hero's current pet in the world as a follower. PetFollower listens to the inventory
 * and swaps the spawned object when the current pet changes, taking the prefab for the pet's
 * element from PetsConfig. The spawned PetController then steers itself each frame: it jumps to
 * the hero when too far away, then wanders or chases by its state, with the hero's own state
 * deciding the switch between the two. PetsConfig checks its table against the list of elements
 * and reports gaps as data faults.
 */
#include "game/creatures/pets/PetFollower.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Checker.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Register.h"
#include "game/balance/hero/ElementTables.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/controllers/Player.h"

#include <numbers>

REGISTER_COMPONENT(PetController) {
    fields.Required("agent", &PetController::agent);
    fields.Optional("leftOffset", &PetController::leftOffset);
    fields.Optional("rightOffset", &PetController::rightOffset);
    fields.Optional("chillInnerRadius", &PetController::chillInnerRadius);
    fields.Optional("chillOuterRadius", &PetController::chillOuterRadius);
    fields.Optional("chillMoveDelay", &PetController::chillMoveDelay);
    fields.Optional("chillMoveDelayDeviation", &PetController::chillMoveDelayDeviation);
    fields.Optional("chillMoveSpeed", &PetController::chillMoveSpeed);
    fields.Optional("minMoveSpeed", &PetController::minMoveSpeed);
    fields.Optional("teleportDistance", &PetController::teleportDistance);
}

namespace {

bool IsOnTheMove(const Player& hero) {
    return hero.State() == PlayerState::Running || hero.State() == PlayerState::GoingToEnemy;
}

} // namespace

void PetController::OnFirstFrame() {
    agent->SetSpeed(chillMoveSpeed);
    state = PetState::Chasing;
}

void PetController::OnFrame() {
    const Ref<Player> hero = Player::Instance();
    if (!hero)
        return;
    const Vec3 heroPosition = hero->Object().Position();
    // Both sides are squared, which spares a root: the default 25 means a squared distance of 625
    // or more. The jump leaves the state as it is.
    if (Math::SquaredDistance(heroPosition, Object().Position()) >= teleportDistance * teleportDistance)
        agent->Warp(heroPosition + hero->Object().Rotation() * leftOffset);
    // Two separate checks rather than an else: when Chill sees the hero set off, Chase already
    // runs in the same frame. Both dereference the hero, so they rely on the null check above.
    if (state == PetState::Chilling)
        Chill();
    if (state == PetState::Chasing)
        Chase();
}

void PetController::DrawTimer() {
    // With the defaults 5 and 1, the wait lies between 4 and 6.
    timer = Random::Range(chillMoveDelay - chillMoveDelayDeviation, chillMoveDelay + chillMoveDelayDeviation);
}

void PetController::Chill() {
    const Player& hero = *Player::Instance();
    timer -= Time::Delta();
    if (timer <= 0) {
        // A random direction and a random distance give a point on a ring around the hero, by
        // default 2.5 to 6 away, at the hero's own height.
        const float angle = Random::Range(0.f, 2 * std::numbers::pi_v<float>);
        const float radius = Random::Range(chillInnerRadius, chillOuterRadius);
        const Vec3 heroPosition = hero.Object().Position();
        agent->SetDestination(heroPosition + Vec3(std::cos(angle) * radius, 0, std::sin(angle) * radius));
        DrawTimer();
    }
    if (IsOnTheMove(hero))
        state = PetState::Chasing;
}

void PetController::Chase() {
    const Player& hero = *Player::Instance();
    const Vec3 heroPosition = hero.Object().Position();
    const Vec3 left = heroPosition + hero.Object().Rotation() * leftOffset;
    const Vec3 right = heroPosition + hero.Object().Rotation() * rightOffset;
    const Vec3 here = Object().Position();
    const float toLeft = Math::SquaredDistance(left, here), toRight = Math::SquaredDistance(right, here);
    // Measured to the nearer shoulder. At 3 units from it the factor is 9 / 30 + 1 = 1.3; at 15
    // units it is 225 / 30 + 1 = 8.5. The floor minMoveSpeed keeps the pet moving even if the
    // hero's speed is near zero.
    const float squared = std::min(toLeft, toRight);
    // The further behind, the faster: the squared distance keeps a pet that lags far from lagging for long.
    agent->SetSpeed((squared / 30 + 1) * std::max(hero.MoveSpeed(), minMoveSpeed));
    agent->SetDestination(toLeft <= toRight ? left : right);
    if (!IsOnTheMove(hero)) {
        state = PetState::Chilling;
        // Drawing the timer here makes the pet finish its last run and wait once before its first
        // stroll.
        DrawTimer();
        agent->SetSpeed(chillMoveSpeed);
    }
}

REGISTER_TYPE(PetsConfig) {
    fields.Required("petsData", &PetsConfig::petsData);
    fields.RuleOnEveryRead([](const PetsConfig& config, const Checker& checker) {
        for (const std::string& fault : config.Faults())
            checker.Fault(fault);
    });
}

std::vector<std::string> PetsConfig::Faults() const {
    std::vector<std::string> faults;
    // Contains is asked before At, which throws for a missing element, so an element yields one
    // fault at most.
    for (const ElementType element : KorvathBalance::allElementTypeList)
        if (!petsData.Contains(element))
            faults.push_back(fmt::format("the {} pets have no follower", element));
        else if (!Assets::Exists(petsData.At(element).Path()))
            faults.push_back(
                fmt::format("the follower of the {} pets, '{}', is no prefab", element, petsData.At(element).Path()));
    return faults;
}

REGISTER_COMPONENT(PetFollower) {
    fields.Required("petsConfig", &PetFollower::petsConfig);
}

void PetFollower::OnFirstFrame() {
    Inventory::Instance()->CurrentPetChanged.Subscribe(this, &PetFollower::Show);
    // Shows the pet that is already current, without waiting for a change.
    Show(Inventory::Instance()->CurrentPet());
}

void PetFollower::Show(const std::shared_ptr<Pet>& pet) {
    // The old follower goes first, even when no new one can come: a null pet or a missing hero
    // leaves the world without a follower.
    if (follower)
        follower->Object().Destroy();
    follower = nullptr;
    const Ref<Player> hero = Player::Instance();
    if (!pet || !hero)
        return;
    follower =
        petsConfig->Template(pet->ElementType())
            .Instantiate({.parent = &Object(),
                          .position = hero->Object().Position() + hero->Object().Rotation() * Vec3(-1.5f, 0, -2)});
}
