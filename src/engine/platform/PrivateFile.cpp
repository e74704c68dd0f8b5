#include "engine/platform/PrivateFile.h"

#include "engine/platform/Application.h"

#include <unistd.h>

#include <fstream>

PrivateFile::PrivateFile(const std::string& name, Durability durability) : durability(durability) {
    if (const std::string& folder = Application::Options().dataDir; !folder.empty())
        path = folder + '/' + name;
}

std::optional<std::string> PrivateFile::Read() const {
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
    const bool isWritten = file >= 0 && write(file, text.data(), text.size()) == std::ssize(text)
                           && (durability == Durability::Crash || fdatasync(file) == 0)
                           && rename(draft.c_str(), path.c_str()) == 0;
    if (!isWritten)
        Log::Warning("Cannot write {}: {}", path, std::generic_category().message(errno));
    if (file >= 0) {
        close(file);
        if (!isWritten)
            unlink(draft.c_str());
    }
    return isWritten;
}
