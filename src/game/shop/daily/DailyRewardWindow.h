#pragma once

#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Currencies.h"
#include "game/ui/windows/AWindow.h"

class Button;
class Label;
class RewardWidget;

/// Once a UTC day, a little of one hero currency at the daily reward stand. Each claim moves on to the next currency.
class DailyRewardWindow : public AWindow, public Singleton<DailyRewardWindow> {
public:
    /// The offer walks through the first currencies, one a claim, then starts again.
    static constexpr int CurrenciesInTurn = 32;

    static void Describe(Fields<DailyRewardWindow>& fields);

    KorvCurrencies OfferedCurrency() const { return rewardCurrency; }
    /// Drawn when the window first shows it.
    int OfferedAmount() const { return rewardValue; }
    /// Whole seconds until the next claim; 0 when it may be claimed.
    std::int64_t RemainingSeconds() const;
    /// "Come back in: 03h 05m".
    static std::string TimerText(std::int64_t remainingSeconds);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnOpen() override;

    void PrepareOffer();
    void DrawOffer();
    std::int64_t CheckTimer();
    void Claim();

    Ref<Label> timerText;
    Ref<Button> claimButton;
    Ref<RewardWidget> rewardWidget;

    /// UTC ticks from which the next claim is allowed.
    SavedLong refreshDate;
    /// Claims so far, and the currency of the next offer.
    SavedInt claimsCount;
    /// 0 until drawn.
    int rewardValue = 0;
    KorvCurrencies rewardCurrency{};
};
