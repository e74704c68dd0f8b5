#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

class Button;
class Label;
class ProgressBar;
class WasteButton;

/// The countdown of a construction, a deal or a farm's upgrade, with a skip. It counts its own copy of the time.
class TimerWindow : public AWindow, public Singleton<TimerWindow> {
public:
    static void Describe(Fields<TimerWindow>& fields);

    /// Opens it. Without a skip action, a skip only pays and closes.
    void SetData(float remaining, float full, OwnedCallback skip);
    /// "01:02:05" for whole hours, minutes and seconds.
    static std::string Format(float seconds);

    float Remaining() const { return time; }

    void Skip();
    void SpeedUp();

private:
    void OnAwake() override;
    void OnUpdate() override;
    void Show();

    Ref<Label> timerText, skipPriceText;
    Ref<ProgressBar> slider;
    Ref<WasteButton> skipButton;
    Ref<Button> speedUpButton;
    OwnedCallback skipCallback;
    float fullTime = 0;
    float time = 0;
};
