/*
 * Measures, grows and cuts up closed outlines, whose last corner joins the first. The sign of Turn
 * underlies the area, the inside test and the triangulation. Outward and Triangulate expect
 * clockwise corners, which Clockwise provides; Area and Depth take either order.
 */
#include "engine/render/models/Outline.h"

#include <numeric>

namespace {

/// Keeps a sharp corner from growing a long spike.
constexpr float longestMitre = 2;

/// Positive when the way from `a` through `b` to `c` turns clockwise.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    // Twice the area of the triangle, signed. From (0, 0) through (0, 1) to (1, 1), up and then
    // right, it is 1.
    return (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y);
}

// Sums a fan from the first corner; where the outline is dented, negative triangles cancel the
// excess.
float SignedArea(const Outline& outline) {
    float sum = 0;
    for (std::size_t i = 2; i < outline.size(); ++i)
        sum += Turn(outline[0], outline[i - 1], outline[i]);
    return sum / 2;
}

Vec2 LeftOf(Vec2 edge) {
    // On a clockwise outline the left is outside. A repeated corner gives zero instead of a
    // division by zero.
    return edge == Vec2(0) ? edge : glm::normalize(Vec2(-edge.y, edge.x));
}

float DistanceToEdge(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 edge = to - from;
    const float along = Math::InverseLerp(0, glm::dot(edge, edge), glm::dot(point - from, edge));
    return glm::distance(point, from + edge * along);
}

} // namespace

Vec2 Outlines::OnCircle(float degrees, float radius) {
    // Starts at the top and runs clockwise: 0 degrees is (0, radius) and 90 is (radius, 0).
    return Vec2(std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))) * radius;
}

float Outlines::Area(const Outline& outline) {
    return std::abs(SignedArea(outline));
}

Outline Outlines::Clockwise(Outline outline) {
    if (SignedArea(outline) < 0)
        std::ranges::reverse(outline);
    return outline;
}

Vec2 Outlines::Outward(const Outline& outline, std::size_t corner) {
    const std::size_t count = outline.size();
    const Vec2 before = LeftOf(outline[corner] - outline[(corner + count - 1) % count]);
    const Vec2 after = LeftOf(outline[(corner + 1) % count] - outline[corner]);
    // Moving a corner by this moves both its edges out by 1. On a straight run the length is 1, at
    // a right angle 1.41. The lower limit of 0.5 caps it at 2 for sharper corners.
    return (before + after) / std::max(1 + glm::dot(before, after), 2 / (longestMitre * longestMitre));
}

Outline Outlines::Grown(const Outline& outline, float distance) {
    Outline grown = outline;
    for (std::size_t i = 0; i < outline.size(); ++i)
        grown[i] += Outward(outline, i) * distance;
    return grown;
}

float Outlines::Depth(const Outline& outline, Vec2 point) {
    float nearest = std::numeric_limits<float>::max();
    bool isInside = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 from = outline[i], to = outline[(i + 1) % outline.size()];
        nearest = std::min(nearest, DistanceToEdge(point, from, to));
        // Counts the edges that cross the point's height to its left; an odd number means inside.
        // Comparing with > at both ends makes a corner at exactly that height count once when the
        // outline passes through it.
        if ((from.y > point.y) != (to.y > point.y) && (Turn(from, to, point) > 0) == (to.y > from.y))
            isInside = !isInside;
    }
    return isInside ? nearest : -nearest;
}

std::vector<std::array<std::size_t, 3>> Outlines::Triangulate(const Outline& outline) {
    std::vector<std::size_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    const auto cornerAt = [&](std::size_t i) {
        return std::array{left[i], left[(i + 1) % left.size()], left[(i + 2) % left.size()]};
    };
    // The corner must turn clockwise and hold no other remaining corner, even on its border.
    // Comparing positions lets duplicates of its own three points pass.
    const auto canCutOff = [&](std::array<std::size_t, 3> corner) {
        const Vec2 a = outline[corner[0]], b = outline[corner[1]], c = outline[corner[2]];
        return Turn(a, b, c) > 0 && std::ranges::none_of(left, [&](std::size_t other) {
                   const Vec2 p = outline[other];
                   return p != a && p != b && p != c && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
               });
    };

    std::vector<std::array<std::size_t, 3>> triangles;
    // Going on round the outline, instead of starting over, avoids a fan of slivers.
    for (std::size_t next = 0, refused = 0; left.size() >= 3 && refused < left.size();
         next = (next + 1) % left.size()) {
        if (!canCutOff(cornerAt(next))) {
            ++refused;
            continue;
        }
        triangles.push_back(cornerAt(next));
        // Removes the middle corner. A square first gives 0, 1, 2 and loses 1; going on from index
        // 1 of the rest gives 2, 3, 0.
        left.erase(left.begin() + (next + 1) % left.size());
        refused = 0;
    }
    return triangles;
}
