/*
 * Runs a farm's timed work, a deal or an upgrade, with all of its state saved. OnRestore loads
 * that state and takes off the time spent away, then OnFrame counts down and ends the work at
 * zero. A finished upgrade raises the level and returns the workers at once, while a finished deal
 * waits for GiveReward to pay it and free them. A tap leads to the waiting reward, to the deals
 * window when the farm is idle, or to the timer window while work is running.
 */
#include "game/world/farms/Farm.h"

#include "engine/animation/Tween.h"
#include "engine/data/JsonRecord.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/age/BuildingBalance.h"
#include "game/core/DataManager.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/StoredRecord.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/world/farms/DealsWindow.h"
#include "game/world/placement/TimerWindow.h"

namespace {

/// Longer than any upgrade or deal takes.
constexpr float longestWork = 24 * 60 * 60;

/// A price as deals are saved: its entries as parallel lists.
struct SavedPrice {
    JSON_FIELDS(values);
    void Fit(FieldFit& fit) {
        for (auto& [currency, amount] : values)
            fit(EnumName(currency), amount, Within(0, mostOfACurrency));
    }
    OrderedMap<Currency, double> values;
};

struct SavedDeal {
    JSON_FIELDS(time, price, reward);
    void Fit(FieldFit& fit) {
        fit("time", time, Within(0, longestWork));
        fit.Part("price", price);
        fit.Part("reward", reward);
    }
    float time = 0;
    SavedPrice price, reward;
};

std::string DealText(const FarmDeal& deal) {
    // The braces fill SavedDeal by position, so their order must follow its fields: time, price,
    // reward. ReadDeal is the way back.
    return ToJsonText(SavedDeal{deal.time, {deal.price.values}, {deal.reward.values}});
}

FarmDeal ReadDeal(const std::string& text) {
    const auto saved = FromJsonText<SavedDeal>(text);
    FarmDeal deal;
    deal.time = saved.time;
    deal.price.values = saved.price.values;
    deal.reward.values = saved.reward.values;
    return deal;
}

/// Empty, or a deal that reads with its numbers in range; known by name, so that a start that does not load the farm's
/// island still checks it.
const NamedSoundness dealSound("FarmDeal", [](const Json&) {
    return RecordFitting([](std::string_view text) -> std::optional<std::string> {
        // Empty is a normal state: it is the default, and GiveReward writes it once a deal is
        // paid.
        if (text.empty())
            return std::nullopt;
        (void)ReadDeal(std::string(text));
        return FittedRecord<SavedDeal>(text);
    });
});

/// Where the reward starts its flight, beside the farm's roof.
const Vec3 flightStart(7, 19, 0);

} // namespace

REGISTER_COMPONENT(Farm) {
    fields.Base<ABuildingBehaviour>();
    fields.Required("timerGO", &Farm::timerGO);
    fields.Required("timeFiller", &Farm::timeFiller);
    fields.Required("rewardText", &Farm::rewardText);
    fields.Required("rewardButton", &Farm::rewardButton);
    fields.Required("flyingText", &Farm::flyingText);
    fields.Required("buildingGO", &Farm::buildingGO);
}

BuildingType Farm::Type() const {
    return Object().Require<RTSBuildingSystem::Building>()->Type();
}

float Farm::UpgradeTime() const {
    return Balance::Buildings::FarmUpgradeTime(Type(), Level());
}

Price Farm::UpgradePrice() const {
    return Balance::Buildings::FarmUpgradePrice(Type(), Level());
}

std::vector<FarmDeal> Farm::AvailableDeals() const {
    return Balance::Buildings::FarmDeals(Type(), Level());
}

std::vector<FarmDeal> Farm::NextLevelDeals() const {
    return Balance::Buildings::FarmDealsByLevel(Type(), Level() + 1);
}

