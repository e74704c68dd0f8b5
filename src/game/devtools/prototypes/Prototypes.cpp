/*
 * Holds separate scene components for trying out ideas: a cube that walks a route and flees the
 * hero, a line that draws such a route, and small tools for currencies, boosts, lists and scene
 * changes. The cube is the only one with a state machine. In a frame it first sets its speed from
 * the current state, then counts damage, and last picks the next state and destination. The route
 * line shares the cube's waypoint sorting, and the other components work independently of both.
 */
#include "game/devtools/prototypes/Prototypes.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/effects/Lines.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/creatures/incubator/IncubatorSlot.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/stats/AStats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/// Turned about the vertical axis, clockwise seen from above for a positive angle.
Vec3 TurnedBy(Vec3 direction, float degrees) {
    // For example, (0, 0, 1) turned by 90 degrees becomes (1, 0, 0); height and length are kept.
    const float radians = glm::radians(degrees);
    return {direction.x * std::cos(radians) + direction.z * std::sin(radians), direction.y,
            -direction.x * std::sin(radians) + direction.z * std::cos(radians)};
}

// The strict comparison keeps the earlier waypoint on a tie, and an empty pool gives an empty
// reference.
Ref<SceneObject> FindNearestWaypoint(Vec3 from, const std::vector<Ref<SceneObject>>& pool) {
    Ref<SceneObject> nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Ref<SceneObject>& waypoint : pool)
        if (const float distance = glm::distance(from, waypoint->Position()); distance < nearestDistance) {
            nearest = waypoint;
            nearestDistance = distance;
        }
    return nearest;
}

} // namespace

REGISTER_COMPONENT(FleeingCube) {
    fields.Optional("player", &FleeingCube::player);
    fields.Optional("waypoints", &FleeingCube::waypoints);
    fields.Optional("safeDistance", &FleeingCube::safeDistance);
    fields.Optional("doubleSpeedDuration", &FleeingCube::doubleSpeedDuration);
    fields.Optional("hitSpeedDuration", &FleeingCube::hitSpeedDuration);
    fields.Optional("rotationAdjustmentRate", &FleeingCube::rotationAdjustmentRate);
    fields.Optional("maxHP", &FleeingCube::maxHP);
    fields.Optional("playerAttackRadius", &FleeingCube::playerAttackRadius);
    fields.Optional("playerAttackTime", &FleeingCube::playerAttackTime);
    fields.Optional("transitionDuration", &FleeingCube::transitionDuration);
    fields.Optional("minWalkSpeed", &FleeingCube::minWalkSpeed);
    fields.Optional("angularSpeed", &FleeingCube::angularSpeed);
    // Both actions use the agent, which OnFirstFrame fetches, so they must not run before it.
    fields.Action("ResetToOrigin", &FleeingCube::ResetToOrigin);
    fields.Action("TeleportToPlayer", &FleeingCube::TeleportToPlayer);
}

// Goes from the first waypoint to the nearest one left until none remain. Points at 0, 5, 1 and 3
// on a line come out as 0, 1, 3, 5. The order is greedy, not necessarily the shortest loop, and
// the waypoints must not be null because their positions are read.
std::vector<Ref<SceneObject>>
FleeingCube::SortWaypointsForCircularPath(const std::vector<Ref<SceneObject>>& waypoints) {
    if (waypoints.empty())
        return {};
    std::vector<Ref<SceneObject>> sorted{waypoints.front()};
    std::vector<Ref<SceneObject>> pool(waypoints.begin() + 1, waypoints.end());
    while (!pool.empty()) {
        const Ref<SceneObject> next = FindNearestWaypoint(sorted.back()->Position(), pool);
        pool.erase(std::ranges::find(pool, next));
        sorted.push_back(next);
    }
    return sorted;
}

float FleeingCube::HeroWalkingSpeed() const {
    return static_cast<float>(Player::Instance()->Stats()[StatType::MoveSpeed].GetValueByCurrentLevel());
}

