#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveFile.h"
#include "game/core/saves/SavedVar.h"
#include "game/world/mines/MineWindow.h"
#include "support/GameTest.h"
#include "support/SavedRows.h"

#include <cmath>
#include <functional>
#include <limits>
#include <variant>

namespace {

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
        WriteSavedRows(save, keys, bad[row]);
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

Stored Whole(double number) {
    return static_cast<std::int64_t>(number);
}

/// A bad value written under a key, and the sound values that a start may make of it.
struct Fault {
    std::string key;
    Stored held;
    double least, most;
};

class Faults : public GameTest {
protected:
    /// Writes each fault into the save and starts twice, calling `reading` a second after each start, when the start's
    /// copy is made: the first start warns once of each key and mends it, and leaves the copies as they were, also when
    /// it finds the damage only after the copy; the second finds nothing to warn of.
    void ExpectMended(const std::vector<Fault>& faults, const std::function<void()>& reading = {}) {
        const std::string save = dataFolder.Path() + "/save.db";
        Quit();
        const SaveFile copy(dataFolder.Path() + "/save.backup.db");
        const SaveFile::Values sound = copy.Read().ToValues();
        for (const Fault& fault : faults)
            WriteSavedRows(save, {fault.key}, fault.held);
        for (const int start : {1, 2}) {
            Launch();
            Boot();
            Run(1);
            if (reading) {
                reading();
                Run(0.5);
            }
            for (const Fault& fault : faults) {
                EXPECT_EQ(LogWatch::TakeWarnings("'" + fault.key + "'"), start == 1 ? 1 : 0)
                    << fault.key << " in start " << start;
                const double held = AsNumber(fault.key);
                EXPECT_TRUE(held >= fault.least && held <= fault.most) << fault.key << " holds " << held;
            }
            LogWatch::TakeWarnings();
            if (start == 2)
                return;
            Quit();
            // The clean start after it copies again.
            EXPECT_EQ(copy.Read().ToValues(), sound) << "the damaged start made a copy";
        }
    }
};

TEST_F(Faults, TheValuesThatStoppedEveryStartOrPaidFromNothingAreMendedWithAWarningAndKeptFromTheCopy) {
    Run(1);
    const double count = mostOfACount;
    // Each round holds a key once.
    const std::vector<std::vector<Fault>> rounds = {
        {{"crystal_count", std::int64_t{2'000'000'000}, 0, 24},
         {"fire_attack_flat_boost", std::int64_t{99999}, 25, 25},
         {"incubationscount", std::int64_t{-1}, 0, 0},
         {"researchlockedscientistshorse", std::int64_t{-1}, 0, 0},
         {"Breeder_BreedingDuration0", std::int64_t{-1}, 0, 0}},
        {{"incubationscount", std::string("1000000000000000000"), 0, 0},
         {"researchlockedscientistshorse", 1e18, count, count},
         // A length in ticks, at most a day.
         {"Breeder_BreedingDuration0", std::int64_t{1'000'000'000'000'000'000}, 0, static_cast<double>(Clock::day)}},
    };
    for (const auto& faults : rounds)
        ExpectMended(faults);

    // Three kills cannot have harvested a hundred billion health, though the most kills could have.
    Preferences::SetInt("SoulHarvestEnemiesCount", 3);
    ExpectMended({{"SoulHarvestTotalHP", 1e11, 1, 1e6}});

    // The fishing hut's window reads its keys as it opens, which is after the start has made its copy: that copy is
    // taken back.
    const auto openTheHut = [] { MineWindow::Instance()->Open(Currency::Food); };
    const std::vector<std::vector<Fault>> hut = {
        {{"Foodminelevel", std::int64_t{-1}, 1, 1},
         {"Foodminestatrank_Income", std::int64_t{-1}, 0, 0},
         {"Foodminestatrank_Capacity", std::int64_t{-1}, 0, 0},
         {"Foodminestoragevalue", 1e30, 0, 1e6}},
        {{"Foodminelevel", std::int64_t{0}, 1, 1}, {"Foodminestatrank_Income", std::int64_t{1000}, 10, 10}},
        {{"Foodminelevel", std::int64_t{1000}, 1, 1}},
    };
    for (const auto& faults : hut)
        ExpectMended(faults, openTheHut);
}

TEST_F(Faults, AStampBeforeTheFirstDayOrPastItsPeriodIsMendedAndNothingStaysShutLongerThanItsPeriod) {
    Run(1);
    const auto now = static_cast<double>(Clock::UtcNow());
    const double unixNow = Clock::SecondsBetween(Clock::unixEpoch, Clock::UtcNow());
    const double later = 3650.0 * Clock::day, unixLater = 3650.0 * 24 * 3600;
    const std::vector<std::vector<Fault>> rounds = {
        {{"SlotStartTime0", std::int64_t{-1}, 0, 0},
         {"Breeder_BreedingStartTime0", std::int64_t{-1}, 0, 0},
         {"chest_cooldown_Regular", std::int64_t{-1}, 0, 0},
         {"chest_cooldown_Perks", std::int64_t{-1}, 0, 0},
         {"daily_reward_timer", std::int64_t{-1}, 0, now + Clock::day},
         {"researchstarttimehorse", std::int64_t{-1}, 0, 0},
         {"crystal_last_ticks", std::int64_t{-1}, 0, now + Clock::minute},
         {"squire_last_payout_ticks", std::int64_t{-1}, 0, now + Clock::minute},
         {"squire_local_cooldown_until_ticks", std::int64_t{-1}, 0, 0},
         {"starterpackBronzeAgeofferstarttime", std::int64_t{-1}, 0, now + Clock::minute},
         {"exchanger_refresh_time", std::string("-1"), 0, now + 12 * Clock::hour},
         {"CashbackTime", std::int64_t{-1}, 0, unixNow + 60},
         {"SlotStatus0", std::int64_t{7}, 0, 0},
         {"SlotDuration0", std::int64_t{-1}, 0, 5}},
        {{"chest_cooldown_Regular", Whole(unixNow + unixLater), 0, unixNow + 25 * 3600},
         {"daily_reward_timer", Whole(now + later), 0, now + Clock::day + Clock::minute},
         {"crystal_last_ticks", Whole(now + later), 0, now + Clock::minute},
         {"researchstarttimehorse", Whole(now + later), 0, now + Clock::minute},
         {"starterpackBronzeAgeofferstarttime", Whole(now + later), 0, now + Clock::minute},
         {"exchanger_refresh_time", std::to_string(static_cast<std::int64_t>(now + later)), 0,
          now + 12 * Clock::hour + Clock::minute}},
    };
    for (const auto& faults : rounds)
        ExpectMended(faults);
}

} // namespace
