#include "engine/navigation/Crowd.h"

#include <algorithm>
#include <bit>

namespace {

using Body = Crowd::Body;
using Rank = Crowd::Rank;

constexpr int nobody = -1;
/// Overlaps this small are left alone, so that a group comes to rest.
constexpr float slack = 0.02f;
/// Bounds the work in a dense heap, which then loosens over several frames.
constexpr int mostNeighbours = 6;
/// A walker is also pushed this much sideways, which takes it round someone straight ahead.
constexpr float sidestep = 0.6f;
constexpr float goldenAngle = 137.5f;

/// How much of an overlap the first has to resolve.
float Share(const Body& body, const Body& other, bool isLater) {
    if (body.rank != other.rank)
        return body.rank < other.rank ? 1 : 0;
    if (body.rank == Rank::Walking)
        return isLater ? 1 : 0;
    return 0.5f;
}

/// Says whether `body` had to give way.
bool GiveWay(Body& body, int index, const Body& other, int otherIndex) {
    const Vec3 offset = Math::Flatten(body.position - other.position);
    const float reach = body.radius + other.radius - slack;
    const float share = Share(body, other, index > otherIndex);
    if (share == 0 || reach <= 0 || Math::SquaredLength(offset) >= reach * reach)
        return false;

    Vec3 away = Math::Normalize(offset);
    if (away == Vec3(0))
        away = Math::AngleAxis(goldenAngle * static_cast<float>(index), Math::up) * Math::forward;
    if (body.rank == Rank::Walking) {
        const Vec3 side = glm::cross(Math::up, away);
        away += side * std::copysign(sidestep, glm::dot(side, body.goal - body.position));
        body.isGoalTaken |= other.rank > Rank::Walking
                            && Math::SquaredLength(Math::Flatten(body.goal - other.position)) < reach * reach;
    }
    body.push += away * share * (reach + slack - glm::length(offset));
    return true;
}

} // namespace

void Crowd::Resolve(std::span<Body> bodies) {
    cellSize = 1;
    for (const Body& body : bodies)
        cellSize = std::max(cellSize, 2 * body.radius);

    buckets.assign(std::bit_ceil(4 * bodies.size()), nobody);
    following.clear();
    cells.clear();
    for (const Body& body : bodies) {
        const int index = static_cast<int>(cells.size());
        following.push_back(std::exchange(Bucket(cells.emplace_back(CellOf(body.position))), index));
    }
    for (int i = 0; i < std::ssize(bodies); ++i)
        if (bodies[i].rank != Rank::Rooted)
            Press(bodies, i);
}

void Crowd::Press(std::span<Body> bodies, int index) {
    int neighbours = 0;
    // Its own cell first, where the deepest overlaps are.
    for (const int z : {0, -1, 1}) {
        for (const int x : {0, -1, 1}) {
            const glm::ivec2 cell = cells[index] + glm::ivec2(x, z);
            for (int other = Bucket(cell); other != nobody; other = following[other])
                if (other != index && cells[other] == cell && GiveWay(bodies[index], index, bodies[other], other)
                    && ++neighbours == mostNeighbours)
                    return;
        }
    }
}

glm::ivec2 Crowd::CellOf(Vec3 position) const {
    return {Math::FloorToInt(position.x / cellSize), Math::FloorToInt(position.z / cellSize)};
}

int& Crowd::Bucket(glm::ivec2 cell) {
    const auto hash = static_cast<unsigned>(cell.x) * 73'856'093u ^ static_cast<unsigned>(cell.y) * 19'349'663u;
    return buckets[hash & (buckets.size() - 1)];
}
