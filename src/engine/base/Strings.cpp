/*
 * Cuts, replaces and compares text byte by byte. Trim and Split copy no characters, so the
 * caller's buffer must outlive their results, while Replace builds a new string.
 */
#include "engine/base/Strings.h"

#include <algorithm>

std::string_view Strings::Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    return first == text.npos ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string_view> Strings::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // Each round cuts off the text before the next separator; what remains is the last piece, so
    // empty text gives one empty piece.
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string Strings::Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    // An empty `from` matches at 0 without using up any text, so it must end the loop. Inserted
    // text is not searched again: "aaa" with "aa" turned into "b" gives "ba".
    for (auto at = text.find(from); at != text.npos && !from.empty(); at = text.find(from)) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

bool Strings::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    constexpr auto lower = [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter; };
    return std::ranges::equal(a, b, {}, lower, lower);
}
