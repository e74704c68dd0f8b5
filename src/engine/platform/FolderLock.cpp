/*
 * Keeps a data folder to one process by holding an flock on the folder itself while the object
 * lives.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

FolderLock::FolderLock(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw std::runtime_error(
            fmt::format("Cannot use the data folder {}: {}", folder, error ? error.message() : std::strerror(errno)));
    // Without LOCK_NB a second game would wait here silently. Other failures than EWOULDBLOCK do
    // not stop the start.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // The destructor does not run for a constructor that throws.
        close(descriptor);
        throw std::runtime_error(fmt::format("The game is already running on the data folder {}", folder));
    }
}

FolderLock::~FolderLock() {
    close(descriptor);
}
