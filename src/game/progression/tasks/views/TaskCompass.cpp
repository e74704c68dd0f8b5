#include "engine/base/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Register.h"
#include "game/hero/controllers/PCM.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/world/ports/PortBuilding.h"

/// An arrow at the hero's feet that shows the way to the current task, round whatever lies between.
class TaskCompass : public Component {
public:
    static void Describe(Fields<TaskCompass>& fields);

private:
    static constexpr int framesBetweenIdleAims = 15;
    static constexpr float turnRate = 5;
    /// Its target lies over the sea, so the way to it is the ice-age port.
    static constexpr const char* voyageTaskId = "07";

    void OnFrame() override;
    void OnLateFrame() override;
    void ChooseTask();
    void Aim(const APlayerController& hero);
    void Turn();

    Vec3 offset{0};

    Ref<ATaskObjective> currentTask;
    bool isInitialized = false;
    Quat targetRotation = Math::noRotation;
};

REGISTER_COMPONENT(TaskCompass) {
    fields.Optional("offset", &TaskCompass::offset);
}

void TaskCompass::OnFrame() {
    if (!std::exchange(isInitialized, true))
        ChooseTask();
}

void TaskCompass::ChooseTask() {
    if (currentTask)
        currentTask->Collected.Unsubscribe(this);
    currentTask = TasksManager::Instance()->GetCurrentTask();
    if (currentTask)
        currentTask->Collected.Subscribe(this, &TaskCompass::ChooseTask);
    Object().SetActive(currentTask && currentTask->WorldTargetPosition() && !currentTask->IsFinished());
    const Ref<APlayerController> hero = PCM::Instance()->Current();
    if (!hero || !Object().IsActiveSelf())
        return;
    Object().SetPosition(hero->Object().Position() + offset);
    Aim(*hero);
}

void TaskCompass::OnLateFrame() {
    const Ref<APlayerController> hero = PCM::Instance()->Current();
    if (!currentTask || !hero || PCM::Instance()->IsOnBoat())
        return;
    Object().SetPosition(hero->Object().Position() + offset);
    const bool isMoving = hero->State() == PlayerState::Running || hero->State() == PlayerState::GoingToEnemy;
    if (isMoving || Time::FrameCount() % framesBetweenIdleAims == 0)
        Aim(*hero);
    Turn();
}

void TaskCompass::Aim(const APlayerController& hero) {
    // A target on an island that is not loaded is aimed at where it stands.
    const std::optional<Vec3> target = currentTask->WorldTargetPosition();
    if (!target)
        return;
    const Ref<PortBuilding> port = currentTask->ID() == voyageTaskId ? PortBuilding::Find(Age::IceAge) : nullptr;
    Vec3 point = port ? port->Object().Position() : *target;
    if (hero.NavMeshAgent()->IsOnMesh()) {
        const NavPath path = Navigation::FindPath(hero.Object().Position(), point);
        if (path.corners.size() > 1)
            point = path.corners[1];
    }
    targetRotation = Math::LookRotation(Math::Flatten(point - Object().Position()));
}

void TaskCompass::Turn() {
    const Quat rotation = Object().Rotation();
    const Quat nearerTwin = glm::dot(rotation, targetRotation) < 0 ? -targetRotation : targetRotation;
    Object().SetRotation(glm::normalize(glm::lerp(rotation, nearerTwin, Math::Clamp01(Time::Delta() * turnRate))));
}
