#pragma once

#include "engine/base/Text.h"
#include "engine/data/Codec.h"

#include <string>
#include <string_view>
#include <vector>

template <class T>
class Fields;

/// What replaces the marker `<key>` in a text. Numbers are written as the player's device writes them.
struct TextVariable {
    static void Describe(Fields<TextVariable>& fields);

    TextVariable() = default;
    TextVariable(std::string key, const Text::Argument& value)
        : key(std::move(key)), value(Text::Format("{0}", value)) {}

    std::string key;
    std::string value;
};
/// Written in place as `{{"level", 5}, {"name", name}}`.
using TextVariables = std::vector<TextVariable>;

namespace StringUtils {

/// Fills in the markers in one pass: what a value holds is left alone, and so is a `<` that starts no known marker.
std::string Replace(std::string_view line, const TextVariables& variables);

} // namespace StringUtils

/// A field that names a text of the localization table. `--check` reports a key that the table lacks.
struct TextKey {
    /// In the current language.
    std::string Localized(const TextVariables& variables = {}) const;
    bool operator==(const TextKey&) const = default;

    std::string key;
};

DECLARE_CODEC(TextKey);
