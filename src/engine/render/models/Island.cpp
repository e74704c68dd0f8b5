/*
 * Shapes a piece of land from the turf down to below the sea line. A smooth outline, either a
 * bulging oval or the given one rounded, is made ragged, and copies of it at falling heights
 * become the rings that the walls join. Neighbouring walls share a ring, so they meet without
 * gaps. One random stream feeds the steps in turn, so adding or reordering draws changes the
 * island that a seed gives.
 */
#include "engine/render/models/Island.h"

#include "engine/base/Random.h"
#include "engine/data/Fields.h"

namespace {

constexpr float edgeLength = 2.2f;
constexpr float cornerCut = 1.2f;
/// As a share of the radius.
constexpr float bulge = 0.14f;
constexpr float raggedness = 0.3f;

constexpr float turfDepth = 0.22f;
constexpr float beachHeight = IslandShape::seaLevel + 0.25f;

Outline BulgingOval(Vec2 radius, RandomStream& random) {
    // Pi times the sum of the radii approximates the way round. Radii of 10 give 62.8 / 2.2 =
    // 28.6, so 29 corners.
    const int corners = std::max(9, Math::RoundToInt(glm::pi<float>() * (radius.x + radius.y) / edgeLength));
    const float slowPhase = random.Range(0, 360), quickPhase = random.Range(0, 360);
    Outline oval;
    for (int i = 0; i < corners; ++i) {
        const float angle = 360.f * i / corners;
        // The waves add up to between -0.5 and 0.5, so swell runs from 0 to 1 and a corner lies at
        // 1 to 1.14 times the radius. Whole numbers of waves let the end meet the start.
        const float swell = Outlines::OnCircle(3 * angle + slowPhase, 0.3f).x
                            + Outlines::OnCircle(5 * angle + quickPhase, 0.2f).x + 0.5f;
        oval.push_back(Outlines::OnCircle(angle, 1 + bulge * swell) * radius);
    }
    return oval;
}

Outline Rounded(const Outline& outline) {
    Outline rounded;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 from = outline[i], to = outline[(i + 1) % outline.size()];
        const float length = glm::distance(from, to);
        if (length == 0)
            continue;
        // A share of the edge, at most a quarter, so that at least half is left. For length 6 it
        // is 0.2, and ceil(3.6 / 2.2) = 2 steps put points at 0.2, 0.5 and 0.8. As zero lengths
        // are skipped above, there is at least one step.
        const float cut = std::min(cornerCut / length, 0.25f);
        const int steps = Math::CeilToInt(length * (1 - 2 * cut) / edgeLength);
        for (int step = 0; step <= steps; ++step)
            rounded.push_back(glm::mix(from, to, glm::mix(cut, 1 - cut, static_cast<float>(step) / steps)));
    }
    return rounded;
}

/// Moves each corner out by its own distance.
Outline Ragged(const Outline& outline, float least, float most, RandomStream& random) {
    Outline ragged = outline;
    for (std::size_t i = 0; i < outline.size(); ++i)
        ragged[i] += Outlines::Outward(outline, i) * random.Range(least, most);
    return ragged;
}

Shapes::Ring Uneven(Shapes::Ring ring, float amount, RandomStream& random) {
    for (Vec3& corner : ring)
        corner.y += random.Range(-amount, amount);
    return ring;
}

} // namespace

void IslandShape::Describe(Fields<IslandShape>& fields) {
    fields.Optional("radius", &IslandShape::radius);
    fields.Optional("outline", &IslandShape::outline);
    fields.Optional("beach", &IslandShape::beach);
}

IslandShape::Pieces IslandShape::Build(int seed) const {
    using namespace Shapes;
    RandomStream random(seed);
    // Clockwise comes first, since Outward points outside only for that order. Fewer than three
    // corners enclose nothing, so the oval is used.
    const Outline smooth = outline.size() < 3 ? BulgingOval(radius, random) : Rounded(Outlines::Clockwise(outline));
    const Outline edge = Ragged(smooth, 0, raggedness, random);

    const Ring top = RingAt(edge, 0);
    const Ring turfFoot = Uneven(RingAt(Outlines::Grown(edge, 0.14f), -turfDepth), 0.07f, random);
    const Ring ledge = Uneven(RingAt(Ragged(edge, 0.1f, 0.35f, random), beachHeight * 0.62f), 0.1f, random);
    const Ring cliffFoot = RingAt(Ragged(edge, 0.3f, 0.5f, random), beachHeight);
    // Measured from the smooth outline. Its fixed 0.8 equals the furthest that the cliff foot is
    // pushed out, 0.3 by the ragged edge and 0.5 by its own.
    const Outline dune = Ragged(smooth, 0.8f + beach * 0.15f, 0.8f + beach * 0.6f, random);
    const Outline shore = Outlines::Grown(dune, beach * 0.45f);

    return {.edge = edge,
            .shore = shore,
            .turf = Lid(top),
            .turfSide = Wall({turfFoot, top}),
            .cliff = Wall({cliffFoot, ledge, turfFoot}),
            .sand = Wall({RingAt(shore, seaLevel - 0.02f), RingAt(dune, beachHeight - 0.05f), cliffFoot})};
}
