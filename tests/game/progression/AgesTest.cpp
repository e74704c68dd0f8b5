/*
 * Checks how a new age is announced, bounded and passed on to objects in the scene. Tests load a
 * location, set an age through DataManager or open the window directly, and then read texts,
 * events or active objects.
 */
#include "game/core/DataManager.h"
#include "game/progression/ages/AgeWindow.h"
#include "game/ui/windows/WindowsController.h"
#include "support/HeroTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

WINDOW_SAMPLE(AgeWindow, Stone) {
    window.Open(Age::StoneAge);
}

WINDOW_SAMPLE(AgeWindow, LongName) {
    window.Open(Age::WW2Age);
}

namespace {

using AgesTest = HeroTest;

TEST_F(AgesTest, TheAnnouncementOutlastsHideAllAndCallsBackOnceWhenDismissed) {
    LoadLocation();
    int calls = 0;
    AgeWindow::Instance()->Open(Age::IronAge, {Lifetime::OfRun(), [&] { ++calls; }});
    WindowsController::Instance()->HideAllWindows();
    Run(0.5);
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"[IronAge]", "Iron Age"}));
    EXPECT_EQ(calls, 0);

    Tap("AgeWindow/Continue");
    // Continue has already dismissed the window, so this further Close must not call back again.
    AgeWindow::Instance()->Close();
    EXPECT_EQ(calls, 1);
}

TEST_F(AgesTest, NoAgeFollowsTheLast) {
    LoadLocation();
    // Starts at an age the test never sets, so ending at WW2Age proves that the event was heard.
    // The value one past the last changes neither the age nor what was heard.
    Age heard = Age::MammalAge;
    DataManager::Instance()->AgeChanged.Subscribe(Lifetime::OfRun(), [&](Age age) { heard = age; });
    DataManager::Instance()->SetAge(Age::WW2Age);
    DataManager::Instance()->SetAge(static_cast<Age>(static_cast<int>(Age::WW2Age) + 1));
    EXPECT_EQ(DataManager::Instance()->Age(), Age::WW2Age);
    EXPECT_EQ(heard, Age::WW2Age);
}

TEST_F(AgesTest, AnObjectAppearsWithItsAge) {
    // Hut names no age and is expected from the Stone Age on; Forge waits for the Iron Age.
    LoadLocation("- {name: Hut, AgeGameObjectStatus: }\n- {name: Forge, AgeGameObjectStatus: {enableAge: IronAge}}");
    DataManager::Instance()->SetAge(Age::PrimalAge);
    EXPECT_FALSE(Object("Hut")->IsActive());
    DataManager::Instance()->SetAge(Age::StoneAge);
    EXPECT_TRUE(Object("Hut")->IsActive());
    EXPECT_FALSE(Object("Forge")->IsActive());
}

} // namespace
