#include "engine/platform/Preferences.h"

#include "engine/base/ScopeExit.h"
#include "engine/platform/SaveFile.h"
#include "support/EngineTest.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Preferences::Notice;

class PreferencesTest : public EngineTest {
protected:
    fs::path File(std::string_view name) const { return fs::path(dataFolder.Path()) / name; }

    /// What a crash at this moment would leave.
    SaveFile::Values OnDisk() const {
        Preferences::AwaitCommit();
        const SaveFile file(File("save.db"));
        return file.Exists() ? file.Read().ToValues() : SaveFile::Values();
    }

    static std::string Bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static SaveFile::Values Gold(int amount) { return {{"gold", amount}}; }

    /// Sets that many keys, sorted as their texts, to 1, and gives them.
    static std::vector<std::string> SetMany(int count) {
        std::vector<std::string> keys;
        for (int key = 0; key < count; ++key)
            keys.push_back(fmt::format("many{:05}", key));
        for (const std::string& key : keys)
            Preferences::SetInt(key, 1);
        return keys;
    }
};

TEST_F(PreferencesTest, EveryKindOfValueSurvivesARelaunch) {
    const std::string awkward("0012'; --\0ж", 12);
    Preferences::SetInt("gone", 1);
    Relaunch();
    Preferences::DeleteKey("gone");
    Preferences::SetInt("int", INT_MIN);
    Preferences::SetFloat("float", 0.1f);
    Preferences::SetFloat("nan", NAN);
    Preferences::SetString(awkward, awkward);
    Preferences::SetString("digits", "0012");
    Preferences::SetString("empty", "");
    Relaunch();

    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_EQ(Preferences::GetInt("gone", 7), 7);
    EXPECT_EQ(Preferences::GetInt("int"), INT_MIN);
    EXPECT_EQ(Preferences::GetFloat("float"), 0.1f);
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    EXPECT_EQ(Preferences::GetString(awkward), awkward);
    EXPECT_EQ(Preferences::GetString("digits"), "0012");
    EXPECT_EQ(Preferences::GetString("empty", "fallback"), "");
    EXPECT_EQ(Preferences::GetInt("digits"), 12);
    EXPECT_EQ(Preferences::GetInt("float", 7), 7);
    EXPECT_EQ(Preferences::TakeNotice(), std::nullopt);
}

TEST_F(PreferencesTest, ManySortedKeysAreDeletedInOnePassWhetherSavedChangedOrMissing) {
    for (const char* key : {"a", "b2", "c", "e"})
        Preferences::SetInt(key, 1);
    Relaunch();
    Preferences::SetInt("b1", 2);
    Preferences::SetInt("c", 2);
    Preferences::DeleteKey("e");
    Preferences::SetInt("f", 2);
    // Saved and unchanged, new this run, changed, deleted already, never there.
    Preferences::DeleteKeys({"a", "b1", "c", "d", "e", "f", "g"});
    for (const bool isRelaunched : {false, true}) {
        SCOPED_TRACE(isRelaunched);
        EXPECT_EQ(Preferences::KeysStartingWith(""), std::vector<std::string>{"b2"});
        EXPECT_EQ(OnDisk().size(), isRelaunched ? 1 : 4u);
        Relaunch();
    }
}

