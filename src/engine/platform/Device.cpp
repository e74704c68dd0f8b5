#include "engine/platform/Device.h"

#include "engine/base/Strings.h"
#include "engine/platform/Sdl.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// The folder and the language are read as the window library reads them, so that runs without a window need not load
// it.

namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// Makes each missing folder of the path, readable by the user alone.
void MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            throw std::runtime_error(
                fmt::format("There is no data folder (cannot make {}: {}). Use --data-dir.", folder, strerror(errno)));
        if (slash == std::string::npos)
            return;
    }
}

} // namespace

std::string Device::DataFolder() {
    std::string root(Variable("XDG_DATA_HOME"));
    if (root.empty() && !Variable("HOME").empty())
        root = std::string(Variable("HOME")) + "/.local/share";
    if (root.empty())
        throw std::runtime_error("There is no data folder (neither XDG_DATA_HOME nor HOME is set). Use --data-dir.");
    const std::string path = root + (root.ends_with('/') ? "" : "/") + "korvath";
    MakeFolders(path);
    return path;
}

std::string Device::Language() {
    // LANG names the first choice, LANGUAGE the fallbacks; "C" names no language.
    std::string choices(Variable("LANG"));
    if (std::getenv("LANGUAGE"))
        choices += (choices.empty() ? "" : ":") + std::string(Variable("LANGUAGE"));
    for (std::string_view choice : Strings::Split(choices, ':')) {
        choice = choice.substr(0, choice.find_first_of(".@"));
        if (choice.empty() || choice == "C")
            continue;
        choice.remove_prefix(std::min(choice.size(), choice.find_first_not_of(' ')));
        const std::string_view language = choice.substr(0, choice.find_first_of("_ ,"));
        return language.size() == 2 ? std::string(language) : "en";
    }
    return "en";
}

bool Device::IsOffscreen() {
    const char* driver = Sdl::Library().GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "offscreen";
}
