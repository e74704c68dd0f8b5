/*
 * Drives the acting of the backpack companion and lets timelines and scene actions steer it. A
 * BackpackState signal passes its three values to SetState, which plays the body and face
 * animations, switches the mouth object and remembers the choice. OnFrame applies the remembered
 * choice again at intervals. BackpackJump moves the companion separately, through tweens, and
 * shares no state with the controller.
 */
#include "game/ui/cutscenes/BackpackStateController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Timeline.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"

namespace {

// Counted in frames, not seconds: at 60 frames a second the state is applied again about once a
// second, at 30 every two seconds.
constexpr int framesBetweenRefreshes = 60;
constexpr float jumpHeight = 2;

} // namespace

REGISTER_COMPONENT(BackpackStateController) {
    fields.Required("bodyAnimator", &BackpackStateController::bodyAnimator);
    fields.Required("faceAnimator", &BackpackStateController::faceAnimator);
    fields.Required("emotions", &BackpackStateController::emotions);
    // These three set the acting that the first refresh applies if no signal has come before; left
    // out, they are Idle, Idle and Smile.
    fields.Optional("currentBodyAnim", &BackpackStateController::currentBodyAnim);
    fields.Optional("currentFaceAnim", &BackpackStateController::currentFaceAnim);
    fields.Optional("currentEmotion", &BackpackStateController::currentEmotion);
}

void BackpackStateController::SetState(BackpackBodyAnim bodyAnim, BackpackFaceAnim faceAnim, BackpackEmotion emotion) {
    // A request made while the object is off is dropped, not stored, so later refreshes go on with
    // the earlier state.
    if (!Object().IsActiveSelf())
        return;
    // The enumerator's name is the name of the animator state, so renaming one without the other
    // breaks the link. Since the current state is not played again, the regular refresh does not
    // restart a running animation.
    bodyAnimator->PlayUnlessCurrent(EnumName(bodyAnim));
    faceAnimator->PlayUnlessCurrent(EnumName(faceAnim));
    // Switching every mouth off first leaves exactly one on, whichever was showing before.
    for (const auto& [other, object] : emotions)
        object->SetActive(false);
    emotions.At(emotion)->SetActive(true);
    currentBodyAnim = bodyAnim;
    currentFaceAnim = faceAnim;
    currentEmotion = emotion;
}

void BackpackStateController::OnFrame() {
    if (Time::FrameCount() % framesBetweenRefreshes == 0)
        SetState(currentBodyAnim, currentFaceAnim, currentEmotion);
}

/// Changes the companion's acting at a moment of a timeline.
class BackpackState : public TimelineSignal {
public:
    static void Describe(Fields<BackpackState>& fields);

    void Send() override { companion->SetState(body, face, emotion); }

private:
    Ref<BackpackStateController> companion;
    BackpackBodyAnim body{};
    BackpackFaceAnim face{};
    BackpackEmotion emotion{};
};

REGISTER_TYPE(BackpackState) {
    fields.Required("companion", &BackpackState::companion);
    fields.Required("body", &BackpackState::body);
    fields.Required("face", &BackpackState::face);
    fields.Required("emotion", &BackpackState::emotion);
}

/// Makes the companion hop to a marked place, also while game time stands still.
class BackpackJump : public Component {
public:
    static void Describe(Fields<BackpackJump>& fields);

    void Do();

private:
    Ref<SceneObject> destination;
    float duration = 0.5f;
};

REGISTER_COMPONENT(BackpackJump) {
    fields.Required("destination", &BackpackJump::destination);
    fields.Optional("duration", &BackpackJump::duration);
    fields.Action("Do", &BackpackJump::Do);
}

void BackpackJump::Do() {
    // Unscaled, because a cutscene may set the time scale to 0 while it plays, and the hop would
    // then never advance. The turn below runs for the same duration, so both end together.
    Tweens::Jump(Object(), destination->Position(), jumpHeight, 1, duration).SetEase(Ease::OutCubic).Unscaled();
    Tweens::Rotate(Object(), destination->Rotation(), duration).Unscaled();
}

/// Marks the companion; it has no behaviour.
class BackpackDirectorReferencesSolver : public Component {
public:
    static void Describe(Fields<BackpackDirectorReferencesSolver>& fields);
};

REGISTER_COMPONENT(BackpackDirectorReferencesSolver) {}
