/*
 * Each late frame places the two control points and the end point along the object's z axis, then
 * turns that axis to the target. The resting x and y come from OnCreate; only z follows the
 * distance.
 */
#include "game/ui/effects/BezierLineFollower.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/effects/Lines.h"
#include "engine/scene/Register.h"

namespace {

constexpr float greatestOffset = 10;
constexpr double radiansPerSecond = 2;
constexpr float swellingsPerUnit = 0.5f;

} // namespace

REGISTER_COMPONENT(BezierLineFollower) {
    fields.Optional("followTarget", &BezierLineFollower::followTarget);
    fields.Required("lineRenderer", &BezierLineFollower::lineRenderer);
    fields.Required("controlPoint1", &BezierLineFollower::controlPoint1);
    fields.Required("controlPoint2", &BezierLineFollower::controlPoint2);
    fields.Required("endPoint", &BezierLineFollower::endPoint);
}

Color BezierLineFollower::GetColor() const {
    return lineRenderer->StartColor();
}

void BezierLineFollower::SetColor(Color color) {
    lineRenderer->SetColor(color);
}

void BezierLineFollower::OnCreate() {
    controlPoint1Pos = controlPoint1->LocalPosition();
    controlPoint2Pos = controlPoint2->LocalPosition();
    endPointPos = endPoint->LocalPosition();
    offset = Random::Range(0.f, greatestOffset);
}

void BezierLineFollower::OnLateFrame() {
    // Without a target the points stay where they last were.
    if (!followTarget)
        return;
    const Vec3 end = followTarget->Position() + Math::up;
    // Local positions are multiplied by the object's scale, so a world distance of 10 at scale 2
    // becomes 5.
    const float length = glm::distance(end, Object().Position()) / Object().WorldScale().z;
    // The offset is in seconds, added before the multiplication. A full circle takes about 3.14
    // seconds.
    const double angle = radiansPerSecond * (Time::Now() + offset);
    const Vec2 wobble(std::sin(angle), std::cos(angle));
    controlPoint1->SetLocalPosition({controlPoint1Pos + wobble, 0.33f * length});
    // Subtracted here and added above, so the two points swing to opposite sides.
    controlPoint2->SetLocalPosition({controlPoint2Pos - wobble, 0.66f * length});
    endPoint->SetLocalPosition({endPointPos, length});
    Object().LookAt(end);
    lineRenderer->SetTextureScale(swellingsPerUnit * length);
}
