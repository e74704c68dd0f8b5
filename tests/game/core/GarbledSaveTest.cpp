#include "engine/base/Math.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/windows/WindowsController.h"
#include "support/Await.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/LogWatch.h"
#include "support/RoadBot.h"

#include <sqlite3.h>

#include <limits>
#include <random>
#include <variant>

namespace {

using Garbage = std::variant<std::monostate, std::int64_t, double, std::string>;

/// Wrong types, numbers far out of range and broken records.
const std::vector<Garbage> garbage = {
    std::monostate(),
    std::int64_t(-1),
    std::int64_t(std::numeric_limits<std::int32_t>::min()),
    std::int64_t(std::numeric_limits<std::int32_t>::max()),
    std::numeric_limits<std::int64_t>::min(),
    std::numeric_limits<std::int64_t>::max(),
    1e308,
    -1e308,
    3.5,
    std::string(),
    std::string("garbage"),
    std::string("-5"),
    std::string("NaN"),
    std::string("-inf"),
    std::string("1e999"),
    std::string("99999999999999999999999"),
    std::string(R"({"x":)"),
    std::string(R"({"a":1})"),
    std::string("[1,2]"),
    std::string("null"),
    std::string("True"),
};

/// Replaces the value of each key of `save.db` with garbage, by the chance of `share`. Says how many it replaced.
int Garble(const std::string& folder, std::uint32_t seed, double share) {
    sqlite3* db = nullptr;
    if (sqlite3_open((folder + "/save.db").c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open the save");
    std::vector<std::string> keys;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW)
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
    sqlite3_finalize(select);

    std::mt19937 random(seed);
    int replaced = 0;
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE prefs SET value = ? WHERE key = ?", -1, &update, nullptr);
    for (const std::string& key : keys) {
        if (std::uniform_real_distribution<double>()(random) >= share)
            continue;
        const Garbage& value = garbage[std::uniform_int_distribution<std::size_t>(0, garbage.size() - 1)(random)];
        std::visit(
            [&]<class T>(const T& held) {
                if constexpr (std::is_same_v<T, std::int64_t>)
                    sqlite3_bind_int64(update, 1, held);
                else if constexpr (std::is_same_v<T, double>)
                    sqlite3_bind_double(update, 1, held);
                else if constexpr (std::is_same_v<T, std::string>)
                    sqlite3_bind_text(update, 1, held.c_str(), -1, SQLITE_TRANSIENT);
                else
                    sqlite3_bind_null(update, 1);
            },
            value);
        sqlite3_bind_text(update, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        replaced += sqlite3_step(update) == SQLITE_DONE;
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    return replaced;
}

/// The real game, played by a newcomer to the middle of the first location, quit, and its save garbled by a seed.
class GarbledSaveTest : public GameTest, public testing::WithParamInterface<std::uint32_t> {
protected:
    /// Across a bridge, with an item worn, a pipe built and two ages passed.
    void PlayToTheMiddle() {
        RoadBot bot;
        Perform(bot.Play([] { return TasksManager::Instance()->FindTask("14")->IsCollected(); }, 30));
    }

    /// Walks to the nearest spawner of foes from where the hero stands.
    void FightTheNearest() {
        Step();
        const Vec3 here = Player::Instance()->Object().Position();
        Ref<EnemySpawner> nearest;
        for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>())
            if (!spawner->isObstacle && !spawner->doNotSpawn
                && (!nearest
                    || glm::length(Math::Flatten(spawner->Object().Position() - here))
                           < glm::length(Math::Flatten(nearest->Object().Position() - here))))
                nearest = spawner;
        ASSERT_TRUE(nearest);
        // A reward that the garbled save still owes may come up on the way: the player collects it and walks on.
        for (int tries = 0;; ++tries) {
            try {
                SteerTo(nearest->Object().Position(), 2.5f);
                break;
            } catch (const std::exception&) {
                if (tries == 3 || !IsVisible("RewardWindow/Collect"))
                    throw;
                Tap("RewardWindow/Collect");
                Run(1);
            }
        }
    }

    int kills = 0;
    int falls = 0;
};

TEST_P(GarbledSaveTest, StillStartsIntoTheLocationAndPlays) {
    PlayToTheMiddle();
    Quit();
    ASSERT_GT(Garble(dataFolder.Path(), GetParam(), 0.7), 100);
    Launch();
    Boot();
    // A garbled age falls back to the first, and garbled tasks may stand past it: as the game starts they raise the
    // age to theirs, and say so with an error. Only then: a later repair is left to fail the test.
    EXPECT_LE(LogWatch::TakeErrors("|Arg:start"), 1);
    EnemySpawner::SpawnUnitKilled->Subscribe(Lifetime::OfRun(), [this](Ref<EnemySpawner>) { ++kills; });
    Player::KilledBySpawn->Subscribe(Lifetime::OfRun(), [this](Ref<EnemySpawner>) { ++falls; });

    // The player closes what greets them, such as the age that a repair gives back or a reward that was pending, which
    // may come one after another, and walks to the nearest spawner, where the hero fights.
    for (int round = 0; round < 3; ++round) {
        Run(1);
        if (IsVisible("AgeWindow"))
            Tap("AgeWindow/Continue");
        WindowsController::Instance()->HideAllWindows();
    }
    // A save whose levels and gear fell back to the first may leave a hero of the first minutes among stronger foes:
    // one who falls there starts again from where he stands up.
    for (int fight = 0; fight < 2 && kills == 0; ++fight) {
        FightTheNearest();
        const int fallen = falls;
        ASSERT_TRUE(RunUntil([&] { return kills > 0 || falls > fallen; }, 60)) << "no kill";
        ASSERT_TRUE(RunUntil([] { return Player::Instance()->IsAlive(); }, 20)) << "the hero stands up no more";
    }
    EXPECT_GT(kills, 0) << "no kill, the hero fell twice";
}

INSTANTIATE_TEST_SUITE_P(Seeds, GarbledSaveTest, testing::Values(1, 2, 3, 4));

} // namespace
