#include "engine/base/Time.h"
#include "engine/scene/Scene.h"
#include "game/balance/hero/BossBalance.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "support/RoadPlayTest.h"

#include <fmt/ranges.h>

#include <map>

namespace {

/// The emblem minutes, of the twenty, that the bot keeps to. The rest of the schedule is measured and printed as far as
/// the bot gets within the last one's share.
constexpr int scheduledBosses = 4;
/// How far from the upgrade simulator's minute a player may meet a boss of the schedule.
constexpr double allowedShare = 0.25;
/// The simulator's minute of the second floor.
constexpr int secondFloorMinute = 271;

/// A newcomer who plays the first location to its portal and then the hero mode, with the joystick and taps alone.
class LongPlayHeroModeTest : public RoadPlayTest {};

// What the first location leaves built and kept is part of the arrival. From there the bot plays the chain, wears
// and levels what the windows offer, and beats each emblem boss of the schedule near the simulator's minute for it,
// counted from the arrival. The whole schedule is printed side by side, as far as the bot got. The first hour of play
// reaches into this location, and its tasks keep the newcomer's bound there too.
TEST_F(LongPlayHeroModeTest, FromTheArrivalEachEmblemBossFallsNearTheSimulatorsMinute) {
    ASSERT_TRUE(PlayUntil([] { return IsTheCurrentTask("01"); }, 75, "the portal"));
    ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location2");
    const double start = Time::Now();
    const auto minutes = [&] { return (Time::Now() - start) / 60; };
    std::printf("minute %.1f of play: the arrival\n", start / 60);
    // The element coins earned since the arrival, which level the gloves, rings and upgrades: what the wallet gains.
    std::map<KorvCurrencies, double> held;
    double coins = 0;
    const auto countCoins = [&] {
        for (const KorvCurrencies currency :
             {KorvCurrencies::FireCoin, KorvCurrencies::WaterCoin, KorvCurrencies::LightningCoin,
              KorvCurrencies::EarthCoin, KorvCurrencies::WindCoin, KorvCurrencies::UniversalGen1}) {
            const double now = Inventory::Instance()->GetCurrency(currency);
            coins += std::max(0.0, now - held[currency]);
            held[currency] = now;
        }
    };
    countCoins();
    coins = 0;
    Inventory::Instance()->WalletChanged.Subscribe(Lifetime::OfRun(), countCoins);
    double damage = 0;
    Enemy::DamageApplied->Subscribe(Lifetime::OfRun(), [&](double dealt) { damage += dealt; });
    // The first kill of a boss of each emblem minute.
    std::map<int, double> reached;
    std::optional<double> ogre;
    EnemySpawner::SpawnKilled->Subscribe(Lifetime::OfRun(), [&](Ref<EnemySpawner> spawner) {
        if (!ogre && spawner->Object().Path() == "/Wind2/Ogre")
            ogre = minutes();
        // The first fire chain's first three bosses are the first hour's lessons, and come early by design.
        if (!spawner->isEmblemBoss || (spawner->Object().Path().starts_with("/Fire2/") && spawner->minute <= 85))
            return;
        if (reached.emplace(spawner->minute, minutes()).second)
            std::printf("minute %.1f: %s, of minute %d, falls to %s, %.0f element coins earned, %.0f damage dealt\n",
                        minutes(), spawner->Object().Path().c_str(), spawner->minute, bot.Strength().c_str(), coins,
                        damage);
    });
    // Gale Downs's ogre is of the first emblem minute, and the road before it is the newcomer's: the bot stands
    // before it in time, and beats it within the schedule's share.
    const int firstMinute = KorvathBalance::GetEmblemBossETM(1);
    ASSERT_TRUE(PlayUntil([] { return IsTheCurrentTask("33"); }, firstMinute, "Gale Downs"));
    std::printf("minute %.1f: the bot stands before Gale Downs's ogre\n", minutes());
    EXPECT_TRUE(
        PlayUntil([&] { return ogre.has_value(); }, firstMinute * (1 + allowedShare) - minutes(), "Gale Downs's ogre"));
    std::printf("minute %.1f: Gale Downs's ogre falls, to %s\n", minutes(), bot.Strength().c_str());
    // The second floor is reached with its first island's visit.
    std::optional<double> secondFloor;
    const int lastMinute = KorvathBalance::GetEmblemBossETM(std::max(scheduledBosses, 1));
    const bool isMeasured = [&] {
        try {
            Perform(bot.Play(
                [&] {
                    if (!secondFloor && IsTheCurrentTask("75"))
                        secondFloor = minutes();
                    return reached.contains(lastMinute);
                },
                lastMinute * (1 + allowedShare) - minutes()));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }();
    if (!isMeasured && scheduledBosses > 0)
        ADD_FAILURE() << "the schedule ends before its last boss\n"
                      << fmt::format("{}", fmt::join(bot.Journal(), "\n"));

    std::printf("emblem boss  simulator's minute  bot's minute\n");
    for (int boss = 1; boss <= 20; ++boss) {
        const int minute = KorvathBalance::GetEmblemBossETM(boss);
        const auto found = reached.find(minute);
        std::printf("%11d  %18d  %12s\n", boss, minute,
                    found == reached.end() ? "-" : fmt::format("{:.1f}", found->second).c_str());
    }
    std::printf("floor 2      %18d  %12s\n", secondFloorMinute,
                secondFloor ? fmt::format("{:.1f}", *secondFloor).c_str() : "-");
    // Where the minutes went: each task of the location from its start, and how long it took.
    std::string tasks;
    for (const RoadBot::Figures::Task& task : bot.Measured().tasks)
        if (task.name.starts_with("2/") && task.startMinute * 60 >= start)
            tasks += fmt::format(" {} {:.1f}+{:.1f}", task.name, task.startMinute - start / 60, task.minutes);
    std::printf("tasks (minute begun + minutes taken):%s\n", tasks.c_str());
    for (const auto& [boss, deaths] : bot.Measured().bossDeaths)
        std::printf("%s killed the hero %d times\n", boss.c_str(), deaths);
    for (int boss = 1; boss <= scheduledBosses; ++boss) {
        const int minute = KorvathBalance::GetEmblemBossETM(boss);
        const auto found = reached.find(minute);
        if (found == reached.end())
            ADD_FAILURE() << "no emblem boss of minute " << minute << " fell";
        else
            EXPECT_NEAR(found->second, minute, minute * allowedShare) << "the emblem boss of minute " << minute;
    }
    EXPECT_THAT(bot.Measured().Walls(), testing::IsEmpty());
}

} // namespace
