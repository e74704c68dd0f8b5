#include "engine/platform/Preferences.h"

#include "engine/base/Frame.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/PrivateFile.h"
#include "engine/platform/SaveFile.h"
#include "engine/platform/SpillFile.h"
#include "engine/platform/WorkerThread.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <future>
#include <unordered_map>

namespace {

namespace fs = std::filesystem;
using Preferences::Notice;
using Survives = SaveFile::Survives;
using WallClock = std::chrono::steady_clock;

/// Half of the second that a crash may cost, which leaves the other half for a slow frame.
constexpr std::chrono::duration<double> commitInterval{0.5};
/// Below this many changed keys an update is quick whatever the file holds.
constexpr std::size_t rewriteFrom = 10'000;

/// A copy beside the save, and how old the one in its place must be before a newer one takes it.
struct Copy {
    SaveFile file;
    Ticks dueAfter;
};

struct Disk {
    explicit Disk(const std::string& folder)
        : lock(folder),
          save(folder + "/save.db"),
          spill(folder + "/save.letgo"),
          copies{{{SaveFile(folder + "/save.backup.db"), 0},
                  {SaveFile(folder + "/save.backup.hour.db"), Clock::hour},
                  {SaveFile(folder + "/save.backup.day.db"), Clock::day}}} {}

    FolderLock lock;
    SaveFile save;
    /// The rows let go from memory; `save` holds them too.
    SpillFile spill;
    /// Newest first: the last good start, one at least an hour older, one at least a day older.
    std::array<Copy, 3> copies;
};

/// Where a copy's former self is kept for as long as the run that replaced it may take it back.
fs::path Before(const fs::path& copy) {
    return copy.string() + ".before";
}

/// Set by a test to play a file system that has no hard links, as some memory cards have not.
std::atomic<bool> areLinksRefused = false;

/// Keeps `copy` as it is under `Before(copy)`: a link, which takes no room, or where there are none a copy of the
/// file, written to the disk and with the link's age, since the age decides when a copy moves on.
void KeepFormerSelf(const fs::path& copy) {
    std::error_code error;
    if (!areLinksRefused) {
        fs::create_hard_link(copy, Before(copy), error);
        if (!error)
            return;
    }
    const fs::path before = Before(copy);
    fs::copy_file(copy, before);
    fs::last_write_time(before, fs::last_write_time(copy));
    const int file = open(before.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0 || fsync(file) != 0) {
        const int failure = errno;
        if (file >= 0)
            close(file);
        throw fs::filesystem_error("Cannot write to the disk", before,
                                   std::error_code(failure, std::generic_category()));
    }
    close(file);
}

/// The part of keeping the copies that touches the files and nothing else, so that it can run on any thread.
struct Copying {
    fs::path save;
    /// For a save that is not on the disk, such as that of a run that has changed nothing yet.
    std::optional<SaveFile::Values> values;
    std::array<std::pair<fs::path, Ticks>, 3> copies;
    Ticks now;

    /// A warning for the log, or nothing; a copying that fails leaves the copies as they were.
    std::string Run() const {
        try {
            // A value read later in the run may yet be found damaged, and then the copies are put back as they were.
            for (const auto& [copy, dueAfter] : copies) {
                fs::remove(Before(copy));
                if (fs::exists(copy))
                    KeepFormerSelf(copy);
            }
        } catch (const std::exception& error) {
            // Nothing has moved yet, and a copy without its former self must not be taken back, which would remove it.
            std::error_code ignored;
            for (const auto& [copy, dueAfter] : copies)
                fs::remove(Before(copy), ignored);
            return fmt::format("Cannot make a copy of the save: {}", error.what());
        }
        try {
            std::array files{SaveFile(copies[0].first), SaveFile(copies[1].first), SaveFile(copies[2].first)};
            for (std::size_t older = files.size() - 1; older > 0; --older)
                if (files[older - 1].Exists()
                    && (!files[older].Exists() || now - files[older].WrittenAt() >= copies[older].second))
                    files[older - 1].MoveTo(files[older]);
            if (values)
                files.front().Replace(*values, Survives::PowerCut);
            else
                SaveFile(save).CopyTo(files.front(), Survives::PowerCut);
            files.front().SetWrittenAt(now);
            return {};
        } catch (const std::exception& error) {
            TakeBack();
            return fmt::format("Cannot make a copy of the save: {}", error.what());
        }
    }

