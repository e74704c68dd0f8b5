#pragma once

#include "engine/base/Box2.h"
#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "engine/scene/Prefab.h"

class Label;

/// A text in the world that pops up, floats off, fades and destroys its object. Its label is on a world canvas.
class DamageNumber : public Component {
public:
    /// Each frame once it has moved, so that a game may raise it clear of what it must not cover.
    static inline Global<Event<Ref<DamageNumber>>> Moved;

    static void Describe(Fields<DamageNumber>& fields);

    /// It has no parent, so it outlives whoever was hit.
    static Ref<DamageNumber> Spawn(const Prefab<DamageNumber>& prefab, Vec3 position, std::string richText);

    const std::string& Text() const;
    /// Adds to the right of the text.
    void Append(std::string_view richText);
    Color GetColor() const;
    void SetColor(Color color);
    /// A factor on the size that its prefab gives it.
    float Scale() const { return scale; }
    void SetScale(float value) { scale = value; }
    /// Whether it has yet been put on its path, which starts above the point that it was spawned at.
    bool IsOnItsPath() const { return age > 0; }
    /// Where its words are on the screen, in canvas units.
    Box2 WordsOnScreen() const;
    /// Raises its path by so many canvas units up the screen, such as above a bar that it would cover.
    void LiftOnScreen(float units);

private:
    void OnCreate() override;
    void OnLateFrame() override;

    Ref<Label> label;
    float life = 0.9f;
    /// How far it floats up the screen, and at most to either side, in metres.
    float rise = 1.5f, scatter = 0.8f;
    /// Above the point it was spawned at, in metres, so that it can start clear of the bar there.
    float startHeight = 0.5f;

    float scale = 1;
    /// Metres that it was raised by.
    float lift = 0;
    float age = 0;
    Vec3 start{}, baseScale{1};
    float drift = 0;
};
