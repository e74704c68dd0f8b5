#include "engine/navigation/NavSource.h"

#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"

#include <numbers>

namespace {

/// A box stays a box; a round shape becomes a prism with flat ends.
void AddTriangles(const Shape& shape, std::vector<Vec3>& points) {
    const bool isRound = shape.radius > 0;
    const int sideCount = isRound ? 16 : 4;
    const Vec3 half = shape.halfSize + shape.radius;
    const auto place = [&](Vec3 local) { return shape.center + shape.rotation * (local * half); };
    const auto corner = [&](int index, float y) {
        const float angle = (static_cast<float>(index) + 0.5f) * 2 * std::numbers::pi_v<float> / sideCount;
        const Vec3 local(std::cos(angle), y, std::sin(angle));
        return place(isRound ? local : glm::sign(local));
    };
    for (int i = 0; i < sideCount; ++i) {
        const Vec3 a = corner(i, -1), b = corner(i + 1, -1), c = corner(i + 1, 1), d = corner(i, 1);
        points.insert(points.end(), {a, b, c, a, c, d, place(-Math::up), a, b, place(Math::up), c, d});
    }
}

std::vector<Vec3> TrianglesOf(const SceneObject& object) {
    std::vector<Vec3> points;
    for (int i = 0; i < object.ComponentCount(); ++i)
        if (const auto* collider = dynamic_cast<Collider*>(&object.ComponentAt(i)); collider && !collider->IsTrigger())
            AddTriangles(collider->WorldShape(), points);
    return points;
}

} // namespace

void NavSource::Describe(Fields<NavSource>& fields) {
    fields.Rule([](const NavSource& source, const Checker& checker) {
        if (checker.IsInScene() && TrianglesOf(source.Object()).empty())
            checker.Fault("navigation needs a solid collider or a model on this object");
    });
}

NavSource::NavSource(NavGeometry::Role role) : role(role) {
    Navigation::Track(*this);
}

bool NavSource::IsInEffect() const {
    return IsEnabled() && !HasBeenDestroyed() && Object().IsActive() && Object().GetScene().IsRunning();
}

NavGeometry NavSource::TakeGeometry() const {
    return {role, TrianglesOf(Object())};
}

void NavSource::OnEnable() {
    Navigation::NoteChange();
}

void NavSource::OnDisable() {
    Navigation::NoteChange();
}

REGISTER_COMPONENT(NavGround) {
    fields.Base<NavSource>();
}

REGISTER_COMPONENT(NavSea) {
    fields.Base<NavSource>();
}

REGISTER_COMPONENT(NavObstacle) {
    fields.Base<NavSource>();
}
