#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

class Button;
class Label;
class TextField;

/// Brings the developer tools into each location, and only with --developer: without the flag nothing of them exists.
class DeveloperTools : public Component {
public:
    static void Describe(Fields<DeveloperTools>& fields);

private:
    void OnCreate() override;

    Prefab<> tools;
};

/// A variable of the console: its name and kind, and its value to type over.
class ConsoleVariableRow : public Component {
public:
    static void Describe(Fields<ConsoleVariableRow>& fields);

    void SetData(std::string variableName);

private:
    void OnCreate() override;
    void Submit(const std::string& typed);
    void ShowValue();

    Ref<Label> nameLabel;
    Ref<TextField> valueField;
    std::string name;
};

/// The developer console on screen: every action as a button, every variable with its value. The key ` or F1, or
/// the DEV button in the settings window, opens and closes it.
class DeveloperConsole : public Component {
public:
    static void Describe(Fields<DeveloperConsole>& fields);

    bool IsOpen() const;
    void SetOpen(bool isOpen);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void Rebuild();

    Ref<SceneObject> panel;
    Ref<Button> openButton, closeButton;
    Ref<SceneObject> actionsContainer, variablesContainer;
    Prefab<Button> actionTemplate;
    Prefab<Label> headingTemplate;
    Prefab<ConsoleVariableRow> variableTemplate;
    bool isOutdated = true;
};