    /// Puts back the copies that Run replaced, and removes those that it made where there were none.
    void TakeBack() const {
        std::error_code error;
        for (const auto& [copy, dueAfter] : copies) {
            if (fs::exists(Before(copy), error))
                fs::rename(Before(copy), copy, error);
            else
                fs::remove(copy, error);
            if (error)
                Log::Warning("Cannot put back the copy {}: {}", copy.string(), error.message());
        }
    }
};

constexpr std::string_view probeName = ".write-probe-";

bool IsReadOnly(const std::string& folder) {
    std::string probe = fmt::format("{}/{}XXXXXX", folder, probeName);
    const int file = mkstemp(probe.data());
    if (file < 0)
        return errno == EROFS || errno == EACCES || errno == EPERM;
    close(file);
    unlink(probe.c_str());
    return false;
}

/// A draft is whole only once renamed into place, so one that is left was cut short by a kill, as was a probe; a
/// copy's former self is kept only for the run that replaced it.
void RemoveDrafts(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (SaveFile::IsDraft(name) || PrivateFile::IsDraft(name) || name.starts_with(probeName)
            || name.ends_with(".before"))
            fs::remove(entry.path(), error);
    }
}

/// The values, and the work of getting them to the disk and back.
class Store {
    /// A row let go from memory: where its record is, and its hash, by which it is known when read back.
    struct LetGoRow {
        SpillFile::Place place;
        std::uint64_t hash = 0;
    };
    using LetGoIndex = std::unordered_map<std::uint64_t, LetGoRow>;

public:
    /// The last commit waits until here, since whatever else is being shut down may still write.
    ~Store() {
        watcher = nullptr;
        if (!Commit(Survives::Crash))
            Log::Error("The latest progress could not be saved");
    }

    void Open(const std::string& folder) {
        disk.emplace(folder);
        if (IsReadOnly(folder)) {
            disk.reset();
            throw std::runtime_error(fmt::format("The data folder {} is read-only, so the game cannot save", folder));
        }
        try {
            RemoveDrafts(folder);
            if (auto sound = ReadIfSound(disk->save))
                saved = std::move(*sound);
            else if (hasFoundDamage
                     || std::ranges::any_of(disk->copies, [](const Copy& copy) { return copy.file.Exists(); }))
                Recover();
        } catch (const std::exception& error) {
            disk.reset();
            throw std::runtime_error(fmt::format("Cannot read the save in {}: {}", folder, error.what()));
        }
    }

    /// A text is a view that holds until the next Find.
    std::optional<SaveFile::ValueView> Find(std::string_view key) {
        auto change = changes.find(key);
        if (change == changes.end() && !letGo.empty()) {
            if (std::optional<SaveFile::Value> value = Recall(key).second) {
                readBack = std::move(*value);
                return SaveFile::View(readBack);
            }
            // A let-go row that is lost comes back as it was at the start.
            change = changes.find(key);
        }
        if (change != changes.end())
            return change->second ? std::optional(SaveFile::View(*change->second)) : std::nullopt;
        return saved.Find(key);
    }

    std::vector<std::string> KeysStartingWith(std::string_view prefix) {
        std::vector<std::string> keys;
        ForEach(prefix, [&](std::string_view key, const SaveFile::ValueView&) { keys.emplace_back(key); });
        return keys;
    }

    void Set(std::string_view key, SaveFile::Value value) {
        if (Find(key) == SaveFile::View(value))
            return;
        LetBack(key);
        if (const auto change = changes.find(key); change != changes.end())
            change->second = std::move(value);
        else
            changes.emplace(key, std::move(value));
        MarkChanged(key);
    }

    void Delete(std::string_view key) {
        if (!Find(key))
            return;
        LetBack(key);
        if (const auto change = changes.find(key); change != changes.end())
            change->second.reset();
        else
            changes.emplace(key, std::nullopt);
        MarkChanged(key);
    }

