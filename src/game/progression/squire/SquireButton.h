#pragma once

#include "engine/scene/Component.h"

class Button;
class CanvasGroup;
class FilledGraphic;
class Label;
class Price;

/// A button of the head-up display that shows from time to time once the squire has been learnt, and pays two minutes
/// of what the cleared obstacles yield. Its clocks are the squire's.
class SquireButton : public Component {
public:
    static void Describe(Fields<SquireButton>& fields);

    bool IsHidden() const { return isHidden; }
    void Show();
    /// Hidden by its time running out, it stays away for a while even though nothing was paid.
    void Hide(bool isFade, bool fromTimeout);
    void OnClick();

private:
    void OnCreate() override;
    void OnFrame() override;
    /// Each good paid flies from the button to its counter.
    void FlyHome(const Price& paid) const;

    Ref<Label> valueText;
    /// Empties while the button is up.
    Ref<FilledGraphic> timerFiller;
    Ref<CanvasGroup> canvasGroup;
    Ref<Button> button;
    Ref<Label> flyingText;
    /// The least time since the last payout before the button shows again.
    float showCooldown = 120;
    /// How long it stays up.
    float showTime = 115;

    float timer = 0;
    bool isHidden = true;
};
