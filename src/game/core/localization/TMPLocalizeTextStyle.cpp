#include "game/core/localization/TMPLocalizeTextStyle.h"

#include "engine/base/Log.h"
#include "engine/scene/Register.h"

namespace {

std::optional<std::string> LookUp(std::string_view key, const TextVariables& variables) {
    const auto& table = *TMPLocalizeTextStyle::DataTable;
    const LocalizationDefComponent* row = table ? table->Find(key) : nullptr;
    if (!row)
        return std::nullopt;
    return StringUtils::Replace(row->GetLocalizedText(LocalizationDataTable::CurrentLanguage()), variables);
}

} // namespace

REGISTER_COMPONENT(TMPLocalizeTextStyle) {}

std::string TMPLocalizeTextStyle::GetLocalizedString(std::string_view key, const TextVariables& variables) {
    return LookUp(key, variables).value_or(std::string(key));
}

REGISTER_COMPONENT(LocalizationInitializer) {
    fields.Required("localizationDataTable", &LocalizationInitializer::localizationDataTable);
}

void LocalizationInitializer::OnCreate() {
    *TMPLocalizeTextStyle::DataTable = localizationDataTable;
}
