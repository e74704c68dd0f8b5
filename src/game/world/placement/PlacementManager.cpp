/*
 * A chosen card becomes a ghost under the pointer, and a press on free ground turns it into a
 * building. Choose enters the view and makes the ghost, OnFrame moves and tests it, PlaceBuilding
 * pays, sets down a fresh copy and records it, and Cancel ends the mode after success as well as
 * failure. The list buildingsData has an entry for each record number, gaps included, while placed
 * holds the buildings themselves. A new building's number is the size of buildingsData, so
 * RestoreBuildings has to fill it before the first placement.
 */
#include "game/world/placement/PlacementManager.h"

#include "engine/base/Log.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/Register.h"
#include "engine/ui/Pointer.h"
#include "game/economy/StoredRecord.h"
#include "game/economy/bag/Bag.h"
#include "game/ui/windows/ShortfallOffers.h"
#include "game/world/farms/Farm.h"
#include "game/world/placement/BuildingCard.h"
#include "game/world/placement/BuildingWindow.h"
#include "game/world/placement/CameraMovement.h"
#include "game/world/placement/PlacementView.h"

namespace RTSBuildingSystem {

namespace {

constexpr float rayLength = 1225;
// The ghost floats this far above the ground, and a placed copy as far again above the ghost.
constexpr float lift = 0.1f;
const Color blocked(1, 0, 0, 0.3f), free(0, 1, 0, 0.3f);

/// Halves go to the even neighbour.
float Snap(float value, float origin, float cell) {
    // With an origin of 10 and a cell of 4, 17 lies 1.75 cells out, rounds to 2 and lands on 18.
    return Math::Round((value - origin) / cell) * cell + origin;
}

/// Throws for a record that names no kind of building.
BuildingSaveData ReadPlaced(std::string_view text) {
    const auto data = FromJsonText<BuildingSaveData>(text);
    if (!IsEnumMember(data.type))
        throw JsonError("there is no such building");
    return data;
}

/// A building placed outside the world is brought back to its edge.
std::optional<std::string> FitPlaced(std::string_view text) {
    BuildingSaveData data = ReadPlaced(text);
    const std::optional<Vec3> fitting = InTheWorld().Fitting(data.position, data.position);
    if (!fitting)
        return std::nullopt;
    data.position = *fitting;
    return WithFittedFields(text, ToJson(data));
}

/// Known by name, so that a start that does not place the buildings still checks them.
const NamedSoundness placedSound("PlacedBuilding", [](const Json&) { return RecordFitting(FitPlaced); });

SavedString PlacedRecord(int index) {
    return SavedString(PlacementManager::BuildingsSaveKey + std::to_string(index), {}, placedSound());
}

} // namespace

REGISTER_COMPONENT(PlacementManager) {
    fields.Optional("buyEffect", &PlacementManager::buyEffect);
    fields.Optional("placeEffect", &PlacementManager::placeEffect);
    fields.Optional("buildingMask", &PlacementManager::buildingMask);
    fields.Optional("grid", &PlacementManager::grid);
    fields.Optional("size", &PlacementManager::size);
    fields.Optional("rot", &PlacementManager::rot);
    fields.Required("cameraMovement", &PlacementManager::cameraMovement);
}

// True from the making of the ghost until ClearGhost. Buildings ignore taps and the builder pad
// stays shut for that time. Without a manager the answer is false.
bool PlacementManager::IsPlacing() {
    const Ref<PlacementManager> manager = Instance();
    return manager && manager->currentBuilding;
}

void PlacementManager::OnCreate() {
    Service<PlacementManager>::Replace(this);
}

void PlacementManager::OnDestroy() {
    // A newer manager may have taken the service over already, and clearing it then would remove
    // that one.
    if (Instance() == Ref<PlacementManager>(this))
        Service<PlacementManager>::Set(nullptr);
}

void PlacementManager::OnFirstFrame() {
    RestoreBuildings();
}

// The result points into the window's dictionary, so it is meant for use at once and not for
// keeping.
const Prefab<Building>* PlacementManager::TemplateOf(BuildingType type) const {
    for (const auto& [key, prefab] : BuildingWindow::Instance()->BuildingsDict())
        if (prefab.Original().Type() == type)
            return &prefab;
    return nullptr;
}

void PlacementManager::RestoreBuildings() {
    // The last id is taken as the highest, so the loop needs the ids in ascending order.
    const std::vector<std::int64_t> ids = StoredRecordIds(BuildingsSaveKey);
    // A record that is gone, such as a damaged one set aside, keeps its number, so each building after it keeps its
    // own saved state.
    for (int i = 0; !ids.empty() && i <= ids.back(); ++i) {
        const SavedString record = PlacedRecord(i);
        // Added even if the record turns out to be unreadable: with ids 0 and 2 the list gets
        // three entries, and the next building takes number 3.
        buildingsData.push_back(record);
        const std::optional<BuildingSaveData> data = ReadStoredRecord(record, ReadPlaced);
        if (!data)
            continue;
        const Prefab<Building>* original = TemplateOf(data->type);
        if (!original) {
            Log::Error("The placed building '{}' has no template, so it stays away", record.Key());
            continue;
        }
        const Ref<Building> building = original->Instantiate(
            {.parent = &Object(), .position = data->position, .rotation = Math::AngleAxis(1, Math::up)});
        building->Object().SetName(std::string(EnumName(data->type)));
        // A new instance starts as a ghost, so its model and collider are switched on here.
        building->ShowAsPlaced();
        building->Restore(i);
        placed.push_back(building);
    }
}

Balance::Buildings::BuiltCounts PlacementManager::BuiltCounts() const {
    Balance::Buildings::BuiltCounts counts;
    for (const Ref<Building>& building : placed) {
        // A building still under construction does not count. The behaviour's class decides the
        // group, so a research centre adds to neither number.
        if (!building || !building->IsBuilt())
            continue;
        counts.peopleHouses += building->BehaviourAs<PeopleHouse>() ? 1 : 0;
        counts.farms += building->BehaviourAs<Farm>() ? 1 : 0;
    }
    return counts;
}

// Choosing

void PlacementManager::Choose(Ref<BuildingCard> card) {
    // A selected card ignores presses, so the former one has to be released before it can be
    // chosen again.
    if (currentCard && currentCard != card)
        currentCard->Select(false);
    card->Select(true);
    // Set before SelectBuilding, which takes the ghost's template from it.
    currentCard = card;
    EnterView();
    SelectBuilding();
}

void PlacementManager::SelectBuilding() {
    if (!currentBuilding && currentCard) {
        const Vec3 start = Object().Position();
        currentBuilding = currentCard->Template().Instantiate(
            {.parent = &Object(), .position = start, .rotation = Math::AngleAxis(rot, Math::up)});
        currentBuilding->Object().SetName("Ghost");
    }
    // The ghost gets its tint at once, even if the pointer is not yet over the ground.
    if (currentBuilding)
        CheckIntersect();
}

void PlacementManager::ClearGhost() {
    if (currentBuilding)
        currentBuilding->Object().Destroy();
    // IsPlacing reads this reference, so clearing it is what ends the placing for the other
    // classes.
    currentBuilding = nullptr;
}

void PlacementManager::Cancel() {
    if (currentCard)
        currentCard->Select(false);
    currentCard = nullptr;
    ClearGhost();
    LeaveView();
}

void PlacementManager::EnterView() {
    cameraMovement->Enter();
    PlacementView::Instance()->Show(this);
}

void PlacementManager::LeaveView() {
    cameraMovement->Leave();
    if (const Ref<PlacementView> view = PlacementView::Instance())
        view->Close();
}

// Every frame

void PlacementManager::OnFrame() {
    if (Input::WasKeyPressed(Key::T))
        grid = !grid;
    if (!currentBuilding)
        return;
    // Tested before the camera and the ray, so that placement can be left even when the pointer is
    // over no ground.
    if (Input::WasSecondaryPressed()) {
        Cancel();
        return;
    }
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    // The ray sees only the layer buildingMask, and IsFree tests every layer but that one: it is
    // the ground that buildings stand on, not an obstacle. When the ray misses, the ghost stays
    // where it was and a press places nothing.
    const std::optional<RayHit> hit =
        Physics::Raycast(camera->ScreenToRay(Input::PointerPosition()), rayLength, LayerMask::Only(buildingMask));
    if (!hit)
        return;
    const Vec3 point = grid ? GetNearestGridPoint(hit->point) : hit->point;
    currentBuilding->Object().SetPosition(point + Math::up * lift);
    // The test uses the ghost's current position, so it has to follow the move.
    const bool isFree = CheckIntersect();
    if (isFree && Input::WasPointerPressed() && !Pointer::IsOverInterface())
        PlaceBuilding(currentBuilding->Object().Position());
}

bool PlacementManager::IsFree(const Building& building) const {
    const SceneObject& object = building.Object();
    // The overlap test takes half extents: a collider size of 4 at a world scale of 1.5 is 6 wide
    // and gives 3.
    const Vec3 halfSize = building.CoreCollider()->Size() * object.WorldScale() * 0.5f;
    // The ghost's own colliders are passed over, or it could block itself.
    for (const Ref<Collider>& touched :
         Physics::OverlapBox(object.Position(), halfSize, object.Rotation(), LayerMask::Except(buildingMask)))
        if (!touched->Object().IsUnder(object))
            return false;
    return true;
}

bool PlacementManager::CheckIntersect() {
    const bool isFree = IsFree(*currentBuilding);
    currentBuilding->TintOverlay(isFree ? free : blocked);
    return isFree;
}

// The grid is anchored at the manager's position and covers x and z only; the height stays that of
// the point given.
Vec3 PlacementManager::GetNearestGridPoint(Vec3 raw) const {
    const Vec3 origin = Object().Position();
    return {Snap(raw.x, origin.x, size), raw.y, Snap(raw.z, origin.z, size)};
}

void PlacementManager::PlaceBuilding(Vec3 raw) {
    if (!currentBuilding)
        return;
    // A point already on the grid stays there, so snapping the ghost's position again does no
    // harm.
    if (grid)
        raw = GetNearestGridPoint(raw);
    const BuildingType type = currentBuilding->Type();
    const Price price = PlacePrice(type);
    // The bag may have been spent since the card was chosen.
    if (!Bag::Instance()->CanWaste(price)) {
        // The price is a local value, so it is still there for the offer after Cancel has dropped
        // the card and the ghost.
        Cancel();
        ShortfallOffers::Instance()->OfferFor(price);
        return;
    }

    // The building is a new instance of the card's template. The ghost is left as it is until
    // Cancel destroys it, and the card has to be read before that.
    const Ref<Building> copy = currentCard->Template().Instantiate(
        {.parent = &Object(), .position = raw + Math::up * lift, .rotation = Math::AngleAxis(rot, Math::up)});
    copy->Object().SetName(std::string(EnumName(type)));
    copy->ShowAsPlaced();
    const int index = static_cast<int>(buildingsData.size());
    // The people in the price are spent with the rest, and their number goes to the building,
    // whose Build gives them back. A price of 3 People takes 3 from the bag now and returns 3 at
    // completion.
    const double workers = price.Contains(Currency::People) ? price[Currency::People] : 0;
    {
        // Payment, the building's values and its record go into one batch, as they belong
        // together: a payment without the record would cost the player the building.
        const Preferences::Batch together;
        Bag::Instance()->WastePrice(price);
        copy->Place(index, workers, PlaceTime(type));
        SavedString record = PlacedRecord(index);
        // The position is stored with its lift included, so RestoreBuildings uses it as it stands
        // and adds none.
        record.SetValue(ToJsonText(BuildingSaveData{type, copy->Object().Position()}));
        buildingsData.push_back(record);
    }
    placed.push_back(copy);

    copy->PlayPlacement();
    // Each effect is one shared object, moved to the new building and scaled to its plot before it
    // plays.
    for (const Ref<ParticleEffect>& effect : {buyEffect, placeEffect}) {
        if (!effect)
            continue;
        effect->Object().SetPosition(copy->Object().Position());
        effect->Object().SetLocalScale(Vec3(copy->PlotSize()));
        effect->Play();
    }
    // The ghost, the card's selection and the view from above all end here, so another building
    // needs a new choice.
    Cancel();
}

} // namespace RTSBuildingSystem
