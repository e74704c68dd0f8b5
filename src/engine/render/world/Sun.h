#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

/// The light of the world. Level ground gets `color`; faces turned from the sun fall off to `ambient`.
struct Sunlight {
    /// That of the enabled Sun, or a bright day without one.
    static Sunlight Current();

    /// Where the light travels; always downward.
    Vec3 direction = glm::normalize(Vec3(0.6f, -1, 0.42f));
    Color color;
    Color ambient{0.56f, 0.57f, 0.7f};
    /// What the ground is multiplied by in a shadow.
    Color shadow{0.7f, 0.76f, 0.82f};
};

/// Gives a scene light of its own, which shines along the object's +z.
class Sun : public Component, public Singleton<Sun> {
public:
    static void Describe(Fields<Sun>& fields);

    Sunlight Light() const;

private:
    void OnEnable() override { Service<Sun>::Set(this); }

    Color color = Sunlight().color;
    Color ambient = Sunlight().ambient;
    Color shadow = Sunlight().shadow;
};
