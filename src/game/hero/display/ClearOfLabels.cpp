/*
 * Keeps the shared list of enabled components in step with enabling and disabling, and turns a
 * model's world bounds into the screen box that moved labels are kept off.
 */
#include "game/hero/display/ClearOfLabels.h"

#include "engine/render/ModelRenderer.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

REGISTER_COMPONENT(ClearOfLabels) {}

void ClearOfLabels::OnEnable() {
    enabled->push_back(this);
}

void ClearOfLabels::OnDisable() {
    std::erase(*enabled, Ref<ClearOfLabels>(this));
}

std::optional<Box2> ClearOfLabels::ScreenBox() const {
    const Ref<ModelRenderer> model = Object().Get<ModelRenderer>();
    if (!model || !Object().IsActive())
        return std::nullopt;
    const Bounds& bounds = model->WorldBounds();
    if (bounds.IsEmpty())
        return std::nullopt;
    std::optional<Box2> box;
    // Bits 0, 1 and 2 choose max over min for x, y and z: corner 5 is max.x, min.y, max.z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point((corner & 1 ? bounds.max : bounds.min).x, (corner & 2 ? bounds.max : bounds.min).y,
                         (corner & 4 ? bounds.max : bounds.min).z);
        const std::optional<Vec2> seen = Screen::FromWorld(point);
        if (!seen)
            return std::nullopt;
        box = box ? Box2{glm::min(box->min, *seen), glm::max(box->max, *seen)} : Box2{*seen, *seen};
    }
    return box;
}
