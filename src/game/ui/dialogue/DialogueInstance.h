#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/ui/paint/Sprite.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/ui/cutscenes/CutscenesHandler.h"

#include <optional>

class Checker;

/// How one emotion looks.
struct EmotionData {
    static void Describe(Fields<EmotionData>& fields);

    Sprite emotionSprite;
};

/// The expressions that can be laid over a character's face, by name.
class DialogueEmotionsSet : public Owner {
public:
    static void Describe(Fields<DialogueEmotionsSet>& fields);

    /// Null for an unknown name.
    const EmotionData* TryGetEmotionData(const std::string& name) const { return emotions.Find(name); }
    /// Throws for an unknown name.
    const Sprite& GetEmotionData(const std::string& name) const { return emotions.At(name).emotionSprite; }

private:
    OrderedMap<std::string, EmotionData> emotions;
};

/// Somebody who speaks in dialogues.
struct DialogueCharacter : Owner {
    static void Describe(Fields<DialogueCharacter>& fields);

    /// Data, not a text key: its translations stand beside it, as the lines' do.
    TranslatedText displayedName;
    Sprite faceSprite;
    Asset<DialogueEmotionsSet> emotionsSet;
};

/// One line of a dialogue, with the cutscenes around it, in the player's language.
class Replica {
public:
    static void Describe(Fields<Replica>& fields);

    const std::string& CharacterName() const { return actingCharacter->displayedName.Localized(); }
    const Sprite& FaceSprite() const { return actingCharacter->faceSprite; }
    const Sprite& EmotionSprite() const { return actingCharacter->emotionsSet->GetEmotionData(emotion); }
    const std::string& Text() const { return text.Localized(); }

    /// Each is empty where no cutscene plays.
    std::optional<std::string> BeforeCutsceneKey() const { return IfPlayed(beforeCutsceneKey); }
    std::optional<std::string> ParallelCutsceneKey() const { return IfPlayed(parallelCutsceneKey); }
    std::optional<std::string> AfterCutsceneKey() const { return IfPlayed(afterCutsceneKey); }

private:
    std::optional<std::string> IfPlayed(const std::string& key) const;
    void CheckEmotion(const Checker& checker) const;
    void CheckCutscenes(const Checker& checker) const;

    Asset<DialogueCharacter> actingCharacter;
    std::string emotion;
    TranslatedText text;
    bool isPlayCutscene = false;
    std::string beforeCutsceneKey = CutscenesHandler::noCutscene;
    std::string parallelCutsceneKey = CutscenesHandler::noCutscene;
    std::string afterCutsceneKey = CutscenesHandler::noCutscene;
};

/// A dialogue: its lines, in order.
class DialogueInstance : public Owner {
public:
    static void Describe(Fields<DialogueInstance>& fields);

    const std::vector<Replica>& Replicas() const { return replicas; }

private:
    std::vector<Replica> replicas;
};
