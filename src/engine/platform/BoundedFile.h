#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// A file of lines that never outgrows its limit: when it is full it becomes `<path>.old` and a new one begins.
/// It is for records that the game can do without, so a line that cannot be written is dropped.
class BoundedFile {
public:
    BoundedFile(std::string path, std::uintmax_t mostBytes) : path(std::move(path)), mostBytes(mostBytes) {}

    void AppendLine(std::string_view line) const;

private:
    std::string path;
    std::uintmax_t mostBytes;
};
