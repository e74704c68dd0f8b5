#include "app/App.h"
#include "engine/data/Assets.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/islands/LocationMap.h"
#include "support/LargeLocation.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>

namespace {

Vec3 Flat(Vec2 value) {
    return {value.x, 0, value.y};
}

constexpr float frameTime = 1.f / 30;

using WallClock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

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

/// A copy of the assets whose first location is thirty times the first location's size, made once a run and
/// checked as the game checks its own.
const std::string& LargeAssets() {
    static const TemporaryFolder folder;
    static const std::string assets = [] {
        const std::string path = folder.Path() + "/assets";
        LargeLocation::Write(path);
        return RunQuietly({KORVATH_GAME, "--check", "--assets", path}) ? path : "";
    }();
    return assets;
}

/// Runs a program, and gives the time from its launch until it logged a line holding `mark`; empty if it failed or
/// never logged one.
std::optional<Milliseconds> TimeUntilLogged(std::vector<std::string> command, std::string_view mark) {
    std::vector<char*> arguments;
    for (std::string& word : command)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    int log[2];
    if (pipe(log) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, log[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, log[0]);
    const auto start = WallClock::now();
    pid_t child = 0;
    const bool isRunning = posix_spawn(&child, arguments.front(), &actions, nullptr, arguments.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(log[1]);

    std::optional<Milliseconds> until;
    std::string pending;
    char buffer[4096];
    for (ssize_t count = 0; isRunning && (count = read(log[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, std::size_t(count));
        if (!until && pending.find(mark) != std::string::npos)
            until = WallClock::now() - start;
        // Only the tail can hold the start of a mark that the next read completes.
        if (pending.size() > mark.size())
            pending.erase(0, pending.size() - mark.size());
    }
    close(log[0]);
    int status = -1;
    if (isRunning)
        waitpid(child, &status, 0);
    return status == 0 ? until : std::nullopt;
}

/// The real program on a new save, from its launch until the first location is playable, on the large location or
/// the first; the figure of its peak memory, to its exit, is `peakName`.
void StartHeadless(benchmark::State& state, bool isLarge, const char* peakName) {
    const std::string assets = isLarge ? LargeAssets() : "-";
    if (assets.empty())
        return state.SkipWithError("The large location fails its check");
    double peakKilobytes = 0;
    for (auto _ : state) {
        const TemporaryFolder folder;
        // Measured from outside: a child of this process would inherit its peak.
        const std::string report = folder.Path() + "/peak";
        std::vector<std::string> command = {"/usr/bin/time", "-f",         "%M",       "-o", report,
                                            KORVATH_GAME,    "--headless", "--seed",   "1",  "--data-dir",
                                            folder.Path(),   "--script",   "/dev/null"};
        if (assets != "-")
            command.insert(command.end(), {"--assets", assets});
        const std::optional<Milliseconds> playable = TimeUntilLogged(command, "Playable after");
        if (!playable)
            return state.SkipWithError("The game failed");
        state.SetIterationTime(std::chrono::duration<double>(*playable).count());
        std::ifstream(report) >> peakKilobytes;
    }
    state.counters[peakName] = peakKilobytes / 1024;
}
BENCHMARK_CAPTURE(StartHeadless, , false, "peak_headless_mb")
    ->Name("start_headless_ms")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(StartHeadless, , true, "peak_headless_30x_mb")
    ->Name("start_headless_30x_ms")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

/// The same in a window, until the first frame of the location has been drawn and read back.
void StartWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (auto _ : state) {
        const TemporaryFolder folder;
        const std::string script = folder.Path() + "/shot.play";
        std::ofstream(script) << "screenshot " << folder.Path() << "/first.png\n";
        if (!RunQuietly({KORVATH_GAME, "--seed", "1", "--data-dir", folder.Path(), "--script", script}))
            return state.SkipWithError("The game failed");
    }
}
BENCHMARK(StartWindow)->Name("start_window_ms")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The real game on a new save, stepped until its first location is playable.
class Game {
public:
    /// `prepare` runs before the boot, when assets can be overridden; `assets` is a folder of them, or the source's.
    explicit Game(bool isHeadless = true, const std::function<void()>& prepare = {}, const std::string& assets = {})
        : engine({.dataDir = folder.Path(),
                  .assetsDir = assets,
                  .seed = 1,
                  .isHeadless = isHeadless,
                  .simulatedUtc = Clock::UtcNow()}) {
        if (prepare)
            prepare();
        App::Boot();
        AwaitLocation();
    }

    void AwaitLocation() {
        while (!App::IsReady())
            engine.Step(frameTime);
        engine.Step(frameTime);
    }

    /// Puts the hero in the middle of the first spawners of the location, where it fights what they send.
    void StandAmongFirstSpawners() {
        constexpr int count = 3;
        const auto spawners = Scenes::FindAll<EnemySpawner>();
        Vec3 middle{};
        for (int i = 0; i < count; ++i)
            middle += spawners.at(i)->Object().Position() / float(count);
        Player::Instance()->PlaceAt(middle);
    }

private:
    // Before the engine, which it outlives.
    const TemporaryFolder folder;

public:
    Engine engine;
};

/// A frame of a new game with the hero standing still.
void IdleFrame(benchmark::State& state) {
    Game game;
    for (auto _ : state)
        game.engine.Step(frameTime);
}
BENCHMARK(IdleFrame)->Name("frame_headless_us")->Unit(benchmark::kMicrosecond)->Iterations(3000);

/// The mean of `frames` steps, in milliseconds, by `clock`.
double MeanFrame(Game& game, int frames, clockid_t clock = CLOCK_MONOTONIC) {
    const auto now = [clock] {
        timespec time{};
        clock_gettime(clock, &time);
        return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
    };
    const double start = now();
    for (int i = 0; i < frames; ++i)
        game.engine.Step(frameTime);
    return (now() - start) / frames;
}

/// An idle frame on the hub of the large location, and how many times that is the first location's, in one run: the
/// median of a few turns of each, as this machine's speed shifts over seconds. The hub's cost should not grow with the
/// islands out of view.
void IdleFrameLarge(benchmark::State& state) {
    constexpr int turns = 5, frames = 1000;
    if (LargeAssets().empty())
        return state.SkipWithError("The large location fails its check");
    std::vector<double> ratios;
    for (int turn = 1; turn <= turns; ++turn) {
        // Both after the same number of frames, so that both are past their start.
        double firstMs = 0;
        {
            Game game;
            MeanFrame(game, int(state.max_iterations));
            firstMs = MeanFrame(game, frames);
        }
        Game game(true, {}, LargeAssets());
        if (turn < turns) {
            MeanFrame(game, int(state.max_iterations));
            ratios.push_back(MeanFrame(game, frames) / firstMs);
            continue;
        }
        for (auto _ : state)
            game.engine.Step(frameTime);
        ratios.push_back(MeanFrame(game, frames) / firstMs);
        state.counters["spawners_30x"] = double(Scenes::FindAll<EnemySpawner>(Search::IncludeInactive).size());
        state.counters["components_30x"] = double(Scenes::FindAll<Component>(Search::IncludeInactive).size());
    }
    std::ranges::nth_element(ratios, ratios.begin() + turns / 2);
    state.counters["frame_idle_30x_ratio"] = ratios[turns / 2];
}
BENCHMARK(IdleFrameLarge)->Name("frame_headless_30x_us")->Unit(benchmark::kMicrosecond)->Iterations(300);

/// The hero walks the whole large location at a walker's speed, copy after copy: from its hub to Coral Cay and back,
/// to Ember Isle, Dusty Mesa, back to Ember Isle and on to the next hub. The figure is its longest frame, as islands
/// load and unload about it. Each stop is the middle of an island, from the map, as most are away when it is planned.
void WalkLarge(benchmark::State& state) {
    constexpr float speed = 5;
    if (LargeAssets().empty())
        return state.SkipWithError("The large location fails its check");
    const std::vector<std::string> ids = LargeLocation::IslandIds();
    // The first location's bridges wait for tasks; its copies' are open.
    Game game(
        true,
        [&] {
            for (std::size_t island = 1; island < 4; ++island)
                Preferences::SetString(Bridge::BridgeStateSaveKey + ids[island], "True");
        },
        LargeAssets());
    std::vector<Vec3> stops;
    for (std::size_t copy = 0; copy < ids.size(); copy += 4)
        for (const std::size_t island : {0, 2, 0, 1, 3, 1})
            stops.push_back(Flat(IslandsMap::Islands()->At(ids.at(copy + island)).middle));
    double longest = 0;
    int frames = 0;
    for (auto _ : state) {
        Vec3 place = stops.front();
        for (const Vec3 stop : stops) {
            // Along the navigation's path, over the bridges, as a walker goes.
            const NavPath path = Navigation::FindPath(place, stop);
            // The middle of an island may be walled in, as Dusty Mesa's arena is.
            if (path.corners.empty() || glm::distance(path.corners.back(), stop) > 12)
                return state.SkipWithError("An island of the large location cannot be walked to");
            for (const Vec3 corner : path.corners)
                while (glm::distance(place, corner) > 0.01f) {
                    place +=
                        Math::Normalize(corner - place) * std::min(speed * frameTime, glm::distance(place, corner));
                    Player::Instance()->PlaceAt(place);
                    const auto start = WallClock::now();
                    game.engine.Step(frameTime);
                    longest = std::max(longest, Milliseconds(WallClock::now() - start).count());
                    ++frames;
                }
        }
    }
    state.counters["walk_30x_longest_frame_ms"] = longest;
    state.counters["walk_30x_frames"] = frames;
}
BENCHMARK(WalkLarge)->Name("walk_30x_ms")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

/// A headless frame of the first location while the hero fights among its first spawners.
void FightFrame(benchmark::State& state) {
    Game game;
    game.StandAmongFirstSpawners();
    int kills = 0;
    EnemySpawner::SpawnUnitKilled->Subscribe(Lifetime::OfRun(), [&](Ref<EnemySpawner>) { ++kills; });
    for (auto _ : state)
        game.engine.Step(frameTime);
    if (kills == 0)
        state.SkipWithError("The hero killed nothing");
    state.counters["fight_kills"] = kills;
}
BENCHMARK(FightFrame)->Name("frame_logic_ms")->Unit(benchmark::kMillisecond)->Iterations(3000);

/// The same fight drawn in a window of the default size, 540 × 960, by the software rasteriser, which is the slowest
/// drawing that the game must still hold 30 frames a second on. The figure is the 95th percentile of a frame.
void DrawnFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Game game(false);
    game.StandAmongFirstSpawners();
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = WallClock::now();
        game.engine.Step(frameTime);
        milliseconds.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - start).count());
    }
    std::ranges::sort(milliseconds);
    state.counters["frame_drawn_ms"] = milliseconds.at(milliseconds.size() * 95 / 100);
    state.counters["draw_calls"] = Renderer::Stats().drawCalls;
    state.counters["triangles"] = Renderer::Stats().triangles;
}
BENCHMARK(DrawnFrame)->Name("frame_drawn_mean_ms")->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

