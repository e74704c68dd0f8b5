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

#include <chrono>
#include <cmath>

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

/// A headless frame with 500 enemies in view and on the move, and how many times that is a bare update of the same
/// agents by the navigation library's crowd. What the game adds to the walk should not dwarf it. The two are timed in
/// turns, each turn after one untimed step of its own, so that both meet the same load on a shared machine.
void CrowdFrame(benchmark::State& state) {
    constexpr int warmUpFrames = 60, warmUpdates = 10, turns = 6, updatesPerTurn = 33, agentSteps = 600;
    const TemporaryFolder folder;
    Engine engine({.dataDir = folder.Path(), .seed = 1, .isHeadless = true, .simulatedUtc = Clock::UtcNow()});
    Assets::Override("scenes/Crowd.yaml", CrowdScene());
    Scenes::Load("scenes/Crowd");
    for (int i = 0; i < warmUpFrames; ++i)
        engine.Step(frameTime);
    if (WorldManager::Instance()->VisibleEnemies().size() != groups * groupSize)
        return state.SkipWithError("The crowd is not all in view");
    BareCrowd bare;
    if (!bare.Start())
        return state.SkipWithError("The bare crowd did not start");
    for (int i = 0; i < warmUpdates; ++i)
        bare.Update();

    const auto timed = [](const auto& step) {
        const auto start = WallClock::now();
        step();
        return Milliseconds(WallClock::now() - start).count();
    };
    const auto frame = [&] { engine.Step(frameTime); };
    const auto update = [&] { bare.Update(); };
    const int framesPerTurn = static_cast<int>(state.max_iterations / turns);
    double frameMs = 0, bareMs = 0;
    int frames = 0;
    for (auto _ : state) {
        if (frames % framesPerTurn == 0) {
            if (frames > 0) {
                update();
                for (int i = 0; i < updatesPerTurn; ++i)
                    bareMs += timed(update);
            }
            frame();
        }
        const double ms = timed(frame);
        frameMs += ms;
        state.SetIterationTime(ms / 1000);
        ++frames;
    }
    update();
    for (int i = 0; i < updatesPerTurn; ++i)
        bareMs += timed(update);
    if (!bare.IsWalking())
        return state.SkipWithError("The bare crowd did not walk");

    // The game's own agents, moved on from where the frames left them, at the frame's length.
    const auto stepsStart = WallClock::now();
    for (int i = 0; i < agentSteps; ++i)
        NavAgent::StepAll();
    state.counters["crowd_agents_ms"] = Milliseconds(WallClock::now() - stepsStart).count() / agentSteps;

    bareMs /= turns * updatesPerTurn;
    state.counters["crowd_update_ms"] = bareMs;
    state.counters["crowd_ratio"] = frameMs / frames / bareMs;
}
BENCHMARK(CrowdFrame)->Name("crowd_frame_ms")->Unit(benchmark::kMillisecond)->Iterations(600)->UseManualTime();

} // namespace
