/*
 * Answers from a written map where a location's islands, pipes, bridges and boss chains are, so
 * that an island need not be loaded to be found. When the component is created it becomes the
 * service and hands the navigation a function that limits a search to the islands on the way,
 * found by a breadth-first walk over the bridges. That walk rests on an index built at first use.
 * The static queries read the map, and two of them turn to the live objects where there is no map.
 * Check surveys the real scenes and faults each difference from the map, which the other answers
 * rely on.
 */
#include "game/world/islands/LocationMap.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "game/core/saves/SavedVar.h"
#include "game/hero/bosses/BossChains.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/islands/Island.h"
#include "game/world/teleports/TeleportBuilding.h"

#include <fmt/format.h>

#include <cmath>
#include <deque>
#include <optional>
#include <ranges>
#include <unordered_map>

namespace {

/// Far more than the floors and the bosses of a chain that any location has.
constexpr int mostFloor = 9, mostChainBosses = 100;
/// A chain's bosses stand a hair apart round its first, and nothing else of an island within this of him.
constexpr float chainSpan = 1;

// Keeps two decimals, so 12.346 becomes 12.35.
float Rounded(float value) {
    return std::round(value * 100) / 100;
}

// The z of the world becomes the y of the flat vector, so `middle.y` and `radii.y` below are
// measured along z.
Vec2 Flat(Vec3 value) {
    return {Rounded(value.x), Rounded(value.z)};
}

// Compares a listed island with a surveyed one. Places may differ by the tolerance, as they are
// rounded; floor, pipe, bridges and counts of bosses must match exactly. A chain's `formerly` is
// left out, since the scene cannot tell where the chain once stood.
bool IsSame(const MappedIsland& left, const MappedIsland& right) {
    constexpr float tolerance = 0.01f;
    const auto isNear = [](Vec2 a, Vec2 b) { return glm::distance(a, b) <= tolerance; };
    const auto isSameChain = [](const MappedChain& a, const MappedChain& b) {
        return a.bosses == b.bosses && glm::distance(a.first, b.first) <= tolerance;
    };
    // Equal sizes, and each left entry found on the right, make the two maps equal whatever their
    // order. Without the test of sizes an extra entry on the right would pass unseen.
    const auto isSameEmblems = [&] {
        return left.emblems.size() == right.emblems.size() && std::ranges::all_of(left.emblems, [&](const auto& chain) {
                   const MappedChain* other = right.emblems.Find(chain.first);
                   return other && isSameChain(chain.second, *other);
               });
    };
    return left.floor == right.floor && isNear(left.middle, right.middle) && isNear(left.radii, right.radii)
           && isSameEmblems() && left.pipe == right.pipe && left.bridges.size() == right.bridges.size()
           && std::ranges::all_of(left.bridges, [&](const auto& bridge) {
                  const BridgeStart* start = right.bridges.Find(bridge.first);
                  return start && *start == bridge.second;
              });
}

/// The island as its map ought to list it.
MappedIsland Survey(const Island& island, const Checker& checker) {
    MappedIsland seen{.floor = island.Floor(),
                      .middle = Flat(island.Object().Position()),
                      .radii = Flat(island.IslandZone()->Object().LocalScale())};
    // Inactive parts count here and below, so the survey does not depend on what happens to be
    // switched on in the scene.
    for (const Ref<Bridge>& bridge : island.Object().GetAllInChildren<Bridge>(Search::IncludeInactive))
        seen.bridges.Set(bridge->DestinationIsland().value,
                         bridge->IsUnlockedByDefault() ? BridgeStart::Open : BridgeStart::Shut);
    for (const Ref<TeleportBuilding>& pipe :
         island.Object().GetAllInChildren<TeleportBuilding>(Search::IncludeInactive)) {
        // Tested before the path is set, so it is the second pipe that finds the field taken.
        if (!seen.pipe.empty())
            checker.Fault(fmt::format("the island '{}' has two pipes; the teleport window lists one", island.ID()));
        if (pipe->LinkedIsland() != island.ID() || pipe->Floor() != island.Floor())
            checker.Fault(fmt::format("the pipe '{}' must name its own island, '{}', and stand on its floor",
                                      pipe->Object().Path(), island.ID()));
        seen.pipe = pipe->Object().Path();
    }
    for (const Ref<EmblemBosses>& chain : island.Object().GetAllInChildren<EmblemBosses>(Search::IncludeInactive)) {
        // The first boss gives the chain its place, so a chain without bosses throws here.
        const Vec3 first = chain->Bosses().at(0)->Object().Position();
        seen.emblems.Set(chain->Element(), {.first = {Rounded(first.x), Rounded(first.y), Rounded(first.z)},
                                            .bosses = static_cast<int>(chain->Bosses().size())});
    }
    return seen;
}

// Climbs from each part to the object that has no parent, which must itself be the island. An
// island further down does not count, because IslandOf reads only the first step of a path.
template <class T>
void CheckStandsOnAnIsland(const SceneObject& root, const Checker& checker) {
    for (const Ref<T>& part : root.GetAllInChildren<T>(Search::IncludeInactive)) {
        const Ref<SceneObject> top = [&] {
            Ref<SceneObject> at(&part->Object());
            while (at->Parent())
                at = at->Parent();
            return at;
        }();
        if (!top->Get<Island>())
            checker.Fault(
                fmt::format("'{}' stands on no island, so the location's map cannot list it", part->Object().Path()));
    }
}

/// The key with the place that it names moved by `shift`, if that place lies within a chain's span of `from`.
std::optional<std::string> Moved(const std::string& key, Vec3 from, Vec3 shift) {
    // Only the first pair of brackets is read. With a `from` of (10,0,20) and a shift of (30,0,0),
    // a key naming (10.5,0,20) is half a unit away, so it comes to name (40.5,0,20), and the text
    // before and after the brackets stays.
    const std::size_t open = key.find('(');
    // Without an opening bracket there is nothing to look behind, and `close` then tells of both
    // failures at once.
    const std::size_t close = open == std::string::npos ? open : key.find(')', open);
    if (close == std::string::npos)
        return std::nullopt;
    Vec3 place{0};
    int count = 0;
    for (const auto part : std::views::split(std::string_view(key).substr(open + 1, close - open - 1), ',')) {
        // A fourth part is refused before it is parsed, which keeps `place[count]` within its
        // three numbers.
        const std::optional<double> number =
            count < 3 ? Text::ParseDouble(std::string_view(part.begin(), part.end())) : std::nullopt;
        if (!number)
            return std::nullopt;
        place[count++] = static_cast<float>(*number);
    }
    // Fewer than three numbers make no place, and a place further off belongs to something else on
    // the island.
    if (count != 3 || glm::distance(place, from) > chainSpan)
        return std::nullopt;
    // The old brackets are cut away with the place, so PositionKey has to bring its own.
    return key.substr(0, open) + Text::PositionKey(place + shift) + key.substr(close + 1);
}

} // namespace

