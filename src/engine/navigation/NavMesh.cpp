#include "engine/navigation/NavMesh.h"

#include "engine/base/ScopeExit.h"
#include "engine/base/Time.h"

#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourNode.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

constexpr int mostPolygonsInTile = 1024;
constexpr int mostSearchNodes = 4096;
constexpr int mostPathPolygons = 512;
constexpr int mostCorners = 128;
constexpr int mostSlidePolygons = 64;
/// A surface higher than this over a point on the ground is a rock's top, seldom the spot meant and often one that no
/// way reaches. A point in the air still drops to whatever lies below it.
constexpr float farthestStraightOver = 1;
/// Below 1 the search heads for its goal more than it looks about, which on open water saves building many tiles.
constexpr float seaCost = 0.5f;
/// Reaches across a tile's edge from a point on it.
constexpr float seam = 0.05f;
/// Threads that build the tiles of one query, the caller's included.
constexpr std::size_t mostBuildThreads = 4;

const dtQueryFilter anyPolygon;

Bounds Around(Vec3 point, Vec3 halfSize) {
    return {point - halfSize, point + halfSize};
}

bool IsOver(Vec3 a, Vec3 b) {
    return Math::SquaredLength(Math::Flatten(a - b)) < 1e-8f;
}

/// Every polygon is walkable; a search with an area also marks those of the built tiles outside it as fenced, for as
/// long as it runs.
constexpr unsigned short walkableFlag = 1, fencedFlag = 2;

/// From a tile to its neighbour, for each of Detour's eight sides.
constexpr glm::ivec2 sides[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

} // namespace

NavMesh::NavMesh(NavMedium medium, int mostTiles)
    : medium(medium), mesh(std::make_unique<dtNavMesh>()), query(std::make_unique<dtNavMeshQuery>()) {
    const dtNavMeshParams params{
        {0, 0, 0}, NavTile::Size(medium), NavTile::Size(medium), mostTiles, mostPolygonsInTile};
    if (dtStatusFailed(mesh->init(&params)) || dtStatusFailed(query->init(mesh.get(), mostSearchNodes)))
        throw std::runtime_error("The navigation mesh could not be made");
}

NavMesh::~NavMesh() {
    ForgetPrepared();
}

void NavMesh::Add(std::shared_ptr<NavGeometry> piece) {
    extent.Add(piece->bounds);
    Invalidate(piece->bounds);
    geometry.push_back(std::move(piece));
}

void NavMesh::Remove(const std::shared_ptr<NavGeometry>& piece) {
    Invalidate(piece->bounds);
    std::erase(geometry, piece);
}

void NavMesh::Invalidate(const Bounds& area) {
    ++revision;
    std::erase_if(prepared, [&](const auto& entry) {
        if (!entry.first.Reach().Touches(area))
            return false;
        if (!entry.second.empty())
            dtFree(entry.second.data());
        return true;
    });
    std::erase_if(built, [&](const NavTile& tile) {
        if (!tile.Reach().Touches(area))
            return false;
        if (const dtTileRef old = mesh->getTileRefAt(tile.x, tile.z, 0))
            mesh->removeTile(old, nullptr, nullptr);
        return true;
    });
}

bool NavMesh::Build(NavTile tile) {
    return BuildAll({tile});
}

bool NavMesh::BuildAll(std::vector<NavTile> tiles) {
    std::erase_if(tiles, [&](const NavTile& tile) { return !built.insert(tile).second; });
    std::vector<NavTile> missing;
    for (const NavTile& tile : tiles)
        if (!prepared.contains(tile))
            missing.push_back(tile);
    const std::vector<std::span<unsigned char>> made = Make(missing);
    std::vector<std::span<unsigned char>> data;
    for (auto next = made.begin(); const NavTile& tile : tiles) {
        if (const auto found = prepared.find(tile); found != prepared.end()) {
            data.push_back(found->second);
            prepared.erase(found);
        } else {
            data.push_back(*next++);
        }
    }
    const auto freeFrom = [&](std::size_t first) {
        for (std::size_t i = first; i < data.size(); ++i)
            if (!data[i].empty())
                dtFree(data[i].data());
    };

    bool hasGrown = false;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (data[i].empty())
            continue;
        for (;;) {
            const dtStatus status =
                mesh->addTile(data[i].data(), static_cast<int>(data[i].size()), DT_TILE_FREE_DATA, 0, nullptr);
            if (dtStatusSucceed(status))
                break;
            if (!dtStatusDetail(status, DT_OUT_OF_MEMORY) || !DropFarthestFrom(tiles[i])) {
                freeFrom(i);
                throw std::runtime_error("The navigation mesh is full");
            }
        }
        hasGrown = true;
    }
    return hasGrown;
}

