/*
 * Shows the squire's offer when it is due, counts its time down and pays it on a click. OnFrame
 * drives this: it reads both of the squire's saved clocks to decide on Show, then moves the filler
 * and refreshes the offer until OnClick or the timeout calls Hide. The payout itself is left to
 * Squire, and FlyHome only displays it. isHidden turns true as soon as a hide begins, so the
 * fade-out already counts as hidden.
 */
#include "game/progression/squire/SquireButton.h"

#include "engine/animation/Tween.h"
#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/DataManager.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/progression/squire/Squire.h"
#include "game/types/Price.h"

namespace {

constexpr float showFadeSeconds = 0.25f;
constexpr float hideFadeSeconds = 0.15f;

} // namespace

REGISTER_COMPONENT(SquireButton) {
    fields.Required("valueText", &SquireButton::valueText);
    fields.Required("timerFiller", &SquireButton::timerFiller);
    fields.Required("canvasGroup", &SquireButton::canvasGroup);
    fields.Required("button", &SquireButton::button);
    fields.Required("flyingText", &SquireButton::flyingText);
    fields.Optional("showCooldown", &SquireButton::showCooldown);
    fields.Optional("showTime", &SquireButton::showTime);
}

void SquireButton::OnCreate() {
    button->Clicked.Subscribe(this, &SquireButton::OnClick);
    isHidden = false;
    Hide(false, false);
}

void SquireButton::Show() {
    isHidden = false;
    timer = 0;
    timerFiller->SetFillAmount(1);
    // Hidden, it takes no room on the display.
    canvasGroup->Object().SetActive(true);
    canvasGroup->SetInteractable(true);
    canvasGroup->SetCatchesInput(true);
    // A fade-out still running would otherwise switch the object off at its end, under a button
    // that is shown again.
    Tweens::Kill(canvasGroup);
    Tweens::Property(canvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 1, showFadeSeconds)
        .SetEase(Ease::OutQuad)
        .Unscaled();
}

void SquireButton::Hide(bool isFade, bool fromTimeout) {
    isHidden = true;
    canvasGroup->SetInteractable(false);
    canvasGroup->SetCatchesInput(false);
    Tweens::Kill(canvasGroup);
    if (isFade) {
        Tweens::Property(canvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0, hideFadeSeconds)
            .SetEase(Ease::OutQuad)
            .Unscaled()
            .OnComplete(this, [this] { canvasGroup->Object().SetActive(false); });
    } else {
        canvasGroup->SetAlpha(0);
        canvasGroup->Object().SetActive(false);
    }
    // A timeout leaves the payout clock as it was, so sincePayout would still be long enough to
    // bring the button back on the next frame; this cooldown is what holds it off.
    if (fromTimeout)
        Squire::Instance()->StartSquireLocalCooldownSeconds(Squire::longestSquireCooldownSeconds);
}

void SquireButton::OnClick() {
    if (isHidden)
        return;
    // Computed before the payout because TrySquirePayout returns only whether it paid, not how
    // much.
    const Price offer = Squire::Instance()->ComputeSquireReward2Minutes();
    if (!Squire::Instance()->TrySquirePayout())
        return;
    FlyHome(offer);
    Hide(true, false);
}

void SquireButton::FlyHome(const Price& paid) const {
    // The bag has been credited by now, so without a FlyingRewards instance only the animation is
    // lost.
    const Ref<FlyingRewards> flights = FlyingRewards::Instance();
    if (!flights)
        return;
    const Vec2 start(button->Object().Position());
    for (const auto& [currency, amount] : paid) {
        if (amount <= 0)
            continue;
        // One label serves all the currencies in turn, so its text is set just before each push.
        flyingText->SetText("+" + Tools::FormatNumber(amount) + Tools::SpriteTag(currency));
        flights->PushReward(true, CurrencyRewardInfo(Price(currency, amount, true)).FlyingRewardTarget(),
                            flyingText->Object(), start, currency);
    }
}

void SquireButton::OnFrame() {
    Squire& squire = *Squire::Instance();
    if (!DataManager::Instance()->HasSquirePerk()) {
        if (!isHidden)
            Hide(true, false);
        // Leaving before the payout clock is read matters: the first reading starts it, and this
        // button should not do that before the squire is learnt.
        return;
    }
    timer += Time::Delta();
    const float sincePayout = squire.GetSecondsSinceSquireLastPayout();
    if (squire.IsSquireLocalCooldownReady() && sincePayout >= showCooldown && isHidden) {
        Show();
    } else if (!isHidden) {
        // With a showTime of 115, 23 seconds leave the filler at 1 - 23 / 115 = 0.8.
        timerFiller->SetFillAmount(1 - timer / showTime);
        if (timer >= showTime) {
            timer = 0;
            Hide(true, true);
        }
    }
    if (!isHidden) {
        // A good a line: the button is narrow, and a break between a sign and its amount would pair it with the next.
        // A currency that the cleared obstacles do not yield is left out.
        std::string offer;
        for (const auto& [currency, amount] : squire.ComputeSquireReward2Minutes())
            if (amount > 0)
                offer += (offer.empty() ? "" : "\n") + Price(currency, amount, true).MultipriceString();
        valueText->SetText(offer);
    }
}
