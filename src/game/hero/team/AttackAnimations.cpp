/*
 * Each Play here builds one Sequence for the polyhedron out of turns, moves and scalings, and
 * works the strike callback into it at the moment the shot should leave. The turns are whole ones
 * and the relative moves and swellings cancel out, so the shape is back in its first pose when the
 * sequence ends. The basic and charge attacks give their shot a tenth of the attack time, and the
 * continual one gives it all of it.
 */
#include "game/hero/team/AttackAnimations.h"

#include "engine/scene/Register.h"

namespace {

/// The share of the animation's time that a shot is given.
constexpr float shotShare = 0.1f;

Tween Swell(SceneObject& object, float share, float seconds) {
    // The change is worked out from the scale at the time of this call, not when the tween starts.
    // A pair of 0.2 and -0.2 built together therefore cancels exactly: 1 grows to 1.2 and returns
    // to 1.
    return Tweens::Scale(object, object.LocalScale() * share, seconds).Relative();
}

} // namespace

/// A backflip, with the shot in the middle of it.
class BasicAttackAnimation : public Owner, public IAttackAnimation {
public:
    static void Describe(Fields<BasicAttackAnimation>& fields);

    Sequence Play(SceneObject& polyhedron, const SceneObject&, float attackTime, Strike strike) const override {
        return Sequence(&polyhedron)
            .Append(Tweens::Turn(polyhedron, {-360, 0, 0}, attackTime).SetEase(Ease::InOutQuad))
            .InsertCallback(attackTime / 2, [=] { strike(attackTime * shotShare); });
    }
};

/// Draws back from the target, spinning and swelling, and lets go with a lunge.
class ChargeAttackAnimation : public Owner, public IAttackAnimation {
public:
    static void Describe(Fields<ChargeAttackAnimation>& fields);

    Sequence Play(SceneObject& polyhedron, const SceneObject& target, float attackTime, Strike strike) const override {
        const Vec3 toChest = Math::Normalize(target.Position() + Math::up - polyhedron.Position());
        // MoveLocal works in the parent's axes, so the world direction is turned into them first.
        // The polyhedron must have a parent.
        const Vec3 lunge = glm::inverse(polyhedron.Parent()->Rotation()) * toChest;
        const float drawTime = attackTime * 0.8f, lungeTime = attackTime * 0.2f;
        return Sequence(&polyhedron)
            .Append(Tweens::MoveLocal(polyhedron, -lunge, drawTime).Relative().SetEase(Ease::OutQuad))
            .Append(Tweens::MoveLocal(polyhedron, lunge, lungeTime).Relative().SetEase(Ease::InQuad))
            .AppendCallback([=] { strike(attackTime * shotShare); })
            .Insert(0, Swell(polyhedron, 0.2f, drawTime).SetEase(Ease::OutQuad))
            .Insert(0, Tweens::Turn(polyhedron, {0, 720, 0}, attackTime * 1.4f).SetEase(Ease::InOutQuad))
            .Insert(drawTime, Swell(polyhedron, -0.2f, lungeTime).SetEase(Ease::InQuad));
    }
};

/// Fires at once, and rolls and throbs for as long as the attack lasts.
class ContinualAttackAnimation : public Owner, public IAttackAnimation {
public:
    static void Describe(Fields<ContinualAttackAnimation>& fields);

    Sequence Play(SceneObject& polyhedron, const SceneObject&, float attackTime, Strike strike) const override {
        // Four yoyo loops of a fifth of the time go 1, 0.7, 1, 0.7, 1. An odd number would leave
        // the shape shrunken.
        return Sequence(&polyhedron)
            .AppendCallback([=] { strike(attackTime); })
            .Append(Tweens::Turn(polyhedron, {0, 0, 720}, attackTime).SetEase(Ease::OutQuad))
            .Insert(0,
                    Swell(polyhedron, -0.3f, attackTime * 0.2f).SetEase(Ease::InOutSine).SetLoops(4, LoopKind::Yoyo));
    }
};

REGISTER_TYPE(BasicAttackAnimation) {}
REGISTER_TYPE(ChargeAttackAnimation) {}
REGISTER_TYPE(ContinualAttackAnimation) {}
