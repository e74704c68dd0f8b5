#include "engine/navigation/NavTile.h"

#include <glm/gtc/type_ptr.hpp>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>

namespace {

using Role = NavGeometry::Role;

constexpr int tileCells = 48;
/// How far agents stay from edges and obstacles.
constexpr int marginCells = 2;
constexpr int rimCells = marginCells + 3;
constexpr int fieldCells = tileCells + 2 * rimCells;

constexpr float cellHeight = 0.05f;
constexpr float agentHeight = 1.5f;
constexpr float highestStep = 0.5f;
/// How much of an obstacle, from its foot up, is in the way.
constexpr float bumpHeight = 0.8f;
constexpr int agentCells = static_cast<int>(agentHeight / cellHeight);
constexpr int stepCells = static_cast<int>(highestStep / cellHeight);
/// The cosine of the steepest walkable slope, 45 degrees.
constexpr float leastFlatness = 0.707f;
constexpr float uprightFlatness = 0.001f;

/// Scraps of ground with fewer cells are dropped.
constexpr int smallestRegion = 8;
constexpr float outlineErrorCells = 1.2f;
constexpr int mostPolygonCorners = 6;
constexpr float heightSampleCells = 6;
constexpr float heightError = 0.1f;

/// Where two are level with each other, the later one counts.
enum Surface : unsigned char { Water = 1, Steep, Flat };

/// Boats are wide, and the sea is large.
float CellSize(NavMedium medium) {
    return medium == NavMedium::Land ? 0.25f : 0.6f;
}

template <class T>
auto Owned(T* data, void (*release)(T*)) {
    return std::unique_ptr<T, void (*)(T*)>(data, release);
}

void Require(bool hasWorked) {
    if (!hasWorked)
        throw std::runtime_error("A tile of the navigation mesh could not be built");
}

void Rasterize(rcContext& context, std::span<const NavGeometry::Face> faces, Role role, rcHeightfield& field) {
    const Bounds reach{glm::make_vec3(field.bmin), glm::make_vec3(field.bmax)};
    for (const auto& [a, b, c] : faces) {
        const Bounds bounds{glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
        if (!reach.Touches(bounds))
            continue;
        const float flatness = std::abs(Math::Normalize(glm::cross(b - a, c - a)).y);
        // An upright side that lies on a cell border would land beside its own top, and fence off a low step.
        if (flatness < uprightFlatness)
            continue;
        // The same goes for a bevel, which is only a step however steep it is.
        const bool isFlat = flatness >= leastFlatness || bounds.Size().y <= highestStep;
        const Surface surface = role == Role::Sea ? Water : isFlat ? Flat : Steep;
        Require(rcRasterizeTriangle(&context, &a.x, &b.x, &c.x, surface, field, 1));
    }
}

/// The world is seen from above, so only the top of each column counts. That also parts the land from the sea.
void KeepTops(rcHeightfield& field, Surface walkable) {
    for (rcSpan*& span : std::span(field.spans, fieldCells * fieldCells)) {
        while (span && span->next)
            span = span->next;
        if (span && span->area != walkable)
            span = nullptr;
    }
}

std::vector<Vec3> ConvexOutline(std::vector<Vec3> points) {
    std::ranges::sort(points, {}, [](Vec3 point) { return std::pair(point.x, point.z); });
    std::vector<Vec3> outline;
    for (int side = 0; side < 2; ++side) {
        const std::size_t start = outline.size();
        for (const Vec3 point : points) {
            while (outline.size() >= start + 2
                   && glm::cross(outline.back() - outline.end()[-2], point - outline.back()).y <= 0)
                outline.pop_back();
            outline.push_back(point);
        }
        outline.pop_back();
        std::ranges::reverse(points);
    }
    return outline;
}

/// Blocks the outline of what an agent would bump into: a tree's trunk, but not its crown.
void Carve(rcContext& context, const NavGeometry& obstacle, rcCompactHeightfield& field) {
    std::vector<Vec3> points;
    for (const NavGeometry::Face& face : obstacle.faces)
        for (const Vec3 point : face)
            if (point.y <= obstacle.bounds.min.y + bumpHeight)
                points.push_back(point);
    if (points.size() < 3)
        return;
    // Grown by half a cell, since a thin wall could otherwise slip between the cells' centres.
    const float half = field.cs / 2;
    for (const Vec3 point : ConvexOutline(std::exchange(points, {})))
        for (const Vec3 corner : {Vec3(1, 0, 1), Vec3(1, 0, -1), Vec3(-1, 0, 1), Vec3(-1, 0, -1)})
            points.push_back(point + corner * half);
    const std::vector<Vec3> outline = ConvexOutline(std::move(points));
    rcMarkConvexPolyArea(&context, &outline.front().x, static_cast<int>(outline.size()),
                         obstacle.bounds.min.y - agentHeight, obstacle.bounds.max.y + highestStep, RC_NULL_AREA, field);
}

std::span<unsigned char> Pack(const NavTile& tile, rcPolyMesh& mesh, rcPolyMeshDetail& detail) {
    std::fill_n(mesh.flags, mesh.npolys, 1);
    std::fill_n(mesh.areas, mesh.npolys, NavTile::walkableArea);
    // Recast rounds heights up, and lifts the detail by one more cell. Feet belong on the ground.
    const float lift = cellHeight / 2;
    for (int i = 0; i < detail.nverts; ++i)
        detail.verts[3 * i + 1] -= lift + cellHeight;

    dtNavMeshCreateParams params{.verts = mesh.verts,
                                 .vertCount = mesh.nverts,
                                 .polys = mesh.polys,
                                 .polyFlags = mesh.flags,
                                 .polyAreas = mesh.areas,
                                 .polyCount = mesh.npolys,
                                 .nvp = mesh.nvp,
                                 .detailMeshes = detail.meshes,
                                 .detailVerts = detail.verts,
                                 .detailVertsCount = detail.nverts,
                                 .detailTris = detail.tris,
                                 .detailTriCount = detail.ntris,
                                 .tileX = tile.x,
                                 .tileY = tile.z,
                                 .bmin = {mesh.bmin[0], mesh.bmin[1] - lift, mesh.bmin[2]},
                                 .bmax = {mesh.bmax[0], mesh.bmax[1], mesh.bmax[2]},
                                 .walkableHeight = agentHeight,
                                 .walkableRadius = marginCells * mesh.cs,
                                 .walkableClimb = highestStep,
                                 .cs = mesh.cs,
                                 .ch = mesh.ch};
    unsigned char* data = nullptr;
    int size = 0;
    Require(dtCreateNavMeshData(&params, &data, &size));
    return {data, static_cast<std::size_t>(size)};
}

std::span<unsigned char> Triangulate(rcContext& context, const NavTile& tile, rcCompactHeightfield& field) {
    const auto contours = Owned(rcAllocContourSet(), rcFreeContourSet);
    Require(rcErodeWalkableArea(&context, marginCells, field)
            && rcBuildRegionsMonotone(&context, field, rimCells, smallestRegion, fieldCells * fieldCells)
            && rcBuildContours(&context, field, outlineErrorCells, 0, *contours));
    if (contours->nconts == 0)
        return {};

    const auto mesh = Owned(rcAllocPolyMesh(), rcFreePolyMesh);
    const auto detail = Owned(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    Require(rcBuildPolyMesh(&context, *contours, mostPolygonCorners, *mesh)
            && rcBuildPolyMeshDetail(&context, *mesh, field, heightSampleCells * field.cs, heightError, *detail));
    return mesh->npolys > 0 ? Pack(tile, *mesh, *detail) : std::span<unsigned char>();
}

} // namespace

float NavTile::Size(NavMedium medium) {
    return tileCells * CellSize(medium);
}

Bounds NavTile::Reach() const {
    const Vec3 corner = Vec3(x, 0, z) * Size(medium);
    const Vec3 rim(rimCells * CellSize(medium), std::numeric_limits<float>::max(), rimCells * CellSize(medium));
    return {corner - rim, corner + Vec3(Size(medium), 0, Size(medium)) + rim};
}

std::span<unsigned char> NavTile::Build(std::span<const NavGeometry* const> geometry) const {
    const Role floor = medium == NavMedium::Land ? Role::Ground : Role::Sea;
    if (std::ranges::find(geometry, floor, &NavGeometry::role) == geometry.end())
        return {};

    Bounds heights;
    for (const NavGeometry* piece : geometry)
        heights.Add(piece->bounds);
    // Round heights then lie in the middle of a cell, and come out exact.
    Bounds box = Reach();
    box.min.y = std::floor(heights.min.y) - 1 - cellHeight / 2;
    box.max.y = heights.max.y + 1;

    rcContext context(false);
    rcHeightfield columns;
    Require(rcCreateHeightfield(&context, columns, fieldCells, fieldCells, &box.min.x, &box.max.x, CellSize(medium),
                                cellHeight));
    for (const NavGeometry* piece : geometry) {
        if (piece->role == Role::Obstacle)
            continue;
        Rasterize(context, piece->faces, piece->role, columns);
        if (medium == NavMedium::Sea)
            Rasterize(context, piece->trim, piece->role, columns);
    }
    KeepTops(columns, medium == NavMedium::Land ? Flat : Water);
    if (rcGetHeightFieldSpanCount(&context, columns) == 0)
        return {};

    const auto field = Owned(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    Require(rcBuildCompactHeightfield(&context, agentCells, stepCells, columns, *field));
    for (const NavGeometry* piece : geometry)
        if (piece->role == Role::Obstacle)
            Carve(context, *piece, *field);
    return Triangulate(context, *this, *field);
}
