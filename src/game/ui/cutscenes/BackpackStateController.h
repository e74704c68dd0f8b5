#pragma once

#include "engine/base/Enum.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"

class Animator;

/// The names of the first two are those of animator states.
NAMED_ENUM(BackpackBodyAnim, Idle, Fear, Glad, IdleStand, WalkForward);
NAMED_ENUM(BackpackFaceAnim, Idle, Idle2, Fear, Anger, Shocked, Sneaky);
NAMED_ENUM(BackpackEmotion, Smile, SmileTeeth, O, Poker, Sad);

/// The acting of the companion, a living backpack: what its body does, what its eyes do and which mouth it wears.
/// Timelines drive it with a `BackpackState` signal.
class BackpackStateController : public Component {
public:
    static void Describe(Fields<BackpackStateController>& fields);

    /// Does nothing while its object is switched off. Throws for an emotion that has no object.
    void SetState(BackpackBodyAnim bodyAnim, BackpackFaceAnim faceAnim, BackpackEmotion emotion);

private:
    void OnFrame() override;

    Ref<Animator> bodyAnimator, faceAnimator;
    OrderedMap<BackpackEmotion, Ref<SceneObject>> emotions;
    BackpackBodyAnim currentBodyAnim = BackpackBodyAnim::Idle;
    BackpackFaceAnim currentFaceAnim = BackpackFaceAnim::Idle;
    BackpackEmotion currentEmotion = BackpackEmotion::Smile;
};
