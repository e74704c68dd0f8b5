#include "app/script/Hand.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/balance/age/AgeMines.h"
#include "game/balance/age/LiveMines.h"
#include "game/core/DataManager.h"
#include "game/core/saves/SavedVar.h"
#include "game/core/targets/TaskTarget.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/rewards/Rewards.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/controllers/PlayerController.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/ages/AgeTaskPanel.h"
#include "game/progression/ages/QuestWindow.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/simulators/economy/Simulator.h"
#include "game/types/StatModifier.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/WindowsController.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/farms/Farm.h"
#include "game/world/islands/IslandReach.h"
#include "game/world/islands/LocationMap.h"
#include "game/world/mines/AgeMapBuildings.h"
#include "game/world/mines/MineWindow.h"
#include "game/world/placement/PlacementManager.h"
#include "support/Await.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/RoadBot.h"
#include "support/SimulatedStart.h"

#include <fmt/ranges.h>

#include <array>
#include <filesystem>
#include <numeric>
#include <set>

namespace {

/// How long a stretch lasts, in minutes of play and of the simulator alike.
constexpr int stretchMinutes = 15;
/// How far from the simulator's a player's income and kills a minute may be, as a share of it.
constexpr double allowedShare = 0.25;
/// The game's seeds of the bot's plays of a stretch, whose mean is held: one play's kills and Wood swing by about a
/// sixth from seed to seed with its path.
constexpr std::array stretchSeeds = {1, 2};

/// The location that carries the age mode on from the Bronze Age, and the simulator's first minute of its own rows.
constexpr int thirdLocation = 3;
constexpr Age thirdLocationArrival = Age::BronzeAge;
constexpr int thirdLocationRowsFrom = 180;

int FirstMinuteOf(Age age) {
    int minute = 0;
    while (Simulator::GetAgeByMin(minute) < static_cast<int>(age))
        ++minute;
    return minute;
}

class SimulatedStartTest : public GameTest {};

// A save made from a record of the Early Middle Ages' first minute starts the age's first task, with the Bronze and
// Iron Ages played out before it: its tasks collected, the bridges they open open and the buildings they build built,
// and the hero holding the record's levels, wallet and items.
TEST_F(SimulatedStartTest, ASaveFromAMinutesRecordStartsThereAsAPlayerWhoGotThere) {
    PeriodInfo record;
    record.age = static_cast<int>(Age::EarlyMedievalAge);
    record.statLevels = {{StatType::Attack, 30}, {StatType::Health, 12}};
    record.wallet.amount.Set(Currency::Iron, 250);
    record.items = {{.type = ItemType::Weapon, .age = Age::IronAge, .level = 5, .copies = 2, .isWorn = true},
                    {.type = ItemType::Armor, .age = Age::BronzeAge, .level = 3}};
    record.mines = {{.currency = Currency::Copper, .level = 1, .step = 4}};
    WriteSimulatedSave(record, thirdLocation);
    Relaunch();
    FillSimulatedLocation(record, thirdLocationArrival);
    Relaunch();

    ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location3");
    EXPECT_FALSE(Scenes::FindObject("MoveHint")) << "the lesson to walk, which went as he first walked";
    EXPECT_EQ(DataManager::Instance()->Age(), Age::EarlyMedievalAge);
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->ID(), "14") << "the first task after the Iron Age's price";
    for (const char* island : {"Iron3", "Steel3"})
        EXPECT_TRUE(Bridge::IsOpenedInSave(IslandID(island))) << island;
    EXPECT_TRUE(TasksManager::Instance()->FindTask("0I")->WorldTarget()->Object().Get<ABuilding>()->IsBuilt())
        << "the library";
    const Ref<CopperMineBuilding> copper = CopperMineBuilding::Instance();
    ASSERT_TRUE(copper);
    EXPECT_TRUE(copper->IsBuilt());
    // Its storage fills from the start at the record's rank, with room for a while of it.
    Relaunch(Clock::minute);
    MineWindow::Instance()->Open(Currency::Copper);
    EXPECT_EQ(MineWindow::Instance()->Income(), Balance::GDStuff::GetMineIncomePerMinute(1, 4, Currency::Copper));
    EXPECT_NEAR(MineWindow::Instance()->Storage(), MineWindow::Instance()->Income(), 1);
    EXPECT_GE(MineWindow::Instance()->Capacity(), 10 * MineWindow::Instance()->Income());
    EXPECT_EQ(HeroStats::OnFoot().TryGetValue(StatType::Attack)->Level(), 30);
    EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Iron), 250);
    std::vector<std::tuple<ItemType, Age, int, bool>> items;
    for (const std::shared_ptr<Item>& item : Bag::Instance()->GetAllItems())
        items.emplace_back(item->Type(), item->Age(), item->Level(), item->IsEquipped());
    EXPECT_THAT(items, testing::UnorderedElementsAre(std::tuple(ItemType::Weapon, Age::IronAge, 5, true),
                                                     std::tuple(ItemType::Weapon, Age::IronAge, 0, false),
                                                     std::tuple(ItemType::Weapon, Age::IronAge, 0, false),
                                                     std::tuple(ItemType::Armor, Age::BronzeAge, 3, false)));
}

