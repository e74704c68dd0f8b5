/*
 * Checks how windows open, close, cover one another and hide the HUD, how menu buttons unlock and
 * carry badges, and how tabs switch pages. The scene is built from text with small window, tab and
 * condition classes that record their hooks or can be completed by hand. Taps and direct calls go
 * in, and logs, alphas, badges and visible texts are read back. Saved state is tested by a
 * relaunch, after which the scene has to be loaded again.
 */
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/saves/SavesManager.h"
#include "game/ui/widgets/NotificationTag.h"
#include "game/ui/widgets/TabsWidget.h"
#include "game/ui/windows/AWindowTab.h"
#include "game/ui/windows/WindowOpenButton.h"
#include "game/ui/windows/WindowsController.h"
#include "support/CoreTest.h"
#include "support/Interface.h"
#include "support/LogWatch.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using TagState = NotificationTag::TagState;

/// Notes the hooks that it gets.
class NotingWindow : public AWindow {
public:
    static void Describe(Fields<NotingWindow>& fields);

    bool IsSparedByHideAll() const override { return isSpared; }
    // Hands over the log and leaves it empty, so each check sees only what came since the last
    // one.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    int updates = 0;

private:
    // A faulty window throws before it subscribes, so it never logs Opened or Closed.
    void OnAwake() override {
        AWindow::OnAwake();
        Fail();
        Opened.Subscribe(this, [this] { log.emplace_back("Opened"); });
        Closed.Subscribe(this, [this] { log.emplace_back("Closed"); });
    }
    void OnStart() override {
        Fail();
        log.emplace_back("OnStart");
    }
    void OnUpdate() override {
        // Throws before counting, so updates holds only the frames that went through.
        Fail();
        ++updates;
    }
    // The base class is disposed of first, so the error comes after its clean-up is done.
    void OnDispose() override {
        AWindow::OnDispose();
        Fail();
    }
    void Fail() const {
        if (isFaulty)
            throw std::runtime_error("broken");
    }
    void OnOpen() override { log.emplace_back("OnOpen"); }
    void OnClose() override { log.emplace_back("OnClose"); }

    bool isSpared = false;
    bool isFaulty = false;
    std::vector<std::string> log;
};

REGISTER_COMPONENT(NotingWindow) {
    fields.Base<AWindow>();
    fields.Optional("isSpared", &NotingWindow::isSpared);
    fields.Optional("isFaulty", &NotingWindow::isFaulty);
    fields.Optional("isUpdating", &NotingWindow::isUpdating);
}

/// Notes whether it has had its first frame.
class StartNote : public Component {
public:
    static void Describe(Fields<StartNote>& fields);
    bool hasStarted = false;

private:
    void OnFirstFrame() override { hasStarted = true; }
};

REGISTER_COMPONENT(StartNote) {}

// Adds nothing to its base: it exists so that the scene's text can name a concrete tabbed window.
class PlainTabbedWindow : public ATabbedWindow {
public:
    static void Describe(Fields<PlainTabbedWindow>& fields);
};

REGISTER_COMPONENT(PlainTabbedWindow) {
    fields.Base<ATabbedWindow>();
}

// A page without behaviour of its own, for the base class's visibility and badge requests.
class PlainTab : public AWindowTab {
public:
    static void Describe(Fields<PlainTab>& fields);
};

REGISTER_COMPONENT(PlainTab) {}

// Shared by the conditions, which enter themselves by id, and by Meet(), which looks them up. It
// is not part of the scene, so it is there before a scene is loaded and after one is gone.
Global<std::map<std::string, std::function<void()>>> completers;

/// A condition that the test meets by its id.
class ManualCondition : public AUnlockCondition {
public:
    static void Describe(Fields<ManualCondition>& fields);

    // Replaces an earlier entry with the same id, so after a reload the id completes the new
    // condition and not the one from the old scene.
    void Initialize(const std::string& newId) override {
        AUnlockCondition::Initialize(newId);
        (*completers)[newId] = [self = Ref(this)] { self->Complete(); };
    }
};

REGISTER_TYPE(ManualCondition) {
    fields.Base<AUnlockCondition>();
}

class WindowsTest : public CoreTest {
protected:
    WindowsTest() { Load(); }

