/*
 * Scales a label up or down and switches its object on and off to match. Each function kills the
 * label's running tweens before it sets a scale or starts a tween, so the latest call wins.
 */
#include "game/ui/widgets/FloatingLabel.h"

#include "engine/animation/Tween.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float scalePerSecond = 6;

void Snap(SceneObject& label, bool isShown) {
    Tweens::Kill(&label);
    label.SetLocalScale(Vec3(isShown ? 1 : 0));
    label.SetActive(isShown);
}

} // namespace

void FloatingLabel::Grow(SceneObject& label, float fullScale) {
    label.SetActive(true);
    Tweens::Kill(&label);
    Tweens::Scale(label, fullScale, std::max(0.f, 1 - label.LocalScale().x) / scalePerSecond).SetEase(Ease::InQuad);
}

void FloatingLabel::Shrink(SceneObject& label) {
    Tweens::Kill(&label);
    // From half size this takes 0.5 / 6, about 0.08 s. A Grow on the way kills the tween, and the
    // switching off with it.
    Tweens::Scale(label, 0, label.LocalScale().x / scalePerSecond).SetEase(Ease::InQuad).OnComplete(&label, [&label] {
        label.SetActive(false);
    });
}

void FloatingLabel::Show(SceneObject& label) {
    Snap(label, true);
}

void FloatingLabel::Hide(SceneObject& label) {
    Snap(label, false);
}
