/*
 * Swaps a tap prompt for the level-up panel at the first touch, when the screen is authored for
 * it. The three result panels are hidden at creation, and the prompt gets its state on the first
 * frame.
 */
#include "engine/platform/Input.h"
#include "engine/scene/Register.h"
#include "game/core/saves/SavedVar.h"

/// A tap-to-continue screen for the moment after a prestige. Unless it is authored with `isHudHidden`, it only hides
/// its panels.
class PrestigeBonusesScreen : public Component {
public:
    static void Describe(Fields<PrestigeBonusesScreen>& fields);

private:
    void OnCreate() override {
        for (const Ref<SceneObject>& panel : {powerPanel, unlockPanel, levelUp})
            panel->SetActive(false);
    }

    void OnFirstFrame() override {
        lastPrestige = SavedInt("prestigebonuseslastprestige", 1, Within(1, mostOfACount));
        tapPanel->SetActive(isHudHidden);
    }

    void OnFrame() override {
        // Touches are polled each frame, so isInitialized makes the swap happen once: later
        // touches must not bring the prompt's replacement up again.
        if (!isHudHidden || isInitialized || Input::Touches().empty())
            return;
        isInitialized = true;
        tapPanel->SetActive(false);
        levelUp->SetActive(true);
    }

    Ref<SceneObject> levelUp, powerPanel, unlockPanel, tapPanel;
    // Decides both whether the prompt appears and whether touches count; when false, OnFrame
    // returns at once.
    bool isHudHidden = false;

    SavedInt lastPrestige;
    bool isInitialized = false;
};

REGISTER_COMPONENT(PrestigeBonusesScreen) {
    fields.Required("levelUp", &PrestigeBonusesScreen::levelUp);
    fields.Required("powerPanel", &PrestigeBonusesScreen::powerPanel);
    fields.Required("unlockPanel", &PrestigeBonusesScreen::unlockPanel);
    fields.Required("tapPanel", &PrestigeBonusesScreen::tapPanel);
    fields.Optional("isHudHidden", &PrestigeBonusesScreen::isHudHidden);
}
