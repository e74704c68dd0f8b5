#pragma once

#include "engine/ui/controls/Button.h"

class Label;

/// One line of text that the player types after tapping it. Enter, Escape or a tap elsewhere ends the typing.
class TextField : public Control {
public:
    static void Describe(Fields<TextField>& fields);

    const std::string& Text() const { return text; }
    /// Raises ValueChanged if it changes.
    void SetText(std::string value);
    bool IsFocused() const { return isFocused; }
    void SetFocused(bool value);

    Event<std::string> ValueChanged;
    /// The player pressed Enter.
    Event<std::string> Submitted;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent&) override { SetFocused(IsUsable()); }
    void Type(const std::string& typed);
    void EraseLast();
    void ShowText();

    Ref<Label> label;
    Ref<SceneObject> placeholder;
    std::string text;
    /// In characters; 0 for no limit.
    int maxLength = 0;
    bool isFocused = false;
};
