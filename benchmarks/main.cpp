/*
 * Runs the registered benchmarks, prints the library's table and then repeats every figure as a
 * plain line that a script can read. The exit code is 1 if nothing ran, a benchmark failed or an
 * error was logged meanwhile. Two special flags are handled first and return without running the
 * registered benchmarks.
 */
#include "CrowdBenchmark.h"
#include "engine/base/Log.h"
#include "support/LargeLocation.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <string>

namespace {

/// Prints the usual table and gathers each time and counter as a "name value" line.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            hasFailed |= run.error_occurred;
            if (run.error_occurred)
                continue;
            // The function name comes without the suffixes that the library adds for options such
            // as a fixed iteration count, so the line starts with just the name given at
            // registration. The time is per iteration, in the benchmark's own unit.
            Add(run.run_name.function_name, run.GetAdjustedRealTime());
            for (const auto& [name, counter] : run.counters)
                Add(name, counter.value);
        }
    }

    std::string figures;
    bool hasFailed = false;

private:
    void Add(std::string_view name, double value) { figures += fmt::format("{} {:.3f}\n", name, value); }
};

} // namespace

int main(int argc, char** argv) {
    // Writes the large location's assets, to play or look at: ./play --assets DIR; TIMES is 30 unless given.
    if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "--write-large-location") {
        LargeLocation::Write(argv[2], argc == 4 ? std::stoi(argv[3]) : 30);
        return 0;
    }
    if (argc == 3 && std::string_view(argv[1]) == crowdApartFlag)
        return MeasureCrowdHere(std::stoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    // Holds a reference to the reporter, so it is declared after it and destroyed before it.
    const Log::Sink errors([&](Log::Level level, std::string_view message) {
        if (level != Log::Level::Error)
            return;
        Log::PrintToTerminal(level, message);
        reporter.hasFailed = true;
    });
    const std::size_t count = benchmark::RunSpecifiedBenchmarks(&reporter);
    fmt::print("\n{}", reporter.figures);
    // A filter that matches no benchmark gives a count of 0, and so exit code 1.
    return count == 0 || reporter.hasFailed;
}
