#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "game/core/DataManager.h"
#include "game/core/saves/SavesManager.h"
#include "support/CoreTest.h"

namespace {

using SavesTest = CoreTest;
using SavesManagerTest = EngineTest;
using DataManagerTest = CoreTest;

/// Whatever the kind holds.
template <class T>
Soundness<T> Anything() {
    return Soundness<T>([](const T&, const T&) { return std::optional<T>(); });
}

template <class T>
Saved<T> Make(std::string key, T fallback = {}, bool isAutoSave = true) {
    if constexpr (SoundByKind<T>)
        return Saved<T>(std::move(key), fallback, isAutoSave);
    else
        return Saved<T>(std::move(key), fallback, Anything<T>(), isAutoSave);
}

template <class T>
std::string Written(T value) {
    Make<T>("written").SetValue(value);
    return Preferences::GetString("written");
}

template <class T>
T ReadFrom(std::string text, T fallback) {
    Preferences::SetString("read", std::move(text));
    return Make<T>("read", fallback).Value();
}

TEST_F(SavesTest, TheStoredTextsKeepTheirForms) {
    EXPECT_EQ(Written(true), "True");
    EXPECT_EQ(Written<std::int64_t>(-638'000'000'000'000'001), "-638000000000000001");
    EXPECT_EQ(Written(0.1 + 0.2), "0.3");
    EXPECT_EQ(Written(2.5e20), "2.5E+20");
    EXPECT_EQ(Written(Vec3(0.5f, -1.25f, 0.1f)), R"({"x":0.5,"y":-1.25,"z":0.1})");
    EXPECT_EQ(Written(ElementType::Lava), "Lava");
    EXPECT_EQ(Written(static_cast<ElementType>(40)), "40");

    EXPECT_TRUE(ReadFrom(" tRUE ", false));
    EXPECT_FALSE(ReadFrom("False", true));
    EXPECT_EQ(ReadFrom("1E-05", 0.0), 0.00001);
    EXPECT_EQ(ReadFrom("Wind", ElementType::None), ElementType::Wind);
    EXPECT_EQ(ReadFrom("3", ElementType::None), ElementType::Earth);
    // A name of no element, or the number of none, is damage, warned of, rather than an element of its own choosing.
    EXPECT_EQ(ReadFrom("wind", ElementType::None), ElementType::None);
    EXPECT_EQ(ReadFrom("40", ElementType::Water), ElementType::Water);
    EXPECT_EQ(LogWatch::TakeWarnings("'read'"), 1);
}

TEST_F(SavesTest, ADamagedTextIsWarnedOfAndReplacedByTheDefault) {
    int number = 0;
    const auto readFrom = [&]<class T>(std::string text, T fallback) {
        const std::string key = "read" + std::to_string(number++);
        Preferences::SetString(key, std::move(text));
        return Make<T>(key, fallback).Value();
    };
    EXPECT_TRUE(readFrom(std::string("1"), true));
    EXPECT_EQ(readFrom(std::string("99999999999999999999"), std::int64_t{4}), 4);
    EXPECT_EQ(readFrom(std::string(""), 2.5), 2.5);
    EXPECT_EQ(readFrom(std::string("[1]"), Vec3(7)), Vec3(7));
    EXPECT_EQ(readFrom(std::string(R"({"x":)"), Vec3(7)), Vec3(7));
    // Each warning says what was found, not only what it became.
    EXPECT_EQ(LogWatch::TakeWarnings(R"(holds '{"x":'; it is)"), 1);
    EXPECT_EQ(LogWatch::TakeWarnings("damaged"), 4);
    EXPECT_EQ(Preferences::GetString("read4"), R"({"x":7,"y":7,"z":7})");
    // A variable that writes only when told leaves the store as it found it.
    Preferences::SetString("read", "garbage");
    EXPECT_EQ(Make("read", 3, false).Value(), 3);
    EXPECT_EQ(Preferences::GetString("read"), "garbage");
    EXPECT_EQ(LogWatch::TakeWarnings("damaged"), 1);

    // A counter that a damaged save left at an end of its range stays there.
    Preferences::SetString("count", "2147483647");
    Make("count", 0).Add(1);
    EXPECT_EQ(Make("count", 0).Value(), 2147483647);
    Make("count", 0).Add(-5);
    EXPECT_EQ(Make("count", 0).Value(), 2147483642);
}

TEST_F(SavesTest, AnImpossibleNumberIsWarnedOfBeforeTheRunTakesItAndSetToTheNearestSoundOne) {
    struct Case {
        std::string stored;
        double fitting;
    };
    const Case cases[] = {{"NaN", 5},         {"-inf", 5},    {"1e308", 100}, {"-1", 0},
                          {"-2147483648", 0}, {"garbage", 5}, {"42", 42}};
    for (const auto& [stored, fitting] : cases) {
        const std::string key = "gold" + stored;
        Preferences::SetString(key, stored);
        const SavedDouble gold = SavedDouble(key, 5, Within(0, 100));
        EXPECT_EQ(gold.Value(), fitting) << stored;
        EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "'"), stored == "42" ? 0 : 1) << stored;
        // A repaired number is written back.
        EXPECT_EQ(Preferences::GetString(key), Text::General(fitting)) << stored;
    }

    // Whole numbers that do not fit are damaged, though the store reads them as its fallback.
    for (const char* stored : {"garbage", "3.5", "99999999999"}) {
        const std::string key = std::string("level") + stored;
        Preferences::SetString(key, stored);
        EXPECT_EQ(SavedInt(key, 1, Within(1, 50)).Value(), 1) << stored;
        EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "'"), 1) << stored;
    }
    Preferences::SetInt("level", -7);
    SavedInt level = SavedInt("level", 1, Within(1, 50));
    EXPECT_EQ(LogWatch::TakeWarnings("The saved 'level' holds -7, which a sound save never does; it is 1"), 1);
    // Mended again at each read of the store, but warned of once a start.
    Preferences::SetInt("level", 90);
    level.ForceRestore();
    EXPECT_EQ(level.Value(), 50);
    EXPECT_EQ(Preferences::GetInt("level"), 50);
    EXPECT_EQ(LogWatch::TakeWarnings("'level'"), 0);
    Preferences::SetInt("level", 90);
    Relaunch();
    EXPECT_EQ(SavedInt("level", 1, Within(1, 50)).Value(), 50);
    EXPECT_EQ(LogWatch::TakeWarnings("The saved 'level' holds 90, which a sound save never does; it is 50"), 1);
}

