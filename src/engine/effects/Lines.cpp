/*
 * Builds the joints of two kinds of band and hands them to EffectMesh::AddRibbon. A Trail records
 * in Advance where its object has been, and its Draw turns those marks into a band that narrows
 * and fades with age. A LineRenderer records nothing: its Draw works the shape out anew from
 * shares between 0 and 1 along the line, which give position, width and colour. Both read time
 * from the effect's own clock.
 */
#include "engine/effects/Lines.h"

#include "engine/effects/EffectMesh.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Register.h"

#include <numbers>

namespace {

constexpr float leastTrailStep = 0.05f;
constexpr int curveSegments = 20, segmentsPerSwelling = 6, mostSegments = 96;
constexpr float swellingDepth = 0.35f, flickerDepth = 0.15f, flickerSpeed = -2.3f;

float Wave(double turns) {
    return static_cast<float>(std::sin(2 * std::numbers::pi * turns));
}

} // namespace

void Ribbon::Describe(Fields<Ribbon>& fields) {
    fields.Base<Effect>();
    fields.Optional("width", &Ribbon::width);
    fields.Optional("color", &Ribbon::color);
    fields.Optional("endColor", &Ribbon::endColor);
    fields.Optional("glow", &Ribbon::glow);
    fields.Optional("flat", &Ribbon::flat);
}

void Ribbon::SetColors(Color start, Color end) {
    color = start;
    endColor = end;
}

REGISTER_COMPONENT(Trail) {
    fields.Base<Ribbon>();
    fields.Optional("life", &Trail::life);
}

void Trail::OnDisable() {
    marks.clear();
}

// Marks run from newest at the front to oldest at the back, so expired ones are taken off the back
// until one is young enough.
void Trail::Advance() {
    if (!IsNearView())
        return marks.clear();
    const Mark mark{Object().Position(), Time::Now(clock)};
    while (!marks.empty() && mark.time - marks.back().time > life)
        marks.pop_back();
    // With no marks the step counts as just long enough, so the first mark is always laid.
    const float step = marks.empty() ? leastTrailStep : glm::distance(mark.position, marks.front().position);
    // The old marks go, or a band would stretch across the leap; the new mark is still added below
    // and starts a fresh trail.
    if (step > leapDistance)
        marks.clear();
    if (step >= leastTrailStep)
        marks.push_front(mark);
}

void Trail::Draw(EffectMesh& mesh) const {
    std::vector<EffectMesh::Joint> joints;
    for (const Mark& mark : marks) {
        // The share is the mark's age over its life: halfway through, the width is down to 50% and
        // the opacity to 75%.
        const float share = Math::InverseLerp(0, life, static_cast<float>(Time::Now(clock) - mark.time));
        const Color tint = ColorAt(share);
        joints.push_back({mark.position, width * Scale() * (1 - share), tint.WithAlpha(tint.a * (1 - share * share))});
    }
    mesh.AddRibbon(joints, glow, flat);
}

REGISTER_COMPONENT(LineRenderer) {
    fields.Base<Ribbon>();
    fields.Optional("points", &LineRenderer::points);
    fields.Optional("local", &LineRenderer::local);
    fields.Optional("curve", &LineRenderer::curve);
    fields.Optional("textureScale", &LineRenderer::textureScale);
    fields.Optional("noiseScale", &LineRenderer::noiseScale);
    fields.Optional("flow", &LineRenderer::flow);
    fields.Optional("core", &LineRenderer::core);
    fields.Rule([](const LineRenderer& line, const Checker& checker) {
        if (!line.curve.empty() && line.curve.size() != 4)
            checker.Fault("a curve is four objects: its start, two control points and its end");
    });
}

// If any of the four objects is gone the line falls back to its points, so PointAt can use all
// four unchecked.
bool LineRenderer::IsCurve() const {
    return curve.size() == 4 && std::ranges::all_of(curve, [](const auto& point) { return static_cast<bool>(point); });
}

// Without a curve this needs at least two points, as the unsigned size() - 2 would wrap around;
// Draw checks that first.
Vec3 LineRenderer::PointAt(float share) const {
    if (IsCurve()) {
        const float rest = 1 - share;
        // A cubic Bézier curve: at a share of 0.5 the four objects weigh 1/8, 3/8, 3/8 and 1/8.
        return rest * rest * (rest * curve[0]->Position() + 3 * share * curve[1]->Position())
               + share * share * (3 * rest * curve[2]->Position() + share * curve[3]->Position());
    }
    const float place = Math::Clamp01(share) * static_cast<float>(points.size() - 1);
    // With five points, a share of 0.6 gives place 2.4, which is 0.4 of the way from point 2 to
    // point 3. At a share of 1 the index is held at 3, so that index + 1 stays within the list.
    const std::size_t index = std::min(static_cast<std::size_t>(place), points.size() - 2);
    const Vec3 point = glm::mix(points.at(index), points.at(index + 1), place - static_cast<float>(index));
    return local ? Object().ToWorld(point) : point;
}

float LineRenderer::WidthAt(float share) const {
    const double passed = Time::Now(clock) * flow;
    const float swelling = textureScale > 0 ? swellingDepth * Wave(share * textureScale - passed) : 0;
    // The negative speed sends the flicker against the swelling. Their depths add up to 0.5, so
    // the factor on the width stays between 0.5 and 1.5.
    const float flicker = noiseScale > 0 ? flickerDepth * Wave(share * noiseScale - passed * flickerSpeed) : 0;
    return width * (1 + swelling + flicker);
}

void LineRenderer::Draw(EffectMesh& mesh) const {
    if (!IsCurve() && points.size() < 2)
        return;
    Bounds bounds;
    for (const float share : {0.f, 0.5f, 1.f})
        bounds.Add(PointAt(share));
    if (!IsNearView(bounds))
        return;

    const int forShape = IsCurve() ? curveSegments : static_cast<int>(points.size()) - 1;
    const int forSwellings = Math::CeilToInt(std::max(textureScale, noiseScale) * segmentsPerSwelling);
    // Three points need 2 segments, but a textureScale of 4 asks for 24 to show its waves, so 24
    // are used. The cap of 96 holds for waves only; a line of 200 points keeps its 199.
    const int segments = std::max(forShape, std::min(forSwellings, mostSegments));
    std::vector<EffectMesh::Joint> joints;
    for (int i = 0; i <= segments; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(segments);
        joints.push_back({PointAt(share), WidthAt(share), ColorAt(share)});
    }
    mesh.AddRibbon(joints, glow, flat);
    if (core <= 0)
        return;
    // The same joints serve again for a narrower band along the middle, in the default colour but
    // with the outer band's opacity.
    for (EffectMesh::Joint& joint : joints)
        joint = {joint.position, joint.width * core, Color().WithAlpha(joint.color.a)};
    mesh.AddRibbon(joints, glow, flat);
}
