/*
 * Shows a button that fades in for a while, offers a random resource and pays it into the bag
 * after a rewarded view. One timer measures the cooldown while the button is hidden and the
 * offer's life while it is shown. Show draws the currency and the amount into fields, and
 * GiveReward pays what those fields hold when the reward is earned, or straight from the tap if
 * the no-ads flag is set or no Advertising exists. Hiding works through the canvas group alone, so
 * OnFrame goes on counting meanwhile.
 */
#include "engine/animation/Tween.h"
#include "engine/base/Text.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/age/CurrencyLists.h"
#include "game/balance/estimates/IncomeEstimate.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/analytics/PlaytimeCounter.h"
#include "game/core/tools/Tools.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/shop/ads/Advertising.h"
#include "game/types/HumanNumbers.h"

namespace {

namespace GDStuff = Balance::GDStuff;

constexpr float resourceWeight = 0.3f;
constexpr float resourcesPerGem = 10;
constexpr float noAdsCooldownFactor = 1.5f;
constexpr float fadeInSeconds = 0.25f, fadeOutSeconds = 0.15f;
constexpr float punchScale = 0.15f, punchSeconds = 0.3f, punchesPerOffer = 3;

/// Now and then it offers a resource for watching an advertisement, and goes again if it is ignored.
/// With no-ads a tap is enough.
class RewardedButton : public Component {
public:
    static void Describe(Fields<RewardedButton>& fields);

private:
    void OnCreate() override { button->Clicked.Subscribe(this, &RewardedButton::OnClick); }
    void OnFirstFrame() override;
    void OnFrame() override;

    void SetHidden(bool value);
    void Show();
    void OnClick();
    void GiveReward() const;

    Ref<Label> iconText, valueText;
    Ref<FilledGraphic> timerFiller;
    Ref<CanvasGroup> canvasGroup;
    Ref<Button> button;
    /// In seconds of play over all launches.
    float firstLaunchShowDelay = 60;
    float showCooldown = 20;
    float showTime = 10;

    Currency rewardType = Currency::Food;
    double rewardValue = 0;
    float timer = 0;
    bool isHidden = true;
};

// Draws by weight. With Food and two other resources earned, the loop sums 3 * 0.3 = 0.9 and Gem
// gets 0.09, so Gem comes up about once in 11 draws: one for every ten resources of other kinds.
Currency DrawCurrency() {
    OrderedMap<Currency, float> weights;
    float resourcesWeight = 0;
    for (const Currency currency : GDStuff::rewardedCurrencies) {
        // Food counts as earned without the obstacle test; another currency that no obstacle
        // yields gets a weight of 0.
        const bool isEarned = currency == Currency::Food || GDStuff::IsAnyObstacleWithRes(currency);
        const float weight = isEarned && currency != Currency::Gem ? resourceWeight : 0;
        weights.Set(currency, weight);
        resourcesWeight += weight;
    }
    // Set after the loop, since it needs the full sum; it replaces the 0 that Gem gets there if it
    // is in the list.
    weights.Set(Currency::Gem, resourcesWeight / resourcesPerGem);
    return Tools::GetRandomCurrency(weights);
}

REGISTER_COMPONENT(RewardedButton) {
    fields.Required("iconText", &RewardedButton::iconText);
    fields.Required("valueText", &RewardedButton::valueText);
    fields.Required("timerFiller", &RewardedButton::timerFiller);
    fields.Required("canvasGroup", &RewardedButton::canvasGroup);
    fields.Required("button", &RewardedButton::button);
    fields.Optional("firstLaunchShowDelay", &RewardedButton::firstLaunchShowDelay);
    fields.Optional("showCooldown", &RewardedButton::showCooldown);
    fields.Optional("showTime", &RewardedButton::showTime);
}

void RewardedButton::OnFirstFrame() {
    // The loop starts once and runs on through hidden phases. With a showTime of 10 the pause is
    // 10 / 3, about 3.33 seconds, so each round lasts about 3.63 with the punch.
    Sequence(this)
        .Append(Tweens::PunchScale(Object(), Vec3(punchScale), punchSeconds, 1))
        .AppendInterval(showTime / punchesPerOffer)
        .SetLoops(Tween::forever)
        .Unscaled();
    SetHidden(true);
}

void RewardedButton::OnFrame() {
    const Ref<Advertising> ads = Advertising::Instance();
    if (!ads)
        return;
    timer += Time::Delta();
    if (!isHidden) {
        timerFiller->SetFillAmount(1 - timer / showTime);
        if (timer >= showTime) {
            timer = 0;
            SetHidden(true);
        }
    } else if (PlaytimeCounter::PlaytimeSeconds() >= firstLaunchShowDelay
               && timer >= showCooldown * (ads->IsNoAds() ? noAdsCooldownFactor : 1)) {
        // The timer restarts even when no view is ready, so the next try waits a whole cooldown:
        // 20 seconds, or 20 * 1.5 = 30 with no-ads, which needs a ready advertisement as well.
        timer = 0;
        if (ads->IsRewardedReady())
            Show();
    }
}

void RewardedButton::SetHidden(bool value) {
    isHidden = value;
    // Input stops at once, while the fade still runs, so a button that is fading out takes no
    // second tap.
    canvasGroup->SetInteractable(!isHidden);
    canvasGroup->SetCatchesInput(!isHidden);
    // A fade still running the other way would compete with the new one for Alpha.
    Tweens::Kill(canvasGroup);
    Tweens::Property(canvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, isHidden ? 0 : 1,
                     isHidden ? fadeOutSeconds : fadeInSeconds)
        .Unscaled();
}

void RewardedButton::Show() {
    SetHidden(false);
    timerFiller->SetFillAmount(1);
    rewardType = DrawCurrency();
    rewardValue = GDStuff::HumanNumbers::MakeNatural(GDStuff::GetRewardedResourceValue(rewardType));
    iconText->SetText(Tools::SpriteTag(rewardType));
    valueText->SetText(Tools::SpriteTag(rewardType) + Tools::FormatNumber(rewardValue));
    Analytics::SendEvent({"Ads", {"Button Showed"}});
    Analytics::SendEvent({"Rewarded Ad Showed", {"Resource Type", EnumName(rewardType)}});
}

void RewardedButton::OnClick() {
    SetHidden(true);
    const Ref<Advertising> ads = Advertising::Instance();
    if (!ads || ads->IsNoAds()) {
        GiveReward();
        return;
    }
    ads->ShowRewarded({this, [this] { GiveReward(); }});
    Analytics::SendEvent({"Rewarded Ad Opened", {"Resource Type", EnumName(rewardType)}});
}

void RewardedButton::GiveReward() const {
    Bag::Instance()->AddCurrency(rewardType, rewardValue);
    RewardWindow::Show(std::make_shared<CurrencyRewardInfo>(Price(rewardType, rewardValue)));
    Analytics::SendEvent({"Ads", {"Rewarded", EnumName(rewardType), Text::General(rewardValue)}});
    Analytics::SendEvent({"Rewarded Ad Finished", {EnumName(rewardType), Text::General(rewardValue)}});
}

} // namespace