std::vector<std::span<unsigned char>> NavMesh::Make(const std::vector<NavTile>& tiles) {
    std::vector<std::vector<const NavGeometry*>> nearby(tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Bounds reach = tiles[i].Reach();
        for (const auto& piece : geometry) {
            if (!reach.Touches(piece->bounds))
                continue;
            // Its bounds shrink to its faces.
            piece->Complete();
            if (reach.Touches(piece->bounds))
                nearby[i].push_back(piece.get());
        }
    }

    // Tiles are built from geometry that nothing changes meanwhile, so several are built at once.
    std::vector<std::span<unsigned char>> data(tiles.size());
    std::vector<std::exception_ptr> faults(tiles.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i; (i = next++) < tiles.size();) {
            try {
                data[i] = tiles[i].Build(nearby[i]);
            } catch (...) {
                faults[i] = std::current_exception();
            }
        }
    };
    {
        const std::size_t helpers = std::min<std::size_t>(tiles.size(), mostBuildThreads) - (tiles.empty() ? 0 : 1);
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < helpers; ++i)
            threads.emplace_back(work);
        work();
    }
    if (const auto fault = std::ranges::find_if(faults, [](const auto& f) { return f != nullptr; });
        fault != faults.end()) {
        for (const std::span<unsigned char> made : data)
            if (!made.empty())
                dtFree(made.data());
        std::rethrow_exception(*fault);
    }
    return data;
}

void NavMesh::Prepare(std::span<const Vec3> points, float radius) {
    std::vector<NavTile> tiles;
    for (const Vec3 point : points) {
        // What Nearest builds first, if it builds anything.
        if (!extent.Touches(Around(point, Vec3(radius))))
            continue;
        for (const NavTile& tile : Unbuilt(Around(point, {seam, radius, seam})))
            if (!prepared.contains(tile) && std::ranges::find(tiles, tile) == tiles.end())
                tiles.push_back(tile);
    }
    // A single tile costs the same when its query comes.
    if (tiles.size() < 2)
        return;
    const std::vector<std::span<unsigned char>> made = Make(tiles);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        prepared.emplace(tiles[i], made[i]);
}

void NavMesh::ForgetPrepared() {
    for (const auto& [tile, data] : prepared)
        if (!data.empty())
            dtFree(data.data());
    prepared.clear();
}

bool NavMesh::DropFarthestFrom(const NavTile& tile) {
    const auto distance = [&](const NavTile& other) { return std::hypot(other.x - tile.x, other.z - tile.z); };
    auto farthest = built.end();
    for (auto other = built.begin(); other != built.end(); ++other)
        if (*other != tile && mesh->getTileRefAt(other->x, other->z, 0)
            && (farthest == built.end() || distance(*other) > distance(*farthest)))
            farthest = other;
    if (farthest == built.end())
        return false;
    mesh->removeTile(mesh->getTileRefAt(farthest->x, farthest->z, 0), nullptr, nullptr);
    built.erase(farthest);
    // Agents whose ways crossed it plan again.
    ++revision;
    return true;
}

int NavMesh::TilesHeld() const {
    const dtNavMesh& held = *mesh;
    int count = 0;
    for (int i = 0; i < held.getMaxTiles(); ++i)
        count += held.getTile(i)->header != nullptr;
    return count;
}

bool NavMesh::BuildOver(const Bounds& area) {
    // Most queries land where the mesh is built already.
    std::vector<NavTile> tiles = Unbuilt(area);
    return !tiles.empty() && BuildAll(std::move(tiles));
}

std::vector<NavTile> NavMesh::Unbuilt(const Bounds& area) const {
    const Vec3 low = glm::max(area.min, extent.min) / NavTile::Size(medium);
    const Vec3 high = glm::min(area.max, extent.max) / NavTile::Size(medium);
    std::vector<NavTile> tiles;
    for (int z = Math::FloorToInt(low.z); z <= Math::FloorToInt(high.z); ++z)
        for (int x = Math::FloorToInt(low.x); x <= Math::FloorToInt(high.x); ++x)
            if (const NavTile tile{medium, x, z}; !built.contains(tile))
                tiles.push_back(tile);
    return tiles;
}

