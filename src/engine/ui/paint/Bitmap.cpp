/*
 * Resamples pictures and measures how far each pixel lies from the edge of a shape. The placing
 * constructor walks the target's pixels and looks each up in the source, with a plain copy when
 * the two grids coincide. Distances runs two squared distance maps, one to the shape and one to
 * the background, through Spread and subtracts their roots.
 */
#include "engine/ui/paint/Bitmap.h"

namespace {

constexpr float farAway = 1e10f;

/// Spreads squared distances along a row or column, as the lower envelope of a parabola standing on each cell.
class Envelope {
public:
    explicit Envelope(int longest) : heights(longest), apexes(longest), starts(longest) {}

    // The first loop keeps the parabolas that are lowest somewhere, with where each starts to be
    // so; the second reads the lowest one at each cell. Heights are copied because the cells are
    // overwritten. If every cell is far away, nothing changes.
    void Spread(float* cells, int count, int stride) {
        int last = -1;
        for (int cell = 0; cell < count; ++cell) {
            heights[cell] = cells[cell * stride];
            if (heights[cell] >= farAway)
                continue;
            // A parabola overtaken before its own stretch begins is nowhere the lowest.
            while (last >= 0 && Crossing(apexes[last], cell) <= starts[last])
                --last;
            starts[last + 1] = last < 0 ? -farAway : Crossing(apexes[last], cell);
            apexes[++last] = cell;
        }
        for (int cell = 0, lowest = 0; cell < count && last >= 0; ++cell) {
            while (lowest < last && starts[lowest + 1] < cell)
                ++lowest;
            const int apex = apexes[lowest];
            cells[cell * stride] = heights[apex] + (cell - apex) * (cell - apex);
        }
    }

private:
    // Where the parabolas on a and b meet, for a < b. With equal heights on cells 2 and 6 it is
    // (36 - 4) / 8 = 4, midway.
    float Crossing(int a, int b) const { return (heights[b] - heights[a] + (b * b - a * a)) / (2 * (b - a)); }

    std::vector<float> heights;
    std::vector<int> apexes;
    std::vector<float> starts;
};

// Columns first, then rows, gives exact distances: a shape 3 across and 4 up leaves 16 after the
// columns and 9 + 16 = 25 after the rows.
void Spread(std::vector<float>& squares, glm::ivec2 size) {
    Envelope envelope(std::max(size.x, size.y));
    for (int x = 0; x < size.x; ++x)
        envelope.Spread(squares.data() + x, size.y, size.x);
    for (int y = 0; y < size.y; ++y)
        envelope.Spread(squares.data() + y * size.x, size.x, 1);
}

/// The squared distance from a pixel's middle to a shape that covers this much of it.
float Gap(float coverage) {
    // Coverage stands in for where the edge runs within the pixel: 0.2 gives a gap of 0.3, and
    // half or more gives 0.
    const float gap = std::max(0.5f - coverage, 0.f);
    return coverage > 0 ? gap * gap : farAway;
}

} // namespace

Bitmap::Bitmap(glm::ivec2 size, const Bitmap& source, Vec2 center, float scale, float degrees) : Bitmap(size) {
    // The step through the source for one target pixel, so it undoes the scale and the turn: at
    // scale 0.5 it is two pixels long.
    const Vec2 alongX = Vec2(std::cos(glm::radians(degrees)), -std::sin(glm::radians(degrees))) / scale;
    const Vec2 alongY{-alongX.y, alongX.x};
    // One sample already takes in two pixels each way.
    const int samples = std::max(1, Math::CeilToInt(0.7f / scale));
    // Chosen so that `center` in the target lands on the middle of the source.
    const Vec2 origin = Vec2(source.size) / 2.f - alongX * center.x - alongY * center.y;
    if (scale == 1 && degrees == 0 && origin == glm::round(origin)) {
        Copy(source, origin);
        return;
    }
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            Vec4 color{};
            for (int i = 0; i < samples * samples; ++i) {
                const Vec2 point = Vec2(x, y) + (Vec2(i % samples, i / samples) + 0.5f) / static_cast<float>(samples);
                color += source.Sample(origin + alongX * point.x + alongY * point.y);
            }
            At(x, y) = color / static_cast<float>(samples * samples);
        }
    }
}

std::vector<float> Bitmap::Distances() const {
    std::vector<float> toShape, toBackground;
    for (const Vec4& pixel : pixels) {
        toShape.push_back(Gap(pixel.a));
        toBackground.push_back(Gap(1 - pixel.a));
    }
    Spread(toShape, size);
    Spread(toBackground, size);
    // A pixel covered by 0.8 comes to 0.3 inside. Where nothing is opaque at all, the result is
    // about -100000.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        toShape[i] = std::sqrt(toBackground[i]) - std::sqrt(toShape[i]);
    return toShape;
}

void Bitmap::Copy(const Bitmap& source, glm::ivec2 from) {
    // `from` is the source pixel that lands on (0, 0) and may be negative: -3 starts at column 3.
    // Pixels not reached stay clear.
    const glm::ivec2 first = glm::max(-from, 0), last = glm::min(source.size - from, size);
    for (int y = first.y; y < last.y && first.x < last.x; ++y)
        std::copy_n(&source.At(first.x + from.x, y + from.y), last.x - first.x, &At(first.x, y));
}

Vec4 Bitmap::Sample(Vec2 point) const {
    // Pixel middles lie at halves, so 2.5 reads pixel 2 alone and 3.0 mixes pixels 2 and 3
    // equally.
    const Vec2 corner = glm::floor(point - 0.5f);
    const Vec2 weight = point - 0.5f - corner;
    const auto pixel = [&](int right, int up) {
        const int x = static_cast<int>(corner.x) + right, y = static_cast<int>(corner.y) + up;
        return x >= 0 && y >= 0 && x < size.x && y < size.y ? At(x, y) : Vec4(0);
    };
    return glm::mix(glm::mix(pixel(0, 0), pixel(1, 0), weight.x), glm::mix(pixel(0, 1), pixel(1, 1), weight.x),
                    weight.y);
}
