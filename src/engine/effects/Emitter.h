#pragma once

#include "engine/ui/paint/Sprite.h"

template <class T>
class Fields;

/// Whether a particle faces the camera, lies on the ground, or faces the camera with its top along its way.
NAMED_ENUM(ParticleFacing, Camera, Ground, Motion);

/// One kind of particle in an effect; docs/effects.md explains the fields. Each Vec2 is a range to pick from.
struct Emitter {
    static void Describe(Fields<Emitter>& fields);

    int burst = 0;
    float rate = 0;
    float perMetre = 0;
    float delay = 0;

    Vec3 offset{};
    Vec2 radius{0};
    Vec3 direction = Math::up;
    Vec2 spread{0};
    Vec2 speed{0};
    Vec2 outward{0};
    Vec2 life{1};

    float gravity = 0;
    float drag = 0;
    float swirl = 0;
    bool attached = false;

    Sprite sprite;
    std::vector<Color> colors;
    bool tinted = true;
    float glow = 0;
    Vec2 size{0.5f};
    float stretch = 1;
    Vec2 angle{0};
    Vec2 spin{0};
    ParticleFacing facing = ParticleFacing::Camera;
    float inFront = 0.5f;
    /// Factors on size and opacity, spread evenly over a particle's life.
    std::vector<float> grow, fade;
};
