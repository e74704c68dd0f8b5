/*
 * Times the save file in two ways: a small commit into a save that is already full, and the extra
 * start-up time that a big save costs. Commit is registered twice, differing only in what the
 * write must survive, so its two figures can be compared directly. SaveStart does its own timing
 * and hands the result to the library, because its figure is a difference between two starts.
 */
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveFile.h"
#include "engine/scene/Engine.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

/// Ten changed keys in the save of a long game.
void Commit(benchmark::State& state, SaveFile::Survives survives) {
    constexpr int keyCount = 5000;
    constexpr int changedCount = 10;
    SaveFile::Values values;
    SaveFile::Keys changed;
    for (int i = 0; i < keyCount; ++i) {
        const std::string key = "SomeSavedVariable" + std::to_string(i);
        // With 5000 keys and 10 changes the step is 500, so the changed keys are numbers 0, 500,
        // 1000 and so on to 4500, spread over the whole save.
        values[key] = "1234567.89012345";
        if (i % (keyCount / changedCount) == 0)
            changed.insert(key);
    }
    const TemporaryFolder folder;
    SaveFile file(folder.Path() + "/save.db");
    // The full save is written before the loop, so its cost stays out of the figure.
    file.Replace(values);

    // Counts on across iterations: the first writes 1 to 10, the next 11 to 20. No key is ever
    // given the value it already holds.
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

/// The save's share of a start with the save of a very long game: an engine started on a save of 100,000 keys until its
/// values can be read, less one started on a new folder.
void SaveStart(benchmark::State& state) {
    using WallClock = std::chrono::steady_clock;
    constexpr int keyCount = 100'000;
    const TemporaryFolder source;
    {
        // Odd keys hold a number and even ones a text, so a start has both kinds to read.
        SaveFile::Values values;
        for (int i = 0; i < keyCount; ++i)
            values["SomeSavedVariable" + std::to_string(i)] = i % 2 ? SaveFile::Value(i) : "1234567.89012345";
        SaveFile(source.Path() + "/save.db").Replace(values);
    }
    const auto secondsToStart = [](const std::string& folder) {
        const auto start = WallClock::now();
        const Engine engine({.dataDir = folder, .seed = 1, .isHeadless = true});
        static_cast<void>(Preferences::HasKey("SomeSavedVariable0"));
        // The clock is read before the engine is destroyed, so shutting down is not counted.
        return std::chrono::duration<double>(WallClock::now() - start).count();
    };
    for (auto _ : state) {
        // New folders for each iteration keep a start from finding what an earlier one left
        // behind.
        const TemporaryFolder fresh, saved;
        std::filesystem::copy_file(source.Path() + "/save.db", saved.Path() + "/save.db");
        const double seconds = secondsToStart(saved.Path()) - secondsToStart(fresh.Path());
        // Noise can make the difference negative, which is reported as zero. A start of 0.25 s
        // against one of 0.04 s counts as 0.21 s, shown as 210 ms.
        state.SetIterationTime(std::max(seconds, 0.0));
    }
}
BENCHMARK(SaveStart)->Name("save_start_100k_ms")->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace
