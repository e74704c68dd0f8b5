/*
 * Links each listed button to its language and colours the buttons by the current choice. A click
 * only sets the language in LocalizationDataTable; the colours follow from its LanguageChanged
 * event, so a change made elsewhere updates them too.
 */
#include "game/core/localization/LanguageSelector.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"

void LanguageSelector::LanguageEntry::Describe(Fields<LanguageEntry>& fields) {
    fields.Required("language", &LanguageEntry::language);
    fields.Required("button", &LanguageEntry::button);
}

REGISTER_COMPONENT(LanguageSelector) {
    fields.Required("languages", &LanguageSelector::languages);
    fields.Optional("selectedColor", &LanguageSelector::selectedColor);
    fields.Optional("deselectedColor", &LanguageSelector::deselectedColor);
}

void LanguageSelector::OnCreate() {
    for (const LanguageEntry& entry : languages)
        entry.button->Clicked.Subscribe(this, [this, language = entry.language] { OnLanguageClick(language); });
    // The event tells only of later changes, so the first colours are set here.
    RefreshVisuals();
    LocalizationDataTable::LanguageChanged->Subscribe(this, &LanguageSelector::RefreshVisuals);
}

void LanguageSelector::OnLanguageClick(SystemLanguage language) {
    LocalizationDataTable::SetCurrentLanguage(language);
}

void LanguageSelector::RefreshVisuals() {
    const SystemLanguage current = LocalizationDataTable::CurrentLanguage();
    // If the current language is not listed, every button that has a graphic gets the deselected
    // colour.
    for (const auto& [language, button] : languages)
        if (const Ref<Graphic> graphic = button->TargetGraphic())
            graphic->SetColor(language == current ? selectedColor : deselectedColor);
}
