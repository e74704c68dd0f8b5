#pragma once

#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Elements.h"

class Button;
class Checker;
class FilledGraphic;
class Label;

/// The head-up display's mark of the potion at work: its element over the time it has left. Hidden while none is.
/// A potion lasts the minutes that the potions window says it buys, also across a restart or a prestige.
class PotionWidget : public Component {
public:
    static void Describe(Fields<PotionWidget>& fields);

    /// None hides the mark.
    void OnPotionChanged(ElementType element);

    /// One of the same element at work lasts that much longer; one of another element gives way to it.
    void StartPotion(ElementType element, double seconds);
    void EndPotion();
    /// None while no potion is at work.
    ElementType ActiveElement() const;
    double SecondsLeft() const;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void Check(const Checker& checker) const;
    void UpdateTimer();

    Ref<SceneObject> timerObject;
    Ref<Label> iconText, timerText;
    Ref<FilledGraphic> fillImage;
    Ref<Button> cancelButton;

    SavedElementType potionElement;
    /// Of the potion's end, in UTC ticks.
    SavedLong potionEnd;
    /// The length the bar measures against: the whole of the potion, from its start or its last extension.
    SavedDouble potionSeconds;
    bool isActive = false;
};

/// Marks a panel of the potions window's element strip.
class PotionChooseToggle : public Component {
public:
    static void Describe(Fields<PotionChooseToggle>& fields);
};