    void Delete(const std::vector<std::string_view>& sortedKeys) {
        if (sortedKeys.size() >= rewriteFrom && DeleteMost(sortedKeys))
            return;
        auto change = changes.begin();
        auto mark = changed.begin();
        std::size_t row = sortedKeys.empty() ? 0 : saved.LowerBound(sortedKeys.front());
        for (const std::string_view key : sortedKeys) {
            while (change != changes.end() && change->first < key)
                ++change;
            while (row < saved.Size() && saved.KeyAt(row) < key)
                ++row;
            const bool isChanged = change != changes.end() && change->first == key;
            if (!isChanged && letGo.contains(KeyHash(key))) {
                Delete(key);
                change = changes.lower_bound(key);
                mark = changed.lower_bound(key);
                continue;
            }
            if (isChanged ? !change->second : row == saved.Size() || saved.KeyAt(row) != key)
                continue;
            if (isChanged)
                change->second.reset();
            else
                change = changes.emplace_hint(change, key, std::nullopt);
            while (mark != changed.end() && *mark < key)
                ++mark;
            mark = changed.emplace_hint(mark, key);
        }
    }

    /// Each key whose value is held in memory and on the disk goes to the spill; one whose change has not reached the
    /// disk yet goes once it has.
    void LetGo(const std::vector<std::string>& keys) {
        if (!disk)
            return;
        std::vector<SpillFile::RowView> rows;
        std::vector<decltype(changes)::iterator> held;
        const bool isOnDisk = !isRewriteOwed && disk->save.Exists();
        for (const std::string& key : keys) {
            const auto change = changes.find(key);
            // A key that the start read is in `saved`, which is let go of only as a whole.
            if (change == changes.end() || !change->second)
                continue;
            // Until its commit is whole, `save.db` cannot stand in for a damaged record.
            if (!isOnDisk || changed.contains(key) || writing.keys.contains(key)) {
                owedLetGo.insert(key);
                continue;
            }
            rows.emplace_back(change->first, SaveFile::View(*change->second));
            held.push_back(change);
        }
        if (rows.empty())
            return;
        std::vector<SpillFile::Place> places;
        try {
            places = disk->spill.Append(rows);
        } catch (const std::exception& error) {
            // They stay in memory, which costs nothing but room.
            if (!std::exchange(isSpillFailing, true))
                Log::Warning("Cannot let go of saved values: {}", error.what());
            return;
        }
        isSpillFailing = false;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const LetGoRow letGoRow{places[row], SaveFile::HashOfRow(rows[row].first, rows[row].second)};
            // Another key of the same hash that is let go already keeps this one in memory.
            if (letGo.try_emplace(KeyHash(rows[row].first), letGoRow).second)
                changes.erase(held[row]);
        }
    }

    /// Frame time counts as well as the wall clock, so that a simulated run saves as a played one does. A commit that
    /// is due goes to the disk beside the frames, since a busy disk can keep it for longer than a frame; the next one
    /// waits for it, so that a crash costs at most the one on its way.
    void CommitIfDue() {
        sinceCommit += Time::UnscaledDelta();
        if (watcher) {
            Commit(Survives::Crash);
            return;
        }
        if (sinceCommit < commitInterval.count() && WallClock::now() - lastCommit < commitInterval)
            return;
        sinceCommit = 0;
        lastCommit = WallClock::now();
        FinishWriting();
        LetGoOwed();
        // Deleting most of a long game's keys rewrites the whole file, from all the values, which stays here.
        if (!disk || changed.empty() || !disk->save.Exists() || changed.size() >= rewriteFrom || isRewriteOwed) {
            Commit(Survives::Crash);
            return;
        }
        writing.values = ChangedValues();
        writing.keys = std::exchange(changed, {});
        writing.done =
            std::async(std::launch::async, [&file = disk->save, &values = writing.values, &keys = writing.keys] {
                file.Update(values, keys, Survives::Crash);
            });
    }

    bool Flush() {
        isFlushOwed = openBatches > 0;
        return !isFlushOwed && Commit(Survives::PowerCut);
    }

    void BeginBatch() { ++openBatches; }
    void EndBatch() {
        if (--openBatches == 0 && isFlushOwed)
            Flush();
    }

    void NoteRepair() {
        hasRepairs = true;
        if (madeCopies && !isCopying)
            TakeBackCopies();
    }

    /// Once the copies are made, a value found damaged later in the run takes them back; a copying that failed has
    /// nothing to take back.
    void CopiesMade(const std::optional<Copying>& copying) {
        isCopying = false;
        madeCopies = copying;
        if (hasRepairs && madeCopies)
            TakeBackCopies();
    }

    void Watch(std::function<void()> committed) { watcher = std::move(committed); }
    std::size_t CountLetGo() const { return letGo.size(); }
    void AwaitWriting() {
        FinishWriting();
        if (disk)
            disk->save.AwaitFold();
    }

    /// What is left to do to keep the copies; nothing once a run, or when a value has been repaired.
    std::optional<Copying> PrepareCopies() {
        if (!disk || hasRepairs || std::exchange(areCopiesKept, true))
            return std::nullopt;
        // The copy is made of the file, so this run's changes go there first.
        if (!Commit(Survives::Crash))
            return std::nullopt;
        try {
            RenewIfDamaged();
        } catch (const std::exception& error) {
            Log::Warning("Cannot make a copy of the save: {}", error.what());
            return std::nullopt;
        }
        isCopying = true;
        Copying copying{disk->save.Path(), std::nullopt, {}, Clock::UtcNow()};
        if (!disk->save.Exists())
            copying.values = AllValues();
        for (std::size_t copy = 0; copy < copying.copies.size(); ++copy)
            copying.copies[copy] = {disk->copies[copy].file.Path(), disk->copies[copy].dueAfter};
        return copying;
    }

    void Tell(Notice notice) { notices.push_back(notice); }

    std::optional<Notice> TakeNotice() {
        if (notices.empty())
            return std::nullopt;
        const Notice oldest = notices.front();
        notices.pop_front();
        return oldest;
    }

