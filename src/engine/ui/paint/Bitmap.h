#pragma once

#include "engine/base/Math.h"

#include <vector>

/// A picture being worked on: premultiplied colours, from the bottom row up.
class Bitmap {
public:
    explicit Bitmap(glm::ivec2 size) : size(size), pixels(static_cast<std::size_t>(size.x) * size.y, Vec4(0)) {}
    /// Shows `source` with its middle at `center`, scaled and then turned anticlockwise.
    Bitmap(glm::ivec2 size, const Bitmap& source, Vec2 center, float scale, float degrees);

    glm::ivec2 Size() const { return size; }
    Vec4& At(int x, int y) { return pixels[y * size.x + x]; }
    const Vec4& At(int x, int y) const { return pixels[y * size.x + x]; }
    std::vector<Vec4>& Pixels() { return pixels; }

    /// For each pixel, how far it lies inside the opaque shape; negative outside.
    std::vector<float> Distances() const;

private:
    void Copy(const Bitmap& source, glm::ivec2 from);
    /// Between the four nearest pixels, with nothing beyond the edges.
    Vec4 Sample(Vec2 point) const;

    glm::ivec2 size;
    std::vector<Vec4> pixels;
};
