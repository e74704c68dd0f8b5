#pragma once

#include "engine/base/Box2.h"
#include "engine/base/Color.h"

#include <memory>
#include <span>
#include <vector>

class Sprite;
struct DrawView;

/// Gathers the triangles of all effects that one camera sees, and draws them in one call. It needs a window.
class EffectMesh {
public:
    /// A sprite that faces the camera or lies on the ground.
    struct Quad {
        Vec3 center{};
        Vec2 size{1};
        /// Anticlockwise, in degrees.
        float angle = 0;
        Color color;
        /// At 0 it covers what is behind it; at 1 it only adds light.
        float glow = 0;
        bool isFlat = false;
        /// It shows through whatever is less than this far in front of it.
        float inFront = 0;
    };
    /// One point along a ribbon.
    struct Joint {
        Vec3 position{};
        float width = 0;
        Color color;
    };

    EffectMesh();
    ~EffectMesh();

    void Begin(const DrawView& view);
    void Finish();

    /// Where the texture holds a sprite, sharp enough to be `size` wide at `position`.
    Box2 Find(const Sprite& sprite, Vec3 position, float size);
    /// The angle at which the top of a quad that faces the camera points along `direction`.
    float AngleOf(Vec3 direction) const;

    void Add(const Quad& quad, const Box2& region);
    /// A band through the joints, soft at its edges, that faces the camera or lies on the ground.
    void AddRibbon(std::span<const Joint> joints, float glow, bool isFlat);

private:
    struct Vertex {
        Vec3 position;
        Vec2 point;
        glm::u8vec4 color;
    };
    struct Device;

    void AddCorners(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);

    std::unique_ptr<Device> device;
    std::vector<Vertex> vertices;
    Mat4 viewProjection{1};
    Vec3 eye{}, right{}, up{};
    /// Of something at a distance of 1.
    float pixelsPerMetre = 1;
};
