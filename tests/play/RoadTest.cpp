#include "app/script/Hand.h"
#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/core/DataManager.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/services/engagement/RateUsWindow.h"
#include "game/simulators/economy/Simulator.h"
#include "game/world/mines/BuildWindow.h"
#include "game/world/placement/PlacementManager.h"
#include "support/Await.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/RoadBot.h"
#include "support/SimulatedStart.h"

#include <fmt/ranges.h>

#include <random>

namespace {

/// The minutes of play at which the hero reached each age, from the moment it was made, to print beside the
/// simulator's schedule.
class AgeSchedule {
public:
    AgeSchedule() : start(Time::Now()) {
        watch = DataManager::Instance()->AgeChanged.Subscribe(
            Lifetime::OfRun(), [this](Age age) { reached.try_emplace(age, (Time::Now() - start) / 60); });
    }
    ~AgeSchedule() { watch.Cancel(); }
    AgeSchedule(const AgeSchedule&) = delete;
    AgeSchedule& operator=(const AgeSchedule&) = delete;

    void Print(const char* road) const {
        std::printf("The ages on %s, minute of play against the simulator's:\n", road);
        for (const auto& [age, minute] : reached) {
            int simulated = 0;
            while (simulated < 8500 && Simulator::GetAgeByMin(simulated) < static_cast<int>(age))
                ++simulated;
            std::printf("  %s at %.1f, the simulator's %d\n", EnumName(age).c_str(), minute, simulated);
        }
    }

private:
    double start;
    std::map<Age, double> reached;
    Subscription watch;
};

/// Plays a fresh save as a newcomer would, with taps and the joystick alone. With KORVATH_SCREENSHOTS naming a folder,
/// it draws and saves a picture at each task it collects.
class RoadTest : public GameTest {
protected:
    void SetUp() override { Start({540, 960}); }

    /// The screen's shape matters: a unit that leaves the view is put back at full health.
    void Start(glm::ivec2 size) {
        options.width = size.x;
        options.height = size.y;
        if (const char* folder = std::getenv("KORVATH_SCREENSHOTS")) {
            screenshotFolder = folder;
            options.isHeadless = false;
            // KORVATH_SIZE=1280x720 takes them at another shape.
            if (const char* shape = std::getenv("KORVATH_SIZE"))
                std::sscanf(shape, "%dx%d", &options.width, &options.height);
            // KORVATH_LANGUAGE=15 in another language, by its number.
            if (const char* language = std::getenv("KORVATH_LANGUAGE"))
                languageNumber = std::atoi(language);
        }
        EngineTest::Relaunch();
        if (languageNumber)
            Preferences::SetInt("SelectedLanguage", *languageNumber);
        if (!screenshotFolder.empty())
            Renderer::SetSkippingFrames(true);
        Boot();
    }

    /// Lets the bot play until the chain stands at the task, holds every boss to its falls and prints the road's tasks.
    void PlayTheThirdLocationTo(const std::string& taskId, const char* road) {
        RoadBot bot;
        const auto isThere = [&] {
            const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
            return task && task->ID() == taskId;
        };
        const double start = Time::Now();
        try {
            Perform(bot.Play(isThere, 60));
        } catch (const std::exception& failure) {
            FAIL() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
        }
        const RoadBot::Figures& figures = bot.Measured();
        for (const auto& [boss, deaths] : figures.bossDeaths)
            EXPECT_LE(deaths, RoadBot::Figures::deathsByABoss) << boss << "\n"
                                                               << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
        std::printf("The third location's road took %.1f minutes of play %s\n", (Time::Now() - start) / 60, road);
        for (const RoadBot::Figures::Task& task : figures.tasks)
            std::printf("  task %s from minute %.1f took %.1f minutes\n", task.name.c_str(), task.startMinute,
                        task.minutes);
        std::printf("%d deaths in all\n", figures.deaths);
    }

    std::string screenshotFolder;
    std::optional<int> languageNumber;
};

struct ScreenShape {
    const char* name;
    glm::ivec2 size;

    friend void PrintTo(const ScreenShape& shape, std::ostream* out) { *out << shape.name; }
};

class NewcomerRoadTest : public RoadTest, public testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override { Start(GetParam().size); }
};

