#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "game/core/localization/TabrixTable.h"

/// The numbers are saved.
NAMED_ENUM(SystemLanguage, Unknown = -1, Chinese = 6, English = 10, French = 14, German = 15, Italian = 21,
           Japanese = 22, Korean = 23, Russian = 30, Spanish = 34, Turkish = 37, Ukrainian = 38, ChineseSimplified = 40,
           ChineseTraditional = 41);

/// One key with its text in each language.
struct LocalizationDefComponent {
    /// The columns of its sheet: the key, then one for each language by its code.
    static void Describe(Fields<LocalizationDefComponent>& fields);

    /// The column of that language as it stands; a language without a column reads the English one.
    const std::string& GetText(SystemLanguage language) const;
    /// English where the translation is missing.
    const std::string& GetLocalizedText(SystemLanguage language) const;

    std::string key;
    std::string english, russian, german, french, japanese, korean, spanish, italian, turkish, chinese, ukrainian;
};

/// Every text of the game, gathered from the files of one folder (see docs/texts.md), and the player's language.
class LocalizationDataTable : public TabrixTable<LocalizationDefComponent> {
public:
    static void Describe(Fields<LocalizationDataTable>& fields);

    std::string SelectKey(const LocalizationDefComponent& item) const override { return item.key; }

    /// The one the player chose, else the device's.
    static SystemLanguage CurrentLanguage();
    /// Saves the choice and raises LanguageChanged, even for the language in use.
    static void SetCurrentLanguage(SystemLanguage language);

    static inline Global<Event<>> LanguageChanged;
};

/// A text of the data that carries its translations beside it, as a row of `assets/text` does:
/// `{EN: Home Meadow, DE: Heimatwiese, ...}`. `--check` wants all eleven, with the same markers.
struct TranslatedText {
    /// In the player's language.
    const std::string& Localized() const;
    bool IsEmpty() const { return texts.english.empty(); }

    LocalizationDefComponent texts;
};

DECLARE_CODEC(TranslatedText);