// Each age's price task listens from the chain's start: an age bought pays its own task alone, and a game that ended
// between the payment and its count finds the task paid on the next start.
TEST_F(SimulatedStartTest, AnAgeBoughtPaysItsOwnPriceTaskAlone) {
    Preferences::SetInt("Prestige", thirdLocation);
    // In the Iron Age, whose price the Bronze Age's arrival pays first.
    Preferences::SetInt("Age", static_cast<int>(Age::IronAge));
    Relaunch();
    Run(1);
    const auto paidTasks = [] {
        std::vector<std::string> paid;
        for (const char* id : {"13", "19", "28", "33", "38", "43", "48"})
            if (TasksManager::Instance()->FindTask(id)->IsFinished())
                paid.emplace_back(id);
        return paid;
    };
    const auto buyTheNextAge = [this] {
        QuestWindow::Instance()->Open();
        Run(0.5);
        for (const auto& [currency, amount] : QuestWindow::Instance()->AgePanel().CurrentPrice())
            Bag::Instance()->AddCurrency(currency, amount);
        Tap("QuestWindow/Age/Priced/Give");
    };
    EXPECT_THAT(paidTasks(), testing::IsEmpty());
    buyTheNextAge();
    ASSERT_EQ(DataManager::Instance()->Age(), Age::EarlyMedievalAge);
    EXPECT_THAT(paidTasks(), testing::ElementsAre("13"));
    Relaunch();
    Run(1);
    EXPECT_THAT(paidTasks(), testing::ElementsAre("13"));
    buyTheNextAge();
    ASSERT_EQ(DataManager::Instance()->Age(), Age::MedievalAge);
    EXPECT_THAT(paidTasks(), testing::ElementsAre("13", "19"));

    Preferences::SetInt("Age", static_cast<int>(Age::RenaissanceAge));
    Relaunch();
    Run(1);
    EXPECT_THAT(paidTasks(), testing::ElementsAre("13", "19", "28"));
}

// The Medieval Age begins with a deal of the field that the Iron Age placed on the hub's plot: a save made at its first
// minute has that field standing, and the worker whom the Iron Age brought for the deal.
TEST_F(SimulatedStartTest, ASaveOfAnAgeAfterTheFieldWasPlacedHoldsTheFieldAndAWorkerForItsDeal) {
    PeriodInfo record;
    record.age = static_cast<int>(Age::MedievalAge);
    record.minute = FirstMinuteOf(Age::MedievalAge);
    record.wallet.amount.Set(Currency::Gold, 50);
    record.wallet.amount.Set(Currency::Food, 5000);
    WriteSimulatedSave(record, thirdLocation);
    Relaunch();
    FillSimulatedLocation(record, thirdLocationArrival);
    Relaunch();

    ASSERT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "1A");
    const Ref<RTSBuildingSystem::PlacementManager> plot = RTSBuildingSystem::PlacementManager::Instance();
    ASSERT_TRUE(plot);
    Ref<Farm> farm;
    for (const Ref<RTSBuildingSystem::Building>& placed : plot->PlacedBuildings())
        if (placed->Type() == BuildingType::FoodFarm01 && placed->IsBuilt())
            farm = placed->BehaviourAs<Farm>();
    ASSERT_TRUE(farm) << "the field of task 0A";
    ASSERT_FALSE(farm->AvailableDeals().empty());
    const Price deal = farm->AvailableDeals().front().price;
    EXPECT_TRUE(Bag::Instance()->CanWaste(deal)) << deal.ToString();
    // The age's quarry is broken for its task, which is still to come; the last age's hoard on the way here.
    for (const char* island : {"Castle3", "Early3"})
        IslandReach::Instance()->Bring(IslandID(island));
    const auto isCleared = [](const char* path) {
        const std::string key = "waskilledimportantspawner" + Text::PositionKey(Object(path)->Position());
        return SavedVar::Exist(key) && SavedBool(key).Value();
    };
    EXPECT_FALSE(isCleared("Castle3/Quarry"));
    EXPECT_TRUE(isCleared("Early3/Hoard"));
}

