/*
 * Setup arms the countdown, OnFrame subtracts the frame time and ShowNumber presents each new
 * number with a pop and a tick. At zero the object hides itself and the callback runs.
 */
#include "game/ui/views/CountdownTimer.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"

namespace {

constexpr float popScale = 0.75f;
constexpr float popSeconds = 0.2f;

} // namespace

REGISTER_COMPONENT(CountdownTimer) {
    fields.Required("text", &CountdownTimer::text);
}

void CountdownTimer::OnCreate() {
    Service<CountdownTimer>::Set(this);
    fontSize = text->FontSize();
    Object().SetActive(false);
}

void CountdownTimer::Setup(int time, OwnedCallback onZero) {
    callback = std::move(onZero);
    isActive = true;
    lastIntTime = time;
    timer = static_cast<float>(time);
    Object().SetActive(true);
    ShowNumber();
}

void CountdownTimer::OnFrame() {
    if (!isActive)
        return;
    timer -= Time::Delta();
    // The next number is due once a whole second has gone: after Setup(3), 2 appears when `timer`
    // reaches 2 or less.
    if (timer > static_cast<float>(lastIntTime - 1))
        return;
    --lastIntTime;
    ShowNumber();
    if (timer > 0)
        return;
    isActive = false;
    Object().SetActive(false);
    // The member is emptied before the call, so a callback that calls Setup keeps the new
    // countdown and its callback.
    std::exchange(callback, {})();
}

void CountdownTimer::ShowNumber() {
    // A pop still running would go on writing the font size against the new one.
    Tweens::Kill(text);
    text->SetFontSize(fontSize * popScale);
    Tweens::Property(text, &Label::FontSize, &Label::SetFontSize, fontSize, popSeconds);
    text->SetText(std::to_string(lastIntTime));
    tickingSound.Play();
}
