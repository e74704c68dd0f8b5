/*
 * Steps through the replicas of one dialogue and unlocks scene objects when a dialogue ends.
 * SetDialogue picks the starting replica; from there control alternates between clicks and the
 * ends of cutscenes. A replica passes through an optional cutscene before it, its typed text, and
 * an optional cutscene after it, and then Advance moves on. The pair of currentDialogue and
 * currentReplica is the whole state, so whoever resumes after a wait reads it anew through
 * Current. DialogueLockedObject listens to DialogueFinished and remembers the result in a saved
 * flag.
 */
#include "game/ui/dialogue/DialogueWindow.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/saves/SavedVar.h"
#include "game/ui/dialogue/IncrementalText.h"

REGISTER_COMPONENT(DialogueWindow) {
    fields.Base<AWindow>();
    fields.Required("screen", &DialogueWindow::screen);
    fields.Required("characterImage", &DialogueWindow::characterImage);
    fields.Required("emotionsImage", &DialogueWindow::emotionsImage);
    fields.Required("nameText", &DialogueWindow::nameText);
    fields.Required("replicaText", &DialogueWindow::replicaText);
    fields.Required("continueButton", &DialogueWindow::continueButton);
}

void DialogueWindow::OnAwake() {
    Service<DialogueWindow>::Replace(this);
    AWindow::OnAwake();
    continueButton->Clicked.Subscribe(this, &DialogueWindow::OnClick);
}

void DialogueWindow::OnStart() {
    if (const Ref<CutscenesHandler> handler = CutscenesHandler::Instance())
        handler->CutsceneEnded.Subscribe(this, &DialogueWindow::OnCutsceneEnded);
}

void DialogueWindow::SetDialogue(Asset<DialogueInstance> dialogueInstance, int beginReplica) {
    // Checked before anything is assigned, so a throw leaves a running dialogue as it was. With
    // three replicas 0 to 2 pass and 3 throws; an empty dialogue rejects every index.
    if (beginReplica < 0 || beginReplica >= std::ssize(dialogueInstance->Replicas()))
        throw std::out_of_range(fmt::format("{} has no line {}", dialogueInstance.Path(), beginReplica));
    currentDialogue = std::move(dialogueInstance);
    currentReplica = beginReplica;
    TryShowReplica();
}

bool DialogueWindow::AwaitCutscene(const std::optional<std::string>& key) {
    const Ref<CutscenesHandler> handler = CutscenesHandler::Instance();
    // False tells the caller to go on by itself, so a dialogue without a key or without a handler
    // simply skips the wait.
    if (!key || !handler)
        return false;
    // Hidden before Play, so that if the cutscene ended within that call, the panel shown by
    // ShowReplica would stay visible.
    screen->SetActive(false);
    handler->Play(*key, true);
    return true;
}

void DialogueWindow::TryShowReplica() {
    if (!AwaitCutscene(Current().BeforeCutsceneKey()))
        ShowReplica();
}

void DialogueWindow::ShowReplica() {
    const Replica& replica = Current();
    screen->SetActive(true);
    // Nothing waits for this cutscene: the text appears and can be clicked through while it runs.
    if (const auto key = replica.ParallelCutsceneKey(); key && CutscenesHandler::Instance())
        CutscenesHandler::Instance()->Play(*key, false);
    characterImage->SetSprite(replica.FaceSprite());
    emotionsImage->SetSprite(replica.EmotionSprite());
    nameText->SetText(replica.CharacterName());
    replicaText->SetText(replica.Text());
    speechSound.Play();
}

// While text is typing, a click only completes it. The next click starts the closing cutscene, and
// then OnCutsceneEnded calls Advance, or else Advance is called here.
void DialogueWindow::OnClick() {
    if (replicaText->IsWriting())
        replicaText->ForceFinish();
    else if (!AwaitCutscene(Current().AfterCutsceneKey()))
        Advance();
}

void DialogueWindow::OnCutsceneEnded(const std::string& key) {
    // Cutscenes may also end when no dialogue is running, and Current needs one.
    if (!currentDialogue)
        return;
    // A missing key equals no string, so a replica without cutscenes ignores every ending.
    if (key == Current().BeforeCutsceneKey())
        ShowReplica();
    else if (key == Current().AfterCutsceneKey())
        Advance();
}

void DialogueWindow::Advance() {
    // From the last of three replicas the index goes from 2 to 3, which is not below 3, so the
    // dialogue is over.
    if (++currentReplica < std::ssize(currentDialogue->Replicas())) {
        TryShowReplica();
        return;
    }
    if (const Ref<CutscenesHandler> handler = CutscenesHandler::Instance())
        handler->StopCurrent();
    // A handler that fails must not leave the player in a window with nothing more to say.
    Log::Guard([this] { DialogueFinished.Raise(std::exchange(currentDialogue, {})); });
    // The exchange emptied currentDialogue before the handlers ran. If it is set now, a handler
    // has called SetDialogue and the window must stay open.
    if (!currentDialogue)
        Close();
}

/// Keeps its object hidden until a dialogue has been played to its end. Author the object active.
class DialogueLockedObject : public Component {
public:
    static void Describe(Fields<DialogueLockedObject>& fields);

private:
    static constexpr const char* StateSaveKey = "dialogue_locked_object_state";

    void OnFirstFrame() override;
    void OnDialogueFinished(const Asset<DialogueInstance>& dialogue);

    Asset<DialogueInstance> instance;
    SavedBool state;
};

REGISTER_COMPONENT(DialogueLockedObject) {
    fields.Required("instance", &DialogueLockedObject::instance);
}

void DialogueLockedObject::OnFirstFrame() {
    // The local position at this moment identifies the object in the saves, so it has to be the
    // same in every session.
    state = SavedBool(StateSaveKey + Text::PositionKey(Object().LocalPosition()), false);
    Object().SetActive(state.Value());
    // Subscribed even when the object has just been hidden, since this event is what shows it
    // again. The window must be registered by now.
    DialogueWindow::Instance()->DialogueFinished.Subscribe(this, &DialogueLockedObject::OnDialogueFinished);
}

void DialogueLockedObject::OnDialogueFinished(const Asset<DialogueInstance>& dialogue) {
    if (state.Value() || dialogue != instance)
        return;
    state.SetValue(true);
    Object().SetActive(true);
}
