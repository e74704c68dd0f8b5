/*
 * Fills variables into the markers of a text, and reads and writes text keys as plain strings.
 * Localized goes through TMPLocalizeTextStyle, which comes back to Replace for the markers. During
 * a check, reading a key also verifies that the table has it.
 */
#include "game/core/localization/TextKey.h"

#include "engine/data/Fields.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"

namespace {

/// A check runs no scene, so no initializer has said which table is in use.
constexpr const char* checkedTable = "data/Localization";

} // namespace

void TextVariable::Describe(Fields<TextVariable>& fields) {
    fields.Required("key", &TextVariable::key);
    fields.Required("value", &TextVariable::value);
}

std::string StringUtils::Replace(std::string_view line, const TextVariables& variables) {
    std::string result;
    for (std::size_t open; (open = line.find('<')) != line.npos;) {
        result += line.substr(0, open);
        line.remove_prefix(open + 1);
        // The ">" must follow the key directly, so "level" does not match "<level2>".
        const auto match = std::ranges::find_if(variables, [&](const TextVariable& variable) {
            return line.starts_with(variable.key) && line.substr(variable.key.size()).starts_with('>');
        });
        if (match == variables.end()) {
            // Only the "<" is passed over, so "<<level>" with level 5 still becomes "<5".
            result += '<';
        } else {
            // The value goes straight to the result and is not searched again.
            result += match->value;
            line.remove_prefix(match->key.size() + 1);
        }
    }
    return result += line;
}

std::string TextKey::Localized(const TextVariables& variables) const {
    return TMPLocalizeTextStyle::GetLocalizedString(key, variables);
}

void Codec<TextKey>::Read(const Node& node, TextKey& value, Reader& reader) {
    Codec<std::string>::Read(node, value.key, reader);
    LocalizationDefComponent row;
    // The order matters: outside a check the table is not touched, and an empty key is allowed.
    if (Checker::IsChecking() && !value.key.empty()
        && !Asset<LocalizationDataTable>(checkedTable)->SelfApi().TryGetValue(value.key, row))
        Assets::Fault(node, fmt::format("no file in assets/text has the key '{}'", value.key));
}

Node Codec<TextKey>::Write(const TextKey& value) {
    return Node::Scalar(value.key);
}
