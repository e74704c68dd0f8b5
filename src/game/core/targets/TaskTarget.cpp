#include "game/core/targets/TaskTarget.h"

#include "engine/animation/Tween.h"
#include "engine/base/Global.h"
#include "engine/scene/Register.h"
#include "engine/ui/Rect.h"

#include <algorithm>
#include <map>

namespace {

constexpr float bobSeconds = 0.75f;

Global<std::map<TaskTargetType, Ref<TaskTarget>>> uiTargetsInstances;

// An interface marker is placed from its anchor, which moves with the layout and the shape of the screen.
Vec3 LocationOf(const SceneObject& marker) {
    const Ref<Rect> rect = marker.Get<Rect>();
    return rect ? Vec3(rect->Offset(), 0) : marker.LocalPosition();
}

void PlaceAt(SceneObject& marker, Vec3 location) {
    if (const Ref<Rect> rect = marker.Get<Rect>())
        rect->SetOffset(location);
    else
        marker.SetLocalPosition(location);
}

/// Where an interface marker bobs from: above its target, unless another target stands there, as a button of the row
/// above does for one of a lower row, whose caption the marker would hide; then within its own target, its top at most
/// at the target's top.
Vec3 StartOf(const SceneObject& target, SceneObject& marker, Vec3 basic, Vec3 bob) {
    const Ref<Rect> own = target.Get<Rect>(), rect = marker.Get<Rect>();
    const Ref<SceneObject> row = target.Parent();
    if (!own || !rect || !row || own->Width() <= 0)
        return basic;
    const Box2 box = own->ScreenBounds();
    const float scale = box.Width() / own->Width();
    // The marker at the top of its bob, wherever it is now.
    const float top = rect->ScreenBounds().max.y + (basic.y + std::max(bob.y, 0.f) - rect->Offset().y) * scale;
    if (top <= box.max.y)
        return basic;
    for (int i = 0; i < row->ChildCount(); ++i) {
        const SceneObject& other = row->Child(i);
        const Ref<Rect> otherRect = &other == &target || !other.IsActive() ? nullptr : other.Get<Rect>();
        if (!otherRect || !other.Get<TaskTarget>())
            continue;
        const Box2 above = otherRect->ScreenBounds();
        if (above.min.y >= box.max.y - 1 && above.min.y < top && above.min.x < box.max.x && box.min.x < above.max.x)
            return basic - Vec3(0, (top - box.max.y) / scale, 0);
    }
    return basic;
}

} // namespace

REGISTER_COMPONENT(TaskTarget) {
    fields.Optional("targetType", &TaskTarget::targetType);
    fields.Optional("isShowOnce", &TaskTarget::isShowOnce);
    fields.Optional("guid", &TaskTarget::guid);
    fields.Optional("pointerObject", &TaskTarget::pointerObject);
    fields.Optional("moveOffset", &TaskTarget::moveOffset);
    fields.Rule(&TaskTarget::Check);
}

void TaskTarget::Check(const Checker& checker) const {
    if (isShowOnce && guid.empty())
        checker.Fault("a show-once target needs a guid to be saved under");
}

Ref<TaskTarget> TaskTarget::GetUITarget(TaskTargetType type) {
    const auto found = uiTargetsInstances->find(type);
    return found == uiTargetsInstances->end() ? nullptr : found->second;
}

void TaskTarget::OnCreate() {
    if (!pointerObject)
        return;
    if (targetType != TaskTargetType::Generic) {
        if (const Ref<TaskTarget> older = GetUITarget(targetType))
            older->Destroy();
        uiTargetsInstances->insert_or_assign(targetType, this);
    }
    basicLocation = LocationOf(*pointerObject);
    pointerObject->SetActive(false);
    if (isShowOnce)
        wasShown = SavedBool(guid, false).Persistent();
}

void TaskTarget::OnDestroy() {
    if (pointerObject)
        Tweens::Kill(pointerObject);
}

void TaskTarget::TryShowPointer() {
    if (!pointerObject || (wasShown.IsCreated() && wasShown.Value()))
        return;
    pointerObject->SetActive(true);
    Tweens::Kill(pointerObject);
    PlaceAt(*pointerObject, basicLocation);
    // The display's rows change as buttons come, so where it starts is looked at again as it bobs.
    Tweens::Progress(pointerObject, bobSeconds,
                     [this, marker = pointerObject, basic = basicLocation, offset = moveOffset](float progress) {
                         PlaceAt(*marker, StartOf(Object(), *marker, basic, offset) + offset * progress);
                     })
        .SetEase(Ease::InOutSine)
        .SetLoops(Tween::forever, LoopKind::Yoyo);
}

void TaskTarget::HidePointer() {
    if (!pointerObject)
        return;
    if (wasShown.IsCreated())
        wasShown.SetValue(true);
    pointerObject->SetActive(false);
}
