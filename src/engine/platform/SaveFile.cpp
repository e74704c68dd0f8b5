#include "engine/platform/SaveFile.h"

#include "engine/base/Time.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

/// The newest commits are in the write-ahead log, so a database is all of these files.
constexpr std::array suffixes{"-wal", "-shm", "-journal", ""};

constexpr std::string_view draftSuffix = ".new";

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

/// Valid until the row's next step.
std::string_view TextViewOf(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string_view(text, sqlite3_column_bytes(row, column)) : std::string_view();
}

/// The value in `column`; a text that SQLite does not hold itself is put in `spare`.
SaveFile::ValueView ViewOf(sqlite3_stmt* row, int column, std::string& spare) {
    const int type = sqlite3_column_type(row, column);
    if (type == SQLITE_INTEGER && std::in_range<int>(sqlite3_column_int64(row, column)))
        return sqlite3_column_int(row, column);
    if (type == SQLITE_FLOAT) {
        const double real = sqlite3_column_double(row, column);
        // One beyond a float's range keeps its text, so that a reader of doubles sees how large it was.
        if (std::abs(real) > std::numeric_limits<float>::max() && std::isfinite(real))
            return spare = fmt::format("{}", real);
        return static_cast<float>(real);
    }
    // SQLite turns not-a-number into null.
    if (type == SQLITE_NULL)
        return std::numeric_limits<float>::quiet_NaN();
    return TextViewOf(row, column);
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

    /// Reads from the first key up, until it meets what `meeting`'s other reader has read from the last key down.
    Table ReadLowRows(Meeting& meeting) {
        LeaveUntouchedOnClose();
        Table table;
        std::string spare;
        const Statement rows = Prepare("SELECT key, value FROM prefs ORDER BY key");
        for (std::size_t count = 0; Step(rows); ++count) {
            const std::string_view key = TextViewOf(rows.get(), 0);
            if (count % Meeting::stride == 0 && meeting.HasLowMet(table, key))
                break;
            table.Add(key, ViewOf(rows.get(), 1, spare));
        }
        meeting.EndLow();
        return table;
    }

    /// The other half: from the last key down, in the order read.
    Table ReadHighRows(Meeting& meeting) {
        LeaveUntouchedOnClose();
        Table table;
        std::string spare;
        const Statement rows = Prepare("SELECT key, value FROM prefs ORDER BY key DESC");
        for (std::size_t count = 0; !meeting.IsLowDone() && Step(rows); ++count) {
            const std::string_view key = TextViewOf(rows.get(), 0);
            if (count % Meeting::stride == 0 && meeting.HasHighMet(table, key))
                break;
            table.AddFromEnd(key, ViewOf(rows.get(), 1, spare));
        }
        meeting.EndHigh(table);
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
    try {
        // A long game's save takes a while to read and check, so the check runs beside the read, and the read goes
        // from both ends at once; each on a connection of its own.
        auto check = std::async(std::launch::async, [this] {
            Connection connection(path);
            connection.CheckPages();
            return connection.CountRows();
        });
        Meeting meeting;
        auto high = std::async(std::launch::async, [&] { return Connection(path).ReadHighRows(meeting); });
        Table table;
        std::exception_ptr readFault;
        try {
            table = Connection(path).ReadLowRows(meeting);
        } catch (...) {
            readFault = std::current_exception();
            meeting.EndLow();
        }
        // Each is waited for, since each reads what lives here; damage that the check finds is told first.
        Outcome highRows(high);
        Outcome count(check);
        const std::size_t rowCount = count.value();
        if (readFault)
            std::rethrow_exception(readFault);
        table.JoinFromEnd(std::move(highRows.value()));
        // Rows that both readers missed would pass unseen in a file whose order is not the keys'.
        if (table.Size() != rowCount)
            throw Damaged("its keys are out of order");
        return table;
    } catch (const Damaged&) {
        throw;
    } catch (const std::runtime_error&) {
        // A full disk has no room for the index that readers share; one that reads alone needs none.
        Connection alone(path);
        alone.Run("PRAGMA locking_mode = EXCLUSIVE");
        return alone.ReadAll();
    }
}

void SaveFile::Replace(const Values& values, Survives survives) {
    writer.reset();
    const fs::path draft = WithSuffix(path, draftSuffix);
    fs::remove(draft);
    {
        Connection connection(draft, SQLITE_OPEN_CREATE);
        // `value` has no declared type, so that each row keeps its own.
        connection.Run("PRAGMA journal_mode = OFF; BEGIN;"
                       "CREATE TABLE prefs (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
        for (const auto& [key, value] : values)
            connection.Put(key, value);
        connection.Run("COMMIT");
    }
    PutInPlace(draft, survives);
}

void SaveFile::CopyTo(SaveFile& copy, Survives survives) {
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
            writer->Run("PRAGMA journal_mode = WAL; PRAGMA journal_size_limit = 0");
        }
        writer->Run(survives == Survives::PowerCut ? "PRAGMA synchronous = FULL; BEGIN"
                                                   : "PRAGMA synchronous = NORMAL; BEGIN");
        for (const std::string& key : changed) {
            if (const auto found = values.find(key); found != values.end())
                writer->Put(key, found->second);
            else
                writer->Delete(key);
        }
        writer->Run("COMMIT");
    } catch (...) {
        // Closing rolls back, and the next try starts from a clean connection.
        if (writer)
            writer->LeaveUntouchedOnClose();
        writer.reset();
        throw;
    }
}

