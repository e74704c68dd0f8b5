#include "game/core/targets/TaskTarget.h"

#include "engine/animation/Tween.h"
#include "engine/base/Global.h"
#include "engine/scene/Register.h"
#include "engine/ui/Rect.h"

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
    Tweens::Progress(pointerObject, bobSeconds,
                     [marker = pointerObject, start = basicLocation, offset = moveOffset](float progress) {
                         PlaceAt(*marker, start + offset * progress);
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
