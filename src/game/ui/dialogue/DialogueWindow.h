#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Singleton.h"
#include "game/ui/dialogue/DialogueInstance.h"
#include "game/ui/windows/AWindow.h"

class Button;
class Image;
class IncrementalText;
class Label;

/// Plays a dialogue line by line, with its cutscenes. A tap completes the line that is being typed, or else goes on.
class DialogueWindow : public AWindow, public Singleton<DialogueWindow> {
public:
    static void Describe(Fields<DialogueWindow>& fields);

    /// Begins at that line; the caller then opens the window. Throws if there is no such line.
    void SetDialogue(Asset<DialogueInstance> dialogueInstance, int beginReplica);
    bool IsSparedByHideAll() const override { return true; }

    /// Raised after the last line, before the window closes. A handler may begin another dialogue.
    Event<Asset<DialogueInstance>> DialogueFinished;

private:
    void OnAwake() override;
    void OnStart() override;

    const Replica& Current() const { return currentDialogue->Replicas().at(currentReplica); }
    /// Hides the panel for the cutscene, if there is one; says whether its end must be waited for.
    bool AwaitCutscene(const std::optional<std::string>& key);
    void TryShowReplica();
    void ShowReplica();
    void OnClick();
    void OnCutsceneEnded(const std::string& key);
    void Advance();

    Ref<SceneObject> screen;
    Ref<Image> characterImage, emotionsImage;
    Ref<Label> nameText;
    Ref<IncrementalText> replicaText;
    Ref<Button> continueButton;

    Asset<DialogueInstance> currentDialogue;
    int currentReplica = 0;
    Sound speechSound{"backpackspeech", Output::Voices};
};
