#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "game/balance/age/FarmDeals.h"
#include "game/world/placement/Building.h"

#include <optional>

class Button;
class FilledGraphic;
class Label;

/// A placed building that runs deals: a worker and some gold for a time, then a heap of its resource, which waits to be
/// collected. Upgrades lock a worker for a while and unlock longer deals. Both timers run while the game is closed.
class Farm : public ABuildingBehaviour {
public:
    static constexpr const char* FarmSaveKey = "farm";

    /// An upgrade has ended; it carries the new level.
    static inline Global<Event<BuildingType, int>> LevelIncreased;
    /// The reward of a finished deal has been collected.
    static inline Global<Event<BuildingType>> DealCollected;

    static void Describe(Fields<Farm>& fields);

    BuildingType Type() const;
    int Level() const { return level.Value(); }
    float UpgradeTime() const;
    Price UpgradePrice() const;
    std::vector<FarmDeal> AvailableDeals() const;
    std::vector<FarmDeal> NextLevelDeals() const;

    bool IsMakingDeal() const { return isMakingDeal.Value(); }
    bool IsUpgrading() const { return isUpgrading.Value(); }
    bool IsDealCompleted() const { return dealCompleted.Value(); }
    const std::optional<FarmDeal>& CurrentDeal() const { return currentDeal; }
    float Timer() const { return timer.Value(); }
    double LockedPeople() const { return lockedPeople.Value(); }

    void OnRestore(int index) override;
    void OnWake(float seconds) override { CountDown(seconds); }
    void OnClick() override;

    void StartDeal(const FarmDeal& deal, double workers);
    void StartUpgrading(double workers);
    void StopDeal();
    void StopUpgrading();
    void GiveReward();
    void UpdateTimer();

private:
    void OnFrame() override;
    void CountDown(float seconds);
    void OpenTimer();
    void Pulse(float change, float seconds);
    void StopPulse();
    void FlyReward(const Price& reward);

    Ref<SceneObject> timerGO;
    Ref<FilledGraphic> timeFiller;
    Ref<Label> rewardText;
    Ref<Button> rewardButton;
    /// The text that flies to the counter.
    Ref<Label> flyingText;
    Ref<SceneObject> buildingGO;

    SavedInt level;
    SavedString currentDealSave;
    SavedDouble lockedPeople;
    SavedFloat fullTime, timer;
    SavedBool isUpgrading, isMakingDeal, dealCompleted, rewardReceived;
    std::optional<FarmDeal> currentDeal;
    bool isInitialized = false;
    Vec3 modelScale{1};
};
