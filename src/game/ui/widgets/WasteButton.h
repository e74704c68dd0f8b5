#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

class Button;
class Graphic;

/// A button that spends a price. Its colour says whether the price is affordable; whether it can be clicked is another
/// switch, since a click on too high a price may lead to the shop. It is grey too while it cannot be clicked.
class WasteButton : public Component {
public:
    static void Describe(Fields<WasteButton>& fields);

    Button& GetButton() const;
    Event<>& OnClick() const;

    bool IsInteractable() const;
    void SetInteractable(bool isInteractable);

    /// Whether it looks affordable.
    bool State() const { return isActive; }
    void SetState(bool isAffordable);

private:
    void OnCreate() override;
    void ShowLook();

    bool isActive = true;
    Color defaultColor, disabledColor;
    /// By default the button's own target.
    Ref<Graphic> targetImage;
};
