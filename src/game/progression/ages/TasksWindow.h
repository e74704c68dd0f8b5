#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"

class AgeTaskPanel;
class ATaskObjective;
class Button;
class Label;

/// One task of the tasks list: what it asks, what it pays, and a button that collects it once it is finished.
class TaskPanel : public Component {
public:
    static void Describe(Fields<TaskPanel>& fields);

    void SetData(Ref<ATaskObjective> newTask);
    void ApplyLocalization();
    Ref<ATaskObjective> Task() const { return task; }

    /// Carries the task's id.
    Event<std::string> Collected;

private:
    void OnCreate() override;
    void OnEnable() override { ApplyLocalization(); }
    void OnCollectClick();
    void Unbind();

    Ref<Label> rewardText, descriptionText;
    Ref<Button> collectButton;
    Ref<ATaskObjective> task;
};

/// The next few uncollected tasks of the chain, dropped down over the head-up display's task panel, with the price of
/// the next age. Once opened, it shows itself again when one of its tasks is collected or the age is paid, so that the
/// player sees what comes next. It is part of the head-up display, so it hides while a window is open.
class TasksWindow : public Component, public Singleton<TasksWindow> {
public:
    static void Describe(Fields<TasksWindow>& fields);

    void Open();
    void Close();
    bool IsOpen() const;

    /// The shown panels, in their order.
    std::vector<Ref<TaskPanel>> Panels() const;

private:
    void OnCreate() override;
    void OnListChanged();

    Ref<AgeTaskPanel> agePanel;
    Prefab<TaskPanel> panelPrefab;
    Ref<SceneObject> panelsContainer;
    Ref<Button> closeButton;
    int showedTasksCount = 3;

    /// They only grow.
    std::vector<Ref<TaskPanel>> currentPanels;
};

/// The head-up display's button that drops the tasks list down. Where there is no chain it hides, as the task panel
/// does.
class TasksListButton : public Component {
public:
    static void Describe(Fields<TasksListButton>& fields);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
};
