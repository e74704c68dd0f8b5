#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// One SQLite file with the table `prefs`. Every operation happens wholly or not at all, and fails by throwing.
class SaveFile {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    using Keys = std::set<std::string, std::less<>>;
    /// A value as a Table holds it: a text is a view into the table.
    using ValueView = std::variant<int, float, std::string_view>;

    static ValueView View(const Value& value);
    /// A copy that holds its own text.
    static Value Own(const ValueView& value);

    /// The rows of a file in the order of their keys, all in one block, so that a long game's save is read without
    /// a memory allocation for each row.
    class Table {
    public:
        std::size_t Size() const { return rows.size(); }
        std::string_view KeyAt(std::size_t row) const { return Text(rows[row].key); }
        ValueView ValueAt(std::size_t row) const;
        /// The first row whose key is not before `key`.
        std::size_t LowerBound(std::string_view key) const;
        std::optional<ValueView> Find(std::string_view key) const;
        Values ToValues() const;

        /// Adds a row; its key must come after every key before it.
        void Add(std::string_view key, const ValueView& value);
        /// Adds a row to a table read from its last key down; its key must come before every key before it.
        void AddFromEnd(std::string_view key, const ValueView& value);
        /// Puts the rows of `high`, read from the last key down, after these; those it shares with these are dropped.
        void JoinFromEnd(Table&& high);

    private:
        struct Span {
            std::uint32_t at;
            std::uint32_t length;
        };
        struct Row {
            Span key;
            std::variant<int, float, Span> value;
        };

        std::string_view Text(Span span) const { return std::string_view(block).substr(span.at, span.length); }
        Row MakeRow(std::string_view key, const ValueView& value);
        Span Keep(std::string_view text);

        std::string block;
        std::vector<Row> rows;
    };

    /// The fault is in the file's content, and not in the disk or the rights to it.
    class Damaged : public std::runtime_error {
        using runtime_error::runtime_error;
    };

    /// How far a write must have got when it returns.
    enum class Survives { Crash, PowerCut };

    explicit SaveFile(std::filesystem::path path);
    ~SaveFile();

    /// Whether a file of this name is the draft of a Replace that was cut short.
    static bool IsDraft(std::string_view name);

    const std::filesystem::path& Path() const { return path; }
    bool Exists() const;
    /// Checks the whole file and leaves it as it is.
    Table Read() const;
    /// Puts a new file in place of whatever is there.
    void Replace(const Values& values, Survives survives = Survives::Crash);
    /// Puts a copy of what this file holds in place of whatever `copy` holds; much faster than Replace.
    void CopyTo(SaveFile& copy, Survives survives);
    /// Writes the `changed` keys; those that are not among `values` are deleted.
    void Update(const Values& values, const Keys& changed, Survives survives);
    /// Moves what there is of the file to a name that nothing uses, and returns that.
    std::filesystem::path SetAside();
    /// Puts this file in place of `other`, which is left missing; for a file that Replace wrote.
    void MoveTo(SaveFile& other);

    /// The moment of the last write, as the calendar clock told it when SetWrittenAt was called.
    std::int64_t WrittenAt() const;
    void SetWrittenAt(std::int64_t ticks);

private:
    class Connection;

    /// Renames a whole draft to this file's name.
    void PutInPlace(const std::filesystem::path& draft, Survives survives);
    void Commit(const Values& values, const Keys& changed, Survives survives);
    /// Folds the log into the file and cuts it to nothing; false if that failed.
    bool ShrinkLog() noexcept;

    std::filesystem::path path;
    std::unique_ptr<Connection> writer;
};
