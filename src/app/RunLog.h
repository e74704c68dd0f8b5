#pragma once

#include "engine/base/Log.h"
#include "engine/platform/BoundedFile.h"

#include <atomic>
#include <optional>

/// Sends the log of one run to the terminal and, given a data folder, to a file there. It counts the errors.
class RunLog {
public:
    explicit RunLog(const std::string& dataDir = {});

    int ErrorCount() const { return errorCount; }

private:
    void Write(Log::Level level, std::string_view message) const;

    std::optional<BoundedFile> file;
    mutable std::atomic<int> errorCount = 0;
    Log::Sink sink{[this](Log::Level level, std::string_view message) { Write(level, message); }};
};
