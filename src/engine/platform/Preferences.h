#pragma once

#include "engine/base/Async.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The game's save: integers, floats and texts by key. They live in memory, so reading and writing cost a lookup.
///
/// Changed keys are committed together to `save.db` in the data folder: between frames, twice a second, and on pause
/// and quit. A crash therefore keeps all of a frame's changes or none, unless Flush was called among them.
/// Without a data folder nothing is kept. Main thread only.
namespace Preferences {

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
/// The same for many keys, which must be sorted: walked beside the store in one pass, as a prestige deletes a long
/// game's hundreds of thousands.
void DeleteKeys(const std::vector<std::string_view>& sortedKeys);
/// In the order of their texts.
std::vector<std::string> KeysStartingWith(std::string_view prefix);
/// Moves each value, of whatever kind, from the first key of a pair to the second. All are read before any is written,
/// so that keys may trade places; a first key that holds nothing leaves the second empty.
void MoveKeys(const std::vector<std::pair<std::string, std::string>>& moves);

/// A value of another kind is read by its text; `fallback` stands in for a missing key or a text that does not fit.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
/// Empty for a missing key or a text that does not fit.
std::optional<int> FindInt(std::string_view key);
std::optional<float> FindFloat(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string value);

/// Lets go from memory of the values of keys that nothing holds any more, such as those of an island that has unloaded:
/// they stay in the store and are read back from the disk when asked for, so that a long walk's memory stays flat. A
/// key whose change has not reached the disk yet goes once it has; one that is set or deleted comes back.
void LetGo(const std::vector<std::string>& keys);

/// Commits now and waits for the disk. False if the changes are not there yet; they are tried again until they are.
bool Flush();

/// Keeps a series of changes in one commit: a Flush that comes while one exists is put off until it ends.
class [[nodiscard]] Batch {
public:
    Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch();
};

/// Says that a stored value was unsound and has been repaired, so that this run's values make no copy, and a copy that
/// it has made already is taken back: the copies are again as they were before the run.
void NoteRepair();
/// Copies the values to the newest of the copies kept beside the save, and moves the older copies on when they are
/// due; once a run, and not if a value has been repaired. The game calls it when all that it loads has been checked.
void KeepCopies();
/// The same, with the copying on a thread of its own while the frames go on.
Async<> KeepCopiesBeside();

/// In the test build only: calls `committed` after each commit that reaches the disk, and commits after every frame
/// that changed something, since any frame may end with a commit; so that a test can keep what a kill after each commit
/// would leave. An empty function stops it.
void WatchCommits(std::function<void()> committed);
/// In the test build only: the copies are kept as on a file system that has no hard links.
void RefuseLinks(bool areRefused);
/// In the test build only: waits for the commit that is on its way to the disk beside the frames.
void AwaitCommit();
/// In the test build only: how many keys are let go.
std::size_t CountLetGo();

/// Trouble with the files of the data folder that the player should hear of.
enum class Notice {
    RestoredFromCopy, ///< The save was damaged; progress is as it was at the newest sound copy.
    StartedAfresh,    ///< The save was damaged and there was no good copy.
    CannotWrite,      ///< Commits have begun to fail, most likely on a full disk.
    SecretsRestored,  ///< The account's private file was damaged; it was set aside and its copy read.
    SecretsLost,      ///< The account's private file was damaged and had no sound copy: a new account begins.
};

/// Adds a notice for the player.
void Tell(Notice notice);
/// The oldest notice that has not been taken yet.
std::optional<Notice> TakeNotice();

} // namespace Preferences