TEST_P(NewcomerRoadTest, ReachesTheSecondLocationAndBeatsItsBoss) {
    RoadBot bot;
    bot.screenshotFolder = screenshotFolder;
    double arrival = -1;
    bool isOgreDown = false;
    Age ageOnArrival = Age::MammalAge;
    EnemySpawner::SpawnUnitKilled->Subscribe(Lifetime::OfRun(), [&](Ref<EnemySpawner>) {
        if (LocationsHandler::SavedPrestige() == 2 && arrival < 0) {
            arrival = Time::Now();
            ageOnArrival = DataManager::Instance()->Age();
        }
    });
    EnemySpawner::SpawnKilled->Subscribe(Lifetime::OfRun(), [&](Ref<EnemySpawner> spawner) {
        isOgreDown |= LocationsHandler::SavedPrestige() == 2 && spawner->Object().Name() == "Ogre";
    });
    const double start = Time::Now();
    const AgeSchedule schedule;
    const auto journal = [&] { return fmt::format("{}", fmt::join(bot.Journal(), "\n")); };
    try {
        Perform(bot.Play([&] { return isOgreDown; }, 75));
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what() << "\n" << journal();
        return;
    }
    const RoadBot::Figures& figures = bot.Measured();
    const double minutes = (arrival - start) / 60, hours = (Time::Now() - start) / 3600;
    EXPECT_GE(minutes, 20) << "The road is over too soon:\n" << journal();
    EXPECT_LE(minutes, 45);
    EXPECT_THAT(figures.Walls(), testing::IsEmpty()) << journal();
    EXPECT_EQ(ageOnArrival, Age::BronzeAge) << "the first location ends with the Bronze Age's first lessons:\n"
                                            << journal();
    EXPECT_LE(figures.itemWindows / hours, RoadBot::Figures::itemWindowsPerHour)
        << "A found item's window is no longer an event";
    const RoadBot::Figures::Task* longest = nullptr;
    for (const RoadBot::Figures::Task& task : figures.tasks)
        if (!longest || task.minutes > longest->minutes)
            longest = &task;

    std::printf("The road took %.1f minutes of play to the second location, %.1f to its boss\n", minutes, hours * 60);
    for (const RoadBot::Figures::Task& task : figures.tasks)
        std::printf("  task %s from minute %.1f took %.1f minutes\n", task.name.c_str(), task.startMinute,
                    task.minutes);
    if (longest)
        std::printf("The longest task was %s, %.1f minutes\n", longest->name.c_str(), longest->minutes);
    for (const auto& [boss, deaths] : figures.bossDeaths)
        std::printf("%s killed the hero %d times\n", boss.c_str(), deaths);
    std::printf("%d deaths in all; %.0f reward windows an hour, %.0f of them for an item\n", figures.deaths,
                figures.rewardWindows / hours, figures.itemWindows / hours);
    schedule.Print("the first road");
}