private:
    void TakeBackCopies() {
        madeCopies->TakeBack();
        madeCopies.reset();
        Log::Info("A value read since the start was damaged, so the copies of the save are as they were before it");
    }

    /// When the keys are most of the store, as at a prestige of a long game, what is left makes a new table and the
    /// next commit writes the file anew, which costs less than marking each of hundreds of thousands; false if not.
    bool DeleteMost(const std::vector<std::string_view>& sortedKeys) {
        SaveFile::Table left;
        std::size_t deleted = 0;
        auto next = sortedKeys.begin();
        ForEach("", [&](std::string_view key, const SaveFile::ValueView& value) {
            while (next != sortedKeys.end() && *next < key)
                ++next;
            if (next != sortedKeys.end() && *next == key)
                ++deleted;
            else
                left.Add(key, value);
        });
        if (deleted < rewriteFrom || left.Size() >= deleted)
            return false;
        // Hundreds of thousands of values take a while to free, and nothing waits for them.
        if (freeing.valid())
            freeing.wait();
        freeing =
            std::async(std::launch::async, [doomed = std::make_shared<std::pair<SaveFile::Table, Changes>>(
                                                std::exchange(saved, std::move(left)), std::exchange(changes, {}))] {
                doomed->first = {};
                doomed->second.clear();
            });
        changed.clear();
        ForgetLetGo();
        isRewriteOwed = true;
        return true;
    }

    static std::uint64_t KeyHash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    /// Where the row of a let-go key is, and its value: read back from the spill, or where its record is damaged from
    /// `save.db`, which the commit that it came from wrote; `letGo.end()` if the key is not let go. A row found in
    /// neither is lost: the key is as it was at the start, and the run keeps no copy.
    std::pair<LetGoIndex::iterator, std::optional<SaveFile::Value>> Recall(std::string_view key) {
        const auto found = letGo.find(KeyHash(key));
        if (found == letGo.end())
            return {letGo.end(), std::nullopt};
        const LetGoRow row = found->second;
        std::optional<SpillFile::Row> record = disk->spill.Read(row.place);
        if (record && SaveFile::HashOfRow(record->first, SaveFile::View(record->second)) == row.hash) {
            if (record->first != key)
                return {letGo.end(), std::nullopt};
            return {found, std::move(record->second)};
        }
        const std::string text(key);
        if (std::optional<SaveFile::Value> value = disk->save.FindRow(text);
            value && SaveFile::HashOfRow(key, SaveFile::View(*value)) == row.hash) {
            WarnOfSpillDamage();
            // Written again, so that the next read finds it where it looks first.
            try {
                found->second.place = disk->spill.Append({{key, SaveFile::View(*value)}}).front();
            } catch (const std::exception&) {
                // The save's row stands in for it at each read.
            }
            return {found, std::move(value)};
        }
        // A sound record of another key of the same hash says that this one is not let go.
        if (record)
            return {letGo.end(), std::nullopt};
        Lose(found, key);
        return {letGo.end(), std::nullopt};
    }

    /// A let-go row whose record and whose row in `save.db` are both damaged: the key is as the start read it.
    void Lose(LetGoIndex::iterator row, std::string_view key) {
        letGo.erase(row);
        Log::Warning(
            "The saved value of {}, let go from memory, is damaged in its file and in the save; it is as it was "
            "at the start",
            key);
        NoteRepair();
        const std::optional<SaveFile::ValueView> start = saved.Find(key);
        changes.insert_or_assign(std::string(key), start ? std::optional(SaveFile::Own(*start)) : std::nullopt);
        MarkChanged(key);
    }

    void WarnOfSpillDamage() {
        if (!std::exchange(hasWarnedOfSpill, true))
            Log::Warning("The file of saved values let go from memory is damaged; they are read from the save");
    }

    /// A key that is set or deleted comes back into memory.
    void LetBack(std::string_view key) {
        if (letGo.empty())
            return;
        if (const auto row = Recall(key).first; row != letGo.end())
            letGo.erase(row);
    }

    /// The let-go rows whose keys start with `prefix`, in order.
    std::vector<SpillFile::Row> LetGoRows(std::string_view prefix) {
        std::vector<SpillFile::Row> rows;
        if (letGo.empty())
            return rows;
        const std::string all = disk->spill.ReadAll();
        std::vector<std::pair<std::uint64_t, LetGoRow>> damaged;
        for (const auto& [keyHash, row] : letGo) {
            const std::optional<SpillFile::RowView> record = SpillFile::Decode(all, row.place);
            if (!record || SaveFile::HashOfRow(record->first, record->second) != row.hash
                || KeyHash(record->first) != keyHash)
                damaged.emplace_back(keyHash, row);
            else if (record->first.starts_with(prefix))
                rows.emplace_back(record->first, SaveFile::Own(record->second));
        }
        if (!damaged.empty())
            Restore(damaged, prefix, rows);
        std::ranges::sort(rows, {}, &SpillFile::Row::first);
        return rows;
    }

    /// Finds the rows of damaged records in `save.db` by the hashes of their keys, and those it lacks in the start's.
    void Restore(const std::vector<std::pair<std::uint64_t, LetGoRow>>& damaged, std::string_view prefix,
                 std::vector<SpillFile::Row>& rows) {
        WarnOfSpillDamage();
        std::unordered_map<std::uint64_t, LetGoRow> wanted(damaged.begin(), damaged.end());
        std::vector<SpillFile::Row> sound;
        std::vector<std::string> lost;
        const auto look = [&](const SaveFile::Table& table, bool isSave) {
            for (std::size_t at = 0; at < table.Size() && !wanted.empty(); ++at) {
                const std::string_view key = table.KeyAt(at);
                const auto found = wanted.find(KeyHash(key));
                if (found == wanted.end())
                    continue;
                if (isSave && SaveFile::HashOfRow(key, table.ValueAt(at)) == found->second.hash)
                    sound.emplace_back(key, SaveFile::Own(table.ValueAt(at)));
                else
                    lost.emplace_back(key);
                wanted.erase(found);
            }
        };
        look(disk->save.ReadRowsAsTheyAre(), true);
        look(saved, false);
        // Written again, so that the spill holds them should the save be lost in its turn.
        try {
            std::vector<SpillFile::RowView> views;
            for (const auto& [key, value] : sound)
                views.emplace_back(key, SaveFile::View(value));
            const std::vector<SpillFile::Place> places = disk->spill.Append(views);
            for (std::size_t row = 0; row < sound.size(); ++row)
                letGo.at(KeyHash(sound[row].first)).place = places[row];
        } catch (const std::exception&) {
            // The save's rows stand in for them at each read.
        }
        for (SpillFile::Row& row : sound)
            if (row.first.starts_with(prefix))
                rows.push_back(std::move(row));
        for (const std::string& key : lost)
            Lose(letGo.find(KeyHash(key)), key);
        // A key found nowhere is gone, as if never made.
        for (const auto& [keyHash, row] : wanted) {
            letGo.erase(keyHash);
            Log::Warning("A saved value let go from memory is lost");
            NoteRepair();
        }
    }

    /// Tries again to let go of the keys whose changes were on their way to the disk.
    void LetGoOwed() {
        if (!owedLetGo.empty()) {
            const SaveFile::Keys owed = std::exchange(owedLetGo, {});
            LetGo(std::vector<std::string>(owed.begin(), owed.end()));
        }
    }

    /// For when `saved` and `changes` hold every value again.
    void ForgetLetGo() {
        letGo.clear();
        owedLetGo.clear();
        if (disk)
            disk->spill.Clear();
    }

    void MarkChanged(std::string_view key) {
        if (!changed.contains(key))
            changed.emplace(key);
    }

    /// Calls `visit(key, value)` for every key that starts with `prefix`, in order.
    template <class Visit>
    void ForEach(std::string_view prefix, Visit visit) {
        const std::vector<SpillFile::Row> away = LetGoRows(prefix);
        std::size_t row = saved.LowerBound(prefix);
        auto change = changes.lower_bound(prefix);
        auto spilt = away.begin();
        for (;;) {
            const bool isSavedLeft = row < saved.Size() && saved.KeyAt(row).starts_with(prefix);
            const bool isChangeLeft = change != changes.end() && change->first.starts_with(prefix);
            const bool isAwayLeft = spilt != away.end();
            // No key is both changed and let go.
            const bool isChangeFirst = isChangeLeft && (!isAwayLeft || change->first < spilt->first);
            if (isChangeFirst || isAwayLeft) {
                const std::string_view key = isChangeFirst ? change->first : spilt->first;
                if (!isSavedLeft || key <= saved.KeyAt(row)) {
                    // A change or a let-go row replaces the saved value of its key.
                    if (isSavedLeft && key == saved.KeyAt(row))
                        ++row;
                    if (isChangeFirst) {
                        if (change->second)
                            visit(key, SaveFile::View(*change->second));
                        ++change;
                    } else {
                        visit(key, SaveFile::View(spilt->second));
                        ++spilt;
                    }
                    continue;
                }
            }
            if (!isSavedLeft)
                return;
            visit(saved.KeyAt(row), saved.ValueAt(row));
            ++row;
        }
    }

    SaveFile::Values AllValues() {
        SaveFile::Values values;
        ForEach("", [&](std::string_view key, const SaveFile::ValueView& value) {
            values.emplace_hint(values.end(), key, SaveFile::Own(value));
        });
        return values;
    }

    /// The values of the keys that the next commit writes.
    SaveFile::Values ChangedValues() {
        SaveFile::Values values;
        for (const std::string& key : changed)
            if (const auto value = Find(key))
                values.emplace_hint(values.end(), key, SaveFile::Own(*value));
        return values;
    }

    std::optional<SaveFile::Table> ReadIfSound(SaveFile& file) {
        try {
            return file.Exists() ? std::optional(file.Read()) : std::nullopt;
        } catch (const SaveFile::Damaged& damage) {
            SetAside(file, damage);
            return std::nullopt;
        }
    }

    /// A save whose rows read as they were written, though its pages do not fit together, is written afresh from them.
    void RenewIfDamaged() {
        try {
            disk->save.AwaitCheck();
        } catch (const SaveFile::Damaged& damage) {
            SetAside(disk->save, damage);
            disk->save.Replace(AllValues());
        }
    }

    void SetAside(SaveFile& file, const SaveFile::Damaged& damage) {
        hasFoundDamage = true;
        Log::Warning("A save file is damaged ({}); it is kept as {}", damage.what(), file.SetAside().string());
    }

    // A save that is missing beside its copies counts as damaged: a crash may have come just after setting it aside.
    void Recover() {
        for (Copy& copy : disk->copies) {
            if (auto sound = ReadIfSound(copy.file)) {
                saved = std::move(*sound);
                changes.clear();
                ForgetLetGo();
                ForEach("", [&](std::string_view key, const SaveFile::ValueView&) { MarkChanged(key); });
                notices.push_back(Notice::RestoredFromCopy);
                Log::Warning("The save was restored from its copy {}", copy.file.Path().filename().string());
                return;
            }
        }
        saved = {};
        changes.clear();
        ForgetLetGo();
        notices.push_back(Notice::StartedAfresh);
        Log::Warning("There is no good copy of the save; the game starts afresh");
    }

    bool Commit(Survives survives) {
        sinceCommit = 0;
        lastCommit = WallClock::now();
        FinishWriting();
        if (!disk || (changed.empty() && !isRewriteOwed))
            return true;
        try {
            Write(survives);
        } catch (const std::exception& error) {
            if (!std::exchange(isFailing, true)) {
                Log::Warning("Cannot save, and will keep trying: {}", error.what());
                notices.push_back(Notice::CannotWrite);
            }
            return false;
        }
        if (std::exchange(isFailing, false))
            Log::Info("Saving works again");
        changed.clear();
        isRewriteOwed = false;
        LetGoOwed();
        if (watcher)
            watcher();
        return true;
    }

    /// Waits for the commit that is on its way to the disk; one that failed leaves its keys to the next.
    void FinishWriting() {
        if (!writing.done.valid())
            return;
        try {
            writing.done.get();
            if (std::exchange(isFailing, false))
                Log::Info("Saving works again");
        } catch (const SaveFile::Damaged& damage) {
            changed.merge(writing.keys);
            // Set aside at once, as a commit here would have done, and written afresh by the next.
            SetAside(disk->save, damage);
        } catch (const std::exception& error) {
            changed.merge(writing.keys);
            if (!std::exchange(isFailing, true)) {
                Log::Warning("Cannot save, and will keep trying: {}", error.what());
                notices.push_back(Notice::CannotWrite);
            }
        }
        writing = {};
    }

    void Write(Survives survives) {
        try {
            if (disk->save.Exists()) {
                // After a prestige that deletes most of a long game's keys, writing the file anew writes fewer rows
                // than an update would seek out one by one, each of which costs more than writing one.
                if (isRewriteOwed || changed.size() >= rewriteFrom)
                    if (SaveFile::Values all = AllValues(); isRewriteOwed || all.size() < changed.size()) {
                        // A damaged file is set aside first, as an update would have found it.
                        disk->save.AwaitCheck();
                        return disk->save.Replace(all, survives);
                    }
                return disk->save.Update(ChangedValues(), changed, survives);
            }
        } catch (const SaveFile::Damaged& damage) {
            SetAside(disk->save, damage);
        }
        disk->save.Replace(AllValues(), survives);
    }

    /// What the save held at start or after a prestige, and the changes over it; a deleted key's change holds nothing.
    SaveFile::Table saved;
    using Changes = std::map<std::string, std::optional<SaveFile::Value>, std::less<>>;
    Changes changes;
    /// The keys that the next commit writes.
    SaveFile::Keys changed;
    /// By the hash of the key, so that a long walk's keys cost a few words each. No key is both here and in `changes`.
    LetGoIndex letGo;
    /// Keys to let go once their changes are on the disk.
    SaveFile::Keys owedLetGo;
    /// What Find read back last.
    SaveFile::Value readBack;
    /// A commit on its way to the disk beside the frames, and what it writes.
    struct Writing {
        SaveFile::Values values;
        SaveFile::Keys keys;
        std::future<void> done;
    } writing;
    std::optional<Disk> disk;
    std::deque<Notice> notices;
    double sinceCommit = 0;
    WallClock::time_point lastCommit = WallClock::now();
    int openBatches = 0;
    bool isFlushOwed = false;
    /// The next commit writes the file anew from all the values, as `changed` no longer lists what it must.
    bool isRewriteOwed = false;
    bool isFailing = false;
    bool isSpillFailing = false;
    bool hasWarnedOfSpill = false;
    bool hasFoundDamage = false;
    bool hasRepairs = false;
    bool areCopiesKept = false;
    bool isCopying = false;
    /// The copies that this run has made, while it may take them back.
    std::optional<Copying> madeCopies;
    std::function<void()> watcher;
    /// The values that a prestige left behind, being freed.
    std::future<void> freeing;
};
Global<Store> store;

