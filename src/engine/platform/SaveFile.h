#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

/// One SQLite file with the table `prefs`. Every operation happens wholly or not at all, and fails by throwing.
class SaveFile {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    using Keys = std::set<std::string, std::less<>>;

    /// The fault is in the file's content, and not in the disk or the rights to it.
    class Damaged : public std::runtime_error {
        using runtime_error::runtime_error;
    };

    /// How far a write must have got when it returns.
    enum class Survives { Crash, PowerCut };

    explicit SaveFile(std::filesystem::path path);
    ~SaveFile();

    bool Exists() const;
    /// Checks the whole file and leaves it as it is.
    Values Read() const;
    /// Puts a new file in place of whatever is there.
    void Replace(const Values& values);
    /// Writes the `changed` keys; those that are not among `values` are deleted.
    void Update(const Values& values, const Keys& changed, Survives survives);
    /// Moves what there is of the file to a name that nothing uses, and returns that.
    std::filesystem::path SetAside();

private:
    class Connection;

    std::filesystem::path path;
    std::unique_ptr<Connection> writer;
};