    // Needed again after each relaunch, because it also points a and b at the windows of the new
    // scene.
    void Load() {
        // The layers are drawn in the order 10, 20, 30. A is tall and B is not, so B in front of A
        // leaves A's ribbon standing out. D has a dark panel and Story has none. A gets updates
        // and B does not. The menu button's two conditions get the ids Menu0 and Menu1.
        LoadScene(R"(
- name: Hud
  Canvas:
  children:
    - name: Menu
      prefab: windows/parts/MenuButton
      Rect: {anchor: BottomRight, margin: 40}
      with:
        window: /A
        icon: Bag
        unlock:
          - {type: ManualCondition, customDescription: Settings Sound}
          - {type: ManualCondition, customDescription: SettingsMusic}
    - {name: PagesButton, prefab: windows/parts/MenuButton, with: {window: /Pages, icon: Map}}
- name: Windows
  children:
    - name: Screens
      Canvas: {order: 10}
      children:
        - prefab: windows/parts/Dimmer
        - {name: A, prefab: windows/parts/Window, with: {height: 1200}, NotingWindow: {isUpdating: true}}
        - {name: B, prefab: windows/parts/Window, NotingWindow: }
        - name: Pages
          prefab: windows/parts/Window
          PlainTabbedWindow: {tabsWidget: Strip, tabs: [FirstPage, SecondPage, ThirdPage], titleText: Pages/Ribbon/Title}
          children:
            - name: Strip
              prefab: windows/parts/Tabs
              children:
                - {name: First, prefab: windows/parts/Tab, with: {text: One}}
                - {name: Second, prefab: windows/parts/Tab, with: {text: Two}}
                - {name: Third, prefab: windows/parts/ElementTab}
            - {name: FirstPage, PlainTab: , Label: {text: Page one}}
            - {name: SecondPage, PlainTab: , Label: {text: Page two}}
            - {name: ThirdPage, PlainTab: , Label: {text: Page three}}
    - name: Popups
      Canvas: {order: 20}
      children:
        - prefab: windows/parts/Dimmer
        - {name: C, prefab: windows/parts/Window, NotingWindow: }
    - name: Overlays
      Canvas: {order: 30}
      children:
        - {name: D, Canvas: , CanvasGroup: , Panel: {color: dim}, NotingWindow: }
        - {name: Story, Canvas: , CanvasGroup: , NotingWindow: {isSpared: true}, children: [{name: Note, StartNote: }]}
- {name: Controller, WindowsController: {windowsRoot: Windows, hudObjects: [Hud]}}
)");
        a = Get<NotingWindow>("A");
        b = Get<NotingWindow>("B");
    }

    static float Alpha(const char* window) { return Get<CanvasGroup>(window)->Alpha(); }
    static TagState BadgeOf(const std::string& name) { return Get<NotificationTag>(name + "/Badge")->State(); }
    // An id that no condition has entered throws here, which ends the test instead of passing
    // unnoticed.
    static void Meet(const char* id) { completers->at(id)(); }

    /// What holding the object brings up.
    std::vector<std::string> HintOf(const std::string& name) {
        // The hint is read while the finger is still down, after one frame for it to come up.
        Perform(Hand::Press(name));
        Step();
        EXPECT_THAT(AuditInterface(), IsEmpty());
        auto texts = VisibleTexts(name + "/Hint");
        Perform(Hand::Release());
        Run(3); // a tap is a short hold: the text stays a moment to be read
        EXPECT_FALSE(IsVisible(name + "/Hint"));
        return texts;
    }

    Ref<NotingWindow> a, b;
};

TEST_F(WindowsTest, WindowsStartWithoutBeingSeenAndCloseSilently) {
    // In this first frame the closed windows are still active, so that their children get their
    // start.
    Step();
    EXPECT_TRUE(Get<StartNote>("Story/Note")->hasStarted);
    EXPECT_FALSE(Object("Story")->IsActive()) << "it goes out once its children have started";
    for (int frame = 1; frame < 6; ++frame, Step())
        EXPECT_FALSE(IsVisible("Screens/Frame") || IsVisible("Dimmer")) << frame;
    EXPECT_FALSE(a->Object().IsActive());
    // No OnClose or Closed here: going out at the start is not a closing.
    EXPECT_THAT(a->TakeLog(), ElementsAre("OnStart"));
    // One step above and five in the loop. A is counted in all six although its object is inactive
    // by the end, and B in none because it does not ask for updates.
    EXPECT_EQ(a->updates, 6);
    EXPECT_EQ(b->updates, 0);
}

using FaultyWindowsTest = CoreTest;

