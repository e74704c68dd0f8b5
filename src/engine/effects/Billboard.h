#pragma once

#include "engine/effects/Effect.h"
#include "engine/ui/paint/Sprite.h"

/// A sprite in the world that faces the camera or lies on the ground. Unlike a canvas, it is hidden by what stands
/// in front of it.
class Billboard : public Effect {
public:
    static void Describe(Fields<Billboard>& fields);

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value);
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

private:
    void Draw(EffectMesh& mesh) const override;

    Sprite sprite;
    Color color;
    Vec2 size{1};
    float glow = 0;
    /// Degrees a second.
    float spin = 0;
    bool flat = false;
};
