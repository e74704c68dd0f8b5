#include "app/App.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace {

/// Runs a program without showing its log, and says whether it succeeded.
bool RunQuietly(std::vector<std::string> command) {
    std::vector<char*> arguments;
    for (std::string& word : command)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int status = -1;
    if (posix_spawn(&child, arguments.front(), &actions, nullptr, arguments.data(), environ) == 0)
        waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status == 0;
}

/// The real program on a new save, from its launch until it has shown the first location and quit.
void Start(benchmark::State& state) {
    double peakKilobytes = 0;
    for (auto _ : state) {
        const TemporaryFolder folder;
        // Measured from outside: a child of this process would inherit its peak.
        const std::string report = folder.Path() + "/peak";
        if (!RunQuietly({"/usr/bin/time", "-f", "%M", "-o", report, KORVATH_GAME, "--headless", "--seed", "1",
                         "--data-dir", folder.Path(), "--script", "/dev/null"}))
            return state.SkipWithError("The game failed");
        std::ifstream(report) >> peakKilobytes;
    }
    state.counters["peak_headless_mb"] = peakKilobytes / 1024;
}
BENCHMARK(Start)->Name("start_headless_ms")->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr float frameTime = 1.f / 30;

/// Boots a new game and plays until its first location shows.
void ReachFirstLocation(Engine& engine) {
    App::Boot();
    while (!App::IsReady())
        engine.Step(frameTime);
}

/// A frame of a new game with the hero standing still.
void IdleFrame(benchmark::State& state) {
    const TemporaryFolder folder;
    Engine engine({.dataDir = folder.Path(), .seed = 1, .isHeadless = true, .simulatedUtc = Clock::UtcNow()});
    ReachFirstLocation(engine);
    for (auto _ : state)
        engine.Step(frameTime);
}
BENCHMARK(IdleFrame)->Name("frame_headless_us")->Unit(benchmark::kMicrosecond)->Iterations(3000);

/// The same frame drawn in a window of the default size by the software rasteriser, which is the slowest drawing
/// that the game must still hold 30 frames a second on.
void DrawnFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const TemporaryFolder folder;
    Engine engine({.dataDir = folder.Path(), .seed = 1, .simulatedUtc = Clock::UtcNow()});
    ReachFirstLocation(engine);
    // The start of a location is busier than the view that a player mostly sees.
    for (int frame = 0; frame < 30; ++frame)
        engine.Step(frameTime);
    for (auto _ : state)
        engine.Step(frameTime);
    state.counters["draw_calls"] = Renderer::Stats().drawCalls;
    state.counters["triangles"] = Renderer::Stats().triangles;
}
BENCHMARK(DrawnFrame)->Name("frame_drawn_ms")->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

} // namespace
