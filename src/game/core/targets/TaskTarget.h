#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Targets.h"

class Checker;

/// Base of whatever a task can point at: it owns a marker that bobs above it while the task does.
/// A derived class that overrides OnCreate or OnDestroy calls the one here.
class TaskTarget : public Component {
public:
    static void Describe(Fields<TaskTarget>& fields);

    /// The interface target of that type; false when there is none, or it has gone with its location.
    static Ref<TaskTarget> GetUITarget(TaskTargetType type);

    TaskTargetType TargetType() const { return targetType; }
    void TryShowPointer();
    /// A show-once target never shows its marker after this.
    void HidePointer();

protected:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<SceneObject> pointerObject;
    Vec3 moveOffset{0};

private:
    void Check(const Checker& checker) const;

    TaskTargetType targetType = TaskTargetType::Generic;
    bool isShowOnce = false;
    /// The save key of a show-once target.
    std::string guid;

    Vec3 basicLocation{0};
    SavedBool wasShown;
};
