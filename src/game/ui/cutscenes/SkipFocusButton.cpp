/*
 * Slides the skip button of a camera tour in and out and passes its clicks on. The isShowed flag
 * is the wanted state, and Place turns it into an offset. Show and Hide may come before the first
 * frame: they then only set the flag, which OnFirstFrame applies without a slide.
 */
#include "game/ui/cutscenes/SkipFocusButton.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"

REGISTER_COMPONENT(SkipFocusButton) {
    fields.Optional("appearTime", &SkipFocusButton::appearTime);
}

void SkipFocusButton::OnCreate() {
    Service<SkipFocusButton>::Replace(this);
    button = Object().Require<Button>();
}

void SkipFocusButton::OnFirstFrame() {
    button->Clicked.Subscribe(this, [this] { Clicked.Raise(); });
    button->SetInteractable(isShowed);
    Rect& rect = Rect::Of(Object());
    authoredOffset = rect.Offset();
    rect.SetOffset(Place());
    Object().SetActive(isShowed);
    isInitialized = true;
}

void SkipFocusButton::SetShown(bool isShown) {
    // The exchange stands first so that the wish is stored even before initialization.
    if (std::exchange(isShowed, isShown) == isShown || !isInitialized)
        return;
    button->SetInteractable(isShown);
    // Active in both directions, since the button must stay visible while it slides out.
    Object().SetActive(true);
    const Ref<Rect> rect = &Rect::Of(Object());
    Tweens::Kill(rect);
    // On real time, or a cutscene that cuts into a tour would freeze it on the screen.
    Tweens::Property(rect, &Rect::Offset, &Rect::SetOffset, Place(), appearTime).Unscaled().OnComplete(this, [this] {
        Object().SetActive(isShowed);
    });
}

// With an authored offset of (0, 20) and a height of 80, the hidden place is (0, -60).
Vec2 SkipFocusButton::Place() const {
    return authoredOffset - Vec2(0, isShowed ? 0 : Rect::Of(Object()).Height());
}
