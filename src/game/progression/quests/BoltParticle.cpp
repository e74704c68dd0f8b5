/*
 * Grows a gem to its authored size, flies it to the main quest giver and lights the matching gem
 * there. The flight waits for the growth to end, and the object lives on, with its graphics
 * hidden, until the giver's animation calls back.
 */
#include "game/progression/quests/BoltParticle.h"

#include "engine/animation/Tween.h"
#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"
#include "game/progression/quests/MainVelkarQuestGiver.h"

namespace {

constexpr float arrivedWithin = 0.5f;
constexpr float growSeconds = 0.5f;

} // namespace

REGISTER_COMPONENT(BoltParticle) {
    fields.Required("iconText", &BoltParticle::iconText);
    fields.Optional("glowImage", &BoltParticle::glowImage);
    fields.Optional("speed", &BoltParticle::speed);
}

void BoltParticle::SetData(Currency newCurrency) {
    currency = newCurrency;
    iconText->SetText(Tools::SpriteTag(currency));
}

void BoltParticle::OnFirstFrame() {
    // The authored scale must be read before it is set to zero, as it is what the growth aims for.
    const Vec3 scale = Object().LocalScale();
    Object().SetLocalScale(Vec3(0));
    Tweens::Scale(Object(), scale, growSeconds).SetEase(Ease::InQuad).OnComplete(this, [this] { isActive = true; });
}

void BoltParticle::OnLateFrame() {
    if (!isActive)
        return;
    const Vec3 target = MainVelkarQuestGiver::Instance()->BoltTarget();
    const Vec3 toTarget = target - Object().Position();
    const float distance = glm::length(toTarget);
    if (distance > arrivedWithin) {
        // The step is capped at the distance left, so the gem cannot overshoot: at speed 15 a
        // frame of 0.1 seconds allows 1.5, but with 1.2 left it moves 1.2. The division is sound
        // because the distance exceeds arrivedWithin here.
        Object().SetPosition(Object().Position() + toTarget / distance * std::min(speed * Time::Delta(), distance));
        return;
    }
    Arrive();
}

void BoltParticle::Arrive() {
    // Stops OnLateFrame from arriving again on each frame while the animation plays.
    isActive = false;
    iconText->Object().SetActive(false);
    if (glowImage)
        glowImage->Object().SetActive(false);
    MainVelkarQuestGiver::Instance()->PlayQuestCompleteAnimation(currency, {this, [this] { Object().Destroy(); }});
}
