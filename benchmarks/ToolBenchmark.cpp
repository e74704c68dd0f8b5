#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/devtools/tools/ToolRunner.h"
#include "game/simulators/upgrades/UpgradeStatsSimulator.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

namespace {

/// A whole run of the upgrade simulator on the elemental location, to the end of its last spawner minute, and its
/// report. The plots are drawn by a script of their own, which is left out.
void UpgradeSimulation(benchmark::State& state) {
    const TemporaryFolder folder;
    Engine engine({.dataDir = folder.Path(), .seed = 1, .isHeadless = true});
    if (!ToolRunner::Run(
            {.scene = "scenes/Location2", .assignments = {"UpgradeStatsSimulator.pythonInterpreterPath=/bin/true"}}))
        return state.SkipWithError("The elemental location does not open for editing");
    for (auto _ : state) {
        ToolRunner::Call("UpgradeStatsSimulator.Simulate 0");
        ToolRunner::Call("UpgradeStatsSimulator.WriteDownMinuteStatsToCSV");
    }
    state.counters["upgrade_sim_minutes"] =
        static_cast<double>(Scenes::FindFirst<UpgradeStatsSimulator>()->RunInfo().size());
}
BENCHMARK(UpgradeSimulation)->Name("upgrade_sim_ms")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