void MappedChain::Describe(Fields<MappedChain>& fields) {
    fields.Required("first", &MappedChain::first, Within(-farthestPoint, farthestPoint));
    fields.Required("bosses", &MappedChain::bosses, Within(1, mostChainBosses));
    fields.Optional("formerly", &MappedChain::formerly, Within(-farthestPoint, farthestPoint));
}

void MappedIsland::Describe(Fields<MappedIsland>& fields) {
    // The optional fields keep their defaults when the map leaves them out, so a plain island
    // needs just its middle and radii.
    fields.Optional("floor", &MappedIsland::floor, Within(0, mostFloor));
    fields.Required("middle", &MappedIsland::middle, Within(-farthestPoint, farthestPoint));
    // An island is larger than a step and smaller than the sea.
    fields.Required("radii", &MappedIsland::radii, Within(1, farthestPoint));
    fields.Optional("bridges", &MappedIsland::bridges);
    fields.Optional("pipe", &MappedIsland::pipe);
    fields.Optional("emblems", &MappedIsland::emblems);
}

REGISTER_TYPE(LocationMap) {
    fields.Required("islands", &LocationMap::islands);
}

REGISTER_COMPONENT(IslandsMap) {
    fields.Required("map", &IslandsMap::map);
    fields.Rule(&IslandsMap::Check);
}

