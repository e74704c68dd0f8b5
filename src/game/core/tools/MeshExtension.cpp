/*
 * Cuts one submesh out of an indexed mesh, copying each vertex at its first use and renumbering
 * the corners to match.
 */
#include "game/core/tools/MeshExtension.h"

namespace MeshExtension {

std::uint32_t Vertices::Add(const Vertices& other, std::uint32_t index) {
    const auto copy = [index](const auto& from, auto& to) {
        // A kind of data that the source lacks stays empty in the copy.
        if (!from.empty())
            to.push_back(from.at(index));
    };
    verts.push_back(other.verts.at(index));
    copy(other.uv1, uv1);
    copy(other.normals, normals);
    copy(other.tangents, tangents);
    copy(other.colors, colors);
    return static_cast<std::uint32_t>(verts.size() - 1);
}

std::optional<IndexedMesh> GetSubmesh(const IndexedMesh& mesh, int subMeshIndex) {
    if (subMeshIndex < 0 || subMeshIndex >= std::ssize(mesh.submeshes))
        return std::nullopt;
    IndexedMesh part;
    auto& corners = part.submeshes.emplace_back();
    std::unordered_map<std::uint32_t, std::uint32_t> newIndices;
    for (const std::uint32_t index : mesh.submeshes[subMeshIndex]) {
        // Corners 7, 9, 7 map 7 to 0 and 9 to 1, so the part gets two vertices and the corners 0,
        // 1, 0.
        const auto [entry, isNew] = newIndices.try_emplace(index);
        if (isNew)
            entry->second = part.vertices.Add(mesh.vertices, index);
        corners.push_back(entry->second);
    }
    return part;
}

} // namespace MeshExtension
