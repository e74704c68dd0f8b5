#pragma once

#include "engine/platform/SaveFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Rows that the store has let go from memory, in a file of their own for as long as the run lasts: `save.db` holds
/// them too, so a start begins with none. Rows are only appended; each record ends with the row's hash, so that one
/// read back tells a damaged record from the row that was written. Fails by throwing. Main thread only.
class SpillFile {
public:
    using Row = std::pair<std::string, SaveFile::Value>;
    using RowView = std::pair<std::string_view, SaveFile::ValueView>;

    /// Where a record is.
    struct Place {
        std::uint64_t offset = 0;
        std::uint32_t length = 0;
    };

    /// Removes what an earlier run left under `path`; the file itself is made by the first Append.
    explicit SpillFile(std::filesystem::path path);
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;
    ~SpillFile();

    /// Appends the rows in one write; their places, in the same order.
    std::vector<Place> Append(const std::vector<RowView>& rows);
    /// The row at `place`, if it reads as it was written.
    std::optional<Row> Read(Place place) const;
    /// All that the file holds, for a walk through many of its records at once.
    std::string ReadAll() const;
    /// The row at `place` of what ReadAll gave, if it reads as it was written; its text is a view into `all`.
    static std::optional<RowView> Decode(std::string_view all, Place place);
    /// Empties the file, as at a prestige, when its rows are in memory again or deleted. Never fails.
    void Clear();
    const std::filesystem::path& Path() const { return path; }

private:
    void Open();

    std::filesystem::path path;
    int file = -1;
    std::uint64_t size = 0;
};
