#pragma once

#include "game/progression/quests/AQuestGiver.h"

class Checker;
class ParticleEffect;

/// A quest giver that asks for goods that fights bring once its quest is started. Paying them repairs it and sends its
/// gem to the main quest giver.
class VelkarQuestGiver : public AQuestGiver {
public:
    static void Describe(Fields<VelkarQuestGiver>& fields);

    /// The hero has stood at it at least once.
    bool IsQuestStarted() const { return isTriggeredOnce.Value(); }
    const Price& RewardPrice() const { return rewardPrice; }

    /// Pays the requirement, grants the reward and shows it; the gem flies once the reward is collected.
    void Complete();

    Event<> Completed;

private:
    void Check(const Checker& checker) const;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEntered();
    void OnRewardCollected();

    Ref<ParticleEffect> completeFx;
    Price rewardPrice;
    SavedBool isTriggeredOnce;
};
