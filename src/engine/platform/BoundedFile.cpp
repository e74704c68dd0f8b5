/*
 * Appends lines to a file and moves it aside before a line would take it past its limit.
 */
#include "engine/platform/BoundedFile.h"

#include <filesystem>
#include <fstream>

void BoundedFile::AppendLine(std::string_view line) const {
    line = line.substr(0, mostBytes - 1);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The `>=` leaves room for the line break: at limit 100, size 60 takes 39 characters, but 40
    // start a new file.
    if (!error && size + line.size() >= mostBytes)
        std::filesystem::rename(path, path + ".old", error);
    std::ofstream(path, std::ios::app) << line << '\n';
}