/// The main thread's work in a drawn frame on the hub of the large location, and how many times that is the first
/// location's. The rasteriser's own threads are left out, as they draw what is in view whatever the location.
void DrawnFrameLarge(benchmark::State& state) {
    constexpr int warmUpFrames = 30, frames = 200;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (LargeAssets().empty())
        return state.SkipWithError("The large location fails its check");
    double firstMs = 0;
    {
        Game game(false);
        MeanFrame(game, warmUpFrames);
        firstMs = MeanFrame(game, frames, CLOCK_THREAD_CPUTIME_ID);
    }
    Game game(false, {}, LargeAssets());
    MeanFrame(game, warmUpFrames);
    double largeMs = 0;
    for (auto _ : state) {
        largeMs = MeanFrame(game, frames, CLOCK_THREAD_CPUTIME_ID);
        state.SetIterationTime(largeMs / 1000);
    }
    state.counters["frame_drawn_main_ms"] = firstMs;
    state.counters["frame_drawn_30x_ratio"] = largeMs / firstMs;
}
BENCHMARK(DrawnFrameLarge)->Name("frame_drawn_30x_ms")->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

/// Prestiges into the first location, or the large one, again and again; what stays behind is a leak.
void Reload(benchmark::State& state, bool isLarge, const char* growthName) {
    constexpr int warmUps = 3;
    const std::string assets = isLarge ? LargeAssets() : "-";
    if (assets.empty())
        return state.SkipWithError("The large location fails its check");
    const std::string location = assets == "-" ? "scenes/Location1" : LargeLocation::scene;
    Game game(
        true,
        [&] {
            Assets::Override("data/LocationsConfig.yaml", "type: LocationsConfig\nlocations: {1: " + location + "}\n");
        },
        assets == "-" ? "" : assets);
    const auto reload = [&] {
        LocationsHandler::Instance()->LoadNext();
        game.AwaitLocation();
    };
    for (int i = 0; i < warmUps; ++i)
        reload();
    const double before = ResidentMegabytes();
    for (auto _ : state)
        reload();
    state.counters[growthName] = ResidentMegabytes() - before;
}
BENCHMARK_CAPTURE(Reload, , false, "reload_growth_mb")
    ->Name("reload_ms")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->UseRealTime();
BENCHMARK_CAPTURE(Reload, , true, "reload_growth_30x_mb")
    ->Name("reload_30x_ms")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

} // namespace