void IslandsMap::OnCreate() {
    // The newest map takes over as the service, even if that of an earlier location has not been
    // destroyed yet; OnDestroy counts on this.
    Service<IslandsMap>::Replace(this);
    // The function holds a Ref and tests it at each call, so a search made after the map is gone
    // gets an empty list and touches no dead object.
    Navigation::SetSearchArea([atlas = Ref<IslandsMap>(this)](Vec3 from, Vec3 to, float farthest) {
        return atlas ? atlas->WayBetween(from, to, farthest) : std::vector<Bounds>();
    });
}

// Carries the saved state of a chain over to its new place, as the keys of its bosses name where
// they stand.
void IslandsMap::TakeAlongMovedChains() const {
    for (const auto& [id, island] : map->Islands())
        for (const auto& [element, chain] : island.emblems) {
            // Keys move only if the save knows the old place and not the new one. Once the new
            // place has its key the chain is passed over, so state saved there is not overwritten
            // by older state.
            if (!chain.formerly || !Preferences::HasKey(EmblemBosses::PlaceKey(*chain.formerly))
                || Preferences::HasKey(EmblemBosses::PlaceKey(chain.first)))
                continue;
            std::vector<std::pair<std::string, std::string>> moves;
            // The whole save is searched, because what counts is the place in a key's brackets and
            // not its prefix. A chain that went from (10,0,20) to (40,0,20) shifts each of its
            // keys by (30,0,0), so the bosses keep their distances from the first.
            for (std::string& key : Preferences::KeysStartingWith(""))
                if (std::optional<std::string> moved = Moved(key, *chain.formerly, chain.first - *chain.formerly))
                    moves.emplace_back(std::move(key), std::move(*moved));
            // In one commit, so that a quit finds the chain either where it was or moved whole.
            const Preferences::Batch together;
            Preferences::MoveKeys(moves);
            Log::Info("The {} emblem chain of {} has moved; {} keys of the save went with it", EnumName(element), id,
                      moves.size());
        }
}

void IslandsMap::OnDestroy() {
    // If a newer map has replaced this one, the search area is already that map's and must stay.
    if (Service<IslandsMap>::Get() == this)
        Navigation::SetSearchArea({});
}

namespace {

/// A point on a bridge lies off every zone, and its way begins on the nearer island within this.
constexpr float zoneEdge = 2, farthestFromZone = 30;
/// The squares by which the islands near a point are found.
constexpr float cellSize = 32;

// Packs a square's x in the upper half and its z in the lower. Each goes through 32 unsigned bits
// first, as a negative z widened directly would fill the upper half with ones and spoil x.
std::uint64_t CellKey(int x, int z) {
    return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(z);
}

} // namespace

// Gives each island a number by its order in the map, and keeps by that number its entry, its
// neighbours and the squares near it. The pointers lead into the map's own entries, so the map
// must not change once this has run.
void IslandsMap::MakeIndex() const {
    // A filled list means that the index is built, so each query may call this first at little
    // cost.
    if (!byIndex.empty())
        return;
    // The views point at the map's keys, which outlive this local table.
    std::unordered_map<std::string_view, std::size_t> indexOf;
    for (const auto& [id, island] : map->Islands()) {
        indexOf.emplace(id, byIndex.size());
        byIndex.push_back(&island);
    }
    joined.resize(byIndex.size());
    for (std::size_t i = 0; i < byIndex.size(); ++i) {
        const MappedIsland& island = *byIndex[i];
        // A bridge joins both its ends whether it starts open or shut, and one to an island that
        // the map lacks is passed over. Two islands that list each other are joined twice, which
        // the search bears, as it visits an island once.
        for (const auto& [to, start] : island.bridges)
            if (const auto other = indexOf.find(to); other != indexOf.end()) {
                joined[i].push_back(other->second);
                joined[other->second].push_back(i);
            }
        // Every square from which the island lies within reach, in the map's order.
        const Vec2 low = (island.middle - island.radii - farthestFromZone) / cellSize;
        // With a middle of 100 and a radius of 20 along x, the reach runs from 50 to 150, which is
        // squares 1 to 4.
        const Vec2 high = (island.middle + island.radii + farthestFromZone) / cellSize;
        for (int x = Math::FloorToInt(low.x); x <= Math::FloorToInt(high.x); ++x)
            for (int z = Math::FloorToInt(low.y); z <= Math::FloorToInt(high.y); ++z)
                cells[CellKey(x, z)].push_back(i);
    }
}

