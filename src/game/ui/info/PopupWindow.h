#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

class Button;
class Label;

/// A message with one button.
class PopupWindow : public AWindow, public Singleton<PopupWindow> {
public:
    static void Describe(Fields<PopupWindow>& fields);

    /// The texts are shown as they are given. The button runs `onClick` and then closes the window.
    void Open(std::string name, std::string description, std::string buttonLabel, OwnedCallback onClick = {});

private:
    void OnAwake() override;
    void OnClick();

    Ref<Label> nameText, descriptionText, buttonText;
    Ref<Button> button;
    OwnedCallback callback;
};
