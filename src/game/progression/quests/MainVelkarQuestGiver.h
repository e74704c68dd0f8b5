#pragma once

#include "engine/base/Global.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/OwnedCallback.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/progression/quests/AQuestGiver.h"

class BoltParticle;
class ParticleEffect;
class VelkarQuestGiver;

/// The great broken character that the quest givers' gems fly to. With every gem paid it is repaired and the gem mine
/// stands at once.
class MainVelkarQuestGiver : public AQuestGiver, public Singleton<MainVelkarQuestGiver> {
public:
    static void Describe(Fields<MainVelkarQuestGiver>& fields);
    MainVelkarQuestGiver() { requirementPrice = DefaultRequirement(); }

    const std::vector<Ref<VelkarQuestGiver>>& QuestGivers() const { return questGivers; }
    const Prefab<BoltParticle>& BoltTemplate() const { return boltPrefab; }
    /// Where the gems fly to.
    Vec3 BoltTarget() const;

    void RegisterQuestGiver(Ref<VelkarQuestGiver> questGiver);
    /// A gem has arrived: it lights up, the giver shakes and the camera goes back to the hero.
    void PlayQuestCompleteAnimation(Currency currency, OwnedCallback callback);
    void Complete();

    Event<> Completed;
    /// A quest giver has joined. What shows whether a quest can be paid looks again, having perhaps looked before it
    /// was known.
    static inline Global<Event<Ref<VelkarQuestGiver>>> QuestGiverRegistered;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnRewardCollected();

    Ref<SceneObject> mainObject;
    Ref<ParticleEffect> repairFx;
    OrderedMap<Currency, Ref<SceneObject>> velkarGems;
    Prefab<BoltParticle> boltPrefab;
    std::vector<Ref<VelkarQuestGiver>> questGivers;

    static Price DefaultRequirement();
};
