/*
 * Replaces a small file whole by writing a draft beside it and renaming that over the old one, so
 * that a reader finds either the old text or the new. An empty path, left by the constructor when
 * there is no data folder, makes Write and Sync succeed without touching the disk. A process
 * killed before the rename leaves its draft behind, which IsDraft knows by its name.
 */
#include "engine/platform/PrivateFile.h"

#include "engine/platform/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>

PrivateFile::PrivateFile(const std::string& name, Durability durability) : durability(durability) {
    if (const std::string& folder = Application::Options().dataDir; !folder.empty())
        path = folder + '/' + name;
}

bool PrivateFile::IsDraft(std::string_view name) {
    // What mkstemp makes of the draft's name: six letters or digits after the file's own.
    constexpr std::size_t randomPart = 6;
    // For "a.json.Ab12Cd", 13 characters long, the dot must be at 13 - 6 - 1 = 6, which leaves
    // "a.json" before it.
    if (name.size() <= randomPart + 1 || name[name.size() - randomPart - 1] != '.')
        return false;
    const std::string_view file = name.substr(0, name.size() - randomPart - 1);
    const std::string_view random = name.substr(name.size() - randomPart);
    return file.ends_with(".json")
           && std::ranges::all_of(random, [](unsigned char letter) { return std::isalnum(letter) != 0; });
}

bool PrivateFile::Exists() const {
    return !path.empty() && access(path.c_str(), F_OK) == 0;
}

std::string PrivateFile::SetAside() const {
    for (int number = 1;; ++number) {
        const std::string aside = fmt::format("{}.damaged-{}", path, number);
        // A rename would replace a file that already has this name, so taken numbers are passed
        // over.
        if (access(aside.c_str(), F_OK) == 0)
            continue;
        if (rename(path.c_str(), aside.c_str()) != 0)
            Log::Warning("Cannot set {} aside: {}", path, std::generic_category().message(errno));
        return aside;
    }
}

std::optional<std::string> PrivateFile::Read() const {
    // An empty path fails to open as well; an empty file gives an empty text, not nullopt.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool PrivateFile::Write(std::string_view text) const {
    if (path.empty())
        return true;
    std::string draft = path + ".XXXXXX";
    const int file = mkstemp(draft.data()); // Makes it with mode 0600.
    // A short write counts as a failure. The sync comes before the rename, or a power cut could
    // leave the new name on text that never reached the disk.
    const bool isWritten = file >= 0 && write(file, text.data(), text.size()) == std::ssize(text)
                           && (durability == Durability::Crash || fdatasync(file) == 0)
                           && rename(draft.c_str(), path.c_str()) == 0;
    // Logged before close and unlink, which may change errno.
    if (!isWritten)
        Log::Warning("Cannot write {}: {}", path, std::generic_category().message(errno));
    if (file >= 0) {
        close(file);
        if (!isWritten)
            unlink(draft.c_str());
    }
    return isWritten;
}

bool PrivateFile::Sync() const {
    if (path.empty())
        return true;
    // A fresh descriptor will do, since fdatasync flushes the file's data whichever descriptor
    // wrote it.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool isSynced = file >= 0 && fdatasync(file) == 0;
    if (!isSynced)
        Log::Warning("Cannot bring {} to the disk: {}", path, std::generic_category().message(errno));
    if (file >= 0)
        close(file);
    return isSynced;
}
