#pragma once

#include "game/hero/controllers/Player.h"

class Research;

/// The hero on horseback. Once the horse is researched it comes by itself after a while without fighting, and it leaves
/// as soon as there is an enemy. It and the hero on foot always stand in one place and share their stats.
class MountPlayer : public Player {
public:
    static void Describe(Fields<MountPlayer>& fields);
    static Ref<MountPlayer> Instance() { return Service<MountPlayer>::Get(); }
    /// The research that brings it.
    static Research& Horse();

    Ref<Animator> CurrentAnimator() const override { return currentAnimator; }
    Ref<AnimatorCallbackProvider> CurrentCallbackProvider() const override { return currentAnimatorCallbackProvider; }
    void SetEquipment(EquipmentSlotType, const Prefab<EquipmentObject>&) override {}
    void ClearEquipment(EquipmentSlotType) override {}

    void CallHorse();
    void CallPlayer();
    /// While paused it neither follows the hero nor comes.
    void SetPauseState(bool paused) { isPaused = paused; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnActivate() override;
    void OnDeactivate() override;
    std::string SaveKey() const override { return "HorsePlayer"; }
    void Move() override;

    void OnOwnStateChanged(PlayerState previous, PlayerState next);
    void OnHeroStateChanged(PlayerState previous, PlayerState next);
    void KeepTogether();
    void Await();
    void StopAwaiting();
    void UseAgentOfActiveForm();
    void PlayChangeFx() const;

    Ref<Animator> currentAnimator;
    Ref<AnimatorCallbackProvider> currentAnimatorCallbackProvider;
    Prefab<ParticleEffect> changeFx;
    float timeToShowProgressbar = 1.5f;
    float changeTime = 0.75f;

    float timer = 0;
    bool isAwaiting = false;
    bool isChanging = false;
    bool isPaused = false;
    /// The research is done, but the hero could not mount at that moment.
    bool isCallPending = false;
};
