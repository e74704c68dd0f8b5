#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/core/localization/LocalizationDataTable.h"

class Button;

/// A set of buttons that choose the language, with that of the one in use lit.
class LanguageSelector : public Component {
public:
    struct LanguageEntry {
        static void Describe(Fields<LanguageEntry>& fields);

        SystemLanguage language = SystemLanguage::English;
        Ref<Button> button;
    };

    static void Describe(Fields<LanguageSelector>& fields);

    void OnLanguageClick(SystemLanguage language);
    void RefreshVisuals();

private:
    void OnCreate() override;

    std::vector<LanguageEntry> languages;
    Color selectedColor;
    Color deselectedColor{0.5f, 0.5f, 0.5f};
};
