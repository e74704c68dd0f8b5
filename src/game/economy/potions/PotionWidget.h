#pragma once

#include "engine/scene/Component.h"
#include "game/types/Elements.h"

class Button;
class Image;
class Label;

/// The head-up display's mark of the potion at work: its element over a timer. Hidden while none is.
class PotionWidget : public Component {
public:
    static void Describe(Fields<PotionWidget>& fields);

    /// None hides the mark.
    void OnPotionChanged(ElementType element);

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    Ref<SceneObject> timerObject;
    Ref<Label> iconText, timerText;
    Ref<Image> fillImage;
    Ref<Button> cancelButton;
};

/// Marks a panel of the potions window's element strip.
class PotionChooseToggle : public Component {
public:
    static void Describe(Fields<PotionChooseToggle>& fields);
};
