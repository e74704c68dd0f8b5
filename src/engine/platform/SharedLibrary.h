#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

/// A system library opened by its runtime name when a run first needs it, so that runs which never do (a headless one
/// opens no window and plays no sound) do not pay for mapping it and the libraries it needs. It is never closed.
class SharedLibrary {
public:
    /// `purpose` names it in errors, as in "the window library". Throws std::runtime_error if it cannot be opened.
    SharedLibrary(const char* fileName, std::string purpose);

    /// Throws std::runtime_error if the library, or one it needs, lacks `symbol`.
    template <class Function>
    Function Find(const char* symbol) const {
        return reinterpret_cast<Function>(FindAddress(symbol));
    }

private:
    void* FindAddress(const char* symbol) const;

    std::string purpose;
    void* handle;
};

// Declares a member `NAME` of a table of functions that holds `SharedLibrary library`, found as PREFIX##NAME.
#define LIBRARY_FUNCTION(PREFIX, NAME)                                                                                 \
    decltype(&PREFIX##NAME) NAME = library.Find<decltype(&PREFIX##NAME)>(#PREFIX #NAME)

/// The table `Table`, made on the first call from any thread. If it cannot be, that is kept and thrown by every call.
template <class Table>
const Table& LoadOnce() {
    static const auto loaded = []() -> std::pair<std::unique_ptr<const Table>, std::string> {
        try {
            return {std::make_unique<const Table>(), ""};
        } catch (const std::runtime_error& error) {
            return {nullptr, error.what()};
        }
    }();
    if (!loaded.first)
        throw std::runtime_error(loaded.second);
    return *loaded.first;
}
