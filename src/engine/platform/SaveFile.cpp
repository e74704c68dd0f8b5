#include "engine/platform/SaveFile.h"

#include "engine/base/ScopeExit.h"
#include "engine/base/Time.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <ranges>
#include <system_error>

namespace fs = std::filesystem;

namespace {

/// The newest commits are in the write-ahead log, so a database is all of these files.
constexpr std::array suffixes{"-wal", "-shm", "-journal", ""};

constexpr std::string_view draftSuffix = ".new";
/// A log this long is folded into the file: what a commit adds is then soon written twice, and a read goes through
/// fewer pages of log.
constexpr std::uintmax_t longLog = 4 << 20;

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    return path += suffix;
}

/// Waits until the file, or the entries of a folder, are on the disk.
void Sync(const fs::path& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool isSynced = file >= 0 && fsync(file) == 0;
    const int error = errno;
    if (file >= 0)
        close(file);
    if (!isSynced)
        throw std::system_error(error, std::generic_category(), "Cannot sync " + path.string());
}

using TickSpan = std::chrono::duration<Ticks, std::ratio<1, Clock::second>>;

/// The parts that a long game's save is cut into, each read from both ends at once.
constexpr std::size_t readParts = 3;
/// Fewer rows than this in a part cost less to read than another reader costs to start.
constexpr std::size_t leastRowsInPart = 4096;
/// A file from elsewhere may hold more splits than are of use.
constexpr std::size_t mostSplits = 3;

/// The rows where a table of `size` rows is cut into parts.
std::vector<std::size_t> SplitRows(std::size_t size) {
    std::vector<std::size_t> rows;
    if (size >= readParts * leastRowsInPart)
        for (std::size_t part = 1; part < readParts; ++part)
            rows.push_back(size * part / readParts);
    return rows;
}

std::uint64_t Mix(std::uint64_t bits) {
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

std::uint64_t WordAt(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t HashOf(std::string_view text) {
    const std::size_t size = text.size();
    std::uint64_t hash = Mix(size);
    std::size_t at = 0;
    for (; at + sizeof hash <= size; at += sizeof hash)
        hash = Mix(hash ^ WordAt(text.data() + at));
    if (at == size)
        return hash;
    // The last word may overlap the one before, since the length is in the hash.
    std::uint64_t rest = 0;
    if (size >= sizeof rest)
        rest = WordAt(text.data() + size - sizeof rest);
    else
        for (std::size_t byte = 0; byte < size; ++byte)
            rest |= std::uint64_t{static_cast<unsigned char>(text[byte])} << (8 * byte);
    return Mix(hash ^ rest);
}

/// A row's share of the digest. The sum of these is the same whatever the order of the rows, and a write can take a
/// row's old share out and put its new one in.
std::uint64_t RowHash(std::string_view key, const SaveFile::ValueView& value) {
    const std::uint64_t valueHash = std::visit(
        [](const auto& held) -> std::uint64_t {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, int>) {
                return Mix((std::uint64_t{1} << 32) | static_cast<std::uint32_t>(held));
            } else if constexpr (std::is_same_v<Held, float>) {
                // SQLite keeps no kind of not-a-number, and a zero may lose its sign.
                const float plain = std::isnan(held) ? std::numeric_limits<float>::quiet_NaN() : held == 0 ? 0 : held;
                return Mix((std::uint64_t{2} << 32) | std::bit_cast<std::uint32_t>(plain));
            } else {
                return HashOf(held) ^ 3;
            }
        },
        value);
    return Mix(HashOf(key) * 31 + valueHash);
}

/// SQLite counts the memory that it holds behind one lock that all connections share, for which readers side by side
/// would queue at each page; nothing here asks for the count. Only the first call in a process can change it.
void LeaveMemoryUncounted() {
    static const int result = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    static_cast<void>(result);
}

/// Keys from `low` on and before `high`; an end that is missing is open.
struct Range {
    const std::string* low = nullptr;
    const std::string* high = nullptr;
};

/// Valid until the row's next step. Each connection is used by one thread at a time, so the values of a row are read
/// as they are, without SQLite's locking around each call.
std::string_view TextViewOf(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, sqlite3_value_bytes(value)) : std::string_view();
}

