#include "engine/platform/Application.h"

#include "engine/base/Global.h"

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

std::string Application::SourceDir() {
    return KORVATH_SOURCE_DIR;
}

void Application::Quit() {
    state->isQuitting = true;
}

bool Application::IsQuitting() {
    return state->isQuitting;
}
