#pragma once

#include "engine/ui/Pointer.h"
#include "engine/ui/Widget.h"

class ScrollBar;

/// Shows a part of a larger content, which the player drags, flings or wheels along one axis. The viewport is the
/// content's parent, and nothing is drawn outside the scroll view. With `snap` it comes to rest with one of the
/// content's children in the middle.
class ScrollView : public Widget, public DragHandler {
public:
    static void Describe(Fields<ScrollView>& fields);

    Rect& Content() const { return *content; }
    Rect& Viewport() const { return *content->Parent(); }
    Axis Direction() const { return horizontal ? Horizontal : Vertical; }

    /// 0 at the left or the bottom, 1 at the right or the top. A content that fits is at the left or the top.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    /// Jumps so that a descendant of the content is as near the middle as it can be.
    void ScrollTo(const Rect& item);
    /// Jumps the least way that shows a descendant of the content whole, its edge at the view's edge, so that a list
    /// of rows as tall as the view stops on whole rows.
    void Reveal(const Rect& item);
    bool IsMoving() const { return isDragged || velocity != 0 || goal; }

    /// Among the content's active children, the one that is in the middle or on its way there.
    int CenteredIndex() const;
    /// Glides to that child.
    void SnapTo(int index);

    /// The normalized position, at most once a frame.
    Event<float> ValueChanged;
    /// A snapping view has set off toward that child.
    Event<int> PanelSelected;

private:
    /// Scroll distances, which count from the content's left or top edge.
    struct Limits {
        float low, high;
    };

    void OnCreate() override;
    void OnDisable() override;
    void OnLateFrame() override;
    /// With a most length along its direction, it asks for its content's length up to that, and scrolls past it.
    std::optional<SizeHint> Measure(Axis axis) override;
    bool Clips() const override { return true; }
    bool BlocksTaps() const override { return true; }

    void OnDragPossible() override { velocity = 0; }
    bool WantsDrag(Vec2 direction) const override;
    void OnDragBegin(const PointerEvent&) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent&) override;
    bool OnWheel(float notches) override;

    /// Turns a movement of the content along the axis into a scroll distance, and back.
    float Sign() const { return horizontal ? -1 : 1; }
    float Distance() const;
    void SetDistance(float distance);
    void JumpTo(float distance);
    Limits GetLimits() const;
    float Clamped(float distance) const;
    float DistanceThatCenters(const Rect& item) const;
    /// The item's box in the viewport's space.
    Box2 InViewport(const Rect& item) const;
    std::vector<float> Stops() const;
    int NearestStop(float distance) const;
    void Coast(float seconds);
    void Report();

    Ref<Rect> content;
    Ref<ScrollBar> bar;
    bool horizontal = false;
    bool snap = false;

    bool isDragged = false;
    /// Where the finger would have it, before the ends resist.
    float draggedDistance = 0;
    float lastDistance = 0;
    float velocity = 0;
    std::optional<float> goal;
    std::optional<float> reportedPosition;
    /// The content's length when the view last asked for room.
    float measuredLength = -1;
};