// The arrival opens Copper Vale's two caches of sixteen Bronze Age arms, which the save of its minute marks broken and
// the record, spreading their drops over their wait, holds none of: the bag holds a break of each, shared alike between
// the four kinds, and the hero wears one of each kind where he wore nothing, keeping what he wore.
TEST_F(SimulatedStartTest, ASaveOfTheArrivalHoldsTheArmsOfTheCachesBrokenOnArrival) {
    PeriodInfo record;
    record.age = static_cast<int>(thirdLocationArrival);
    record.minute = thirdLocationRowsFrom;
    record.items = {{.type = ItemType::Weapon, .age = Age::StoneAge, .level = 4, .isWorn = true}};
    WriteSimulatedSave(record, thirdLocation);
    Relaunch();
    FillSimulatedLocation(record, thirdLocationArrival);
    Relaunch();

    std::map<ItemType, int> bronze;
    for (const std::shared_ptr<Item>& item : Bag::Instance()->GetAllItems())
        bronze[item->Type()] += item->Age() == Age::BronzeAge && item->SetTag() == ItemSetTag::Battle;
    EXPECT_THAT(bronze,
                testing::UnorderedElementsAre(testing::Pair(ItemType::Weapon, 8), testing::Pair(ItemType::Armor, 8),
                                              testing::Pair(ItemType::Shield, 8), testing::Pair(ItemType::Shoes, 8)));
    EXPECT_EQ(Bag::Instance()->GetItemSlot(ItemType::Weapon)->EquippedItem()->Age(), Age::StoneAge);
    for (const ItemType type : {ItemType::Armor, ItemType::Shield, ItemType::Shoes}) {
        const std::shared_ptr<Item> worn = Bag::Instance()->GetItemSlot(type)->EquippedItem();
        ASSERT_TRUE(worn) << EnumName(type);
        EXPECT_EQ(worn->Age(), Age::BronzeAge) << EnumName(type);
    }
    IslandReach::Instance()->Bring(IslandID("Bronze3"));
    const auto isBroken = [](const char* path) {
        const std::string key = "waskilledimportantspawner" + Text::PositionKey(Object(path)->Position());
        return SavedVar::Exist(key) && SavedBool(key).Value();
    };
    EXPECT_TRUE(isBroken("Bronze3/Arsenal"));
    EXPECT_FALSE(isBroken("Bronze3/Vault")) << "of the later rows, still to open";
}

// A hero who bought the Iron Age in the first location, before it ended with the Bronze Age's first lessons, comes
// into this one in the Iron Age: its price in the chain is paid for him, not the next age's, and Copper Vale, where
// the chain sends him first, is open to him.
TEST_F(SimulatedStartTest, AHeroWhoComesInTheIronAgeFindsItsPricePaid) {
    Preferences::SetInt("Prestige", thirdLocation);
    Preferences::SetInt("Age", static_cast<int>(Age::IronAge));
    Relaunch();
    Run(1);
    EXPECT_TRUE(TasksManager::Instance()->FindTask("0A")->IsFinished()) << "the Iron Age's price";
    EXPECT_FALSE(TasksManager::Instance()->FindTask("13")->IsFinished()) << "the Early Middle Ages' price";
    EXPECT_TRUE(Bridge::IsOpenedInSave(IslandID("Bronze3")));
}

class SimulatedLateStartTest : public GameTest {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}
};

// The simulator writes each foe's hit for its hero's health, regeneration and defence, so the hero of a save made at a
// late age's first minute has the record's, his levels, researches of five ages and worn arms of two making them up.
TEST_F(SimulatedLateStartTest, TheHeroOfALateAgesSaveHasTheRecordsStrength) {
    const int first = FirstMinuteOf(Age::IndustrialAge);
    const std::map<int, PeriodInfo> records = SimulatedRecords("scenes/Location3", {first});
    ASSERT_EQ(records.size(), 1u);
    const PeriodInfo& record = records.begin()->second;
    WriteSimulatedSave(record, thirdLocation);
    Relaunch();
    FillSimulatedLocation(record, thirdLocationArrival);
    Relaunch();

    const auto* hero = dynamic_cast<const PlayerController*>(PCM::Instance()->Current().Get());
    ASSERT_TRUE(hero);
    std::set<StatType> compared;
    for (const SimStatInfo& stat : record.stats)
        if (const StatType type = stat.type; type == StatType::Attack || type == StatType::Health
                                             || type == StatType::Defence || type == StatType::HealthRegeneration) {
            EXPECT_NEAR(hero->StatValue(type), stat.value, 1e-6 * stat.value) << EnumName(type);
            compared.insert(type);
        }
    EXPECT_EQ(compared.size(), 4u) << "attack, health, defence and regeneration";
    EXPECT_EQ(hero->MaxHealth(), hero->StatValue(StatType::Health));
}

/// The ages whose stretch is held to the simulator's figures; every age's is measured and printed. The simulator's
/// Food is chiefly its hero's fights, a fortieth of his damage a second, which kills pay a player who fights about a
/// third of his time. Every age's stretch is held.
const std::set<Age> heldAges = {Age::BronzeAge,     Age::IronAge,        Age::EarlyMedievalAge,
                                Age::MedievalAge,   Age::RenaissanceAge, Age::DiscoveriesAge,
                                Age::IndustrialAge, Age::WW1Age,         Age::WW2Age};

