/*
 * Heals the active hero in steps while a trigger area holds it: the area's events set a flag, and
 * the fixed step reads it, spaces the heals and skips those that fall in a fight.
 */
#include "game/hero/combat/RegenArea.h"

#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/world/TriggerArea.h"

namespace {

constexpr float leastHeal = 10;
constexpr float stepsToFullHealth = 15;

} // namespace

REGISTER_COMPONENT(RegenArea) {
    fields.Required("area", &RegenArea::area);
    fields.Optional("healStep", &RegenArea::healStep);
}

void RegenArea::OnCreate() {
    area->Entered.Subscribe(this, [this] { isHeroInside = true; });
    area->Exited.Subscribe(this, [this] { isHeroInside = false; });
}

void RegenArea::OnFixedStep() {
    if (!isHeroInside || Time::Now() - lastHealTime < healStep)
        return;
    // The clock restarts even when the hero is busy, so a fight does not bank steps.
    lastHealTime = Time::Now();
    APlayerController& hero = *PCM::Instance()->Current();
    // Relies on the order of PlayerState: a state declared after Running counts as busy.
    if (hero.State() > PlayerState::Running || Player::Instance()->NearestEnemy())
        return;
    // A fifteenth of full health, but at least 10: a maximum of 300 gives 20, while one of 90
    // would give 6 and so heals 10.
    const float heal = std::max(leastHeal, std::trunc(static_cast<float>(hero.MaxHealth())) / stepsToFullHealth);
    hero.SetCurrentHealth(hero.CurrentHealth() + heal);
}
