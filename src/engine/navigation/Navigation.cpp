/*
 * Answers point and path queries from two meshes, one for land and one for sea, which are brought
 * up to date only when asked. A change to a source merely sets a flag; the next call of Mesh then
 * compares each tracked source with what it has in the meshes, and adds or removes its geometry.
 * Path queries first snap both ends to the mesh.
 */
#include "engine/navigation/Navigation.h"

#include "engine/base/Global.h"
#include "engine/navigation/NavSource.h"
#include "engine/scene/SceneObject.h"

namespace {

struct Entry {
    Ref<NavSource> source;
    /// Set while it is in the meshes.
    std::shared_ptr<NavGeometry> geometry;
};

struct World {
    void Update();
    void Update(Entry& entry);

    std::vector<Entry> entries;
    bool isStale = false;
    NavMesh land{NavMedium::Land};
    NavMesh sea{NavMedium::Sea};
    Navigation::SearchArea area;
};
Global<World> world;

void World::Update() {
    // Cleared before the loop, as an entry may set it again to have the next query update once
    // more.
    isStale = false;
    for (Entry& entry : entries)
        Update(entry);
    // Only after the loop, which has by then taken the geometry of destroyed sources out of both
    // meshes.
    std::erase_if(entries, [](const Entry& entry) { return !entry.source; });
}

void World::Update(Entry& entry) {
    const bool isWanted = entry.source && entry.source->IsInEffect();
    if (isWanted && !entry.geometry) {
        // Both meshes share one piece, and the entry keeps the pointer because Remove needs the
        // same one.
        entry.geometry = std::make_shared<NavGeometry>(entry.source->TakeGeometry());
        land.Add(entry.geometry);
        sea.Add(entry.geometry);
    } else if (!isWanted && entry.geometry) {
        land.Remove(entry.geometry);
        sea.Remove(entry.geometry);
        entry.geometry.reset();
    }
    // One that is switched off before it was ever enabled gets no hook to tell of it.
    isStale |= isWanted && entry.source->Object().IsActive() && !entry.source->IsActiveAndEnabled();
}

} // namespace

std::optional<Vec3> Navigation::NearestPoint(Vec3 point, float radius, NavMedium medium) {
    const auto spot = Mesh(medium).Nearest(point, radius);
    return spot ? std::optional(spot->position) : std::nullopt;
}

NavPath Navigation::FindPath(Vec3 from, Vec3 to, NavMedium medium) {
    NavMesh& mesh = Mesh(medium);
    const auto start = mesh.Nearest(from, snapRadius);
    const auto goal = mesh.Nearest(to, snapRadius);
    return start && goal ? mesh.FindPath(*start, *goal) : NavPath();
}

NavPath Navigation::FindPath(Vec3 from, Vec3 to, NavMedium medium, NavSearch& search) {
    NavMesh& mesh = Mesh(medium);
    // Snapped anew on each call, since a spot from an earlier frame is void once the mesh's
    // revision has changed.
    const auto start = mesh.Nearest(from, snapRadius);
    const auto goal = mesh.Nearest(to, snapRadius);
    return start && goal ? mesh.FindPath(*start, *goal, search) : NavPath();
}

void Navigation::SetSearchArea(SearchArea area) {
    world->area = std::move(area);
}

NavSearch Navigation::StartSearch(Vec3 from, Vec3 to, NavMedium medium, float farthest) {
    NavSearch search{.isWithinFrame = true};
    if (medium == NavMedium::Land && world->area) {
        search.area = world->area(from, to, farthest);
        // Else a goal that no way reaches has the search walk every tile that a long walk has left built.
        search.isFenced = !search.area.empty();
    }
    return search;
}

NavMesh& Navigation::Mesh(NavMedium medium) {
    if (world->isStale)
        world->Update();
    return medium == NavMedium::Land ? world->land : world->sea;
}

void Navigation::Track(NavSource& source) {
    // Called from the constructor of NavSource, when an overridden AddShape can't be reached yet,
    // so the geometry waits for the next update.
    world->entries.push_back({&source, nullptr});
    NoteChange();
}

void Navigation::NoteChange() {
    world->isStale = true;
}

void Navigation::RetakeListed() {
    for (Entry& entry : world->entries) {
        // Pieces that already have their faces no longer depend on the list and stay; the others
        // are taken again by the next update, as their entry is empty.
        if (entry.geometry && entry.geometry->hasListedBounds && entry.geometry->makeFaces) {
            world->land.Remove(entry.geometry);
            world->sea.Remove(entry.geometry);
            entry.geometry.reset();
            world->isStale = true;
        }
    }
}

void Navigation::ForgetPrepared() {
    world->land.ForgetPrepared();
    world->sea.ForgetPrepared();
}
