#include "engine/data/Assets.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/hero/spawners/WorldManager.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int groups = 100, groupSize = 5;

/// Patrols on their way across a plain, since they never rest, under a camera that sees them all.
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

/// A headless frame with 500 enemies in view and on the move, and how many times that is the agents' own step:
/// their walk along the mesh and the room that they make for each other, which the rest of the frame should not dwarf.
void CrowdFrame(benchmark::State& state) {
    using WallClock = std::chrono::steady_clock;
    constexpr float frameTime = 1.f / 30;
    constexpr int warmUpFrames = 60, agentSteps = 600;
    const TemporaryFolder folder;
    Engine engine({.dataDir = folder.Path(), .seed = 1, .isHeadless = true, .simulatedUtc = Clock::UtcNow()});
    Assets::Override("scenes/Crowd.yaml", CrowdScene());
    Scenes::Load("scenes/Crowd");
    for (int i = 0; i < warmUpFrames; ++i)
        engine.Step(frameTime);
    if (WorldManager::Instance()->VisibleEnemies().size() != groups * groupSize)
        return state.SkipWithError("The crowd is not all in view");
    const auto framesStart = WallClock::now();
    for (auto _ : state)
        engine.Step(frameTime);
    const std::chrono::duration<double, std::milli> frames = WallClock::now() - framesStart;

    // The same agents, moved on from where the frames left them, at the frame's length.
    const auto stepsStart = WallClock::now();
    for (int i = 0; i < agentSteps; ++i)
        NavAgent::StepAll();
    const std::chrono::duration<double, std::milli> steps = WallClock::now() - stepsStart;

    const double frameMs = frames.count() / double(state.iterations()), stepMs = steps.count() / agentSteps;
    state.counters["crowd_update_ms"] = stepMs;
    state.counters["crowd_ratio"] = frameMs / stepMs;
}
BENCHMARK(CrowdFrame)->Name("crowd_frame_ms")->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