// A tall phone sees least of an island's width; on its side, the interface is scaled to the height.
INSTANTIATE_TEST_SUITE_P(Screens, NewcomerRoadTest,
                         testing::Values(ScreenShape{"portrait", {540, 960}}, ScreenShape{"tall", {1080, 2400}},
                                         ScreenShape{"landscape", {1280, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

/// The Iron Age's first minute in the simulator's run.
constexpr int ironAgesFirstMinute = 360;

// Location 2's portal leads to location 3, which carries the age mode on from the Bronze Age. The prestige takes the
// stat levels back to the first, and the bot, with the hero as it comes out of the portal, plays the hub's first fights
// and Copper Vale's first tasks, its copper furnace built on the hub, to the brutes of the age's minute 250, whom the
// hero who has just arrived cannot beat yet; no boss kills it more than twice on the way.
TEST_F(RoadTest, TheThirdLocationLeadsFromThePortalOverCopperValeToItsBrutes) {
    Preferences::SetInt("Prestige", 3);
    Preferences::SetInt("Age", static_cast<int>(Age::BronzeAge));
    Preferences::SetInt("researchlevelsailing", 1);
    Relaunch();
    ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location3");
    ASSERT_NO_FATAL_FAILURE(PlayTheThirdLocationTo("08", "to Copper Vale's brutes"));
    EXPECT_TRUE(TasksManager::Instance()->FindTask("06")->IsCollected()) << "the copper furnace";
    EXPECT_EQ(DataManager::Instance()->Age(), Age::BronzeAge);
}

// From the Iron Age's first minute, as the simulator's hero comes into it with the hub's and Copper Vale's tasks behind
// him, the bot plays the Rust Hills to Hammerfall: the port rebuilt free by sailing, the hills' worker, and a field on
// the hub's plot, which the prestige emptied.
TEST_F(RoadTest, TheThirdLocationLeadsFromTheIronAgeOverTheRustHillsToHammerfall) {
    const std::map<int, PeriodInfo> records = SimulatedRecords("scenes/Location3", {ironAgesFirstMinute});
    ASSERT_EQ(records.size(), 1u);
    const PeriodInfo& record = records.begin()->second;
    ASSERT_EQ(record.age, static_cast<int>(Age::IronAge));
    WriteSimulatedSave(record, 3);
    Relaunch();
    FillSimulatedLocation(record, Age::BronzeAge);
    Relaunch();
    ASSERT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "0E") << "the Rust Hills";
    ASSERT_NO_FATAL_FAILURE(PlayTheThirdLocationTo("11", "from the Iron Age to Hammerfall"));
    EXPECT_TRUE(TasksManager::Instance()->FindTask("0G")->IsCollected()) << "the port";
    // The hills' worker comes, and a field goes on the plot again, whose deal he runs once the age's Gold pays his
    // wages.
    const Ref<RTSBuildingSystem::PlacementManager> plot = RTSBuildingSystem::PlacementManager::Instance();
    ASSERT_TRUE(plot);
    EXPECT_GE(plot->BuiltCounts().farms, 1);
    EXPECT_TRUE(TasksManager::Instance()->FindTask("0K")->IsCollected()) << "the field";
    EXPECT_GE(Bag::Instance()->GetCurrency(Currency::People), 1) << "the worker for its deal";
}

// A request for a rating that opens over the build window, as one may after any fight, is closed, and the building is
// bought: the bot tapped the covered button for minutes.
TEST_F(RoadTest, TheBotClosesAWindowThatOpensOverTheOneItBuysIn) {
    Preferences::SetInt("Prestige", 3);
    Preferences::SetInt("Age", static_cast<int>(Age::IronAge));
    Preferences::SetInt("researchlevelsailing", 1);
    // Started once, as every save is, so that the chain's marks read as today's and move no id.
    Relaunch();
    for (const char* id : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "0A", "0E", "0F", "0G", "0H"})
        Preferences::SetInt(std::string(ATaskObjective::CollectedSaveKey) + id, 1);
    Relaunch();
    ASSERT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "0I") << "the library";
    Bag::Instance()->AddCurrency(Currency::Food, 5000);
    Bag::Instance()->AddCurrency(Currency::Iron, 100);
    bool isRequested = false;
    const auto request = [&]() -> Async<> {
        while (!BuildWindow::Instance() || !BuildWindow::Instance()->IsVisible())
            co_await NextFrame();
        Get<RateUsWindow>("RateUsWindow")->Open();
        isRequested = true;
    };
    StartRoutine(Lifetime::OfRun(), request());
    RoadBot bot;
    try {
        Perform(bot.Play([] { return TasksManager::Instance()->FindTask("0I")->IsCollected(); }, 2));
    } catch (const std::exception& failure) {
        FAIL() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    }
    EXPECT_TRUE(isRequested);
    EXPECT_THAT(bot.Journal(), testing::Not(testing::Contains(testing::HasSubstr("is covered by"))))
        << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
}

// A fall in the middle of a walk is over, the hero up again at his respawn point, before the walk's step returns: the
// bot counts it all the same, so that the road's bound on a boss's kills sees every one.
TEST_F(RoadTest, TheBotCountsAFallInTheMiddleOfAWalk) {
    RoadBot bot;
    double fell = 0;
    const auto strike = [&]() -> Async<> {
        while (!Player::Instance() || Player::Instance()->State() != PlayerState::Running || Time::Now() < 5)
            co_await NextFrame();
        fell = Time::Now();
        Player::Instance()->GetDamage(AttackSource::Enemy, 1e12, false, true, nullptr);
    };
    StartRoutine(Lifetime::OfRun(), strike());
    try {
        Perform(bot.Play([&] { return fell > 0 && Time::Now() > fell + 20; }, 3));
    } catch (const std::exception& failure) {
        FAIL() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    }
    EXPECT_EQ(bot.Measured().deaths, 1) << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
}

// A fall is charged to the group whose unit dealt the hit that emptied the hero's health, not to the one he faced: a
// boss that chases him while he fights a group beside it is the boss's fall.
TEST_F(RoadTest, TheBotChargesAFallToWhoeverDealtTheLastHit) {
    RoadBot bot;
    std::string faced, striker;
    const auto strike = [&]() -> Async<> {
        while (true) {
            const Ref<Player> hero = Player::Instance();
            const Ref<Enemy> target = hero ? hero->NearestEnemy() : nullptr;
            const std::vector<Ref<Enemy>> units = Scenes::FindAll<Enemy>();
            const auto other = std::ranges::find_if(units, [&](const Ref<Enemy>& unit) {
                return target && unit->IsAlive() && unit->Spawner() != target->Spawner();
            });
            if (other != units.end()) {
                faced = target->Spawner()->Object().Path();
                striker = (*other)->Spawner()->Object().Path();
                hero->GetDamage(AttackSource::Enemy, 1e12, false, true, *other);
                co_return;
            }
            co_await NextFrame();
        }
    };
    StartRoutine(Lifetime::OfRun(), strike());
    try {
        Perform(bot.Play([&] { return !striker.empty() && bot.Measured().deaths > 0; }, 3));
    } catch (const std::exception& failure) {
        FAIL() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    }
    ASSERT_NE(faced, striker);
    EXPECT_THAT(bot.Journal(), testing::Contains(testing::HasSubstr("died by " + striker + ",")))
        << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
}

TEST_F(RoadTest, QuitsAtSeededMomentsStillLeadThere) {
    std::mt19937 dice(5);
    double minutes = 0;
    for (int stint = 0;; ++stint) {
        int killsThere = 0;
        EnemySpawner::SpawnUnitKilled->Subscribe(
            Lifetime::OfRun(), [&](Ref<EnemySpawner>) { killsThere += LocationsHandler::SavedPrestige() == 2; });
        const double length = std::uniform_real_distribution<double>(1, 6)(dice), start = Time::Now();
        RoadBot bot;
        try {
            Perform(bot.Play([&] { return killsThere > 0 || Time::Now() - start > length * 60; }, length + 1));
        } catch (const std::exception& failure) {
            FAIL() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
        }
        minutes += (Time::Now() - start) / 60;
        if (killsThere > 0)
            break;
        ASSERT_LT(minutes, 90) << "Still not there after " << stint << " relaunches:\n"
                               << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
        Relaunch(std::uniform_int_distribution<Ticks>(0, Clock::hour)(dice));
    }
    std::printf("With relaunches, the road took %.1f minutes of play\n", minutes);
}

TEST_F(RoadTest, RandomTapsDragsAndClockJumpsLeaveAGameThatGoesOn) {
    std::mt19937 dice(11);
    const auto anywhere = [&] {
        return Vec2(std::uniform_real_distribution<float>(-520, 520)(dice),
                    std::uniform_real_distribution<float>(-940, 940)(dice));
    };
    for (int step = 0; step < 300; ++step) {
        switch (dice() % 8) {
        case 0:
        case 1:
        case 2: Perform(Hand::TapAt(anywhere())); break;
        case 3: Perform(Hand::Drag(anywhere(), anywhere(), 0.4)); break;
        case 4: {
            const Vec3 place(std::uniform_real_distribution<float>(-12, 12)(dice), 0,
                             std::uniform_real_distribution<float>(-8, 12)(dice));
            try {
                Perform(Hand::SteerTo(place, 1));
            } catch (const std::runtime_error&) {
                // Walking into the sea is allowed; getting stuck there is what the rest of the test looks for.
            }
            break;
        }
        case 5: Clock::Shift(std::uniform_int_distribution<Ticks>(-2 * Clock::day, 3 * Clock::day)(dice)); break;
        default: Run(std::uniform_real_distribution<double>(0.1, 3)(dice));
        }
    }

    // Whatever was left open, a player can still finish the task in hand.
    const Ref<ATaskObjective> before = TasksManager::Instance()->GetCurrentTask();
    RoadBot bot;
    try {
        Perform(bot.Play([&] { return TasksManager::Instance()->GetCurrentTask() != before; }, 10));
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    }
}