TEST_F(SavesTest, AMomentPastItsPeriodIsCutToItAtEachRead) {
    Clock::Simulate(1000 * Clock::day);
    Preferences::SetString("ready", std::to_string(1100 * Clock::day));
    Preferences::SetString("started", "-1");
    const SavedLong ready("ready", 0, Stamp(Clock::hour)), started("started", 0, Stamp(0));
    EXPECT_EQ(ready.Value(), 1000 * Clock::day + Clock::hour);
    EXPECT_EQ(started.Value(), 0);
    EXPECT_EQ(LogWatch::TakeWarnings("which a sound save never does"), 2);
    // The clock put back while the game runs.
    SavedLong claimed("claimed", 0, Stamp(0));
    claimed.SetValue(Clock::UtcNow());
    Clock::Shift(-10 * Clock::day);
    EXPECT_EQ(claimed.Value(), Clock::UtcNow());
    EXPECT_EQ(Preferences::GetString("claimed"), std::to_string(Clock::UtcNow()));
    EXPECT_EQ(LogWatch::TakeWarnings("'claimed'"), 1);
    // A correction of a few seconds by the network is no damage.
    claimed.SetValue(Clock::UtcNow());
    Clock::Shift(-2 * Clock::second);
    EXPECT_EQ(claimed.Value(), Clock::UtcNow() + 2 * Clock::second);
    EXPECT_EQ(LogWatch::TakeWarnings("'claimed'"), 0);
}

TEST_F(SavesTest, ARecordThatDoesNotReadIsSetAside) {
    struct Pair {
        JSON_FIELDS(left, right);
        int left = 0, right = 0;
        bool IsSound() const { return left <= right; }
    };
    Preferences::SetString("pair", R"({"left":1,"right":2})");
    Preferences::SetString("cut", R"({"left":1,)");
    Preferences::SetString("crossed", R"({"left":3,"right":2})");
    EXPECT_EQ(SavedString("pair", {}, Record<Pair>()).Value(), R"({"left":1,"right":2})");
    for (const std::string key : {"cut", "crossed"}) {
        const std::string held = Preferences::GetString(key);
        EXPECT_EQ(SavedString(key, {}, Record<Pair>()).Value(), "") << key;
        EXPECT_FALSE(SavedVar::Exist(key)) << key;
        EXPECT_EQ(Preferences::GetString(key + ".damaged-1"), held) << key;
        EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "' is damaged; it is kept as '" + key + ".damaged-1'"), 1);
    }
    // A record is made by its owner's first write, so an absent one stays absent.
    SavedString("new", {}, Record<Pair>());
    EXPECT_FALSE(SavedVar::Exist("new"));
}

