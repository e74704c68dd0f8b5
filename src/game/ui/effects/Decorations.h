#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

class Rect;
class Water;

/// A shine that sweeps across a card again and again while its object is active.
class Glare : public Component {
public:
    static void Describe(Fields<Glare>& fields);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Rect> square;
    float period = 5;
    /// Most of it lies beyond the card, which makes the pause between two sweeps.
    float distance = 2500;

    Vec2 squareBasePosition{0};
    Tween tween;
};

/// Spins its object about the vertical axis.
class Crootilka : public Component {
public:
    static void Describe(Fields<Crootilka>& fields);

    /// The seconds that one turn takes from now on. Anything but a positive number stops it.
    void SetDuration(float newDuration) { duration = newDuration; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    float baseDuration = 5;

    std::optional<float> duration;
    Quat baseRotation = Math::noRotation;
    float degrees = 0;
};

/// Turns its object as the main camera is turned, once, when it is created.
class WorldSprite : public Component {
public:
    static void Describe(Fields<WorldSprite>& fields);

private:
    void OnCreate() override;
};

/// The same for a canvas in the world that does not follow the camera by itself.
class WorldCanvas : public WorldSprite {
public:
    static void Describe(Fields<WorldCanvas>& fields);
};

/// The same before its first frame, for an object that is created ahead of the camera.
class CameraRotationApplier : public Component {
public:
    static void Describe(Fields<CameraRotationApplier>& fields);

private:
    void OnFirstFrame() override;
};

/// Hands out the colours of a water surface.
class WaterArea : public Component {
public:
    static void Describe(Fields<WaterArea>& fields);

    Water& WaterPropertyBlock() const;

private:
    Ref<Water> waterProperties;
};

/// A marker that helps to place content and is hidden in play.
class ContentMarker : public Component {
public:
    static void Describe(Fields<ContentMarker>& fields);

private:
    void OnFirstFrame() override;

    Ref<SceneObject> image;
};
