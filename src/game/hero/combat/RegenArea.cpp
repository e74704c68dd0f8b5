#include "engine/physics/Collider.h"
#include "engine/scene/Register.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"

namespace {

constexpr float leastHeal = 10;
constexpr float stepsToFullHealth = 15;

} // namespace

/// A trigger volume that heals the hero step by step while it has nothing to fight.
class RegenArea : public Component {
public:
    static void Describe(Fields<RegenArea>& fields);

private:
    void OnCreate() override { Object().Require<Collider>()->Stayed.Subscribe(this, &RegenArea::OnStayed); }
    void OnStayed(Ref<Collider> visitor);

    std::string targetTag = "Player";
    /// Seconds between steps.
    float healStep = 0.66f;
    double lastHealTime = 0;
};

REGISTER_COMPONENT(RegenArea) {
    fields.Optional("targetTag", &RegenArea::targetTag);
    fields.Optional("healStep", &RegenArea::healStep);
}

void RegenArea::OnStayed(Ref<Collider> visitor) {
    if (!visitor->HasTag(targetTag) || Time::Now() - lastHealTime < healStep)
        return;
    lastHealTime = Time::Now();
    APlayerController& hero = *PCM::Instance()->Current();
    if (hero.State() > PlayerState::Running || Player::Instance()->NearestEnemy())
        return;
    const float heal = std::max(leastHeal, std::trunc(static_cast<float>(hero.MaxHealth())) / stepsToFullHealth);
    hero.SetCurrentHealth(hero.CurrentHealth() + heal);
}
