/*
 * Boots the game into small test locations, moves from one to the next and restarts, then checks
 * which saved values, scenes, sounds and screens are left. Each location has a component that
 * counts frames in the preferences under a key with its object's name, so the save tells which
 * location's state survived. A change of location starts with LoadNext and takes several frames,
 * so most tests wait for the loaded flag before they look. Restarts keep the data folder, and some
 * tests damage or copy it to see what the next start makes of it.
 */
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
#include "game/core/locations/LoadingScreen.h"
#include "game/core/locations/LocationsHandler.h"
#include "support/EngineTest.h"
#include "support/Interface.h"

#include <filesystem>
#include <fstream>
#include <list>

namespace {

/// Writes its state back whenever it can, as the hero does with its position.
class EagerSaver : public Component {
public:
    static void Describe(Fields<EagerSaver>& fields);

private:
    void OnCreate() override {
        // The object's name makes the key differ by location: StepsOne in the first, StepsTwo in
        // the second.
        steps = SavedInt("Steps" + Object().Name(), 0, Within(0, mostOfACount));
        trophies = SavedInt("Trophies", 0, Within(0, mostOfACount)).Persistent();
        // The variable is dropped at once, but making it ties the key to this location without the
        // persistent mark, so a reset covers it too.
        SavedInt("Prestige", 1, Within(1, mostOfACount));
    }
    void OnFrame() override { steps.Add(1); }
    void OnDestroy() override {
        // These writes come while the location is being torn down. After a reset neither the 99
        // nor the 98 may reach the save, though the second goes through a variable made just now
        // for the same key. The persistent trophy must still count.
        steps.SetValue(99);
        SavedInt(steps.Key(), 0, Within(0, mostOfACount)).SetValue(98);
        trophies.Add(1);
    }

    SavedInt steps, trophies;
};

REGISTER_COMPONENT(EagerSaver) {}

/// The real boot scene over two tiny locations, the last of its own list.
class LocationsTest : public EngineTest {
protected:
    LocationsTest() {
        AddAsset("scenes/Location1", "[{name: Data, DataManager: }, {name: One, EagerSaver: }]");
        AddAsset("scenes/Location2", "[{name: Data, DataManager: }, {name: Two, EagerSaver: }]");
        AddAsset("data/LocationsConfig",
                 "{type: LocationsConfig, locations: {1: scenes/Location1, 2: scenes/Location2}}");
    }

