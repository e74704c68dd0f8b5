/*
 * Fills in the icon and title of an age, opens the window with sound, a punch of the icon and a
 * vibration, and runs the caller's callback when the window closes.
 */
#include "game/progression/ages/AgeWindow.h"

#include "engine/animation/Tween.h"
#include "engine/audio/Haptics.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"

namespace {

constexpr Vec3 punch{0.1f};
constexpr float punchSeconds = 0.5f;
constexpr int punchVibrato = 3;

} // namespace

REGISTER_COMPONENT(AgeWindow) {
    fields.Base<AWindow>();
    fields.Required("iconText", &AgeWindow::iconText);
    fields.Required("nameText", &AgeWindow::nameText);
}

void AgeWindow::OnAwake() {
    Service<AgeWindow>::Set(this);
    AWindow::OnAwake();
}

void AgeWindow::Open(Age age, OwnedCallback onClose) {
    callback = std::move(onClose);
    iconText->SetText(Tools::SpriteTag(age));
    nameText->SetKey(fmt::format("{}_Title", age));
    AWindow::Open();
    openSound.Play();

    SceneObject& icon = iconText->Object();
    // Opening again in the middle of a punch would otherwise start the new one from a swollen
    // icon, so the old tween is stopped and the scale put back to 1.
    Tweens::Kill(&icon);
    icon.SetLocalScale(Vec3(1));
    Tweens::PunchScale(icon, punch, punchSeconds, punchVibrato).Unscaled();
    Haptics::Play(HapticPreset::Success);
}

void AgeWindow::OnClose() {
    // The member is emptied before the call, so the callback runs once, and one that opens this
    // window again does not lose the new callback it passes.
    std::exchange(callback, {})();
}