// The agent comes first because the later steps set its speed and path. Sorting keeps the first
// waypoint in front, so ResetToOrigin picks the same start before and after it.
void FleeingCube::OnFirstFrame() {
    agent = Object().Require<NavAgent>();
    playerSpeed = 0.9f * HeroWalkingSpeed();
    agent->SetSpeed(playerSpeed);
    walkSpeed = minWalkSpeed;
    currentHP = maxHP;
    ResetToOrigin();
    if (!waypoints.empty()) {
        waypoints = SortWaypointsForCircularPath(waypoints);
        SetNextWaypoint();
    }
}

// The index runs one ahead of the current waypoint and wraps on the next call: with three
// waypoints, index 3 becomes 0.
void FleeingCube::SetNextWaypoint() {
    if (waypoints.empty())
        return;
    if (currentWaypointIndex >= std::ssize(waypoints))
        currentWaypointIndex = 0;
    currentWaypoint = waypoints[currentWaypointIndex];
    agent->SetDestination(currentWaypoint->Position());
    ++currentWaypointIndex;
}

// The path is dropped along with the move, so the agent does not set off from the new place
// towards its former destination.
void FleeingCube::Restart(Vec3 position) {
    agent->Warp(position);
    agent->ResetPath();
    doubleSpeedTimer = 0;
    hitSpeedTimer = 0;
    currentState = State::Idle;
    rotationTimer = 0;
    currentHP = maxHP;
}

void FleeingCube::ResetToOrigin() {
    playerSpeed = 0.9f * HeroWalkingSpeed();
    agent->SetSpeed(playerSpeed);
    Restart(waypoints.empty() ? Vec3(0) : waypoints.front()->Position());
    Log::Info("Cube has been reset to starting position with full health");
}

void FleeingCube::TeleportToPlayer() {
    if (!player)
        return Log::Error("Player transform is not assigned.");
    // Two units back along the world's z axis, whichever way the hero faces.
    Restart(player->Position() - Vec3(0, 0, 2));
    Log::Info("Cube has been teleported to the player with full health");
}

// Probes a point playerSpeed units away, 30 degrees to either side of the escape direction. A side
// counts as open when navigable ground is found within 1 unit of its probe.
void FleeingCube::UpdateEdgePoints(Vec3 away) {
    const Vec3 position = Object().Position();
    rightEdge = position + TurnedBy(away, 30) * playerSpeed;
    leftEdge = position + TurnedBy(away, -30) * playerSpeed;
    rightEdgeValid = Navigation::NearestPoint(rightEdge, 1).has_value();
    leftEdgeValid = Navigation::NearestPoint(leftEdge, 1).has_value();
}

// OnFrame calls this before choosing a new state, so it works on the one left by the previous
// frame. The timed states, Cornered and HitSpeed, run out into Fleeing, which OnFrame turns into
// Idle once the hero is far enough away.
void FleeingCube::ManageStates(float delta) {
    switch (currentState) {
    case State::Idle: agent->SetSpeed(walkSpeed); break;
    case State::Fleeing: agent->SetSpeed(playerSpeed); break;
    case State::Cornered: {
        doubleSpeedTimer -= delta;
        if (doubleSpeedTimer <= 0) {
            currentState = State::Fleeing;
            break;
        }
        // The share grows from 0 to 1 as the timer runs down. With playerSpeed 4 and a duration of
        // 3 seconds, the speed is 8 at the start, 4 after one second, 3 after two, and nears 2 at
        // the end. The timer is still above zero here, so the duration it started from is not a
        // zero divisor.
        const float share = (doubleSpeedDuration - doubleSpeedTimer) / doubleSpeedDuration;
        if (share <= 1.f / 3)
            agent->SetSpeed(Math::Lerp(2 * playerSpeed, playerSpeed, Math::Clamp(3 * share, 0.f, 1.f)));
        else
            agent->SetSpeed(Math::Lerp(playerSpeed, playerSpeed / 2, Math::Clamp((share - 1.f / 3) * 1.5f, 0.f, 1.f)));
        break;
    }
    case State::HitSpeed:
        hitSpeedTimer -= delta;
        if (hitSpeedTimer <= 0)
            currentState = State::Fleeing;
        else
            agent->SetSpeed(2 * playerSpeed);
        break;
    }
}

