#pragma once

#include <string>

/// The sole right to use a data folder. The system takes it back however the process ends.
class FolderLock {
public:
    /// Makes the folder if need be. Throws, with a message for the player, if it is in use or cannot be had.
    explicit FolderLock(const std::string& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int descriptor;
};
