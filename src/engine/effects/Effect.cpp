/*
 * Keeps one shared list of enabled effects and passes over it twice. The system of the effects
 * phase stores the frustums of the drawing cameras, compacts the list and advances the effects;
 * the draw pass then lets each effect that a camera shows add its shape to one shared mesh.
 * IsNearView asks the stored frustums, so it answers for all those cameras together, even during
 * one camera's draw.
 */
#include "engine/effects/Effect.h"

#include "engine/base/Global.h"
#include "engine/effects/EffectMesh.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Register.h"
#include "engine/scene/RunningList.h"

namespace {

/// Wide enough for a looping effect to be in full flow when it comes into the picture.
constexpr float viewMargin = 8;

struct State {
    std::vector<Ref<Effect>> effects;
    std::vector<Frustum> views;
};
Global<State> state;
Global<EffectMesh> mesh;

} // namespace

// Stands outside the unnamed namespace to match the friend declaration in Effect, which lets it
// clear isListed.
struct EffectList {
    static void Compact() {
        RunningList::Compact(state->effects, [](Effect& effect) { effect.isListed = false; });
    }
};

namespace {

void AdvanceEffects() {
    state->views.clear();
    if (Display::IsOpen())
        for (const Ref<Camera>& camera : Camera::Drawing())
            state->views.emplace_back(camera->ViewProjection());
    EffectList::Compact();
    for (const Ref<Effect>& effect : state->effects)
        effect->Advance();
}
REGISTER_SYSTEM(Phase::Effects, AdvanceEffects);

void DrawEffects(const DrawView& view) {
    if (state->effects.empty())
        return;
    mesh->Begin(view);
    // One switched off since the last compaction is still listed, hence the tests.
    for (const Ref<Effect>& effect : state->effects)
        if (effect && effect->IsActiveAndEnabled() && view.camera->Shows(effect->Object().Layer()))
            effect->Draw(*mesh);
    mesh->Finish();
}
REGISTER_DRAW(DrawPass::Effects, DrawEffects);

} // namespace

void Effect::Describe(Fields<Effect>& fields) {
    fields.Optional("clock", &Effect::clock);
}

void Effect::OnEnable() {
    RunningList::Add(state->effects, *this, isListed);
}

bool Effect::IsNearView() const {
    return IsNearView({Object().Position(), Object().Position()});
}

bool Effect::IsNearView(const Bounds& bounds) {
    // A single point grows to a box 16 wide on each axis.
    const Bounds grown{bounds.min - viewMargin, bounds.max + viewMargin};
    return std::ranges::any_of(state->views, [&](const Frustum& view) { return view.Touches(grown); });
}

float Effect::Scale() const {
    // Mirroring makes factors negative: {-3, 1, 2} gives 3.
    const Vec3 scale = glm::abs(Object().WorldScale());
    return std::max({scale.x, scale.y, scale.z});
}
