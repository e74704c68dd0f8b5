#include "engine/platform/SaveFile.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

namespace {

/// Ten changed keys in the save of a long game.
void Commit(benchmark::State& state, SaveFile::Survives survives) {
    constexpr int keyCount = 5000;
    constexpr int changedCount = 10;
    SaveFile::Values values;
    SaveFile::Keys changed;
    for (int i = 0; i < keyCount; ++i) {
        const std::string key = "SomeSavedVariable" + std::to_string(i);
        values[key] = "1234567.89012345";
        if (i % (keyCount / changedCount) == 0)
            changed.insert(key);
    }
    const TemporaryFolder folder;
    SaveFile file(folder.Path() + "/save.db");
    file.Replace(values);

    int version = 0;
    for (auto _ : state) {
        for (const std::string& key : changed)
            values[key] = std::to_string(++version);
        file.Update(values, changed, survives);
    }
}
BENCHMARK_CAPTURE(Commit, , SaveFile::Survives::Crash)
    ->Name("store_commit_ms")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Commit, , SaveFile::Survives::PowerCut)
    ->Name("store_flush_ms")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
