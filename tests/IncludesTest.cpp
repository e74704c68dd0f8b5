/*
 * Reads the sources as text and holds the includes of the game and the application to a fixed
 * order of folders. IncludesIn gathers pairs of file and included path, Floor takes the folder
 * from a path and Rank gives its place in the order. An include of a later folder passes only if
 * the list of exceptions has it, and an exception that no include uses fails as well. The engine
 * has a test of its own, without exceptions.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

// The folders in the order of docs/architecture.md: a file may include its own folder and the ones before it.
const std::vector<std::string> order = {"types", "core",       "balance",     "ui",        "economy",
                                        "hero",  "world",      "progression", "creatures", "services",
                                        "shop",  "simulators", "devtools",    "app"};

// A greater rank means a later folder: "types" is 0, "hero" 5, "world" 6 and "app" 13, so world
// may include hero but not the other way round. A folder outside the order gives -1.
int Rank(const std::string& folder) {
    const auto found = std::find(order.begin(), order.end(), folder);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

/// The floor of a path under src/: "app" for the application, the folder below "game" for the game.
std::string Floor(const std::string& path) {
    if (path.starts_with("app/"))
        return "app";
    // The 5 is the length of "game/". In "game/world/zones/ZoneNamePanel.h" the next slash is at
    // 10, so five characters from 5 on give "world". A file directly under game/ has no second
    // slash and gets an empty floor, which ranks -1.
    const std::size_t end = path.find('/', 5);
    return path.starts_with("game/") && end != std::string::npos ? path.substr(5, end - 5) : "";
}

struct Include {
    std::string file, included;
    // Orders by file and then by included path, which std::set needs to hold these pairs and to
    // find one again.
    auto operator<=>(const Include&) const = default;
};

/// Every include of the game or the application that the files under src/`folder` hold.
std::vector<Include> IncludesIn(const std::string& folder) {
    // The anchor at the start of the line passes over an include behind comment slashes, and the
    // quotes pass over those in angle brackets. The first group is the whole path, the inner one
    // just its first folder.
    static const std::regex include(R"(^\s*#\s*include\s*"((game|app)/[^"]+)\")");
    const fs::path src = fs::path(Application::SourceDir()) / "src";
    std::vector<Include> includes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream stream(entry.path());
        std::smatch match;
        for (std::string line; std::getline(stream, line);)
            if (std::regex_search(line, match, include))
                includes.push_back({fs::relative(entry.path(), src).generic_string(), match[1]});
    }
    return includes;
}

// A line holds the including file, one space and the included path, both relative to src/. Empty
// lines, those that begin with # and those without a space are skipped.
std::set<Include> Allowed() {
    std::ifstream stream(fs::path(Application::SourceDir()) / "tests/IncludesAllowed.txt");
    std::set<Include> allowed;
    for (std::string line; std::getline(stream, line);) {
        const std::size_t space = line.find(' ');
        if (!line.empty() && line[0] != '#' && space != std::string::npos)
            allowed.insert({line.substr(0, space), line.substr(space + 1)});
    }
    EXPECT_FALSE(allowed.empty()) << "tests/IncludesAllowed.txt was not read";
    return allowed;
}

TEST(IncludesTest, AFolderIncludesOnlyItselfAndTheFoldersBeforeIt) {
    // A copy to be used up: each exception is erased when its include turns up, and what is left
    // at the end is out of date. An include written twice in one file therefore fails the second
    // time.
    std::set<Include> allowed = Allowed();
    for (const std::string& folder : {"game", "app"})
        for (const Include& include : IncludesIn(folder)) {
            // An included path of no known folder ranks -1 and would pass the comparison below as
            // an earlier one, so both ranks are checked first.
            const int from = Rank(Floor(include.file)), to = Rank(Floor(include.included));
            EXPECT_NE(from, -1) << include.file << " is in no folder of the order";
            EXPECT_NE(to, -1) << include.file << " includes " << include.included << ", in no folder of the order";
            if (to <= from)
                continue;
            if (allowed.erase(include) == 0)
                ADD_FAILURE() << include.file << " includes " << include.included << " from a later folder: move what "
                              << "it needs down, or turn the call round with an event";
        }
    for (const Include& left : allowed)
        ADD_FAILURE() << "tests/IncludesAllowed.txt allows " << left.file << " to include " << left.included
                      << ", which it no longer does: strike the line";
}

// IncludesIn returns nothing but includes of game/ and app/, so whatever it finds under engine is
// a failure.
TEST(IncludesTest, TheEngineIncludesNothingOfTheGame) {
    for (const Include& include : IncludesIn("engine"))
        ADD_FAILURE() << include.file << " includes " << include.included;
}

} // namespace
