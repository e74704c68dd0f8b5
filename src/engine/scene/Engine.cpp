#include "engine/scene/Engine.h"

#include "engine/base/Frame.h"
#include "engine/base/Global.h"
#include "engine/base/Random.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace {

/// A load is a long stall that the new scene should not have to catch up on.
constexpr float longestFrameAfterLoad = 1.f / 30;
/// Beyond this much, fixed steps are dropped, so that one slow frame cannot make the next one slower.
constexpr double mostUnsteppedTime = 0.34;

} // namespace

Engine::Engine(LaunchOptions options) {
    Random::Seed(options.seed);
    if (options.simulatedUtc)
        Clock::Simulate(*options.simulatedUtc);
    Application::SetOptions(std::move(options));
    try {
        Frame::Run(Phase::StartUp);
    } catch (...) {
        Globals::ResetAll();
        throw;
    }
}

Engine::~Engine() {
    Lifecycle::TellQuit();
    Scenes::UnloadAll();
    Frame::Run(Phase::ShutDown);
    Globals::ResetAll();
}

void Engine::Step(float seconds) {
    Time::BeginFrame(hasJustLoaded ? std::min(seconds, longestFrameAfterLoad) : seconds);

    // First frames are run after each step that can make components, so nothing meets or draws an unstarted one.
    Lifecycle::RunFirstFrames();
    Frame::Run(Phase::Input);
    RunFixedSteps();
    Lifecycle::RunFirstFrames();
    Lifecycle::RunFrames();
    for (const Phase phase : {Phase::Coroutines, Phase::Tweens, Phase::Navigation, Phase::Animation}) {
        Lifecycle::RunFirstFrames();
        Frame::Run(phase);
    }
    Lifecycle::RunFirstFrames();
    Lifecycle::RunLateFrames();
    for (const Phase phase : {Phase::Cameras, Phase::Effects, Phase::Visibility, Phase::Layout, Phase::Draw}) {
        Lifecycle::RunFirstFrames();
        Frame::Run(phase);
    }
    Lifecycle::DestroyDoomed();
    hasJustLoaded = Scenes::RunNextOperation();
    Frame::Run(Phase::Commit);
}

void Engine::RunFixedSteps() {
    unsteppedTime = std::min(unsteppedTime + Time::Delta(), mostUnsteppedTime);
    for (; unsteppedTime >= Time::fixedStep; unsteppedTime -= Time::fixedStep) {
        Lifecycle::RunFirstFrames();
        Lifecycle::RunFixedSteps();
        Frame::Run(Phase::FixedStep);
    }
}

void Engine::SetPaused(bool isPaused) {
    Lifecycle::TellPause(isPaused);
    if (isPaused)
        Frame::Run(Phase::Pause);
}

void Engine::SetFocused(bool hasFocus) {
    Lifecycle::TellFocus(hasFocus);
}
