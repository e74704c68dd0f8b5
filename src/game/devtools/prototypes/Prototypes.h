#pragma once

#include "engine/scene/Component.h"
#include "game/core/locations/SceneLoader.h"
#include "game/types/Currencies.h"
#include "game/ui/widgets/FastScrollView.h"

class Button;
class IncubatorSlot;
class Inventory;
class Label;
class LineRenderer;
class NavAgent;

/// For designers: a cube that walks a circuit of waypoints, flees the hero, turns along the edge of the walkable
/// ground, speeds off when cornered or hit, and resets after `maxHP` hits.
class FleeingCube : public Component {
public:
    NESTED_ENUM(State, Idle, Fleeing, Cornered, HitSpeed);

    static void Describe(Fields<FleeingCube>& fields);
    /// Nearest next, from the first.
    static std::vector<Ref<SceneObject>> SortWaypointsForCircularPath(const std::vector<Ref<SceneObject>>& waypoints);

    void ResetToOrigin();
    void TeleportToPlayer();

    State CurrentState() const { return currentState; }
    int CurrentHP() const { return currentHP; }
    Ref<SceneObject> CurrentWaypoint() const { return currentWaypoint; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void SetNextWaypoint();
    /// Idle there, with full health and no path or timers.
    void Restart(Vec3 position);
    void UpdateEdgePoints(Vec3 away);
    void ManageStates(float delta);
    void TakeDamage();
    void LogState() const;
    float HeroWalkingSpeed() const;

    Ref<SceneObject> player;
    std::vector<Ref<SceneObject>> waypoints;
    float safeDistance = 10;
    float doubleSpeedDuration = 3;
    float hitSpeedDuration = 1;
    float rotationAdjustmentRate = 1;
    int maxHP = 3;
    float playerAttackRadius = 2;
    float playerAttackTime = 1;
    float transitionDuration = 1;
    float minWalkSpeed = 3.5f;
    Ref<SceneObject> currentWaypoint;
    Ref<NavAgent> agent;
    Vec3 rightEdge{0}, leftEdge{0};
    bool rightEdgeValid = false, leftEdgeValid = false;
    float doubleSpeedTimer = 0, hitSpeedTimer = 0, rotationTimer = 0;
    int currentHP = 0;
    float playerInRangeTimer = 0;
    int currentWaypointIndex = 0;
    bool pathCompleted = false;
    bool transitioning = false;
    float transitionTimer = 0;
    float playerSpeed = 0;
    float walkSpeed = 0;
    float angularSpeed = 0;
    State currentState = State::Idle;
};

/// Shows the ways between a circuit's waypoints over the walkable ground, drawn by the line beside it.
class RouteVisualizer : public Component {
public:
    static void Describe(Fields<RouteVisualizer>& fields);

private:
    void OnFirstFrame() override;

    std::vector<Ref<SceneObject>> waypoints;
    Ref<LineRenderer> line;
};

/// For designers: moves an amount from one hero currency to another, straight in the save.
class CringeConverter : public Component {
public:
    static void Describe(Fields<CringeConverter>& fields);

    void Convert() const;

private:
    KorvCurrencies from = KorvCurrencies::UniversalGen1;
    KorvCurrencies to = KorvCurrencies::FireCoin;
    int amountToConvert = 1;
};

/// Shows the incubator boosts that the hero has, every 30 frames, and lets its button be pressed while there is one.
class IncubatorTestBoostButton : public Component {
public:
    static void Describe(Fields<IncubatorTestBoostButton>& fields);

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<Button> button;
    Ref<IncubatorSlot> slot;
    Ref<Label> text;
    Ref<Inventory> wallet;
};

/// A place for a breeder boost test; it does nothing yet.
class BreederTestBoostButton : public Component {
public:
    static void Describe(Fields<BreederTestBoostButton>& fields);
};

/// A numbered cell for trying the long list.
struct TestFSEData {
    int number = 0;
};

class TestFSE : public AFastScrollElement<TestFSEData> {
public:
    static void Describe(Fields<TestFSE>& fields);

    void SetData(const TestFSEData& data) override;

private:
    Ref<Label> numberText;
};

class TestFSEDataSetter : public Component {
public:
    static void Describe(Fields<TestFSEDataSetter>& fields);

    /// Numbers 0 to `amount` − 1, keeping the scroll position.
    void SetData(int amount) const;

private:
    Ref<FastScrollView> fastScrollView;
};

/// Saves everything, then loads a scene in place of all that are loaded.
class SceneLoadButton : public Component {
public:
    static void Describe(Fields<SceneLoadButton>& fields);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnClick() const;

    SceneReference sceneReference;
    Ref<Button> button;
};
