#pragma once

#include "engine/animation/Tween.h"
#include "engine/audio/Audio.h"
#include "game/hero/team/TeamData.h"

class ElementieItem;
class Enemy;
class ModelRenderer;
class ParticleEffect;
class Player;
class Trail;

/// The shape of an elementie in the hero's team. It attacks the hero's target, unless the hero is running.
class Polyhedron : public Component {
public:
    static void Describe(Fields<Polyhedron>& fields);

    /// `slotOrder` is its place in the formation.
    void SetData(int slotOrder, std::shared_ptr<ElementieItem> petItem, Color elementColor, AttackData attack,
                 Ref<Player> hero);

    /// The seconds that its animation takes.
    float PreparingTime() const { return attackData.attackCooldown * attackData.preparingTimeRatio; }
    /// Shows that it may not fight here.
    void UpdateNoPetZoneFXState(bool state) const;

private:
    void OnFrame() override { ProcessAttack(); }

    void ProcessAttack();
    void StartCycle();
    void EndCycle();
    void SetCooldown();
    void InstanceOfAttack(double damage, bool isCritSuccesful, float duration);

    Ref<ModelRenderer> renderer;
    Ref<ParticleEffect> auraFx, noAvailableFx;
    Ref<Trail> trailFx;
    Sound attackSound{"petattack", Output::Pets};

    std::shared_ptr<ElementieItem> elementieItem;
    AttackData attackData;
    Color projectileDamageTextColor;
    int order = 0;
    Ref<Player> player;

    Ref<Enemy> playerTargetEnemy;
    Sequence animation;
    bool isAttacking = false;
    float currentAttackCooldown = 0;
    float attackCooldownTimer = 0, firstAttackDelayTimer = 0;
};
