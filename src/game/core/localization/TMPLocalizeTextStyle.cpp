/*
 * Turns text keys into text of the current language and puts it on a label. Apply and
 * GetLocalizedString share one look-up, which reads the global table set by
 * LocalizationInitializer and then fills in the markers. Apply runs on enabling, after a change of
 * key or variable, and when the language changes.
 */
#include "game/core/localization/TMPLocalizeTextStyle.h"

#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"

namespace {

// Nothing comes back both for a table that is not set and for a key without a row, so Apply tests
// the table itself to word its warning.
std::optional<std::string> LookUp(std::string_view key, const TextVariables& variables) {
    const auto& table = *TMPLocalizeTextStyle::DataTable;
    LocalizationDefComponent row;
    if (!table || !table->SelfApi().TryGetValue(key, row))
        return std::nullopt;
    return StringUtils::Replace(row.GetLocalizedText(LocalizationDataTable::CurrentLanguage()), variables);
}

} // namespace

REGISTER_COMPONENT(TMPLocalizeTextStyle) {
    fields.Optional("target", &TMPLocalizeTextStyle::target);
    fields.Optional("value", &TMPLocalizeTextStyle::value);
    fields.Optional("variables", &TMPLocalizeTextStyle::variables);
}

std::string TMPLocalizeTextStyle::GetLocalizedString(std::string_view key, const TextVariables& variables) {
    return LookUp(key, variables).value_or(std::string(key));
}

void TMPLocalizeTextStyle::OnCreate() {
    LocalizationDataTable::LanguageChanged->Subscribe(this, &TMPLocalizeTextStyle::Apply);
}

void TMPLocalizeTextStyle::SetKey(std::string key, TextVariables newVariables) {
    value.key = std::move(key);
    variables = std::move(newVariables);
    Apply();
}

void TMPLocalizeTextStyle::SetVariable(const std::string& key, const Text::Argument& newValue) {
    // A known key is overwritten in place: Replace takes the first match, so an appended twin
    // would never show.
    if (const auto known = std::ranges::find(variables, key, &TextVariable::key); known != variables.end())
        *known = {key, newValue};
    else
        variables.emplace_back(key, newValue);
    Apply();
}

void TMPLocalizeTextStyle::Apply() {
    if (Key().empty())
        return;
    // Resolved at the first Apply that has a key, then kept.
    if (!target)
        target = Object().Require<Label>();
    if (!*DataTable)
        Log::Warning("LocalizationDataTable is null ({})", Object().Path());
    else if (auto text = LookUp(Key(), variables))
        target->SetText(std::move(*text));
    else
        Log::Warning("Localization key '{}' not found ({})", Key(), Object().Path());
}

REGISTER_COMPONENT(LocalizationInitializer) {
    fields.Required("localizationDataTable", &LocalizationInitializer::localizationDataTable);
}

void LocalizationInitializer::OnCreate() {
    *TMPLocalizeTextStyle::DataTable = localizationDataTable;
}
