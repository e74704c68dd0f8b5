/*
 * Runs cutscene timelines and hands the screen over to them and back. Play stops the previous
 * cutscene, starts the next, hides the HUD, shows the curtains and moves the camera; StopCurrent
 * undoes this. When a timeline stops, its player raises EndEvent, and OnEnd passes the key on
 * through CutsceneEnded. Players must have their keys before they can report an end, which
 * OnFirstFrame sees to.
 */
#include "game/ui/cutscenes/CutscenesHandler.h"

#include "engine/animation/Timeline.h"
#include "engine/scene/Register.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/ui/cutscenes/CutsceneScreen.h"
#include "game/ui/windows/WindowsController.h"

REGISTER_COMPONENT(CutscenePlayer) {
    fields.Required("director", &CutscenePlayer::director);
    fields.Required("focusTarget", &CutscenePlayer::focusTarget);
    fields.Optional("isAutoStop", &CutscenePlayer::isAutoStop);
    fields.Optional("isStopTime", &CutscenePlayer::isStopTime);
}

void CutscenePlayer::OnCreate() {
    director->Stopped.Subscribe(this, [this] { EndEvent.Raise(this); });
}

void CutscenePlayer::Play() {
    if (isStopTime)
        Time::SetScale(0);
    // Rewinds first, so a cutscene that has been played or skipped to its end can play again.
    director->Seek(0);
    director->Play();
    isPlaying = true;
}

void CutscenePlayer::Skip() {
    // Already at the end, so a second skip does not evaluate the last moment again.
    if (director->CurrentTime() >= director->Duration())
        return;
    director->Seek(director->Duration());
    director->Evaluate();
}

void CutscenePlayer::Stop() {
    if (isStopTime)
        Time::SetScale(1);
    director->Pause();
    isPlaying = false;
}

REGISTER_COMPONENT(CutscenesHandler) {
    fields.Required("cutscenePlayers", &CutscenesHandler::cutscenePlayers);
}

void CutscenesHandler::OnCreate() {
    Service<CutscenesHandler>::Replace(this);
}

void CutscenesHandler::OnFirstFrame() {
    for (const auto& [key, player] : cutscenePlayers) {
        player->Initialize(key);
        player->EndEvent.Subscribe(this, &CutscenesHandler::OnEnd);
    }
}

void CutscenesHandler::Play(const std::string& key, bool isCanSkip) {
    // Looked up first, so that an unknown key leaves the current one able to give the screen back.
    const Ref<CutscenePlayer> next = cutscenePlayers.At(key);
    if (currentCutscene) {
        // Skip runs the remaining cues, so the scene ends up as if the cutscene had been watched;
        // Stop then keeps its end from being reported. Both come before the next Play, since Stop
        // may set the time scale to 1 and Play may set it to 0.
        currentCutscene->Skip();
        currentCutscene->Stop();
    }
    currentCutscene = next;
    next->Play();
    WindowsController::Instance()->HideAllHUDObjects();
    CutsceneScreen::Instance()->Show(key, isCanSkip);
    CameraStateController::Instance()->FocusOnIgnoring(next->FocusTarget(), {}, FocusTarget::untilReturned, true,
                                                       false);
}

void CutscenesHandler::SkipCurrent() {
    if (currentCutscene)
        currentCutscene->Skip();
}

void CutscenesHandler::StopCurrent() {
    // IsPlaying stays true after the timeline ends, so a cutscene that holds the screen can still
    // be closed here.
    if (!currentCutscene || !currentCutscene->IsPlaying())
        return;
    currentCutscene->Stop();
    WindowsController::Instance()->ShowAllHUDObjects();
    CutsceneScreen::Instance()->Hide();
    CameraStateController::Instance()->Return();
    currentCutscene = nullptr;
}

void CutscenesHandler::OnEnd(Ref<CutscenePlayer> player) {
    // The screen is given back before the event is raised, so a listener may start another
    // cutscene without it being stopped here.
    if (player->IsAutoStop())
        StopCurrent();
    CutsceneEnded.Raise(player->Key());
}
