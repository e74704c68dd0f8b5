#pragma once

#include "engine/base/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Reads UTF-8 with these tags: `<sprite="Name" index=0>`, `<color=#RRGGBB>` or `<color=name>`, `<size=40>`,
/// `<size=150%>` or `<size=1.5em>`, `<b>`, and `<voffset=10>` or `<voffset=0.5em>`.
/// A tag that is never closed holds to the end. Anything else in angle brackets is ordinary text.
namespace RichText {

/// Stands for an inline sprite.
inline constexpr char32_t spriteCharacter = U'\uFFFC';

struct Character {
    char32_t code = 0;
    float size = 0;
    /// Above the baseline.
    float rise = 0;
    bool bold = false;
    std::optional<Color> color;
    std::string sprite;
};

std::vector<Character> Parse(std::string_view text, float size, bool bold = false);

/// The text without its tags; an inline sprite reads "[Name]".
std::string Plain(std::string_view text);

/// Logs an error for each inline sprite that does not exist, unless its name still holds a "{placeholder}".
void VerifySprites(std::string_view text);

/// Takes the first character off a text that is not empty. A broken sequence gives U+FFFD.
char32_t TakeCharacter(std::string_view& text);

} // namespace RichText
