#pragma once

#include "engine/ui/Rect.h"

class DrawList;

/// What an interface object takes over from its ancestors and hands on to its children.
struct Inherited {
    /// Multiplies every colour; its alpha is the opacity.
    Color tint;
    /// What the masks leave, on the screen, in canvas units.
    Box2 clip;
    /// Moves the picture only, as when a button sinks under the finger.
    Vec2 nudge{0};
    bool takesInput = true;
    bool isInWorld = false;
};

/// Base of the components that give a Rect its look or arrange its children.
class Widget : public Component {
public:
    Rect& GetRect() const;

    /// What its content needs, if it has a say. Every width is final before a height is asked for.
    virtual std::optional<SizeHint> Measure(Axis) { return std::nullopt; }
    virtual bool ArrangesChildren() const { return false; }
    virtual void Arrange(Axis) {}

    /// Changes what this object and its descendants are drawn and hit with.
    virtual void Affect(Inherited&) const {}
    /// Whether the descendants are cut off at its rectangle.
    virtual bool Clips() const { return false; }
    /// Draws in the object's own space. The list has been given the opacity.
    virtual void Draw(DrawList&, Color /*tint*/) {}
    /// Whether a tap on its rectangle stops here.
    virtual bool BlocksTaps() const { return false; }

protected:
    void OnEnable() override { GetRect().OnWidgetsChanged(); }
    void OnDisable() override { GetRect().OnWidgetsChanged(); }

private:
    mutable Ref<Rect> rect;
};

inline Rect& Widget::GetRect() const {
    if (!rect)
        rect = &Rect::Of(Object());
    return *rect;
}