// Gives all islands whose zone holds the point or ends within `zoneEdge` of it, else the single
// nearest one closer than `farthestFromZone`, else none. Looking in one square is enough, since
// MakeIndex put each island into all the squares that it can be reached from.
std::vector<std::size_t> IslandsMap::IslandsAt(Vec3 point) const {
    MakeIndex();
    std::vector<std::size_t> found;
    std::optional<std::size_t> nearest;
    float nearestDistance = farthestFromZone;
    // Far out at sea, or not a number, which no square holds.
    constexpr float farthestOut = 1e6f;
    // Written as a negated "within", because each comparison with a NaN is false and would slip
    // through a plain test for "beyond". It also keeps the numbers of the squares within an int.
    if (!(std::abs(point.x) < farthestOut && std::abs(point.z) < farthestOut))
        return found;
    const auto cell = cells.find(CellKey(Math::FloorToInt(point.x / cellSize), Math::FloorToInt(point.z / cellSize)));
    if (cell == cells.end())
        return found;
    for (const std::size_t index : cell->second) {
        const MappedIsland& island = *byIndex[index];
        // The distance to the edge of the zone along one axis, and 0 inside it: a point at 125 is
        // 5 from a zone with middle 100 and radius 20.
        const float dx = std::max(std::abs(point.x - island.middle.x) - island.radii.x, 0.f);
        const float dz = std::max(std::abs(point.z - island.middle.y) - island.radii.y, 0.f);
        const float distance = std::hypot(dx, dz);
        if (distance <= zoneEdge)
            found.push_back(index);
        else if (distance < nearestDistance)
            std::tie(nearest, nearestDistance) = std::pair(index, distance);
    }
    if (found.empty() && nearest)
        found.push_back(*nearest);
    return found;
}

