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
    /// The way is planned again once the hero is this far from where it was planned, or the target this far from
    /// where it was.
    static constexpr float replanDistance = 4;
    static constexpr float targetShift = 1;
    /// Nearer than this, the hero has reached a corner of the way and the arrow points on to the next.
    static constexpr float cornerReach = 1.5f;
    /// The arrow needs only the first stretch of a long way, which the search toward a far target goes no further
    /// than.
    static constexpr float farthestSearch = 80;
    /// Its target lies over the sea, so the way to it is the ice-age port.
    static constexpr const char* voyageTaskId = "07";

    void OnFrame() override;
    void OnLateFrame() override;
    void ChooseTask();
    void Aim(const APlayerController& hero);
    /// Goes on with the search for the way, or starts it again.
    void Plan(Vec3 from, Vec3 to, bool isNewTarget);
    /// Where the arrow points along the way kept, which loses the corners that the hero has reached.
    Vec3 NextCorner(Vec3 hero, Vec3 target);
    void Turn();

    Vec3 offset{0};

    Ref<ATaskObjective> currentTask;
    bool isInitialized = false;
    Quat targetRotation = Math::noRotation;
    /// From where the hero was when it was planned; the corners that it has reached are gone.
    std::vector<Vec3> way;
    Vec3 plannedFrom{0};
    std::optional<Vec3> plannedTo;
    /// The search under way, which goes on over frames.
    std::optional<NavSearch> search;
};

namespace {

float FlatDistance(Vec3 a, Vec3 b) {
    return glm::length(Math::Flatten(a - b));
}

} // namespace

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
    const Vec3 point = port ? port->Object().Position() : *target;
    const Vec3 from = hero.Object().Position();
    const bool isNewTarget = !plannedTo || FlatDistance(point, *plannedTo) > targetShift;
    if (isNewTarget)
        way.clear();
    if ((isNewTarget || search || FlatDistance(from, plannedFrom) > replanDistance) && hero.NavMeshAgent()->IsOnMesh())
        Plan(from, point, isNewTarget);
    targetRotation = Math::LookRotation(Math::Flatten(NextCorner(from, point) - Object().Position()));
}

void TaskCompass::Plan(Vec3 from, Vec3 to, bool isNewTarget) {
    if (!search || isNewTarget)
        search = Navigation::StartSearch(from, to, NavMedium::Land, farthestSearch);
    plannedTo = to;
    NavPath path = Navigation::FindPath(from, to, NavMedium::Land, *search);
    if (path.isPending)
        return;
    search.reset();
    plannedFrom = from;
    way = std::move(path.corners);
    // The first corner is where the hero stood.
    if (!way.empty())
        way.erase(way.begin());
}

Vec3 TaskCompass::NextCorner(Vec3 hero, Vec3 target) {
    // A corner is behind the hero once it is near, or once the hero has gone on past it toward the next.
    const auto isReached = [&](std::size_t i) {
        return FlatDistance(hero, way[i]) < cornerReach
               || (i + 1 < way.size()
                   && glm::dot(Math::Flatten(hero - way[i]), Math::Flatten(way[i + 1] - way[i])) > 0);
    };
    std::size_t reached = 0;
    while (reached + 1 < way.size() && isReached(reached))
        ++reached;
    way.erase(way.begin(), way.begin() + static_cast<std::ptrdiff_t>(reached));
    return way.empty() ? target : way.front();
}

void TaskCompass::Turn() {
    const Quat rotation = Object().Rotation();
    const Quat nearerTwin = glm::dot(rotation, targetRotation) < 0 ? -targetRotation : targetRotation;
    Object().SetRotation(glm::normalize(glm::lerp(rotation, nearerTwin, Math::Clamp01(Time::Delta() * turnRate))));
}
