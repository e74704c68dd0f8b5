/*
 * Gives one currency per claim, going through the hero currencies in turn, and locks the claim
 * until the next UTC midnight. Two saved values carry the state: the date when the lock ends and
 * the number of claims in the present turn, which also picks the currency. PrepareOffer derives
 * the offer from that count, DrawOffer fixes its amount when it is first needed, and Claim pays it
 * and prepares the next. CheckTimer sets the button and the timer text from the saved date at the
 * start, every 30 frames and after a claim.
 */
#include "game/shop/daily/DailyRewardWindow.h"

#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/RewardBalance.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/economy/rewards/RewardWindow.h"

REGISTER_COMPONENT(DailyRewardWindow) {
    fields.Base<AWindow>();
    fields.Required("timerText", &DailyRewardWindow::timerText);
    fields.Required("claimButton", &DailyRewardWindow::claimButton);
    fields.Required("rewardWidget", &DailyRewardWindow::rewardWidget);
}

void DailyRewardWindow::OnAwake() {
    Service<DailyRewardWindow>::Replace(this);
    AWindow::OnAwake();
    isUpdating = true;
    refreshDate = SavedLong("daily_reward_timer", 0, Stamp(Clock::day));
    claimsCount = SavedInt("daily_reward_count", 0, Within(0, CurrenciesInTurn));
    claimButton->Clicked.Subscribe(this, &DailyRewardWindow::Claim);
}

void DailyRewardWindow::OnStart() {
    PrepareOffer();
    timerText->SetText(TimerText(CheckTimer()));
    // A fresh turn is claimable at once, whatever the timer says.
    if (claimsCount.Value() <= 0) {
        timerText->Object().SetActive(false);
        claimButton->SetInteractable(true);
        RequestNotification();
    }
}

void DailyRewardWindow::OnUpdate() {
    if (Time::FrameCount() % 30 == 0)
        timerText->SetText(TimerText(CheckTimer()));
}

void DailyRewardWindow::PrepareOffer() {
    // The count is also the currency's index, so it must drop back to 0 before the cast. The
    // amount of 0 set below marks an offer that is still to be drawn.
    if (claimsCount.Value() >= CurrenciesInTurn)
        claimsCount.SetValue(0);
    rewardCurrency = static_cast<KorvCurrencies>(claimsCount.Value());
    rewardValue = 0;
    if (IsVisible())
        DrawOffer();
}

void DailyRewardWindow::DrawOffer() {
    // Drawn when first seen, so that merely starting the game takes nothing from the game's random source.
    if (rewardValue == 0)
        rewardValue = KorvathBalance::GetDailyRewardAmount();
    rewardWidget->SetCurrencies(rewardCurrency, rewardValue);
}

void DailyRewardWindow::OnOpen() {
    DrawOffer();
}

std::int64_t DailyRewardWindow::RemainingSeconds() const {
    // Compared before subtracting: a damaged save may hold any date.
    const std::int64_t now = Clock::UtcNow();
    // Whole seconds, rounded down: within the last second the result is already 0 and CheckTimer
    // lets the player claim.
    return refreshDate.Value() > now ? (refreshDate.Value() - now) / Clock::second : 0;
}

std::int64_t DailyRewardWindow::CheckTimer() {
    const std::int64_t remaining = RemainingSeconds();
    timerText->Object().SetActive(remaining > 0);
    claimButton->SetInteractable(remaining == 0);
    if (remaining == 0)
        RequestNotification();
    else
        CancelNotification();
    return remaining;
}

std::string DailyRewardWindow::TimerText(std::int64_t remainingSeconds) {
    // Seconds are cut off: 5430 becomes hours 01 and minutes 30, and anything under a minute reads
    // 00 and 00.
    return TMPLocalizeTextStyle::GetLocalizedString("DailyRewardComeBack",
                                                    {{"hours", fmt::format("{:02}", remainingSeconds / 3600)},
                                                     {"minutes", fmt::format("{:02}", remainingSeconds / 60 % 60)}});
}

void DailyRewardWindow::Claim() {
    DrawOffer();
    const KorvCurrencies currency = rewardCurrency;
    const int amount = rewardValue;
    const int counter = claimsCount.Value();
    {
        // The currency, the lock and the turn land in one commit.
        const Preferences::Batch batch;
        // The lock ends at midnight UTC and not 24 hours after the claim: after a claim at 23:50
        // the next one opens ten minutes later.
        refreshDate.SetValue(Clock::StartOfDay(Clock::UtcNow()) + Clock::day);
        Inventory::Instance()->AddCurrency(currency, amount);
        claimsCount.SetValue(counter + 1);
    }
    RewardWindow::Show(std::make_shared<KorvCurrenciesRewardInfo>(currency, amount));
    Analytics::SendEvent(
        {"Daily reward",
         {"Rewarded", fmt::format("Counter: {}", counter), EnumName(currency), Text::FormatInvariant("{0}", amount)}});
    PrepareOffer();
    // Applies the new lock at once, without waiting for the next check in OnUpdate.
    timerText->SetText(TimerText(CheckTimer()));
}
