#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/data/Node.h"

#include <memory>
#include <string>
#include <vector>

/// The files under `assets/`. A YAML asset is named by its path there without the ending, like "data/UIData".
namespace Assets {

/// The parsed file, read once a run. Throws AssetError.
const Node& Load(const std::string& path);
/// The same, or null when there is no such file.
const Node* Find(const std::string& path);
/// Begins to parse the file, and those that it includes and instantiates, on other threads for a Load to come.
void Preload(const std::string& path);
/// Lets go of what was parsed of the file, which a Load to come reads again: for a scene that has unloaded and may not
/// come back for long, such as an island left behind.
void Forget(const std::string& path);
bool Exists(const std::string& path);
/// Every YAML asset in or below `folder`, sorted.
std::vector<std::string> List(const std::string& folder);

/// Every file of any kind in or below `folder`, named with its ending, sorted.
std::vector<std::string> ListFiles(const std::string& folder);

/// The bytes of any other file, named with its ending. Throws AssetError.
std::string ReadFile(const std::string& file);

/// Lets `text` stand in for a file (named with its ending) until shut-down.
void Override(const std::string& file, std::string text);

/// For tools: replaces the text of a file (named with its ending) where it is read from, its override or the disk, and
/// forgets what was parsed of it. Throws AssetError when it cannot be written.
void Write(const std::string& file, const std::string& text);
/// Raised with the file, named with its ending, once Override or Write has changed its text, for what was made of it.
Event<std::string>& Changed();

/// Logs a fault of an asset as an error with its file and line, once a run. Loading goes on.
void Fault(const Node& where, std::string_view message);
/// How many faults have been reported this run, repeats included, so that work can tell whether it met one.
std::size_t FaultCount();

/// A data asset: a map whose `type` names a registered class, read once a run. Throws AssetError.
std::shared_ptr<const Owner> LoadData(const std::string& path);
/// Whether a data asset is being read, as what it names is held to more than a scene's objects are.
bool IsReadingData();
/// How many reads of a data asset have failed this run.
std::size_t FailedReads();
/// Raised with the path of a data asset that has failed to read.
Event<std::string>& ReadFailed();
/// The path of a loaded data asset; empty for any other object.
std::string PathOf(const Owner& data);

[[noreturn]] void ThrowWrongType(const std::string& path, const std::type_info& expected);

} // namespace Assets

/// A shared, read-only data asset. In a file it is written as its path.
template <class T>
class Asset {
public:
    Asset() = default;
    /// Throws AssetError.
    explicit Asset(std::string path)
        : path(std::move(path)), data(std::dynamic_pointer_cast<const T>(Assets::LoadData(this->path))) {
        if (!data)
            Assets::ThrowWrongType(this->path, typeid(T));
    }

    explicit operator bool() const { return data != nullptr; }
    const T* operator->() const { return &**this; }
    const T& operator*() const {
        if (!data)
            throw AssetError("Used an asset field that is not set");
        return *data;
    }
    const std::string& Path() const { return path; }
    bool operator==(const Asset&) const = default;

private:
    std::string path;
    std::shared_ptr<const T> data;
};
