/*
 * Turns the actions and variables registered with Console into buttons and editable rows on a
 * panel. The buttons and keys go through SetOpen, which rebuilds both lists and hides the display
 * on opening. While the panel is open, OnFrame rebuilds it after a reported change. Buttons and
 * rows keep a name only and ask Console by that name, so they hold no pointer to what was
 * registered.
 */
#include "game/devtools/console/DeveloperConsole.h"

#include "engine/base/Console.h"
#include "engine/base/Text.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "game/ui/settings/SettingsWindow.h"
#include "game/ui/windows/WindowsController.h"

#include <cmath>

REGISTER_COMPONENT(DeveloperTools) {
    fields.Required("tools", &DeveloperTools::tools);
}

void DeveloperTools::OnCreate() {
    if (Application::Options().isDeveloper)
        tools.Instantiate({.parent = &Object()});
}

REGISTER_COMPONENT(ConsoleVariableRow) {
    fields.Required("nameLabel", &ConsoleVariableRow::nameLabel);
    fields.Required("valueField", &ConsoleVariableRow::valueField);
}

void ConsoleVariableRow::OnCreate() {
    valueField->Submitted.Subscribe(this, &ConsoleVariableRow::Submit);
}

void ConsoleVariableRow::SetData(std::string variableName) {
    name = std::move(variableName);
    Object().SetName(name);
    nameLabel->SetText(name);
    ShowValue();
}

void ConsoleVariableRow::Submit(const std::string& typed) {
    // Text that gives no number, or gives infinity or NaN, is not stored.
    if (const auto value = Text::ParseDouble(typed); value && std::isfinite(*value))
        Console::Set(name, *value);
    // This runs after a refusal too, so the field goes back to the value that Console holds
    // instead of keeping the rejected text.
    ShowValue();
}

void ConsoleVariableRow::ShowValue() {
    // A name that Console no longer knows leaves the field's text as it is.
    if (const auto value = Console::Get(name))
        valueField->SetText(Text::General(*value));
}

REGISTER_COMPONENT(DeveloperConsole) {
    fields.Required("panel", &DeveloperConsole::panel);
    fields.Required("openButton", &DeveloperConsole::openButton);
    fields.Required("closeButton", &DeveloperConsole::closeButton);
    fields.Required("actionsContainer", &DeveloperConsole::actionsContainer);
    fields.Required("variablesContainer", &DeveloperConsole::variablesContainer);
    fields.Required("actionTemplate", &DeveloperConsole::actionTemplate);
    fields.Required("headingTemplate", &DeveloperConsole::headingTemplate);
    fields.Required("variableTemplate", &DeveloperConsole::variableTemplate);
}

void DeveloperConsole::OnCreate() {
    openButton->Clicked.Subscribe(this, [this] { SetOpen(!IsOpen()); });
    closeButton->Clicked.Subscribe(this, [this] { SetOpen(false); });
    // Only a mark is set, because rebuilding here would destroy the buttons, possibly the one
    // whose click is still being handled. Several changes in one frame also cost a single rebuild.
    Console::ListChanged().Subscribe(this, [this] { isOutdated = true; });
    panel->SetActive(false);
}

void DeveloperConsole::OnFirstFrame() {
    // The display's buttons leave no place free at every shape and stage of play, so the button waits in the
    // settings window, in the corner across from its close button.
    if (const Ref<SettingsWindow> settings = SettingsWindow::Instance())
        if (const Ref<SceneObject> frame = settings->Object().Find("Frame"))
            openButton->Object().SetParent(frame, SceneObject::Keep::LocalPlace);
}

bool DeveloperConsole::IsOpen() const {
    return panel->IsActiveSelf();
}

void DeveloperConsole::SetOpen(bool isOpen) {
    // The settings close before the display is hidden below, since a closing window can bring the
    // display back.
    if (const Ref<SettingsWindow> settings = SettingsWindow::Instance(); isOpen && settings && settings->IsVisible())
        settings->Close();
    panel->SetActive(isOpen);
    if (isOpen)
        Rebuild();
    // The display's counters and buttons would show, and take taps, around the panel.
    if (const Ref<WindowsController> windows = WindowsController::Instance()) {
        if (isOpen)
            windows->HideAllHUDObjects();
        else
            windows->ShowAllHUDObjects();
    }
}

void DeveloperConsole::OnFrame() {
    // Without the typing check, a backquote typed into a value field would close the panel.
    if (!Input::IsTyping() && (Input::WasKeyPressed(Key::Backquote) || Input::WasKeyPressed(Key::F1)))
        SetOpen(!IsOpen());
    // A window that the console opened brings the display back as it closes.
    if (const Ref<WindowsController> windows = WindowsController::Instance();
        IsOpen() && windows && !windows->IsHudHidden())
        windows->HideAllHUDObjects();
    // A component that registers later, or goes, shows on the next frame.
    if (IsOpen() && isOutdated)
        Rebuild();
}

void DeveloperConsole::Rebuild() {
    // Cleared before the lists are read, so a change reported during the rebuild marks them again.
    isOutdated = false;
    // Counting down keeps the remaining indexes valid whether a destroyed child leaves its
    // container at once or later.
    for (SceneObject* container : {&*actionsContainer, &*variablesContainer})
        for (int child = container->ChildCount() - 1; child >= 0; --child)
            container->Child(child).Destroy();

    std::string group = "Actions";
    headingTemplate.Instantiate({.parent = actionsContainer})->SetText(group);
    for (const Console::ActionView& action : Console::Actions()) {
        // A heading is added where the group differs from the last one, so a group's actions must
        // be neighbours: groups More, Test, More would give three headings. An action without a
        // group stays under the current heading.
        if (!action.group.empty() && action.group != group) {
            group = action.group;
            headingTemplate.Instantiate({.parent = actionsContainer})->SetText(group);
        }
        const Ref<Button> button = actionTemplate.Instantiate({.parent = actionsContainer});
        button->Object().SetName(action.name);
        button->Object().GetInChildren<Label>()->SetText(action.name);
        // The handler copies the name, as the loop's reference is gone by the time of a click.
        button->Clicked.Subscribe(this, [name = action.name] { Console::Run(name); });
    }
    for (const Console::VariableView& variable : Console::Variables())
        variableTemplate.Instantiate({.parent = variablesContainer})->SetData(variable.name);
}
