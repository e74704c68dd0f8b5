/*
 * Ties a uniquely named directory to an object's lifetime.
 */
#include "support/TemporaryFolder.h"

#include <filesystem>

TemporaryFolder::TemporaryFolder() : path(std::filesystem::temp_directory_path() / "korvath-XXXXXX") {
    // mkdtemp rewrites the X's in `path` itself.
    if (!mkdtemp(path.data()))
        throw std::runtime_error("Cannot make " + path);
}

TemporaryFolder::~TemporaryFolder() {
    // A failed removal must not throw from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