// Gives the boxes that a search may read: the zones at the start, then zone and bridge by turns
// along the way with the fewest bridges. It is cut where the way leaves `farthest`, so a long
// journey gets its near part.
std::vector<Bounds> IslandsMap::WayBetween(Vec3 from, Vec3 to, float farthest) const {
    constexpr float margin = 3, height = 1000;
    const std::vector<std::size_t> starts = IslandsAt(from), goals = IslandsAt(to);
    // Out at sea no bridge leads, so a search from there keeps to its own spot, and one toward there to the islands
    // that it sets out from: reading "anywhere" would flood every tile between them.
    if (starts.empty()) {
        const Vec3 half(farthestFromZone, height, farthestFromZone);
        return {Bounds{from - half, from + half}};
    }
    // The fewest bridges first: islands are a few bridges long apiece.
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    // Serves both as the mark of a visited island and as the trail back. A start points to itself,
    // which is where the trail ends.
    std::vector<std::size_t> cameFrom(byIndex.size(), none);
    std::deque<std::size_t> next;
    for (const std::size_t start : starts) {
        cameFrom[start] = start;
        next.push_back(start);
    }
    std::optional<std::size_t> reached;
    // Without goals the walk is skipped, and `reached` stays empty just as when no bridges lead to
    // a goal.
    while (!goals.empty() && !next.empty() && !reached) {
        const std::size_t island = next.front();
        next.pop_front();
        if (std::ranges::find(goals, island) != goals.end())
            reached = island;
        for (const std::size_t other : joined[island])
            if (cameFrom[other] == none) {
                cameFrom[other] = island;
                next.push_back(other);
            }
    }
    const auto zone = [&](std::size_t i) {
        const MappedIsland& island = *byIndex[i];
        // The zone is widened a little on each side, and made so high that the height of the
        // ground does not matter.
        const Vec3 half(island.radii.x + margin, height, island.radii.y + margin);
        const Vec3 middle(island.middle.x, 0, island.middle.y);
        return Bounds{middle - half, middle + half};
    };
    std::vector<Bounds> area;
    for (const std::size_t start : starts)
        area.push_back(zone(start));
    std::vector<std::size_t> route;
    // Follows the trail from the goal back to a start, which is itself left out: for A, B, C it
    // gives C, B. With no goal reached it begins at a start, ends at once, and the area is the
    // starting zones alone.
    for (std::size_t island = reached.value_or(starts.front()); cameFrom[island] != island; island = cameFrom[island])
        route.push_back(island);
    for (const std::size_t island : route | std::views::reverse) {
        const MappedIsland& shown = *byIndex[island];
        const float dx = std::max(std::abs(from.x - shown.middle.x) - shown.radii.x, 0.f);
        const float dz = std::max(std::abs(from.z - shown.middle.y) - shown.radii.y, 0.f);
        // Measured from the start of the search to the zone's edge. The way ends at the first
        // island beyond the limit, even if a later one bends back within it, as a gap would leave
        // that one cut off.
        if (std::hypot(dx, dz) > farthest)
            break;
        area.push_back(zone(island));
        // The bridge runs between the two zones, within the box of their middles.
        Bounds strip;
        // Middles at (0,0) and (100,0) give a strip from -3 to 103 along x and from -3 to 3 along
        // z. Without the margin two middles in line would leave it no width.
        for (const std::size_t end : {island, cameFrom[island]})
            strip.Add(Vec3(byIndex[end]->middle.x, 0, byIndex[end]->middle.y));
        strip.min -= Vec3(margin, height, margin);
        strip.max += Vec3(margin, height, margin);
        area.push_back(strip);
    }
    return area;
}

// The pointer leads into the current map and is null without one, so callers should not keep it
// beyond the location.
const OrderedMap<std::string, MappedIsland>* IslandsMap::Islands() {
    const Ref<IslandsMap> atlas = Instance();
    return atlas ? &atlas->map->Islands() : nullptr;
}

// The map comes first because it also lists the pipes of islands that are not loaded.
std::vector<MappedPipe> IslandsMap::Pipes(int floor) {
    std::vector<MappedPipe> pipes;
    if (const Ref<IslandsMap> atlas = Instance()) {
        for (const auto& [id, island] : atlas->map->Islands())
            if (!island.pipe.empty() && island.floor == floor)
                pipes.push_back({.island = id, .floor = floor, .path = island.pipe});
        // Returns even if the list is empty: a map without pipes on this floor is an answer, and
        // the live pipes are asked only where there is no map.
        return pipes;
    }
    if (TeleportBuilding::InstancesExist(floor))
        for (const Ref<TeleportBuilding>& pipe : TeleportBuilding::Instances(floor))
            pipes.push_back({.island = pipe->LinkedIsland(), .floor = floor, .path = pipe->Object().Path()});
    return pipes;
}

// Gives one entry for each island with a bridge to the destination, telling how the bridge starts
// and not whether the player has opened it since.
std::vector<BridgeStart> IslandsMap::BridgesTo(const IslandID& destination) {
    std::vector<BridgeStart> starts;
    if (const Ref<IslandsMap> atlas = Instance()) {
        for (const auto& [id, island] : atlas->map->Islands())
            if (const BridgeStart* start = island.bridges.Find(destination.value))
                starts.push_back(*start);
        return starts;
    }
    for (const Ref<Bridge>& bridge : Bridge::TryGetByIslandID(destination).value_or(std::vector<Ref<Bridge>>()))
        starts.push_back(bridge->IsUnlockedByDefault() ? BridgeStart::Open : BridgeStart::Shut);
    return starts;
}

