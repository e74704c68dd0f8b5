#include "engine/scene/Engine.h"
#include "game/devtools/tools/ToolRunner.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

namespace {

/// The economy simulator's whole run over the first location, 8500 minutes in one-second steps, and its per-minute
/// report of every column. The report's plotting script is left out: it is not ours to time.
void EconomySimulation(benchmark::State& state) {
    const TemporaryFolder folder;
    const Engine engine({.dataDir = folder.Path(), .seed = 1, .isHeadless = true});
    if (!ToolRunner::Run({.scene = "scenes/Location1", .assignments = {"Simulator.pythonInterpreterPath=/bin/true"}}))
        return state.SkipWithError("The first location does not open for editing");
    for (auto _ : state) {
        ToolRunner::Call("Simulator.Simulate 8500 false 1 WW2Age");
        ToolRunner::Call("Simulator.WriteDownMinuteStatsToCSV 1 All");
    }
}
BENCHMARK(EconomySimulation)->Name("economy_sim_ms")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
