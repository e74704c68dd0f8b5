#pragma once

#include "engine/animation/Tween.h"
#include "engine/base/OwnedCallback.h"
#include "engine/scene/Component.h"
#include "game/types/Elements.h"

class FilledGraphic;
class Label;

/// Where a workbench shows the child it made: two fills meet, the card appears with a bounce, and a moment later the
/// workbench is called back.
class AChildRevealSlot : public Component {
public:
    static constexpr float fillSeconds = 0.25f, punchSeconds = 0.25f, pauseSeconds = 0.3f;

    static void Describe(Fields<AChildRevealSlot>& fields);

    void SetDefaultState();
    /// The element that the parents would give, with a fill of how far the player has come towards it.
    void SetChildState(ElementType childElement);
    void SetChildState(float sumValue, float sumTotal, ElementType childElement);
    /// Stops the reveal, runs what it would have run at its end and clears the slot.
    void ForceComplete();
    void Clear();

protected:
    void OnCreate() override;
    /// The card must be filled first.
    void Reveal(OwnedCallback then);
    /// The object of the card that shows the child.
    virtual SceneObject& CardObject() const = 0;

private:
    void SetSum(float fill, std::string text);

    Ref<SceneObject> cardObject;
    Ref<SceneObject> defaultPanel, previewPanel;
    Ref<FilledGraphic> cumulativeFill, leftFill, rightFill;
    Ref<Label> cumulativeText, childElementText;

    OwnedCallback callback;
    Tween sequence;
};
