/*
 * Maps pointer positions to a value in a range for the slider, and pointer movement to a share of
 * the free track for the scroll bar. In both, a change goes through SetValue, which limits it and
 * redraws the parts before an event is raised.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/scene/Register.h"

namespace {

float Share(float value) {
    return std::isnan(value) ? 0 : Math::Clamp01(value);
}

} // namespace

REGISTER_COMPONENT(Slider) {
    fields.Base<Control>();
    fields.Optional("fill", &Slider::fill);
    fields.Optional("handle", &Slider::handle);
    fields.Optional("value", &Slider::value);
    fields.Optional("min", &Slider::min);
    fields.Optional("max", &Slider::max);
    fields.Optional("wholeNumbers", &Slider::wholeNumbers);
}

Slider::Slider() {
    // Replaces the press look inherited from Control; a depth of 0 keeps the slider from sinking.
    pressedTint = {};
    pressDepth = 0;
}

void Slider::OnCreate() {
    ShowValue();
}

void Slider::SetValue(float newValue) {
    // Rounding comes before clamping, so in a whole range of 0 to 10, 7.6 becomes 8 and 10.4
    // becomes 10.
    newValue = std::isnan(newValue) ? min : Math::Clamp(wholeNumbers ? Math::Round(newValue) : newValue, min, max);
    const bool hasChanged = std::exchange(value, newValue) != newValue;
    // Redraws even for an equal value, because SetRange may have moved its place on the track.
    ShowValue();
    if (hasChanged)
        ValueChanged.Raise(value);
}

void Slider::SetRange(float newMin, float newMax) {
    min = newMin;
    max = newMax;
    SetValue(value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    // A press alone already moves the value to the finger, before any drag.
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsUsable())
        return;
    const Box2 track = handle ? handle->Parent()->ScreenBounds() : GetRect().ScreenBounds();
    // On a track from 100 to 300, a press at 150 gives 2.5 in a range of 0 to 10.
    SetValue(Math::Lerp(min, max, Math::InverseLerp(track.min.x, track.max.x, event.position.x)));
}

void Slider::ShowValue() {
    const float share = Math::InverseLerp(min, max, value);
    if (fill)
        fill->SetSpan({0, 0}, {share, 1});
    if (handle)
        handle->SetSpan({share, 0}, {share, 1});
}

REGISTER_COMPONENT(ScrollBar) {
    fields.Required("handle", &ScrollBar::handle);
    fields.Optional("value", &ScrollBar::value);
    fields.Optional("size", &ScrollBar::size);
    fields.Optional("vertical", &ScrollBar::vertical);
}

void ScrollBar::SetValue(float newValue) {
    value = Share(newValue);
    ShowValue();
}

void ScrollBar::SetSize(float newSize) {
    size = Share(newSize);
    ShowValue();
}

void ScrollBar::OnDrag(const PointerEvent& event) {
    // Only the part that the handle leaves free can be travelled: a track of 400 with size 0.25
    // leaves 300, so 30 adds 0.1. A full handle leaves none to divide by.
    const float travel = handle->Parent()->ScreenBounds().Size()[Direction()] * (1 - size);
    if (travel <= 0)
        return;
    SetValue(value + event.delta[Direction()] / travel);
    Dragged.Raise(value);
}

void ScrollBar::ShowValue() {
    Vec2 from{0}, to{1};
    // Value 0.5 with size 0.25 spans 0.375 to 0.625; across the axis the handle fills its parent.
    from[Direction()] = value * (1 - size);
    to[Direction()] = from[Direction()] + size;
    handle->SetSpan(from, to);
    handle->Object().SetActive(size > 0);
}
