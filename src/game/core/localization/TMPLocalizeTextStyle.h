#pragma once

#include "engine/scene/Component.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/localization/TextKey.h"

class Label;

/// Keeps a label in the player's language, and looks texts up for code that builds its own.
class TMPLocalizeTextStyle : public Component {
public:
    static void Describe(Fields<TMPLocalizeTextStyle>& fields);

    /// The text of `key` in the current language with its markers filled in; the key itself if there is none.
    static std::string GetLocalizedString(std::string_view key, const TextVariables& variables = {});

    /// What all labels and lookups read. The LocalizationInitializer sets it.
    static inline Global<Asset<LocalizationDataTable>> DataTable;

    const std::string& Key() const { return value.key; }
    /// Replaces the variables too.
    void SetKey(std::string key, TextVariables newVariables = {});
    void SetVariable(const std::string& key, const Text::Argument& newValue);

    /// Renders the text now. A key that the table lacks is warned of and leaves the label as it is.
    void Apply();

private:
    void OnCreate() override;
    void OnEnable() override { Apply(); }

    /// By default the label of its own object.
    Ref<Label> target;
    TextKey value;
    TextVariables variables;
};

/// Hands the table to the labels. It must be created before any of them.
class LocalizationInitializer : public Component {
public:
    static void Describe(Fields<LocalizationInitializer>& fields);

private:
    void OnCreate() override;

    Asset<LocalizationDataTable> localizationDataTable;
};
