/*
 * Reads dialogues, their characters and emotions from data, and checks them while doing so. Each
 * Replica checks that its character has the named emotion and that its cutscenes exist in some
 * scene and do not repeat. IfPlayed decides which cutscene keys count, both for these checks and
 * for the public key getters, so the two cannot disagree.
 */
#include "game/ui/dialogue/DialogueInstance.h"

#include "engine/data/Fields.h"

#include <set>

namespace {

// Searches the node itself, then its items, then its list of children, each in the same way, so a
// handler is found however deep in the scene it sits.
bool DeclaresCutscene(const Node& node, const std::string& key) {
    if (!node["CutscenesHandler"]["cutscenePlayers"][key].IsNull())
        return true;
    return std::ranges::any_of(node.Items(), [&](const Node& item) { return DeclaresCutscene(item, key); })
           || (node["children"].IsList() && DeclaresCutscene(node["children"], key));
}

/// It goes by the files' text, since a dialogue is read before the scenes or in the middle of one.
bool IsCutsceneOfAnyScene(const std::string& key) {
    // Stops at the first scene that declares the key. An unknown key costs a walk through all the
    // scenes.
    return std::ranges::any_of(Assets::List("scenes"),
                               [&](const std::string& path) { return DeclaresCutscene(Assets::Load(path), key); });
}

} // namespace

void EmotionData::Describe(Fields<EmotionData>& fields) {
    fields.Required("emotionSprite", &EmotionData::emotionSprite);
}

REGISTER_TYPE(DialogueEmotionsSet) {
    fields.Required("emotions", &DialogueEmotionsSet::emotions);
}

REGISTER_TYPE(DialogueCharacter) {
    fields.Required("displayedName", &DialogueCharacter::displayedName);
    fields.Required("faceSprite", &DialogueCharacter::faceSprite);
    fields.Required("emotionsSet", &DialogueCharacter::emotionsSet);
}

void Replica::Describe(Fields<Replica>& fields) {
    fields.Required("actingCharacter", &Replica::actingCharacter);
    fields.Required("emotion", &Replica::emotion);
    fields.Required("text", &Replica::text);
    fields.Optional("isPlayCutscene", &Replica::isPlayCutscene);
    fields.Optional("beforeCutsceneKey", &Replica::beforeCutsceneKey);
    fields.Optional("parallelCutsceneKey", &Replica::parallelCutsceneKey);
    fields.Optional("afterCutsceneKey", &Replica::afterCutsceneKey);
    fields.Rule(&Replica::CheckEmotion);
    fields.Rule(&Replica::CheckCutscenes);
}

// A key counts only if the line plays cutscenes and the key is not "None". With isPlayCutscene
// false, even a key such as "intro" gives an empty result.
std::optional<std::string> Replica::IfPlayed(const std::string& key) const {
    return isPlayCutscene && key != CutscenesHandler::noCutscene ? std::optional(key) : std::nullopt;
}

void Replica::CheckEmotion(const Checker& checker) const {
    // A missing character or emotion set is passed over here, because there is nothing to look the
    // emotion up in.
    if (actingCharacter && actingCharacter->emotionsSet && !actingCharacter->emotionsSet->TryGetEmotionData(emotion))
        checker.Fault(fmt::format("{} has no emotion '{}'", CharacterName(), emotion));
}

void Replica::CheckCutscenes(const Checker& checker) const {
    std::set<std::string> seen;
    // Only keys that will play are compared, so "None" may stand in several places. For "intro",
    // "None", "intro", the second is skipped and the third is a fault.
    for (const auto& key : {BeforeCutsceneKey(), ParallelCutsceneKey(), AfterCutsceneKey()}) {
        if (!key)
            continue;
        // The window tells by the key which of them has ended.
        if (!seen.insert(*key).second)
            checker.Fault(fmt::format("the cutscene '{}' plays twice in one line", *key));
        else if (!IsCutsceneOfAnyScene(*key))
            checker.Fault(fmt::format("no scene's CutscenesHandler has the cutscene '{}'", *key));
    }
}

REGISTER_TYPE(DialogueInstance) {
    fields.Required("replicas", &DialogueInstance::replicas);
    // An empty list satisfies the required field above, so the number of lines needs a rule of its
    // own.
    fields.Rule([](const DialogueInstance& dialogue, const Checker& checker) {
        if (dialogue.replicas.empty())
            checker.Fault("a dialogue needs a line");
    });
}
