#pragma once

#include "engine/base/Box2.h"
#include "engine/scene/Component.h"

#include <unordered_map>
#include <vector>

class Rect;

/// Keeps the labels that float over the units of a fight apart: each unit's bar, with its level and its reward, is
/// lifted clear of the hero, of the head-up display and of the labels already placed, or else faded out until there is
/// room. The hero's target and the bosses are placed first, then the nearest.
class WorldLabels : public Component {
public:
    static void Describe(Fields<WorldLabels>& fields);

private:
    void OnLateFrame() override;
    /// Lifts the bar by so many steps of its own height, above the unit, and says where it then lies on the screen.
    Box2 LiftTo(Rect& bar, int steps);

    /// The parts of the head-up display that no label may cross.
    std::vector<Ref<Rect>> keepOut;
    /// The hero's own bar, which no label covers either.
    Ref<Rect> heroBar;
    /// How many steps a bar may rise before it fades out instead.
    int mostSteps = 3;
    /// Where each bar rests when nothing crowds it, as its unit's prefab placed it.
    std::unordered_map<Ref<SceneObject>, Vec3> restingPlaces;
};
