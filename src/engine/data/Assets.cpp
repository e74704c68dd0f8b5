/*
 * Finds, reads and caches asset files in one global Library. Text comes from an override if there
 * is one, else from the disk; Load parses it or takes what the preloader parsed ahead, and
 * LoadData turns the document into a shared object that is kept as well. Override and Write drop
 * the document parsed from a text they change, and tell the listeners last. Reading goes on after
 * a fault, so LoadData compares the fault count before and after to decide whether the asset may
 * be used.
 */
#include "engine/data/Assets.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Time.h"
#include "engine/data/Fields.h"
#include "engine/data/Preloader.h"
#include "engine/platform/Application.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_set>

namespace {

constexpr std::string_view yamlEnding = ".yaml";

struct Library {
    // Keyed by the file name with its ending, whereas documents, data and loading use the path
    // without it.
    std::map<std::string, std::string> overrides;
    std::map<std::string, Node> documents;
    std::map<std::string, std::shared_ptr<const Owner>> data;
    std::set<std::string> loading;
    std::set<std::string> faults;
    std::size_t faultCount = 0;
    std::size_t failedReads = 0;
    Event<std::string> changed, readFailed;
    /// Files found on disk in this frame: a load asks after the same prefabs again and again. A later frame looks
    /// again, as the editor or a tool may have removed one meanwhile.
    std::unordered_set<std::string> onDisk;
    // Below any frame count, so the first question finds a new frame.
    std::int64_t onDiskFrame = -1;
    /// Last, so that its threads stop first.
    std::optional<Preloader> preloader;
};
Global<Library> library;

std::filesystem::path Root() {
    const std::string& chosen = Application::Options().assetsDir;
    return chosen.empty() ? Application::SourceDir() + "/assets" : chosen;
}

std::string FileOf(const std::string& path) {
    return path + std::string(yamlEnding);
}

bool IsOnDisk(const std::string& file) {
    // The exchange stores this frame while it compares the last one asked in, so the set is
    // emptied at the first question of a frame. Only finds are kept: a missing file is looked for
    // again each time.
    if (std::exchange(library->onDiskFrame, Time::FrameCount()) != Time::FrameCount())
        library->onDisk.clear();
    if (library->onDisk.contains(file))
        return true;
    std::error_code ignored;
    const bool isThere = std::filesystem::is_regular_file(Root() / file, ignored);
    if (isThere)
        library->onDisk.insert(file);
    return isThere;
}

/// A tool that writes one file may have moved or removed others.
void RaiseChanged(const std::string& file) {
    // Emptied before the event, so that a listener which loads at once looks at the disk again.
    library->onDisk.clear();
    library->changed.Raise(file);
}

} // namespace

/// Drops what was parsed ahead of a file whose text changes.
void ForgetEarlyParse(const std::string& file) {
    if (library->preloader && file.ends_with(yamlEnding))
        library->preloader->Forget(file.substr(0, file.size() - yamlEnding.size()));
}

const Node& Assets::Load(const std::string& path) {
    auto found = library->documents.find(path);
    if (found != library->documents.end())
        return found->second;
    std::optional<Node> early = library->preloader ? library->preloader->Take(path) : std::nullopt;
    // Parsed before anything is stored, so a file that throws leaves no entry and the next Load
    // tries again.
    Node document = early ? std::move(*early) : Node::Parse(ReadFile(FileOf(path)), "assets/" + FileOf(path));
    // A document parsed here was not preloaded, so the files it uses are started now. Until the
    // first Preload there is no preloader and this is skipped.
    if (!early && library->preloader)
        library->preloader->StartUsesOf(document);
    // Entries of a std::map stay in place as others are added, so the reference holds until
    // Forget, Override or Write drops this path.
    return library->documents.emplace(path, std::move(document)).first->second;
}

const Node* Assets::Find(const std::string& path) {
    if (const auto found = library->documents.find(path); found != library->documents.end())
        return &found->second;
    // Only a missing file gives null; one that is there but cannot be read still throws from Load.
    return Exists(path) ? &Load(path) : nullptr;
}

void Assets::Preload(const std::string& path) {
    if (library->documents.contains(path))
        return;
    if (!library->preloader) {
        // The preloader is handed only the names of the overridden files, not their texts.
        std::set<std::string> overridden;
        for (const auto& [file, text] : library->overrides)
            overridden.insert(file);
        library->preloader.emplace(Root().string(), std::move(overridden));
    }
    library->preloader->Start(path);
}

void Assets::Forget(const std::string& path) {
    ForgetEarlyParse(FileOf(path));
    library->documents.erase(path);
}

bool Assets::Exists(const std::string& path) {
    return library->documents.contains(path) || library->overrides.contains(FileOf(path)) || IsOnDisk(FileOf(path));
}

