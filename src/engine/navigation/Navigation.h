#pragma once

#include "engine/navigation/NavMesh.h"

#include <limits>

class NavSource;

/// Questions about where one can go in the running scenes. They may be asked from any hook.
namespace Navigation {

/// How far off the mesh a start or a goal may lie.
inline constexpr float snapRadius = 6;

std::optional<Vec3> NearestPoint(Vec3 point, float radius, NavMedium medium = NavMedium::Land);
/// It has no corners when either end is too far off the mesh.
NavPath FindPath(Vec3 from, Vec3 to, NavMedium medium = NavMedium::Land);
/// The same as `search` allows; while the path is pending, ask again in a later frame with the same `search`.
NavPath FindPath(Vec3 from, Vec3 to, NavMedium medium, NavSearch& search);

/// Where a search on land between two points may build, up to `farthest` along the way: the game knows, by the
/// islands and bridges between them, and answers empty, for anywhere, where it does not.
using SearchArea = std::function<std::vector<Bounds>(Vec3 from, Vec3 to, float farthest)>;
void SetSearchArea(SearchArea area);
/// A search within the frame's share and the area between the points, which it never walks beyond. One that only
/// needs the first stretch of a long way, as a pointer toward a far goal does, stops at `farthest` and leads as near
/// as it gets.
NavSearch StartSearch(Vec3 from, Vec3 to, NavMedium medium, float farthest = std::numeric_limits<float>::infinity());

/// For the components. The mesh is up to date with the scenes.
NavMesh& Mesh(NavMedium medium);
void Track(NavSource& source);
void NoteChange();
/// Has the shapes whose faces are still due within listed bounds taken again at the next query, after the list or
/// one of its models has changed.
void RetakeListed();
/// Frees the tiles built ahead that no query took.
void ForgetPrepared();

} // namespace Navigation
