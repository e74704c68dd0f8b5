#pragma once

#include "engine/base/Math.h"

#include <span>
#include <vector>

/// Finds how agents that overlap should make room for each other, in time that grows only with their number.
class Crowd {
public:
    /// Who gives way to whom: the lower to the higher. Of two walkers the later one does, so that one gets through.
    enum class Rank { Resting, Walking, Stopped, Rooted };

    struct Body {
        Vec3 position{};
        float radius = 0;
        Rank rank = Rank::Resting;
        /// Where a walker is going.
        Vec3 goal{};

        /// The move that would end its overlaps.
        Vec3 push{};
        /// Someone who will not give way stands on its goal.
        bool isGoalTaken = false;
    };

    void Resolve(std::span<Body> bodies);

private:
    void Press(std::span<Body> bodies, int index);
    glm::ivec2 CellOf(Vec3 position) const;
    int& Bucket(glm::ivec2 cell);

    float cellSize = 1;
    /// A hashed grid: the first body of each bucket, and for each body the one after it.
    std::vector<int> buckets;
    std::vector<int> following;
    std::vector<glm::ivec2> cells;
};
