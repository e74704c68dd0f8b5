#pragma once

#include "engine/base/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace MeshExtension {

/// What a mesh has for each vertex. A list is empty when the mesh has no data of that kind.
struct Vertices {
    /// Appends one vertex of `other` and returns its index here.
    std::uint32_t Add(const Vertices& other, std::uint32_t index);

    std::vector<Vec3> verts;
    std::vector<Vec2> uv1;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    std::vector<glm::u8vec4> colors;
};

/// Shared vertices and, for each submesh, the indices of its triangles' corners.
struct IndexedMesh {
    Vertices vertices;
    std::vector<std::vector<std::uint32_t>> submeshes;
};

/// A mesh of that submesh alone, with only the vertices it uses, in the order of first use. Nothing for a bad index.
std::optional<IndexedMesh> GetSubmesh(const IndexedMesh& mesh, int subMeshIndex);

} // namespace MeshExtension