/// A player who reached an age's first minute at the simulator's pace, with what the simulator's hero held then, plays
/// it with the joystick and taps alone.
class LongPlayAgeStretchTest : public GameTest, public testing::WithParamInterface<Age> {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}

    /// What one play of a stretch came to, in all.
    struct StretchPlay {
        std::map<Currency, double> earned;
        /// Of it, what the mines hold at the end beyond what they held at the start.
        std::map<Currency, double> stored;
        double kills = 0, squireKills = 0;
        int allKills = 0, deaths = 0, sinkings = 0;
        std::string journal;
    };

    /// Fifteen minutes from the simulator's `first`, in `age`, for a player who has done the age's tasks before
    /// `untilTask` (none: only those of the ages before): the bot's income and kills a minute beside the simulator's,
    /// held when `isHeld`.
    void FollowTheSimulator(Age age, int first, std::string_view untilTask, bool isHeld);

    /// What each built mine holds now.
    static std::map<Currency, double> MinesHold() {
        std::map<Currency, double> held;
        for (const Ref<AAgeMineBuilding>& mine : Scenes::FindAll<AAgeMineBuilding>(Search::IncludeInactive))
            if (mine->IsBuilt())
                held[mine->MainCurrency()] = Balance::GDStuff::GetSavedMineStorage(mine->MainCurrency());
        return held;
    }

    /// From a fresh save of the record, on the game's seed, the bot plays a stretch.
    StretchPlay PlayStretch(const PeriodInfo& start, int seed, std::string_view untilTask) {
        Quit();
        std::filesystem::remove_all(dataFolder.Path());
        std::filesystem::create_directories(dataFolder.Path());
        options.seed = seed;
        options.simulatedUtc = firstLaunch;
        Launch();
        WriteSimulatedSave(start, thirdLocation);
        Relaunch();
        EXPECT_EQ(Scenes::Active()->Path(), "scenes/Location3");
        FillSimulatedLocation(start, thirdLocationArrival, untilTask);
        // The bridges of the collected tasks open as the location loads.
        Relaunch();

        // On his way here the player passed every island, so the bot knows each cleared obstacle that the squire
        // pays for, and the groups of those he walked, which he goes back to while the age's own are beyond him.
        RoadBot bot;
        if (const auto* islands = IslandsMap::Islands())
            for (const auto& [id, island] : *islands) {
                IslandReach::Instance()->Bring(IslandID(id));
                if (Bridge::IsOpenedInSave(IslandID(id)))
                    bot.Remember(id);
            }
        const IncomeWatch watch(thirdLocationRowsFrom);
        const std::map<Currency, double> heldAtStart = MinesHold();
        const double began = Time::Now();
        StretchPlay play;
        try {
            Perform(bot.Play([&] { return Time::Now() - began >= stretchMinutes * 60; }, stretchMinutes + 1));
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "seed " << seed << ": " << failure.what();
        }
        play.journal = fmt::format("{}", fmt::join(bot.Journal(), "\n"));
        play.earned = watch.earned;
        // What the mines made and still hold is the player's too, which he empties as he comes back to the game.
        for (const auto& [currency, held] : MinesHold()) {
            const auto start = heldAtStart.find(currency);
            play.stored[currency] = held - (start == heldAtStart.end() ? 0 : start->second);
            play.earned[currency] += play.stored[currency];
        }
        // Once the squire is learned, he breaks each obstacle the bot has cleared as it stands again.
        play.kills = watch.countedKills + bot.Measured().squireKills;
        play.squireKills = bot.Measured().squireKills;
        play.allKills = watch.kills;
        play.deaths = bot.Measured().deaths;
        play.sinkings = bot.Measured().sinkings;
        return play;
    }
};