void OpenStore() {
    if (const std::string& folder = Application::Options().dataDir; !folder.empty())
        store->Open(folder);
}
REGISTER_SYSTEM(Phase::StartUp, OpenStore);
REGISTER_SYSTEM(Phase::Commit, [] { store->CommitIfDue(); });
REGISTER_SYSTEM(Phase::Pause, [] { store->Flush(); });

std::string TextOf(const SaveFile::ValueView& value) {
    return std::visit([](const auto& held) { return fmt::format("{}", held); }, value);
}

template <class Number>
std::optional<Number> FindNumber(std::string_view key) {
    const std::optional<SaveFile::ValueView> value = store->Find(key);
    if (!value)
        return std::nullopt;
    const Number* exact = std::get_if<Number>(&*value);
    return exact ? *exact : Strings::Parse<Number>(TextOf(*value));
}

} // namespace

bool Preferences::HasKey(std::string_view key) {
    return store->Find(key).has_value();
}

void Preferences::DeleteKey(std::string_view key) {
    store->Delete(key);
}

void Preferences::DeleteKeys(const std::vector<std::string_view>& sortedKeys) {
    store->Delete(sortedKeys);
}

std::vector<std::string> Preferences::KeysStartingWith(std::string_view prefix) {
    return store->KeysStartingWith(prefix);
}

