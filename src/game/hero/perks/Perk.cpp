/*
 * Gives the perks their common ground: reading the hero's stats, chance rolls, countdowns, and
 * pooled effects with a sound. One-shot effects go through `PlayFx` and are then left to
 * themselves, while a perk can hold one lasting effect between `HoldFx` and `ReleaseFx`. A held
 * effect also listens for changes of the hero's form, so that its layer stays right. `PooledFX`,
 * at the end, is the component that ends a one-shot effect when its time is up.
 */
#include "game/hero/perks/Perk.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/scene/Register.h"
#include "game/core/pools/GameObjectPool.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"

namespace Features::Perks {

using namespace Vandrel::Pools;

namespace {

/// The hero on foot hands its layer down to its effects, but they are to be seen on the rider too.
void ShowInPerkForm(SceneObject& fx) {
    fx.SetLayer(PCM::Instance()->IsOnBoat() ? PCM::hiddenLayer : PCM::shownLayer);
}

} // namespace

void Perk::Describe(Fields<Perk>& fields) {
    fields.Required("player", &Perk::player);
    fields.Optional("fxOffset", &Perk::fxOffset);
    fields.Optional("fxRotation", &Perk::fxRotation);
    fields.Optional("sound", &Perk::sound);
}

bool Perk::Roll(double percent) {
    // At 25 percent a draw of 24.9 succeeds and one of 25 fails.
    return percent > 0 && percent > Random::Range(0.f, 100.f);
}

bool Perk::IsPerkForm() {
    return PCM::Instance()->IsPerkForm();
}

void Perk::CountDown(float& seconds) {
    // The last step can go a little below zero, so callers test for `<= 0` and not for equality.
    if (seconds > 0)
        seconds -= Time::Delta();
}

bool Perk::CheckPlayer(std::string_view error) {
    if (player)
        return true;
    Log::Error("{}", error);
    SetEnabled(false);
    return false;
}

double Perk::StatValue(StatType type) const {
    return player->StatValue(type);
}

double Perk::CappedShare(double whole, StatType percent, StatType cap) const {
    // For a whole of 400, 25 percent and a cap of 80, the share of 100 becomes 80. A cap of 0
    // leaves nothing, however high the percentage.
    return std::min(StatValue(percent) / 100 * whole, StatValue(cap));
}

Vec3 Perk::HeroPosition() const {
    return player->Object().Position();
}

Ref<SceneObject> Perk::PlayFx(const Prefab<>& prefab, Vec3 anchor, Ref<SceneObject> parent) const {
    // Comes before the prefab check, so a perk without an effect can still be heard.
    if (sound)
        Sound(*sound, Output::Player).Play();
    if (!prefab)
        return nullptr;
    const Ref<SceneObject> fx =
        GameObjectPool::Instantiate(&prefab.Original(), anchor + fxOffset, Math::FromEuler(fxRotation), parent);
    // An instance from the pool may still carry the scale of its last use.
    fx->SetLocalScale(Vec3(1));
    ShowInPerkForm(*fx);
    return fx;
}

Ref<SceneObject> Perk::PlayFxOnHero(const Prefab<>& prefab) const {
    return PlayFx(prefab, HeroPosition(), &player->Object());
}

void Perk::HoldFx(const Prefab<>& prefab) {
    // While an effect is held, a further call does not even repeat the sound.
    if (activeFx)
        return;
    activeFx = PlayFxOnHero(prefab);
    // A held effect can outlast a change of form, so its layer is chosen again each time. The
    // callback uses `activeFx` unchecked, hence no subscription without an effect.
    if (activeFx)
        formWatch = PCM::Instance()->Changed.Subscribe(this, [this] { ShowInPerkForm(*activeFx); });
}

void Perk::ReleaseFx() {
    // Cancelled first, because the callback must not run once `activeFx` is empty. Calling this
    // with nothing held does no harm, which `OnDestroy` of the perks relies on.
    formWatch.Cancel();
    if (activeFx)
        GameObjectPool::Destroy(std::exchange(activeFx, nullptr));
}

void Perk::LogStats(std::string_view heading, std::initializer_list<StatType> stats, std::string_view derived) const {
    std::string report = fmt::format("=== {} STATS ===\n", heading);
    for (const StatType stat : stats)
        report += Text::Format("{0}: {1}\n", stat, StatValue(stat));
    Log::Info("{}{}", report, derived);
}

/// Ends a one-shot effect after its time, by giving it back to its pool if it has one.
class PooledFX : public Component {
public:
    static void Describe(Fields<PooledFX>& fields);

private:
    // Set on enabling and not on creation, so that an instance reused from the pool gets its full
    // time again.
    void OnEnable() override { remaining = lifetime; }
    void OnFrame() override;

    float lifetime = 2;
    float remaining = 0;
};

REGISTER_COMPONENT(PooledFX) {
    fields.Optional("lifetime", &PooledFX::lifetime);
}

void PooledFX::OnFrame() {
    remaining -= Time::Delta();
    if (remaining > 0)
        return;
    const Ref<PoolID> marker = Object().Get<PoolID>();
    if (marker && marker->original != Lifetime() && !marker->HasBeenDestroyed())
        GameObjectPool::Destroy(&Object());
    else
        Object().Destroy();
}

} // namespace Features::Perks