std::vector<NavTile> NavMesh::MissedByLastSearch() const {
    const dtNodePool& nodes = *query->getNodePool();
    std::vector<NavTile> missed;
    for (int i = 1; i <= nodes.getNodeCount(); ++i) {
        const dtNode& node = *nodes.getNodeAtIdx(i);
        if (!(node.flags & DT_NODE_CLOSED))
            continue;
        const dtMeshTile* tile = nullptr;
        const dtPoly* polygon = nullptr;
        mesh->getTileAndPolyByRefUnsafe(node.id, &tile, &polygon);
        for (const unsigned short edge : std::span(polygon->neis, polygon->vertCount)) {
            const glm::ivec2 side = sides[edge % std::size(sides)];
            const NavTile neighbour{medium, tile->header->x + side.x, tile->header->y + side.y};
            if ((edge & DT_EXT_LINK) && !built.contains(neighbour))
                missed.push_back(neighbour);
        }
    }
    return missed;
}

bool NavMesh::IsWithin(const NavTile& tile, const NavSearch& search) {
    const Bounds reach = tile.Reach();
    return search.area.empty()
           || std::ranges::any_of(search.area, [&](const Bounds& part) { return part.Touches(reach); });
}

int NavMesh::FrameTilesLeft() {
    if (std::exchange(budgetFrame, Time::FrameCount()) != Time::FrameCount())
        frameTilesLeft = NavSearch::tilesPerFrame;
    return frameTilesLeft;
}

bool NavMesh::Take(NavSearch& search, int tiles) {
    if (search.tilesLeft < tiles || (search.isWithinFrame && FrameTilesLeft() < tiles))
        return false;
    search.tilesLeft -= tiles;
    if (search.isWithinFrame)
        frameTilesLeft -= tiles;
    return true;
}

bool NavMesh::BuildOver(const Bounds& area, NavSearch* search) {
    if (!search)
        return BuildOver(area);
    std::vector<NavTile> tiles = Unbuilt(area);
    std::erase_if(tiles, [&](const NavTile& tile) { return !IsWithin(tile, *search); });
    return !tiles.empty() && Take(*search, static_cast<int>(tiles.size())) && BuildAll(std::move(tiles));
}

/// Builds toward the goal, a tile at a time. Once the search misses no tile that it may build, the whole mesh would
/// give the same route.
std::vector<unsigned> NavMesh::Search(const NavSpot& from, const NavSpot& to, NavSearch& search, bool& isPending) {
    // Many chasers may wait at once, and each search walks up to the whole node pool.
    if (search.isWaiting && search.isWithinFrame && FrameTilesLeft() == 0) {
        isPending = true;
        return {};
    }
    search.isWaiting = false;
    dtQueryFilter costs;
    costs.setAreaCost(NavTile::walkableArea, medium == NavMedium::Sea ? seaCost : 1);
    costs.setExcludeFlags(fencedFlag);
    const auto distanceToGoal = [&](const NavTile& tile) { return glm::distance(tile.Reach().Center(), to.position); };
    const auto isOutside = [&](const NavTile& tile) { return !IsWithin(tile, search); };

    // A way out of the area crosses the built tiles about its edge, so those alone are fenced; the tiles the search
    // builds are all within it.
    std::vector<NavTile> fenced;
    for (const Bounds& part : search.area) {
        if (!search.isFenced)
            break;
        // A tile within reaches past its own square by its rim, less than a tile.
        constexpr int around = 2;
        const Vec3 low = part.min / NavTile::Size(medium), high = part.max / NavTile::Size(medium);
        for (int z = Math::FloorToInt(low.z) - around; z <= Math::FloorToInt(high.z) + around; ++z)
            for (int x = Math::FloorToInt(low.x) - around; x <= Math::FloorToInt(high.x) + around; ++x)
                if (const NavTile tile{medium, x, z}; built.contains(tile) && isOutside(tile))
                    fenced.push_back(tile);
    }
    std::ranges::sort(fenced);
    fenced.erase(std::ranges::unique(fenced).begin(), fenced.end());
    const auto mark = [&](unsigned short flags) {
        for (const NavTile& tile : fenced) {
            const dtMeshTile* held = mesh->getTileAt(tile.x, tile.z, 0);
            if (!held || !held->header)
                continue;
            const dtPolyRef base = mesh->getPolyRefBase(held);
            for (int i = 0; i < held->header->polyCount; ++i)
                mesh->setPolyFlags(base | static_cast<dtPolyRef>(i), flags);
        }
    };
    mark(walkableFlag | fencedFlag);
    const ScopeExit unfence([&] { mark(walkableFlag); });

    dtPolyRef route[mostPathPolygons];
    int count = 0;
    for (;;) {
        query->findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &costs, route, &count,
                        mostPathPolygons);
        std::vector<NavTile> missed = MissedByLastSearch();
        std::erase_if(missed, isOutside);
        if (missed.empty() || search.tilesLeft <= 0)
            break;
        if (!Take(search, 1)) {
            isPending = search.isWaiting = true;
            return {};
        }
        Build(std::ranges::min(missed, {}, distanceToGoal));
    }
    return {route, route + count};
}

