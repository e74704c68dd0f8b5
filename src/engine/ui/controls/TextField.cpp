/*
 * Collects typed text while focused and shows it in a label. A click gives focus, and the input
 * handlers set up in OnCreate edit the text or end the typing. Edits go through SetText, so the
 * label is redrawn before ValueChanged is raised.
 */
#include "engine/ui/controls/TextField.h"

#include "engine/platform/Input.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"

namespace {

bool StartsCharacter(char byte) {
    // In UTF-8 the later bytes of a character have the form 10xxxxxx, so "é", the bytes C3 A9,
    // counts once.
    return (byte & 0xC0) != 0x80;
}

} // namespace

REGISTER_COMPONENT(TextField) {
    fields.Base<Control>();
    fields.Required("label", &TextField::label);
    fields.Optional("placeholder", &TextField::placeholder);
    fields.Optional("text", &TextField::text);
    fields.Optional("maxLength", &TextField::maxLength);
}

void TextField::OnCreate() {
    Input::TextTyped().Subscribe(this, &TextField::Type);
    Input::KeyTyped().Subscribe(this, [this](Key key) {
        if (!isFocused)
            return;
        if (key == Key::Backspace)
            EraseLast();
        // Focus ends before Submitted is raised, so a subscriber that focuses the field again is
        // not undone.
        if (key == Key::Enter || key == Key::Escape)
            SetFocused(false);
        if (key == Key::Enter)
            Submitted.Raise(text);
    });
    Input::TouchChanged().Subscribe(this, [this](const Touch& touch, TouchChange change) {
        if (isFocused && change == TouchChange::Began)
            SetFocused(GetRect().ScreenBounds().Contains(Screen::FromPixels(touch.position)));
    });
    ShowText();
}

void TextField::OnDisable() {
    Control::OnDisable();
    SetFocused(false);
}

void TextField::SetText(std::string value) {
    if (value == text)
        return;
    text = std::move(value);
    ShowText();
    ValueChanged.Raise(text);
}

void TextField::SetFocused(bool value) {
    // Typing is switched only on a real change, so disabling an unfocused field does not end the
    // typing in another.
    if (std::exchange(isFocused, value) == value)
        return;
    Input::SetTyping(value);
    ShowText();
}

void TextField::Type(const std::string& typed) {
    if (!isFocused)
        return;
    std::string longer = text;
    auto length = std::ranges::count_if(text, StartsCharacter);
    for (const char byte : typed) {
        // Stops only where a character starts, so none is cut in half. With a limit of 5, "abcd"
        // and a typed "xy" give "abcdx".
        if (StartsCharacter(byte) && ++length > maxLength && maxLength > 0)
            break;
        longer += byte;
    }
    SetText(std::move(longer));
}

void TextField::EraseLast() {
    const auto last = std::find_if(text.rbegin(), text.rend(), StartsCharacter);
    // The base of a reverse iterator lies one past its byte, so one step back drops the whole
    // character; empty text is left alone.
    if (last != text.rend())
        SetText(std::string(text.begin(), last.base() - 1));
}

void TextField::ShowText() {
    label->SetText(isFocused ? text + "|" : text);
    if (placeholder)
        placeholder->SetActive(text.empty() && !isFocused);
}