void LongPlayAgeStretchTest::FollowTheSimulator(Age age, int first, std::string_view untilTask, bool isHeld) {
    std::vector<int> minutes(stretchMinutes + 1);
    std::iota(minutes.begin(), minutes.end(), first);
    const std::map<int, PeriodInfo> records = SimulatedRecords("scenes/Location3", minutes);
    ASSERT_EQ(records.size(), minutes.size());
    const PeriodInfo &start = records.at(first), &end = records.at(first + stretchMinutes);
    ASSERT_EQ(start.age, static_cast<int>(age));

    std::vector<StretchPlay> plays;
    for (const int seed : stretchSeeds) {
        plays.push_back(PlayStretch(start, seed, untilTask));
        if (HasFailure())
            FAIL() << plays.back().journal;
    }
    const double perMinute = 1.0 / (stretchMinutes * static_cast<double>(plays.size()));
    std::string journals;
    for (std::size_t index = 0; index < plays.size(); ++index)
        journals += fmt::format("seed {}:\n{}\n", stretchSeeds[index], plays[index].journal);

    double simulatedKills = 0;
    for (int minute = first; minute < first + stretchMinutes; ++minute)
        simulatedKills += records.at(minute).killsPerMinute;
    simulatedKills /= stretchMinutes;
    double kills = 0;
    for (const StretchPlay& play : plays)
        kills += play.kills * perMinute;
    std::printf("%s from the simulator's minute %d, %d minutes, the mean of %zu seeds: a minute, the bot against the "
                "simulator (each seed's in brackets)\n",
                EnumName(age).c_str(), first, stretchMinutes, plays.size());
    std::string each;
    for (const StretchPlay& play : plays)
        each += fmt::format(" {:.2f} ({} kills in all, {:.1f} by the squire, {} deaths, {} sinkings)",
                            play.kills / stretchMinutes, play.allKills, play.squireKills, play.deaths, play.sinkings);
    std::printf("  kills %.2f against %.2f;%s\n", kills, simulatedKills, each.c_str());
    for (const Currency currency : EnumValues<Currency>()) {
        const double simulated = (end.wallet.Total(currency) - start.wallet.Total(currency)) / stretchMinutes;
        double earned = 0;
        each.clear();
        for (const StretchPlay& play : plays) {
            const auto found = play.earned.find(currency);
            const double amount = found == play.earned.end() ? 0 : found->second;
            earned += amount * perMinute;
            each += fmt::format(" {:.1f}", amount / stretchMinutes);
            if (const auto stored = play.stored.find(currency); stored != play.stored.end())
                each += fmt::format(" ({:.1f} stored)", stored->second / stretchMinutes);
        }
        if (simulated <= 0 && earned <= 0)
            continue;
        std::printf("  %s %.1f against %.1f;%s\n", EnumName(currency).c_str(), earned, simulated, each.c_str());
        if (simulated > 0 && isHeld)
            EXPECT_NEAR(earned, simulated, allowedShare * simulated) << EnumName(currency) << "\n" << journals;
    }
    if (isHeld) {
        EXPECT_NEAR(kills, simulatedKills, allowedShare * simulatedKills) << journals;
        for (const StretchPlay& play : plays)
            EXPECT_LE(play.deaths, RoadBot::Figures::deathsByABoss) << journals;
    } else {
        // What the bot did, to read where an age that is not held falls short.
        std::printf("%s\n", journals.c_str());
    }
}

// From the age's first minute the bot plays fifteen minutes with no error, once on each seed: for an age that is held,
// the mean of what it earns a minute of each currency that the simulator pays in those minutes, and of its kills of the
// spawners that the simulator counts, are within a quarter of the simulator's, and no play dies more than twice.
TEST_P(LongPlayAgeStretchTest, FifteenMinutesFromTheAgesFirstFollowTheSimulator) {
    FollowTheSimulator(GetParam(), FirstMinuteOf(GetParam()), {}, heldAges.contains(GetParam()));
}

/// A late age's hero grows fourfold and more within it, while its first minute's foes stay as they were written: each
/// late island has a group of the minute by which the simulated hero's damage has doubled. A player who comes there
/// has done the age's tasks but its lord's.
struct LaterStretch {
    Age age;
    int minute;
    const char* lordsTask;
};
constexpr std::array laterStretches = {LaterStretch{Age::DiscoveriesAge, 2750, "37"},
                                       LaterStretch{Age::IndustrialAge, 4000, "42"},
                                       LaterStretch{Age::WW1Age, 5400, "47"}, LaterStretch{Age::WW2Age, 7000, "52"}};

class LongPlayLaterAgeStretchTest : public LongPlayAgeStretchTest {};

// From the minute of the later group the bot, with the age's tasks done, earns what the simulator's hero of that
// minute earns, as from the age's first.
TEST_P(LongPlayLaterAgeStretchTest, FifteenMinutesLaterInTheAgeFollowTheSimulator) {
    const auto stretch = std::ranges::find(laterStretches, GetParam(), &LaterStretch::age);
    ASSERT_NE(stretch, laterStretches.end());
    FollowTheSimulator(stretch->age, stretch->minute, stretch->lordsTask, heldAges.contains(stretch->age));
}

/// The most of a currency that the tasks of an age may pay, as a share of what the simulator's hero earns of it in the
/// age's first stretch: the simulator counts no task, and a player does an age's tasks in a burst at its start.
constexpr double tasksShare = 0.1;

class LongPlayAgeTasksTest : public GameTest {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}
};

// The tasks of each age from the Bronze Age's arrival pay little beside what the simulator's hero earns in the age's
// first fifteen minutes, so that a player who does them all at once still earns at the simulator's pace.
TEST_F(LongPlayAgeTasksTest, AnAgesTasksPayATenthOfWhatItsFirstFifteenMinutesEarn) {
    std::vector<int> minutes;
    for (int number = static_cast<int>(thirdLocationArrival); number <= static_cast<int>(Age::WW2Age); ++number)
        for (const int minute : {0, stretchMinutes})
            minutes.push_back(FirstMinuteOf(static_cast<Age>(number)) + minute);
    const std::map<int, PeriodInfo> records = SimulatedRecords("scenes/Location3", minutes);
    ASSERT_EQ(records.size(), minutes.size());
    Preferences::SetInt("Prestige", thirdLocation);
    Preferences::SetInt("Age", static_cast<int>(thirdLocationArrival));
    Relaunch();
    ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location3");

    std::map<Age, std::map<Currency, double>> paid;
    int number = static_cast<int>(thirdLocationArrival);
    for (const Ref<ATaskObjective>& task : TasksManager::Instance()->Tasks()) {
        const auto* reward = dynamic_cast<const CurrencyReward*>(&task->Reward());
        if (reward)
            for (const auto& [currency, amount] : reward->Price())
                paid[static_cast<Age>(number)][currency] += amount;
        // An age's price, in the quests window, is its last task.
        const Ref<TaskTarget> target = task->UITarget();
        number += target && target == TaskTarget::GetUITarget(TaskTargetType::QuestsUI);
    }
    int compared = 0;
    for (const auto& [age, currencies] : paid) {
        const int first = FirstMinuteOf(age);
        for (const auto& [currency, amount] : currencies) {
            if (currency == Currency::People || currency == Currency::Gem)
                continue;
            const double earned =
                records.at(first + stretchMinutes).wallet.Total(currency) - records.at(first).wallet.Total(currency);
            std::printf("%s %s: the tasks pay %.0f, the simulator's first %d minutes %.0f\n", EnumName(age).c_str(),
                        EnumName(currency).c_str(), amount, stretchMinutes, earned);
            EXPECT_LE(amount, tasksShare * earned) << EnumName(age) << " " << EnumName(currency);
            ++compared;
        }
    }
    EXPECT_GE(compared, 8) << "every age's tasks pay some Food";
}