TEST_F(FaultyWindowsTest, AreLoggedAtTheirPathsWhileTheOthersStillGetEveryHook) {
    LoadScene(R"(
- name: Windows
  children:
    - {name: Broken, Canvas: , CanvasGroup: , NotingWindow: {isFaulty: true, isUpdating: true}}
    - {name: Sound, Canvas: , CanvasGroup: , NotingWindow: {isUpdating: true}}
- {name: Controller, WindowsController: {windowsRoot: Windows}}
)");
    Step(3);
    const Ref<NotingWindow> sound = Get<NotingWindow>("Sound");
    EXPECT_THAT(sound->TakeLog(), ElementsAre("OnStart"));
    EXPECT_EQ(sound->updates, 3);
    sound->Open();
    Step();
    EXPECT_THAT(sound->TakeLog(), testing::Contains("Opened"));
    // One error from OnAwake, one from OnStart and four from OnUpdate, for the 3 + 1 frames
    // stepped. A hook that throws does not stop the later ones from being called.
    EXPECT_EQ(LogWatch::TakeErrors("Windows/Broken"), 1 + 1 + 4);
    Quit();
    // The last error comes from OnDispose, which runs as the game quits.
    EXPECT_EQ(LogWatch::TakeErrors("Windows/Broken"), 1);
}

TEST_F(WindowsTest, AFadeTurnsRoundWhereItIsEvenWhileTheGameStandsStill) {
    Run(1);
    a->TakeLog();
    Time::SetScale(0);
    a->Open();
    // Opening an open window does nothing, and neither does closing a closed one below: the log at
    // the end has one pair for each change.
    a->Open();
    Step(1, 0.125f);
    EXPECT_NEAR(Alpha("A"), 0.75f, 1e-4);

    a->Close();
    a->Close();
    // The window stops taking taps as soon as it is told to close, while it is still three
    // quarters visible.
    EXPECT_FALSE(Pointer::HitTest({300, 0}));
    // The fade out starts from 0.75 and not from 1. This step is half of 0.75 * 0.125 seconds,
    // after which a quarter of the 0.75 is left, about 0.19.
    Step(1, 0.75f * 0.125f / 2);
    EXPECT_NEAR(Alpha("A"), 0.75f / 4, 1e-4);

    a->Open();
    Run(1);
    EXPECT_TRUE(IsVisible("A"));
    // Opened and Closed come with the call and not at the end of the fade, since both are here
    // although the first two fades were cut short.
    EXPECT_THAT(a->TakeLog(), ElementsAre("OnOpen", "Opened", "OnClose", "Closed", "OnOpen", "Opened"));
}

TEST_F(WindowsTest, TheHudAndTheDimmerWaitForTheLastWindow) {
    b->Open();
    a->Open();
    Tap("A/Close"); // opened last, so it is in front
    // Asking for the HUD while B is open has no effect: it stays hidden until no window is left.
    WindowsController::Instance()->ShowAllHUDObjects();
    EXPECT_TRUE(b->IsVisible() && IsVisible("Dimmer") && WindowsController::Instance()->IsHudHidden());
    EXPECT_FALSE(a->IsVisible() || IsVisible("Hud"));

    a->Open();
    // One tap on the dimmer closes both open windows, not just the one in front.
    Tap("Dimmer");
    EXPECT_FALSE(a->IsVisible() || b->IsVisible() || IsVisible("Dimmer"));
    EXPECT_TRUE(IsVisible("Hud"));
}

/// A short window in front of a tall one, in its layer or in a later one, or a backdrop that darkens the screen, covers
/// the ribbon and the close button that stand out above it, and gives them back as it closes. A story's panel, which
/// darkens nothing, leaves them. Covered, the close button takes no tap where it stood.
TEST_F(WindowsTest, AWindowInFrontCoversTheRibbonAndTheCloseButtonOfTheOnesBehind) {
    // B shares A's layer, C is in a later one, D is the dark backdrop and Story is the panel that
    // covers nothing.
    for (const char* front : {"B", "C", "D", "Story"}) {
        const bool covers = front != std::string("Story");
        a->Open();
        Get<AWindow>(front)->Open();
        Run(0.5);
        // A covered window must lose both parts, while behind Story at least one has to stay in
        // sight.
        EXPECT_EQ(IsVisible("A/Ribbon") || IsVisible("A/Close"), !covers) << front;
        if (covers) {
            // The tap goes to the place on the screen, because the button itself is hidden. If the
            // button still took it, A would close.
            Perform(Hand::TapAt(Rect::Of(*Object("A/Close")).ScreenBounds().Center()));
            EXPECT_TRUE(a->IsVisible()) << front;
        }
        Get<AWindow>(front)->Close();
        Run(0.5);
        EXPECT_TRUE(IsVisible("A/Ribbon")) << front;
        Tap("A/Close");
        EXPECT_FALSE(a->IsVisible()) << front;
        Run(0.5);
    }
}

