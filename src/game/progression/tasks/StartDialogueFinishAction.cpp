/*
 * Opens the shared dialogue window on one configured dialogue and listens for its finish event;
 * the end of another dialogue is ignored, and the matching one ends the action.
 */
#include "engine/data/Fields.h"
#include "game/progression/tasks/AFinishAction.h"
#include "game/ui/dialogue/DialogueWindow.h"

/// Plays a dialogue, and is finished when that very dialogue is.
class StartDialogueFinishAction : public AFinishAction {
public:
    static void Describe(Fields<StartDialogueFinishAction>& fields);

private:
    void InvokeLocal() override {
        DialogueWindow& window = *DialogueWindow::Instance();
        // Subscribed before the dialogue is set and shown, so a finish raised during either call
        // would still be heard.
        window.DialogueFinished.Subscribe(this, &StartDialogueFinishAction::OnDialogueFinished);
        window.SetDialogue(dialogueInstance, 0);
        window.Open();
    }

    void OnDialogueFinished(const Asset<DialogueInstance>& dialogue) {
        if (dialogue != dialogueInstance)
            return;
        DialogueWindow::Instance()->DialogueFinished.Unsubscribe(this);
        Finish();
    }

    Asset<DialogueInstance> dialogueInstance;
};

REGISTER_TYPE(StartDialogueFinishAction) {
    fields.Base<AFinishAction>();
    fields.Required("dialogueInstance", &StartDialogueFinishAction::dialogueInstance);
}
