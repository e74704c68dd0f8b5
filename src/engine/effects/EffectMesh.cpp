/*
 * Turns quads and ribbons into one list of textured, coloured triangles for each view. Begin takes
 * the camera's eye and axes and empties the list, and Find, Add and AddRibbon work with those
 * values, so they belong between Begin and Finish. Finish uploads the list and draws it in the
 * order in which shapes were added. All pictures come from one atlas, which is why a single
 * texture and a single draw call are enough.
 */
#include "engine/effects/EffectMesh.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/paint/Atlas.h"
#include "engine/ui/paint/Sprite.h"

namespace {

/// Effects are soft and brief, so larger pictures would not be worth the time they take to make.
constexpr float mostPixels = 144;
constexpr float ribbonPixels = 24;

glm::u8vec4 Pack(Color color, float glow) {
    const float opacity = Math::Clamp01(color.a);
    return glm::clamp(Vec4(color.r, color.g, color.b, 1 - glow) * opacity, 0.f, 1.f) * 255.f + 0.5f;
}

} // namespace

struct EffectMesh::Device {
    Gl::Shader shader{"Effect"};
    Gl::Buffer buffer;
    Gl::VertexArray array;
    Atlas atlas;
};

EffectMesh::EffectMesh() : device(std::make_unique<Device>()) {
    device->array.Attach(device->buffer, sizeof(Vertex),
                         {{3, offsetof(Vertex, position)},
                          {2, offsetof(Vertex, point)},
                          {4, offsetof(Vertex, color), GL_UNSIGNED_BYTE}});
}

// Defined here because unique_ptr can only delete a Device whose type is complete.
EffectMesh::~EffectMesh() = default;

void EffectMesh::Begin(const DrawView& view) {
    const SceneObject& camera = view.camera->Object();
    viewProjection = view.viewProjection;
    eye = camera.Position();
    right = camera.Rotation() * Math::right;
    up = camera.Rotation() * Math::up;
    // With a vertical field of 90 degrees the projection's factor is 1, so a view 1080 pixels high
    // gives 540.
    pixelsPerMetre = view.camera->Projection()[1].y * static_cast<float>(view.size.y) / 2;
    // The atlas is cleared only at this point, before shapes are gathered, since the regions in
    // the vertices must hold until Finish draws them.
    vertices.clear();
    if (device->atlas.IsFull())
        device->atlas.Clear();
}

void EffectMesh::Finish() {
    if (vertices.empty())
        return;
    device->shader.Use();
    device->shader.Set("viewProjection", viewProjection);
    Gl::ActiveTexture(GL_TEXTURE0);
    Gl::BindTexture(GL_TEXTURE_2D, device->atlas.TextureName());
    device->array.Bind();
    device->buffer.Upload(vertices);
    Gl::Draw(0, static_cast<int>(vertices.size()));
}

Box2 EffectMesh::Find(const Sprite& sprite, Vec3 position, float size) {
    // At 540 pixels per metre, a size of 2 at a distance of 10 asks for 108 pixels; at 5 it would
    // be 216, which is capped at 144. Nearer than 1 counts as 1, so the division cannot blow up.
    const float pixels = size * pixelsPerMetre / std::max(glm::distance(eye, position), 1.f);
    return sprite ? device->atlas.FindSprite(sprite.Name(), std::min(pixels, mostPixels)) : Box2();
}

// Straight up is 0 and left is 90, which matches the anticlockwise angle of a Quad.
float EffectMesh::AngleOf(Vec3 direction) const {
    return glm::degrees(std::atan2(-glm::dot(direction, right), glm::dot(direction, up)));
}

void EffectMesh::Add(const Quad& quad, const Box2& region) {
    if (region.IsEmpty() || quad.color.a <= 0)
        return;
    // Sliding along the line of sight while shrinking changes nothing but the depth.
    const float distance = std::max(glm::distance(eye, quad.center), 1.f);
    // An inFront of 2 at a distance of 10 gives 0.8 of the way at 0.8 of the size. The floor of
    // 0.5 keeps the quad from reaching the eye or passing behind it.
    const float nearer = std::max(1 - quad.inFront / distance, 0.5f);
    const Vec3 center = glm::mix(eye, quad.center, nearer);
    const Vec2 half = quad.size * nearer / 2.f;

    const Vec3 xAxis = quad.isFlat ? Math::right : right, yAxis = quad.isFlat ? Math::forward : up;
    const float sine = std::sin(glm::radians(quad.angle)), cosine = std::cos(glm::radians(quad.angle));
    const Vec3 x = (xAxis * cosine + yAxis * sine) * half.x, y = (yAxis * cosine - xAxis * sine) * half.y;
    const glm::u8vec4 color = Pack(quad.color, quad.glow);
    AddCorners({center - x - y, region.min, color}, {center + x - y, region.At({1, 0}), color},
               {center + x + y, region.max, color}, {center - x + y, region.At({0, 1}), color});
}

void EffectMesh::AddRibbon(std::span<const Joint> joints, float glow, bool isFlat) {
    const Box2 region = device->atlas.FindSprite("RibbonShape", ribbonPixels);
    Vertex lastLeft{}, lastRight{};
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const Joint& joint = joints[i];
        // The direction runs from the joint before to the joint after, which evens out bends; at
        // either end the joint itself replaces the missing neighbour.
        const Vec3 along = joints[std::min(i + 1, joints.size() - 1)].position - joints[i > 0 ? i - 1 : 0].position;
        const Vec3 side =
            Math::Normalize(glm::cross(along, isFlat ? Math::up : eye - joint.position)) * joint.width / 2.f;
        const glm::u8vec4 color = Pack(joint.color, glow);
        const Vertex nextLeft{joint.position - side, region.At({0, 0.5f}), color};
        const Vertex nextRight{joint.position + side, region.At({1, 0.5f}), color};
        // The first joint only sets the edge to start from, so fewer than two joints draw nothing.
        if (i > 0)
            AddCorners(lastLeft, lastRight, nextRight, nextLeft);
        lastLeft = nextLeft;
        lastRight = nextRight;
    }
}

void EffectMesh::AddCorners(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Two triangles share the diagonal from a to c, so callers must pass the corners in order
    // around the shape.
    vertices.insert(vertices.end(), {a, b, c, a, c, d});
}
