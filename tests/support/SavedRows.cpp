/*
 * Writes straight into the save's prefs table through SQLite, running one prepared statement once
 * per key.
 */
#include "support/SavedRows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

void WriteSavedRows(const std::string& save, const std::vector<std::string>& keys, const Stored& value) {
    sqlite3* db = nullptr;
    // A failed open returns from this function only; the calling test runs on.
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "REPLACE INTO prefs (key, value) VALUES (?, ?)", -1, &put, nullptr);
    for (const std::string& key : keys) {
        sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The variant's alternative picks the bound type: 5 binds as an integer, 5.0 as a real,
        // "5" as text.
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            sqlite3_bind_int64(put, 2, *whole);
        else if (const auto* real = std::get_if<double>(&value))
            sqlite3_bind_double(put, 2, *real);
        else
            sqlite3_bind_text(put, 2, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
        // Without the reset, binding the next key fails with SQLITE_MISUSE.
        sqlite3_reset(put);
    }
    // Finalized first, as sqlite3_close refuses with SQLITE_BUSY while a statement lives.
    sqlite3_finalize(put);
    sqlite3_close(db);
}
