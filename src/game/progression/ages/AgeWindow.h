/*
 * Declares the window that announces an age; a caller reaches it as a singleton and may pass Open
 * something to run at the close.
 */
#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/OwnedCallback.h"
#include "engine/scene/Singleton.h"
#include "game/types/Ages.h"
#include "game/ui/windows/AWindow.h"

class Label;
class TMPLocalizeTextStyle;

/// Announces a new age.
class AgeWindow : public AWindow, public Singleton<AgeWindow> {
public:
    static void Describe(Fields<AgeWindow>& fields);

    void Open(Age age, OwnedCallback onClose = {});
    bool IsSparedByHideAll() const override { return true; }

private:
    void OnAwake() override;
    void OnClose() override;

    Ref<Label> iconText;
    Ref<TMPLocalizeTextStyle> nameText;
    Sound openSound{"rewardwindow", Output::Interface};
    // Held from Open to OnClose; a second Open before the close replaces it.
    OwnedCallback callback;
};
