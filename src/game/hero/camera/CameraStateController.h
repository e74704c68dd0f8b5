#pragma once

#include "engine/animation/Tween.h"
#include "engine/base/OwnedCallback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

#include <deque>
#include <optional>

class CameraRig;
class VirtualCamera;

/// A request to show something.
struct FocusTarget {
    /// A duration that lasts until a return or the next immediate focus, as any negative one does.
    static constexpr float untilReturned = -1;

    Ref<SceneObject> transform;
    /// Runs when the camera arrives, or when the request is skipped before that.
    OwnedCallback callback;
    float duration = 0;
    bool isCanSkip = false;
    std::string islandID;
};

/// Takes the camera from the hero to show places one after another, and brings it back. It runs on real time.
/// `hideWindows` closes the windows for good, and hides the joystick until the return.
class CameraStateController : public Component, public Singleton<CameraStateController> {
public:
    static void Describe(Fields<CameraStateController>& fields);

    /// Shows the target after those that are queued.
    void FocusOn(Ref<SceneObject> target, OwnedCallback callback, float duration, bool hideWindows, bool isCanSkip);
    /// Shows the target now and puts the queued ones off until afterwards. The callback of the request that it
    /// interrupts runs a second time.
    void FocusOnIgnoring(Ref<SceneObject> target, OwnedCallback callback, float duration, bool hideWindows,
                         bool isCanSkip, std::string islandID = {});
    /// Adds the target to a tour from nearest to nearest, which begins once game time runs and the queue is empty.
    void FocusOnBatched(Ref<SceneObject> target, OwnedCallback callback, float duration, bool hideWindows,
                        bool isCanSkip);

    /// Ends the current focus; the camera goes on to whatever waits, or else back to the hero.
    void Return();
    /// Runs the callbacks of all that waits, drops it and goes back to the hero.
    void ForceReturn();

    bool IsFocused() const;
    /// The island of what is shown now, or of what the camera is on its way to; empty for none.
    const std::string& FocusedIsland() const;
    Ref<VirtualCamera> DefaultVirtualCamera() const { return defaultVirtualCamera; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

    void QueueTour();
    void StartTour();
    void BlendToHead();
    void ArriveIfOpenEnded();
    void OnBlendToFocusCompleted();
    void OnFocusCompleted();
    void GoBack();
    void Skip();

    Ref<CameraRig> brain;
    Ref<VirtualCamera> defaultVirtualCamera, focusVirtualCamera;

    std::deque<FocusTarget> targetsQueue;
    std::vector<FocusTarget> targetsBatch;
    bool isHideWindowsForBatch = false;
    std::optional<FocusTarget> currentTarget;
    Tween blendToFocusTween, holdTween;
};
