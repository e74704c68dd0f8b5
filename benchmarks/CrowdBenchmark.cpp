#include "CrowdBenchmark.h"

#include "engine/data/Assets.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/WorldManager.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ranges>
#include <sstream>
#include <string>

namespace {

constexpr int groups = 100, groupSize = 5;
constexpr float frameTime = 1.f / 30;

using WallClock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// Patrols on their way across a plain, which they do not finish while they are measured, under a camera that sees
/// them all.
std::string CrowdScene() {
    std::string scene = R"(
- {name: Boot, SavesManager: , LocalizationInitializer: {localizationDataTable: data/Localization}}
- include: scenes/shared/Managers
- include: scenes/shared/Hero
- include: scenes/shared/Hud
- include: scenes/shared/Windows
- {name: Ground, position: [0, -0.5, 50], BoxCollider: {size: [100, 1, 120]}, NavGround: }
- {name: Overhead, position: [0, 270, 50], rotation: [90, 0, 0], Camera: }
)";
    for (int i = 0; i < groups; ++i)
        scene += fmt::format(R"(
- prefab: prefabs/spawners/Spawner
  position: [{}, 0, {}]
  with: {{preset: Penta}}
  EnemySpawner:
    isPatrollingGroup: true
    groupOffsets: [[0, 0, 0], [-1, 0, 1], [1, 0, 1], [-1, 0, -1], [1, 0, -1]]
    patrollingWaypoints: [./Goal]
  children: [{{name: Goal, position: [0, 0, 40]}}]
)",
                             i % 10 * 6 - 27, i / 10 * 6 + 10);
    return scene;
}

/// The navigation library's own crowd on the same mesh, with the same agents where the warm-up left them, each walking
/// 40 m across the plain the way the patrols go, and without avoidance: the bare cost of moving them.
class BareCrowd {
public:
    bool Start() {
        std::vector<Ref<NavAgent>> agents = Scenes::FindAll<NavAgent>();
        std::erase_if(agents, [](const Ref<NavAgent>& agent) { return !agent->Object().Get<Enemy>(); });
        if (!crowd.init(static_cast<int>(agents.size()), 1, &Navigation::Mesh(NavMedium::Land).Detour()))
            return false;
        const auto nearest = [&](Vec3 point, float(&onMesh)[3]) {
            // The game's mesh builds its tiles as its queries first reach them.
            Navigation::Mesh(NavMedium::Land).Nearest(point, 2);
            constexpr float reach[3] = {2, 4, 2};
            dtPolyRef polygon = 0;
            crowd.getNavMeshQuery()->findNearestPoly(&point.x, reach, crowd.getFilter(0), &polygon, onMesh);
            return polygon;
        };
        for (const Ref<NavAgent>& agent : agents) {
            const dtCrowdAgentParams params{.radius = 0.4f,
                                            .height = 2,
                                            .maxAcceleration = 30,
                                            .maxSpeed = agent->Speed(),
                                            .collisionQueryRange = 2,
                                            .pathOptimizationRange = 12,
                                            .updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS
                                                           | DT_CROWD_OPTIMIZE_TOPO};
            const Vec3 position = agent->Object().Position();
            float start[3], goal[3];
            const int index = nearest(position, start) ? crowd.addAgent(start, &params) : -1;
            // Toward the patrols' goals, as in the game: agents sent the other way would meet the rest head on, work
            // that the game's crowd does not do.
            const dtPolyRef goalPolygon = nearest(position + Vec3(0, 0, 40), goal);
            if (index < 0 || !goalPolygon || !crowd.requestMoveTarget(index, goalPolygon, goal))
                return false;
        }
        return true;
    }

    void Update() { crowd.update(frameTime, nullptr); }

    /// Whether every agent is still on its way.
    bool IsWalking() {
        for (int i = 0; i < crowd.getAgentCount(); ++i)
            if (std::hypot(crowd.getAgent(i)->vel[0], crowd.getAgent(i)->vel[2]) < 0.1f)
                return false;
        return true;
    }

private:
    dtCrowd crowd;
};

/// One measure of the crowd, in milliseconds: the mean of its frames, of the bare crowd's updates and of a step of the
/// game's own agents; or why there is none.
struct CrowdFigures {
    double frameMs = 0, bareMs = 0, agentsMs = 0;
    const char* failure = nullptr;
};