std::string_view TextViewOf(sqlite3_stmt* row, int column) {
    return TextViewOf(sqlite3_column_value(row, column));
}

/// The value in `column`; a text that SQLite does not hold itself is put in `spare`.
SaveFile::ValueView ViewOf(sqlite3_stmt* row, int column, std::string& spare) {
    sqlite3_value* const value = sqlite3_column_value(row, column);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_INTEGER) {
        if (const sqlite3_int64 whole = sqlite3_value_int64(value); std::in_range<int>(whole))
            return static_cast<int>(whole);
    }
    if (type == SQLITE_FLOAT) {
        const double real = sqlite3_value_double(value);
        // One beyond a float's range keeps its text, so that a reader of doubles sees how large it was.
        if (std::abs(real) > std::numeric_limits<float>::max() && std::isfinite(real))
            return spare = fmt::format("{}", real);
        return static_cast<float>(real);
    }
    // SQLite turns not-a-number into null.
    if (type == SQLITE_NULL)
        return std::numeric_limits<float>::quiet_NaN();
    return TextViewOf(value);
}

/// What a task gave, or the fault that it threw, once it has ended.
template <class T>
struct Outcome {
    explicit Outcome(std::future<T>& task) {
        try {
            result = task.get();
        } catch (...) {
            fault = std::current_exception();
        }
    }

    T& value() {
        if (fault)
            std::rethrow_exception(fault);
        return *result;
    }

    std::optional<T> result;
    std::exception_ptr fault;
};

/// Where two readers of one table have got to, one from its first key up and one from its last key down. Each tells
/// the other now and then, so that both stop soon after they pass each other.
class Meeting {
public:
    /// Rows between looks at the other reader.
    static constexpr std::size_t stride = 64;

    /// Tells how far the low reader has got, and whether `next` is one that the high reader already holds.
    bool HasLowMet(const SaveFile::Table& low, std::string_view next) {
        const std::lock_guard lock(mutex);
        if (low.Size() > 0) {
            lowest = low.KeyAt(low.Size() - 1);
            hasLow = true;
        }
        return hasHigh && next >= highest;
    }

    bool HasHighMet(const SaveFile::Table& high, std::string_view next) {
        Tell(high);
        const std::lock_guard lock(mutex);
        return hasLow && next <= lowest;
    }

    /// Once the low reader stops, the high one holds all that it lacks.
    void EndLow() { isLowDone = true; }
    bool IsLowDone() const { return isLowDone; }

    /// The low reader then reads until it reaches what the high one holds.
    void EndHigh(const SaveFile::Table& high) { Tell(high); }

private:
    void Tell(const SaveFile::Table& high) {
        const std::lock_guard lock(mutex);
        if (high.Size() > 0) {
            highest = high.KeyAt(high.Size() - 1);
            hasHigh = true;
        }
    }

    std::mutex mutex;
    /// The low reader holds every key up to `lowest`, the high one every key from `highest` on.
    std::string lowest, highest;
    bool hasLow = false, hasHigh = false;
    std::atomic<bool> isLowDone = false;
};

} // namespace

