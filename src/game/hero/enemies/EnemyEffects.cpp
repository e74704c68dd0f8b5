/*
 * Shows and sounds what happens to an enemy unit: its marker, its aura, the numbers over it, its
 * hits and its death. The parts that `Describe` lists are optional, so a missing one is passed
 * over and the rest still plays. Tweens are tied to the object they move, which lets a new effect
 * finish or cancel the one before it.
 */
#include "game/hero/enemies/EnemyEffects.h"

#include "engine/animation/Tween.h"
#include "engine/audio/Haptics.h"
#include "engine/effects/DamageNumber.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Register.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/enemies/EnemyAura.h"

namespace {

constexpr float markerGrowSeconds = 0.25f, markerShrinkSeconds = 0.2f;
constexpr Vec3 markerTurnPerSecond{0, 90, 0};
constexpr float criticalNumberScale = 1.35f;
constexpr float shakeSeconds = 0.25f, shakeStrength = 0.5f, criticalShakeStrength = 0.65f;
constexpr float flashSeconds = 0.2f;
constexpr float deathFxLift = 0.5f;
constexpr float fallSeconds = 1;

void Play(const Ref<ParticleEffect>& effect) {
    if (!effect)
        return;
    // The effect's object may be switched off until its first use.
    effect->Object().SetActive(true);
    effect->Play();
}

void Flinch(Ref<ModelRenderer> body, bool isCritical) {
    SceneObject& object = body->Object();
    // Finishes a shake still running, so that the new one starts from the resting scale and
    // settles back to it.
    Tweens::Complete(&object);
    Tweens::ShakeScale(object, shakeSeconds, isCritical ? criticalShakeStrength : shakeStrength, 1);
    // The flash is full at the hit and fades to none. With the quadratic ease, progress is 0.25 at
    // half time, so the flash still stands at 0.75.
    const auto flash = [body](float progress) { body->SetFloat(ModelRenderer::flashAmount, 1 - progress); };
    Tweens::Progress(&object, flashSeconds, flash).SetEase(Ease::InQuad);
}

} // namespace

void EnemyEffects::Describe(Fields<EnemyEffects>& fields) {
    fields.Optional("body", &EnemyEffects::body);
    fields.Optional("target", &EnemyEffects::target);
    fields.Optional("damageNumberPrefab", &EnemyEffects::damageNumberPrefab);
    fields.Optional("healNumberPrefab", &EnemyEffects::healNumberPrefab);
    fields.Optional("hitFx", &EnemyEffects::hitFx);
    fields.Optional("criticalHitFx", &EnemyEffects::criticalHitFx);
    fields.Optional("deathFx", &EnemyEffects::deathFx);
    fields.Optional("soulFx", &EnemyEffects::soulFx);
    fields.Optional("auraFx", &EnemyEffects::auraFx);
    fields.Optional("auraFxContainer", &EnemyEffects::auraFxContainer);
    fields.Optional("itemAuraFxContainer", &EnemyEffects::itemAuraFxContainer);
}

void EnemyEffects::Paint(Color color) const {
    if (body)
        body->SetColor("body", color);
}

void EnemyEffects::ShowMarker() const {
    if (!target)
        return;
    target->SetActive(true);
    // Also cancels a shrink begun by `HideMarker`, whose completion would switch the marker off
    // again.
    Tweens::Kill(target);
    target->SetLocalScale(Vec3(0));
    Tweens::Scale(*target, 1.f, markerGrowSeconds);
    // Each loop adds its 90 degrees to the last, and the linear ease hides the joins, so the
    // marker turns evenly without snapping back.
    Tweens::Turn(*target, markerTurnPerSecond, 1).SetEase(Ease::Linear).SetLoops(Tween::forever, LoopKind::Incremental);
}

void EnemyEffects::HideMarker(bool isFast) const {
    if (!target)
        return;
    // The turn loops forever, so it has to be stopped here, whichever way the marker goes.
    Tweens::Kill(target);
    if (isFast)
        return target->SetActive(false);
    Tweens::Scale(*target, 0.f, markerShrinkSeconds).OnComplete(target, [marker = target] {
        marker->SetActive(false);
    });
}

void EnemyEffects::ShowItemGlow(bool isShown) const {
    if (itemAuraFxContainer)
        itemAuraFxContainer->SetActive(isShown);
}

void EnemyEffects::ShowAura(AuraType aura) const {
    // Each effect keeps its own transparency and takes only the hue of the aura.
    for (const Ref<ParticleEffect>& effect : auraFx)
        effect->SetStartColor(GetAuraColor(aura).WithAlpha(effect->StartColor().a));
    if (auraFxContainer)
        auraFxContainer->SetActive(aura != AuraType::None);
}

void EnemyEffects::ShowDamage(Vec3 position, std::string text, Color color, bool isCritical) const {
    if (!damageNumberPrefab)
        return;
    const Ref<DamageNumber> number = DamageNumber::Spawn(damageNumberPrefab, position, std::move(text));
    number->SetColor(color);
    if (isCritical) {
        number->Append(Tools::SpriteTag("CritSign"));
        number->SetScale(criticalNumberScale);
    }
}

void EnemyEffects::ShowHeal(Vec3 position, std::string text, float scale) const {
    if (healNumberPrefab)
        DamageNumber::Spawn(healNumberPrefab, position, std::move(text))->SetScale(scale);
}

void EnemyEffects::PlayHit(AttackSource source, bool isCritical) {
    Play(isCritical ? criticalHitFx : hitFx);
    // Hits from any other source stop here: vibration, the hero's hit sound and the flinch belong
    // to the hero's own blows.
    if (source != AttackSource::Player)
        return petsHitSound.Play();
    Haptics::Play(isCritical ? HapticPreset::MediumImpact : HapticPreset::LightImpact);
    playerHitSound.Play();
    if (body)
        Flinch(body, isCritical);
}

void EnemyEffects::PlayDeath(Ref<SceneObject> heir, bool isObstacle) {
    const auto leaveBehind = [&](const Ref<ParticleEffect>& effect) {
        if (!effect)
            return;
        // Under the heir, the effect no longer shares the fate of the unit's own object.
        effect->Object().SetParent(heir);
        effect->Object().SetPosition(effect->Object().Position() + Math::up * deathFxLift);
        Play(effect);
    };
    leaveBehind(deathFx);
    if (!isObstacle) {
        leaveBehind(soulFx);
    } else if (body) {
        // An obstacle gives no soul. Its body is handed to the heir instead, stays for one second
        // of game time and is then destroyed.
        body->Object().SetParent(heir);
        Tweens::Delay(body, fallSeconds, TimeKind::Game, [fallen = body] { fallen->Object().Destroy(); });
    }
    deathSound.Play();
}
