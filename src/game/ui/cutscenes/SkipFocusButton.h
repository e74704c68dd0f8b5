#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

class Button;

/// The button that cuts a camera tour short. It slides up into its authored place, and down by its own height.
class SkipFocusButton : public Component, public Singleton<SkipFocusButton> {
public:
    static void Describe(Fields<SkipFocusButton>& fields);

    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }

    Event<> Clicked;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void SetShown(bool isShown);
    Vec2 Place() const;

    float appearTime = 0.5f;

    Ref<Button> button;
    Vec2 authoredOffset{0};
    bool isShowed = false;
    bool isInitialized = false;
};
