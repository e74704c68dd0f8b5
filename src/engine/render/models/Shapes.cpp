/*
 * Builds closed primitives from stacks of rings, joined by walls and capped by lids. Boxes and
 * extrusions share a bevelled prism, and balls are lathes with a round profile. Rings run
 * clockwise from above and are stacked upward, which makes the faces look outward. Tapering,
 * tipping over and roughening move the corners of finished triangles.
 */
#include "engine/render/models/Shapes.h"

#include "engine/base/Random.h"

namespace Shapes {
namespace {

// Drops triangles without a normal, which arise wherever a ring shrinks to a point or two rings
// coincide.
void AddFace(Faces& faces, Vec3 a, Vec3 b, Vec3 c) {
    if (const Triangle face{.corners = {a, b, c}}; face.Normal() != Vec3(0))
        faces.push_back(face);
}

// Needs at least one ring. The bottom lid is made facing up, so two corners of each triangle are
// swapped to turn it down.
Faces Solid(const std::vector<Ring>& rings) {
    Faces faces = Wall(rings);
    std::ranges::copy(Lid(rings.back()), std::back_inserter(faces));
    for (const Triangle& face : Lid(rings.front()))
        AddFace(faces, face.corners[0], face.corners[2], face.corners[1]);
    return faces;
}

Outline Rectangle(Vec2 half, float cut) {
    const float x = half.x, z = half.y;
    if (cut <= 0)
        return {{x, z}, {x, -z}, {-x, -z}, {-x, z}};
    return {{x - cut, z},  {x, z - cut},  {x, cut - z},  {x - cut, -z},
            {cut - x, -z}, {-x, cut - z}, {-x, z - cut}, {cut - x, z}};
}

/// An upright, centred prism whose ends are `end`, widening to `middle` over the bevel.
Faces Prism(const Outline& middle, const Outline& end, float height, float bevel) {
    const float top = height / 2;
    // The bevel may be at most half the height, or the middle rings would pass each other; both
    // callers clamp it. At 0 each end ring meets its middle ring and the wall between them
    // vanishes.
    return Solid({RingAt(end, -top), RingAt(middle, bevel - top), RingAt(middle, top - bevel), RingAt(end, top)});
}

} // namespace

Ring RingAt(const Outline& outline, float height) {
    Ring ring;
    for (const Vec2 corner : outline)
        ring.emplace_back(corner.x, height, corner.y);
    return ring;
}

Faces Wall(const std::vector<Ring>& rings) {
    Faces faces;
    for (std::size_t level = 1; level < rings.size(); ++level) {
        const Ring &lower = rings[level - 1], &upper = rings[level];
        // Corners are paired by number, and the last joins the first. If the lower ring is a point
        // the first triangle drops out, if the upper is one the second does.
        for (std::size_t i = 0; i < lower.size(); ++i) {
            const std::size_t next = (i + 1) % lower.size();
            AddFace(faces, lower[i], lower[next], upper[next]);
            AddFace(faces, lower[i], upper[next], upper[i]);
        }
    }
    return faces;
}

Faces Lid(Ring ring) {
    // Only neighbouring repeats are removed here, so the last corner is compared with the first
    // separately. This must come before the outline is built, since the triangles' corner numbers
    // index both lists.
    ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
    if (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    Outline outline;
    for (const Vec3 corner : ring)
        outline.emplace_back(corner.x, corner.z);
    Faces faces;
    for (const auto [a, b, c] : Outlines::Triangulate(outline))
        AddFace(faces, ring[a], ring[b], ring[c]);
    return faces;
}

Faces Box(Vec3 size, float bevel, Vec2 taper) {
    const Vec2 half = Vec2(size.x, size.z) / 2.f;
    bevel = Math::Clamp(bevel, 0, std::min({size.x, size.y, size.z}) / 2);
    const Outline middle = Rectangle(half, bevel);
    Outline end = middle;
    // Pulls the two corners of each cut together, keeping eight corners to match the middle ring.
    // With half 1 and bevel 0.25, (0.75, 1) and (1, 0.75) both become (0.75, 0.75).
    for (Vec2& corner : end)
        corner = glm::clamp(corner, bevel - half, half - bevel);

    Faces faces = Prism(middle, end, size.y, bevel);
    for (Triangle& face : faces)
        for (Vec3& corner : face.corners)
            corner *= glm::mix(Vec3(1), Vec3(taper.x, 1, taper.y), corner.y / size.y + 0.5f);
    return faces;
}

Faces Lathe(const std::vector<Vec2>& profile, int sides) {
    std::vector<Ring> rings;
    for (const Vec2 point : profile) {
        Outline circle;
        // Half a step round, so that a face and not an edge looks forward.
        for (int side = 0; side < sides; ++side)
            circle.push_back(Outlines::OnCircle((side + 0.5f) * 360 / sides, point.x));
        rings.push_back(RingAt(circle, point.y));
    }
    return Solid(rings);
}

Faces Ball(float radius, int sides) {
    const int bands = std::max(2, (sides + 2) / 2);
    // The lower pole is written out so that its radius is exactly 0, which a computed sine of 180
    // degrees may not be. With 8 sides there are 5 bands, and the loop adds 144, 108, 72, 36 and 0
    // degrees.
    std::vector<Vec2> profile{{0, -radius}};
    for (int band = bands - 1; band >= 0; --band)
        profile.push_back(Outlines::OnCircle(180.f * band / bands, radius));
    return Lathe(profile, sides);
}

Faces Extrusion(const Outline& outline, float depth, float bevel) {
    const Outline clockwise = Outlines::Clockwise(outline);
    bevel = Math::Clamp(bevel, 0, depth / 2);
    Faces faces = Prism(clockwise, Outlines::Grown(clockwise, -bevel), depth, bevel);
    for (Triangle& face : faces)
        for (Vec3& corner : face.corners)
            corner = {corner.x, corner.z, -corner.y};
    return faces;
}

void Roughen(Faces& faces, float amount, int seed) {
    for (Triangle& face : faces) {
        for (Vec3& corner : face.corners) {
            // The random stream is seeded by the corner's position in thousandths, so equal
            // corners of different faces shift alike and no gap opens. All three axes must be read
            // before any is moved.
            std::uint64_t place = seed;
            for (int axis = 0; axis < 3; ++axis)
                place = place * 1'000'003 + Math::RoundToInt(corner[axis] * 1000);
            RandomStream random(place);
            for (int axis = 0; axis < 3; ++axis)
                corner[axis] += random.Range(-amount, amount);
        }
    }
}

} // namespace Shapes