class SaveFile::Connection {
public:
    explicit Connection(const fs::path& path, int extraFlags = 0) {
        LeaveMemoryUncounted();
        sqlite3* opened = nullptr;
        // Each connection is used by one thread at a time, so SQLite need not lock around every call.
        const int result =
            sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | extraFlags, nullptr);
        database.reset(opened);
        Check(result);
    }

    void Run(const char* sql) { Check(sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr)); }

    /// Closing would otherwise fold the log into the file, which may be damaged.
    void LeaveUntouchedOnClose() { sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

    /// Throws Damaged unless the pages fit together.
    void CheckPages() {
        LeaveUntouchedOnClose();
        const Statement verdict = Prepare("PRAGMA quick_check(1)");
        if (!Step(verdict) || TextViewOf(verdict.get(), 0) != "ok")
            throw Damaged("its pages do not fit together");
    }

    Table ReadRows() {
        LeaveUntouchedOnClose();
        Table table;
        std::string spare;
        const Statement rows = Prepare("SELECT key, value FROM prefs ORDER BY key");
        while (Step(rows))
            table.Add(TextViewOf(rows.get(), 0), ViewOf(rows.get(), 1, spare));
        return table;
    }

    /// What the file keeps beside its rows; nothing of what it lacks.
    struct Guide {
        std::optional<std::uint64_t> sum;
        std::vector<std::string> splits;
    };

    Guide ReadGuide() {
        LeaveUntouchedOnClose();
        Guide guide;
        if (const Statement sum = TryPrepare("SELECT sum FROM digest");
            sum && sqlite3_step(sum.get()) == SQLITE_ROW && sqlite3_column_type(sum.get(), 0) == SQLITE_INTEGER)
            guide.sum = static_cast<std::uint64_t>(sqlite3_column_int64(sum.get(), 0));
        if (const Statement splits = TryPrepare("SELECT key FROM splits ORDER BY key"))
            while (guide.splits.size() < mostSplits && sqlite3_step(splits.get()) == SQLITE_ROW)
                if (sqlite3_column_type(splits.get(), 0) == SQLITE_TEXT)
                    guide.splits.emplace_back(TextViewOf(splits.get(), 0));
        return guide;
    }

    /// Reads `range` from its first key up, until it meets what `meeting`'s other reader has read from its last down.
    Table ReadLowRows(const Range& range, Meeting& meeting) {
        const ScopeExit end([&] { meeting.EndLow(); });
        LeaveUntouchedOnClose();
        Table table;
        std::string spare;
        const Statement rows = PrepareRows(range, false);
        for (std::size_t count = 0; Step(rows); ++count) {
            const std::string_view key = TextViewOf(rows.get(), 0);
            if ((range.high && key >= *range.high) || (count % Meeting::stride == 0 && meeting.HasLowMet(table, key)))
                break;
            table.Add(key, ViewOf(rows.get(), 1, spare));
        }
        return table;
    }

    /// The other half: from the last key down, in the order read.
    Table ReadHighRows(const Range& range, Meeting& meeting) {
        LeaveUntouchedOnClose();
        Table table;
        std::string spare;
        const Statement rows = PrepareRows(range, true);
        for (std::size_t count = 0; !meeting.IsLowDone() && Step(rows); ++count) {
            const std::string_view key = TextViewOf(rows.get(), 0);
            if ((range.low && key < *range.low) || (count % Meeting::stride == 0 && meeting.HasHighMet(table, key)))
                break;
            table.AddFromEnd(key, ViewOf(rows.get(), 1, spare));
        }
        meeting.EndHigh(table);
        table.Turn();
        return table;
    }

    std::size_t CountRows() {
        const Statement count = Prepare("SELECT count(*) FROM prefs");
        Step(count);
        return static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
    }

    Table ReadAll() {
        CheckPages();
        return ReadRows();
    }

    std::optional<Value> FindValue(const std::string& key) {
        LeaveUntouchedOnClose();
        const Statement found = Prepare("SELECT value FROM prefs WHERE key = ?");
        Bind(found, 1, key);
        std::string spare;
        return Step(found) ? std::optional(Own(ViewOf(found.get(), 0, spare))) : std::nullopt;
    }

    /// The share in the digest of what the file holds under `key`; none for a missing key.
    std::uint64_t StoredHash(const std::string& key) {
        if (!find)
            find = Prepare("SELECT value FROM prefs WHERE key = ?");
        Bind(find, 1, key);
        const ScopeExit reset([&] { sqlite3_reset(find.get()); });
        std::string spare;
        return Step(find) ? RowHash(key, ViewOf(find.get(), 0, spare)) : 0;
    }

    std::optional<std::uint64_t> StoredSum() {
        const Statement sum = TryPrepare("SELECT sum FROM digest");
        if (!sum || sqlite3_step(sum.get()) != SQLITE_ROW || sqlite3_column_type(sum.get(), 0) != SQLITE_INTEGER)
            return std::nullopt;
        return static_cast<std::uint64_t>(sqlite3_column_int64(sum.get(), 0));
    }

    /// Makes the digest `sum`, in a table made for it if the file has none.
    void PutSum(std::uint64_t sum, bool isTableMissing) {
        if (isTableMissing)
            Run("CREATE TABLE IF NOT EXISTS digest (sum INTEGER NOT NULL); DELETE FROM digest");
        const Statement put = Prepare(isTableMissing ? "INSERT INTO digest VALUES (?)" : "UPDATE digest SET sum = ?");
        Check(sqlite3_bind_int64(put.get(), 1, static_cast<sqlite3_int64>(sum)));
        Execute(put);
    }

    void PutSplits(const std::vector<std::string>& splits) {
        Run("CREATE TABLE IF NOT EXISTS splits (key TEXT PRIMARY KEY) WITHOUT ROWID; DELETE FROM splits");
        const Statement put = Prepare("INSERT INTO splits VALUES (?)");
        for (const std::string& key : splits) {
            Bind(put, 1, key);
            Execute(put);
        }
    }

    void Put(const std::string& key, const Value& value) {
        if (!put)
            put = Prepare("REPLACE INTO prefs (key, value) VALUES (?, ?)");
        Bind(put, 1, key);
        std::visit([&](const auto& held) { Bind(put, 2, held); }, value);
        Execute(put);
    }

    /// Writes a new file at `target` with what this one holds, its log included.
    void CopyInto(const fs::path& target) {
        const Statement copy = Prepare("VACUUM INTO ?");
        const std::string name = target.string();
        Bind(copy, 1, name);
        Execute(copy);
    }

    void Delete(const std::string& key) {
        if (!erase)
            erase = Prepare("DELETE FROM prefs WHERE key = ?");
        Bind(erase, 1, key);
        Execute(erase);
    }

private:
    struct Release {
        void operator()(sqlite3* database) const { sqlite3_close(database); }
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Release>;

    int Check(int result) const {
        if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE)
            return result;
        // Our statements are fixed, so a plain error means that the file lacks the table.
        if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR)
            throw Damaged(sqlite3_errstr(result == SQLITE_ERROR ? SQLITE_NOTADB : result));
        throw std::runtime_error(sqlite3_errstr(result));
    }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(database.get(), sql, -1, &statement, nullptr));
        return Statement(statement);
    }

    /// None if the file lacks a table that `sql` reads.
    Statement TryPrepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return nullptr;
        }
        return Statement(statement);
    }

    /// The rows in the order of their keys, or the other way round, from the end of `range` where they begin. The
    /// reader stops at the other end itself, which costs less than SQLite's test of each row.
    Statement PrepareRows(const Range& range, bool isDescending) {
        const std::string* const from = isDescending ? range.high : range.low;
        const char* const sql = !from          ? (isDescending ? "SELECT key, value FROM prefs ORDER BY key DESC"
                                                               : "SELECT key, value FROM prefs ORDER BY key")
                                : isDescending ? "SELECT key, value FROM prefs WHERE key < ? ORDER BY key DESC"
                                               : "SELECT key, value FROM prefs WHERE key >= ? ORDER BY key";
        Statement rows = Prepare(sql);
        if (from)
            Bind(rows, 1, *from);
        return rows;
    }

    bool Step(const Statement& statement) { return Check(sqlite3_step(statement.get())) == SQLITE_ROW; }
    void Execute(const Statement& statement) {
        Step(statement);
        sqlite3_reset(statement.get());
    }

    void Bind(const Statement& to, int place, int value) { Check(sqlite3_bind_int(to.get(), place, value)); }
    void Bind(const Statement& to, int place, float value) { Check(sqlite3_bind_double(to.get(), place, value)); }
    void Bind(const Statement& to, int place, const std::string& text) {
        Check(sqlite3_bind_text64(to.get(), place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
    }

    std::unique_ptr<sqlite3, Release> database;
    Statement put;
    Statement erase;
    Statement find;
};

SaveFile::SaveFile(fs::path path) : path(std::move(path)) {}

SaveFile::~SaveFile() = default;

bool SaveFile::IsDraft(std::string_view name) {
    return name.ends_with(draftSuffix) && name.find(".db") != std::string_view::npos;
}

bool SaveFile::Exists() const {
    return fs::exists(path);
}

SaveFile::Table SaveFile::Read() const {
    Forget();
    try {
        // A long game's save takes a while to read and check, so the read goes from both ends of each part at once,
        // and the check runs beside it or after it; each on a connection of its own.
        const auto startCheck = [this] {
            return std::async(std::launch::async, [this] {
                Connection connection(path);
                connection.CheckPages();
                return connection.CountRows();
            });
        };
        Connection first(path);
        const Connection::Guide guide = first.ReadGuide();
        // Rows that match the digest need not wait for the check, which would only slow their readers down.
        std::future<std::size_t> check;
        if (!guide.sum)
            check = startCheck();
        const std::size_t parts = guide.splits.size() + 1;
        std::vector<Range> ranges(parts);
        for (std::size_t split = 0; split < guide.splits.size(); ++split) {
            ranges[split].high = &guide.splits[split];
            ranges[split + 1].low = &guide.splits[split];
        }
        const auto meetings = std::make_unique<Meeting[]>(parts);
        std::vector<std::future<Table>> highs, lows;
        for (std::size_t part = 0; part < parts; ++part) {
            highs.push_back(std::async(
                std::launch::async, [&, part] { return Connection(path).ReadHighRows(ranges[part], meetings[part]); }));
            if (part > 0)
                lows.push_back(std::async(std::launch::async, [&, part] {
                    return Connection(path).ReadLowRows(ranges[part], meetings[part]);
                }));
        }
        std::exception_ptr readFault;
        Table table;
        try {
            table = first.ReadLowRows(ranges[0], meetings[0]);
        } catch (...) {
            readFault = std::current_exception();
        }
        // Each is waited for, since each reads what lives here; damage that the check finds is told first.
        std::vector<Outcome<Table>> highRows, lowRows;
        for (auto& high : highs)
            highRows.emplace_back(high);
        for (auto& low : lows)
            lowRows.emplace_back(low);
        try {
            if (!readFault) {
                std::vector<Table> inOrder;
                inOrder.push_back(std::move(table));
                for (std::size_t part = 0; part < parts; ++part) {
                    if (part > 0)
                        inOrder.push_back(std::move(lowRows[part - 1].value()));
                    inOrder.push_back(std::move(highRows[part].value()));
                }
                table = Table::Join(std::move(inOrder));
            }
        } catch (...) {
            readFault = std::current_exception();
        }
        const std::vector<std::string> splits = table.Splits();
        if (!readFault && guide.sum == table.Sum()) {
            // Every row is as it was written, so the pages can be checked while the start goes on.
            pendingCheck = startCheck();
            if (splits != guide.splits)
                knownSplits = splits;
            return table;
        }
        if (!check.valid())
            check = startCheck();
        Outcome count(check);
        const std::size_t rowCount = count.value();
        if (readFault)
            std::rethrow_exception(readFault);
        // Rows that both readers missed would pass unseen in a file whose order is not the keys'.
        if (table.Size() != rowCount)
            throw Damaged("its keys are out of order");
        knownSum = table.Sum();
        knownSplits = splits;
        return table;
    } catch (const Damaged&) {
        throw;
    } catch (const std::runtime_error&) {
        // A full disk has no room for the index that readers share; one that reads alone needs none.
        Connection alone(path);
        alone.Run("PRAGMA locking_mode = EXCLUSIVE");
        Table table = alone.ReadAll();
        knownSum = table.Sum();
        knownSplits = table.Splits();
        return table;
    }
}

std::optional<SaveFile::Value> SaveFile::FindRow(const std::string& key) const {
    try {
        return Connection(path).FindValue(key);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

SaveFile::Table SaveFile::ReadRowsAsTheyAre() const {
    try {
        return Connection(path).ReadRows();
    } catch (const std::exception&) {
        return {};
    }
}

void SaveFile::AwaitCheck() const {
    if (pendingCheck.valid()) {
        try {
            pendingCheck.get();
        } catch (const Damaged& damage) {
            foundDamage = damage.what();
        } catch (...) {
            // The rows have been shown to be sound, and a check that could not run leaves them so.
        }
    }
    if (foundDamage)
        throw Damaged(*foundDamage);
}

void SaveFile::Forget() const {
    AwaitFold();
    try {
        AwaitCheck();
    } catch (const Damaged&) {
        // The file is going, and its damage with it.
    }
    foundDamage.reset();
    knownSum.reset();
    knownSplits.reset();
}

void SaveFile::Replace(const Values& values, Survives survives) {
    Forget();
    writer.reset();
    const fs::path draft = WithSuffix(path, draftSuffix);
    fs::remove(draft);
    {
        Connection connection(draft, SQLITE_OPEN_CREATE);
        // `value` has no declared type, so that each row keeps its own.
        connection.Run("PRAGMA journal_mode = OFF; BEGIN;"
                       "CREATE TABLE prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
        std::uint64_t sum = 0;
        for (const auto& [key, value] : values) {
            connection.Put(key, value);
            sum += RowHash(key, View(value));
        }
        connection.PutSum(sum, true);
        std::vector<std::string> splits;
        auto split = values.begin();
        std::size_t row = 0;
        for (const std::size_t at : SplitRows(values.size())) {
            std::advance(split, at - row);
            row = at;
            splits.push_back(split->first);
        }
        connection.PutSplits(splits);
        connection.Run("COMMIT");
    }
    PutInPlace(draft, survives);
}

void SaveFile::CopyTo(SaveFile& copy, Survives survives) {
    AwaitCheck();
    copy.Forget();
    copy.writer.reset();
    const fs::path draft = WithSuffix(copy.path, draftSuffix);
    fs::remove(draft);
    if (writer)
        writer->CopyInto(draft);
    else
        Connection(path).CopyInto(draft);
    copy.PutInPlace(draft, survives);
}

void SaveFile::PutInPlace(const fs::path& draft, Survives survives) {
    if (survives == Survives::PowerCut)
        Sync(draft);
    // A log left by an earlier file would be replayed into this one.
    fs::remove(WithSuffix(path, "-wal"));
    fs::rename(draft, path);
    if (survives == Survives::PowerCut)
        Sync(path.parent_path().empty() ? "." : path.parent_path());
}

void SaveFile::Update(const Values& values, const Keys& changed, Survives survives) {
    AwaitCheck();
    try {
        Commit(values, changed, survives);
    } catch (const Damaged&) {
        throw;
    } catch (const std::exception&) {
        // On a full disk the log is what fills it: folded into the file and cut to nothing, it leaves room.
        if (!ShrinkLog())
            throw;
        Commit(values, changed, survives);
    }
}

void SaveFile::Commit(const Values& values, const Keys& changed, Survives survives) {
    try {
        if (!writer) {
            writer = std::make_unique<Connection>(path);
            // Once folded into the file, the log gives back its room.
            // The log is folded into the file beside the frames (FoldLogIfLong), since that waits for the disk.
            // A commit touches a few rows, which the system's own cache of the file keeps near; a cache of pages here
            // would only grow with the save over a long walk.
            writer->Run("PRAGMA journal_mode = WAL; PRAGMA journal_size_limit = 0; PRAGMA wal_autocheckpoint = 0;"
                        "PRAGMA cache_size = -256");
        }
        writer->Run(survives == Survives::PowerCut ? "PRAGMA synchronous = FULL; BEGIN"
                                                   : "PRAGMA synchronous = NORMAL; BEGIN");
        // A file without a sound digest gets one from the last read, which counted every row.
        const std::optional<std::uint64_t> stored = knownSum ? std::nullopt : writer->StoredSum();
        std::optional<std::uint64_t> sum = knownSum ? knownSum : stored;
        for (const std::string& key : changed) {
            if (sum)
                *sum -= writer->StoredHash(key);
            if (const auto found = values.find(key); found != values.end()) {
                writer->Put(key, found->second);
                if (sum)
                    *sum += RowHash(key, View(found->second));
            } else {
                writer->Delete(key);
            }
        }
        if (sum)
            writer->PutSum(*sum, !stored);
        if (knownSplits)
            writer->PutSplits(*knownSplits);
        writer->Run("COMMIT");
        knownSum.reset();
        knownSplits.reset();
        FoldLogIfLong();
    } catch (...) {
        // Closing rolls back, and the next try starts from a clean connection.
        if (writer)
            writer->LeaveUntouchedOnClose();
        writer.reset();
        throw;
    }
}

void SaveFile::FoldLogIfLong() {
    if (pendingFold.valid()) {
        if (pendingFold.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        pendingFold.get();
        // The commits made while the fold ran are still only in the log, and the log starts afresh only once nothing
        // is left in it; under load a fold would always lag behind them and the log would grow without end. These are
        // few, so they are folded here, and the next commit starts the log afresh.
        try {
            writer->Run("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const std::exception&) {
            // The commit stands; the log is left to the next fold.
        }
        return;
    }
    std::error_code error;
    const std::uintmax_t size = fs::file_size(WithSuffix(path, "-wal"), error);
    if (error || size < longLog)
        return;
    // A fold that could not run leaves the log to the next one, or to the close.
    pendingFold = std::async(std::launch::async, [file = path] {
        try {
            Connection folder(file);
            // The writer's close folds what is left; this one's need not look again.
            folder.LeaveUntouchedOnClose();
            folder.Run("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const std::exception&) {
        }
    });
}

void SaveFile::AwaitFold() const {
    // The next commit still learns that the fold is over.
    if (pendingFold.valid())
        pendingFold.wait();
}

bool SaveFile::ShrinkLog() noexcept {
    AwaitFold();
    try {
        Connection(path).Run("PRAGMA wal_checkpoint(TRUNCATE)");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SaveFile::MoveTo(SaveFile& other) {
    AwaitCheck();
    Forget();
    other.Forget();
    writer.reset();
    other.writer.reset();
    fs::rename(path, other.path);
}

std::int64_t SaveFile::WrittenAt() const {
    const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(path));
    return Clock::unixEpoch + std::chrono::duration_cast<TickSpan>(written.time_since_epoch()).count();
}

void SaveFile::SetWrittenAt(std::int64_t ticks) {
    const std::chrono::sys_time<TickSpan> moment{TickSpan(ticks - Clock::unixEpoch)};
    fs::last_write_time(path, std::chrono::file_clock::from_sys(moment));
}

fs::path SaveFile::SetAside() {
    Forget();
    writer.reset();
    for (int number = 1;; ++number) {
        const fs::path aside = WithSuffix(path, fmt::format(".damaged-{}", number));
        if (std::ranges::any_of(suffixes, [&](const char* suffix) { return fs::exists(WithSuffix(aside, suffix)); }))
            continue;
        for (const char* suffix : suffixes)
            if (fs::exists(WithSuffix(path, suffix)))
                fs::rename(WithSuffix(path, suffix), WithSuffix(aside, suffix));
        return aside;
    }
}

std::uint64_t SaveFile::HashOfRow(std::string_view key, const ValueView& value) {
    return RowHash(key, value);
}

SaveFile::ValueView SaveFile::View(const Value& value) {
    return std::visit([](const auto& held) { return ValueView(held); }, value);
}

SaveFile::Value SaveFile::Own(const ValueView& value) {
    return std::visit(
        [](const auto& held) -> Value {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string_view>)
                return std::string(held);
            else
                return held;
        },
        value);
}

const SaveFile::Table::Piece& SaveFile::Table::PieceOf(std::size_t row) const {
    if (pieces.size() == 1)
        return pieces.front();
    return *(std::ranges::upper_bound(pieces, row, {}, &Piece::first) - 1);
}

std::string_view SaveFile::Table::KeyAt(std::size_t row) const {
    const Piece& piece = PieceOf(row);
    return piece.KeyOf(piece.rows[row - piece.first]);
}

SaveFile::ValueView SaveFile::Table::ValueAt(std::size_t row) const {
    const Piece& piece = PieceOf(row);
    return piece.ValueOf(piece.rows[row - piece.first]);
}

SaveFile::ValueView SaveFile::Table::Piece::ValueOf(const Row& row) const {
    switch (row.kind) {
    case Kind::Int: return std::bit_cast<int>(row.value.at);
    case Kind::Float: return std::bit_cast<float>(row.value.at);
    case Kind::Text: break;
    }
    return Text(row.value);
}

std::size_t SaveFile::Table::LowerBound(std::string_view key) const {
    for (const Piece& piece : pieces) {
        if (piece.KeyOf(piece.rows.back()) < key)
            continue;
        const auto found =
            std::ranges::lower_bound(piece.rows, key, {}, [&](const Row& row) { return piece.KeyOf(row); });
        return piece.first + static_cast<std::size_t>(found - piece.rows.begin());
    }
    return size;
}

std::optional<SaveFile::ValueView> SaveFile::Table::Find(std::string_view key) const {
    const std::size_t row = LowerBound(key);
    if (row == size || KeyAt(row) != key)
        return std::nullopt;
    return ValueAt(row);
}

SaveFile::Values SaveFile::Table::ToValues() const {
    Values values;
    for (const Piece& piece : pieces)
        for (const Row& row : piece.rows)
            values.emplace_hint(values.end(), piece.KeyOf(row), Own(piece.ValueOf(row)));
    return values;
}

std::vector<std::string> SaveFile::Table::Splits() const {
    std::vector<std::string> splits;
    for (const std::size_t row : SplitRows(size))
        splits.emplace_back(KeyAt(row));
    return splits;
}

SaveFile::Table::Piece& SaveFile::Table::Last() {
    if (pieces.empty())
        pieces.emplace_back();
    return pieces.back();
}

void SaveFile::Table::Add(std::string_view key, const ValueView& value) {
    // Searches rely on the order, which a file's pages give unless they are damaged.
    if (size > 0 && key <= Last().KeyOf(Last().rows.back()))
        throw Damaged("its keys are out of order");
    Put(key, value);
}

void SaveFile::Table::AddFromEnd(std::string_view key, const ValueView& value) {
    if (size > 0 && key >= Last().KeyOf(Last().rows.back()))
        throw Damaged("its keys are out of order");
    Put(key, value);
}

void SaveFile::Table::Put(std::string_view key, const ValueView& value) {
    Piece& piece = Last();
    const Span keySpan = piece.Keep(key);
    piece.rows.push_back(std::visit(
        [&](const auto& held) -> Row {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string_view>)
                return {keySpan, piece.Keep(held), Kind::Text};
            else if constexpr (std::is_same_v<Held, int>)
                return {keySpan, {std::bit_cast<std::uint32_t>(held), 0}, Kind::Int};
            else
                return {keySpan, {std::bit_cast<std::uint32_t>(held), 0}, Kind::Float};
        },
        value));
    ++size;
    sum += RowHash(key, value);
}

void SaveFile::Table::Turn() {
    for (Piece& piece : pieces)
        std::ranges::reverse(piece.rows);
    std::ranges::reverse(pieces);
}

SaveFile::Table SaveFile::Table::Join(std::vector<Table>&& tables) {
    Table joined;
    for (Table& table : tables) {
        joined.sum += table.sum;
        for (Piece& piece : table.pieces) {
            // Whatever the pieces before hold is dropped from this one, whose first rows are the lowest.
            if (!joined.pieces.empty()) {
                const Piece& last = joined.pieces.back();
                const std::string_view lastKey = last.KeyOf(last.rows.back());
                const auto kept =
                    std::ranges::find_if(piece.rows, [&](const Row& row) { return piece.KeyOf(row) > lastKey; });
                for (auto row = piece.rows.begin(); row != kept; ++row)
                    joined.sum -= RowHash(piece.KeyOf(*row), piece.ValueOf(*row));
                piece.rows.erase(piece.rows.begin(), kept);
            }
            if (piece.rows.empty())
                continue;
            piece.first = joined.size;
            joined.size += piece.rows.size();
            joined.pieces.push_back(std::move(piece));
        }
    }
    return joined;
}

SaveFile::Table::Span SaveFile::Table::Piece::Keep(std::string_view text) {
    if (block.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("The save is too large to read");
    const Span span{static_cast<std::uint32_t>(block.size()), static_cast<std::uint32_t>(text.size())};
    block.append(text);
    return span;
}