INSTANTIATE_TEST_SUITE_P(Ages, LongPlayLaterAgeStretchTest,
                         testing::Values(Age::DiscoveriesAge, Age::IndustrialAge, Age::WW1Age, Age::WW2Age),
                         [](const auto& info) { return EnumName(info.param); });

INSTANTIATE_TEST_SUITE_P(Ages, LongPlayAgeStretchTest,
                         testing::Values(Age::BronzeAge, Age::IronAge, Age::EarlyMedievalAge, Age::MedievalAge,
                                         Age::RenaissanceAge, Age::DiscoveriesAge, Age::IndustrialAge, Age::WW1Age,
                                         Age::WW2Age),
                         [](const auto& info) { return EnumName(info.param); });

} // namespace

namespace {

/// A player of the third location plays half an hour a day and closes the game between: the furnace and the mines
/// fill, and the obstacles stand again, while he is away. The simulator's Bronze Age lasts 180 of its minutes; the bot
/// has as many and half again to come to the Iron Age.
constexpr double sessionMinutes = 30;
constexpr int mostSessions = 9;

class LongPlayThirdLocationTest : public GameTest {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}
};

// From the save of the simulator's record of the arrival, the bot plays the Bronze Age in daily sessions with taps
// and the joystick alone, and buys the Iron Age: no error and no boss that kills it more than twice. The minute of
// play at which the Iron Age comes is printed beside the simulator's. The first hour's bound on a task is the
// newcomer's, long past here.
TEST_F(LongPlayThirdLocationTest, TheBotPlaysTheBronzeAgeInDailySessionsIntoTheIronAge) {
    const std::map<int, PeriodInfo> records = SimulatedRecords("scenes/Location3", {thirdLocationRowsFrom});
    ASSERT_EQ(records.size(), 1u);
    const PeriodInfo& record = records.begin()->second;
    ASSERT_EQ(record.age, static_cast<int>(thirdLocationArrival));
    WriteSimulatedSave(record, thirdLocation);
    Relaunch();
    FillSimulatedLocation(record, thirdLocationArrival);
    Relaunch();
    ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location3");

    const auto isIronAge = [] { return DataManager::Instance()->Age() >= Age::IronAge; };
    double played = 0;
    std::map<std::string, int> bossDeaths;
    std::vector<RoadBot::Figures::Task> tasks;
    int deaths = 0, sessions = 0;
    std::string journal;
    RoadBot::Falls falls;
    while (!isIronAge() && sessions < mostSessions) {
        if (sessions++ > 0)
            Relaunch(Clock::day - static_cast<Ticks>(sessionMinutes * Clock::minute));
        RoadBot bot;
        bot.Remember(falls);
        if (const auto* islands = IslandsMap::Islands())
            for (const auto& [id, island] : *islands)
                if (Bridge::IsOpenedInSave(IslandID(id)))
                    bot.Remember(id);
        const double began = Time::Now();
        try {
            Perform(bot.Play([&] { return isIronAge() || Time::Now() - began >= sessionMinutes * 60; },
                             sessionMinutes + 1));
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "session " << sessions << ": " << failure.what();
        }
        played += (Time::Now() - began) / 60;
        for (const auto& [boss, count] : bot.Measured().bossDeaths)
            bossDeaths[boss] += count;
        for (RoadBot::Figures::Task task : bot.Measured().tasks) {
            task.startMinute += played - (Time::Now() - began) / 60;
            tasks.push_back(task);
        }
        deaths += bot.Measured().deaths;
        falls = bot.Fallen();
        journal = fmt::format("{}", fmt::join(bot.Journal(), "\n"));
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(isIronAge()) << "after " << sessions << " sessions\n" << journal;
    for (const auto& [boss, count] : bossDeaths)
        EXPECT_LE(count, RoadBot::Figures::deathsByABoss) << boss << "\n" << journal;

    std::printf("The third location's Bronze Age: the Iron Age %s after %.1f minutes of play in %d sessions; the "
                "simulator's after %d\n",
                isIronAge() ? "came" : "had not come", played, sessions,
                FirstMinuteOf(Age::IronAge) - thirdLocationRowsFrom);
    for (const RoadBot::Figures::Task& task : tasks)
        std::printf("  task %s from minute %.1f took %.1f minutes\n", task.name.c_str(), task.startMinute,
                    task.minutes);
    for (const auto& [boss, count] : bossDeaths)
        std::printf("%s killed the hero %d times\n", boss.c_str(), count);
    std::printf("%d deaths in all\n", deaths);
}

} // namespace

