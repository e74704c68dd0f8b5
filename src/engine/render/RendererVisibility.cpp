/*
 * Tests the bounds of the listed objects against the frustums of the drawing cameras in the
 * Visibility phase, and raises an event when an answer changes. Enabling an object lists it;
 * disabling reports it unseen but leaves it listed, and TestAll drops entries whose reference has
 * gone null. Local bounds are kept after the first measuring and moved by the current world
 * matrix, so a moving object is not measured again.
 */
#include "engine/render/RendererVisibility.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Register.h"

namespace {

Global<std::vector<Ref<RendererVisibility>>> watched;

/// In the object's own space. It goes by local transforms, because things often appear at a scale of 0.
Bounds MeasureModels(const SceneObject& object) {
    Bounds bounds;
    if (const Ref<ModelRenderer> renderer = object.Get<ModelRenderer>(); renderer && renderer->GetModel())
        bounds = renderer->GetModel()->bounds;
    for (int i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.Child(i);
        if (child.IsActiveSelf())
            bounds.Add(MeasureModels(child).Transformed(
                Math::Compose(child.LocalPosition(), child.LocalRotation(), child.LocalScale())));
    }
    return bounds;
}

REGISTER_SYSTEM(Phase::Visibility, RendererVisibility::TestAll);

} // namespace

REGISTER_COMPONENT(RendererVisibility) {}

void RendererVisibility::TrySetVisibilityState(bool state) {
    if (std::exchange(isVisible, state) != state)
        VisibilityChanged.Raise(state);
}

// The entry stays listed while disabled, so without isListed enabling it again would list it
// twice.
void RendererVisibility::OnEnable() {
    if (!std::exchange(isListed, true))
        watched->emplace_back(this);
}

void RendererVisibility::OnDisable() {
    Report(false);
}

// Compares with the last test, not with isVisible. If a handler-free call sets the state to true
// while wasSeen is false, further unseen frames leave it true.
void RendererVisibility::Report(bool isSeen) {
    if (std::exchange(wasSeen, isSeen) != isSeen)
        Log::Guard([&] { TrySetVisibilityState(isSeen); });
}

Bounds RendererVisibility::WorldBounds() {
    if (!localBounds) {
        localBounds = MeasureModels(Object());
        if (localBounds->IsEmpty())
            localBounds = Bounds{Vec3(-0.5f), Vec3(0.5f)};
    }
    return localBounds->Transformed(Object().WorldMatrix());
}

void RendererVisibility::TestAll() {
    std::vector<std::pair<Ref<Camera>, Frustum>> views;
    for (const Ref<Camera>& camera : Camera::Drawing())
        views.emplace_back(camera, camera->ViewProjection());

    std::erase_if(*watched, [](const Ref<RendererVisibility>& entry) { return !entry; });
    // By index, since a handler may add to the list.
    for (std::size_t i = 0; i < watched->size(); ++i) {
        RendererVisibility& entry = *(*watched)[i];
        if (!entry.IsActiveAndEnabled())
            continue;
        // With no camera drawing, as headless, nothing is seen, so nothing need be measured.
        bool isSeen = false;
        if (!views.empty()) {
            const Bounds bounds = entry.WorldBounds();
            // One camera must both touch the bounds and show the layer; two cameras that each meet
            // one condition do not count.
            isSeen = std::ranges::any_of(views, [&](const auto& view) {
                return view.second.Touches(bounds) && view.first->Shows(entry.Object().Layer());
            });
        }
        entry.Report(isSeen);
    }
}
