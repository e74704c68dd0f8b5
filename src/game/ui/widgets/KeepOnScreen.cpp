#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"

/// Pushes a bubble inward as far as it would hang over the edge of the screen.
class KeepOnScreen : public Component {
public:
    static void Describe(Fields<KeepOnScreen>& fields);

private:
    void OnCreate() override { restOffset = Rect::Of(Object()).Offset(); }
    void OnLateFrame() override;

    float margin = 16;
    Vec2 restOffset{0};
};

REGISTER_COMPONENT(KeepOnScreen) {
    fields.Optional("margin", &KeepOnScreen::margin);
}

void KeepOnScreen::OnLateFrame() {
    Rect& rect = Rect::Of(Object());
    rect.RebuildLayout();
    rect.SetOffset(restOffset);
    const Box2 box = rect.ScreenBounds();
    const Box2 room = Screen::Bounds().Grown(-margin);
    rect.SetOffset(restOffset + glm::max(room.min - box.min, 0.f) + glm::min(room.max - box.max, 0.f));
}
