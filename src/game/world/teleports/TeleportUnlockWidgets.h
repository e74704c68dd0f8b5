#pragma once

#include "engine/scene/Component.h"
#include "game/world/teleports/TeleportTasks.h"

class Label;
class ProgressBar;
class WasteButton;

/// The page of the unlock window for one kind of task, with the button that completes it.
class ATeleportUnlockWidget : public Component {
public:
    static void Describe(Fields<ATeleportUnlockWidget>& fields);

    /// The task must be of the widget's kind.
    void SetData(Ref<ATeleportTask> shown) { task = shown; }
    virtual void Refresh();

protected:
    void OnCreate() override;
    virtual void OnClick();

    template <class Kind>
    const Kind& TaskAs() const {
        return dynamic_cast<const Kind&>(*task);
    }

    Ref<WasteButton> completeButton;
    Ref<Label> buttonText;
    Ref<ATeleportTask> task;
};

/// What one slot of an inventory task asks for, and whether the hero has it.
class InventoryTaskSlotWidget : public Component {
public:
    static void Describe(Fields<InventoryTaskSlotWidget>& fields);

    void SetData(const InventoryTeleportTask::SlotInfo& info, bool isCorrect);

private:
    Ref<Label> elementText, tierText;
    Ref<SceneObject> correctIcon, wrongIcon;
};

/// The three slots of an InventoryTeleportTask.
class InventoryTeleportUnlockWidget : public ATeleportUnlockWidget {
public:
    static void Describe(Fields<InventoryTeleportUnlockWidget>& fields);

    void Refresh() override;

private:
    Ref<InventoryTaskSlotWidget> slot1Widget, slot2Widget, slot3Widget;
};

/// The progress of a PaySoulsTeleportTask.
class ReaperTeleportUnlockWidget : public ATeleportUnlockWidget {
public:
    static void Describe(Fields<ReaperTeleportUnlockWidget>& fields);

    void Refresh() override;

private:
    Ref<ProgressBar> progressBar;
};

/// Takes the Gold of a PayGoldTeleportTask, or leads to the shop for what is missing.
class GoblinTeleportUnlockWidget : public ATeleportUnlockWidget {
public:
    static void Describe(Fields<GoblinTeleportUnlockWidget>& fields);

    void Refresh() override;

private:
    void OnFirstFrame() override;
    void OnClick() override;
};
