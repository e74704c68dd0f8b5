#pragma once

#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Price.h"

class Checker;
class ParticleEffect;
class TriggerArea;

/// A broken character of the age map. It asks for goods that fights bring once its quest is started, and paying them
/// repairs it and sends its gem to the main quest giver.
class VelkarQuestGiver : public Component {
public:
    static void Describe(Fields<VelkarQuestGiver>& fields);

    /// The hero has stood at it at least once.
    bool IsQuestStarted() const { return isTriggeredOnce.Value(); }
    bool IsCompleted() const { return isCompleted.Value(); }
    bool IsCanBeCompleted() const;
    const Price& RequirementPrice() const { return requirementPrice; }
    const Price& RewardPrice() const { return rewardPrice; }
    const std::string& QuestKey() const { return questKey; }

    /// Pays the requirement, grants the reward and shows it; the gem flies once the reward is collected.
    void Complete();

    Event<> Completed;

private:
    void Check(const Checker& checker) const;
    void OnCreate() override;
    void OnFirstFrame() override;
    void ApplySigns();
    void OnEntered();
    void OnRewardCollected();

    Ref<TriggerArea> triggerArea;
    Ref<SceneObject> exclamationSign, questionSign, brokenVelkar, repairedVelkar;
    Ref<ParticleEffect> completeFx;
    std::string questKey;
    Price requirementPrice, rewardPrice;
    SavedBool isTriggeredOnce, isCompleted;
};
