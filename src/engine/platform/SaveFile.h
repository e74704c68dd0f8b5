#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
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
///
/// Beside it, the table `digest` holds the sum of a hash of each row, so that a read can tell that it got exactly what
/// was written, and `splits` holds keys that cut the rows into parts of about the same size, read side by side. A file
/// without them, or whose digest does not match, as one written by an earlier build may be, is checked in full.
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
    /// A row's share of the digest, which tells a row read back from the one that was written.
    static std::uint64_t HashOfRow(std::string_view key, const ValueView& value);

    /// The rows of a file in the order of their keys, in a block for each reader that read them, so that a long game's
    /// save is read without a memory allocation for each row, and what readers side by side read is joined as it is.
    class Table {
    public:
        std::size_t Size() const { return size; }
        std::string_view KeyAt(std::size_t row) const;
        ValueView ValueAt(std::size_t row) const;
        /// The first row whose key is not before `key`.
        std::size_t LowerBound(std::string_view key) const;
        std::optional<ValueView> Find(std::string_view key) const;
        Values ToValues() const;
        /// What the digest of a file that holds exactly these rows is.
        std::uint64_t Sum() const { return sum; }
        /// Keys that cut the rows into runs of the same length, to be read side by side; none for a small table.
        std::vector<std::string> Splits() const;

        /// Adds a row; its key must come after every key before it.
        void Add(std::string_view key, const ValueView& value);
        /// Adds a row to a table read from its last key down; its key must come before every key before it.
        void AddFromEnd(std::string_view key, const ValueView& value);
        /// Puts the rows of a table read from its last key down in the order of their keys.
        void Turn();
        /// The rows of tables whose keys follow each other; a row that one shares with the one before it is kept once.
        static Table Join(std::vector<Table>&& tables);

    private:
        struct Span {
            std::uint32_t at;
            std::uint32_t length;
        };
        enum class Kind : std::uint8_t { Int, Float, Text };
        /// Plain, so that rows are moved about as bytes; a number keeps its bits in `value.at`.
        struct Row {
            Span key;
            Span value;
            Kind kind;
        };
        /// What one reader read: rows whose texts are in `block`, from row `first` of the table on.
        struct Piece {
            std::string block;
            std::vector<Row> rows;
            std::size_t first = 0;

            std::string_view Text(Span span) const { return std::string_view(block).substr(span.at, span.length); }
            std::string_view KeyOf(const Row& row) const { return Text(row.key); }
            ValueView ValueOf(const Row& row) const;
            Span Keep(std::string_view text);
        };

        const Piece& PieceOf(std::size_t row) const;
        /// The piece that rows are added to.
        Piece& Last();
        void Put(std::string_view key, const ValueView& value);

        std::vector<Piece> pieces;
        std::size_t size = 0;
        std::uint64_t sum = 0;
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
    /// Checks the whole file and leaves it as it is. When the rows match the digest, the check of the pages goes on
    /// beside the caller, and AwaitCheck, or the next write or copy, tells what it found.
    Table Read() const;
    /// Waits for the fold of the log into the file that a long log set going beside the writes, if one is.
    void AwaitFold() const;
    /// Waits for what is left of the last Read's check; throws Damaged if it found damage, until the file is replaced.
    void AwaitCheck() const;
    /// The value under `key` as the file holds it, read beside any write without a check; none for a missing key or
    /// a file that cannot be read.
    std::optional<Value> FindRow(const std::string& key) const;
    /// Every row as the file holds it, read beside any write without a check of its pages; empty for a file that
    /// cannot be read.
    Table ReadRowsAsTheyAre() const;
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
    /// Folds the log into the file on a thread of its own once it has grown long, unless a fold is under way.
    void FoldLogIfLong();
    /// Folds the log into the file and cuts it to nothing; false if that failed.
    bool ShrinkLog() noexcept;
    /// Waits for the last Read's check and forgets it and what it learnt, for a file that is about to go.
    void Forget() const;

    std::filesystem::path path;
    std::unique_ptr<Connection> writer;
    /// What the last Read learnt, for the next write to keep: the sum of rows that passed the whole check, and splits
    /// that fit them.
    mutable std::optional<std::uint64_t> knownSum;
    mutable std::optional<std::vector<std::string>> knownSplits;
    /// The check of the pages that goes on after a Read, and the damage that it found.
    mutable std::future<std::size_t> pendingCheck;
    mutable std::optional<std::string> foundDamage;
    /// After the writer, so that it ends first.
    mutable std::future<void> pendingFold;
};
