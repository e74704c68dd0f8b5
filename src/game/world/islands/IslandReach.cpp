#include "game/world/islands/IslandReach.h"

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/navigation/NavSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "game/core/saves/SavesManager.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/islands/Island.h"
#include "game/world/islands/LocationMap.h"
#include "game/world/teleports/TeleportBuilding.h"

#include <limits>
#include <numbers>

namespace {

Vec3 HeroPosition() {
    const Ref<PCM> controllers = PCM::Instance();
    if (controllers && controllers->Current())
        return controllers->Current()->Object().Position();
    return Player::Instance()->Object().Position();
}

/// From `point` to the edge of a zone, across the sea.
float DistanceTo(Vec3 middle, Vec3 radii, Vec3 point) {
    const float dx = std::max(std::abs(point.x - middle.x) - radii.x, 0.f);
    const float dz = std::max(std::abs(point.z - middle.z) - radii.z, 0.f);
    return std::hypot(dx, dz);
}

/// A corner of the picture above the horizon sees no further than this.
constexpr float farthestSight = 150;

/// The visitors near are found again whenever what they are measured from crosses into another of these squares.
constexpr float cellSize = 16;

glm::ivec2 CellOf(Vec3 point) {
    return {Math::FloorToInt(point.x / cellSize), Math::FloorToInt(point.z / cellSize)};
}

/// Around a zone's edge.
constexpr int landCorners = 24;
constexpr float bridgeHalfWidth = 1;

Vec3 Flat(Vec2 value) {
    return {value.x, 0, value.y};
}

/// From the middle of a zone to its edge, along `direction`.
float RadiusAlong(Vec2 radii, Vec2 direction) {
    return 1 / std::hypot(direction.x / radii.x, direction.y / radii.y);
}

} // namespace

/// Flat land at sea level where an island that is away lies, for the navigation alone.
class AwayLand : public NavSource {
public:
    static void Describe(Fields<AwayLand>& fields);
    AwayLand() : NavSource(NavGeometry::Role::Ground) {}

    std::vector<NavGeometry::Face> faces;

private:
    void AddShape(NavGeometry& geometry) const override {
        for (const NavGeometry::Face& face : faces)
            geometry.Add(face);
    }
};

REGISTER_COMPONENT(AwayLand) {}

REGISTER_COMPONENT(IslandReach) {
    fields.Optional("reach", &IslandReach::reach);
    fields.Optional("margin", &IslandReach::margin);
    fields.Optional("sightMargin", &IslandReach::sightMargin);
    fields.Optional("partsPerFrame", &IslandReach::partsPerFrame);
}

bool IslandReach::IsAwake(const Island& island) const {
    const auto found = std::ranges::find(islands, &island, [](const Sleeper& sleeper) { return sleeper.island.Get(); });
    if (found != islands.end())
        return found->isAwake;
    return IsLoaded(island.ID());
}

bool IslandReach::IsLoaded(const IslandID& island) const {
    const auto found = std::ranges::find(visitors, island, &Visitor::id);
    return found == visitors.end() || Scenes::Get(found->scene);
}

void IslandReach::Bring(const IslandID& island) {
    const auto found = std::ranges::find(visitors, island, &Visitor::id);
    if (found == visitors.end())
        return;
    found->isWanted = true;
    nearCells.reset();
    if (found->pending && !found->pending->isDone)
        found->pending->isCancelled = true;
    found->pending.reset();
    if (!Scenes::Get(found->scene)) {
        Scenes::Load(found->scene, &Object().GetScene());
        ListKeys(*found);
    }
    if (found->land)
        found->land->SetEnabled(false);
}

void IslandReach::OnCreate() {
    Service<IslandReach>::Set(this);
    const auto* mapped = IslandsMap::Islands();
    for (const std::string& scene : Object().GetScene().Apart()) {
        // The check holds each such scene to one island, named as its file, that the map lists.
        const std::string id = scene.substr(scene.rfind('/') + 1);
        const MappedIsland* island = mapped ? mapped->Find(id) : nullptr;
        if (!island) {
            Log::Error("The location's map does not list the island of '{}'", scene);
            continue;
        }
        Visitor& visitor = visitors.emplace_back(Visitor{.id = IslandID(id),
                                                         .scene = scene,
                                                         .middle = Flat(island->middle),
                                                         .radii = {island->radii.x, 1, island->radii.y}});
        MakeAwayLand(visitor);
    }
    // What the first frame shows is loaded before it. A save from before the lists of keys has every island once, so
    // that a prestige finds all their keys.
    const bool isEvery = !SavesManager::AreKeysListed();
    const Vec3 hero = HeroPosition();
    for (Visitor& visitor : visitors) {
        visitor.isWanted = isEvery || DistanceTo(visitor.middle, visitor.radii, hero) <= reach;
        if (visitor.isWanted)
            Scenes::Load(visitor.scene, &Object().GetScene());
        else if (visitor.land)
            visitor.land->SetEnabled(true);
    }
}

