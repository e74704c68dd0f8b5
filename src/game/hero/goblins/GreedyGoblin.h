#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class Animator;
class AnimatorCallbackProvider;
class Image;
class Label;
class NavAgent;
class ParticleEffect;
class RendererVisibility;

/// A runner with a sack of gold. It walks a round, flees from the hero, dodges past when it is cornered, and is caught
/// once the hero has stayed close to it for long enough in all. It never fights.
class GreedyGoblin : public Component {
public:
    NESTED_ENUM(GoblinState, Spawn, Patrolling, Fleeing, Cornered, HitSpeed, Death);

    static void Describe(Fields<GreedyGoblin>& fields);

    /// Starts a run. Without waypoints it waits where it is.
    void Initialize(std::vector<Vec3> route);
    /// What flies to the head-up display when it is caught.
    void SetRewardText(std::string text) const;
    /// Shows it and starts a run on a round laid out around `origin`, its reward saying the gold that its catch pays.
    void Release(const SceneObject& origin, const std::vector<Vec3>& localRoute, double gold);

    GoblinState State() const { return currentState; }

    /// When its fall has ended.
    Event<> Caught;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnSpawnFinished();
    void OnDeathFinished();

    void SortWaypointsForCircularPath();
    void SetNextWaypoint();
    void Laugh();
    void ManageStates();
    float CorneredSpeed() const;
    void BeHeld();
    void Patrol();
    void Flee();
    Vec3 AwayFromHero() const;
    bool IsWayOpen(float degreesFromStraight) const;
    Vec3 ChooseDodge() const;

    Ref<NavAgent> agent;
    Ref<Animator> animator;
    Ref<AnimatorCallbackProvider> callbackProvider;
    Ref<RendererVisibility> rendererVisibility;
    Ref<SceneObject> areaCanvas;
    Ref<Image> fillImage;
    Ref<Label> rewardText;
    /// Not a child, so that the coins can fall after it has vanished.
    Ref<ParticleEffect> fountainFx;

    float safeDistance = 5;
    float doubleSpeedDuration = 3;
    float hitSpeedDuration = 1;
    /// Degrees a second by which it veers from an edge.
    float rotationAdjustmentRate = 1;
    /// Seconds that the hero must spend within playerAttackRadius.
    float maxHP = 2;
    float playerAttackRadius = 2;
    /// After each such span of being held it breaks away.
    float playerAttackTime = 2;
    /// Its breather between fleeing and walking on.
    float transitionDuration = 1;
    float minWalkSpeed = 3.5f;

    Ref<SceneObject> playerTransform;
    /// How fast it flees.
    float playerSpeed = 0;
    std::vector<Vec3> waypoints;
    std::size_t currentWaypointIndex = 0;
    GoblinState currentState = GoblinState::Spawn;
    float currentHP = 0;
    float laughTimer = 0, doubleSpeedTimer = 0, hitSpeedTimer = 0, transitionTimer = 0, playerInRangeTimer = 0;
    bool transitioning = false;
    Vec3 dodgeDirection{};

    Sound poofDeath{"enemydeathpoof", Output::Mobs};
    Sound goblinDeath{"goblindeath", Output::Mobs};
    Sound goblinLaugh{"goblinlaugh", Output::Mobs};
};
