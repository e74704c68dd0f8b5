#pragma once

#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"

class Button;

/// A banner about a zone, with a saved box by which the player asks not to see it again. No zone shows it at present.
class TimelessZoneScreen : public Component {
public:
    static void Describe(Fields<TimelessZoneScreen>& fields);

    /// For `showTime` seconds.
    void ShowFullPanel();

private:
    void OnFirstFrame() override;
    void OnDontShowClicked();

    Ref<SceneObject> fullPanel, shortPanel, toggleCheck;
    Ref<Button> dontShowButton;
    float showTime = 3;

    SavedBool isShowFull;
};