void Farm::OnRestore(int index) {
    // The index is part of every key, so a farm finds its state again only under the same index.
    const std::string prefix = FarmSaveKey + std::to_string(index);
    level = SavedInt(prefix + "level", 0, Within(0, mostOfACount));
    currentDealSave = SavedString(prefix + "currentDealSave", {}, dealSound());
    lockedPeople = SavedDouble(prefix + "lockedPeople", 0, Within(0, Balance::Buildings::mostWorkersOfAWork));
    fullTime = SavedFloat(prefix + "fullTime", 0, Within(0, longestWork));
    isUpgrading = SavedBool(prefix + "isUpgrading", false);
    isMakingDeal = SavedBool(prefix + "isMakingDeal", false);
    timer = SavedFloat(prefix + "timer", 0, Within(0, longestWork));
    dealCompleted = SavedBool(prefix + "dealCompleted", false);
    rewardReceived = SavedBool(prefix + "rewardReceived", false);

    // With an empty save currentDeal stays unset, which UpdateTimer and GiveReward take as nothing
    // to pay.
    if (!currentDealSave.Value().empty())
        currentDeal = ReadStoredRecord(currentDealSave, ReadDeal);
    const Ticks lastAlive = Object().Require<RTSBuildingSystem::Building>()->LastAlive();
    // A clock set back counts as no time at all.
    if (lastAlive != 0)
        CountDown(static_cast<float>(std::max(Clock::SecondsBetween(lastAlive, Clock::UtcNow()), 0.0)));
    // Must be read before the first Pulse, because StopPulse writes this scale back to the model.
    modelScale = buildingGO->LocalScale();
    isInitialized = true;
    rewardButton->Clicked.Subscribe(this, &Farm::GiveReward);
    UpdateTimer();
    // The animation is not saved, so work still under way has to start it again.
    if (IsMakingDeal())
        Pulse(0.1f, 0.5f);
    else if (IsUpgrading())
        Pulse(-0.1f, 1.15f);
}

void Farm::OnFrame() {
    if (!isInitialized)
        return;
    CountDown(Time::Delta());
    // An idle farm also has its timer at 0, so the two flags decide whether anything ends here.
    if (timer.Value() <= 0) {
        if (IsUpgrading())
            StopUpgrading();
        if (IsMakingDeal())
            StopDeal();
    }
    // Only a deal has a bar to move; an upgrade shows none.
    if (IsMakingDeal())
        UpdateTimer();
}

void Farm::CountDown(float seconds) {
    // Never past the end of the work, which a sound save never holds.
    if (timer.Value() > 0)
        timer.SetValue(std::max(timer.Value() - seconds, 0.f));
}

void Farm::UpdateTimer() {
    // All three are needed: the deal has ended, it has not been paid, and its reward is known.
    const bool isWaiting = dealCompleted.Value() && !rewardReceived.Value() && currentDeal;
    if (IsMakingDeal() && timer.Value() > 0) {
        // What it will pay, beside the bar.
        if (currentDeal && !currentDeal->reward.IsEmpty())
            rewardText->SetText(Tools::SpriteTag(currentDeal->reward.Currencies().at(0)));
        timerGO->SetActive(true);
        rewardButton->Object().SetActive(false);
        // The bar shows the share already done: with 900 seconds in full and 225 left it stands at
        // 0.75. A full time of 0 counts as done and avoids a division by zero.
        timeFiller->SetFillAmount(fullTime.Value() > 0 ? (fullTime.Value() - timer.Value()) / fullTime.Value() : 1);
    } else if (!isWaiting) {
        timerGO->SetActive(false);
        rewardButton->Object().SetActive(false);
    } else {
        rewardText->SetText(Tools::SpriteTag(currentDeal->reward.Currencies().at(0)));
        timerGO->SetActive(true);
        rewardButton->Object().SetActive(true);
        timeFiller->SetFillAmount(1);
    }
}

