#pragma once

#include "engine/ui/Widget.h"

/// The screen in canvas units, with (0, 0) in the middle. It holds 1080 by 1920 and more along one axis if its shape
/// is different; a landscape screen holds 1500 along its height. For an object on a screen canvas, world positions are
/// these coordinates.
namespace Screen {

inline constexpr Vec2 referenceSize{1080, 1920};
/// The height of a landscape screen, in units.
inline constexpr float landscapeHeight = 1500;

Box2 Bounds();
float PixelsPerUnit();
/// Pixels count from the bottom left, as with Input and Camera.
Vec2 FromPixels(Vec2 pixels);
Vec2 ToPixels(Vec2 point);
/// Where the main camera shows a point of the world; nothing if it is behind the camera or there is none.
std::optional<Vec2> FromWorld(Vec3 point);
/// The upright box around `box` of the object's own space; empty if the camera cannot see it.
Box2 BoxAround(const Box2& box, const SceneObject& object, bool isInWorld);

/// The main camera's sums taken once for many points, of the world or of a screen canvas. A point's clip coordinates
/// are linear in it, so that one moved by a shift is seen again by adding the shift's, without another product.
class Lens {
public:
    explicit Lens(bool isInWorld);

    Vec4 Clip(Vec3 point) const { return isInWorld ? viewProjection * Vec4(point, 1) : Vec4(point, 1); }
    Vec4 ClipOfShift(Vec3 shift) const { return isInWorld ? viewProjection * Vec4(shift, 0) : Vec4(shift, 0); }
    /// Where the point of these clip coordinates shows; nothing if it is behind the camera or there is none.
    std::optional<Vec2> Shown(Vec4 clip) const;
    /// The upright box around the points; empty if the camera cannot see one of them.
    Box2 BoxAround(const std::array<Vec4, 4>& corners) const;
    /// As Screen::BoxAround.
    Box2 BoxAround(const Box2& box, const SceneObject& object) const;

private:
    bool isInWorld;
    bool hasCamera = false;
    Mat4 viewProjection{1};
    Vec2 pixelSize{0}, halfDisplay{0};
    float pixelsPerUnit = 1;
};

} // namespace Screen

/// The top of a tree of interface objects, on the screen or in the world. Those with a higher order are in front; of
/// equal ones, the nearer or the one made later. A canvas inside another is drawn in its place unless it has an order.
class Canvas : public Widget {
public:
    /// Gets each object with what applies to it, and says whether to go on to its children.
    using Visit = std::function<bool(Rect&, const Inherited&)>;

    static void Describe(Fields<Canvas>& fields);

    /// Goes through the active objects of every canvas, from back to front. The tree must not change meanwhile.
    static void WalkAll(const Visit& visit);
    /// The canvases that are drawn by themselves, from back to front.
    static std::vector<Ref<Canvas>> Layers();
    /// Those of them that are in the world, in no order: without the sort by distance, for what visits each alone.
    static std::vector<Ref<Canvas>> WorldLayers();
    /// `leave` follows the children of each object that `visit` said yes to.
    void Walk(const Visit& visit, const std::function<void(Rect&)>& leave = {}) const;

    bool IsInWorld() const;
    /// A canvas in the world turns to the camera unless it lies on something, as a mark on the ground.
    bool FacesCamera() const { return faceCamera; }
    int Order() const { return order.value_or(0); }
    void SetOrder(int value) { order = value; }

    /// Whether taps can land on it. On the screen this starts on, in the world off.
    bool IsInputEnabled() const { return input.value_or(!world); }
    void SetInputEnabled(bool enabled) { input = enabled; }

    /// For the engine: follows the screen and the camera, and runs the layouts that are due.
    static void UpdateAll();

private:
    void OnCreate() override;
    void OnEnable() override;
    void Affect(Inherited& inherited) const override;

    Ref<Canvas> Outer() const;
    bool IsLayer() const { return order || !Outer(); }
    static void WalkFrom(Rect& rect, Inherited inherited, const Visit& visit, const std::function<void(Rect&)>& leave);

    std::optional<int> order;
    std::optional<bool> input;
    bool world = false;
    bool faceCamera = true;
    std::uint64_t creation = 0;
    bool isListed = false;
};

/// Fades an object with its descendants, and switches their controls or all their taps off.
class CanvasGroup : public Widget {
public:
    static void Describe(Fields<CanvasGroup>& fields);
    /// Whether every group at or above the object is interactable.
    static bool AllowsInteraction(const SceneObject& object);

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Math::Clamp01(value); }
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// If not, taps go through to what is behind.
    bool CatchesInput() const { return catchesInput; }
    void SetCatchesInput(bool value) { catchesInput = value; }
    /// Moves the picture of the group, not its place in a layout, as an entrance does.
    Vec2 Shift() const { return shift; }
    void SetShift(Vec2 value) { shift = value; }

private:
    void Affect(Inherited& inherited) const override;

    Vec2 shift{0};
    float alpha = 1;
    bool interactable = true;
    bool catchesInput = true;
};

/// Outside its rectangle, its descendants are neither drawn nor hit.
class Mask : public Widget {
public:
    static void Describe(Fields<Mask>& fields);

private:
    bool Clips() const override { return true; }
};
