#pragma once

#include "engine/base/Box2.h"
#include "engine/data/Codec.h"
#include "engine/scene/SceneObject.h"

#include <array>

class Widget;

/// Also the index of that component of a vector.
enum Axis { Horizontal, Vertical };

NAMED_ENUM(Anchor, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);
/// From (0, 0) at the bottom left to (1, 1) at the top right.
Vec2 AnchorPoint(Anchor anchor);

/// Distances from the four sides. In a file: one number, [sides, top and bottom] or [left, top, right, bottom].
struct Edges {
    float left = 0, top = 0, right = 0, bottom = 0;

    /// The left or the top one.
    float Start(Axis axis) const { return axis == Horizontal ? left : top; }
    float Sum(Axis axis) const { return axis == Horizontal ? left + right : top + bottom; }
    Box2 Inset(Box2 box) const { return {box.min + Vec2(left, bottom), box.max - Vec2(right, top)}; }
};
DECLARE_CODEC(Edges);

/// The room that something asks of a layout along one axis. `flexible` is its share of any room left over.
struct SizeHint {
    float min = 0, preferred = 0, flexible = 0;
};

/// The rectangle of an interface object; y is up. Along an axis that has no size it stretches over its parent, so an
/// object without a Rect of its own fills its parent.
///
/// The object's local position is where the pivot is. Moving, scaling or turning the object is always allowed: the
/// rectangle only shifts it when its anchor moves, and a layout puts it back when it next runs.
class Rect final : public Component {
public:
    NESTED_ENUM(Fit, None, Width, Height, Both);

    static void Describe(Fields<Rect>& fields);
    /// Adds one if the object has none.
    static Rect& Of(SceneObject& object);

    /// False for the top of a tree, which is anchored to the screen.
    Ref<Rect> Parent() const;

    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// In the object's own space.
    Box2 Bounds() const;
    /// The upright box around it on the screen, in canvas units.
    Box2 ScreenBounds() const;

    void SetSize(Vec2 value);
    void SetWidth(float value);
    void SetHeight(float value);
    Anchor Anchoring() const { return anchor; }
    void SetAnchor(Anchor value);
    Edges Margin() const { return margin; }
    void SetMargin(Edges value);
    /// The part of the parent that it is anchored in, as fractions.
    void SetSpan(Vec2 min, Vec2 max);

    /// How far the object is from where its anchor puts it.
    Vec2 Offset() const;
    void SetOffset(Vec2 offset);
    Vec2 Pivot() const { return pivot.value_or(Vec2(0.5f)); }
    /// Keeps the offset. From then on it is the pivot that sits on the anchor.
    void SetPivot(Vec2 value);

    // Layout

    SizeHint Hint(Axis axis);
    /// Whether a layout may stretch it across a row or a column.
    bool IsStretchy(Axis axis) const { return !FixedLength(axis) && !Fits(axis); }
    /// The most that it asks of a layout along the axis; 0 for no bound.
    float MaxLength(Axis axis) const { return maxSize[axis]; }
    bool IgnoresLayout() const { return ignoreLayout; }
    /// Whether its parent's layout places it.
    bool IsLaidOut() const;
    /// For layouts: `start` counts from the parent's left or top edge.
    void Place(Axis axis, float start, float length);

    /// Says that its content has changed. The layouts concerned run before the frame is drawn.
    void InvalidateLayout();
    /// Runs the layouts of its canvas now, so that sizes can be read, even if the object is inactive.
    void RebuildLayout();
    /// Runs the layouts of every object that is shown. Those of hidden ones wait until they are shown.
    static void RunPendingLayouts();

    // For the toolkit

    /// Enabled or not, in the order of the components.
    const std::vector<Ref<Widget>>& Widgets();
    /// Whether an enabled one says yes.
    bool AnyWidget(bool (Widget::*question)() const);
    void OnWidgetsChanged();
    /// Works out the size and place again, and those of the descendants if they depend on it.
    void Resolve();

private:
    /// The local position that stands for an offset of zero. A file's `offset` is read into it negated, so that the
    /// first Resolve applies the offset and a clone of a live object does not apply it again.
    struct Origin {
        Vec2 point{0};
    };
    friend struct Codec<Origin>;

    struct Slot {
        float start, length;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTreeChanged(bool keptWorldPlace) override;

    void EnsureResolved() const;
    void FindParent();
    void Reshape();
    std::optional<float> FixedLength(Axis axis) const;
    bool Fits(Axis axis) const;
    bool HasLayout();
    std::optional<SizeHint> MeasureContent(Axis axis);
    void QueueLayout();
    void Arrange(Axis axis);
    /// Those under `scope`, or everywhere without one.
    static void RunLayouts(const SceneObject* scope, bool isHiddenIncluded);

    Anchor anchor = Anchor::Center;
    Vec2 size{0};
    std::optional<float> width, height;
    Edges margin;
    Vec4 span{0, 0, 1, 1};
    std::optional<Vec2> pivot;
    Origin origin;
    Fit fit = Fit::None;
    Vec2 minSize{0}, maxSize{0};
    std::optional<float> grow;
    bool ignoreLayout = false;

    Ref<Rect> parent;
    Box2 bounds;
    Vec2 resolvedSize{0};
    Vec2 fittedSize{0};
    std::array<std::optional<Slot>, 2> slots;
    std::array<std::optional<SizeHint>, 2> hints;
    std::vector<Ref<Widget>> widgets;
    bool areWidgetsKnown = false;
    bool isResolved = false;
    bool isLayoutPending = false;
};
