/*
 * Moves the view between the camera on the hero and a second one that is enabled for showing
 * places. Requests wait in targetsQueue, whose head is shown next, or in targetsBatch, which
 * OnLateFrame turns into a tour once the queue is empty. BlendToHead starts the way to the head,
 * OnBlendToFocusCompleted takes it off the queue, runs its callback and starts its hold, and
 * OnFocusCompleted goes on to the next or returns. Two timers drive this, one for the blend and
 * one for the hold, and GoBack stops both.
 */
#include "game/hero/camera/CameraStateController.h"

#include "engine/base/Log.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Register.h"
#include "game/ui/cutscenes/SkipFocusButton.h"
#include "game/ui/windows/WindowsController.h"

namespace {

void HideWindows() {
    WindowsController::Instance()->HideAllWindows();
    WindowsController::Instance()->HideJoystick();
}

/// A callback that fails must not leave the camera away from the hero.
void RunCallback(FocusTarget request) {
    Log::Guard([&] { request.callback(); });
}

Vec3 PositionOr(Ref<SceneObject> object, Vec3 fallback) {
    return object ? object->Position() : fallback;
}

} // namespace

REGISTER_COMPONENT(CameraStateController) {
    fields.Required("brain", &CameraStateController::brain);
    fields.Required("defaultVirtualCamera", &CameraStateController::defaultVirtualCamera);
    fields.Required("focusVirtualCamera", &CameraStateController::focusVirtualCamera);
}

void CameraStateController::OnCreate() {
    Service<CameraStateController>::Replace(this);
}

void CameraStateController::OnFirstFrame() {
    SkipFocusButton::Instance()->Clicked.Subscribe(this, &CameraStateController::Skip);
}

bool CameraStateController::IsFocused() const {
    return focusVirtualCamera->IsEnabled();
}

void CameraStateController::FocusOn(Ref<SceneObject> target, OwnedCallback callback, float duration, bool hideWindows,
                                    bool isCanSkip) {
    targetsQueue.push_back({target, std::move(callback), duration, isCanSkip, {}});
    // During a focus the request only waits; OnFocusCompleted or Return gets to it.
    if (IsFocused())
        return;
    BlendToHead();
    if (hideWindows)
        HideWindows();
}

void CameraStateController::FocusOnIgnoring(Ref<SceneObject> target, OwnedCallback callback, float duration,
                                            bool hideWindows, bool isCanSkip, std::string islandID) {
    // Has to come before the queue is sorted out, or an open-ended request still on its way would
    // be put off into the batch.
    ArriveIfOpenEnded();
    // Waiting requests for other places move to the batch and are shown afterwards as a tour;
    // those for this same target are not kept.
    for (FocusTarget& request : targetsQueue)
        if (request.transform != target)
            targetsBatch.push_back(std::move(request));
    targetsQueue = {{target, std::move(callback), duration, isCanSkip, std::move(islandID)}};

    if (IsFocused()) {
        // The focus camera is already on, so there is no blend to wait for and the arrival is
        // handled at once.
        focusVirtualCamera->SetFollow(target);
        if (currentTarget)
            RunCallback(*currentTarget);
        OnBlendToFocusCompleted();
    } else {
        BlendToHead();
    }
    if (hideWindows)
        HideWindows();
}

const std::string& CameraStateController::FocusedIsland() const {
    static const std::string none;
    // During a blend the head of the queue is where the camera is going, while currentTarget may
    // still be the place before.
    if (!targetsQueue.empty() && blendToFocusTween.IsActive())
        return targetsQueue.front().islandID;
    return currentTarget ? currentTarget->islandID : none;
}

void CameraStateController::FocusOnBatched(Ref<SceneObject> target, OwnedCallback callback, float duration,
                                           bool hideWindows, bool isCanSkip) {
    targetsBatch.push_back({target, std::move(callback), duration, isCanSkip, {}});
    // One request that wants the windows hidden is enough for the whole tour; StartTour uses the
    // flag up.
    isHideWindowsForBatch |= hideWindows;
}

void CameraStateController::OnLateFrame() {
    if (targetsBatch.empty() || Time::Scale() == 0 || !targetsQueue.empty())
        return;
    QueueTour();
    // If the last place is still held, the tour is only queued, and the end of that hold leads on
    // to it.
    if (!IsFocused())
        StartTour();
}