TEST_F(WindowsTest, HidingAllSparesThoseThatAsk) {
    const auto story = Get<NotingWindow>("Story");
    story->Open();
    // Story is open but brings no dimmer with it.
    EXPECT_FALSE(IsVisible("Dimmer"));
    a->Open();
    WindowsController::Instance()->HideAllWindows();
    EXPECT_TRUE(story->IsVisible());
    // The HUD stays away because the spared story is still open.
    EXPECT_FALSE(a->IsVisible() || IsVisible("Hud"));
}

TEST_F(WindowsTest, ALockedButtonNamesWhatIsMissingAndKeepsItsBadgeForLater) {
    Step();
    // Both requests come while the button is locked. It shows no badge until it opens, but must
    // not forget them.
    a->RequestReminder();
    a->RequestNotification();
    // Of two unmet conditions only the first is named. Once Menu0 is met, the hint moves on to the
    // second.
    EXPECT_THAT(HintOf("Menu"), ElementsAre("Sound"));
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    EXPECT_THAT(HintOf("Menu"), ElementsAre("Ton"));
    Meet("Menu0");
    EXPECT_THAT(HintOf("Menu"), ElementsAre("Musik"));
    EXPECT_FALSE(a->IsVisible());
    EXPECT_EQ(BadgeOf("Menu"), TagState::Disabled);

    Meet("Menu1");
    // The notification outranks the reminder that was asked for first.
    EXPECT_EQ(BadgeOf("Menu"), TagState::Main);
    EXPECT_FALSE(IsVisible("Menu/Lock"));
    Tap("Menu");
    EXPECT_TRUE(a->IsVisible());
}

TEST_F(WindowsTest, ConditionsAndTheUnlockingAreSavedUntilAPrestige) {
    // Load() comes after the relaunch because the new run starts without the test's scene, and the
    // step lets its objects start.
    const auto restart = [this] {
        Relaunch();
        Load();
        Step();
    };
    Step();
    Meet("Menu1");
    EXPECT_EQ(Preferences::GetString("UnlockConditionStateMenu1"), "True");
    // Each condition is saved by itself: after this restart Menu0 alone is enough to open the
    // button.
    restart();
    Meet("Menu0");
    EXPECT_EQ(Preferences::GetString("OpenButtonLockStateMenu"), "True");
    SavesManager::Instance()->DeleteAllUnpersistent();
    // The restart shows that the lock is read from what was saved and that the deletion has
    // reached it.
    restart();
    EXPECT_TRUE(IsVisible("Menu/Lock"));
}

TEST_F(WindowsTest, TabsSwitchPagesButALockedOneOnlyExplainsItself) {
    // Tabs are counted from 0, so index 2 is Third. Its element gives the hint below its wording.
    Get<TabsWidget>("Strip")->SetTabName(2, ElementType::Water);
    Get<TabsWidget>("Strip")->SetTabAvailability(2, false);
    Tap("PagesButton");
    Run(0.5);
    EXPECT_TRUE(IsVisible("FirstPage") && IsVisible("First/Chosen"));
    Tap("Second");
    Run(0.5);
    EXPECT_THAT(HintOf("Third"), ElementsAre("Defeat the Water boss to unlock"));
    // The title names the chosen tab, and asking the locked one for its hint has changed neither
    // the title nor the page.
    EXPECT_THAT(VisibleTexts("Pages/Ribbon"), ElementsAre("Two"));
    EXPECT_TRUE(IsVisible("SecondPage") && Get<PlainTab>("SecondPage")->IsVisible());
    EXPECT_FALSE(IsVisible("FirstPage") || IsVisible("ThirdPage") || Get<PlainTab>("FirstPage")->IsVisible());
}

TEST_F(WindowsTest, TheMenuButtonShowsTheMostUrgentBadgeOfTheTabs) {
    // In the order first tab, second tab, menu button. The window itself stays closed, so the
    // badges must reach the button without its being opened.
    const auto badges = [] { return std::vector{BadgeOf("First"), BadgeOf("Second"), BadgeOf("PagesButton")}; };
    using enum TagState;
    Get<PlainTab>("SecondPage")->RequestNotification();
    Get<PlainTab>("FirstPage")->RequestReminder();
    EXPECT_THAT(badges(), ElementsAre(Reminder, Main, Main));
    Get<PlainTab>("SecondPage")->CancelNotification();
    // With the notification gone, the button falls back to the next most urgent badge, the first
    // tab's reminder.
    EXPECT_THAT(badges(), ElementsAre(Reminder, Disabled, Reminder));
    EXPECT_TRUE(IsVisible("PagesButton/Reminder"));
    // Cancelling clears a reminder as well as a notification, and with no request left the badge
    // disappears.
    Get<PlainTab>("FirstPage")->CancelNotification();
    EXPECT_FALSE(IsVisible("PagesButton/Badge"));
}

} // namespace