TEST_F(PreferencesTest, ACommitThatDeletesMostOfTheSaveWritesItAnewAndLaterCommitsBuildOnIt) {
    const std::vector<std::string> many = SetMany(20'000);
    Preferences::SetInt("kept", 1);
    Preferences::SetInt("gone", 1);
    Preferences::SetInt("zkept", 1);
    ASSERT_TRUE(Preferences::Flush());
    Relaunch();

    // Changes of this run before it, a deletion among them, outlive it.
    Preferences::SetInt("new", 1);
    Preferences::DeleteKey("gone");
    Preferences::SetInt(many.back(), 2);
    Preferences::DeleteKeys(std::vector<std::string_view>(many.begin(), many.end()));
    Preferences::SetInt("kept", 2);
    ASSERT_TRUE(Preferences::Flush());
    const SaveFile::Values rest{{"kept", 2}, {"new", 1}, {"zkept", 1}};
    EXPECT_EQ(OnDisk(), rest);
    // The next commit updates the new file in place, and its digest still holds at the next start.
    Preferences::SetInt("zkept", 3);
    ASSERT_TRUE(Preferences::Flush());
    Relaunch();
    EXPECT_EQ(Preferences::TakeNotice(), std::nullopt);
    EXPECT_EQ(Preferences::KeysStartingWith(""), (std::vector<std::string>{"kept", "new", "zkept"}));
    EXPECT_EQ(Preferences::GetInt("zkept"), 3);
}

// An island that unloads lets go of its values: they stay in the store, read back from a file of their own, and every
// walk through the values finds them where memory no longer holds them.
TEST_F(PreferencesTest, ValuesLetGoFromMemoryAreReadBackListedChangedAndDeleted) {
    const std::vector<std::string> isle{"isle.boss", "isle.chest", "isle.gate", "isle.name", "isle.fresh", "isle.none"};
    Preferences::SetInt("isle.boss", 1);
    Relaunch();
    // Changed over what the start read, new this run, a text, a float, and one not yet on the disk.
    Preferences::SetInt("isle.boss", 7);
    Preferences::SetInt("isle.chest", 1);
    Preferences::SetFloat("isle.gate", 0.5f);
    Preferences::SetString("isle.name", "Coral Cay");
    Preferences::SetInt("zone", 1);
    ASSERT_TRUE(Preferences::Flush());
    Preferences::SetInt("isle.fresh", 5);
    Preferences::LetGo(isle);
    EXPECT_EQ(Preferences::CountLetGo(), 4u);
    ASSERT_TRUE(Preferences::Flush());
    EXPECT_EQ(Preferences::CountLetGo(), 5u) << "once its commit is on the disk";

    const auto expectIsle = [](int boss) {
        EXPECT_EQ(Preferences::GetInt("isle.boss"), boss);
        EXPECT_EQ(Preferences::GetInt("isle.chest"), 1);
        EXPECT_EQ(Preferences::GetFloat("isle.gate"), 0.5f);
        EXPECT_EQ(Preferences::GetString("isle.name"), "Coral Cay");
        EXPECT_EQ(Preferences::GetInt("isle.fresh"), 5);
        EXPECT_FALSE(Preferences::HasKey("isle.none"));
    };
    expectIsle(7);
    const std::vector<std::string> listed{"isle.boss", "isle.chest", "isle.fresh", "isle.gate", "isle.name", "zone"};
    EXPECT_EQ(Preferences::KeysStartingWith(""), listed);
    EXPECT_EQ(Preferences::KeysStartingWith("isle.g"), std::vector<std::string>{"isle.gate"});

    // A write brings a key back into memory; the same value leaves it where it is.
    Preferences::SetInt("isle.chest", 1);
    Preferences::SetInt("isle.boss", 8);
    Preferences::DeleteKey("isle.gate");
    Preferences::DeleteKeys({"isle.name", "zone"});
    EXPECT_EQ(Preferences::CountLetGo(), 2u);
    for (const bool isRelaunched : {false, true}) {
        SCOPED_TRACE(isRelaunched);
        EXPECT_EQ(Preferences::KeysStartingWith(""),
                  (std::vector<std::string>{"isle.boss", "isle.chest", "isle.fresh"}));
        EXPECT_EQ(Preferences::GetInt("isle.boss"), 8);
        EXPECT_EQ(Preferences::GetInt("isle.fresh"), 5);
        EXPECT_FALSE(Preferences::HasKey("isle.gate"));
        Relaunch();
    }
    EXPECT_EQ(LogWatch::TakeWarnings(""), 0);
    EXPECT_FALSE(fs::exists(File("save.letgo"))) << "a start has them all in the save";
}

// A prestige of a long walk deletes most keys, let go or not, and writes the save anew from what is left.
TEST_F(PreferencesTest, APrestigeDeletesLetGoKeysAndKeepsThoseLeft) {
    const std::vector<std::string> many = SetMany(12'000);
    Preferences::SetInt("kept", 2);
    ASSERT_TRUE(Preferences::Flush());
    std::vector<std::string> away = many;
    away.push_back("kept");
    Preferences::LetGo(away);
    ASSERT_EQ(Preferences::CountLetGo(), many.size() + 1);

    Preferences::DeleteKeys(std::vector<std::string_view>(many.begin(), many.end()));
    EXPECT_EQ(Preferences::CountLetGo(), 0u);
    EXPECT_EQ(Preferences::KeysStartingWith(""), std::vector<std::string>{"kept"});
    ASSERT_TRUE(Preferences::Flush());
    EXPECT_EQ(OnDisk(), (SaveFile::Values{{"kept", 2}}));
}

// Each let-go row is both in the save and in its own file: damage to one is made good from the other, and a save
// written anew from every value, as after its file is lost, holds the rows written since the start.
TEST_F(PreferencesTest, ALetGoRowDamagedInItsFileIsReadFromTheSaveAndTheSaveWrittenAnewHoldsIt) {
    Preferences::SetInt("isle.boss", 1);
    Preferences::SetString("isle.name", "Coral Cay");
    Relaunch();
    Preferences::SetInt("isle.boss", 2);
    Preferences::SetString("isle.name", "Gale Downs");
    Preferences::SetInt("isle.chest", 3);
    ASSERT_TRUE(Preferences::Flush());
    Preferences::LetGo({"isle.boss", "isle.name", "isle.chest"});
    ASSERT_EQ(Preferences::CountLetGo(), 3u);
    const auto spoil = [&] {
        const std::uintmax_t size = fs::file_size(File("save.letgo"));
        std::fstream spill(File("save.letgo"), std::ios::in | std::ios::out | std::ios::binary);
        spill << std::string(size, 'x');
    };

    spoil();
    EXPECT_EQ(Preferences::GetString("isle.name"), "Gale Downs");
    EXPECT_EQ(Preferences::KeysStartingWith("isle."),
              (std::vector<std::string>{"isle.boss", "isle.chest", "isle.name"}));
    EXPECT_EQ(Preferences::GetInt("isle.boss"), 2);
    EXPECT_EQ(LogWatch::TakeWarnings("let go from memory is damaged"), 1);

    // Lost with its copies beside it, the save is written anew from every value, the let-go rows too.
    Preferences::AwaitCommit();
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(File(std::string("save.db") + suffix));
    Preferences::SetInt("zone", 1);
    ASSERT_TRUE(Preferences::Flush());
    EXPECT_EQ(OnDisk(),
              (SaveFile::Values{{"isle.boss", 2}, {"isle.chest", 3}, {"isle.name", "Gale Downs"}, {"zone", 1}}));

    // Damaged in both, a row is as the start read it, and the run makes no copy.
    Preferences::LetGo({"isle.boss", "isle.name", "isle.chest", "zone"});
    spoil();
    SaveFile(File("save.db")).Update({{"isle.boss", 9}}, {"isle.boss"}, SaveFile::Survives::Crash);
    EXPECT_EQ(Preferences::GetInt("isle.boss"), 1);
    EXPECT_EQ(LogWatch::TakeWarnings("is damaged in its file and in the save"), 1);
    Preferences::KeepCopies();
    EXPECT_FALSE(fs::exists(File("save.backup.db")));
    Relaunch();
    EXPECT_EQ(Preferences::GetInt("isle.boss"), 1);
    EXPECT_EQ(Preferences::GetInt("isle.chest"), 3);
    EXPECT_EQ(Preferences::GetString("isle.name"), "Gale Downs");
}

// Rows are let go only once their commit is whole, so that the save can stand in for their file: a kill after any
// commit keeps every island's last frame, though the file of let-go rows is lost before each.
TEST_F(PreferencesTest, AKillAfterAnyCommitKeepsTheValuesLetGoSinceTheStart) {
    constexpr int frames = 6, keysOfAnIsland = 8;
    const auto keysOf = [](int island) {
        std::vector<std::string> keys;
        for (int key = 0; key < keysOfAnIsland; ++key)
            keys.push_back(fmt::format("isle{}.{}", island, key));
        return keys;
    };
    KeepRemainsOfEachCommit();
    // Each frame the hero is on one island of two, and the island left behind lets go at once.
    for (int frame = 1; frame <= frames; ++frame) {
        for (const std::string& key : keysOf(frame % 2))
            Preferences::SetInt(key, frame);
        Preferences::SetInt("frame", frame);
        Preferences::LetGo(keysOf(frame % 2));
        if (fs::exists(File("save.letgo")))
            fs::resize_file(File("save.letgo"), 0);
        Step();
    }
    EXPECT_EQ(Preferences::CountLetGo(), 2u * keysOfAnIsland);
    EXPECT_EQ(LogWatch::TakeWarnings("let go from memory is damaged"), 1);
    RelaunchFromRemains([&] {
        const int frame = Preferences::GetInt("frame");
        ASSERT_GT(frame, 0);
        for (const int island : {frame % 2, (frame + 1) % 2})
            for (const std::string& key : keysOf(island))
                ASSERT_EQ(Preferences::GetInt(key), island == frame % 2 ? frame : frame - 1) << key;
    });
    EXPECT_EQ(remains.size(), static_cast<std::size_t>(frames));
}

TEST_F(PreferencesTest, CommitsWithinASecondAndOnFlushAndPause) {
    Preferences::SetInt("gold", 1);
    EXPECT_TRUE(OnDisk().empty());
    Time::SetScale(0);
    Run(1);
    EXPECT_EQ(OnDisk(), Gold(1));

    Preferences::SetInt("gold", 2);
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_EQ(OnDisk(), Gold(2));

    Preferences::SetInt("gold", 3);
    Engine::SetPaused(true);
    EXPECT_EQ(OnDisk(), Gold(3));

    {
        const Preferences::Batch batch;
        Preferences::DeleteKey("gold");
        EXPECT_FALSE(Preferences::Flush());
        EXPECT_EQ(OnDisk(), Gold(3));
        Preferences::SetInt("gold", 4);
    }
    EXPECT_EQ(OnDisk(), Gold(4));
}

TEST_F(PreferencesTest, AKillLeavesOneWholeCommit) {
    constexpr int keyCount = 200;
    Quit();
    for (int round = 1; round <= 4; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        if (child == 0) {
            const ScopeExit neverReturn([] { _exit(1); });
            Launch();
            for (int frame = Preferences::GetInt("0") + 1; true; ++frame) {
                for (int key = 0; key < keyCount; ++key)
                    Preferences::SetInt(std::to_string(key), frame);
                Step(1, 1);
                std::ignore = write(progress[1], &frame, sizeof frame);
            }
        }
        close(progress[1]);
        int committed = 0;
        for (int frame = 0; frame < round; ++frame)
            EXPECT_GT(read(progress[0], &committed, sizeof committed), 0);
        usleep(round * 300);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(progress[0]);

        Launch();
        EXPECT_EQ(Preferences::TakeNotice(), std::nullopt);
        // The last frame's commit may still have been on its way to the disk, beside the frames.
        EXPECT_GE(Preferences::GetInt("0"), committed - 1);
        for (int key = 1; key < keyCount; ++key)
            ASSERT_EQ(Preferences::GetInt(std::to_string(key)), Preferences::GetInt("0"));
        Quit();
    }
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheLastGoodStartRestored) {
    Preferences::SetInt("gold", 1);
    Relaunch();
    Preferences::KeepCopies();
    Preferences::SetInt("gold", 2);
    Quit();

    const std::string sound = Bytes(File("save.db"));
    const std::string damages[] = {"not a database at all", "", sound.substr(0, sound.size() / 2),
                                   sound.substr(0, sound.size() / 2) + std::string(sound.size() / 2, 'x')};
    for (const std::string& damaged : damages) {
        std::ofstream(File("save.db"), std::ios::binary) << damaged;
        Launch();
        EXPECT_EQ(Preferences::GetInt("gold"), 1);
        EXPECT_EQ(Preferences::TakeNotice(), Notice::RestoredFromCopy);
        Quit();
        EXPECT_EQ(OnDisk(), Gold(1));
    }
    for (std::size_t i = 0; i < std::size(damages); ++i)
        EXPECT_EQ(Bytes(File(fmt::format("save.db.damaged-{}", i + 1))), damages[i]);

    std::ofstream(File("save.db")) << damages[0];
    std::ofstream(File("save.backup.db")) << damages[0];
    Launch();
    EXPECT_FALSE(Preferences::HasKey("gold"));
    EXPECT_EQ(Preferences::TakeNotice(), Notice::StartedAfresh);
    EXPECT_TRUE(fs::exists(File("save.backup.db.damaged-1")));
}

// Rows that read as they were written are kept even when the pages that hold them do not fit together: the game plays
// on, and the save is written afresh before a copy is made of it.
TEST_F(PreferencesTest, SoundRowsOnDamagedPagesAreKeptAndWrittenAfresh) {
    Preferences::SetInt("gold", 1);
    Quit();
    {
        // The count of free pages in the header is one too many, which only a check of the pages finds.
        std::fstream save(File("save.db"), std::ios::in | std::ios::out | std::ios::binary);
        save.seekp(39);
        save.put(1);
    }
    Launch();
    EXPECT_EQ(Preferences::GetInt("gold"), 1);
    EXPECT_EQ(Preferences::TakeNotice(), std::nullopt);
    Preferences::KeepCopies();
    EXPECT_EQ(LogWatch::TakeWarnings("A save file is damaged"), 1);
    EXPECT_TRUE(fs::exists(File("save.db.damaged-1")));
    for (const char* name : {"save.db", "save.backup.db"}) {
        const SaveFile file(File(name));
        EXPECT_EQ(file.Read().ToValues(), Gold(1)) << name;
        EXPECT_NO_THROW(file.AwaitCheck()) << name;
    }
}

TEST_F(PreferencesTest, CopiesOfSeveralAgesAreKeptAndTheNewestSoundOneRestored) {
    // Each start, ten minutes apart unless said, brings one more gold and keeps its copies.
    const auto start = [&](int gold, Ticks away = 10 * Clock::minute) {
        Relaunch(away);
        Preferences::SetInt("gold", gold);
        Preferences::KeepCopies();
    };
    start(1);
    start(2);
    start(3); // The hour's and the day's copies are made from what there is.
    start(4);
    start(5, Clock::hour);
    EXPECT_EQ(SaveFile(File("save.backup.db")).Read().ToValues(), Gold(5));
    EXPECT_EQ(SaveFile(File("save.backup.hour.db")).Read().ToValues(), Gold(4));
    EXPECT_EQ(SaveFile(File("save.backup.day.db")).Read().ToValues(), Gold(1));

    // A run that repaired a value keeps no copy of it.
    Relaunch();
    Preferences::SetInt("gold", 6);
    Preferences::NoteRepair();
    Preferences::KeepCopies();
    EXPECT_EQ(SaveFile(File("save.backup.db")).Read().ToValues(), Gold(5));

    // Nor does one that finds a damaged value after it copied, though the copies were due to move on.
    Relaunch(Clock::day);
    Preferences::SetInt("gold", 7);
    Preferences::KeepCopies();
    ASSERT_EQ(SaveFile(File("save.backup.db")).Read().ToValues(), Gold(7));
    Preferences::NoteRepair();
    EXPECT_EQ(SaveFile(File("save.backup.db")).Read().ToValues(), Gold(5));
    EXPECT_EQ(SaveFile(File("save.backup.hour.db")).Read().ToValues(), Gold(4));
    EXPECT_EQ(SaveFile(File("save.backup.day.db")).Read().ToValues(), Gold(1));
    Quit();

    const std::pair<const char*, int> restores[] = {{"save.backup.db", 4}, {"save.backup.hour.db", 1}};
    for (const auto& [damagedCopy, restored] : restores) {
        std::ofstream(File("save.db")) << "not a database at all";
        std::ofstream(File(damagedCopy)) << "not a database at all";
        Launch();
        EXPECT_EQ(Preferences::GetInt("gold"), restored);
        EXPECT_EQ(Preferences::TakeNotice(), Notice::RestoredFromCopy);
        Quit();
    }
    EXPECT_EQ(LogWatch::TakeWarnings("restored from its copy save.backup.day.db"), 1);
}

TEST_F(PreferencesTest, CopiesTakenBackWithoutHardLinksOrAfterAFailedCopyingAreAsTheyWereAndAsOld) {
    const ScopeExit links([] { Preferences::RefuseLinks(false); });
    const std::array<std::string_view, 3> names{"save.backup.db", "save.backup.hour.db", "save.backup.day.db"};
    for (const bool isLinkless : {true, false}) {
        SCOPED_TRACE(isLinkless ? "without hard links" : "with a former copy in the way");
        Relaunch();
        for (const std::string_view name : names)
            fs::remove(File(name));
        for (const auto& [gold, away] : {std::pair(1, Clock::minute), {2, Clock::hour}, {3, Clock::day}}) {
            Relaunch(away);
            Preferences::SetInt("gold", gold);
            Preferences::KeepCopies();
        }
        std::array<fs::file_time_type, 3> ages;
        for (std::size_t copy = 0; copy < names.size(); ++copy)
            ages[copy] = fs::last_write_time(File(names[copy]));
        ASSERT_EQ(SaveFile(File("save.backup.hour.db")).Read().ToValues(), Gold(2));

        Relaunch(Clock::day);
        Preferences::RefuseLinks(isLinkless);
        // What the start cannot remove stops the copying before it has moved anything.
        if (!isLinkless)
            fs::create_directories(File("save.backup.db.before/held"));
        Preferences::SetInt("gold", 4);
        Preferences::KeepCopies();
        EXPECT_EQ(LogWatch::TakeWarnings("Cannot make a copy of the save"), isLinkless ? 0 : 1);
        EXPECT_EQ(SaveFile(File("save.backup.db")).Read().ToValues(), Gold(isLinkless ? 4 : 3));
        Preferences::NoteRepair();
        Preferences::RefuseLinks(false);
        fs::remove_all(File("save.backup.db.before"));
        // The copies are those of before the run, and as old, so that each moves on when it is due.
        for (std::size_t copy = 0; copy < names.size(); ++copy) {
            ASSERT_TRUE(fs::exists(File(names[copy]))) << names[copy];
            EXPECT_EQ(fs::last_write_time(File(names[copy])), ages[copy]) << names[copy];
        }
        EXPECT_EQ(SaveFile(File("save.backup.db")).Read().ToValues(), Gold(3));
        EXPECT_EQ(SaveFile(File("save.backup.hour.db")).Read().ToValues(), Gold(2));
        EXPECT_EQ(SaveFile(File("save.backup.day.db")).Read().ToValues(), Gold(1));
    }
}

TEST_F(PreferencesTest, DraftsThatAKillLeftAreRemovedAtStart) {
    Quit();
    const char* drafts[] = {
        "secrets.json.Ab3dE9", "local-backend.json.XXXXXX", "local-store.json.q1w2e3", "save.backup.db.new",
        "save.db.new",         ".write-probe-x7Yz01"};
    const char* kept[] = {"secrets.json", "notes.json.txt", "local-store.json.bak", "save.db.damaged-1"};
    for (const char* name : drafts)
        std::ofstream(File(name)) << "draft";
    for (const char* name : kept)
        std::ofstream(File(name)) << "kept";
    Launch();
    for (const char* name : drafts)
        EXPECT_FALSE(fs::exists(File(name))) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(File(name))) << name;
}

TEST_F(PreferencesTest, OnAFullDiskTheGameGoesOnAndSavesLater) {
    for (const int gold : {0, 1}) {
        Preferences::SetInt("gold", gold);
        Preferences::Flush();
    }
    Quit();
    {
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const ScopeExit restore([&, handler = std::signal(SIGXFSZ, SIG_IGN)] {
            setrlimit(RLIMIT_FSIZE, &usual);
            std::signal(SIGXFSZ, handler);
        });
        const rlimit full{0, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);

        Launch();
        Preferences::SetInt("gold", Preferences::GetInt("gold") + 1);
        EXPECT_FALSE(Preferences::Flush());
        Run(2);
        // The last commit meets the full disk too.
        Preferences::AwaitCommit();
    }
    EXPECT_EQ(OnDisk(), Gold(1));
    EXPECT_EQ(LogWatch::TakeWarnings("Cannot save"), 1);
    EXPECT_EQ(Preferences::TakeNotice(), Notice::CannotWrite);
    EXPECT_EQ(Preferences::TakeNotice(), std::nullopt);

    Run(1);
    EXPECT_EQ(OnDisk(), Gold(2));
}

TEST_F(PreferencesTest, AReadOnlyFolderIsCalledSo) {
    Quit();
    fs::permissions(dataFolder.Path(), fs::perms::owner_all, fs::perm_options::remove);
    fs::permissions(dataFolder.Path(),
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    const ScopeExit writable([&] { fs::permissions(dataFolder.Path(), fs::perms::owner_all); });
    const pid_t child = fork();
    if (child == 0) {
        // The folder's rights do not bind an administrator, so the game runs as nobody.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        try {
            Launch();
        } catch (const std::runtime_error& error) {
            _exit(std::string_view(error.what()).find("is read-only") != std::string_view::npos ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(PreferencesTest, ALogThatFillsTheRoomIsFoldedIntoTheSaveAndSavingGoesOn) {
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const ScopeExit restore([&, handler = std::signal(SIGXFSZ, SIG_IGN)] {
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, handler);
    });
    // Room for every file, but the log would outgrow it long before the save folds it in by itself.
    constexpr rlim_t room = 256 * 1024;
    const rlimit full{room, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);

    int failures = 0;
    for (int round = 0; round < 200; ++round) {
        Preferences::SetString("journal", std::string(8 * 1024, static_cast<char>('a' + round % 26)));
        Preferences::SetInt("round", round);
        failures += !Preferences::Flush();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(OnDisk().at("round"), SaveFile::Value(199));
    EXPECT_LT(fs::file_size(File("save.db-wal")), room);
}

TEST_F(PreferencesTest, ALongLogIsFoldedIntoTheSaveBesideTheFrames) {
    Time::SetScale(0);
    const fs::path log = File("save.db-wal");
    const auto logSize = [&] {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(log, error);
        return error ? 0 : size;
    };
    // The commit that makes the log long sets the fold going on a thread of its own.
    int round = 0;
    for (; logSize() < 4 << 20; ++round) {
        ASSERT_LT(round, 256);
        Preferences::SetString(fmt::format("page{}", round % 8),
                               std::string(64 * 1024, static_cast<char>('a' + round % 26)));
        Run(0.6);
        Preferences::AwaitCommit();
    }
    // Once it is over, the next commit starts the log afresh.
    Preferences::SetInt("round", round);
    Run(0.6);
    Preferences::AwaitCommit();
    EXPECT_LT(logSize(), 1 << 20);
    --round;
    EXPECT_EQ(OnDisk().at(fmt::format("page{}", round % 8)),
              SaveFile::Value(std::string(64 * 1024, static_cast<char>('a' + round % 26))));
}

} // namespace