// The first step of a path is its island, so "/Alpha/Pipe" and "Alpha" both give "Alpha" if the
// map lists it. Without a map, or for another name, the result is empty.
std::string IslandsMap::IslandOf(std::string_view path) {
    const Ref<IslandsMap> islands = Instance();
    const std::string_view steps = path.starts_with('/') ? path.substr(1) : path;
    const std::string top(steps.substr(0, steps.find('/')));
    return islands && islands->map->Islands().Contains(top) ? top : "";
}

// The first island in the map's order that has a chain of this element decides, here and in
// EmblemChainIsland, so the two agree. Null means that there is no map or no such chain, and the
// pointer lives as long as the map.
const MappedChain* IslandsMap::EmblemChain(ElementType element) {
    if (const Ref<IslandsMap> islands = Instance())
        for (const auto& [id, island] : islands->map->Islands())
            if (const MappedChain* chain = island.emblems.Find(element))
                return chain;
    return nullptr;
}

std::string IslandsMap::EmblemChainIsland(ElementType element) {
    if (const Ref<IslandsMap> islands = Instance())
        for (const auto& [id, island] : islands->map->Islands())
            if (island.emblems.Find(element))
                return id;
    return {};
}

// Compares both ways: each island of the scenes must match its entry in the map, and each entry
// must have an island.
void IslandsMap::Check(const Checker& checker) const {
    Scene& location = Object().GetScene();
    // The islands that load apart are read here, within the location, as that is how they load.
    std::vector<std::unique_ptr<Scene>> apart;
    // These point into the scenes held by `apart`, which has to live until the last loop is done.
    // Each scene has its own allocation, so it stays in place as that list grows.
    std::vector<const SceneObject*> roots = {&location.Root()};
    for (const std::string& path : location.Apart()) {
        const Scene& piece = *apart.emplace_back(Scene::Read(path, &location));
        roots.push_back(&piece.Root());
        // The file's name is the last step of its path, so "a/b/Alpha" gives "Alpha"; a path
        // without a slash is taken whole.
        const std::string id = path.substr(path.rfind('/') + 1);
        const SceneObject& top = piece.Root();
        if (top.ChildCount() != 1 || top.Child(0).Name() != id || !top.Child(0).Get<Island>())
            checker.Fault(
                fmt::format("'{}' loads apart, so it must hold one island, named '{}' as its file", path, id));
    }
    std::vector<std::string> found;
    for (const SceneObject* root : roots)
        for (const Ref<Island>& island : root->GetAllInChildren<Island>(Search::IncludeInactive)) {
            // The list spans all the roots, so an island that stands both in the location and in a
            // scene apart is noticed too.
            if (std::ranges::find(found, island->ID()) != found.end())
                checker.Fault(fmt::format("the location has two islands '{}'", island->ID()));
            found.push_back(island->ID());
            if (island->Object().Name() != island->ID())
                checker.Fault(fmt::format(
                    "the island '{}' must bear its id as its name, so that a path tells its island", island->ID()));
            const MappedIsland seen = Survey(*island, checker);
            // Written as the map would hold it, so the fault for a missing or differing island
            // shows the entry that the scene calls for.
            const std::string seenText = Codec<MappedIsland>::Write(seen).ToText();
            const MappedIsland* listed = map->Islands().Find(island->ID());
            if (!listed)
                checker.Fault(fmt::format("the map misses the island '{}': {}", island->ID(), seenText));
            else if (!IsSame(*listed, seen))
                checker.Fault(fmt::format("the map lists '{}' as {}, but the scene has {}", island->ID(),
                                          Codec<MappedIsland>::Write(*listed).ToText(), seenText));
        }
    // Catches entries left behind by an island that was removed or renamed, which the loop over
    // the scenes cannot meet.
    for (const std::string& id : map->Islands().Keys())
        if (std::ranges::find(found, id) == found.end())
            checker.Fault(fmt::format("the map lists the island '{}', which the scene lacks", id));
    for (const SceneObject* root : roots) {
        CheckStandsOnAnIsland<Bridge>(*root, checker);
        CheckStandsOnAnIsland<TeleportBuilding>(*root, checker);
    }
}