std::optional<NavSpot> NavMesh::NearestInBox(Vec3 point, Vec3 halfSize) {
    BuildOver(Around(point, halfSize));
    NavSpot spot;
    query->findNearestPoly(&point.x, &halfSize.x, &anyPolygon, &spot.polygon, &spot.position.x);
    return spot.polygon != 0 ? std::optional(spot) : std::nullopt;
}

std::optional<NavSpot> NavMesh::Nearest(Vec3 point, float radius) {
    // This also turns away a point that is not a number.
    if (!extent.Touches(Around(point, Vec3(radius))))
        return std::nullopt;
    // Most points are straight over the mesh, and need no tile but their own.
    auto spot = NearestInBox(point, {seam, radius, seam});
    if (!spot || !IsOver(spot->position, point) || spot->position.y - point.y > farthestStraightOver)
        spot = NearestInBox(point, Vec3(radius));
    return spot && glm::distance(spot->position, point) <= radius ? spot : std::nullopt;
}

NavSpot NavMesh::Slide(const NavSpot& from, Vec3 target) {
    Vec3 end{};
    dtPolyRef visited[mostSlidePolygons];
    int count = 0;
    do {
        if (dtStatusFailed(query->moveAlongSurface(from.polygon, &from.position.x, &target.x, &anyPolygon, &end.x,
                                                   visited, &count, mostSlidePolygons)))
            return from;
    } while (!IsOver(end, target) && BuildOver(Around(end, Vec3(glm::distance(end, target) + seam))));

    NavSpot spot{end, visited[count - 1]};
    query->closestPointOnPoly(spot.polygon, &end.x, &spot.position.x, nullptr);
    return spot;
}

bool NavMesh::IsClear(const NavSpot& from, Vec3 target, NavSearch* search) {
    // Corners lie on the edge of the mesh, where rounding decides whether a ray gets there.
    const float enough = 1 - seam / std::max(glm::distance(from.position, target), seam);
    dtRaycastHit hit{};
    do {
        query->raycast(from.polygon, &from.position.x, &target.x, &anyPolygon, 0, &hit);
    } while (hit.t < enough && BuildOver(Around(glm::mix(from.position, target, hit.t), Vec3(seam)), search));
    return hit.t >= enough;
}

NavPath NavMesh::FindPath(const NavSpot& from, const NavSpot& to) {
    NavSearch whole;
    return FindPath(from, to, whole);
}

NavPath NavMesh::FindPath(const NavSpot& from, const NavSpot& to, NavSearch& search) {
    // A search bound by nothing but its count of tiles builds whatever its straight lines cross, as those are few.
    NavSearch* const limits = search.isWithinFrame || !search.area.empty() ? &search : nullptr;
    if (from.polygon == to.polygon || IsClear(from, to.position, limits))
        return {{from.position, to.position}, true};

    bool isPending = false;
    const std::vector<dtPolyRef> route = Search(from, to, search, isPending);
    if (route.empty())
        return {.isPending = isPending};

    const dtPolyRef last = route.back();
    Vec3 end{};
    query->closestPointOnPoly(last, &to.position.x, &end.x, nullptr);
    std::array<Vec3, mostCorners> points;
    std::array<dtPolyRef, mostCorners> pointPolygons;
    int count = 0;
    query->findStraightPath(&from.position.x, &end.x, route.data(), static_cast<int>(route.size()), &points[0].x,
                            nullptr, pointPolygons.data(), &count, mostCorners);
    std::vector<NavSpot> corners;
    for (int i = 0; i < count; ++i)
        corners.push_back({points[i], pointPolygons[i]});
    return {Straighten(corners, limits), last == to.polygon && count < mostCorners};
}

/// The search runs from edge to edge of large polygons, which can leave bends at the corners of tiles.
std::vector<Vec3> NavMesh::Straighten(const std::vector<NavSpot>& corners, NavSearch* limits) {
    std::vector<Vec3> kept;
    std::size_t anchor = 0;
    const auto isNeedless = [&](std::size_t i) {
        return glm::distance(corners[anchor].position, corners[i].position) < seam
               || IsClear(corners[anchor], corners[i + 1].position, limits);
    };
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (i == 0 || i + 1 == corners.size() || !isNeedless(i)) {
            kept.push_back(corners[i].position);
            anchor = i;
        }
    }
    return kept;
}
