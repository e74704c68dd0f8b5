/*
 * Runs the camera's focus requests through simulated game time and checks where the live camera
 * looks, in which order the arrival callbacks fire and whether control comes back to the hero.
 * Batched requests are gathered into a tour, while an immediate one interrupts it. Each callback
 * writes its name to one shared list, so a test reads a tour's order from there. Waits are sums of
 * the blend and hold times, which makes them depend on both constants.
 */
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/camera/MainVcamProvider.h"
#include "game/ui/info/PopupWindow.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CameraFocusTest : public HeroTest {
protected:
    static constexpr float blend = 1.1f, hold = 2;

    CameraFocusTest() {
        LoadLocation(R"(
- {name: Near, position: [3, 0, 0]}
- {name: Beyond, position: [8, 0, 0]}
- {name: Behind, position: [-4, 0, 0]}
)");
    }

    static CameraStateController& Focus() { return *CameraStateController::Instance(); }
    static std::string Watched() { return Get<CameraRig>("Cameras/Camera")->Live()->Follow()->Name(); }

    OwnedCallback Note(std::string name) {
        return {Lifetime::OfRun(), [this, name] { arrivals.push_back(name); }};
    }
    void Batch(const std::string& name, bool isCanSkip = true) {
        Focus().FocusOnBatched(Object(name), Note(name), hold, true, isCanSkip);
    }
    void ShowNow(const std::string& name, float duration) {
        Focus().FocusOnIgnoring(Object(name), Note(name), duration, true, false);
    }
    void ExpectBackAtTheHero() {
        Run(blend);
        EXPECT_EQ(Watched(), "Hero");
        EXPECT_TRUE(Object("Joystick")->IsActive());
        EXPECT_FALSE(IsVisible("SkipTour"));
    }

    std::vector<std::string> arrivals;
};

TEST_F(CameraFocusTest, ATourWaitsForGameTimeAndGoesFromNearestToNearest) {
    PopupWindow::Instance()->Open("Title", "Text", "OK");
    Time::SetScale(0);
    for (const char* name : {"Behind", "Beyond", "Near"})
        Batch(name);
    Run(2);
    EXPECT_FALSE(Focus().IsFocused());

    Time::SetScale(1);
    Run(0.5);
    EXPECT_THAT(arrivals, IsEmpty());
    EXPECT_FALSE(PopupWindow::Instance()->IsVisible());
    EXPECT_FALSE(Object("Joystick")->IsActive());
    // With the half second above, 3.6 seconds have passed. Near took 1.1 of blend and 2 of hold,
    // so the camera has moved on. From Near at x = 3, Beyond at 8 is 5 away and Behind at -4 is 7
    // away, hence Beyond comes second.
    Run(blend + hold);
    EXPECT_EQ(Watched(), "Beyond");
    Run(2 * hold);
    EXPECT_THAT(arrivals, ElementsAre("Near", "Beyond", "Behind"));
    ExpectBackAtTheHero();
}

TEST_F(CameraFocusTest, AnImmediateFocusCutsInAndTheTourGoesOnAfterItsReturn) {
    Batch("Near");
    Batch("Beyond");
    Run(blend + 0.5);
    ShowNow("Behind", FocusTarget::untilReturned);
    // No frame has run since the request, so these calls are complete when it returns. Near, the
    // interrupted target, is expected twice.
    EXPECT_THAT(arrivals, ElementsAre("Near", "Near", "Behind"));
    Run(10);
    EXPECT_EQ(Watched(), "Behind");

    Focus().Return();
    Run(blend + hold);
    EXPECT_EQ(arrivals.back(), "Beyond");
    ExpectBackAtTheHero();
}

TEST_F(CameraFocusTest, AnOpenEndedFocusThatEndsBeforeTheCameraArrivesDoesNotComeBack) {
    ShowNow("Near", FocusTarget::untilReturned);
    Focus().Return();
    ExpectBackAtTheHero();

    ShowNow("Near", FocusTarget::untilReturned);
    ShowNow("Behind", FocusTarget::untilReturned);
    Run(blend);
    // Two open-ended requests are pending here, and one return must end both; the first must not
    // resume.
    Focus().Return();
    ExpectBackAtTheHero();
}

TEST_F(CameraFocusTest, SkippingRunsWhatWaitsAndLeavesNoTimerToDisturbTheNextFocus) {
    Batch("Near", false);
    Batch("Beyond");
    Batch("Behind");
    Run(blend + 1);
    EXPECT_FALSE(IsVisible("SkipTour"));
    // Now 3.7 seconds in, past Near's 3.1, the tour is at a target that may be skipped.
    Run(hold - 0.4);
    EXPECT_THAT(AuditInterface(), IsEmpty());
    Tap("SkipTour");
    EXPECT_THAT(arrivals, ElementsAre("Near", "Beyond", "Behind"));
    EXPECT_FALSE(Focus().IsFocused());

    Focus().FocusOn(Object("Near"), {}, hold, false, false);
    // This stops 0.3 seconds before the focus is due to end, so a timer left over from the skipped
    // tour would show by ending it early.
    Run(blend + hold - 0.3);
    EXPECT_EQ(Watched(), "Near");
    ExpectBackAtTheHero();
}

TEST_F(CameraFocusTest, ATargetThatIsGoneDoesNotStrandTheCamera) {
    // Stopped time holds the batch back, so its target is destroyed before the tour starts.
    Time::SetScale(0);
    Batch("Near");
    Object("Near")->Destroy();
    Step(2);
    Time::SetScale(1);
    Run(blend + hold);
    ExpectBackAtTheHero();
}

TEST_F(CameraFocusTest, TheCameraPullsBackWithTheHerosSpeed) {
    const MainVcamProvider& camera = *MainVcamProvider::Instance();
    SetStat(StatType::MoveSpeed, 10);
    Perform(Hand::PressKey(Key::W, 2.5));
    // The hero has stood for one frame, which closes a tenth of the gap.
    EXPECT_NEAR(camera.Distance(), 41, 0.1);
    EXPECT_NEAR(camera.SoftZoneWidth(), 0.19, 0.001);
    Run(3);
    EXPECT_NEAR(camera.Distance(), 32, 0.1);
    EXPECT_NEAR(camera.SoftZoneHeight(), 0.05, 0.001);
}

} // namespace
