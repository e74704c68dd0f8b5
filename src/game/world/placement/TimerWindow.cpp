/*
 * Counts a wait down on screen and sells its remainder. SetData loads the times and the skip
 * action, OnUpdate lowers the time while the window is visible, and Show redraws text, bar and
 * price from it.
 */
#include "game/world/placement/TimerWindow.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/age/BuildingBalance.h"
#include "game/economy/bag/Bag.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/WasteButton.h"

REGISTER_COMPONENT(TimerWindow) {
    fields.Base<AWindow>();
    fields.Required("timerText", &TimerWindow::timerText);
    fields.Required("slider", &TimerWindow::slider);
    fields.Required("skipPriceText", &TimerWindow::skipPriceText);
    fields.Required("skipButton", &TimerWindow::skipButton);
    fields.Optional("speedUpButton", &TimerWindow::speedUpButton);
}

void TimerWindow::OnAwake() {
    Service<TimerWindow>::Replace(this);
    AWindow::OnAwake();
    isUpdating = true;
    skipButton->OnClick().Subscribe(this, &TimerWindow::Skip);
    if (speedUpButton)
        speedUpButton->Clicked.Subscribe(this, &TimerWindow::SpeedUp);
}

std::string TimerWindow::Format(float seconds) {
    const auto whole = static_cast<long long>(std::max(seconds, 0.f));
    // Fractions are cut off: 3725.9 seconds become 3725, shown as 01:02:05. Hours do not roll over
    // into days, and negative time reads 00:00:00.
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, whole % 3600 / 60, whole % 60);
}

void TimerWindow::SetData(float remaining, float full, OwnedCallback skip) {
    time = remaining;
    fullTime = full;
    skipCallback = std::move(skip);
    Show();
    Open();
}

void TimerWindow::OnUpdate() {
    if (!IsVisible())
        return;
    time -= Time::Delta();
    Show();
    // Running out just closes the window; the skip action runs from Skip alone.
    if (time <= 0)
        Close();
}

void TimerWindow::Show() {
    timerText->SetText(Format(time));
    // The bar shows time passed: 45 left of 60 gives 15 of 60. A full time of zero gives 1 of 1.
    slider->SetData(fullTime > 0 ? fullTime - std::max(time, 0.f) : 1, fullTime > 0 ? fullTime : 1, false);
    const Price price = Balance::Buildings::SkipPrice(time);
    skipPriceText->SetText(price.CostString());
    skipButton->SetState(Bag::Instance()->CanWaste(price));
    skipButton->SetInteractable(Bag::Instance()->CanWaste(price));
}

void TimerWindow::Skip() {
    // Priced and checked again at the click, as time and bag change between redraws.
    const Price price = Balance::Buildings::SkipPrice(time);
    if (!Bag::Instance()->CanWaste(price))
        return;
    Bag::Instance()->WastePrice(price);
    skipCallback();
    Close();
}

void TimerWindow::SpeedUp() {
    Log::Info("Speed Up by advert");
}
