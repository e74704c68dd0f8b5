#pragma once

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

class CanvasGroup;

/// The pulsing badge on a button or a tab: urgent, a mere reminder, or hidden.
class NotificationTag : public Component {
public:
    NESTED_ENUM(TagState, Disabled, Reminder, Main);

    static void Describe(Fields<NotificationTag>& fields);

    TagState State() const { return tagState; }
    void ShowMain() { SetState(TagState::Main); }
    void ShowReminder() { SetState(TagState::Reminder); }
    void Hide() { SetState(TagState::Disabled); }

private:
    void OnCreate() override;
    void SetState(TagState state);

    /// Covers the urgent look.
    Ref<SceneObject> reminder;
    Ref<CanvasGroup> canvasGroup;
    TagState tagState = TagState::Disabled;
};