// A declaration by a function of its own is told by a name known from the program's start, so that a start that does
// not declare its key, as a window not yet opened or an island far away, still checks it as the declaration would: a
// sound text stays, a damaged one is warned of once and mended, or set aside when it does not read.
TEST_F(SavesTest, AKeyDeclaredByAFunctionOfItsOwnIsCheckedByItsNameWhereItIsNotDeclared) {
    const auto told = [](std::string_view sound, std::string_view fallback = "") {
        return fmt::format(R"({{"kind":"text","default":"{}","sound":{}}})", fallback, sound);
    };
    const std::string placed = told(R"({"named":["PlacedBuilding",null]})");
    const std::string deal = told(R"({"named":["FarmDeal",null]})");
    const std::string reset = told(R"({"named":["ExchangeReset",null]})", "0");
    const std::string any = told(R"({"any":[]})");
    const std::string soundDeal =
        R"({"time":60,"price":{"values":{"keyData":[0],"valueData":[10]}},"reward":{"values":{"keyData":[10],"valueData":[5]}}})";
    struct Row {
        std::string description, held;
        /// Nothing for a record set aside; otherwise a part of the text that the key then holds.
        std::optional<std::string> after;
    };
    const Row rows[] = {
        {placed, R"({"type":2,"position":{"x":1,"y":0,"z":2}})", R"({"type":2,"position":{"x":1,"y":0,"z":2}})"},
        {placed, R"({"type":1,"position":{"x":1,"y":0,"z":2}})", std::nullopt}, // no such building
        {placed, "garbage", std::nullopt},
        {deal, "", ""},
        {deal, soundDeal, soundDeal},
        {deal, R"({"time":-5,"price":{"values":{"keyData":[0],"valueData":[10]}}})", R"("time":0)"},
        {deal, R"({"time":)", std::nullopt},
        {reset, "0", "0"},
        {reset, "garbage", "0"},
        {any, "whatever", "whatever"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.description + " " + row.held);
        const std::string key = fmt::format("told{}", i);
        Preferences::SetString(key, row.held);
        const auto check = SavedVar::CheckOf(row.description);
        ASSERT_TRUE(check) << "this build does not know the name";
        check(key);
        const bool isSound = row.after == row.held;
        EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "'"), isSound ? 0 : 1);
        if (!row.after)
            EXPECT_FALSE(SavedVar::Exist(key));
        else
            EXPECT_THAT(Preferences::GetString(key), testing::HasSubstr(*row.after));
    }
}

// A spawner of an island that unloads in the frame that made it, or a variable made for one reading, is gone by the
// frame's commit; its key is told all the same, so that a start that does not declare it checks it before its copy.
TEST_F(SavesTest, AKeyWhoseVariablesAreGoneByTheCommitIsToldAndCheckedWhereItIsNotDeclared) {
    SavedInt("counted", 0, Within(0, 10)).SetValue(3);
    SavedLong("since", 0, Stamp(0)).SetValue(Clock::UtcNow());
    Step();
    Relaunch();
    Preferences::SetInt("counted", 1'000'000);
    Preferences::SetString("since", "-1");
    SavesManager::Instance()->CheckUndeclared();
    EXPECT_EQ(LogWatch::TakeWarnings("'counted'"), 1);
    EXPECT_EQ(LogWatch::TakeWarnings("'since'"), 1);
    EXPECT_EQ(Preferences::GetInt("counted"), 10);
    EXPECT_EQ(Preferences::GetString("since"), "0");
}

TEST_F(SavesTest, ValuesOutliveTheRun) {
    Make("level", 3).Add(2);
    Make(std::string("health"), 0.f).SetValue(0.1f);
    Make<std::string>("name", "Bo");
    Make<Vec3>("place").SetValue({1.f / 3, -0.f, 1e20f});
    Relaunch();
    EXPECT_EQ(Make("level", 0).Value(), 5);
    EXPECT_EQ(Make("health", 0.f).Value(), 0.1f);
    EXPECT_EQ(Make<std::string>("name", "Other").Value(), "Bo");
    EXPECT_EQ(Make<Vec3>("place").Value(), Vec3(1.f / 3, 0, 1e20f));
}

TEST_F(SavesTest, ResetAndAutoSaveDecideWhenTheKeyExists) {
    SavedInt level = Make("level", 1, false);
    level.SetValue(2);
    EXPECT_FALSE(SavedVar::Exist("level"));
    level.EnableAutoSave();
    level.SetValue(2);
    EXPECT_EQ(Preferences::GetInt("level"), 2);

    level.Reset();
    level.ForceRestore();
    EXPECT_EQ(level.Value(), 1);
    EXPECT_FALSE(SavedVar::Exist("level"));
    EXPECT_THROW(SavedInt().Value(), std::logic_error);
}

