#pragma once

#include "engine/navigation/NavMesh.h"

class NavSource;

/// Questions about where one can go in the running scenes. They may be asked from any hook.
namespace Navigation {

/// How far off the mesh a start or a goal may lie.
inline constexpr float snapRadius = 6;

std::optional<Vec3> NearestPoint(Vec3 point, float radius, NavMedium medium = NavMedium::Land);
/// It has no corners when either end is too far off the mesh.
NavPath FindPath(Vec3 from, Vec3 to, NavMedium medium = NavMedium::Land);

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
