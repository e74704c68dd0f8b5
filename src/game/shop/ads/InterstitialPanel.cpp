/*
 * Interrupts play with an interstitial after a short on-screen countdown, then pays Gold for it.
 * One timer serves both phases: it measures the cooldown while the panel is hidden and the
 * countdown while it is shown, so each change of phase sets it back to zero. Show fixes the amount
 * together with the text that promises it, and GiveReward pays that stored amount once Advertising
 * reports the interstitial closed. Setting the no-ads flag hides the panel and holds the timer at
 * zero.
 */
#include "engine/base/Text.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/estimates/DPSCalculator.h"
#include "game/core/analytics/PlaytimeCounter.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Tools.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/shop/ads/Advertising.h"
#include "game/ui/widgets/ProgressBar.h"

namespace {

/// Counts down to an interstitial and pays a minute's Gold for it. A rewarded advertisement puts it off.
class InterstitialPanel : public Component {
public:
    static void Describe(Fields<InterstitialPanel>& fields);

private:
    void OnCreate() override { Hide(); }
    void OnFirstFrame() override;
    void OnFrame() override;

    void Show();
    void Hide();
    void ShowCountdown() const;
    void GiveReward() const;

    Ref<SceneObject> panel;
    Ref<ProgressBar> progressBar;
    Ref<Label> timerText, rewardText;
    /// In seconds of play over all launches.
    float firstLaunchShowDelay = 120;
    float cooldownDuration = 60;
    float videoDelay = 3;

    float timer = 0;
    bool isHidden = true;
    double rewardValue = 0;
};

REGISTER_COMPONENT(InterstitialPanel) {
    fields.Required("panel", &InterstitialPanel::panel);
    fields.Required("progressBar", &InterstitialPanel::progressBar);
    fields.Required("timerText", &InterstitialPanel::timerText);
    fields.Required("rewardText", &InterstitialPanel::rewardText);
    fields.Optional("firstLaunchShowDelay", &InterstitialPanel::firstLaunchShowDelay);
    fields.Optional("cooldownDuration", &InterstitialPanel::cooldownDuration);
    fields.Optional("videoDelay", &InterstitialPanel::videoDelay);
}

void InterstitialPanel::OnFirstFrame() {
    // A rewarded view puts the timer back to zero, so a full cooldown must pass before the next
    // countdown, and a countdown in progress is dropped.
    Advertising::Instance()->RewardedCompleted.Subscribe(this, &InterstitialPanel::Hide);
    if (Advertising::Instance()->IsNoAds())
        Object().Destroy();
}

void InterstitialPanel::OnFrame() {
    Advertising& ads = *Advertising::Instance();
    if (ads.IsNoAds()) {
        Hide();
        return;
    }
    timer += Time::Delta();
    if (!isHidden) {
        ShowCountdown();
        if (timer >= videoDelay) {
            // Hide leaves rewardValue alone, so the callback, which runs after the panel has gone,
            // still finds the promised amount.
            ads.ShowInterstitial({this, [this] { GiveReward(); }});
            Hide();
        }
    } else if (PlaytimeCounter::PlaytimeSeconds() >= firstLaunchShowDelay && timer >= cooldownDuration) {
        // The timer restarts even when no interstitial is ready: at a cooldown of 60 the next look
        // comes 60 seconds later, not on the next frame.
        timer = 0;
        if (ads.IsInterstitialReady())
            Show();
    }
}

void InterstitialPanel::Show() {
    isHidden = false;
    panel->SetActive(true);
    ShowCountdown();
    rewardValue = Tools::RoundToNearest10(DPSCalculator::Instance()->GetNMinutGPS(1));
    rewardText->SetText(
        TMPLocalizeTextStyle::GetLocalizedString("InterstitialReward", {{"amount", Tools::FormatNumber(rewardValue)}}));
}

void InterstitialPanel::Hide() {
    timer = 0;
    isHidden = true;
    panel->SetActive(false);
}

void InterstitialPanel::ShowCountdown() const {
    progressBar->SetData(timer, videoDelay, false);
    // Rounded to the nearest second: with a delay of 3 the text begins at 3 and reads 0 over about
    // the last half second.
    timerText->SetText(TMPLocalizeTextStyle::GetLocalizedString("InterstitialAdIn",
                                                                {{"seconds", Math::RoundToInt(videoDelay - timer)}}));
}

void InterstitialPanel::GiveReward() const {
    Inventory::Instance()->AddCurrency(KorvCurrencies::Gold, rewardValue);
    RewardWindow::Show(std::make_shared<CoinsRewardInfo>(rewardValue));
}

} // namespace
