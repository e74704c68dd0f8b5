#include "engine/base/ConsoleVars.h"

#include <map>
#include <string>

namespace ConsoleVars {

namespace {

/// Not a Global: the names are known before the first run and outlast each.
std::map<std::string, Global<int>*, std::less<>>& Registry() {
    static std::map<std::string, Global<int>*, std::less<>> variables;
    return variables;
}

} // namespace

bool Register(std::string_view name, Global<int>& variable) {
    return Registry().emplace(name, &variable).second;
}

bool Set(std::string_view name, int value) {
    const auto found = Registry().find(name);
    if (found == Registry().end())
        return false;
    **found->second = value;
    return true;
}

} // namespace ConsoleVars
