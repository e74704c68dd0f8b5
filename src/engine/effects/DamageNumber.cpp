#include "engine/effects/DamageNumber.h"

#include "engine/base/Global.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/text/TextLayout.h"

namespace {

/// As shares of its life.
constexpr float popPeak = 0.08f, popEnd = 0.25f, fadeStart = 0.7f;
constexpr float popScale = 1.4f;

/// Numbers take turns at these sides, so that those of a quick series do not cover each other.
constexpr std::array lanes{0.4f, -0.8f, 1.f, -0.3f, 0.7f, -1.f};
Global<std::size_t> spawnCount;

float Pop(float progress) {
    return progress < popPeak ? Math::Lerp(0.5f, popScale, progress / popPeak)
                              : Math::Lerp(popScale, 1.f, Math::InverseLerp(popPeak, popEnd, progress));
}

} // namespace

REGISTER_COMPONENT(DamageNumber) {
    fields.Required("label", &DamageNumber::label);
    fields.Optional("life", &DamageNumber::life);
    fields.Optional("rise", &DamageNumber::rise);
    fields.Optional("startHeight", &DamageNumber::startHeight);
    fields.Optional("scatter", &DamageNumber::scatter);
}

Ref<DamageNumber> DamageNumber::Spawn(const Prefab<DamageNumber>& prefab, Vec3 position, std::string richText) {
    const Ref<Camera> camera = Camera::Main();
    const Quat facing = camera ? camera->Object().Rotation() : Math::noRotation;
    const Ref<DamageNumber> number = prefab.Instantiate({.position = position, .rotation = facing});
    number->label->SetText(std::move(richText));
    return number;
}

const std::string& DamageNumber::Text() const {
    return label->Text();
}

void DamageNumber::Append(std::string_view richText) {
    label->SetText(label->Text() + std::string(richText));
}

Color DamageNumber::GetColor() const {
    return label->GetColor();
}

void DamageNumber::SetColor(Color color) {
    label->SetColor(color);
}

Box2 DamageNumber::WordsOnScreen() const {
    Rect& rect = Rect::Of(label->Object());
    const Box2 box = rect.ScreenBounds();
    // As large as its pop is yet to make it: after the pop's peak it only shrinks.
    const float peak = baseScale.x * scale * popScale, now = std::abs(Object().LocalScale().x);
    const float growth = age < popPeak * life && now > 0 ? std::max(peak / now, 1.f) : 1;
    const Vec2 half = label->Typeset().Size() * (growth * box.Width() / rect.Width()) / 2.f;
    return {box.Center() - half, box.Center() + half};
}

void DamageNumber::LiftOnScreen(float units) {
    Rect& rect = Rect::Of(Object());
    const float metresPerUnit = rect.Width() * std::abs(Object().WorldScale().x) / rect.ScreenBounds().Width();
    lift += units * metresPerUnit;
    // At once too, for a frame that has placed it already.
    Object().SetPosition(Object().Position() + Object().Rotation() * Vec3(0, units * metresPerUnit, 0));
}

void DamageNumber::OnCreate() {
    start = Object().Position();
    baseScale = Object().LocalScale();
    drift = scatter * lanes[(*spawnCount)++ % lanes.size()];
}

void DamageNumber::OnLateFrame() {
    // Real time, or it would hang in the air behind every window that stops the game.
    age += Time::UnscaledDelta();
    if (age >= life)
        return Object().Destroy();
    const float progress = age / life;
    const float travelled = 1 - std::pow(1 - progress, 3.f);
    const float fading = Math::InverseLerp(fadeStart, 1, progress);
    // It faces the camera, so its own axes are the screen's.
    Object().SetPosition(start
                         + Object().Rotation() * Vec3(drift * travelled, startHeight + lift + rise * travelled, 0));
    Object().SetLocalScale(baseScale * scale * Pop(progress) * (1 - fading / 2));
    label->SetAlpha(1 - fading * fading);
    Moved->Raise(this);
}