// Goes to whichever target is nearest to the last one, starting from the hero. With the hero at 0
// and targets at 5, -3 and 6 on a line, the order is -3, 5, 6. A target that is gone counts as
// distance 0, so it is taken next and leaves the origin where it was.
void CameraStateController::QueueTour() {
    Vec3 origin = PositionOr(defaultVirtualCamera->Follow(), Vec3(0));
    while (!targetsBatch.empty()) {
        const auto nearest = std::ranges::min_element(targetsBatch, {}, [origin](const FocusTarget& request) {
            return Math::SquaredDistance(origin, PositionOr(request.transform, origin));
        });
        origin = PositionOr(nearest->transform, origin);
        targetsQueue.push_back(std::move(*nearest));
        targetsBatch.erase(nearest);
    }
}

void CameraStateController::StartTour() {
    BlendToHead();
    if (std::exchange(isHideWindowsForBatch, false))
        HideWindows();
}

// The queue must not be empty. The focus camera is enabled as the blend starts, so IsFocused is
// true from here on, not just from arrival. An earlier blend timer is killed, or it would report
// an arrival too soon.
void CameraStateController::BlendToHead() {
    focusVirtualCamera->SetFollow(targetsQueue.front().transform);
    focusVirtualCamera->SetEnabled(true);
    blendToFocusTween.Kill();
    blendToFocusTween = Tweens::Delay(this, brain->BlendTime(), TimeKind::Real, [this] { OnBlendToFocusCompleted(); });
}

// A cutscene can be over before the camera gets there. Left in the queue, its request would later hold for ever.
void CameraStateController::ArriveIfOpenEnded() {
    if (blendToFocusTween.IsActive() && !targetsQueue.empty() && targetsQueue.front().duration < 0)
        OnBlendToFocusCompleted();
}

void CameraStateController::OnBlendToFocusCompleted() {
    if (targetsQueue.empty())
        return;
    blendToFocusTween.Kill();
    // Off the queue before its callback runs, since the callback may add requests or clear the
    // queue.
    FocusTarget request = std::move(targetsQueue.front());
    targetsQueue.pop_front();
    RunCallback(request);

    if (request.isCanSkip)
        SkipFocusButton::Instance()->Show();
    else
        SkipFocusButton::Instance()->Hide();
    holdTween.Kill();
    // A negative duration starts no timer, so the place is held until something else ends it; 0
    // still gets one.
    if (request.duration >= 0)
        holdTween = Tweens::Delay(this, request.duration, TimeKind::Real, [this] { OnFocusCompleted(); });
    currentTarget = std::move(request);
}

void CameraStateController::OnFocusCompleted() {
    if (!targetsQueue.empty()) {
        focusVirtualCamera->SetFollow(targetsQueue.front().transform);
        OnBlendToFocusCompleted();
    } else if (IsFocused()) {
        Return();
    }
}

void CameraStateController::Return() {
    // An open-ended request that is still on its way counts as arrived, so its callback runs
    // before it is ended.
    ArriveIfOpenEnded();
    holdTween.Kill();
    if (!targetsQueue.empty())
        StartTour();
    else if (!targetsBatch.empty())
        focusVirtualCamera->SetEnabled(false);
    else
        GoBack();
}

void CameraStateController::ForceReturn() {
    // Copied, since a callback may ask for another focus.
    std::vector<FocusTarget> waiting(targetsQueue.begin(), targetsQueue.end());
    // The current target is left out, as its callback ran on arrival.
    waiting.insert(waiting.end(), targetsBatch.begin(), targetsBatch.end());
    std::ranges::for_each(waiting, RunCallback);
    // Cleared after the callbacks, so whatever they queued goes too.
    targetsQueue.clear();
    targetsBatch.clear();
    GoBack();
}

void CameraStateController::GoBack() {
    blendToFocusTween.Kill();
    holdTween.Kill();
    currentTarget.reset();
    focusVirtualCamera->SetEnabled(false);
    // The focus camera keeps its target while the view blends back, and turns to the hero's only
    // afterwards. A new focus may have begun in the meantime, and its target must not be
    // overwritten.
    Tweens::Delay(this, brain->BlendTime(), TimeKind::Real, [this] {
        if (!IsFocused())
            focusVirtualCamera->SetFollow(defaultVirtualCamera->Follow());
    });
    SkipFocusButton::Instance()->Hide();
    WindowsController::Instance()->ShowJoystick();
}

void CameraStateController::Skip() {
    // Before the first arrival there is no current target, and a click does nothing.
    if (currentTarget && currentTarget->isCanSkip)
        ForceReturn();
}
