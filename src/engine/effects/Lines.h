#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/effects/Effect.h"

#include <deque>
#include <optional>
#include <vector>

/// Base of trails and lines: a band whose colour runs from its start to its end.
class Ribbon : public Effect {
public:
    static void Describe(Fields<Ribbon>& fields);

    Color StartColor() const { return color; }
    void SetColors(Color start, Color end);
    void SetColor(Color both) { SetColors(both, both); }

protected:
    Color ColorAt(float share) const { return Math::Lerp(color, endColor.value_or(color), share); }

    float width = 0.2f;
    float glow = 0;
    /// Lies on the ground instead of facing the camera.
    bool flat = false;

private:
    Color color;
    std::optional<Color> endColor;
};

/// The way its object has come, thinning out behind it. Switching the object off wipes it, as does a leap.
class Trail : public Ribbon {
public:
    static void Describe(Fields<Trail>& fields);

private:
    struct Mark {
        Vec3 position;
        double time;
    };

    void OnDisable() override;
    void Advance() override;
    void Draw(EffectMesh& mesh) const override;

    float life = 0.3f;
    /// The newest first.
    std::deque<Mark> marks;
};

/// A line through points, or a cubic Bézier curve over four objects. Swellings can run along it.
class LineRenderer : public Ribbon {
public:
    static void Describe(Fields<LineRenderer>& fields);

    /// In the world, or with `local` in the space of its object.
    const std::vector<Vec3>& Points() const { return points; }
    void SetPoints(std::vector<Vec3> value) { points = std::move(value); }

    /// How many swellings there are along the whole line.
    float TextureScale() const { return textureScale; }
    void SetTextureScale(float value) { textureScale = value; }
    /// The same for a fainter flicker that runs the other way.
    void SetNoiseScale(float value) { noiseScale = value; }

    /// Where it is in the world, from 0 at its start to 1 at its end. Needs two points or a curve.
    Vec3 PointAt(float share) const;

private:
    void Draw(EffectMesh& mesh) const override;
    bool IsCurve() const;
    float WidthAt(float share) const;

    std::vector<Vec3> points;
    bool local = false;
    /// The start, two control points and the end.
    std::vector<Ref<SceneObject>> curve;
    float textureScale = 0, noiseScale = 0;
    /// Swellings that pass in a second.
    float flow = 2;
    /// The share of the width that a white middle takes.
    float core = 0;
};
