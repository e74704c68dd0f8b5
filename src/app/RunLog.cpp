/*
 * Prints a message first, then appends it to the file with the local time and level; without a
 * data folder there is no file to append to.
 */
#include "app/RunLog.h"

#include <fmt/chrono.h>

namespace {

constexpr std::uintmax_t mostLogBytes = 1 << 20;

} // namespace

RunLog::RunLog(const std::string& dataDir) {
    if (!dataDir.empty())
        file.emplace(dataDir + "/korvath.log", mostLogBytes);
}

void RunLog::Write(Log::Level level, std::string_view message) const {
    errorCount += level == Log::Level::Error;
    Log::PrintToTerminal(level, message);
    if (file)
        file->AppendLine(
            fmt::format("{:%F %T} {}: {}", fmt::localtime(std::time(nullptr)), Log::LevelName(level), message));
}
