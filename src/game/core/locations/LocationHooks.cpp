#include "game/core/locations/LocationHooks.h"

#include <map>
#include <vector>

namespace {

/// Filled before main, so never reset with the game's state.
std::map<LocationHook, std::vector<void (*)()>>& Handlers() {
    static std::map<LocationHook, std::vector<void (*)()>> handlers;
    return handlers;
}

} // namespace

bool LocationHooks::Add(LocationHook hook, void (*handler)()) {
    Handlers()[hook].push_back(handler);
    return true;
}

void LocationHooks::Run(LocationHook hook) {
    for (void (*handler)() : Handlers()[hook])
        handler();
}
