/*
 * Drives the goblin through a small state machine. Initialize puts it in Spawn, and the
 * animation's own events carry it over both ends: the spawn event starts the patrol, and the death
 * event shows the reward and raises Caught. Between them OnFrame sets the speed from the state,
 * drains health while the hero is close, and then patrols or flees by distance. ManageStates has
 * to run before Flee, which steers with the speed set there.
 */
#include "game/hero/goblins/GreedyGoblin.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/RendererVisibility.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/hero/combat/AnimatorCallbackProvider.h"
#include "game/hero/controllers/Player.h"
#include "game/types/Currencies.h"

#include <numeric>

namespace {

using enum GreedyGoblin::GoblinState;

constexpr float heroSpeedShare = 0.9f;
// Both scale the fleeing speed. For a hero at 10 it flees at 9, dashes at 18 and tires down to
// 5.94.
constexpr float dashFactor = 2, windedFactor = 0.66f;

constexpr float areaScalePerMetre = 1.5f;
constexpr float rewardTextHeight = 2;
constexpr float shortestLaughPause = 6, longestLaughPause = 10;

/// The round starts from the direction that leads away from the hero, turned by this.
constexpr float routeStartAngle = -30;
constexpr float waypointSpread = 3;

/// It looks for ground to either side of its flight.
constexpr float edgeAngle = 30, edgeDistance = 2, edgeTolerance = 1;
constexpr float dodgeAngle = 45, dodgeDistance = 3, dodgeTurnRate = 5;

Vec3 Turn(Vec3 direction, float degrees) {
    return Math::AngleAxis(degrees, Math::up) * direction;
}

} // namespace

REGISTER_COMPONENT(GreedyGoblin) {
    fields.Required("agent", &GreedyGoblin::agent);
    fields.Required("animator", &GreedyGoblin::animator);
    fields.Required("callbackProvider", &GreedyGoblin::callbackProvider);
    fields.Required("rendererVisibility", &GreedyGoblin::rendererVisibility);
    fields.Required("areaCanvas", &GreedyGoblin::areaCanvas);
    fields.Required("fillImage", &GreedyGoblin::fillImage);
    fields.Required("rewardText", &GreedyGoblin::rewardText);
    fields.Required("fountainFx", &GreedyGoblin::fountainFx);
    fields.Optional("safeDistance", &GreedyGoblin::safeDistance);
    fields.Optional("doubleSpeedDuration", &GreedyGoblin::doubleSpeedDuration);
    fields.Optional("hitSpeedDuration", &GreedyGoblin::hitSpeedDuration);
    fields.Optional("rotationAdjustmentRate", &GreedyGoblin::rotationAdjustmentRate);
    fields.Optional("maxHP", &GreedyGoblin::maxHP);
    fields.Optional("playerAttackRadius", &GreedyGoblin::playerAttackRadius);
    fields.Optional("playerAttackTime", &GreedyGoblin::playerAttackTime);
    fields.Optional("transitionDuration", &GreedyGoblin::transitionDuration);
    fields.Optional("minWalkSpeed", &GreedyGoblin::minWalkSpeed);
}

// Coming and going

void GreedyGoblin::OnCreate() {
    areaCanvas->SetLocalScale(Vec3(playerAttackRadius * areaScalePerMetre));
    areaCanvas->SetActive(false);
    // Subscribed here and not in Initialize, which runs again on each release and would add the
    // handlers anew.
    callbackProvider->SpawnedEvent.Subscribe(this, &GreedyGoblin::OnSpawnFinished);
    callbackProvider->DiedEvent.Subscribe(this, &GreedyGoblin::OnDeathFinished);
}

void GreedyGoblin::Initialize(std::vector<Vec3> route) {
    playerTransform = &Player::Instance()->Object();
    // Read once for each run, so a change in the hero's speed during the chase does not alter the
    // goblin's.
    playerSpeed = heroSpeedShare * static_cast<float>(Player::Instance()->StatValue(StatType::MoveSpeed));
    agent->SetSpeed(playerSpeed);

    waypoints = std::move(route);
    if (!waypoints.empty()) {
        // Sorting comes first, since both the destination and the starting place are taken from
        // the sorted list.
        SortWaypointsForCircularPath();
        SetNextWaypoint();
        agent->Warp(waypoints.front());
    }

    currentState = Spawn;
    hitSpeedTimer = playerInRangeTimer = laughTimer = doubleSpeedTimer = 0;
    currentHP = maxHP;
    fillImage->SetFillAmount(0);
    animator->Play("Spawn");
}

void GreedyGoblin::SetRewardText(std::string text) const {
    rewardText->SetText(std::move(text));
}

