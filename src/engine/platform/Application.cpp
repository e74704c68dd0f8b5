/*
 * Holds the launch options and the quit flag in one shared state, and offers the program's
 * version, folders, links and GUIDs around it. Options hands out a reference into that state, so a
 * later SetOptions changes what its holders see.
 */
#include "engine/platform/Application.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/platform/Sdl.h"

#include <random>

namespace {

struct State {
    LaunchOptions options;
    bool isQuitting = false;
};
Global<State> state;

} // namespace

const LaunchOptions& Application::Options() {
    return state->options;
}

void Application::SetOptions(LaunchOptions options) {
    state->options = std::move(options);
}

std::string Application::Version() {
    return KORVATH_VERSION;
}

std::string Application::BundleId() {
    return "com.vandrel.korvath";
}

std::string Application::SourceDir() {
    return KORVATH_SOURCE_DIR;
}

void Application::OpenLink(const std::string& url) {
    Log::Info("Opening {}", url);
    if (Options().isHeadless)
        return;
    // A failure to get the library or to open the link ends as a warning, so the caller carries on
    // either way.
    try {
        const Sdl::Functions& sdl = Sdl::Library();
        if (sdl.OpenURL(url.c_str()) != 0)
            Log::Warning("Cannot open {}: {}", url, sdl.GetError());
    } catch (const std::runtime_error& error) {
        Log::Warning("Cannot open {}: {}", url, error.what());
    }
}

std::string Application::NewGuid() {
    std::random_device entropy;
    std::string guid = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& place : guid) {
        // Hyphens and the fixed 4, which marks a random GUID, get no digits and stay. The y
        // becomes 8, 9, a or b, as the GUID variant requires.
        const std::string_view digits = place == 'x' ? "0123456789abcdef" : place == 'y' ? "89ab" : "";
        if (!digits.empty())
            place = digits[entropy() % digits.size()];
    }
    return guid;
}

void Application::Quit() {
    state->isQuitting = true;
}

bool Application::IsQuitting() {
    return state->isQuitting;
}
