#pragma once

#include "engine/base/Log.h"
#include "game/core/saves/SavedVar.h"

#include <optional>

/// What `read` makes of a saved text. If it throws, the record is warned of and left as it is: one damaged record must
/// not keep the player from the rest of the save.
template <class Read>
auto ReadStoredRecord(const SavedString& record, Read read) -> std::optional<decltype(read(record.Value()))> {
    try {
        return read(record.Value());
    } catch (const std::exception& error) {
        Log::Warning("The saved record '{}' is damaged and is skipped: {}", record.Key(), error.what());
        return std::nullopt;
    }
}