/// Builds the crowd afresh and times a frame of it for each step of `frames`, handing each time to `onFrame`, and the
/// bare crowd's updates in turns between them, each turn after one untimed step of its own, so that both meet the same
/// load on a shared machine.
template <class Frames, class OnFrame>
CrowdFigures MeasureCrowd(Frames&& frames, int frameCount, OnFrame onFrame) {
    constexpr int warmUpFrames = 60, warmUpdates = 10, turns = 6, updatesPerTurn = 33, agentSteps = 600;
    const TemporaryFolder folder;
    Engine engine({.dataDir = folder.Path(), .seed = 1, .isHeadless = true, .simulatedUtc = Clock::UtcNow()});
    Assets::Override("scenes/Crowd.yaml", CrowdScene());
    Scenes::Load("scenes/Crowd");
    for (int i = 0; i < warmUpFrames; ++i)
        engine.Step(frameTime);
    if (WorldManager::Instance()->VisibleEnemies().size() != groups * groupSize)
        return {.failure = "The crowd is not all in view"};
    BareCrowd bare;
    if (!bare.Start())
        return {.failure = "The bare crowd did not start"};
    for (int i = 0; i < warmUpdates; ++i)
        bare.Update();

    const auto timed = [](const auto& step) {
        const auto start = WallClock::now();
        step();
        return Milliseconds(WallClock::now() - start).count();
    };
    const auto frame = [&] { engine.Step(frameTime); };
    const auto update = [&] { bare.Update(); };
    const int framesPerTurn = frameCount / turns;
    CrowdFigures figures;
    int done = 0;
    for (auto _ : frames) {
        if (done % framesPerTurn == 0) {
            if (done > 0) {
                update();
                for (int i = 0; i < updatesPerTurn; ++i)
                    figures.bareMs += timed(update);
            }
            frame();
        }
        const double ms = timed(frame);
        figures.frameMs += ms;
        onFrame(ms);
        ++done;
    }
    update();
    for (int i = 0; i < updatesPerTurn; ++i)
        figures.bareMs += timed(update);
    if (!bare.IsWalking())
        return {.failure = "The bare crowd did not walk"};

    // The game's own agents, moved on from where the frames left them, at the frame's length.
    const auto stepsStart = WallClock::now();
    for (int i = 0; i < agentSteps; ++i)
        NavAgent::StepAll();
    figures.agentsMs = Milliseconds(WallClock::now() - stepsStart).count() / agentSteps;
    figures.frameMs /= done;
    figures.bareMs /= turns * updatesPerTurn;
    return figures;
}

/// MeasureCrowd in a process started afresh from this program, so that it shares neither the memory nor the threads
/// of the one that measures; a failure if that process fails.
CrowdFigures MeasureCrowdApart(int frameCount) {
    std::array<char, 4096> program{};
    const ssize_t length = readlink("/proc/self/exe", program.data(), program.size() - 1);
    if (length <= 0)
        return {.failure = "This program's own file is not known"};
    int answer[2];
    if (pipe(answer) != 0)
        return {.failure = "No pipe to a child"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, answer[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, answer[0]);
    const std::string frames = std::to_string(frameCount);
    std::array<char*, 4> arguments = {program.data(), const_cast<char*>(crowdApartFlag),
                                      const_cast<char*>(frames.c_str()), nullptr};
    pid_t child = 0;
    const bool isStarted = posix_spawn(&child, program.data(), &actions, nullptr, arguments.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(answer[1]);
    std::string told;
    std::array<char, 256> chunk{};
    for (ssize_t got; isStarted && (got = read(answer[0], chunk.data(), chunk.size())) > 0;)
        told.append(chunk.data(), static_cast<std::size_t>(got));
    close(answer[0]);
    int status = 0;
    if (isStarted)
        waitpid(child, &status, 0);
    // Only the last line is the figures: loading the scene may print before them.
    const std::size_t end = told.find_last_not_of('\n');
    const std::size_t start = end == std::string::npos ? 0 : told.find_last_of('\n', end) + 1;
    CrowdFigures figures;
    std::istringstream line(told.substr(start));
    const bool isRead = static_cast<bool>(line >> figures.frameMs >> figures.bareMs >> figures.agentsMs);
    if (!isStarted || !isRead || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {.failure = "The crowd failed in a child process"};
    return figures;
}

} // namespace

int MeasureCrowdHere(int frameCount) {
    const CrowdFigures figures = MeasureCrowd(std::views::iota(0, frameCount), frameCount, [](double) {});
    if (figures.failure) {
        fmt::print(stderr, "{}\n", figures.failure);
        return 1;
    }
    fmt::print("{} {} {}\n", figures.frameMs, figures.bareMs, figures.agentsMs);
    return 0;
}

namespace {

/// A headless frame with 500 enemies in view and on the move, and how many times that is a bare update of the same
/// agents by the navigation library's crowd. What the game adds to the walk should not dwarf it.
/// The frame lives in the slower caches and the bare update in the fastest, so on a shared machine the time of the same
/// frames swings from run to run, by up to three quarters, while the bare update's holds. The ratio is therefore the
/// median of five measures, four of them in processes started afresh, whose memory is laid out anew.
void CrowdFrame(benchmark::State& state) {
    constexpr int processesApart = 4;
    const int frameCount = static_cast<int>(state.max_iterations);
    std::vector<double> ratios;
    for (int i = 0; i < processesApart; ++i) {
        const CrowdFigures apart = MeasureCrowdApart(frameCount);
        if (apart.failure)
            return state.SkipWithError(apart.failure);
        ratios.push_back(apart.frameMs / apart.bareMs);
    }
    const CrowdFigures here = MeasureCrowd(state, frameCount, [&](double ms) { state.SetIterationTime(ms / 1000); });
    if (here.failure)
        return state.SkipWithError(here.failure);
    ratios.push_back(here.frameMs / here.bareMs);
    std::ranges::nth_element(ratios, ratios.begin() + std::ssize(ratios) / 2);

    state.counters["crowd_agents_ms"] = here.agentsMs;
    state.counters["crowd_update_ms"] = here.bareMs;
    state.counters["crowd_ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(CrowdFrame)->Name("crowd_frame_ms")->Unit(benchmark::kMillisecond)->Iterations(600)->UseManualTime();

} // namespace