void FleeingCube::OnFrame() {
    agent->SetAngularSpeed(angularSpeed);
    if (!player)
        return Log::Error("Player transform is not assigned.");
    const float delta = Time::Delta();
    const Vec3 position = Object().Position();
    const Vec3 offset = position - player->Position();
    // Normalizing a zero vector would divide by zero, so a cube on top of the hero gets no
    // direction, and both probes then fall on the cube itself.
    const Vec3 away = glm::length(offset) <= 1e-5f ? Vec3(0) : glm::normalize(offset);
    UpdateEdgePoints(away);
    ManageStates(delta);

    const float distance = glm::distance(position, player->Position());
    if (distance < playerAttackRadius) {
        // Only unbroken time in range counts: with an attack time of 2 seconds, leaving after 1.5
        // starts the count again.
        playerInRangeTimer += delta;
        if (playerInRangeTimer >= playerAttackTime) {
            TakeDamage();
            playerInRangeTimer = 0;
        }
    } else {
        playerInRangeTimer = 0;
    }

    // Read after ManageStates, so a timer that ran out in this very frame already shows as Fleeing
    // and starts the return to the route below.
    const State before = currentState;
    if (distance < safeDistance) {
        currentState = State::Fleeing;
        if (const auto goal = Navigation::NearestPoint(position + away * safeDistance, safeDistance))
            agent->SetDestination(*goal);
        if (rightEdgeValid && leftEdgeValid) {
            rotationTimer = 0;
        } else if (!rightEdgeValid && !leftEdgeValid) {
            currentState = State::Cornered;
            doubleSpeedTimer = doubleSpeedDuration;
        } else {
            // The turn widens with the time spent here: at a rate of 30, two seconds make 60
            // degrees. The destination computed from it replaces the escape point set above.
            rotationTimer += delta;
            const float turn = rotationTimer * rotationAdjustmentRate * (rightEdgeValid ? -1.f : 1.f);
            agent->SetDestination(position + TurnedBy(away, turn) * playerSpeed);
            Log::Info("Adjusting direction to avoid boundary");
        }
        return;
    }
    // The state becomes Idle at once, so the transitioning flag has to carry the pause over the
    // following frames. Until the timer runs out, the agent keeps its last escape destination.
    if (before == State::Fleeing) {
        transitioning = true;
        currentState = State::Idle;
        transitionTimer = transitionDuration;
    }
    if (before == State::Fleeing || transitioning) {
        transitionTimer -= delta;
        if (transitionTimer <= 0) {
            transitioning = false;
            SetNextWaypoint();
        }
        if (transitioning)
            return;
    }
    if (agent->RemainingDistance() < agent->StoppingDistance() && !pathCompleted)
        SetNextWaypoint();
}

void FleeingCube::TakeDamage() {
    --currentHP;
    Log::Info("Cube took damage, current HP: {}", currentHP);
    // Returning here keeps the Idle state set by Restart; the lines below would otherwise replace
    // it with a burst of speed.
    if (currentHP <= 0)
        return ResetToOrigin();
    currentState = State::HitSpeed;
    hitSpeedTimer = hitSpeedDuration;
}

void FleeingCube::LogState() const {
    Log::Info("Current State: {}, Current Waypoint: {}, Remaining Distance: {}", currentState,
              currentWaypoint ? currentWaypoint->Name() : "None", agent->RemainingDistance());
}

REGISTER_COMPONENT(RouteVisualizer) {
    fields.Optional("waypoints", &RouteVisualizer::waypoints);
    fields.Required("line", &RouteVisualizer::line);
}

// With the same waypoints as the cube, the line follows the order in which it walks them. Fewer
// than two leave the line untouched.
void RouteVisualizer::OnFirstFrame() {
    if (waypoints.size() < 2)
        return;
    const auto sorted = FleeingCube::SortWaypointsForCircularPath(waypoints);
    std::vector<Vec3> points;
    const auto addSegment = [&](const Ref<SceneObject>& start, const Ref<SceneObject>& end) {
        if (!start || !end)
            return;
        const NavPath path = Navigation::FindPath(start->Position(), end->Position());
        if (path.corners.empty())
            return;
        // The waypoints' own positions enclose the corners, so the line reaches them even where
        // the path begins or ends a little to the side.
        points.push_back(start->Position());
        points.insert(points.end(), path.corners.begin(), path.corners.end());
        points.push_back(end->Position());
    };
    for (std::size_t index = 0; index + 1 < sorted.size(); ++index)
        addSegment(sorted[index], sorted[index + 1]);
    // With only two waypoints, closing the loop would just retrace the single segment.
    if (sorted.size() >= 3)
        addSegment(sorted.back(), sorted.front());
    line->SetPoints(std::move(points));
}

