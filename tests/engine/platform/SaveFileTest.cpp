#include "engine/platform/SaveFile.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

namespace {

// A save is read into one block of text; whatever its size, every row must come back as it was written, and a search
// must find each key and no other.
TEST(SaveFileTest, EveryRowIsReadBackAsWrittenAndFound) {
    const TemporaryFolder folder;
    SaveFile file(folder.Path() + "/save.db");
    for (const int count : {0, 1, 2, 511, 512, 513, 1024, 1025, 4999}) {
        SaveFile::Values values;
        for (int i = 0; i < count; ++i)
            values["Key" + std::to_string(i)] = i % 3 == 0 ? SaveFile::Value(i) : SaveFile::Value(std::to_string(i));
        file.Replace(values);
        const SaveFile::Table table = file.Read();
        EXPECT_EQ(table.ToValues(), values) << count << " keys";
        for (const auto& [key, value] : values)
            ASSERT_EQ(table.Find(key), SaveFile::View(value)) << key;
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

} // namespace
