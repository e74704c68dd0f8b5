/*
 * Tracks one spawner fight through three saved flags and raises an event after each change, so
 * that listeners already read the new state.
 */
#include "game/world/controlpanels/ControlPanelTask.h"

#include "engine/scene/Register.h"
#include "game/core/analytics/Analytics.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"

void ControlPanelTask::Describe(Fields<ControlPanelTask>& fields) {
    fields.Required("spawner", &ControlPanelTask::spawner);
    fields.Required("reward", &ControlPanelTask::reward);
}

void ControlPanelTask::Initialize(std::string taskKey) {
    key = std::move(taskKey);
    isStarted = SavedBool("controlpanel_taskstarted_" + key, false).Persistent();
    isCompleted = SavedBool("controlpanel_task_" + key, false).Persistent();
    isCollected = SavedBool("controlpanel_taskcollected_" + key, false).Persistent();
    // Subscribed before any Begin, so no kill is missed.
    spawner->Killed.Subscribe(this, [this](Ref<EnemySpawner>) { OnComplete(); });
}

void ControlPanelTask::Begin() {
    // Also runs after a load for a task left unfinished, which raises Started again.
    spawner->ForceSpawnAll();
    isStarted.SetValue(true);
    Started.Raise();
}

void ControlPanelTask::OnComplete() {
    // Respawned enemies cleared later in the session do not complete it again.
    spawner->Killed.Unsubscribe(this);
    isCompleted.SetValue(true);
    Completed.Raise();
}

void ControlPanelTask::CollectReward() {
    // Pays without asking for completion; the card checks that first.
    RewardWindow::Show(reward->Grant());
    isCollected.SetValue(true);
    Collected.Raise();
    Analytics::SendEvent({"Control_Panels", {"Task Collected", key}});
}

Ref<SceneObject> ControlPanelTask::Target() const {
    const auto& enemies = spawner->CurrentEnemies();
    return enemies.empty() ? &spawner->Object() : &enemies.front()->Object();
}

const std::string& ControlPanelTask::TargetIslandId() const {
    return spawner->islandID.value;
}
