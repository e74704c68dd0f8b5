#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/OwnedCallback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Price.h"

class BoltParticle;
class ParticleEffect;
class TriggerArea;
class VelkarQuestGiver;

/// The great broken character that the quest givers' gems fly to. With every gem paid it is repaired and the gem mine
/// stands at once.
class MainVelkarQuestGiver : public Component, public Singleton<MainVelkarQuestGiver> {
public:
    static void Describe(Fields<MainVelkarQuestGiver>& fields);

    bool IsCompleted() const { return isCompleted.Value(); }
    bool IsCanBeCompleted() const;
    const Price& RequirementPrice() const { return requirementPrice; }
    const std::string& QuestKey() const { return questKey; }
    const std::vector<Ref<VelkarQuestGiver>>& QuestGivers() const { return questGivers; }
    const Prefab<BoltParticle>& BoltTemplate() const { return boltPrefab; }
    /// Where the gems fly to.
    Vec3 BoltTarget() const;

    void RegisterQuestGiver(Ref<VelkarQuestGiver> questGiver) { questGivers.push_back(questGiver); }
    /// A gem has arrived: it lights up, the giver shakes and the camera goes back to the hero.
    void PlayQuestCompleteAnimation(Currency currency, OwnedCallback callback);
    void Complete();

    Event<> Completed;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void ApplySigns();
    void OnRewardCollected();

    Ref<TriggerArea> triggerArea;
    Ref<SceneObject> mainObject, brokenVelkar, repairedVelkar, exclamationSign, questionSign;
    Ref<ParticleEffect> repairFx;
    OrderedMap<Currency, Ref<SceneObject>> velkarGems;
    Prefab<BoltParticle> boltPrefab;
    std::string questKey;
    Price requirementPrice = DefaultRequirement();
    SavedBool isCompleted;
    std::vector<Ref<VelkarQuestGiver>> questGivers;

    static Price DefaultRequirement();
};
