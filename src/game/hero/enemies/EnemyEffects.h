#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Color.h"
#include "engine/scene/Prefab.h"
#include "game/types/Combat.h"

class DamageNumber;
class ModelRenderer;
class ParticleEffect;

/// What is seen, heard and felt when something happens to an enemy unit. Any part of it may be missing.
class EnemyEffects {
public:
    static void Describe(Fields<EnemyEffects>& fields);

    void Paint(Color color) const;
    void ShowMarker() const;
    void HideMarker(bool isFast) const;
    void ShowItemGlow(bool isShown) const;
    void ShowAura(AuraType aura) const;

    void ShowDamage(Vec3 position, std::string text, Color color, bool isCritical = false) const;
    void ShowHeal(Vec3 position, std::string text, float scale) const;

    /// Under the hero's own hits the body shakes and flashes.
    void PlayHit(AttackSource source, bool isCritical);
    /// The effects move to `heir`, since the unit is about to go. So does an obstacle's body, which has yet to fall.
    void PlayDeath(Ref<SceneObject> heir, bool isObstacle);

private:
    Ref<ModelRenderer> body;
    /// The marker.
    Ref<SceneObject> target;
    Prefab<DamageNumber> damageNumberPrefab, healNumberPrefab;
    Ref<ParticleEffect> hitFx, criticalHitFx, deathFx, soulFx;
    std::vector<Ref<ParticleEffect>> auraFx;
    Ref<SceneObject> auraFxContainer, itemAuraFxContainer;

    Sound playerHitSound{"playerhit", Output::Hits};
    Sound petsHitSound{"pethit", Output::Pets};
    Sound deathSound{"enemydeathpoof", Output::Mobs};
};
