#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class LineRenderer;

/// Keeps a wobbling curve stretched from its object to a target. It moves the points; the line renderer draws.
class BezierLineFollower : public Component {
public:
    static void Describe(Fields<BezierLineFollower>& fields);

    Ref<SceneObject> FollowTarget() const { return followTarget; }
    void SetFollowTarget(Ref<SceneObject> target) { followTarget = target; }
    Color GetColor() const;
    void SetColor(Color color);

private:
    void OnCreate() override;
    void OnLateFrame() override;

    Ref<SceneObject> followTarget;
    Ref<LineRenderer> lineRenderer;
    Ref<SceneObject> controlPoint1, controlPoint2, endPoint;

    Vec2 controlPoint1Pos{}, controlPoint2Pos{}, endPointPos{};
    /// Keeps several lines out of step.
    float offset = 0;
};