void IslandReach::OnFirstFrame() {
    // The location's own islands have been created by now, and none has had a frame.
    for (const Ref<Island>& island : Object().GetScene().Root().GetAllInChildren<Island>(Search::IncludeInactive)) {
        Sleeper& sleeper = islands.emplace_back(Sleeper{.island = island,
                                                        .middle = island->Object().Position(),
                                                        .radii = island->IslandZone()->Object().LocalScale()});
        for (int i = 0; i < island->Object().ChildCount(); ++i)
            sleeper.parts.emplace_back(&island->Object().Child(i));
        sleeper.wokenParts = sleeper.parts.size();
    }
    for (const Visitor& visitor : visitors)
        if (Scenes::Get(visitor.scene))
            ListKeys(visitor);
    SavesManager::NoteKeysListed();
    TeleportBuilding::OnUse->Subscribe(this, &IslandReach::OnJourney);
    EmblemBossManager::IslandWanted->Subscribe(this, &IslandReach::Bring);
    Refresh(true);
}

void IslandReach::OnFrame() {
    Refresh(false);
}

void IslandReach::OnDestroy() {
    if (Instance() == this)
        Service<IslandReach>::Set(nullptr);
}

void IslandReach::OnJourney(const Ref<TeleportBuilding>& from) {
    const Ref<TeleportBuilding> destination = from->DestinationTeleport();
    if (!destination)
        return;
    goal = destination->Object().Position();
    // The goal's pipe must be awake to take the hero in; the rest of its island follows.
    for (const Sleeper& sleeper : islands)
        for (const Ref<SceneObject>& part : sleeper.parts)
            if (part && destination->Object().IsUnder(*part))
                part->SetAsleep(false);
}

/// What the camera shows counts as `reach - sightMargin` nearer than it is, so that one reach decides for all.
float IslandReach::DistanceFrom(Vec3 middle, Vec3 radii, Vec3 hero) const {
    constexpr float none = std::numeric_limits<float>::infinity();
    const float toGoal = goal ? DistanceTo(middle, radii, *goal) : none;
    const float toSight = sight ? DistanceTo(middle, radii + sight->second, sight->first) + reach - sightMargin : none;
    return std::min({DistanceTo(middle, radii, hero), toGoal, toSight});
}