bool SaveFile::ShrinkLog() noexcept {
    try {
        Connection(path).Run("PRAGMA wal_checkpoint(TRUNCATE)");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SaveFile::MoveTo(SaveFile& other) {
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

SaveFile::ValueView SaveFile::Table::ValueAt(std::size_t row) const {
    return std::visit(
        [&](const auto& held) -> ValueView {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, Span>)
                return Text(held);
            else
                return held;
        },
        rows[row].value);
}

std::size_t SaveFile::Table::LowerBound(std::string_view key) const {
    const auto found = std::ranges::lower_bound(rows, key, {}, [this](const Row& row) { return Text(row.key); });
    return static_cast<std::size_t>(found - rows.begin());
}

std::optional<SaveFile::ValueView> SaveFile::Table::Find(std::string_view key) const {
    const std::size_t row = LowerBound(key);
    if (row == rows.size() || KeyAt(row) != key)
        return std::nullopt;
    return ValueAt(row);
}

SaveFile::Values SaveFile::Table::ToValues() const {
    Values values;
    for (std::size_t row = 0; row < rows.size(); ++row)
        values.emplace_hint(values.end(), KeyAt(row), Own(ValueAt(row)));
    return values;
}

void SaveFile::Table::Add(std::string_view key, const ValueView& value) {
    // Searches rely on the order, which a file's pages give unless they are damaged.
    if (!rows.empty() && key <= KeyAt(rows.size() - 1))
        throw Damaged("its keys are out of order");
    rows.push_back(MakeRow(key, value));
}

void SaveFile::Table::AddFromEnd(std::string_view key, const ValueView& value) {
    if (!rows.empty() && key >= KeyAt(rows.size() - 1))
        throw Damaged("its keys are out of order");
    rows.push_back(MakeRow(key, value));
}

void SaveFile::Table::JoinFromEnd(Table&& high) {
    // Whatever both read is dropped from the high rows, whose last are the lowest.
    while (!high.rows.empty() && !rows.empty() && high.KeyAt(high.rows.size() - 1) <= KeyAt(rows.size() - 1))
        high.rows.pop_back();
    if (block.size() + high.block.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("The save is too large to read");
    const auto shift = static_cast<std::uint32_t>(block.size());
    block.append(high.block);
    rows.reserve(rows.size() + high.rows.size());
    for (auto row = high.rows.rbegin(); row != high.rows.rend(); ++row) {
        row->key.at += shift;
        if (auto* text = std::get_if<Span>(&row->value))
            text->at += shift;
        rows.push_back(*row);
    }
}

SaveFile::Table::Row SaveFile::Table::MakeRow(std::string_view key, const ValueView& value) {
    const Span keySpan = Keep(key);
    return {keySpan, std::visit(
                         [&](const auto& held) -> std::variant<int, float, Span> {
                             if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string_view>)
                                 return Keep(held);
                             else
                                 return held;
                         },
                         value)};
}

SaveFile::Table::Span SaveFile::Table::Keep(std::string_view text) {
    if (block.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("The save is too large to read");
    const Span span{static_cast<std::uint32_t>(block.size()), static_cast<std::uint32_t>(text.size())};
    block.append(text);
    return span;
}