namespace {

/// The Early Middle Ages' first minute, whose boat the sea's first raiders are written for.
constexpr int earlyMiddleAgesFirstMinute = 780;

class ThirdLocationSeaTest : public GameTest {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}
};

// After the Iron Age the sea's raiders pay Wood, as the simulator's boat farms it: the bot goes out from the port to
// the strongest group its boat sinks, earns Wood there, and comes home at the trip's end or when the boat sinks, which
// heals it and is no death of the hero.
TEST_F(ThirdLocationSeaTest, AfterTheIronAgeTheBotSailsOutToTheRaidersForWoodAndComesHome) {
    const std::map<int, PeriodInfo> records = SimulatedRecords("scenes/Location3", {earlyMiddleAgesFirstMinute});
    ASSERT_EQ(records.size(), 1u);
    const PeriodInfo& record = records.begin()->second;
    ASSERT_EQ(record.age, static_cast<int>(Age::EarlyMedievalAge));
    WriteSimulatedSave(record, thirdLocation);
    Relaunch();
    FillSimulatedLocation(record, thirdLocationArrival);
    Relaunch();

    int raidersSunk = 0;
    double woodAtSea = 0, wood = Bag::Instance()->GetCurrency(Currency::Wood);
    bool wasAtSea = false;
    std::vector<Subscription> watches;
    watches.push_back(EnemySpawner::SpawnUnitKilled->Subscribe(Lifetime::OfRun(), [&](Ref<EnemySpawner> spawner) {
        raidersSunk += spawner->isWaterEnemy && spawner->minute > earlyMiddleAgesFirstMinute - 1;
    }));
    watches.push_back(Bag::Instance()->CurrencyChanged.Subscribe(Lifetime::OfRun(), [&](Currency currency) {
        if (currency != Currency::Wood)
            return;
        const double now = Bag::Instance()->GetCurrency(Currency::Wood);
        if (PCM::Instance()->IsOnBoat())
            woodAtSea += std::max(now - wood, 0.0);
        wood = now;
    }));
    RoadBot bot;
    const auto isHome = [&] {
        wasAtSea = wasAtSea || PCM::Instance()->IsOnBoat();
        return wasAtSea && !PCM::Instance()->IsOnBoat();
    };
    try {
        Perform(bot.Play(isHome, 4));
    } catch (const std::exception& failure) {
        FAIL() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    }
    for (Subscription& watch : watches)
        watch.Cancel();
    const std::string journal = fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    EXPECT_GE(raidersSunk, 1) << journal;
    EXPECT_GT(woodAtSea, 0) << journal;
    EXPECT_EQ(bot.Measured().deaths, 0) << journal;
}

/// The Iron Age's last minutes, whose hero the spawner writes measure the age's lord against.
constexpr int ironAgesLastMinutes = 770;

class ThirdLocationLordTest : public GameTest {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}
};

// The lord of the Iron Age stands on the age's last minute, so a hero as strong as the simulator's of those minutes,
// who has walked the age's road to Hammerfall, beats him with the joystick and taps, dying at most twice, and comes
// to the next age's price.
TEST_F(ThirdLocationLordTest, TheHeroOfTheIronAgesLastMinutesBeatsItsLordAndComesToTheNextAgesPrice) {
    const std::map<int, PeriodInfo> records = SimulatedRecords("scenes/Location3", {ironAgesLastMinutes});
    ASSERT_EQ(records.size(), 1u);
    const PeriodInfo& record = records.begin()->second;
    ASSERT_EQ(record.age, static_cast<int>(Age::IronAge));
    WriteSimulatedSave(record, thirdLocation);
    Relaunch();
    FillSimulatedLocation(record, thirdLocationArrival, "12");
    Relaunch();

    RoadBot bot;
    const auto isPriceNext = [] {
        const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
        return task && task->ID() == "13";
    };
    const double began = Time::Now();
    try {
        Perform(bot.Play(isPriceNext, 20));
    } catch (const std::exception& failure) {
        FAIL() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    }
    for (const auto& [boss, deaths] : bot.Measured().bossDeaths)
        EXPECT_LE(deaths, RoadBot::Figures::deathsByABoss) << boss << "\n"
                                                           << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    std::printf("The Iron Age's lord from the simulator's minute %d took %.1f minutes of play, %d deaths\n",
                ironAgesLastMinutes, (Time::Now() - began) / 60, bot.Measured().deaths);
}

} // namespace

