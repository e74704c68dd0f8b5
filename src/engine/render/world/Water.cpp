/*
 * Draws the sea as flat triangles that are worked out anew for each picture. DrawWater takes
 * height and colours from the current Water, lets a SeaPicture gather the vertices, uploads them
 * and draws them in two runs: opaque facets first, then foam and shallows blended over them.
 * Nothing is remembered from one picture to the next, as all motion comes from the clock and from
 * random numbers seeded by grid cell. The order in which vertices are added is the order in which
 * they cover each other.
 */
#include "engine/render/world/Water.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Register.h"

namespace {

constexpr float facetSize = 3;
constexpr float mostFacets = 500;
constexpr float shimmer = 0.022f;
constexpr float furthestSea = 250;

constexpr float shallowsWidth = 0.9f;
constexpr float shoalWidth = 2;
constexpr float surfSeconds = 4.5f;
/// How far the bands reach in under the beach, so that no gap shows.
constexpr float underBeach = -0.3f;

struct Vertex {
    Vec2 position;
    Color color;
};

/// The flat, coloured triangles of the sea at one moment, in the order they cover each other.
class SeaPicture {
public:
    SeaPicture(const Water& water, const DrawView& view);

    const std::vector<Vertex>& Vertices() const { return vertices; }
    /// Those before it are opaque.
    int FirstBlended() const { return firstBlended; }

private:
    Bounds VisibleSea() const;
    Color ColorAt(Vec2 point) const;
    /// From -1 to 1 and back in `seconds`; `phase` is in turns.
    float Swing(float seconds, float phase) const;
    float Cycle(float seconds, float phase) const;

    void AddFacets(glm::ivec2 cell, float size);
    void AddWavelet(glm::ivec2 cell, float size);
    void AddBand(const Outline& shore, float from, float to, float sway, Color color);
    void AddShores();

    // Members are set up in the order they stand here, and `level` and `frustum` read these two
    // references, which must therefore come first.
    const Water& water;
    const DrawView& view;
    const float level = water.Object().Position().y;
    const Frustum frustum{view.viewProjection};
    std::vector<Vertex> vertices;
    int firstBlended = 0;
};

// The seed depends on the cell alone, so each picture draws the same numbers for it and the sea
// does not flicker. A negative coordinate wraps around in the cast, which is well defined.
RandomStream ChanceOf(glm::ivec2 cell) {
    return RandomStream(static_cast<std::uint64_t>(cell.x) * 73'856'093 + static_cast<std::uint64_t>(cell.y) * 19'349);
}

SeaPicture::SeaPicture(const Water& water, const DrawView& view) : water(water), view(view) {
    const Bounds sea = VisibleSea();
    float size = facetSize;
    // A sea of 150 by 100 is 15000 in area, more than 500 * 3 * 3 = 4500, so cells grow to 6,
    // where 500 * 36 = 18000 is enough.
    while (sea.Size().x * sea.Size().z > mostFacets * size * size)
        size *= 2;

    std::vector<glm::ivec2> cells;
    // Corners stray up to 0.3 of a cell from their knots, so the grid gets a margin, and each box
    // is half a cell larger on all sides than its cell.
    for (int x = Math::FloorToInt(sea.min.x / size) - 1; x <= Math::CeilToInt(sea.max.x / size); ++x)
        for (int z = Math::FloorToInt(sea.min.z / size) - 1; z <= Math::CeilToInt(sea.max.z / size); ++z)
            if (frustum.Touches(
                    {{(x - 0.5f) * size, level, (z - 0.5f) * size}, {(x + 1.5f) * size, level, (z + 1.5f) * size}}))
                cells.emplace_back(x, z);

    for (const glm::ivec2 cell : cells)
        AddFacets(cell, size);
    firstBlended = static_cast<int>(vertices.size());
    for (const glm::ivec2 cell : cells)
        AddWavelet(cell, size);
    AddShores();
}

Bounds SeaPicture::VisibleSea() const {
    Bounds sea;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0), Vec2(1, 1)}) {
        const Ray ray = view.camera->ScreenToRay(corner * Vec2(view.size));
        // From 20 above the sea, a ray falling 0.5 per unit meets it at -20 / -0.5 = 40. A ray
        // that never comes down takes the furthest distance; only x and z of the result are used.
        const float distance = ray.direction.y < 0 ? (level - ray.origin.y) / ray.direction.y : furthestSea;
        sea.Add(ray.At(Math::Clamp(distance, 0, furthestSea)));
    }
    return sea;
}

