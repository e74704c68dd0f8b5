#pragma once

#include "engine/base/Log.h"
#include "game/core/saves/SavedVar.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

/// The saved record under `key`, declared sound when `read` takes it. One that it does not is set aside as its
/// declaration reads it: one damaged record must not keep the player from the rest of the save.
template <class Read>
SavedString StoredRecord(std::string key, Read read) {
    return SavedString(std::move(key), {}, RecordRead([read](std::string_view text) { (void)read(text); }));
}

/// The same, where `fit(text)` gives the nearest sound text of a record that `read` takes but that holds a number out
/// of its range, which is written back, or nothing when it is sound.
template <class Read, class Fit>
SavedString StoredRecord(std::string key, Read read, Fit fit) {
    return SavedString(std::move(key), {},
                       RecordFitting([read, fit](std::string_view text) -> std::optional<std::string> {
                           (void)read(text);
                           return fit(text);
                       }));
}

/// What `read` makes of a record declared with it, or nothing when there is none, as after a damaged one was set
/// aside.
template <class Read>
auto ReadStoredRecord(const SavedString& record, Read read) -> std::optional<decltype(read(record.Value()))> {
    if (!SavedVar::Exist(record.Key()))
        return std::nullopt;
    try {
        return read(record.Value());
    } catch (const std::exception& error) {
        SavedVar::WarnDamaged(record.Key(), fmt::format("The saved record '{}' is damaged and is skipped: {}",
                                                        record.Key(), error.what()));
        return std::nullopt;
    }
}

constexpr std::int64_t mostStoredRecordIds = mostRecordId;

/// The ids of the records saved under `prefix` and a number, in order. They are found by their keys rather than by
/// counting up to a saved counter, which a damaged save may make endless.
std::vector<std::int64_t> StoredRecordIds(std::string_view prefix);

/// Sets a saved counter of ids past every stored record, so that none is handed out again. One far past them all is
/// damaged too.
template <class Number>
void RepairNextId(Saved<Number>& counter, const std::vector<std::int64_t>& ids) {
    const std::int64_t least = ids.empty() ? 0 : ids.back() + 1;
    if (counter.Value() >= least && counter.Value() <= mostStoredRecordIds)
        return;
    SavedVar::WarnDamaged(counter.Key(), fmt::format("The saved counter '{}' of {} is damaged; it is {}", counter.Key(),
                                                     counter.Value(), least));
    counter.SetValue(static_cast<Number>(least));
}
