#pragma once

#include "engine/navigation/NavTile.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class dtNavMesh;
class dtNavMeshQuery;

/// A point on a NavMesh. It holds until the mesh's revision changes.
struct NavSpot {
    Vec3 position{};
    unsigned polygon = 0;
};

/// A way over a NavMesh.
struct NavPath {
    /// From the start to the end, both included; empty when there is no way at all.
    std::vector<Vec3> corners;
    /// False when it only leads as near to the goal as one can get.
    bool isComplete = false;
    /// The search has used its share of the frame before it was done, and has no corners yet; asked again in a later
    /// frame with the same NavSearch, it goes on from the tiles that it has built.
    bool isPending = false;
};

/// How far a search may go. One within the frame stops once the searches of the frame have built `tilesPerFrame`, and
/// one with an area never builds a tile outside it, which ends the search for a goal that no way reaches.
struct NavSearch {
    static constexpr int tilesPerFrame = 4;

    bool isWithinFrame = false;
    /// Where the tiles it may build lie; empty for anywhere.
    std::vector<Bounds> area;
    /// Whether it also never walks the built tiles beyond the area, which it would otherwise flood, all that a long
    /// walk has left built, for a goal that it cannot reach.
    bool isFenced = false;
    /// Set while it waits for a tile that the frame's searches had used up; until a later frame it waits again
    /// without searching, as the search would only miss the same tile.
    bool isWaiting = false;
    /// Counts down over all the frames of one search, as a goal out of reach would otherwise build the whole of an
    /// open sea.
    int tilesLeft = 256;
};

/// Where one can go on land, or at sea. Its tiles are built when a query first reaches them, so a large location costs
/// only what is visited.
class NavMesh {
public:
    /// A query that needs a tile beyond `mostTiles` drops the built tile farthest from it, to be built again if a query
    /// comes back there; so a walk across a large location never fills the mesh.
    explicit NavMesh(NavMedium medium, int mostTiles = 1024);
    ~NavMesh();

    /// A piece whose faces are still to be made gets them when a tile first reaches its bounds.
    void Add(std::shared_ptr<NavGeometry> piece);
    void Remove(const std::shared_ptr<NavGeometry>& piece);
    /// Changes with the geometry.
    int Revision() const { return revision; }
    int TilesBuilt() const { return static_cast<int>(built.size()); }
    /// Those in the mesh, with something walkable.
    int TilesHeld() const;

    std::optional<NavSpot> Nearest(Vec3 point, float radius);
    /// Builds side by side the tiles that Nearest first needs at each point, and keeps them aside until a query asks
    /// for them; the mesh grows in the order of the queries, as it would without.
    void Prepare(std::span<const Vec3> points, float radius);
    /// Frees those that no query took.
    void ForgetPrepared();
    /// Where a short step toward `target` ends, sliding along what is in its way.
    NavSpot Slide(const NavSpot& from, Vec3 target);
    /// Whether one can walk there in a straight line. Within a search, a tile that it may not build counts as a wall.
    bool IsClear(const NavSpot& from, Vec3 target, NavSearch* search = nullptr);
    NavPath FindPath(const NavSpot& from, const NavSpot& to);
    NavPath FindPath(const NavSpot& from, const NavSpot& to, NavSearch& search);
    /// The tiles built so far, for measuring against the navigation library's own agents.
    dtNavMesh& Detour() { return *mesh; }

private:
    /// These say whether the mesh has grown.
    bool Build(NavTile tile);
    bool BuildOver(const Bounds& area);
    /// Those not built yet.
    bool BuildAll(std::vector<NavTile> tiles);
    /// Detour's data for each, empty where nothing is walkable; made at once on several threads.
    std::vector<std::span<unsigned char>> Make(const std::vector<NavTile>& tiles);
    /// Those over the area, within the extent, that are not built yet.
    std::vector<NavTile> Unbuilt(const Bounds& area) const;
    void Invalidate(const Bounds& area);
    /// False when no other tile is in the mesh.
    bool DropFarthestFrom(const NavTile& tile);

    std::optional<NavSpot> NearestInBox(Vec3 point, Vec3 halfSize);
    /// The polygons on the way; none while it is pending.
    std::vector<unsigned> Search(const NavSpot& from, const NavSpot& to, NavSearch& search, bool& isPending);
    std::vector<NavTile> MissedByLastSearch() const;
    /// Whether the search may build the tile at all.
    static bool IsWithin(const NavTile& tile, const NavSearch& search);
    /// Takes that many from what the search, and within the frame the frame's searches, may still build; false, taking
    /// none, if there are not so many left.
    bool Take(NavSearch& search, int tiles);
    int FrameTilesLeft();
    /// Those over the area that the search may build, if it may build them all now.
    bool BuildOver(const Bounds& area, NavSearch* search);
    std::vector<Vec3> Straighten(const std::vector<NavSpot>& corners, NavSearch* limits);

    NavMedium medium;
    std::vector<std::shared_ptr<NavGeometry>> geometry;
    /// Around all the geometry there has been; nothing is built beyond it.
    Bounds extent;
    int revision = 0;
    /// Those without anything walkable included.
    std::set<NavTile> built;
    /// Made by Prepare from the geometry as it stands, and not yet in the mesh.
    std::map<NavTile, std::span<unsigned char>> prepared;
    std::int64_t budgetFrame = -1;
    int frameTilesLeft = 0;
    std::unique_ptr<dtNavMesh> mesh;
    std::unique_ptr<dtNavMeshQuery> query;
};
