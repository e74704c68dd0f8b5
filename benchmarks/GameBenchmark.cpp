#include "app/App.h"
#include "app/script/Hand.h"
#include "engine/data/Assets.h"
#include "engine/data/Node.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Rect.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/controllers/APlayerController.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/tasks/ATaskObjective.h"
#include "game/types/Ages.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/WindowsController.h"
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
#include <functional>
#include <map>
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

/// A copy of the assets whose first location is `times` the first location's size, made once a run and checked as the
/// game checks its own; empty if it fails its check.
const std::string& LargeAssets(int times = 30) {
    static std::map<int, std::pair<TemporaryFolder, std::string>> made;
    auto [entry, isNew] = made.try_emplace(times);
    if (isNew) {
        const std::string path = entry->second.first.Path() + "/assets";
        LargeLocation::Write(path, times);
        entry->second.second = RunQuietly({KORVATH_GAME, "--check", "--assets", path}) ? path : "";
    }
    return entry->second.second;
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

/// The real program on a new save, from its launch until the first location is playable, on a large location of
/// `times` the first, or on the first at 0; the figure of its peak memory, to its exit, is `peakName`.
void StartHeadless(benchmark::State& state, int times, const char* peakName) {
    const std::string assets = times > 0 ? LargeAssets(times) : "-";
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
BENCHMARK_CAPTURE(StartHeadless, , 0, "peak_headless_mb")
    ->Name("start_headless_ms")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(StartHeadless, , 30, "peak_headless_30x_mb")
    ->Name("start_headless_30x_ms")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(StartHeadless, , 100, "peak_headless_100x_mb")
    ->Name("start_headless_100x_ms")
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

/// The mean of `frames` steps, in milliseconds, by the wall and by the time that this process ran on all its threads.
std::pair<double, double> MeanFrameBoth(Game& game, int frames) {
    const auto now = [](clockid_t clock) {
        timespec time{};
        clock_gettime(clock, &time);
        return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
    };
    const double wall = now(CLOCK_MONOTONIC), cpu = now(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; ++i)
        game.engine.Step(frameTime);
    return {(now(CLOCK_MONOTONIC) - wall) / frames, (now(CLOCK_PROCESS_CPUTIME_ID) - cpu) / frames};
}

/// A new game of the first location in a child process, past its start, that steps when asked: a game here and it take
/// turns within the same second of a shared machine, whose load shifts over seconds.
class FirstInChild {
public:
    explicit FirstInChild(int warmUpFrames) {
        if (pipe(ask) != 0 || pipe(answer) != 0)
            return;
        // Before this process boots its own game, so that the child starts from no game at all.
        child = fork();
        if (child == 0) {
            close(ask[1]);
            close(answer[0]);
            Serve(warmUpFrames);
            _exit(0);
        }
        close(ask[0]);
        close(answer[1]);
    }
    FirstInChild(const FirstInChild&) = delete;
    FirstInChild& operator=(const FirstInChild&) = delete;
    ~FirstInChild() {
        close(ask[1]);
        close(answer[0]);
        if (child > 0)
            waitpid(child, nullptr, 0);
    }

    /// `frames` steps there, as MeanFrameBoth gives them; empty if the child failed.
    std::optional<std::pair<double, double>> Step(int frames) {
        std::pair<double, double> mean;
        if (child <= 0 || write(ask[1], &frames, sizeof frames) != sizeof frames
            || read(answer[0], &mean, sizeof mean) != sizeof mean)
            return std::nullopt;
        return mean;
    }

private:
    void Serve(int warmUpFrames) {
        Game game;
        MeanFrame(game, warmUpFrames);
        for (int frames = 0; read(ask[0], &frames, sizeof frames) == sizeof frames;) {
            const std::pair<double, double> mean = MeanFrameBoth(game, frames);
            if (write(answer[1], &mean, sizeof mean) != sizeof mean)
                break;
        }
    }

    int ask[2] = {-1, -1}, answer[2] = {-1, -1};
    pid_t child = -1;
};

/// An idle frame on the hub of a large location of `times` the first, and how many times that is the first
/// location's: the median over short runs of each, taken by turns, the first location's game in a child process. The
/// ratio counts the time the process ran, since on a shared machine the wall also holds the waits for a core; the
/// wall's ratio is beside it. The hub's cost should not grow with the islands out of view.
void IdleFrameLarge(benchmark::State& state, int times, const char* ratioName) {
    constexpr int turns = 3, runs = 20, frames = 150;
    if (LargeAssets(times).empty())
        return state.SkipWithError("The large location fails its check");
    std::vector<double> ratios, wallRatios;
    for (int turn = 1; turn <= turns; ++turn) {
        // Both after the same number of frames, so that both are past their start.
        FirstInChild first(int(state.max_iterations));
        Game game(true, {}, LargeAssets(times));
        if (turn == turns)
            for (auto _ : state)
                game.engine.Step(frameTime);
        else
            MeanFrame(game, int(state.max_iterations));
        for (int run = 0; run < runs; ++run) {
            // Which goes first changes each run, so that a machine growing busier weighs on both alike.
            std::optional<std::pair<double, double>> there;
            if (run % 2 == 0)
                there = first.Step(frames);
            const std::pair<double, double> here = MeanFrameBoth(game, frames);
            if (run % 2 == 1)
                there = first.Step(frames);
            if (!there)
                return state.SkipWithError("The first location's game failed");
            wallRatios.push_back(here.first / there->first);
            ratios.push_back(here.second / there->second);
        }
        if (turn == turns && times == 30) {
            state.counters["spawners_30x"] = double(Scenes::FindAll<EnemySpawner>(Search::IncludeInactive).size());
            state.counters["components_30x"] = double(Scenes::FindAll<Component>(Search::IncludeInactive).size());
        }
    }
    for (std::vector<double>* each : {&ratios, &wallRatios})
        std::ranges::nth_element(*each, each->begin() + std::ssize(*each) / 2);
    state.counters[ratioName] = ratios[ratios.size() / 2];
    state.counters[fmt::format("frame_idle_{}x_wall_ratio", times)] = wallRatios[wallRatios.size() / 2];
}
BENCHMARK_CAPTURE(IdleFrameLarge, , 30, "frame_idle_30x_ratio")
    ->Name("frame_headless_30x_us")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);
BENCHMARK_CAPTURE(IdleFrameLarge, , 100, "frame_idle_100x_ratio")
    ->Name("frame_headless_100x_us")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

/// What this process holds now, or the most it has ever held.
double Megabytes(std::string_view field = "VmRSS:") {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stod(line.substr(field.size())) / 1024;
    return 0;
}

/// The button that sends away the window on top, as a player finds it: the window's own close button, or for one
/// without, such as a reward or a new age, the button that goes on; empty when no window is open.
std::string OpenWindowCloser() {
    constexpr std::string_view goOn[] = {"Close", "Collect", "Continue"};
    const Ref<WindowsController> windows = WindowsController::Instance();
    if (!windows || !windows->IsAnyWindowOpened())
        return {};
    // Two windows can be open at once, a reward over an offer: a tap goes to the one drawn over the other.
    const auto isOnTop = [](const SceneObject& button) {
        const Ref<Rect> rect = button.Get<Rect>();
        const Ref<SceneObject> hit = rect ? Pointer::HitTest(rect->ScreenBounds().Center()) : nullptr;
        return hit && (hit.Get() == &button || hit->IsUnder(button));
    };
    std::string covered;
    for (const Ref<AWindow>& window : windows->Windows())
        if (window->IsVisible())
            for (const std::string_view button : goOn)
                if (const Ref<SceneObject> found = window->Object().Find(button); found && found->IsActive()) {
                    std::string path = fmt::format("{}/{}", window->Object().Name(), button);
                    if (isOnTop(*found))
                        return path;
                    if (covered.empty())
                        covered = std::move(path);
                }
    return covered;
}

/// Walks the hero there with the joystick, as a player does who closes a window that comes up on the way and covers
/// the joystick, such as a reward, a new age or an offer, and walks on; `failure` tells why it could not. The hand
/// keeps its way, so that the frames measure the game rather than a search of the whole way in each.
Async<> WalkTo(Vec3 goal, float within, std::string& failure) {
    constexpr int mostWindows = 10;
    for (int windows = 0;; ++windows) {
        try {
            co_await Hand::SteerTo(goal, within, Hand::Planning::Kept);
            co_return;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        const std::string closer = OpenWindowCloser();
        if (closer.empty() || windows == mostWindows)
            co_return;
        failure.clear();
        co_await Hand::Tap(closer);
    }
}

/// The time this thread has run, in milliseconds: on a shared machine a frame's wall time also holds the waits for
/// a core.
double ThreadMs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

/// The longest frames of a walk, by the wall and by this thread's time, and how many frames it took.
struct Walked {
    double longestMs = 0, longestCpuMs = 0;
    int frames = 0;
};

/// A toll that bars a bridge, until a tap on its price takes it away; null if none stands in the loaded islands.
Ref<SceneObject> FindToll() {
    for (const auto& [id, island] : *IslandsMap::Islands())
        if (const Ref<SceneObject> toll = Scenes::FindObject(id + "/Toll"); toll && toll->IsActive())
            return toll;
    return nullptr;
}

/// Walks the hero with the joystick to each stop's island, healed between frames so that no enemy ends the walk,
/// while `eachFrame` runs after every frame; a toll on the way it walks up to and pays, with gold given for it. Empty,
/// or why it could not.
std::string WalkIslands(Game& game, const std::vector<std::string>& stops, Walked& walked,
                        const std::function<void()>& eachFrame = {}) {
    constexpr float within = 1.5f, tollGold = 1e6f;
    const auto play = [&](Async<> steps) {
        const RoutineHandle routine = StartRoutine(Lifetime::OfRun(), std::move(steps));
        while (routine.IsRunning()) {
            const Ref<APlayerController> hero = PCM::Instance()->Current();
            hero->SetCurrentHealth(hero->MaxHealth());
            const auto start = WallClock::now();
            const double startCpu = ThreadMs();
            game.engine.Step(frameTime);
            walked.longestCpuMs = std::max(walked.longestCpuMs, ThreadMs() - startCpu);
            walked.longestMs = std::max(walked.longestMs, Milliseconds(WallClock::now() - start).count());
            ++walked.frames;
            if (eachFrame)
                eachFrame();
        }
    };
    for (const std::string& stop : stops) {
        // The middle of an island may be walled in, as Dusty Mesa's arena is, so the walk ends where its way does.
        const Vec3 middle = Flat(IslandsMap::Islands()->At(stop).middle);
        const auto wayThere = [&] { return Navigation::FindPath(Player::Instance()->Object().Position(), middle); };
        const auto isReached = [&](const NavPath& path) {
            return !path.corners.empty() && glm::distance(path.corners.back(), middle) <= 12;
        };
        std::string failure;
        NavPath path = wayThere();
        if (const Ref<SceneObject> toll = isReached(path) ? nullptr : FindToll()) {
            play(WalkTo(toll->Position(), 2.5f, failure));
            Inventory::Instance()->AddCurrency(KorvCurrencies::Gold, tollGold);
            play(Hand::Tap(toll->Path() + "/Sign/Pay"));
            path = wayThere();
        }
        if (!failure.empty() || !isReached(path))
            return "The island " + stop + " cannot be walked to" + (failure.empty() ? "" : ": " + failure);
        play(WalkTo(path.corners.back(), within, failure));
        if (!failure.empty())
            return "The walk to " + stop + " failed: " + failure;
    }
    return {};
}

/// The hero walks a large location of `times` the first with the joystick, as a player does, copy after copy, while
/// the compass aims at the imps of the first Ember Isle, left behind, and enemies chase it. The figures are its
/// longest frame, as islands load and unload about it, and how much more memory the walk has held at its most than at
/// its start. On the thirty times location it goes from each hub to Coral Cay and back, to Ember Isle, Dusty Mesa,
/// back to Ember Isle and on to the next hub; on a longer one, from hub to Ember Isle to hub.
void WalkLarge(benchmark::State& state, int times) {
    constexpr int framesBetweenSamples = 30;
    const std::string& assets = LargeAssets(times);
    if (assets.empty())
        return state.SkipWithError("The large location fails its check");
    const std::vector<std::string> ids = LargeLocation::IslandIds(times);
    // The first location's bridges wait for tasks; its copies' are open.
    Game game(
        true,
        [&] {
            for (std::size_t island = 1; island < 4; ++island)
                Preferences::SetString(Bridge::BridgeStateSaveKey + ids[island], "True");
            for (const char* task : {"01", "02", "03", "04", "05", "06", "08"})
                Preferences::SetInt(std::string(ATaskObjective::CollectedSaveKey) + task, 1);
            // One of those tasks pays the Primal Age, which the save must hold too.
            Preferences::SetInt("Age", static_cast<int>(Age::PrimalAge));
        },
        assets);
    std::vector<std::string> stops;
    for (std::size_t copy = 0; copy < ids.size(); copy += 4)
        for (const std::size_t island :
             times == 30 ? std::vector<std::size_t>{0, 2, 0, 1, 3, 1} : std::vector<std::size_t>{0, 1})
            stops.push_back(ids.at(copy + island));
    Walked walked;
    double startMb = Megabytes(), mostMb = startMb;
    for (auto _ : state) {
        const std::string failure = WalkIslands(game, stops, walked, [&] {
            if (walked.frames % framesBetweenSamples == 0)
                mostMb = std::max(mostMb, Megabytes());
        });
        if (!failure.empty())
            return state.SkipWithError(failure.c_str());
    }
    state.counters[fmt::format("walk_{}x_longest_frame_ms", times)] = walked.longestMs;
    state.counters[fmt::format("walk_{}x_longest_frame_cpu_ms", times)] = walked.longestCpuMs;
    state.counters[fmt::format("walk_{}x_frames", times)] = walked.frames;
    state.counters[fmt::format("walk_{}x_islands", times)] = static_cast<double>(ids.size());
    if (times != 30)
        state.counters[fmt::format("walk_{}x_peak_growth_mb", times)] = std::max(mostMb, Megabytes()) - startMb;
}
BENCHMARK_CAPTURE(WalkLarge, , 30)->Name("walk_30x_ms")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(WalkLarge, , 100)->Name("walk_100x_ms")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

/// The highest level at which a gate of the location's islands opens, as their scenes lay the gates out; 1 for none.
int HighestGateLevel(int prestige) {
    constexpr const char* gate = "prefabs/world/Gate";
    const int levelOfThePrefab = std::stoi(Assets::Load(gate)["params"]["level"].Text());
    int highest = 1;
    const std::function<void(const Node&)> look = [&](const Node& node) {
        for (const Node& item : node.Items())
            look(item);
        for (const auto& [key, value] : node.Entries())
            look(value);
        if (node.IsMap() && node["prefab"].IsScalar() && node["prefab"].Text() == gate) {
            const Node& level = node["with"]["level"];
            highest = std::max(highest, level.IsScalar() ? std::stoi(level.Text()) : levelOfThePrefab);
        }
    };
    for (const std::string& scene : Assets::List(fmt::format("scenes/location{}", prestige)))
        look(Assets::Load(scene));
    return highest;
}

/// The hero walks the location of prestige `prestige` as it ships, from its hub to every island in turn along the
/// bridges, with the joystick, all bridges and gates open and the Iron Age reached, as a player who has come that far
/// does.
/// The figure is its longest frame, which must stay within a frame at 30 a second however many islands it holds.
void WalkLocation(benchmark::State& state, int prestige) {
    const std::string map = fmt::format("data/maps/Location{}", prestige);
    Game game(true, [&] {
        Preferences::SetInt("Prestige", prestige);
        Preferences::SetInt("Age", static_cast<int>(Age::IronAge));
        for (const auto& [id, island] : Asset<LocationMap>(map)->Islands())
            Preferences::SetString(Bridge::BridgeStateSaveKey + id, "True");
        // A gate, such as the one before the elemental location's second floor, opens at a level that the tasks before
        // its bridge pay.
        Preferences::SetInt("Current Level", HighestGateLevel(prestige));
    });
    // Each island once, as a walk along the bridges from the hub first reaches it.
    const auto& islands = *IslandsMap::Islands();
    std::vector<std::string> stops, pending = {islands.begin()->first};
    while (!pending.empty()) {
        std::string id = std::move(pending.back());
        pending.pop_back();
        if (std::ranges::find(stops, id) != stops.end())
            continue;
        stops.push_back(id);
        std::vector<std::string> across;
        for (const auto& [to, start] : islands.At(id).bridges)
            across.push_back(to);
        pending.insert(pending.end(), across.rbegin(), across.rend());
    }
    Walked walked;
    for (auto _ : state)
        if (const std::string failure = WalkIslands(game, stops, walked); !failure.empty())
            return state.SkipWithError(failure.c_str());
    state.counters[fmt::format("walk_location{}_longest_frame_ms", prestige)] = walked.longestMs;
    state.counters[fmt::format("walk_location{}_longest_frame_cpu_ms", prestige)] = walked.longestCpuMs;
    state.counters[fmt::format("walk_location{}_islands", prestige)] = double(stops.size());
}
BENCHMARK_CAPTURE(WalkLocation, , 2)
    ->Name("walk_location2_ms")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(WalkLocation, , 3)
    ->Name("walk_location3_ms")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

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

/// Prestiges into the first location, or the large one, again and again; what stays behind is a leak.
void Reload(benchmark::State& state, int times, const char* growthName) {
    constexpr int warmUps = 3;
    const std::string assets = times > 0 ? LargeAssets(times) : "-";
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
    const double before = Megabytes();
    for (auto _ : state)
        reload();
    state.counters[growthName] = Megabytes() - before;
}
BENCHMARK_CAPTURE(Reload, , 0, "reload_growth_mb")
    ->Name("reload_ms")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->UseRealTime();
BENCHMARK_CAPTURE(Reload, , 30, "reload_growth_30x_mb")
    ->Name("reload_30x_ms")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();
BENCHMARK_CAPTURE(Reload, , 100, "reload_growth_100x_mb")
    ->Name("reload_100x_ms")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

/// A prestige into the first location on the save of a long walk, whose islands that are away have listed 300,000
/// keys for it to delete.
void PrestigeManyKeys(benchmark::State& state) {
    constexpr int keyCount = 300'000, keysPerIsland = 60;
    Game game(true, [] {
        Assets::Override("data/LocationsConfig.yaml", "type: LocationsConfig\nlocations: {1: scenes/Location1}\n");
    });
    for (auto _ : state) {
        state.PauseTiming();
        for (int island = 0; island < keyCount / keysPerIsland; ++island) {
            std::string listed;
            for (int key = 0; key < keysPerIsland; ++key) {
                const std::string name = fmt::format("Walked{}_{}", island, key);
                Preferences::SetString(name, "1234.5");
                listed += name + '\n';
            }
            Preferences::SetString(fmt::format("keysof:scenes/walked/Island{}", island), std::move(listed));
        }
        Preferences::Flush();
        state.ResumeTiming();
        LocationsHandler::Instance()->LoadNext();
        game.AwaitLocation();
    }
    if (Preferences::HasKey("Walked0_0"))
        state.SkipWithError("The prestige kept a key that an island listed");
}
BENCHMARK(PrestigeManyKeys)->Name("prestige_300k_keys_ms")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