Color SeaPicture::ColorAt(Vec2 point) const {
    const Vec4 clip = view.viewProjection * Vec4(point.x, level, point.y, 1);
    // The height in the picture is clip.y / clip.w, from -1 to 1; comparing with -w and w spares
    // the division. A point at mid-height has clip.y 0 and gets the even mix.
    return Math::Lerp(water.nearColor, water.farColor, Math::InverseLerp(-clip.w, clip.w, clip.y));
}

float SeaPicture::Cycle(float seconds, float phase) const {
    return static_cast<float>(glm::fract(Time::Now(TimeKind::Real) / seconds + phase));
}

float SeaPicture::Swing(float seconds, float phase) const {
    return std::sin(Cycle(seconds, phase) * glm::two_pi<float>());
}

void SeaPicture::AddFacets(glm::ivec2 cell, float size) {
    // Everything here comes from the knot and not from the cell, so the four cells around a knot
    // agree on where it is and no gap opens between them. The periods of 9 and 7 seconds repeat
    // together only after 63.
    const auto corner = [&](int right, int up) {
        const glm::ivec2 knot = cell + glm::ivec2(right, up);
        RandomStream chance = ChanceOf(knot);
        const Vec2 drift{Swing(9, chance.Range(0, 1)), Swing(7, chance.Range(0, 1))};
        const Vec2 offset{chance.Range(-0.2f, 0.2f), chance.Range(-0.2f, 0.2f)};
        return (Vec2(knot) + offset + drift * 0.1f) * size;
    };
    const Vec2 a = corner(0, 0), b = corner(0, 1), c = corner(1, 1), d = corner(1, 0);
    RandomStream chance = ChanceOf(cell);
    for (const auto& facet : {std::array{a, b, c}, std::array{a, c, d}}) {
        const float brightness = 1 + shimmer * Swing(5, chance.Range(0, 1));
        for (const Vec2 point : facet)
            vertices.push_back({point, (ColorAt(point) * brightness).WithAlpha(1)});
    }
}

void SeaPicture::AddWavelet(glm::ivec2 cell, float size) {
    RandomStream chance = ChanceOf(-cell);
    const float age = Cycle(7, chance.Range(0, 1)) * 2;
    // The age runs to 2 in seven seconds, so a wavelet lives for half of them and the cell rests
    // for the other half.
    if (age > 1)
        return;
    const float strength = std::sin(age * glm::pi<float>());
    const Vec2 middle = (Vec2(cell) + Vec2{chance.Range(0, 1), chance.Range(0, 1)}) * size + Vec2(age * 0.5f, 0);
    const Vec2 reach(chance.Range(0.35f, 0.6f) * (0.5f + strength / 2), 0);
    const Vec2 crest = middle + Vec2(0, 0.2f * strength), trough = middle + Vec2(0, 0.06f * strength);
    for (const Vec2 point : {middle - reach, crest, trough, trough, crest, middle + reach})
        vertices.push_back({point, water.foamColor.WithAlpha(0.55f * strength)});
}

