#include "engine/platform/Device.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>

namespace {

template <class T>
auto Own(T* allocated) {
    return std::unique_ptr<T, decltype(&SDL_free)>(allocated, SDL_free);
}

} // namespace

std::string Device::DataFolder() {
    const auto path = Own(SDL_GetPrefPath("", "korvath"));
    if (!path)
        throw std::runtime_error(std::string("There is no data folder (") + SDL_GetError() + "). Use --data-dir.");
    const std::string_view withSlash = path.get();
    return std::string(withSlash.substr(0, withSlash.size() - 1));
}

std::string Device::Language() {
    const auto locales = Own(SDL_GetPreferredLocales());
    return locales && locales->language && SDL_strlen(locales->language) == 2 ? locales->language : "en";
}

bool Device::IsOffscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "offscreen";
}
