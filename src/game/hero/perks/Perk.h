#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/types/Stats.h"

class Player;

namespace Features::Perks {

/// A passive ability of the hero. It never asks whether it is unlocked: it does nothing while its stats read 0.
class Perk : public Component {
public:
    static void Describe(Fields<Perk>& fields);

    /// True with a chance of `percent` in a hundred. No chance draws no random number.
    static bool Roll(double percent);

protected:
    explicit Perk(Vec3 fxOffset = {}, Vec3 fxRotation = {}) : fxOffset(fxOffset), fxRotation(fxRotation) {}

    static bool IsPerkForm();
    static void CountDown(float& seconds);

    /// Without a hero it logs `error` and switches itself off.
    bool CheckPlayer(std::string_view error);
    /// That of the hero on foot, whichever form is active.
    double StatValue(StatType type) const;
    /// That percentage of `whole`, up to the cap.
    double CappedShare(double whole, StatType percent, StatType cap) const;
    Vec3 HeroPosition() const;

    /// Sounds, and shows a pooled effect at `anchor` plus the offset. None without a prefab.
    Ref<SceneObject> PlayFx(const Prefab<>& prefab, Vec3 anchor, Ref<SceneObject> parent = {}) const;
    Ref<SceneObject> PlayFxOnHero(const Prefab<>& prefab) const;
    /// Keeps an effect on the hero, unless there is one already.
    void HoldFx(const Prefab<>& prefab);
    void ReleaseFx();

    /// Logs the heading, the value of each stat, and then `derived`.
    void LogStats(std::string_view heading, std::initializer_list<StatType> stats, std::string_view derived = {}) const;

    Ref<Player> player;
    Vec3 fxOffset;

private:
    Vec3 fxRotation;
    std::optional<SoundId> sound;

    Ref<SceneObject> activeFx;
    Subscription formWatch;
};

} // namespace Features::Perks
