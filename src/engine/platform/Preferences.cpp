#include "engine/platform/Preferences.h"

#include "engine/base/Frame.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/SaveFile.h"

#include <sys/file.h>

#include <chrono>
#include <deque>

namespace {

using Preferences::Notice;
using Survives = SaveFile::Survives;
using WallClock = std::chrono::steady_clock;

/// Half of the second that a crash may cost, which leaves the other half for a slow frame.
constexpr std::chrono::duration<double> commitInterval{0.5};

struct Disk {
    explicit Disk(const std::string& folder)
        : lock(folder), save(folder + "/save.db"), lastGoodCopy(folder + "/save.backup.db") {}

    FolderLock lock;
    SaveFile save;
    SaveFile lastGoodCopy;
};

/// The values, and the work of getting them to the disk and back.
class Store {
public:
    /// The last commit waits until here, since whatever else is being shut down may still write.
    ~Store() {
        if (!Commit(Survives::Crash))
            Log::Error("The latest progress could not be saved");
    }

    void Open(const std::string& folder) {
        disk.emplace(folder);
        try {
            if (const auto saved = ReadIfSound(disk->save))
                Resume(*saved);
            else if (hasFoundDamage || disk->lastGoodCopy.Exists())
                Recover();
        } catch (const std::exception& error) {
            disk.reset();
            throw std::runtime_error(fmt::format("Cannot read the save in {}: {}", folder, error.what()));
        }
    }

    const SaveFile::Value* Find(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }

    std::vector<std::string> KeysStartingWith(std::string_view prefix) const {
        std::vector<std::string> keys;
        for (auto key = values.lower_bound(prefix); key != values.end() && key->first.starts_with(prefix); ++key)
            keys.push_back(key->first);
        return keys;
    }

    void Set(std::string_view key, SaveFile::Value value) {
        const auto found = values.find(key);
        if (found == values.end())
            values.emplace(key, std::move(value));
        else if (found->second != value)
            found->second = std::move(value);
        else
            return;
        MarkChanged(key);
    }

    void Delete(std::string_view key) {
        if (values.erase(std::string(key)) > 0)
            MarkChanged(key);
    }

    /// Frame time counts as well as the wall clock, so that a simulated run saves as a played one does.
    void CommitIfDue() {
        sinceCommit += Time::UnscaledDelta();
        if (sinceCommit >= commitInterval.count() || WallClock::now() - lastCommit >= commitInterval)
            Commit(Survives::Crash);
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

    std::optional<Notice> TakeNotice() {
        if (notices.empty())
            return std::nullopt;
        const Notice oldest = notices.front();
        notices.pop_front();
        return oldest;
    }

private:
    void MarkChanged(std::string_view key) {
        if (!changed.contains(key))
            changed.emplace(key);
    }

    std::optional<SaveFile::Values> ReadIfSound(SaveFile& file) {
        try {
            return file.Exists() ? std::optional(file.Read()) : std::nullopt;
        } catch (const SaveFile::Damaged& damage) {
            SetAside(file, damage);
            return std::nullopt;
        }
    }

    void SetAside(SaveFile& file, const SaveFile::Damaged& damage) {
        hasFoundDamage = true;
        Log::Warning("A save file is damaged ({}); it is kept as {}", damage.what(), file.SetAside().string());
    }

    void Resume(SaveFile::Values saved) {
        values = std::move(saved);
        try {
            disk->lastGoodCopy.Replace(values);
        } catch (const std::exception& error) {
            Log::Warning("Cannot make a copy of the save: {}", error.what());
        }
    }

    // A save that is missing beside its copy counts as damaged: a crash may have come just after setting it aside.
    void Recover() {
        const auto copy = ReadIfSound(disk->lastGoodCopy);
        values = copy.value_or(SaveFile::Values());
        for (const auto& [key, value] : values)
            MarkChanged(key);
        notices.push_back(copy ? Notice::RestoredFromCopy : Notice::StartedAfresh);
        Log::Warning("{}", copy ? "The save was restored from the copy taken at the last good start"
                                : "There is no good copy of the save; the game starts afresh");
    }

    bool Commit(Survives survives) {
        sinceCommit = 0;
        lastCommit = WallClock::now();
        if (!disk || changed.empty())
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
        return true;
    }

    void Write(Survives survives) {
        try {
            if (disk->save.Exists())
                return disk->save.Update(values, changed, survives);
        } catch (const SaveFile::Damaged& damage) {
            SetAside(disk->save, damage);
        }
        disk->save.Replace(values);
    }

    SaveFile::Values values;
    SaveFile::Keys changed;
    std::optional<Disk> disk;
    std::deque<Notice> notices;
    double sinceCommit = 0;
    WallClock::time_point lastCommit = WallClock::now();
    int openBatches = 0;
    bool isFlushOwed = false;
    bool isFailing = false;
    bool hasFoundDamage = false;
};
Global<Store> store;

void OpenStore() {
    if (const std::string& folder = Application::Options().dataDir; !folder.empty())
        store->Open(folder);
}
REGISTER_SYSTEM(Phase::StartUp, OpenStore);
REGISTER_SYSTEM(Phase::Commit, [] { store->CommitIfDue(); });
REGISTER_SYSTEM(Phase::Pause, [] { store->Flush(); });

std::string TextOf(const SaveFile::Value& value) {
    return std::visit([](const auto& held) { return fmt::format("{}", held); }, value);
}

template <class Number>
Number GetNumber(std::string_view key, Number fallback) {
    const SaveFile::Value* value = store->Find(key);
    if (!value)
        return fallback;
    const Number* exact = std::get_if<Number>(value);
    return exact ? *exact : Strings::Parse<Number>(TextOf(*value)).value_or(fallback);
}

} // namespace

bool Preferences::HasKey(std::string_view key) {
    return store->Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    store->Delete(key);
}

std::vector<std::string> Preferences::KeysStartingWith(std::string_view prefix) {
    return store->KeysStartingWith(prefix);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return GetNumber(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return GetNumber(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const SaveFile::Value* value = store->Find(key);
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

std::optional<Notice> Preferences::TakeNotice() {
    return store->TakeNotice();
}