void SeaPicture::AddBand(const Outline& shore, float from, float to, float sway, Color color) {
    const auto across = [&](std::size_t corner) {
        // Wraps the corner after the last to the first, which closes the outline.
        corner %= shore.size();
        const Vec2 outward = Outlines::Outward(shore, corner);
        const float swayed = sway * Swing(surfSeconds, (shore[corner].x + shore[corner].y * 0.7f) * 0.17f);
        return std::pair(shore[corner] + outward * (from + swayed), shore[corner] + outward * (to + swayed));
    };
    for (std::size_t i = 0; i < shore.size(); ++i) {
        const auto [a, b] = across(i);
        // Taken in reverse, so that a, b, c, d run around the quad.
        const auto [d, c] = across(i + 1);
        Bounds extent;
        for (const Vec2 point : {a, b, c, d})
            extent.Add(Vec3(point.x, level, point.y));
        if (frustum.Touches(extent))
            for (const Vec2 point : {a, b, c, a, c, d})
                vertices.push_back({point, color});
    }
}

void SeaPicture::AddShores() {
    Model coast;
    for (const Ref<ModelRenderer>& renderer : ModelRenderer::All()) {
        const Model* model = renderer->GetModel().get();
        if (!model || model->shores.empty() || !view.camera->Shows(renderer->Object().Layer()))
            continue;
        // Bands lie outside the model, so a model just out of view may have surf in view.
        if (frustum.Touches({renderer->WorldBounds().min - shoalWidth, renderer->WorldBounds().max + shoalWidth}))
            coast.Add({.shores = model->shores}, renderer->Object().WorldMatrix());
    }
    // Each layer goes around all shores before the next begins, so that the shallows of one model
    // never cover the foam of another.
    const auto addAll = [&](float from, float to, float sway, Color color) {
        for (const Outline& shore : coast.shores)
            AddBand(shore, from, to, sway, color);
    };
    addAll(0, shoalWidth, 0.2f, water.shallowColor.WithAlpha(0.28f));
    addAll(underBeach, shallowsWidth, 0.14f, water.shallowColor);
    for (const float phase : {0.f, 0.5f}) {
        const float age = Cycle(surfSeconds, phase);
        // At age 0 the wave is 1.6 out and invisible; at 0.5 it is 0.8 out with alpha 0.15, and it
        // nears the shore at 0.6.
        const float distance = (1 - age) * shoalWidth * 0.8f;
        addAll(distance, distance + 0.13f, 0.12f, water.foamColor.WithAlpha(0.6f * age * age));
    }
    addAll(underBeach, 0.2f + 0.07f * Swing(surfSeconds / 2, 0.15f), 0.07f, water.foamColor);
}

struct Resources {
    Resources() {
        array.Attach(buffer, sizeof(Vertex), {{2, offsetof(Vertex, position)}, {4, offsetof(Vertex, color)}});
    }

    Gl::Shader shader{"Water"};
    Gl::Buffer buffer;
    Gl::VertexArray array;
};
Global<Resources> resources;

void DrawWater(const DrawView& view) {
    const Ref<Water> water = Water::Instance();
    if (!water || !water->IsActiveAndEnabled() || !view.camera->Shows(water->Object().Layer()))
        return;
    const SeaPicture picture(*water, view);
    resources->shader.Use();
    resources->shader.Set("viewProjection", view.viewProjection);
    resources->shader.Set("level", water->Object().Position().y);
    resources->array.Bind();
    resources->buffer.Upload(picture.Vertices());
    Gl::Disable(GL_BLEND);
    Gl::Draw(0, picture.FirstBlended());
    Gl::Enable(GL_BLEND);
    Gl::Draw(picture.FirstBlended(), static_cast<int>(picture.Vertices().size()) - picture.FirstBlended());
}
REGISTER_DRAW(DrawPass::Water, DrawWater);

} // namespace

REGISTER_COMPONENT(Water) {
    fields.Optional("nearColor", &Water::nearColor);
    fields.Optional("farColor", &Water::farColor);
    fields.Optional("shallowColor", &Water::shallowColor);
    fields.Optional("foamColor", &Water::foamColor);
}
