/*
 * A building lives on saved values under its record number: Place writes fresh ones, Restore reads
 * them back, and before either has run OnFrame does nothing. Construction is a timer that grows by
 * frame time, and by clock time after the game was closed or the object was inactive, measured
 * from currentTime. When the timer reaches placeTime, OnFrame calls Build, which returns the
 * workers, runs the behaviour and raises the event. A tap goes to the behaviour once built, and to
 * the timer window before that.
 */
#include "game/world/placement/Building.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Register.h"
#include "engine/ui/Pointer.h"
#include "game/balance/age/BuildingBalance.h"
#include "game/economy/bag/Bag.h"
#include "game/progression/research/ResearchCenterWindow.h"
#include "game/world/placement/PlacementManager.h"
#include "game/world/placement/TimerWindow.h"

namespace RTSBuildingSystem {

namespace {

/// Longer than any building takes to go up.
constexpr float longestWork = 24 * 60 * 60;

/// The time that passed while the game was closed. A clock set back counts as none.
double SecondsAway(Ticks lastAlive) {
    return std::max(Clock::SecondsBetween(lastAlive, Clock::UtcNow()), 0.0);
}

} // namespace

REGISTER_COMPONENT(Building) {
    fields.Required("type", &Building::type);
    fields.Required("buildingBehaviour", &Building::buildingBehaviour);
    fields.Optional("plotSize", &Building::plotSize);
    fields.Required("coreCollider", &Building::coreCollider);
    fields.Optional("animator", &Building::animator);
    // OnCreate takes children 0 and 1 by position, so a prefab with fewer cannot work.
    fields.Rule([](const Building& building, const Checker& checker) {
        if (building.Object().ChildCount() < 2)
            checker.Fault("a building needs its model as child 0 and its overlay as child 1");
    });
}

void Building::OnCreate() {
    // Every instance starts out as a ghost; one that is to stand needs ShowAsPlaced as well as
    // Place or Restore.
    coreCollider->SetEnabled(false);
    gfx = &Object().Child(0);
    overlay = &Object().Child(1);
    gfx->SetActive(false);
}

void Building::ShowAsPlaced() {
    coreCollider->SetEnabled(true);
    gfx->SetActive(true);
    overlay->SetActive(false);
}

void Building::TintOverlay(Color color) {
    for (const Ref<ModelRenderer>& renderer : overlay->GetAllInChildren<ModelRenderer>(Search::IncludeInactive))
        renderer->SetColor(ModelRenderer::baseColor, color);
}

void Building::PlayPlacement() {
    if (animator)
        animator->SetTrigger("Interact");
    else
        Tweens::PunchScale(*gfx, Vec3(0.15f), 0.5f, 6);
}

void Building::CreateSaves(int recordIndex) {
    index = recordIndex;
    // Record 3 gives keys such as "building3timer". Changing the prefix or a suffix cuts existing
    // buildings off from their saved values.
    const std::string prefix = BuildingsSaveKey + std::to_string(index);
    lockedPeople = SavedDouble(prefix + "lockedPeople", 0, Within(0, Balance::Buildings::mostWorkersOfAWork));
    placeTime = SavedFloat(prefix + "placeTime", 0, Within(0, longestWork));
    timer = SavedFloat(prefix + "timer", 0, Within(0, longestWork));
    isPlaced = SavedBool(prefix + "isPlaced", false);
    isBuilt = SavedBool(prefix + "isBuilt", false);
    currentTime = SavedLong(prefix + "currentTime", 0, Stamp(0));
}

void Building::Restore(int recordIndex) {
    CreateSaves(recordIndex);
    // Zero means that no frame has stamped it yet, so there is no absence to make up for. CountUp
    // only fills the timer: if the time ran out meanwhile, the next OnFrame completes the
    // building, after its behaviour has been restored.
    if (currentTime.Value() != 0)
        CountUp(static_cast<float>(SecondsAway(currentTime.Value())));
    buildingBehaviour->OnRestore(index);
    isInitialized = true;
}

void Building::Place(int recordIndex, double workers, float seconds) {
    overlay->SetActive(false);
    // This binds the saved values, so it has to come before the lines that set them.
    CreateSaves(recordIndex);
    lockedPeople.SetValue(workers);
    placeTime.SetValue(seconds);
    timer.SetValue(0);
    isPlaced.SetValue(true);
    isBuilt.SetValue(false);
    buildingBehaviour->OnRestore(index);
    buildingBehaviour->OnPlace();
    isInitialized = true;
}

// With a placeTime of 60 and a timer of 50, another 30 seconds stop at 60.
void Building::CountUp(float seconds) {
    // Only while it goes up, and never past its time, which a sound save never holds.
    if (isPlaced.Value() && !isBuilt.Value() && timer.Value() < placeTime.Value())
        timer.SetValue(std::min(timer.Value() + seconds, placeTime.Value()));
}

float Building::RemainingTime() const {
    return std::max(placeTime.Value() - timer.Value(), 0.f);
}

// Before Place or Restore there is nothing to catch up, so a ghost that goes inactive is not
// marked.
void Building::OnDisable() {
    isAsleep = isInitialized;
}

// The flag is cleared as it is read, so each sleep is counted once and the first enabling of a new
// object counts none.
void Building::OnEnable() {
    // Work goes on by the clock, also while its island sleeps: what passed meanwhile is caught up at once.
    if (!std::exchange(isAsleep, false) || currentTime.Value() == 0)
        return;
    const auto seconds = static_cast<float>(SecondsAway(currentTime.Value()));
    CountUp(seconds);
    buildingBehaviour->OnWake(seconds);
}

void Building::OnFrame() {
    if (!isInitialized)
        return;
    // The stamp goes on after completion too, since OnWake gives a finished building's behaviour
    // the length of its sleep.
    currentTime.SetValue(Clock::UtcNow());
    if (!isPlaced.Value())
        return;
    if (!isBuilt.Value()) {
        CountUp(Time::Delta());
        if (timer.Value() >= placeTime.Value())
            Build();
    }
    if (IsTapped())
        Click();
}

// A press on the interface, or one that sets down a ghost, is not a tap. The ray has to hit this
// building's own core collider, so whatever it hits instead keeps the tap from it.
bool Building::IsTapped() const {
    if (!Input::WasPointerPressed() || Pointer::IsOverInterface() || PlacementManager::IsPlacing())
        return false;
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return false;
    const std::optional<RayHit> hit = Physics::Raycast(camera->ScreenToRay(Input::PressPosition()));
    return hit && hit->collider == Ref<Collider>(coreCollider);
}

// Both OnFrame and the timer window's callback lead here, and the early return keeps the workers
// from being paid back twice. OnBuild still finds IsBuilt false, while listeners of
// BuildingCompleted find it true.
void Building::Build() {
    if (isBuilt.Value())
        return;
    const Preferences::Batch together;
    Bag::Instance()->AddCurrency(Currency::People, lockedPeople.Value());
    buildingBehaviour->OnBuild();
    isBuilt.SetValue(true);
    BuildingCompleted->Raise(type);
}

void Building::Click() {
    if (isBuilt.Value()) {
        buildingBehaviour->OnClick();
        return;
    }
    TimerWindow::Instance()->SetData(RemainingTime(), placeTime.Value(), {this, [this] { Build(); }});
}

} // namespace RTSBuildingSystem

REGISTER_COMPONENT(PeopleHouse) {
    fields.Base<ABuildingBehaviour>();
    fields.Optional("peopleCapacity", &PeopleHouse::peopleCapacity);
}

// This comes on top of the workers that Build returns: with 3 locked and a capacity of 5, the bag
// gains 8.
void PeopleHouse::OnBuild() {
    Bag::Instance()->AddCurrency(Currency::People, peopleCapacity);
}

REGISTER_COMPONENT(ResearchCenter) {
    fields.Base<ABuildingBehaviour>();
}

void ResearchCenter::OnClick() {
    ResearchCenterWindow::Instance()->Open();
}
