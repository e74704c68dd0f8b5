/*
 * Packs triangles into compact vertices, uploads them and draws them. Shadow casters go first in
 * the vertex buffer, so one buffer serves both passes: the shadow pass draws just that leading
 * part, the surface pass everything. Instance data sits in a second buffer that is read once per
 * instance.
 */
#include "engine/render/world/Mesh.h"

#include "engine/render/ModelRenderer.h"
#include "engine/scene/SceneObject.h"

namespace {

// Must match the number of attributes that the constructor attaches, as those of the instances are
// numbered after them.
constexpr int vertexAttributes = 3;

} // namespace

void MeshData::Add(const Triangle& triangle) {
    const Vec3 normal = triangle.Normal();
    const Color color = triangle.color;
    // Maps -1 to 1 onto -127 to 127. Glow is clamped first because a value of 2 would give 254,
    // too much for a signed byte.
    const glm::i8vec4 packedNormal(glm::round(Vec4(normal, Math::Clamp01(triangle.glow)) * 127.f));
    // The conversion cuts off fractions, so adding 0.5 rounds to the nearest: 0.5 becomes 128, and
    // 1 stays 255.
    const glm::u8vec4 packedColor(glm::clamp(Vec4(color.r, color.g, color.b, color.a), 0.f, 1.f) * 255.f + 0.5f);
    // Without a light direction the dot product is 0, so every triangle that casts a shadow lands
    // in the casting list.
    auto& list = triangle.castsShadow && glm::dot(normal, lightDirection) <= 0 ? casting : others;
    for (const Vec3 corner : triangle.corners)
        list.push_back({corner, packedNormal, packedColor});
}

void MeshData::Add(const ModelRenderer& renderer, Faces faces, const std::function<bool(const Triangle&)>& isWanted) {
    const Mat4& matrix = renderer.Object().WorldMatrix();
    for (const Triangle& original : renderer.GetModel()->triangles) {
        const Color color = original.color * renderer.Tint();
        // Tint decides too: an opaque face under a tint of alpha 0.5 counts as see-through.
        // Silhouettes take the same faces as the opaque kind.
        if ((color.a < 1) != (faces == Faces::SeeThrough))
            continue;
        // Placed before the test, so `isWanted` sees world positions, but not yet the final
        // colour, glow or shadow flag.
        Triangle triangle = original.Transformed(matrix);
        if (isWanted && !isWanted(triangle))
            continue;
        if (faces == Faces::Silhouette) {
            triangle.color = renderer.Silhouette();
            triangle.castsShadow = false;
            Add(triangle);
            continue;
        }
        // A flash blends toward the default colour but keeps the alpha, so the face stays of the
        // kind chosen above.
        triangle.color = Math::Lerp(color, Color().WithAlpha(color.a), renderer.Flash());
        triangle.glow = std::max({triangle.glow, renderer.Glow(), renderer.Flash()});
        triangle.castsShadow &= renderer.CastsShadow() && faces == Faces::Opaque;
        Add(triangle);
    }
}

Bounds MeshData::Extent() const {
    Bounds bounds;
    for (const auto* list : {&casting, &others})
        for (const Vertex& vertex : *list)
            bounds.Add(vertex.position);
    return bounds;
}

Mesh::Instance::Instance(const ModelRenderer& renderer)
    : tint(renderer.Tint()), flash(Math::Clamp01(renderer.Flash())), glow(Math::Clamp01(renderer.Glow())) {
    // GLM indexes matrices by column, so the transpose is needed to reach rows. The fourth row of
    // an affine matrix is always 0, 0, 0, 1 and is left out.
    const Mat4 turned = glm::transpose(renderer.Object().WorldMatrix());
    rows = {turned[0], turned[1], turned[2]};
}

Mesh::Mesh() {
    using Vertex = MeshData::Vertex;
    array.Attach(vertices, sizeof(Vertex),
                 {{3, offsetof(Vertex, position)},
                  {4, offsetof(Vertex, normal), GL_BYTE},
                  {4, offsetof(Vertex, color), GL_UNSIGNED_BYTE}});
}

void Mesh::Upload(const MeshData& data, GLenum usage) {
    const auto casting = std::as_bytes(std::span(data.casting)), others = std::as_bytes(std::span(data.others));
    vertices.Bind();
    // Reserves room for both lists, which the next two calls fill, casters first.
    Gl::BufferData(GL_ARRAY_BUFFER, casting.size() + others.size(), nullptr, usage);
    Gl::BufferSubData(GL_ARRAY_BUFFER, 0, casting.size(), casting.data());
    Gl::BufferSubData(GL_ARRAY_BUFFER, casting.size(), others.size(), others.data());
    castingCount = static_cast<int>(data.casting.size());
    vertexCount = castingCount + static_cast<int>(data.others.size());
}

void Mesh::SetInstances(const std::vector<Instance>& list) {
    instances.Upload(list);
    // The layout follows Instance: three rows from offset 0, then the tint. Flash and glow are
    // read as one pair, so glow must stay directly behind flash.
    array.Attach(instances, sizeof(Instance),
                 {{4, 0},
                  {4, sizeof(Vec4)},
                  {4, 2 * sizeof(Vec4)},
                  {4, offsetof(Instance, tint)},
                  {2, offsetof(Instance, flash)}},
                 vertexAttributes, Gl::VertexArray::Step::PerInstance);
    // An empty list makes the mesh draw nothing; one that never gets a list keeps its single
    // instance.
    instanceCount = static_cast<int>(list.size());
}

void Mesh::DrawFirst(int count) const {
    if (count == 0)
        return;
    array.Bind();
    Gl::Draw(0, count, instanceCount);
}
