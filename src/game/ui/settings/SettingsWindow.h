#pragma once

#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

class Button;
class MobileToggle;

/// The player's switches, which take effect at once and at every start, and two ways out of trouble: respawning and
/// restoring purchases.
class SettingsWindow : public AWindow, public Singleton<SettingsWindow> {
public:
    static void Describe(Fields<SettingsWindow>& fields);

    bool SoundState() const;
    bool MusicState() const;
    bool VibrationState() const;
    bool ShadowsState() const;

private:
    void OnAwake() override;

    Ref<MobileToggle> soundToggle, musicToggle, vibrationToggle, shadowsToggle;
    Ref<Button> respawnButton, restoreButton;
};
