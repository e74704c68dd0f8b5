#pragma once

#include "engine/base/Log.h"
#include "engine/data/JsonRecord.h"

#include <optional>
#include <string>

/// A small file beside the save that only the user can read. A write replaces all of it or nothing.
/// Trouble is logged as a warning. Once made, it may be used on any thread.
class PrivateFile {
public:
    /// Whether a write waits for the disk, and so outlasts a power cut as well as a crash.
    enum class Durability { Crash, PowerCut };

    /// `name` is that of a file in the data folder. Without a data folder nothing is kept.
    explicit PrivateFile(const std::string& name, Durability durability = Durability::Crash);

    /// Whether a file of this name is the draft of a write that was cut short.
    static bool IsDraft(std::string_view name);

    bool Exists() const;
    std::optional<std::string> Read() const;
    /// False if it failed.
    bool Write(std::string_view text) const;
    /// Waits until what the file holds now has reached the disk, whatever its durability. False if it failed.
    bool Sync() const;
    /// Moves the file to a name that nothing uses, as the save's damaged files are, and returns that.
    std::string SetAside() const;

    /// The JSON record in it; a fresh one if the file is missing or damaged.
    template <class Record>
    Record ReadRecord() const {
        try {
            if (const auto text = Read())
                return FromJsonText<Record>(*text);
        } catch (const JsonError& error) {
            Log::Warning("{} is damaged: {}", path, error.what());
        }
        return {};
    }

private:
    std::string path;
    Durability durability;
};