std::vector<std::string> Assets::ListFiles(const std::string& folder) {
    // The set sorts the names and lists a file once that is both on disk and overridden.
    std::set<std::string> files;
    const auto add = [&](const std::string& file) {
        // The slash keeps neighbours out: "data" takes "data/UIData.yaml" but not
        // "database/Other.yaml".
        if (folder.empty() || file.starts_with(folder + "/"))
            files.insert(file);
    };
    const auto root = Root();
    std::error_code noSuchFolder;
    // With the error code, a folder that is not on disk gives an empty walk instead of an
    // exception; overrides may still add files below it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, noSuchFolder))
        if (entry.is_regular_file(noSuchFolder))
            add(entry.path().lexically_relative(root).generic_string());
    for (const auto& [file, text] : library->overrides)
        add(file);
    return {files.begin(), files.end()};
}

std::vector<std::string> Assets::List(const std::string& folder) {
    std::vector<std::string> paths;
    for (const std::string& file : ListFiles(folder))
        if (file.ends_with(yamlEnding))
            paths.push_back(file.substr(0, file.size() - yamlEnding.size()));
    return paths;
}

std::string Assets::ReadFile(const std::string& file) {
    if (const auto found = library->overrides.find(file); found != library->overrides.end())
        return found->second;
    std::optional<std::string> text = IsOnDisk(file) ? Preloader::ReadText(Root() / file) : std::nullopt;
    if (!text) {
        // The find may date from earlier in this frame, so it is dropped and the next question
        // goes to the disk.
        library->onDisk.erase(file);
        throw AssetError(fmt::format("there is no readable file assets/{}", file));
    }
    return std::move(*text);
}

void Assets::Override(const std::string& file, std::string text) {
    ForgetEarlyParse(file);
    library->overrides[file] = std::move(text);
    if (file.ends_with(yamlEnding))
        library->documents.erase(file.substr(0, file.size() - yamlEnding.size()));
    RaiseChanged(file);
}

void Assets::Write(const std::string& file, const std::string& text) {
    ForgetEarlyParse(file);
    if (file.ends_with(yamlEnding))
        library->documents.erase(file.substr(0, file.size() - yamlEnding.size()));
    if (const auto found = library->overrides.find(file); found != library->overrides.end()) {
        found->second = text;
    } else {
        std::ofstream stream(Root() / file, std::ios::binary | std::ios::trunc);
        // The flush brings out errors that show only when buffered bytes are written. After a
        // throw here no change is raised, though the parsed document is already gone.
        if (!stream.write(text.data(), static_cast<std::streamsize>(text.size())) || !stream.flush())
            throw AssetError(fmt::format("cannot write assets/{}", file));
    }
    RaiseChanged(file);
}

Event<std::string>& Assets::Changed() {
    return library->changed;
}

void Assets::Fault(const Node& where, std::string_view message) {
    ++library->faultCount;
    // Place and message together are the key: a repeat at the same place is counted but not
    // logged, while the same message elsewhere gets its own line.
    const auto [line, isNew] = library->faults.insert(fmt::format("{}: {}", where.Where(), message));
    if (isNew)
        Log::Error("{}", *line);
}

std::size_t Assets::FaultCount() {
    return library->faultCount;
}

std::shared_ptr<const Owner> Assets::LoadData(const std::string& path) {
    if (const auto found = library->data.find(path); found != library->data.end())
        return found->second;
    // If A names B and B names A, the second read of A finds its mark here and throws instead of
    // recursing without end. It throws before the guard below exists, so the mark of the outer
    // read stays.
    if (!library->loading.insert(path).second)
        throw AssetError(fmt::format("'{}' refers back to itself", path));
    const ScopeExit done([&] { library->loading.erase(path); });

    try {
        Reader reader;
        // The count is global and includes repeats, so faults of assets read on the way count too:
        // 3 before and 4 after means damaged, even if that line was logged earlier.
        const std::size_t faultsBefore = FaultCount();
        std::shared_ptr<const Owner> data = TypeInfo::ReadTyped(Load(path), reader, typeid(Owner), nullptr);
        if (!data)
            throw AssetError(fmt::format("'{}' is not a data asset", path));
        // Each fault is logged with its line, also one in a row of a list; a table read with one is not used.
        if (!Checker::IsChecking() && FaultCount() > faultsBefore)
            throw AssetError(fmt::format("'{}' is damaged", path));
        return library->data[path] = data;
    } catch (...) {
        // Nothing is cached for a failed path, so each later request reads, counts and raises
        // again. The path is still marked as loading during the event, so a listener that asks for
        // it gets the "refers back to itself" error.
        ++library->failedReads;
        library->readFailed.Raise(path);
        throw;
    }
}

bool Assets::IsReadingData() {
    return !library->loading.empty();
}

std::size_t Assets::FailedReads() {
    return library->failedReads;
}

Event<std::string>& Assets::ReadFailed() {
    return library->readFailed;
}

std::string Assets::PathOf(const Owner& data) {
    // Compares addresses, so an equal copy of an asset has no path; the search goes through the
    // loaded assets one by one.
    for (const auto& [path, loaded] : library->data)
        if (loaded.get() == &data)
            return path;
    return {};
}

void Assets::ThrowWrongType(const std::string& path, const std::type_info& expected) {
    throw AssetError(fmt::format("'{}' is not a {}", path, TypeName(expected)));
}
