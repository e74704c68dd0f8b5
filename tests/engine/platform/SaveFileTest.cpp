#include "engine/platform/SaveFile.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(database);
}

/// Damage that only a check of the pages finds: the count of free pages in the file's header is one too many.
void MiscountFreePages(const std::string& path) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char count[4];
    file.seekg(36);
    file.read(reinterpret_cast<char*>(count), sizeof count);
    ++count[3];
    file.seekp(36);
    file.write(reinterpret_cast<const char*>(count), sizeof count);
}

/// A long game's save is read in parts, so it has enough rows for them.
SaveFile::Values ManyValues() {
    SaveFile::Values values;
    for (int i = 0; i < 10'000; ++i)
        values["Key" + std::to_string(i)] = i % 2 ? SaveFile::Value(i) : SaveFile::Value(std::to_string(i) + "th");
    return values;
}

// A save is read in pieces, by readers side by side for a long game's; whatever its size, every row must come back as
// it was written and in order, and a search must find each key and no other.
TEST(SaveFileTest, EveryRowIsReadBackAsWrittenAndFound) {
    const TemporaryFolder folder;
    SaveFile file(folder.Path() + "/save.db");
    for (const int count : {0, 1, 2, 511, 512, 513, 1024, 1025, 4999, 13'000}) {
        SaveFile::Values values;
        for (int i = 0; i < count; ++i)
            values["Key" + std::to_string(i)] = i % 3 == 0 ? SaveFile::Value(i) : SaveFile::Value(std::to_string(i));
        file.Replace(values);
        const SaveFile::Table table = file.Read();
        EXPECT_EQ(table.ToValues(), values) << count << " keys";
        ASSERT_EQ(table.Size(), values.size());
        std::size_t row = 0;
        for (const auto& [key, value] : values) {
            ASSERT_EQ(table.KeyAt(row), key);
            ASSERT_EQ(table.ValueAt(row++), SaveFile::View(value)) << key;
            ASSERT_EQ(table.Find(key), SaveFile::View(value)) << key;
            ASSERT_EQ(table.Find(key + '~'), std::nullopt) << key;
        }
        EXPECT_EQ(table.Find("Key"), std::nullopt);
        EXPECT_EQ(table.Find("Key" + std::to_string(count)), std::nullopt);
    }

    const std::string awkward("a\0b", 3);
    const SaveFile::Values kinds = {
        {"", "empty key"}, {awkward, awkward}, {"empty", ""}, {"float", 0.25f}, {"int", -7}};
    file.Replace(kinds);
    EXPECT_EQ(file.Read().ToValues(), kinds);
}

// Searches rely on the keys' order, so a table that gives them in another is no save of ours.
TEST(SaveFileTest, KeysOutOfOrderAreDamage) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/save.db";
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY COLLATE NOCASE, value) WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES ('apple', 1), ('Banana', 2)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);
    EXPECT_THROW(SaveFile(path).Read(), SaveFile::Damaged);
}

// Rows that add up to the file's digest are as they were written, so they are used while the pages are still being
// checked, and the damage found there stops the file's next write. Any other file, such as a save from before the
// digest or one that an older build wrote to, is checked in full before its rows are used.
TEST(SaveFileTest, OnlyRowsThatMatchTheDigestAreUsedBeforeThePagesAreChecked) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/save.db";
    const SaveFile::Keys changed = {"Key1", "Key2", "Key3", "New"};
    const auto update = [&](SaveFile& file, SaveFile::Values& values) {
        values["Key1"] = 0.5f;
        values.erase("Key2");
        values["Key3"] = "changed";
        values["New"] = 7;
        file.Update(values, changed, SaveFile::Survives::Crash);
    };
    struct Case {
        const char* name;
        std::function<void(SaveFile::Values&)> change;
        bool isVouched;
    };
    const Case cases[] = {
        {"written and updated here",
         [&](SaveFile::Values& values) {
             SaveFile file(path);
             update(file, values);
         },
         true},
        {"from before", [&](SaveFile::Values&) { RunSql(path, "DROP TABLE digest; DROP TABLE splits"); }, false},
        {"changed by an older build",
         [&](SaveFile::Values& values) {
             RunSql(path, "UPDATE prefs SET value = 5 WHERE key = 'Key4'");
             values["Key4"] = 5;
         },
         false},
        {"from before, then read and updated here",
         [&](SaveFile::Values& values) {
             RunSql(path, "DROP TABLE digest; DROP TABLE splits");
             SaveFile file(path);
             file.Read();
             update(file, values);
         },
         true},
    };
    for (const Case& test : cases) {
        SaveFile::Values values = ManyValues();
        SaveFile(path).Replace(values);
        test.change(values);
        {
            const SaveFile sound(path);
            EXPECT_EQ(sound.Read().ToValues(), values) << test.name;
            EXPECT_NO_THROW(sound.AwaitCheck()) << test.name;
        }

        MiscountFreePages(path);
        SaveFile damaged(path);
        if (test.isVouched) {
            EXPECT_EQ(damaged.Read().ToValues(), values) << test.name;
            EXPECT_THROW(damaged.AwaitCheck(), SaveFile::Damaged) << test.name;
            EXPECT_THROW(damaged.Update(values, {"Key5"}, SaveFile::Survives::Crash), SaveFile::Damaged) << test.name;
        } else {
            EXPECT_THROW(damaged.Read(), SaveFile::Damaged) << test.name;
        }
    }
}

// Splits only share out the reading: whatever they say, every row is read once.
TEST(SaveFileTest, EveryRowIsReadWhateverTheSplitsSay) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/save.db";
    const SaveFile::Values values = ManyValues();
    SaveFile(path).Replace(values);
    for (const char* splits : {"", "('')", "('zzz')", "('Key5000x')", "('Key1'), ('Key77'), ('Key9')",
                               "('Key2'), ('Key3'), ('Key4'), ('Key5'), ('Key6')"}) {
        RunSql(path, std::string("DELETE FROM splits;") + (*splits ? "INSERT INTO splits VALUES " : "") + splits);
        const SaveFile file(path);
        EXPECT_EQ(file.Read().ToValues(), values) << splits;
        EXPECT_NO_THROW(file.AwaitCheck()) << splits;
    }
}

// Commits go on while the log is folded beside them, so a fold always leaves some in the log; were they left to the
// next fold, which lags behind in the same way, the log would never start afresh and would grow for the whole run.
TEST(SaveFileTest, TheLogStartsAfreshTwoCommitsAfterAFoldThatCommitsOutran) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/save.db";
    const fs::path log = path + "-wal";
    SaveFile file(path);
    file.Replace({});
    const auto commit = [&](int round) {
        const std::string key = "page" + std::to_string(round % 8);
        file.Update({{key, std::string(64 * 1024, static_cast<char>('a' + round % 26))}}, {key},
                    SaveFile::Survives::Crash);
    };
    int round = 0;
    commit(round++);
    // A reader keeps the fold from putting in the file what it has not seen, as commits made beside a fold do.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    // The commit that makes the log long sets the fold going.
    while (fs::file_size(log) < 4u << 20)
        commit(round++);
    file.AwaitFold();
    sqlite3_close(reader);

    commit(round++);
    commit(round++);
    EXPECT_LT(fs::file_size(log), 1u << 20);
    --round;
    EXPECT_EQ(std::get<std::string>(SaveFile(path).Read().ToValues().at("page" + std::to_string(round % 8))),
              std::string(64 * 1024, static_cast<char>('a' + round % 26)));
}

} // namespace
