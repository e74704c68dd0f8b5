/*
 * Shows the state of a quest giver: broken or repaired, and which sign stands over it. The state
 * comes from the saved completion flag and from whether the bag can pay the price. Changes in the
 * bag refresh the signs, while payment is left to the derived class.
 */
#include "game/progression/quests/AQuestGiver.h"

#include "engine/scene/Register.h"
#include "game/economy/bag/Bag.h"
#include "game/world/TriggerArea.h"

void AQuestGiver::Describe(Fields<AQuestGiver>& fields) {
    fields.Required("triggerArea", &AQuestGiver::triggerArea);
    fields.Required("exclamationSign", &AQuestGiver::exclamationSign);
    fields.Required("questionSign", &AQuestGiver::questionSign);
    fields.Required("brokenVelkar", &AQuestGiver::brokenVelkar);
    fields.Required("repairedVelkar", &AQuestGiver::repairedVelkar);
    fields.Required("questKey", &AQuestGiver::questKey);
}

bool AQuestGiver::IsCanBeCompleted() const {
    return Bag::Instance()->CanWaste(requirementPrice);
}

void AQuestGiver::OnFirstFrame() {
    ApplySigns();
    brokenVelkar->SetActive(!IsCompleted());
    repairedVelkar->SetActive(IsCompleted());
    Bag::Instance()->CurrencyChanged.Subscribe(this, [this](Currency currency) {
        // Only currencies of the price can change the answer, and a completed giver shows no sign.
        if (!IsCompleted() && requirementPrice.Contains(currency))
            ApplySigns();
    });
}

// At most one sign is on: the exclamation mark when the price can be paid, the question mark when
// it cannot, neither once completed.
void AQuestGiver::ApplySigns() {
    exclamationSign->SetActive(!IsCompleted() && IsCanBeCompleted());
    questionSign->SetActive(!IsCompleted() && !IsCanBeCompleted());
}

void AQuestGiver::HideSigns() {
    exclamationSign->SetActive(false);
    questionSign->SetActive(false);
}

void AQuestGiver::ShowRepaired() {
    brokenVelkar->SetActive(false);
    repairedVelkar->SetActive(true);
}
