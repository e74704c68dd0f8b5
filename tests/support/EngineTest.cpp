/*
 * Owns a test's engine and steps it on the test's own thread through launches, quits and kills.
 * Each launch builds an engine from `options`, points `stepFrame` at the test and lays its added
 * assets over the files again. Perform reaches the engine only through `stepFrame`, so it needs
 * one that is launched.
 */
#include "support/EngineTest.h"

#include "app/script/Script.h"
#include "engine/base/Global.h"
#include "engine/data/Assets.h"
#include "engine/platform/Preferences.h"
#include "support/Interface.h"

#include <filesystem>

namespace {

/// Steps the engine that is running.
Global<std::function<void()>> stepFrame;

// Keeps the action's exception for Perform, which throws it on the test's stack once the routine
// has ended.
Async<> CatchInto(std::shared_ptr<std::exception_ptr> failure, Async<> action) {
    try {
        co_await action;
    } catch (...) {
        *failure = std::current_exception();
    }
}

} // namespace

void Perform(Async<> action) {
    const auto failure = std::make_shared<std::exception_ptr>();
    const RoutineHandle routine = StartRoutine(Lifetime::OfRun(), CatchInto(failure, std::move(action)));
    while (routine.IsRunning())
        (*stepFrame)();
    if (*failure)
        std::rethrow_exception(*failure);
}

EngineTest::EngineTest()
    : options{.dataDir = dataFolder.Path(), .seed = 1, .isHeadless = true, .simulatedUtc = firstLaunch} {
    Launch();
}

void EngineTest::Quit() {
    // The next launch counts its time from here; a second Quit finds no engine and leaves the time
    // alone.
    if (engine)
        options.simulatedUtc = Clock::UtcNow();
    engine.reset();
}

void EngineTest::Launch(Ticks away) {
    options.simulatedUtc = options.simulatedUtc.value() + away;
    engine.emplace(options);
    *stepFrame = [this] { Step(); };
    for (const auto& [file, text] : assets)
        Assets::Override(file, text);
}

void EngineTest::Relaunch(Ticks away) {
    Quit();
    Launch(away);
}

void EngineTest::KillAndLaunch() {
    namespace fs = std::filesystem;
    // A copy taken while a commit writes beside the frames mixes two states of the file, which no kill leaves.
    Preferences::AwaitCommit();
    const TemporaryFolder disk;
    // Copied before Quit, because a clean quit may still write; the folder is then emptied and
    // refilled from the copy, which undoes that.
    fs::copy(dataFolder.Path(), disk.Path(), fs::copy_options::recursive);
    Quit();
    fs::remove_all(dataFolder.Path());
    fs::copy(disk.Path(), dataFolder.Path(), fs::copy_options::recursive);
    Launch();
}

void EngineTest::KeepRemains() {
    Preferences::Flush();
    std::filesystem::copy(dataFolder.Path(), remains.emplace_back().Path());
}

void EngineTest::KeepRemainsOfEachCommit() {
    Preferences::WatchCommits([this] { std::filesystem::copy(dataFolder.Path(), remains.emplace_back().Path()); });
}

void EngineTest::RelaunchFromRemains(const std::function<void()>& check) {
    // The relaunches below commit too, and would otherwise add to `remains` while the loop walks
    // it.
    Preferences::WatchCommits({});
    for (const TemporaryFolder& folder : remains) {
        options.dataDir = folder.Path();
        // Virtual, so `check` finds what the fixture itself loads. The clock runs on from one copy
        // to the next.
        Relaunch();
        check();
    }
    // The copies go with the test, before the game's last commit.
    options.dataDir = dataFolder.Path();
    Relaunch();
}

void EngineTest::AddAsset(const std::string& path, std::string text) {
    Assets::Override(path + ".yaml", assets.Set(path + ".yaml", std::move(text)));
}

Ref<Scene> EngineTest::LoadScene(std::string text) {
    const std::string path = fmt::format("scenes/Test{}", ++sceneCount);
    // Not kept in `assets`, so a relaunch does not bring this text back.
    Assets::Override(path + ".yaml", std::move(text));
    return Scenes::Load(path);
}

void EngineTest::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i)
        engine.value().Step(seconds);
}

void EngineTest::Run(double seconds) {
    // At 30 frames a second, 0.5 seconds make 15 steps, and 0.01 seconds round to none.
    Step(Math::RoundToInt(seconds / frameTime));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is asked before the first step and again after the last: 2 seconds allow 60
    // steps and 61 looks. If it holds at once, no frame passes.
    for (int frames = Math::RoundToInt(seconds / frameTime); !condition(); --frames) {
        if (frames <= 0)
            return false;
        Step();
    }
    return true;
}

void EngineTest::Play(std::string_view commands) {
    Script script("script", commands);
    // Refused before any command runs.
    if (script.SetsSavedValues())
        throw ScriptError("a test stores its saved values itself, before the launch that reads them");
    script.Start();
    while (!script.IsDone())
        Step();
    if (script.Failure())
        throw ScriptError(*script.Failure());
}

Ref<SceneObject> EngineTest::Object(std::string_view path) {
    if (const auto found = Scenes::FindObject(path))
        return found;
    throw std::runtime_error(fmt::format("There is no object '{}'", path));
}
