/*
 * Flies the robot between its placed position and a point 10 units above it, where it waits
 * inactive. Show and Hide both go through FlyTo, which hides the sign and replaces the running
 * flight, so the latest call decides where the robot ends up.
 */
#include "game/world/controlpanels/RoboBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"

namespace {

constexpr Vec3 skyOffset{0, 10, 0};
constexpr float flightSeconds = 0.5f;

} // namespace

REGISTER_COMPONENT(RoboBuilder) {
    fields.Required("infoPanel", &RoboBuilder::infoPanel);
    fields.Required("infoText", &RoboBuilder::infoText);
    fields.Required("animator", &RoboBuilder::animator);
}

void RoboBuilder::OnCreate() {
    // Must be read before the move to the sky, since both flights are measured from it.
    basePosition = Object().Position();
    Object().SetPosition(basePosition + skyOffset);
    Object().SetActive(false);
}

void RoboBuilder::Show() {
    Object().SetActive(true);
    FlyTo(basePosition, [this] {
        infoPanel->SetActive(true);
        animator->Play("Work");
    });
}

void RoboBuilder::Hide() {
    FlyTo(basePosition + skyOffset, [this] { Object().SetActive(false); });
}

void RoboBuilder::FlyTo(Vec3 position, std::function<void()> onArrival) {
    infoPanel->SetActive(false);
    animator->Play("Fly");
    // Without this, a Show during a Hide would leave two moves pulling at the same object.
    Tweens::Kill(&Object());
    Tweens::Move(Object(), position, flightSeconds).OnComplete(this, std::move(onArrival));
}

void RoboBuilder::SetInfo(std::string text) {
    infoText->SetText(std::move(text));
}