void Farm::Pulse(float change, float seconds) {
    // Puts the model back to its resting scale first, so a new pulse does not swing from wherever
    // the last one was.
    StopPulse();
    // The change is added to the resting scale: at 1, a deal swings up to 1.1 and an upgrade down
    // to 0.9.
    Tweens::Scale(*buildingGO, modelScale + Vec3(change), seconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(Tween::forever, LoopKind::Yoyo);
}

void Farm::StopPulse() {
    // The tween has to go before the scale is reset, or it would write its own value over it.
    Tweens::Kill(&*buildingGO);
    buildingGO->SetLocalScale(modelScale);
}

void Farm::StartDeal(const FarmDeal& deal, double workers) {
    currentDeal = deal;
    currentDealSave.SetValue(DealText(deal));
    lockedPeople.SetValue(workers);
    fullTime.SetValue(deal.time);
    timer.SetValue(deal.time);
    // Still true from the last deal that was collected. Left so, the new one would finish without
    // UpdateTimer or OnClick offering its reward.
    rewardReceived.SetValue(false);
    isMakingDeal.SetValue(true);
    Pulse(0.1f, 0.5f);
    UpdateTimer();
}

void Farm::StartUpgrading(double workers) {
    lockedPeople.SetValue(workers);
    // The time depends on the level, so it is fixed here for the bar and the timer window.
    fullTime.SetValue(UpgradeTime());
    timer.SetValue(fullTime.Value());
    isUpgrading.SetValue(true);
    Pulse(-0.1f, 1.15f);
}

void Farm::StopDeal() {
    if (!IsMakingDeal())
        return;
    StopPulse();
    // Set before isMakingDeal is cleared, so at no point are both flags off; a deal with neither
    // would never be paid. The workers stay locked until GiveReward.
    dealCompleted.SetValue(true);
    isMakingDeal.SetValue(false);
    UpdateTimer();
}

void Farm::StopUpgrading() {
    if (!IsUpgrading())
        return;
    StopPulse();
    // The level, the returned workers and the cleared flag are saved together, so a quit cannot
    // return the workers while the upgrade still runs.
    const Preferences::Batch together;
    level.Add(1);
    // Must come before lockedPeople is cleared, since the amount is read from it.
    Bag::Instance()->AddCurrency(Currency::People, lockedPeople.Value());
    lockedPeople.SetValue(0);
    isUpgrading.SetValue(false);
    LevelIncreased->Raise(Type(), Level());
}

void Farm::OpenTimer() {
    // The choice is made when the window opens. Both stop methods check their own flag first, so a
    // callback that finds no such work running changes nothing.
    if (IsUpgrading())
        TimerWindow::Instance()->SetData(timer.Value(), fullTime.Value(), {this, [this] { StopUpgrading(); }});
    else
        TimerWindow::Instance()->SetData(timer.Value(), fullTime.Value(), {this, [this] { StopDeal(); }});
}

void Farm::OnClick() {
    // A waiting reward comes first, so no new deal can be opened over one that is still unpaid.
    if (dealCompleted.Value() && !rewardReceived.Value())
        GiveReward();
    else if (!IsUpgrading() && !IsMakingDeal())
        DealsWindow::Instance()->SetData(this);
    else
        OpenTimer();
}

void Farm::GiveReward() {
    if (IsMakingDeal()) {
        OpenTimer();
        return;
    }
    if (!currentDeal || !dealCompleted.Value())
        return;
    // The coefficient is taken when the reward is collected, not when the deal starts. The result
    // is a separate price, so it outlives the reset of currentDeal and can still be flown.
    const Price reward = currentDeal->reward * DataManager::Instance()->GetRewardCoef();
    {
        // Reward, worker and the cleared deal go together, so a quit can neither lose nor repeat them.
        const Preferences::Batch together;
        Bag::Instance()->RewardPrice(reward);
        Bag::Instance()->AddCurrency(Currency::People, lockedPeople.Value());
        lockedPeople.SetValue(0);
        dealCompleted.SetValue(false);
        rewardReceived.SetValue(true);
        currentDealSave.SetValue("");
    }
    currentDeal.reset();
    // Raised once the deal is cleared, so a listener already finds the farm idle.
    DealCollected->Raise(Type());
    timerGO->SetActive(false);
    rewardButton->Object().SetActive(false);
    FlyReward(reward);
}

void Farm::FlyReward(const Price& reward) {
    if (reward.IsEmpty())
        return;
    // Only the first currency flies. GiveReward has already put the whole reward in the bag, so
    // returning early here skips the animation and nothing else.
    const auto [currency, amount] = reward.Values().at(0);
    const FlyingRewardTargetType target = Balance::Buildings::GetFlyingRewardTargetType(currency);
    const Ref<FlyingRewards> flights = FlyingRewards::Instance();
    if (target == FlyingRewardTargetType::None || !flights)
        return;
    flyingText->SetText(fmt::format("+{}{}", Tools::FormatNumber(amount), Tools::SpriteTag(currency)));
    const std::optional<Vec2> start = Screen::FromWorld(Object().Position() + flightStart);
    // When the farm's point has no place on the screen, the flight starts from (0, 0).
    flights->PushRewardWithPause(true, target, flyingText->Object(), start.value_or(Vec2(0)), currency);
}