namespace {

/// The islands of the Renaissance to the Second World War, in the order of the way from one to the next.
constexpr std::array lateIslands = {"Guild3", "Voyage3", "Foundry3", "Trench3", "Front3"};
/// Those a hero of a later age walks through from Bannerfield: the Medieval Age's, with its arms' bosses, and them.
constexpr std::array wayIslands = {"Castle3", "Crown3", "Guild3", "Voyage3", "Foundry3", "Trench3", "Front3"};

class ThirdLocationLateIslandsTest : public GameTest {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}

    /// The last age, with a hero who reaches as far as battle arms let him and fells any foe in a blow, unhurt.
    void StartInTheLastAge() {
        Preferences::SetInt("Prestige", thirdLocation);
        Preferences::SetInt("Age", static_cast<int>(Age::WW2Age));
        Relaunch();
        ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location3");
        for (const auto& [type, amount] : {std::pair(StatType::AttackRadius, 5.0f), std::pair(StatType::Attack, 1e10f),
                                           std::pair(StatType::Health, 1e12f)})
            HeroStats::OnFoot().AddModifier(
                std::make_shared<StatModifier>(type, ModifierType::FlatAddBefore, amount, "the test's hero"));
        Player::Instance()->ForceFullRegen();
    }

    static Vec3 Middle(const char* island) {
        const Vec2 point = IslandsMap::Islands()->At(island).middle;
        return {point.x, 0, point.y};
    }
};

// A spring by each late age's farm groups stands out of every foe's reach: a hero resting there has nothing to fight
// and is whole again in seconds, which his regeneration alone would take ages for.
TEST_F(ThirdLocationLateIslandsTest, ASpringByEachLateAgesFarmGroupsHealsARestingHeroWhole) {
    ASSERT_NO_FATAL_FAILURE(StartInTheLastAge());
    for (const char* island : lateIslands) {
        // Brought without a walk by the middle, whose groups would follow him to the spring.
        IslandReach::Instance()->Bring(IslandID(island));
        Run(1);
        ExpectAnUnbotheredRestAt(fmt::format("{}/Spring", island));
    }
}

// A hero of a later age walks from the Medieval Age's landing by each island's middle and on over its bridge to the
// last island, and no boss or drop group comes within his reach on the way.
TEST_F(ThirdLocationLateIslandsTest, AHeroWalkingThroughTheLateIslandsMeetsNoBossOnTheWay) {
    // Crownhold's bridge opens with the task of Kingsreach's catapults; with the tasks before it of the island, or the
    // save would read as one from before their ids moved up.
    for (const char* id : {"1C", "20", "21", "22", "23"})
        Preferences::SetInt(std::string(ATaskObjective::CollectedSaveKey) + id, 1);
    ASSERT_NO_FATAL_FAILURE(StartInTheLastAge());
    const Ref<Player> hero = Player::Instance();
    hero->PlaceAt(Middle("Early3"));
    Run(3);
    hero->PlaceAt(Object("Early3/ToCastle3")->Position());
    Run(3);
    std::set<std::string> met;
    int deaths = 0;
    bool isWalking = true;
    Subscription fall = hero->Killed.Subscribe(Lifetime::OfRun(), [&] { ++deaths; });
    const auto walk = [&]() -> Async<> {
        for (std::size_t index = 0; index < wayIslands.size(); ++index) {
            co_await Hand::SteerTo(Middle(wayIslands[index]), 2);
            if (index + 1 < wayIslands.size())
                co_await Hand::SteerTo(
                    Object(fmt::format("{}/To{}", wayIslands[index], wayIslands[index + 1]))->Position(), 1);
        }
    };
    const auto watch = [&]() -> Async<> {
        while (isWalking) {
            // An offer that pops up is turned down, as a player who walks on does.
            for (const Ref<AWindow>& window : WindowsController::Instance()->Windows())
                if (window->IsVisible())
                    window->Close();
            const Ref<Enemy> foe = hero->NearestEnemy();
            const Ref<EnemySpawner> spawner = foe ? foe->Spawner() : nullptr;
            if (spawner && (spawner->IsBoss() || spawner->IsPreset(EnemyStatsPresetType::BossWithDrop)))
                met.insert(spawner->Object().Path());
            co_await NextFrame();
        }
    };
    StartRoutine(Lifetime::OfRun(), watch());
    try {
        Perform(walk());
    } catch (const std::exception& failure) {
        std::string open;
        for (const Ref<AWindow>& window : WindowsController::Instance()->Windows())
            if (window->IsVisible())
                open += " " + window->Object().Name();
        ADD_FAILURE() << failure.what() << "; open:" << open << " at " << Text::PositionKey(hero->Object().Position());
    }
    isWalking = false;
    Run(0.1);
    fall.Cancel();
    EXPECT_THAT(met, testing::IsEmpty());
    EXPECT_EQ(deaths, 0);
}

} // namespace
