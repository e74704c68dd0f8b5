#pragma once

#include "engine/render/Gl.h"
#include "engine/render/models/Model.h"

class ModelRenderer;

/// Triangles on their way to a Mesh, with those that cast a shadow kept apart.
class MeshData {
public:
    struct Vertex {
        Vec3 position;
        /// Glow is the fourth.
        glm::i8vec4 normal;
        glm::u8vec4 color;
    };

    /// A silhouette is the opaque faces in the renderer's silhouette colour.
    enum class Faces { Opaque, SeeThrough, Silhouette };

    /// Given where the light goes, it leaves the faces that look away out of the shadow; the others cover it.
    explicit MeshData(Vec3 lightDirection = {}) : lightDirection(lightDirection) {}

    void Add(const Triangle& triangle);
    /// The renderer's faces of one kind, placed and coloured; given `isWanted`, only those that it picks.
    void Add(const ModelRenderer& renderer, Faces faces, const std::function<bool(const Triangle&)>& isWanted = {});

    Bounds Extent() const;

private:
    friend class Mesh;

    Vec3 lightDirection;
    std::vector<Vertex> casting;
    std::vector<Vertex> others;
};

/// Triangles in the memory of the graphics device, drawn where they stand or once for each of a list of instances.
class Mesh {
public:
    struct Instance {
        explicit Instance(const ModelRenderer& renderer);

        /// The first three rows of the world matrix.
        std::array<Vec4, 3> rows;
        Color tint;
        float flash;
        float glow;
    };

    Mesh();

    void Upload(const MeshData& data, GLenum usage);
    void SetInstances(const std::vector<Instance>& list);

    void Draw() const { DrawFirst(vertexCount); }
    void DrawShadow() const { DrawFirst(castingCount); }

private:
    void DrawFirst(int count) const;

    Gl::VertexArray array;
    Gl::Buffer vertices;
    Gl::Buffer instances;
    int vertexCount = 0;
    int castingCount = 0;
    int instanceCount = 1;
};