    void Boot() {
        Scenes::Load("scenes/Boot");
        AwaitLocation();
    }
    void AwaitLocation() {
        ASSERT_TRUE(RunUntil([] { return LocationsHandler::Instance()->IsLocationLoaded(); }));
    }
    void Prestige() {
        LocationsHandler::Instance()->LoadNext();
        AwaitLocation();
    }
};

TEST_F(LocationsTest, APrestigeMovesOnWithOnlyThePersistentKeys) {
    Boot();
    EXPECT_EQ(Scenes::Active()->Path(), "scenes/Location1");
    Step(3);
    DataManager::Instance()->SetAge(Age::StoneAge);
    // The first location is given 7 here; the same call after the prestige passes 0 and must get
    // 0, which shows that no income was carried over.
    DataManager::Instance()->GetResIncomeBy1Min(Currency::Gold, 7);
    int loads = 0;
    LocationsHandler::Instance()->LocationLoaded.Subscribe(Lifetime::OfRun(), [&] { ++loads; });

    Prestige();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(Scenes::Get("scenes/Location1"));
    // Holds only if the writes made in OnDestroy are dropped as well.
    EXPECT_FALSE(Preferences::HasKey("StepsOne"));
    EXPECT_EQ(Preferences::GetInt("Trophies"), 1);
    EXPECT_EQ(DataManager::Instance()->Age(), Age::StoneAge);
    // The change of location alone brings this to 2, with no restart in between.
    EXPECT_EQ(DataManager::Instance()->SessionNumber(), 2);
    EXPECT_EQ(DataManager::Instance()->GetResIncomeBy1Min(Currency::Gold, 0), 0);

    Relaunch();
    Scenes::Load("scenes/Boot");
    // The first frame is drawn with the screen up, and the location loads after it.
    EXPECT_TRUE(Object("LoadingScreen")->IsActive());
    EXPECT_FALSE(Scenes::Get("scenes/Location2"));
    AwaitLocation();
    Run(0.5);
    EXPECT_FALSE(Object("LoadingScreen")->IsActive());
    EXPECT_EQ(Scenes::Active()->Path(), "scenes/Location2");
}

TEST_F(LocationsTest, TheLoadingScreenCoversEachChangeAndTheMusicPlaysOn) {
    Boot();
    Run(0.5);
    EXPECT_FALSE(Object("LoadingScreen")->IsActive());
    Step(3);
    LocationsHandler::Instance()->LoadNext();
    // The bar is emptied within the call itself, before a frame can show it full from the last
    // load.
    EXPECT_EQ(Get<Panel>("LoadingScreen/Filler")->FillAmount(), 0);
    Step();
    EXPECT_TRUE(Object("LoadingScreen")->IsActive());
    Step();
    EXPECT_TRUE(Object("LoadingScreen")->IsActive()) << "a quick load still shows the bar full";
    EXPECT_EQ(Get<Panel>("LoadingScreen/Filler")->FillAmount(), 1);
    Run(0.5);
    EXPECT_FALSE(Object("LoadingScreen")->IsActive());

    Audio::NotifyConfigurationChanged();
    // One start from the boot and one after the change of sound configuration; moving to the next
    // location adds none. The single loop shows that the restart did not lay a second track over
    // the first.
    EXPECT_EQ(Audio::TimesPlayed("background"), 2);
    EXPECT_EQ(Audio::LoopCount("background"), 1);
}

TEST_F(LocationsTest, WhereNobodyWatchesTheFramesTheScreenGoesOnceTheLocationIsLoaded) {
    Renderer::SetSkippingFrames(true);
    Boot();
    // No extra half second is run here, unlike in the test above: the screen must be gone as soon
    // as the wait ends.
    EXPECT_FALSE(Object("LoadingScreen")->IsActive());
    LocationsHandler::Instance()->LoadNext();
    EXPECT_TRUE(Object("LoadingScreen")->IsActive()) << "it still covers the change";
    AwaitLocation();
    EXPECT_FALSE(Object("LoadingScreen")->IsActive());
    EXPECT_FALSE(LocationsHandler::Instance()->IsLoadingShown());
}

TEST_F(LocationsTest, TheBarShowsTheMeanProgressEasedInOverASecond) {
    Boot();
    // Progress of 1 and 0 gives a mean of 0.5, the level the bar rises to.
    const SceneOperations operations = {std::make_shared<SceneOperation>(1.f), std::make_shared<SceneOperation>()};
    Get<LoadingScreen>("LoadingScreen")->BeginLoading(operations);
    const auto fillAfter = [&](int frames) {
        Step(frames, 0.25f);
        return Get<Panel>("LoadingScreen/Filler")->FillAmount();
    };
    // Two frames of 0.25 are half of the second, so the bar is near half of 0.5. The tolerance
    // leaves room for the curve of the easing.
    EXPECT_NEAR(fillAfter(2), 0.25f, 0.11f);
    EXPECT_EQ(fillAfter(4), 0.5f);
    operations[1]->progress = 1;
    // The new mean of 1 shows one frame late, and then in full, as the second of easing is over.
    EXPECT_EQ(fillAfter(1), 0.5f);
    EXPECT_EQ(fillAfter(1), 1);
}

TEST_F(LocationsTest, ThePlayerIsToldOfADamagedSaveUntilTheyDismissIt) {
    Boot();
    EXPECT_FALSE(Object("SaveNotice/Dialog")->IsActive());
    Quit();
    // Written between Quit and Launch, so no running game holds the file. The temporary stream
    // closes at the end of the statement, which puts the text on disk before the launch.
    std::ofstream(dataFolder.Path() + "/save.db") << "This is no save, whatever its name says.";
    Launch();
    Boot();
    Run(1);
    EXPECT_TRUE(Object("SaveNotice/Dialog")->IsActive());
    EXPECT_THAT(Get<Label>("SaveNotice/Message")->Text(), testing::HasSubstr("damaged"));
    EXPECT_THAT(AuditInterface(), testing::IsEmpty());
    Tap("SaveNotice/Ok");
    Step();
    EXPECT_FALSE(Object("SaveNotice/Dialog")->IsActive());
}

TEST_F(LocationsTest, TheLastLocationStartsAfreshAndKeepsItsNumber) {
    Boot();
    Prestige();
    Step(3);
    // Exactly 3 means that no frame was counted while waiting for the location.
    EXPECT_EQ(Preferences::GetInt("StepsTwo"), 3);
    Prestige();
    EXPECT_EQ(Scenes::Active()->Path(), "scenes/Location2");
    EXPECT_EQ(Preferences::GetInt("Prestige"), 2);
    // The default of -1 tells a stored 0 from a missing key: the location has started over and
    // written its first value.
    EXPECT_EQ(Preferences::GetInt("StepsTwo", -1), 0);
}

TEST_F(LocationsTest, VariablesThatOutliveTheLocationKeepWriting) {
    Scenes::Load("scenes/Boot");
    // Made before the location is loaded, and the next one after it from outside any scene.
    // Neither belongs to the location, so its end must not silence them.
    SavedInt ofBoot("OfBoot", 0, Within(0, 1));
    AwaitLocation();
    SavedInt madeOnDemand("MadeOnDemand", 0, Within(0, 1));

    LocationsHandler::Instance()->LoadNext();
    ofBoot.SetValue(1);
    AwaitLocation();
    madeOnDemand.SetValue(2);
    EXPECT_EQ(Preferences::GetInt("OfBoot"), 1);
    // The 2 lies outside the range of 0 to 1 given above, and is still stored as set.
    EXPECT_EQ(Preferences::GetInt("MadeOnDemand"), 2);
}

TEST_F(LocationsTest, AKillDuringAPrestigeLeavesTheOldStateOrTheNew) {
    // A copy of the data folder is what a kill at that moment would leave behind.
    std::list<TemporaryFolder> remains;
    const auto kill = [&] { std::filesystem::copy(dataFolder.Path(), remains.emplace_back().Path()); };
    Boot();
    Prestige(); // From here on the reset deletes "Prestige" too, since the location shares it unmarked.
    Step();
    // Puts the old state, with one step counted, on disk before the first copy.
    Preferences::Flush();
    Get<SceneLoader>("Locations")->LoadingStarted.Subscribe(Lifetime::OfRun(), [&] {
        // Forces out whatever is pending at this moment, so a reset written in halves would show
        // in the copy.
        Preferences::Flush();
        kill();
    });
    LocationsHandler::Instance()->LoadNext();
    for (int frame = 0; frame < 2; ++frame) {
        kill();
        Step();
        Preferences::Flush();
    }
    kill();

    std::vector<int> steps;
    for (const TemporaryFolder& folder : remains) {
        options.dataDir = folder.Path();
        Relaunch();
        EXPECT_EQ(Preferences::GetInt("Prestige"), 2);
        steps.push_back(Preferences::GetInt("StepsTwo"));
    }
    Quit();
    // Four copies, one from the event and three around the two frames. The old state has one step
    // and the new one none, so the row may turn from 1 to 0 once and never back. The prestige is 2
    // in both, as the last location keeps its number.
    EXPECT_THAT(steps, testing::ElementsAre(1, 0, 0, 0));
}

TEST_F(LocationsTest, ALocationThatCannotBeHadIsNeverAnnounced) {
    const auto expectFailedBoot = [&](std::string_view error) {
        Scenes::Load("scenes/Boot");
        Step(3);
        EXPECT_EQ(LogWatch::TakeErrors(error), 1);
        EXPECT_FALSE(LocationsHandler::Instance()->IsLocationLoaded());
        // Gives the next case a fresh run, with nothing left of the failed boot.
        Relaunch();
    };
    AddAsset("scenes/Location1", "[unclosed");
    expectFailedBoot("Location1");
    // A table of locations cut short names none: the start names it and goes no further.
    AddAsset("data/LocationsConfig", "type: LocationsConfig\nlocations: # by prestige number\n");
    Scenes::Load("scenes/Boot");
    Step(3);
    EXPECT_GE(LogWatch::TakeErrors("data/LocationsConfig"), 1);
    // Clears the errors that may follow the first. The helper above does not fit here, since it
    // wants exactly one.
    LogWatch::TakeErrors();
    EXPECT_FALSE(LocationsHandler::Instance()->IsLocationLoaded());
}

// The copy of the last sound start keeps the player in their location, where the first would be played over its
// progress.
TEST_F(LocationsTest, ADamagedPrestigeIsTakenFromTheCopyOfTheLastSoundStart) {
    Boot();
    Prestige();
    // The next boot is a sound start at prestige 2, so the copy it leaves holds 2 and not the 1 of
    // the first boot.
    Relaunch();
    Boot();
    ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location2");
    Relaunch();
    // Set before the boot, which is when the location is chosen from it.
    Preferences::SetString("Prestige", "garbage");
    Boot();
    EXPECT_EQ(LogWatch::TakeWarnings("'Prestige'"), 1);
    EXPECT_EQ(Scenes::Active()->Path(), "scenes/Location2");
    EXPECT_EQ(Preferences::GetInt("Prestige"), 2);
}

TEST_F(LocationsTest, ADamagedPrestigeStartsTheNearestLocation) {
    // A readable number out of range goes to the nearest end of 1 to 2, so 77 gives 2 and -3 gives
    // 1. The copy plays no part: the run before -3 left a 2 behind, and 1 is still expected. The
    // corrected number is written back to the save.
    for (const auto& [saved, location] : {std::pair(77, 2), {-3, 1}, {0, 1}}) {
        Preferences::SetInt("Prestige", saved);
        Boot();
        EXPECT_EQ(LogWatch::TakeWarnings("'Prestige'"), 1) << saved;
        EXPECT_EQ(Scenes::Active()->Path(), fmt::format("scenes/Location{}", location)) << saved;
        EXPECT_EQ(Preferences::GetInt("Prestige"), location) << saved;
        Relaunch();
    }
}

} // namespace