TEST_F(SavesTest, TheResetSparesMarkedKeysAndReachesThoseWhoseOwnersAreGone) {
    const auto saves = SavesManager::Instance();
    saves->MarkPersistent("gold");
    SavedInt gold = Make("gold", 0), gems = Make("gems", 8);
    gold.SetValue(5);
    Make("gems", 0).Persistent();
    Make("orphan", 1);

    saves->DeleteAllUnpersistent();
    EXPECT_EQ(gold.Value(), 0);
    EXPECT_FALSE(SavedVar::Exist("gold") || SavedVar::Exist("orphan"));
    EXPECT_EQ(Preferences::GetInt("gems"), 8);

    saves->ClearRegistrations();
    gold.SetValue(6);
    Make("gems", 0);
    saves->DeleteAllUnpersistent();
    EXPECT_EQ(Preferences::GetInt("gold"), 6);
    EXPECT_FALSE(SavedVar::Exist("gems"));
}

// A long walk lists hundreds of thousands of keys, in lists of its islands that may name a key twice.
TEST_F(SavesTest, TheResetDeletesEveryKeyThatTheListsOfALongWalkName) {
    constexpr int keyCount = 100'000, perList = 50;
    const auto saves = SavesManager::Instance();
    SavedInt kept = Make("kept", 0).Persistent();
    kept.SetValue(3);
    for (int list = 0; list < keyCount / perList; ++list) {
        std::string listed = list == 7 ? "kept\n" : "";
        // Out of order, and the first key of the list before again.
        for (int key = perList - 1; key >= 0; --key) {
            const std::string name = fmt::format("walked{}_{}", list, key);
            Preferences::SetInt(name, key);
            listed += name + '\n';
        }
        if (list > 0)
            listed += fmt::format("walked{}_0\n", list - 1);
        Preferences::SetString(fmt::format("keysof:scenes/walked/{}", list), std::move(listed));
    }

    saves->DeleteAllUnpersistent();
    EXPECT_EQ(Preferences::KeysStartingWith("walked"), std::vector<std::string>());
    EXPECT_EQ(Preferences::KeysStartingWith("keysof:"), std::vector<std::string>());
    EXPECT_EQ(Preferences::GetInt("kept"), 3);
}

TEST_F(SavesTest, BulkOperationsFollowTheOldestVariableOfAKey) {
    const auto saves = SavesManager::Instance();
    SavedInt first = Make("shared", 1).Persistent(), second = Make("shared", 0);
    second.SetValue(2);
    EXPECT_EQ(first.Value(), 1);
    saves->ForceSaveAll(true);
    saves->ForceRestoreAll();
    EXPECT_EQ(second.Value(), 1);
    saves->DeleteAll();
    EXPECT_FALSE(SavedVar::Exist("shared"));
}

TEST_F(SavesManagerTest, TheFirstManagerStaysAndIsFoundBeforeItsCreation) {
    EXPECT_THROW(Make("early", 0), std::logic_error);
    LoadScene("[{name: Data, DataManager: }, {name: First, SavesManager: }]");
    LoadScene("- {name: Second, SavesManager: }");
    Step();
    EXPECT_EQ(SavesManager::Instance(), Get<SavesManager>("First"));
    EXPECT_FALSE(Object("Second")->Get<SavesManager>());
}

TEST_F(DataManagerTest, KeepsTheInstallDateTheAgeAndTheRecordsAndCountsSessions) {
    auto data = DataManager::Instance();
    EXPECT_EQ(data->Age(), Age::MammalAge);
    int changes = 0;
    data->AgeChanged.Subscribe(data, [&] { ++changes; });
    data->SetAge(Age::IceAge);
    data->SetAge(Age::IceAge);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(data->GetResIncomeBy1Min(Currency::Food, 7), 7);
    EXPECT_THROW(data->GetResIncomeBy1Min(Currency::Meat, 1), std::out_of_range);

    Relaunch(Clock::day);
    data = DataManager::Instance();
    EXPECT_EQ(data->InstallDate(), firstLaunch);
    EXPECT_EQ(data->SessionNumber(), 2);
    EXPECT_EQ(data->Age(), Age::IceAge);
    EXPECT_EQ(data->GetResIncomeBy1Min(Currency::Food, 5), 7);
    EXPECT_EQ(Preferences::GetString("maxFoodRewardBy1Min"), "7");

    // A record no minute of play brings, which every reward of some minutes' income would multiply, is damage.
    Preferences::SetString("maxFoodRewardBy1Min", "1e30");
    Relaunch(Clock::day);
    EXPECT_EQ(LogWatch::TakeWarnings("'maxFoodRewardBy1Min'"), 1);
    const double mended = DataManager::Instance()->GetResIncomeBy1Min(Currency::Food, 5);
    EXPECT_GE(mended, 5);
    EXPECT_LT(mended, 1e12);
    EXPECT_LE(DataManager::Instance()->GetResIncomeBy1Min(Currency::Food, 1e300), 1e12);
}

} // namespace