REGISTER_COMPONENT(CringeConverter) {
    fields.Optional("from", &CringeConverter::from);
    fields.Optional("to", &CringeConverter::to);
    fields.Optional("amountToConvert", &CringeConverter::amountToConvert);
    fields.Action("Convert", &CringeConverter::Convert);
}

// Converts one to one: balances of 100 and 5 with an amount of 30 become 70 and 35. The target is
// read after the source is written, so converting a currency into itself leaves its balance as it
// was.
void CringeConverter::Convert() const {
    auto& balances = Inventory::Instance()->currenciesData;
    SavedDouble& source = balances.at(from);
    if (source.Value() < amountToConvert)
        return Log::Info("Недостаточно {}: на балансе {}", from, source.Value());
    source.SetValue(source.Value() - amountToConvert);
    SavedDouble& target = balances.at(to);
    target.SetValue(target.Value() + amountToConvert);
}

REGISTER_COMPONENT(IncubatorTestBoostButton) {
    fields.Required("button", &IncubatorTestBoostButton::button);
    fields.Required("slot", &IncubatorTestBoostButton::slot);
    fields.Required("text", &IncubatorTestBoostButton::text);
}

void IncubatorTestBoostButton::OnFirstFrame() {
    wallet = Inventory::Instance();
    if (!slot->IsUnlocked())
        Object().SetActive(false);
}

void IncubatorTestBoostButton::OnFrame() {
    // Refreshes on every 30th frame to spare the work in between, so the button and the number can
    // lag behind the wallet by up to 29 frames.
    if (Time::FrameCount() % 30 != 0)
        return;
    button->SetInteractable(wallet->CanWaste(KorvCurrencies::IncubatorBoost, 1));
    text->SetText(Text::General(wallet->GetCurrency(KorvCurrencies::IncubatorBoost)));
}

REGISTER_COMPONENT(BreederTestBoostButton) {}

REGISTER_COMPONENT(TestFSE) {
    fields.Required("numberText", &TestFSE::numberText);
}

void TestFSE::SetData(const TestFSEData& data) {
    numberText->SetText(std::to_string(data.number));
}

REGISTER_COMPONENT(TestFSEDataSetter) {
    fields.Required("fastScrollView", &TestFSEDataSetter::fastScrollView);
    fields.Action("SetTwentyFive", [](const TestFSEDataSetter& setter) { setter.SetData(25); });
}

void TestFSEDataSetter::SetData(int amount) const {
    std::vector<TestFSEData> data;
    // Numbering starts at 0, so 25 entries show 0 to 24; an amount of zero or less gives an empty
    // list.
    for (int number = 0; number < amount; ++number)
        data.push_back({number});
    fastScrollView->SetData(data, false);
}

REGISTER_COMPONENT(SceneLoadButton) {
    fields.Required("sceneReference", &SceneLoadButton::sceneReference);
    fields.Required("button", &SceneLoadButton::button);
}

void SceneLoadButton::OnCreate() {
    button->Clicked.Subscribe(this, &SceneLoadButton::OnClick);
}

void SceneLoadButton::OnDestroy() {
    // The button may already be gone when the scene is torn down, hence the check.
    if (button)
        button->Clicked.Unsubscribe(this);
}

void SceneLoadButton::OnClick() const {
    // Everything saved so far reaches the disk before the scenes go.
    Preferences::Flush();
    for (const Ref<Scene>& scene : Scenes::All())
        Scenes::UnloadInBackground(scene->Path());
    // Requested after the loop, so the loop cannot pick up the scene that is being opened here.
    Scenes::LoadInBackground(sceneReference.scenePath);
}
