#include "engine/base/Strings.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveFile.h"
#include "game/core/saves/SavedVar.h"
#include "support/GameTest.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <variant>

namespace {

using Stored = std::variant<std::int64_t, double, std::string>;

/// Writes `value` under each of `keys` of a save that the game has left.
void Write(const std::string& save, const std::vector<std::string>& keys, const Stored& value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "REPLACE INTO prefs (key, value) VALUES (?, ?)", -1, &put, nullptr);
    for (const std::string& key : keys) {
        sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            sqlite3_bind_int64(put, 2, *whole);
        else if (const auto* real = std::get_if<double>(&value))
            sqlite3_bind_double(put, 2, *real);
        else
            sqlite3_bind_text(put, 2, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(put), SQLITE_DONE);
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
}

double AsNumber(const std::string& key) {
    return Strings::Parse<double>(Preferences::GetString(key)).value_or(std::nan(""));
}

using BadValuesTest = GameTest;

TEST_F(BadValuesTest, EachKeyFamilyComesBackFromABadValueWithAWarningTheNearestSoundValueAndASoundCopy) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const double most = mostOfACurrency;
    const Stored bad[] = {nan, 1e308, std::int64_t{-1}, std::int64_t{std::numeric_limits<std::int32_t>::min()},
                          std::string("garbage")};
    struct Family {
        std::string key;
        /// What each bad value becomes, in their order.
        std::array<double, 5> fitting;
    };
    const Family families[] = {
        {"CurrenciesGem", {0, most, 0, 0, 0}},
        {"CurrenciesFood", {0, most, 0, 0, 0}},
        {"inventorycurrencies41", {0, most, 0, 0, 0}},
        {"vip_exp", {0, most, 0, 0, 0}},
        // A whole number cannot hold the huge ones, which are as damaged as a text.
        {"Current Level", {1, 1, 1, 1, 1}},
        {"Current Exp", {0, 0, 0, 0, 0}},
        {"Attack level", {0, 0, 0, 0, 0}},
        {"Current Incubator Level", {1, 1, 1, 1, 1}},
        {"currentincubatoraltarlevel", {1, 1, 1, 1, 1}},
        {"currentincubatoraltarexperience", {0, most, 0, 0, 0}},
        {"VIP_PERKS_LEVEL_vip_meditation_StatModifier", {0, 0, 0, 0, 0}},
        {"TaskProgress06", {0, most, 0, 0, 0}},
        {"Age", {-1, -1, -1, -1, -1}},
    };
    std::vector<std::string> keys;
    for (const Family& family : families)
        keys.push_back(family.key);

    Run(1);
    Quit();
    const std::string save = dataFolder.Path() + "/save.db";
    const SaveFile copy(dataFolder.Path() + "/save.backup.db");
    const SaveFile::Values sound = copy.Read().ToValues();
    for (std::size_t row = 0; row < std::size(bad); ++row) {
        Write(save, keys, bad[row]);
        Launch();
        Boot();
        Run(1);
        for (const Family& family : families) {
            const double fitting = family.fitting[row];
            const auto* held = std::get_if<std::int64_t>(&bad[row]);
            const bool isSound = held && static_cast<double>(*held) == fitting;
            EXPECT_EQ(LogWatch::TakeWarnings("'" + family.key + "'"), isSound ? 0 : 1) << family.key << " " << row;
            EXPECT_EQ(AsNumber(family.key), fitting) << family.key << " " << row;
        }
        Quit();
        const SaveFile::Values copied = copy.Read().ToValues();
        for (const std::string& key : keys) {
            const auto before = sound.find(key);
            const auto now = copied.find(key);
            ASSERT_EQ(now == copied.end(), before == sound.end()) << key;
            if (now != copied.end())
                EXPECT_EQ(now->second, before->second) << key << " " << row;
        }
    }
    // An error would have failed the test where it was logged.
    LogWatch::TakeWarnings();
}

} // namespace
