/*
 * Wraps dlopen and dlsym so that a failure throws; RTLD_NOW makes unresolved functions fail the
 * constructor rather than a later call, and RTLD_LOCAL keeps the library's symbols out of other
 * libraries' lookups.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <stdexcept>

SharedLibrary::SharedLibrary(const char* fileName, std::string purpose)
    : purpose(std::move(purpose)), handle(dlopen(fileName, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle)
        throw std::runtime_error(fmt::format("Cannot load {}: {}", this->purpose, dlerror()));
}

void* SharedLibrary::FindAddress(const char* symbol) const {
    void* found = dlsym(handle, symbol);
    if (!found)
        throw std::runtime_error(fmt::format("Cannot find {} in {}", symbol, purpose));
    return found;
}
