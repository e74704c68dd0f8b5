/*
 * Looks for damage in the shader files without compiling them. CheckShaders lists the folder and
 * hands each file to CheckShader, which goes through the lines for directives, balanced conditions
 * and includes, then has FaultOfCode scan the characters, and last looks for an entry point in
 * stage files. The first fault ends the check of its file by throwing; the loop logs it and goes
 * on with the next file.
 */
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/data/Assets.h"
#include "engine/data/Checker.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view folder = "shaders";
constexpr std::string_view includeLine = "#include \"";
constexpr std::string_view directives[] = {"if",    "ifdef",   "ifndef", "elif",      "else",   "endif", "define",
                                           "undef", "include", "line",   "extension", "pragma", "error"};

/// The characters of the shading language outside comments; anything else is damage, since the code holds no texts.
bool IsShaderCharacter(unsigned char letter) {
    static constexpr std::string_view marks = "_.+-*/%<>[](){}^|&~=!:;,?#\t\n\r ";
    return std::isalnum(letter) || marks.find(static_cast<char>(letter)) != std::string_view::npos;
}

/// Known characters, brackets closed in order and a last statement that ends, outside comments and preprocessor
/// lines.
std::string FaultOfCode(std::string_view code) {
    // The brackets still open, innermost last, used as a stack.
    std::string open;
    // Starts as a valid ending, so a file of comments and directives alone is not called cut
    // short.
    char last = '}';
    bool isLineComment = false, isBlockComment = false, isDirective = false, isLineStart = true;
    for (std::size_t at = 0; at < code.size(); ++at) {
        const char letter = code[at];
        const char next = at + 1 < code.size() ? code[at + 1] : '\0';
        if (isBlockComment) {
            if (letter == '*' && next == '/')
                isBlockComment = false, ++at;
            continue;
        }
        // Comes after the block comment test, because a line break ends a line comment or a
        // directive but not a block comment.
        if (letter == '\n') {
            isLineComment = isDirective = false;
            isLineStart = true;
            continue;
        }
        if (isLineComment || isDirective)
            continue;
        if (letter == '/' && next == '/') {
            isLineComment = true;
            continue;
        }
        if (letter == '/' && next == '*') {
            isBlockComment = true;
            ++at;
            continue;
        }
        if (letter == '#' && isLineStart) {
            isDirective = true;
            continue;
        }
        // Blanks are passed over before isLineStart and last change, so an indented directive is
        // still recognised and trailing blanks do not hide the final semicolon.
        if (letter == ' ' || letter == '\t' || letter == '\r')
            continue;
        if (!IsShaderCharacter(static_cast<unsigned char>(letter)))
            return fmt::format("byte {} is no part of a shader", at);
        isLineStart = false;
        last = letter;
        if (letter == '(' || letter == '[' || letter == '{') {
            open += letter;
        } else if (letter == ')' || letter == ']' || letter == '}') {
            // Only the innermost open bracket may be closed. In "(a]" the stack ends with '('
            // while ']' needs '[', so that is a fault although something is open.
            const char opener = letter == ')' ? '(' : letter == ']' ? '[' : '{';
            if (open.empty() || open.back() != opener)
                return fmt::format("'{}' closes nothing", letter);
            open.pop_back();
        }
    }
    if (isBlockComment)
        return "a comment is never closed";
    if (!open.empty())
        return fmt::format("'{}' is never closed", open.back());
    if (last != '}' && last != ';')
        return "the last statement is cut short";
    return {};
}

// `files` must be in ascending order, as the includes are looked up by binary search.
void CheckShader(const std::string& file, const std::vector<std::string>& files) {
    const std::string text = Assets::ReadFile(file);
    const auto fault = [&](std::string_view message) { throw AssetError(fmt::format("assets/{}: {}", file, message)); };
    if (Strings::Trim(text).empty())
        fault("the file is empty");
    int number = 0, openConditions = 0;
    for (const std::string_view line : Strings::Split(text, '\n')) {
        ++number;
        const std::string_view directive = Strings::Trim(line);
        if (directive.starts_with('#')) {
            // Blanks may follow the mark: "#  if(A)" gives the word "if". A lone "#" gives an
            // empty word, which is not in the list and so is a fault.
            const std::string_view rest = Strings::Trim(directive.substr(1));
            const std::string_view word = rest.substr(0, std::min(rest.find_first_of(" \t("), rest.size()));
            if (std::ranges::find(directives, word) == std::end(directives))
                fault(fmt::format("line {} is no directive", number));
            // The prefix covers if, ifdef and ifndef. The words elif and else leave the depth as
            // it is.
            openConditions += word.starts_with("if") ? 1 : word == "endif" ? -1 : 0;
            // Tested on each directive, since an endif placed before its if would balance out by
            // the end of the file.
            if (openConditions < 0)
                fault(fmt::format("line {} ends no condition", number));
        }
        if (line.starts_with(includeLine)) {
            const auto parts = Strings::Split(line, '"');
            // The two quotes split the line in three, with the name in the middle. Any other
            // number of parts gives an empty name, which fails the lookup.
            const std::string included = parts.size() == 3 ? fmt::format("{}/{}", folder, parts[1]) : "";
            if (!std::ranges::binary_search(files, included))
                fault(fmt::format("line {} includes no shader file", number));
        }
    }
    if (openConditions > 0)
        fault("a condition is never ended");
    if (const std::string message = FaultOfCode(text); !message.empty())
        fault(message);
    // Files with other endings, such as those meant for inclusion, need no entry point.
    const bool isStage = file.ends_with(".vert") || file.ends_with(".frag");
    if (isStage && text.find("void main()") == std::string::npos)
        fault("there is no main()");
}

void CheckShaders(const std::string&) {
    const std::vector<std::string> files = Assets::ListFiles(std::string(folder));
    for (const std::string& file : files)
        try {
            CheckShader(file, files);
        } catch (const AssetError& error) {
            Log::Error("{}", error.what());
        }
}
REGISTER_ASSET_CHECK("", CheckShaders);

} // namespace
