/*
 * Keeps a condition's saved completion flag and its translated description, and announces changes
 * to both. Derived kinds report through Complete and UpdateDescription, while Unlocks applies the
 * same steps to a host's whole list.
 */
#include "game/core/unlocks/AUnlockCondition.h"

#include "engine/base/Strings.h"
#include "engine/data/Fields.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"

void AUnlockCondition::Describe(Fields<AUnlockCondition>& fields) {
    fields.Optional("customDescription", &AUnlockCondition::customDescription);
}

void AUnlockCondition::Initialize(const std::string& newId) {
    id = newId;
    isCompleted = SavedBool(StateSaveKey + id, false);
    currentDescription = HasCustomDescription() ? CustomText() : "";
    LocalizationDataTable::LanguageChanged->Subscribe(this, &AUnlockCondition::OnLanguageChanged);
}

void AUnlockCondition::Dispose() {
    id.clear();
    currentDescription.clear();
    // Without a created variable, IsCompleted answers false again until the next Initialize.
    isCompleted = {};
    Completed.Clear();
    LocalizationDataTable::LanguageChanged->Unsubscribe(this);
}

void AUnlockCondition::OnLanguageChanged() {
    if (HasCustomDescription())
        UpdateDescription(CustomText());
}

void AUnlockCondition::UpdateDescription(std::string newDescription) {
    currentDescription = std::move(newDescription);
    DescriptionUpdated.Raise();
}

void AUnlockCondition::Complete() {
    // The flag is set before the event, so a listener that asks IsCompleted or FirstIncomplete
    // sees the new state.
    isCompleted.SetValue(true);
    Completed.Raise();
}

std::string AUnlockCondition::CustomText() const {
    return TMPLocalizeTextStyle::GetLocalizedString(Strings::Replace(customDescription.key, " ", ""));
}

void Unlocks::Initialize(const UnlockConditions& conditions, const std::string& hostId) {
    // The position becomes part of the save key, so reordering a host's list would hand the saved
    // states to other conditions.
    for (std::size_t i = 0; i < conditions.size(); ++i)
        conditions[i]->Initialize(hostId + std::to_string(i));
}

void Unlocks::Dispose(const UnlockConditions& conditions) {
    for (const auto& condition : conditions)
        condition->Dispose();
}

Ref<AUnlockCondition> Unlocks::FirstIncomplete(const UnlockConditions& conditions) {
    for (const auto& condition : conditions)
        if (!condition->IsCompleted())
            return condition.get();
    return nullptr;
}
