/*
 * Walks through UTF-8 text once, turning tags into styles and the rest into characters. Parser
 * keeps a stack each for size, rise, weight and colour; a character takes the values on top at
 * that moment, so a tag affects only what follows it. Parse, Plain and VerifySprites run the same
 * parser with different callbacks, and so agree on what counts as a tag.
 */
#include "engine/ui/text/RichText.h"

#include "engine/base/Strings.h"
#include "engine/data/Codec.h"
#include "engine/ui/paint/Sprite.h"

#include <bit>

namespace {

using RichText::Character;

// Drops whatever follows the closing quote, so a sprite tag's trailing index is ignored. Without a
// pair of quotes the text is returned whole.
std::string_view Unquote(std::string_view text) {
    const auto end = text.find('"', 1);
    return text.starts_with('"') && end != std::string_view::npos ? text.substr(1, end - 1) : text;
}

/// "12", "1.5em" or "150%".
std::optional<float> ParseLength(std::string_view text, float em) {
    // With an em of 40, both "1.5em" and "150%" give 60, while "12" stays 12.
    float unit = 1;
    if (text.ends_with("em")) {
        unit = em;
        text.remove_suffix(2);
    } else if (text.ends_with('%')) {
        unit = em / 100;
        text.remove_suffix(1);
    }
    // A number formatted for display may have a decimal comma.
    std::string digits(text);
    std::ranges::replace(digits, ',', '.');
    const auto number = Strings::Parse<float>(digits);
    return number && std::isfinite(*number) ? std::optional(*number * unit) : std::nullopt;
}

/// The values of one kind of tag, innermost last.
template <class T>
class TagStack {
public:
    explicit TagStack(T outermost) : values{outermost} {}

    const T& Outermost() const { return values.front(); }
    T Current() const { return values.back(); }

    bool Open(const std::optional<T>& value) {
        if (value)
            values.push_back(*value);
        return value.has_value();
    }
    // The outermost value is never removed, so Current has something to return. A stray closing
    // tag still counts as known and vanishes from the text.
    bool Close() {
        if (values.size() > 1)
            values.pop_back();
        return true;
    }

private:
    std::vector<T> values;
};

class Parser {
public:
    Parser(float size, bool bold) : size(size), bold(bold) {}

    /// Calls `emit(character, source)` for each character.
    void Run(std::string_view text, const auto& emit) {
        while (!text.empty()) {
            const std::string_view before = text;
            Character character{0, size.Current(), rise.Current(), bold.Current(), color.Current(), {}};
            // A tag that only changes the style leaves the code at 0, and nothing is emitted. Each
            // pass takes at least one byte, so the loop ends.
            if (!TakeTag(text, character))
                character.code = RichText::TakeCharacter(text);
            if (character.code)
                emit(std::move(character), before.substr(0, before.size() - text.size()));
        }
    }

private:
    bool TakeTag(std::string_view& text, Character& character) {
        // The search also stops at a second "<": in "a <b <b>" only the last "<b>" is a tag.
        const auto end = text.starts_with('<') ? text.find_first_of("<>", 1) : std::string_view::npos;
        if (end == std::string_view::npos || text[end] != '>')
            return false;
        const std::string_view tag = text.substr(1, end - 1);
        const auto equals = tag.find('=');
        const bool isKnown = equals == std::string_view::npos
                                 ? Apply(tag)
                                 : Apply(tag.substr(0, equals), Unquote(tag.substr(equals + 1)), character);
        // An unknown tag stays in the text; Run then takes its "<" as an ordinary character and
        // reads on from there.
        if (isKnown)
            text.remove_prefix(end + 1);
        return isKnown;
    }

    bool Apply(std::string_view tag) {
        return (tag == "b" && bold.Open(true)) || (tag == "/b" && bold.Close()) || (tag == "/color" && color.Close())
               || (tag == "/size" && size.Close()) || (tag == "/voffset" && rise.Close());
    }

    bool Apply(std::string_view name, std::string_view value, Character& character) {
        if (name == "sprite" && !value.empty()) {
            character.code = RichText::spriteCharacter;
            character.sprite = value;
            return true;
        }
        if (name == "color") {
            const auto parsed = value.starts_with('#') ? Color::FromHex(value) : Palette::Find(value);
            return parsed && color.Open(parsed);
        }
        if (name == "size") {
            // Relative sizes refer to the outermost size, so they do not compound: from 40, 50%
            // inside 200% gives 20. An offset refers to the current size instead. An unreadable
            // length is empty, which compares as less than 0 and is refused.
            const auto length = ParseLength(value, size.Outermost());
            return length >= 0 && size.Open(length);
        }
        return name == "voffset" && rise.Open(ParseLength(value, size.Current()));
    }

    TagStack<float> size;
    TagStack<float> rise{0};
    TagStack<bool> bold;
    TagStack<std::optional<Color>> color{std::nullopt};
};

} // namespace

std::vector<Character> RichText::Parse(std::string_view text, float size, bool bold) {
    std::vector<Character> characters;
    Parser(size, bold).Run(text, [&](Character next, std::string_view) { characters.push_back(std::move(next)); });
    return characters;
}

std::string RichText::Plain(std::string_view text) {
    std::string plain;
    Parser(1, false).Run(text, [&](const Character& next, std::string_view source) {
        plain += next.sprite.empty() ? std::string(source) : "[" + next.sprite + "]";
    });
    return plain;
}

void RichText::VerifySprites(std::string_view text) {
    if (text.find("<sprite") == std::string_view::npos)
        return;
    Parser(1, false).Run(text, [](const Character& next, std::string_view) {
        if (next.sprite.find('{') == std::string::npos)
            Sprite(next.sprite).Verify();
    });
}

char32_t RichText::TakeCharacter(std::string_view& text) {
    constexpr char32_t broken = U'\uFFFD';
    const auto lead = static_cast<std::uint8_t>(text.front());
    text.remove_prefix(1);
    // The leading 1 bits of the first byte give the length of the sequence: none for ASCII, while
    // a single one marks a continuation byte out of place.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return broken;
    // The mask keeps the lead byte's share of the code. For the bytes C3 A9 the length is 2, C3 &
    // 1F gives 3, and 3 << 6 | 29 gives E9, the letter "é".
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks a sequence is not taken, so the next call starts with it.
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return broken;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return code;
}
