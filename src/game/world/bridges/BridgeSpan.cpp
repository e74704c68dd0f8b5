#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"

namespace {

constexpr float secondsBetweenSegments = 0.09f;
constexpr float dropSeconds = 0.35f;
constexpr Vec3 dropHeight{0, 1.6f, 0};

} // namespace

/// The deck of a bridge of any length. Its children, each a metre long, repeat along +z, and at the clip event
/// "LaySegments" they drop into place one after another, faster than the hero runs.
class BridgeSpan : public Component {
public:
    static void Describe(Fields<BridgeSpan>& fields);

private:
    void OnCreate() override;
    void LaySegments();

    int length = 0;
    Ref<Animator> animator;
};

REGISTER_COMPONENT(BridgeSpan) {
    fields.Required("length", &BridgeSpan::length);
    fields.Required("animator", &BridgeSpan::animator);
}

void BridgeSpan::OnCreate() {
    const int patternLength = Object().ChildCount();
    for (int i = patternLength; i < length; ++i)
        Object().Child(i - patternLength).Clone({.parent = &Object()})->SetLocalPosition({0, 0, i});
    animator->ClipEvent.Subscribe(this, [this](const std::string& name) {
        if (name == "LaySegments")
            LaySegments();
    });
}

void BridgeSpan::LaySegments() {
    float delay = 0;
    for (const Ref<SceneObject>& segment : Object().Children()) {
        Tweens::Complete(segment);
        Tweens::Scale(*segment, 0, dropSeconds).From().SetEase(Ease::OutBack).SetDelay(delay);
        Tweens::MoveLocal(*segment, dropHeight, dropSeconds).Relative().From().SetEase(Ease::InQuad).SetDelay(delay);
        delay += secondsBetweenSegments;
    }
}
