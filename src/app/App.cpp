/*
 * Turns a parsed command line into one of four runs: the help text, the designers' tools, the
 * asset check or the game. Each run builds its own Engine and keeps a RunLog that outlives it,
 * since the log's error count helps to decide the exit code. For the game, RunGame loads a scene,
 * starts the script if there is one, and stays in the main loop until something ends it.
 */
#include "app/App.h"

#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "app/RunLog.h"
#include "app/script/Script.h"
#include "engine/base/Text.h"
#include "engine/data/Checker.h"
#include "engine/platform/Device.h"
#include "engine/platform/FolderLock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/devtools/tools/ToolRunner.h"

#include <cstdio>
#include <random>

namespace {

void Complain(std::string_view message) {
    std::fputs(fmt::format("korvath: {}\n", message).c_str(), stderr);
}

int CheckAssets(const CommandLine& command) {
    const RunLog log;
    {
        // The engine has its own scope so that errors logged while it shuts down are counted too.
        const Engine engine({.assetsDir = command.assetsDir, .isHeadless = true});
        Checker::CheckAll();
    }
    fmt::print("Faults in the assets: {}\n", log.ErrorCount());
    return log.ErrorCount() == 0 ? App::success : App::failure;
}

LaunchOptions OptionsFor(const CommandLine& command) {
    return {.dataDir = command.dataDir.empty() ? Device::DataFolder() : command.dataDir,
            .assetsDir = command.assetsDir,
            .width = command.width,
            .height = command.height,
            .seed = command.seed.value_or(std::random_device()()),
            .isHeadless = command.isHeadless,
            .isDeveloper = command.isDeveloper,
            .simulatedUtc = command.IsSimulated() ? std::optional(Clock::UtcNow()) : std::nullopt,
            .language = Device::Language()};
}

// A scripted run with a visible window is Watched; the same run with --headless or on an offscreen
// device is Unwatched. Without either flag the game runs in real time.
Pace PaceFor(const CommandLine& command) {
    if (!command.IsSimulated())
        return Pace::RealTime;
    return command.isHeadless || Device::IsOffscreen() ? Pace::Unwatched : Pace::Watched;
}

// Polls once a frame until the loading screen is gone. After 30 seconds it quits instead, leaving
// the script unstarted.
Async<> StartWhenReady(Ref<Script> script) {
    constexpr double longestWait = 30;
    while (!App::IsReady()) {
        if (Time::Now(TimeKind::Real) > longestWait)
            co_return Application::Quit();
        co_await NextFrame();
    }
    // By then the location has had a whole frame, and its interface is laid out.
    co_await NextFrame();
    Log::Info("Playable after {} frames", Time::FrameCount());
    script->Start();
}

// The engine is declared before the script, so the script is destroyed while the engine still
// exists.
void RunGame(const CommandLine& command, const LaunchOptions& options) {
    const StopSignals signals;
    Engine engine(options);
    Log::Info("Korvath {}, seed {}, data in {}", Application::Version(), options.seed, options.dataDir);
    Text::SetDecimalSeparator(Text::DeviceDecimalSeparator());

    std::optional<Script> script;
    if (command.script) {
        script.emplace(command.script->file, command.script->text);
        // Comes before any scene is loaded, so that objects reading saved values as they load find
        // the script's.
        script->SetSavedValues();
    }
    const Pace pace = PaceFor(command);
    Renderer::SetSkippingFrames(pace == Pace::Unwatched);

    if (command.scene.empty())
        App::Boot();
    else
        Scenes::Load(command.scene);
    if (script)
        StartRoutine(&*script, StartWhenReady(&*script));
    // The loop's end condition: a stop signal, a finished script or the time given by --seconds,
    // whichever comes first.
    RunMainLoop(engine, pace, [&] {
        return signals.HasCome() || (script && script->IsDone())
               || (command.seconds && Time::Now(TimeKind::Real) >= *command.seconds);
    });

    // A script cut short, for instance by --seconds, is logged as an error. As scripted runs count
    // as simulated, Play then returns failure.
    if (script && !script->IsDone())
        Log::Error("The game stopped before the end of {}", command.script->file);
    else if (script && script->Failure())
        Log::Error("{}", *script->Failure());
}

int Play(const CommandLine& command) {
    const LaunchOptions options = OptionsFor(command);
    // A second process is turned away here, before it opens a window or writes in the first one's log.
    static_cast<void>(FolderLock(options.dataDir));

    const RunLog log(options.dataDir);
    try {
        RunGame(command, options);
    } catch (const std::exception& error) {
        // Caught while the log is still open, so the reason for the failure is recorded there.
        Log::Error("{}", error.what());
        return App::failure;
    }
    // Logged errors fail only headless or scripted runs. A game played normally exits with success
    // despite them, unless an exception ended it.
    return command.IsSimulated() && log.ErrorCount() > 0 ? App::failure : App::success;
}

/// The designers' tools: one process, no window, no frames.
int RunTools(const CommandLine& command) {
    LaunchOptions options = OptionsFor(command);
    options.isHeadless = true;
    static_cast<void>(FolderLock(options.dataDir));

    const RunLog log(options.dataDir);
    // Stays false if the engine or a tool throws, so that run ends in failure.
    bool isDone = false;
    try {
        const Engine engine(options);
        isDone = ToolRunner::Run(command.tool);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    return isDone && log.ErrorCount() == 0 ? App::success : App::failure;
}

} // namespace

// Help wins over the tools, and the tools over --check. UsageError is itself a std::exception, so
// its handler must stand first or bad flags would exit with 1 instead of 2.
int App::Run(const std::vector<std::string>& arguments) {
    try {
        const CommandLine command = CommandLine::Parse(arguments);
        if (command.wantsHelp) {
            fmt::print("{}\nScript commands:\n{}", CommandLine::Help(), Script::Help());
            return success;
        }
        if (command.isTool)
            return RunTools(command);
        return command.wantsCheck ? CheckAssets(command) : Play(command);
    } catch (const UsageError& error) {
        Complain(error.what());
        return misuse;
    } catch (const std::exception& error) {
        Complain(error.what());
        return failure;
    }
}

void App::Boot() {
    Scenes::Load("scenes/Boot");
}

bool App::IsReady() {
    // A scene without a LocationsHandler has no location to wait for and is ready at once.
    const auto locations = LocationsHandler::Instance();
    return !locations || (locations->IsLocationLoaded() && !locations->IsLoadingShown());
}