void GreedyGoblin::Release(const SceneObject& origin, const std::vector<Vec3>& localRoute, double gold) {
    std::vector<Vec3> route;
    route.reserve(localRoute.size());
    for (const Vec3 waypoint : localRoute)
        route.push_back(origin.ToWorld(waypoint));
    Object().SetActive(true);
    Initialize(std::move(route));
    SetRewardText("+" + Tools::FormatNumber(gold) + Tools::SpriteTag(KorvCurrencies::Gold));
}

// Until this event OnFrame returns early, so the goblin can be neither held nor moved by it, and
// the area around it stays hidden.
void GreedyGoblin::OnSpawnFinished() {
    areaCanvas->SetActive(true);
    animator->Play("Run");
    currentState = Patrolling;
}

void GreedyGoblin::OnDeathFinished() {
    using enum FlyingRewardTargetType;
    areaCanvas->SetActive(false);
    const Vec2 start = Screen::FromWorld(Object().Position() + rewardTextHeight * Math::up).value_or(Vec2(0));
    // The catch is Gold, so it lands on the Gold counter, not on the list of element coins.
    FlyingRewards::Instance()->PushReward(true, CoinsCounter, rewardText->Object(), start, KorvCurrencies::Gold);
    poofDeath.Play();
    // Raised last, because GoblinHandler answers by switching this object off.
    Caught.Raise();
}

// The round

void GreedyGoblin::SortWaypointsForCircularPath() {
    // Orders the waypoints by their angle around their mean point, so that taking them in turn
    // leads around it instead of back and forth across. The mean divides by their number, so the
    // list must not be empty; Initialize sees to that.
    const Vec3 massCenter =
        std::accumulate(waypoints.begin(), waypoints.end(), Vec3(0)) / static_cast<float>(waypoints.size());
    const Vec3 fromPlayer = Turn(massCenter - playerTransform->Position(), routeStartAngle);
    std::ranges::stable_sort(waypoints, {},
                             [&](Vec3 waypoint) { return Math::SignedAngle(fromPlayer, waypoint - massCenter); });
}

void GreedyGoblin::SetNextWaypoint() {
    if (waypoints.empty())
        return;
    // The index is raised after each use and wraps here: with four waypoints it goes 0, 1, 2, 3
    // and then from 4 back to 0.
    if (currentWaypointIndex >= waypoints.size())
        currentWaypointIndex = 0;
    const float z = Random::Range(-waypointSpread, waypointSpread);
    const float x = Random::Range(-waypointSpread, waypointSpread);
    agent->SetDestination(waypoints[currentWaypointIndex++] + Vec3(x, 0, z));
}

void GreedyGoblin::Patrol() {
    // Flee has cleared the path, so a new destination is needed, but only after the breather. A
    // goblin that is Cornered or in HitSpeed is left alone here until ManageStates has turned it
    // to Fleeing.
    if (currentState == Fleeing) {
        currentState = Patrolling;
        transitioning = true;
        transitionTimer = transitionDuration;
    }
    if (transitioning && (transitionTimer -= Time::Delta()) <= 0) {
        transitioning = false;
        SetNextWaypoint();
    }
    // Without the test of `transitioning`, a cleared path could pass for an arrival and cut the
    // breather short.
    if (currentState == Patrolling && !transitioning && agent->RemainingDistance() < agent->StoppingDistance())
        SetNextWaypoint();
}

// Each frame

void GreedyGoblin::OnFrame() {
    if (currentState == Spawn || currentState == Death)
        return;
    Laugh();
    ManageStates();

    const float distance = glm::distance(Object().Position(), playerTransform->Position());
    if (distance <= playerAttackRadius)
        BeHeld();
    // BeHeld may just have ended the run. Flee could turn Death into Cornered, and the goblin
    // would run on through its own death.
    if (currentState == Death)
        return;
    if (distance >= safeDistance)
        Patrol();
    else
        Flee();
}

void GreedyGoblin::Laugh() {
    if ((laughTimer -= Time::Delta()) > 0)
        return;
    // Restarted even when the goblin is out of sight, so that no laugh waits for the moment it
    // appears.
    laughTimer = Random::Range(shortestLaughPause, longestLaughPause);
    // Sounds have no place, so it would be heard on every island.
    if (rendererVisibility->IsVisible())
        goblinLaugh.Play();
}

void GreedyGoblin::ManageStates() {
    switch (currentState) {
    case Patrolling: agent->SetSpeed(minWalkSpeed); break;
    case Fleeing: agent->SetSpeed(playerSpeed); break;
    case Cornered:
        // The dash runs out on its own timer, even if the hero has fallen back beyond safeDistance
        // meanwhile.
        doubleSpeedTimer -= Time::Delta();
        agent->SetSpeed(CorneredSpeed());
        if (doubleSpeedTimer <= 0)
            currentState = Fleeing;
        break;
    case HitSpeed:
        if ((hitSpeedTimer -= Time::Delta()) <= 0)
            currentState = Fleeing;
        else
            agent->SetSpeed(dashFactor * playerSpeed);
        break;
    default: break;
    }
    // Keeps the legs in step with the ground: 3.5 plays the run at 1, and 7 at 2. minWalkSpeed
    // must therefore not be zero.
    animator->SetFloat("RunSpeed", agent->Speed() / minWalkSpeed);
}

