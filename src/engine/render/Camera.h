#pragma once

#include "engine/base/Color.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

class RenderTexture;

/// Looks along its object's +z and draws what it sees to the screen or into a texture. Its sums work headless.
/// Screen points are pixels from the bottom left corner, y up.
class Camera : public Component {
public:
    static void Describe(Fields<Camera>& fields);

    /// The camera that draws to the screen: of those without a target texture, the one enabled last.
    static Ref<Camera> Main();
    /// The enabled cameras that draw anything: those with a target texture, then the main one.
    static std::vector<Ref<Camera>> Drawing();

    /// From the bottom of the picture to its top, in degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    Color Background() const { return background; }

    /// Without one, the camera draws to the screen.
    Ref<RenderTexture> TargetTexture() const { return targetTexture; }
    void SetTargetTexture(Ref<RenderTexture> texture) { targetTexture = texture; }
    glm::ivec2 PixelSize() const;

    bool Shows(const std::string& layer) const;

    Mat4 View() const;
    Mat4 Projection() const;
    Mat4 ViewProjection() const;

    /// z is the distance in front of the camera; behind it z is negative, and x and y come out mirrored.
    Vec3 WorldToScreen(Vec3 point) const;
    /// The same with x and y from 0 to 1 across the picture.
    Vec3 WorldToViewport(Vec3 point) const;
    /// The same from a point's clip coordinates, `ViewProjection() * Vec4(point, 1)`.
    static Vec3 ClipToViewport(Vec4 clip) {
        const float depth = std::abs(clip.w) < leastDepth ? leastDepth : clip.w;
        return {Vec2(clip) / depth / 2.f + 0.5f, clip.w};
    }
    Vec3 ScreenToWorld(Vec3 screenPoint) const;
    /// From the camera through that pixel.
    Ray ScreenToRay(Vec2 screenPoint) const;

private:
    /// Keeps the screen point finite for something level with the camera.
    static constexpr float leastDepth = 1e-5f;

    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView = 40;
    float nearPlane = 1;
    float farPlane = 300;

    /// What the view and projection were made from. World labels ask many times a frame, and they change only when
    /// the camera moves, its screen is resized or its lens changes.
    struct Lens {
        std::uint32_t transformVersion;
        glm::ivec2 pixelSize;
        float fieldOfView, nearPlane, farPlane;
        bool operator==(const Lens&) const = default;
    };
    mutable std::optional<std::pair<Lens, Mat4>> viewProjection;
    Color background{0.33f, 0.78f, 0.92f};
    /// Empty means all but the hidden ones.
    std::vector<std::string> layers;
    std::vector<std::string> hiddenLayers;
    Ref<RenderTexture> targetTexture;
};
