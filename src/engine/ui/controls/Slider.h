#pragma once

#include "engine/ui/controls/Button.h"

/// A value that is set by dragging from left to right. The fill and the handle each move within their own parent.
class Slider : public Control, public DragHandler {
public:
    static void Describe(Fields<Slider>& fields);
    Slider();

    float Value() const { return value; }
    /// Clamped to the range. Raises ValueChanged if it changes.
    void SetValue(float newValue);
    float Min() const { return min; }
    float Max() const { return max; }
    void SetRange(float newMin, float newMax);

    Event<float> ValueChanged;

private:
    void OnCreate() override;
    void OnPointerDown(const PointerEvent& event) override;
    bool WantsDrag(Vec2) const override { return IsUsable(); }
    void OnDrag(const PointerEvent& event) override;
    void ShowValue();

    Ref<Rect> fill, handle;
    float value = 0, min = 0, max = 1;
    bool wholeNumbers = false;
};

/// A handle that covers a share of its parent. A scroll view moves it; left at 0, its size alone makes a bar.
class ScrollBar : public Widget, public DragHandler {
public:
    static void Describe(Fields<ScrollBar>& fields);

    /// 0 at the left or the bottom, 1 at the other end.
    float Value() const { return value; }
    void SetValue(float newValue);
    /// The handle's share of the track. With none, the handle is hidden.
    float Size() const { return size; }
    void SetSize(float newSize);
    Axis Direction() const { return vertical ? Vertical : Horizontal; }

    /// The value that the player has dragged it to. It can only be dragged while this has subscribers.
    Event<float> Dragged;

private:
    void OnCreate() override { ShowValue(); }
    bool WantsDrag(Vec2) const override { return Dragged.HasSubscribers() && size < 1; }
    void OnDrag(const PointerEvent& event) override;
    void ShowValue();

    Ref<Rect> handle;
    float value = 0, size = 1;
    bool vertical = false;
};
