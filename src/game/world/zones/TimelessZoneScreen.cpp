/*
 * Shows a banner that hides itself after a delay, and lets a button flip a saved flag that a check
 * mark mirrors.
 */
#include "game/world/zones/TimelessZoneScreen.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"

REGISTER_COMPONENT(TimelessZoneScreen) {
    fields.Required("fullPanel", &TimelessZoneScreen::fullPanel);
    fields.Required("shortPanel", &TimelessZoneScreen::shortPanel);
    fields.Required("toggleCheck", &TimelessZoneScreen::toggleCheck);
    fields.Required("dontShowButton", &TimelessZoneScreen::dontShowButton);
    fields.Optional("showTime", &TimelessZoneScreen::showTime);
}

void TimelessZoneScreen::OnFirstFrame() {
    isShowFull = SavedBool("timelesszonescreen_showfull", true);
    fullPanel->SetActive(false);
    shortPanel->SetActive(false);
    // The mark is the inverse of the flag: it is on when the full panel is not wanted.
    toggleCheck->SetActive(!isShowFull.Value());
    dontShowButton->Clicked.Subscribe(this, &TimelessZoneScreen::OnDontShowClicked);
}

void TimelessZoneScreen::ShowFullPanel() {
    fullPanel->SetActive(true);
    // Drops the pending hide of an earlier call. Shown at 0 and again at 2 seconds with a showTime
    // of 3, the panel closes at 5, not at 3.
    Tweens::Kill(this);
    Tweens::Delay(this, showTime, TimeKind::Game, [this] { fullPanel->SetActive(false); });
}

void TimelessZoneScreen::OnDontShowClicked() {
    isShowFull.SetValue(!isShowFull.Value());
    toggleCheck->SetActive(!isShowFull.Value());
}
