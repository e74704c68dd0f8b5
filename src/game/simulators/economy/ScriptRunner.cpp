/*
 * Runs Python report scripts kept under the data folder, either blocking until the script ends or
 * on detached threads. Both ways first copy in the shipped scripts that the report folder lacks,
 * then start the interpreter at pythonInterpreterPath and pass the script's output and exit code
 * to the log. Exceptions from copying or starting are caught and logged, so the caller gets
 * neither a result nor an exception from them.
 */
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Operations.h"
#include "engine/platform/Application.h"
#include "engine/platform/ChildProcess.h"
#include "game/simulators/economy/Simulator.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

constexpr std::string_view reportFolder = "Features/GD/SimulatorStuff";
/// Our own scripts, which the report folder gets when it lacks them.
constexpr std::string_view shippedScripts = "tools/SimulatorStuff";
// Relative to the data folder, like reportFolder. ProvideScripts copies by bare file name into
// reportFolder, so a shipped script is found here only while this path stays directly inside that
// folder.
constexpr std::string_view impactsScript = "Features/GD/SimulatorStuff/gs_last_sheet_onefile.py";
constexpr std::string_view flowPlotScript = "Features/GD/SimulatorStuff/flow_plot_onefile.py";

std::filesystem::path DataFolder() {
    return Application::Options().dataDir;
}

std::string FlagOf(bool groupByBrackets) {
    return std::string("--group_by_brackets=") + (groupByBrackets ? "true" : "false");
}

} // namespace

std::string Simulator::ReportFolder() {
    return (DataFolder() / reportFolder).string();
}

void Simulator::ProvideScripts() {
    const std::filesystem::path folder = DataFolder() / reportFolder;
    std::filesystem::create_directories(folder);
    for (const std::string& file : Assets::ListFiles(std::string(shippedScripts))) {
        const std::filesystem::path target = folder / std::filesystem::path(file).filename();
        // A file already there wins, so local edits survive; a changed shipped script arrives only
        // once the old copy is gone.
        if (std::filesystem::exists(target))
            continue;
        const std::string text = Assets::ReadFile(file);
        // The temporary stream closes at the end of this statement, so the script is written
        // before the caller starts Python. Binary mode keeps the line ends as shipped.
        std::ofstream(target, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
}

void Simulator::RunPythonScript(const std::string& scriptPath) const {
    const std::filesystem::path script = DataFolder() / scriptPath;
    Log::Info("🚀 Запуск Python скрипта: {}", script.string());
    try {
        ProvideScripts();
        // The script is one argument as it stands, whatever blanks or quotes its path holds: no shell reads it.
        ChildProcess process(pythonInterpreterPath, {script.string()}, script.parent_path().string());
        // Output is read to the end before the wait: a child stuck writing to a full pipe that
        // nobody reads would never exit.
        const ChildProcess::Output output = process.ReadAll();
        const int code = process.Wait();
        if (!output.out.empty())
            Log::Info("📋 Python вывод:\n{}", output.out);
        if (!output.error.empty())
            Log::Error("❌ Python ошибки:\n{}", output.error);
        Log::Info("✅ Python скрипт завершен с кодом: {}", code);
    } catch (const std::exception& error) {
        Log::Error("❌ Ошибка запуска Python: {}", error.what());
    }
}

void Simulator::RunPythonScriptAsync(const std::string& scriptPath, int timeoutMs, bool groupByBrackets) const {
    const std::filesystem::path script = DataFolder() / scriptPath;
    Log::Info("🚀 (async) Запуск Python скрипта: {}", script.string());
    // Shared by the reader and the timeout thread, so the process object lives until the later of
    // them lets go.
    std::shared_ptr<ChildProcess> process;
    try {
        ProvideScripts();
        process =
            std::make_shared<ChildProcess>(pythonInterpreterPath, std::vector{script.string(), FlagOf(groupByBrackets)},
                                           script.parent_path().string());
    } catch (const std::exception& error) {
        Log::Error("❌ Ошибка запуска Python (async): {}", error.what());
        return;
    }
    // The tool runner waits for both threads before the process ends.
    std::thread([process, pending = PendingWork::Begin()] {
        // An exception leaving a thread's function would end the whole program, so it is caught
        // and logged here.
        try {
            process->ReadLines(
                [](const std::string& line) {
                    if (!line.empty())
                        Log::Info("📋 [py] {}", line);
                },
                [](const std::string& line) {
                    if (!line.empty())
                        Log::Error("❌ [py] {}", line);
                });
            Log::Info("✅ (async) Python завершён, код: {}", process->Wait());
        } catch (const std::exception& error) {
            Log::Error("❌ Ошибка запуска Python (async): {}", error.what());
        }
    }).detach();
    // Zero or less means no time limit: no second thread starts and the script runs until it ends
    // by itself.
    if (timeoutMs <= 0)
        return;
    std::thread([process, timeoutMs, pending = PendingWork::Begin()] {
        try {
            if (process->WaitFor(std::chrono::milliseconds(timeoutMs)))
                return;
            Log::Error("⏱️ Превышен таймаут {} мс, завершаю Python", timeoutMs);
            try {
                process->Kill();
            } catch (const std::exception& error) {
                Log::Error("Ошибка при Kill: {}", error.what());
            }
        } catch (const std::exception& error) {
            Log::Error("Ошибка ожидания процесса: {}", error.what());
        }
    }).detach();
}

void Simulator::ExportGsImpactsFromSheets() {
    RunPythonScriptAsync(std::string(impactsScript), 0, false);
}

void Simulator::BuildCurrencyFlowPlots(bool groupByBrackets) {
    RunPythonScriptAsync(std::string(flowPlotScript), 0, groupByBrackets);
}
