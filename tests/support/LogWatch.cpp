/*
 * Collects what the engine logs while a test runs and turns leftover errors into test failures. A
 * sink feeds each message into shared lists guarded by one mutex; tests take out the errors they
 * expect, and the listener reports the rest as the test ends, then empties the lists.
 */
#include "support/LogWatch.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

namespace {

std::mutex mutex;
std::vector<std::string> lines, warnings, errors;

void Record(Log::Level level, std::string_view message) {
    static const bool isVerbose = std::getenv("KORVATH_TEST_LOG") != nullptr;
    if (isVerbose)
        Log::PrintToTerminal(level, message);
    const std::lock_guard lock(mutex);
    lines.emplace_back(message);
    if (level != Log::Level::Info)
        (level == Log::Level::Error ? errors : warnings).emplace_back(message);
}

int Take(std::vector<std::string>& from, std::string_view text) {
    const std::lock_guard lock(mutex);
    // An empty text is found in every line, so the default argument takes them all.
    return static_cast<int>(std::erase_if(from, [&](const std::string& line) { return line.find(text) != line.npos; }));
}

class Listener : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        // Runs before the errors are read, so an error logged by the reset still counts against
        // this test.
        Globals::ResetAll();
        constexpr std::size_t mostShown = 10;
        for (std::size_t i = 0; i < std::min(errors.size(), mostShown); ++i)
            ADD_FAILURE() << "Logged error " << i + 1 << " of " << errors.size() << ": " << errors[i];
        lines = warnings = errors = {};
    }

    Log::Sink sink{Record};
};

} // namespace

int LogWatch::TakeErrors(std::string_view text) {
    return Take(errors, text);
}

int LogWatch::TakeWarnings(std::string_view text) {
    return Take(warnings, text);
}

std::vector<std::string> LogWatch::Lines() {
    const std::lock_guard lock(mutex);
    return lines;
}

void LogWatch::Install() {
    // GoogleTest owns the appended listener and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new Listener);
}

std::vector<std::string> LogWatch::Cursor::NewLines() {
    const std::vector<std::string> all = Lines();
    // Holds only within one test, since the lists are emptied at its end while `seen` stays.
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
    seen = all.size();
    return fresh;
}