float GreedyGoblin::CorneredSpeed() const {
    constexpr float dashShare = 1.f / 3;
    // The dash fades to the fleeing speed in the first third and sinks below it in the rest. With
    // 3 seconds and a fleeing speed of 9, it runs at 18 at the start, 13.5 after half a second, 9
    // after one second, 7.47 after two and 5.94 at the end. Both parts meet at a factor of 1, so
    // the speed has no jump.
    const float passed = (doubleSpeedDuration - doubleSpeedTimer) / doubleSpeedDuration;
    if (passed <= dashShare)
        return playerSpeed * Math::Lerp(dashFactor, 1.f, passed / dashShare);
    return playerSpeed * Math::Lerp(1.f, windedFactor, (passed - dashShare) / (1 - dashShare));
}

// The chase

void GreedyGoblin::BeHeld() {
    // Neither this timer nor the health recovers when the hero steps away; both carry on from
    // where they stood. With maxHP 4 and playerAttackTime 1.5 it breaks away after about 1.5 and 3
    // seconds of being held and is caught at 4.
    playerInRangeTimer += Time::Delta();
    currentHP -= Time::Delta();
    fillImage->SetFillAmount((maxHP - currentHP) / maxHP);
    // Tested before the breakaway, so that a goblin due for both is caught.
    if (currentHP <= 0) {
        currentState = Death;
        animator->Play("Death");
        goblinDeath.Play();
        fountainFx->Object().SetPosition(Object().Position());
        fountainFx->Play();
    } else if (playerInRangeTimer >= playerAttackTime) {
        playerInRangeTimer = 0;
        currentState = HitSpeed;
        hitSpeedTimer = hitSpeedDuration;
    }
}

void GreedyGoblin::Flee() {
    // From here it is steered by velocity, and a path left over from the patrol would pull against
    // that.
    if (agent->HasPath())
        agent->ResetPath();
    if (currentState == Patrolling)
        currentState = Fleeing;

    const bool isRightOpen = IsWayOpen(edgeAngle), isLeftOpen = IsWayOpen(-edgeAngle);
    // The dodge is chosen once on entering the state and kept, so that it does not waver between
    // sides. Being cornered also cuts a HitSpeed burst short.
    if (!isRightOpen && !isLeftOpen && currentState != Cornered) {
        currentState = Cornered;
        doubleSpeedTimer = doubleSpeedDuration;
        dodgeDirection = ChooseDodge();
    }

    Vec3 direction = AwayFromHero();
    // Bends the present course toward the dodge bit by bit: a frame of 0.02 seconds gives a share
    // of 0.1.
    if (currentState == Cornered)
        direction = Math::Lerp(Math::Normalize(agent->Velocity()), dodgeDirection, dodgeTurnRate * Time::Delta());
    if (!isRightOpen || !isLeftOpen)
        direction = Turn(direction, (isRightOpen ? -1.f : 1.f) * rotationAdjustmentRate * Time::Delta());
    agent->SetVelocity(direction * agent->Speed());
}

Vec3 GreedyGoblin::AwayFromHero() const {
    return Math::Normalize(Object().Position() - playerTransform->Position());
}

bool GreedyGoblin::IsWayOpen(float degreesFromStraight) const {
    // Probes one point ahead, off the line that leads away from the hero. The way counts as open
    // if there is walkable ground within edgeTolerance of that point.
    const Vec3 edge = Object().Position() + edgeDistance * Turn(AwayFromHero(), degreesFromStraight);
    return Navigation::NearestPoint(edge, edgeTolerance).has_value();
}

Vec3 GreedyGoblin::ChooseDodge() const {
    const auto room = [this](Vec3 direction) {
        const Vec3 here = Object().Position();
        // Where no ground is found the goal is its present place, so that side scores no more than
        // standing still.
        const Vec3 goal = Navigation::NearestPoint(here + dodgeDistance * direction, dodgeDistance).value_or(here);
        return glm::distance(goal, playerTransform->Position());
    };
    // Measured from the direction toward the hero, so both choices lead past him at a slant. The
    // one whose ground lies farther from him wins, and a tie goes left.
    const Vec3 right = Turn(-AwayFromHero(), dodgeAngle), left = Turn(-AwayFromHero(), -dodgeAngle);
    return room(right) > room(left) ? right : left;
}