void IslandReach::LookAround() {
    const Ref<Camera> camera = Camera::Main();
    // One that has not yet been placed over the sea shows nothing of it.
    sight.reset();
    if (!camera || camera->Object().Position().y <= 0)
        return;
    const Vec2 size = camera->PixelSize();
    Vec3 low(std::numeric_limits<float>::infinity()), high(-low);
    for (const Vec2 corner : {Vec2(0), Vec2(size.x, 0), Vec2(0, size.y), size}) {
        const Ray ray = camera->ScreenToRay(corner);
        const float fall = -ray.direction.y;
        const float length = fall > 0 ? std::clamp(ray.origin.y / fall, 0.f, farthestSight) : farthestSight;
        const Vec3 point = ray.origin + ray.direction * length;
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    sight = {{(low + high) / 2.f, (high - low) / 2.f}};
}

void IslandReach::Refresh(bool isAtOnce) {
    const Vec3 hero = HeroPosition();
    LookAround();
    // What the camera is sent to show stays until it is back, though the hero stands far from it.
    const Ref<CameraStateController> camera = CameraStateController::Instance();
    if (std::string island = camera ? camera->FocusedIsland() : std::string(); island != focused) {
        focused = std::move(island);
        nearCells.reset();
    }
    // The goal of a journey is kept near until the hero is there.
    if (goal && glm::distance(Math::Flatten(*goal), Math::Flatten(hero)) < reach)
        goal.reset();
    std::erase_if(islands, [](const Sleeper& sleeper) { return !sleeper.island; });
    for (Sleeper& sleeper : islands) {
        const float distance = DistanceFrom(sleeper.middle, sleeper.radii, hero);
        const bool isAwake = distance <= reach + (sleeper.isAwake ? margin : 0);
        if (std::exchange(sleeper.isAwake, isAwake) == isAwake || isAwake)
            continue;
        for (const Ref<SceneObject>& part : sleeper.parts)
            if (part)
                part->SetAsleep(true);
        sleeper.wokenParts = 0;
    }
    int budget = partsPerFrame;
    for (Sleeper& sleeper : islands)
        for (; sleeper.isAwake && sleeper.wokenParts < sleeper.parts.size() && (isAtOnce || budget > 0); --budget)
            if (const Ref<SceneObject>& part = sleeper.parts[sleeper.wokenParts++])
                part->SetAsleep(false);
    if (const std::array cells{CellOf(hero), goal ? CellOf(*goal) : glm::ivec2(std::numeric_limits<int>::min()),
                               sight ? CellOf(sight->first) : glm::ivec2(std::numeric_limits<int>::min()),
                               sight ? CellOf(sight->second) : glm::ivec2(std::numeric_limits<int>::min())};
        cells != nearCells) {
        nearCells = cells;
        FindNear(hero);
    }
    for (const std::size_t visitor : near)
        Stream(visitors[visitor], hero);
}

void IslandReach::FindNear(Vec3 hero) {
    // Within their cells the hero and the middle of the picture move less than a cell's diagonal, and the picture's
    // size changes by less than a cell.
    constexpr float slack = 3 * cellSize;
    near.clear();
    for (std::size_t i = 0; i < visitors.size(); ++i) {
        const Visitor& visitor = visitors[i];
        if (visitor.isWanted || visitor.pending || Scenes::Get(visitor.scene) || visitor.id.value == focused
            || DistanceFrom(visitor.middle, visitor.radii, hero) <= reach + margin + slack)
            near.push_back(i);
    }
}

void IslandReach::Stream(Visitor& visitor, Vec3 hero) {
    visitor.isWanted = visitor.id.value == focused
                       || DistanceFrom(visitor.middle, visitor.radii, hero) <= reach + (visitor.isWanted ? margin : 0);
    const bool isLoaded = static_cast<bool>(Scenes::Get(visitor.scene));
    if (visitor.land && visitor.land->IsEnabled() == isLoaded) {
        // Its bridges may have opened while it was here.
        if (!isLoaded)
            MakeAwayLand(visitor);
        visitor.land->SetEnabled(!isLoaded);
    }
    if (visitor.pending && !visitor.pending->isDone)
        return;
    visitor.pending.reset();
    if (visitor.isWanted == isLoaded)
        return;
    // The engine carries out one load or unload a frame, in order.
    if (isLoaded) {
        ListKeys(visitor);
        visitor.pending = Scenes::UnloadInBackground(visitor.scene);
        visitor.pending->Completed.Subscribe(this, [scene = visitor.scene] { LetGo(scene); });
        return;
    }
    visitor.pending = Scenes::LoadInBackground(visitor.scene, &Object().GetScene());
    visitor.pending->Completed.Subscribe(this, [this, id = visitor.id] {
        const auto found = std::ranges::find(visitors, id, &Visitor::id);
        if (found != visitors.end() && Scenes::Get(found->scene))
            ListKeys(*found);
    });
}

void IslandReach::MakeAwayLand(Visitor& visitor) {
    const auto* mapped = IslandsMap::Islands();
    const MappedIsland* island = mapped ? mapped->Find(visitor.id.value) : nullptr;
    if (!island)
        return;
    if (!visitor.land) {
        // Not named as its island, which a search by name must find.
        const Ref<SceneObject> holder = SceneObject::Create("AwayLand", {.parent = &Object()});
        visitor.land = holder->Add<AwayLand>();
        visitor.land->SetEnabled(false);
    }
    std::vector<NavGeometry::Face>& faces = visitor.land->faces;
    faces.clear();
    const Vec3 middle = Flat(island->middle);
    for (int i = 0; i < landCorners; ++i) {
        const auto corner = [&](int index) {
            const float angle = static_cast<float>(index) * 2 * std::numbers::pi_v<float> / landCorners;
            return middle + Vec3(std::cos(angle) * island->radii.x, 0, std::sin(angle) * island->radii.y);
        };
        faces.push_back({middle, corner(i), corner(i + 1)});
    }
    // A bridge of its own reaches a metre into the island it leads to.
    for (const auto& [to, start] : island->bridges) {
        const MappedIsland* other = mapped->Find(to);
        if (!other || (start == BridgeStart::Shut && !Bridge::IsOpenedInSave(IslandID(to))))
            continue;
        const Vec2 along = other->middle - island->middle;
        const Vec2 direction = glm::normalize(along);
        const float length = glm::length(along) - RadiusAlong(other->radii, direction) + 1;
        const Vec3 forward = Flat(direction) * length, side = Vec3(-direction.y, 0, direction.x) * bridgeHalfWidth;
        faces.push_back({middle - side, middle + side, middle + forward + side});
        faces.push_back({middle - side, middle + forward + side, middle + forward - side});
    }
}

void IslandReach::LetGo(const std::string& scene) {
    if (Scenes::Get(scene))
        return;
    if (const Ref<SavesManager> saves = SavesManager::Instance())
        saves->ForgetUnloaded(scene);
    Assets::Forget(scene);
}

void IslandReach::ListKeys(const Visitor& visitor) {
    const Ref<SavesManager> saves = SavesManager::Instance();
    if (const Ref<Scene> scene = Scenes::Get(visitor.scene); saves && scene)
        saves->ListKeysOf(scene);
}
