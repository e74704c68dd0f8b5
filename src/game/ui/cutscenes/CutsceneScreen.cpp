/*
 * Shows and hides the cutscene curtains and decides when the skip button can be seen.
 * CutscenesHandler calls Show and Hide; a click on the button goes back to the handler's
 * SkipCurrent. Whether skipping is allowed is kept in isSkippable, and OnFrame combines it with
 * the open windows on each frame. The end of a cutscene removes only the button, and the curtains
 * stay until Hide.
 */
#include "game/ui/cutscenes/CutsceneScreen.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/ui/cutscenes/CutscenesHandler.h"
#include "game/ui/dialogue/DialogueWindow.h"
#include "game/ui/windows/WindowsController.h"

#include <algorithm>

REGISTER_COMPONENT(CutsceneScreen) {
    fields.Required("topCurtain", &CutsceneScreen::topCurtain);
    fields.Required("bottomCurtain", &CutsceneScreen::bottomCurtain);
    fields.Required("skipButton", &CutsceneScreen::skipButton);
    fields.Optional("curtainHeight", &CutsceneScreen::curtainHeight);
    fields.Optional("preparingTime", &CutsceneScreen::preparingTime);
}

void CutsceneScreen::OnCreate() {
    Service<CutsceneScreen>::Replace(this);
    skipButton->Clicked.Subscribe(this, [] {
        if (const Ref<CutscenesHandler> handler = CutscenesHandler::Instance())
            handler->SkipCurrent();
    });
    ShowSkip(false);
    topCurtain->SetHeight(0);
    bottomCurtain->SetHeight(0);
}

void CutsceneScreen::OnFirstFrame() {
    // The handler registers itself in its OnCreate, so it is looked up here and not in this
    // component's own OnCreate.
    if (const Ref<CutscenesHandler> handler = CutscenesHandler::Instance())
        handler->CutsceneEnded.Subscribe(this, [this](const std::string& key) {
            // The key is compared so that the end of another cutscene does not take the button
            // from the one now on screen.
            if (key == cutsceneKey)
                ShowSkip(false);
        });
}

void CutsceneScreen::Show(std::string key, bool isCanSkip) {
    cutsceneKey = std::move(key);
    ShowSkip(isCanSkip);
    // The curtains move only when the screen was hidden. If a second cutscene follows without a
    // Hide, just the key and the button change.
    if (!std::exchange(isShowed, true))
        MoveCurtains(curtainHeight);
}

void CutsceneScreen::Hide() {
    cutsceneKey.clear();
    ShowSkip(false);
    if (std::exchange(isShowed, false))
        MoveCurtains(0);
}

void CutsceneScreen::ShowSkip(bool isWanted) {
    isSkippable = isWanted;
    // Applies the change at once, so the button does not keep its old state until the next frame.
    OnFrame();
}

void CutsceneScreen::OnFrame() {
    // The dialogue speaks over the cutscene; any other window, such as an age's or a reward's, is answered first.
    const Ref<WindowsController> windows = WindowsController::Instance();
    const bool isCovered = windows && std::ranges::any_of(windows->Windows(), [](const Ref<AWindow>& window) {
                               return window->IsVisible() && !window.As<DialogueWindow>();
                           });
    skipButton->Object().SetActive(isSkippable && !isCovered);
}

void CutsceneScreen::MoveCurtains(float height) {
    for (const Ref<Rect>& curtain : {topCurtain, bottomCurtain}) {
        // A move still under way is dropped first, or two tweens would set the height of the same
        // curtain. The new one starts from the height reached so far: a Hide halfway through
        // opening closes from there.
        Tweens::Kill(curtain);
        Tweens::Property(curtain, &Rect::Height, &Rect::SetHeight, height, preparingTime)
            .SetEase(Ease::InOutQuad)
            .Unscaled();
    }
}