void Preferences::MoveKeys(const std::vector<std::pair<std::string, std::string>>& moves) {
    std::vector<std::optional<SaveFile::Value>> values;
    for (const auto& [from, to] : moves) {
        const std::optional<SaveFile::ValueView> value = store->Find(from);
        values.push_back(value ? std::optional(SaveFile::Own(*value)) : std::nullopt);
    }
    for (const auto& [from, to] : moves)
        store->Delete(from);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (values[i])
            store->Set(moves[i].second, std::move(*values[i]));
        else
            store->Delete(moves[i].second);
    }
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return FindNumber<int>(key).value_or(fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return FindNumber<float>(key).value_or(fallback);
}

std::optional<int> Preferences::FindInt(std::string_view key) {
    return FindNumber<int>(key);
}

std::optional<float> Preferences::FindFloat(std::string_view key) {
    return FindNumber<float>(key);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const std::optional<SaveFile::ValueView> value = store->Find(key);
    return value ? TextOf(*value) : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    store->Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    store->Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string value) {
    store->Set(key, std::move(value));
}

bool Preferences::Flush() {
    return store->Flush();
}

Preferences::Batch::Batch() {
    store->BeginBatch();
}

Preferences::Batch::~Batch() {
    store->EndBatch();
}

void Preferences::NoteRepair() {
    store->NoteRepair();
}

