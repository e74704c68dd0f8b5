#pragma once

#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Price.h"

class TriggerArea;

/// A broken character of the age map that asks for goods. Its sign shows whether the bag holds them; paid, it stands
/// repaired.
class AQuestGiver : public Component {
public:
    static void Describe(Fields<AQuestGiver>& fields);

    bool IsCompleted() const { return isCompleted.Value(); }
    bool IsCanBeCompleted() const;
    const Price& RequirementPrice() const { return requirementPrice; }
    const std::string& QuestKey() const { return questKey; }

protected:
    /// Shows it broken or repaired, and keeps the sign in step with the bag.
    void OnFirstFrame() override;
    void ApplySigns();
    void HideSigns();
    void ShowRepaired();

    Ref<TriggerArea> triggerArea;
    Ref<SceneObject> exclamationSign, questionSign, brokenVelkar, repairedVelkar;
    std::string questKey;
    Price requirementPrice;
    SavedBool isCompleted;
};