void Preferences::LetGo(const std::vector<std::string>& keys) {
    store->LetGo(keys);
}

void Preferences::KeepCopies() {
    if (const std::optional<Copying> copying = store->PrepareCopies()) {
        const std::string warning = copying->Run();
        if (!warning.empty())
            Log::Warning("{}", warning);
        store->CopiesMade(warning.empty() ? copying : std::nullopt);
    }
}

Async<> Preferences::KeepCopiesBeside() {
    const std::optional<Copying> copying = store->PrepareCopies();
    if (!copying)
        co_return;
    // A long game's save takes a few frames to copy and to reach the disk, which no frame should wait for.
    const std::string warning =
        co_await OnWorkerThread<std::string>([copying = *copying](std::stop_token) { return copying.Run(); });
    if (!warning.empty())
        Log::Warning("{}", warning);
    store->CopiesMade(warning.empty() ? copying : std::nullopt);
}

#ifdef KORVATH_TESTS
void Preferences::WatchCommits(std::function<void()> committed) {
    store->Watch(std::move(committed));
}

void Preferences::RefuseLinks(bool areRefused) {
    areLinksRefused = areRefused;
}

void Preferences::AwaitCommit() {
    store->AwaitWriting();
}

std::size_t Preferences::CountLetGo() {
    return store->CountLetGo();
}
#endif

void Preferences::Tell(Notice notice) {
    store->Tell(notice);
}

std::optional<Notice> Preferences::TakeNotice() {
    return store->TakeNotice();
}
