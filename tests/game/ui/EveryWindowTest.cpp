#include "engine/platform/Display.h"
#include "engine/render/Renderer.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/paint/Sprite.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/ui/widgets/TabsWidget.h"
#include "game/ui/windows/WindowButtons.h"
#include "game/ui/windows/WindowOpenButton.h"
#include "game/ui/windows/WindowsController.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

#include <map>
#include <regex>
#include <set>

namespace {

using testing::IsEmpty;

/// Longer than a window's fade, a button's punch and most entrances.
constexpr double settleSeconds = 0.6;
constexpr int mostTapsToClose = 40;
/// The longest entrance, such as a window that slides into place.
constexpr double mostSecondsToSettle = 3;

struct ScreenShape {
    const char* name;
    glm::ivec2 size;
};

/// Each language's own words, the longest German and Russian ones among them, must fit wherever the English do.
constexpr std::array languages{"en", "ru", "de", "fr", "ja", "ko", "es", "it", "tr", "zh", "uk"};

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// A key in place of its text, or a marker that nobody filled in.
bool IsRaw(const std::string& text) {
    static const std::regex key(R"([\w.]*([a-z][A-Z][a-z]|[A-Za-z]{2}[._][A-Za-z]{2})[\w.]*)");
    static const std::regex marker(R"(<\w+>|\{\d)");
    static const std::regex bracketed(R"(\[(\w+_\w+)\])");
    if (std::regex_match(text, key) || std::regex_search(text, marker))
        return true;
    // A sprite reads as its name in brackets, and some names hold an underscore too.
    for (auto found = std::sregex_iterator(text.begin(), text.end(), bracketed); found != std::sregex_iterator();
         ++found)
        if (!Sprite::Exists((*found)[1]))
            return true;
    return false;
}

bool CanBeTapped(const Component& part) {
    const Ref<Control> control = part.Object().Get<Control>();
    return (!control || control->IsUsable()) && !Inspection::Find(part.Object().Path()).empty();
}

void TapOn(const Component& part) {
    Tap(part.Object().Path());
}

template <class Opener>
Ref<Component> FindOpener(Ref<AWindow> window) {
    for (const Ref<Opener>& opener : Scenes::FindAll<Opener>())
        if (opener->TargetWindow() == window && CanBeTapped(*opener))
            return opener;
    return nullptr;
}

/// Its close button or, if it has none, the frontmost thing in it that takes a tap.
Ref<Component> FindWayOut(const AWindow& window) {
    for (const Ref<WindowCloseButton>& button : window.Object().GetAllInChildren<WindowCloseButton>())
        if (CanBeTapped(*button))
            return button;
    Ref<Component> frontmost;
    for (const Ref<PointerHandler>& handler : window.Object().GetAllInChildren<PointerHandler>())
        if (CanBeTapped(*handler.As<Component>()))
            frontmost = handler.As<Component>();
    return frontmost;
}

/// Goes through the windows of the real game. `tools/screenshots` runs it with a renderer and keeps a picture of each.
class EveryWindowTest : public GameTest, public testing::WithParamInterface<std::tuple<ScreenShape, const char*>> {
protected:
    void SetUp() override {
        options.isHeadless = screenshotFolder.empty();
        options.width = Shape().size.x;
        options.height = Shape().size.y;
        options.language = std::get<1>(GetParam());
        EngineTest::Relaunch();
        Renderer::SetSkippingFrames(true);
        Boot();
        // The hero fights whatever strays near it, and a kill may drop an item whose reward covers the windows.
        for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>())
            spawner->PauseSpawning();
    }

    void Inspect(const std::string& name, const SceneObject& shown) {
        SCOPED_TRACE(name);
        Run(settleSeconds);
        EXPECT_TRUE(IsVisible(shown.Path()));
        EXPECT_THAT(AuditInterface(), IsEmpty());
        for (const std::string& text : VisibleTexts()) {
            EXPECT_FALSE(IsRaw(text)) << '"' << text << "\" is no text for a player";
            if (written)
                (*written)[name].insert(text);
        }
        if (!screenshotFolder.empty())
            Renderer::Capture().Save(
                fmt::format("{}/{}-{}-{}.png", screenshotFolder, Shape().name, std::get<1>(GetParam()), name));
    }

    /// By its button, if the screen has one that is not locked.
    static void Open(Ref<AWindow> window) {
        if (window->IsVisible())
            return;
        if (const Ref<Component> menuButton = FindOpener<WindowOpenButton>(window))
            TapOn(*menuButton);
        else if (const Ref<Component> button = FindOpener<SimpleWindowOpenButton>(window))
            TapOn(*button);
        else
            window->Open();
    }

    void Close(Ref<AWindow> window) {
        for (int taps = 0; window->IsVisible() && taps < mostTapsToClose; ++taps) {
            if (const Ref<Component> wayOut = FindWayOut(*window))
                TapOn(*wayOut);
            Run(settleSeconds);
        }
        ASSERT_FALSE(window->IsVisible()) << window->Object().Name() << " cannot be closed by tapping";
    }

    /// What the game has opened by itself, such as the first dialogue or the reward for the last window.
    void CloseAll() {
        const Ref<WindowsController> controller = WindowsController::Instance();
        for (std::size_t round = 0; round < 10 && controller->IsAnyWindowOpened(); ++round) {
            controller->HideAllWindows();
            for (const Ref<AWindow>& window : controller->Windows())
                Close(window);
        }
    }

    void Visit(Ref<AWindow> window, const WindowSample* sample) {
        const std::string name = window->Object().Name() + (sample ? "-" + sample->name : "");
        SCOPED_TRACE(name);
        if (sample)
            sample->fill(*window);
        Open(window);
        ASSERT_TRUE(window->IsVisible());
        ASSERT_TRUE(RunUntil([&] { return window->IsSettled(); }, mostSecondsToSettle)) << "it never comes to rest";
        Inspect(name, window->Object());
        for (const Ref<TabsButton>& tab : window->Object().GetAllInChildren<TabsButton>()) {
            if (!tab || !CanBeTapped(*tab))
                continue;
            TapOn(*tab);
            Inspect(name + "-" + tab->Object().Name(), window->Object());
        }
        Close(window);
        CloseAll();
    }

    /// The display, then each window with each of its samples and tabs.
    void VisitAll() {
        Run(settleSeconds);
        CloseAll();
        Inspect("Hud", *Object("Hud"));
        for (const Ref<AWindow>& window : WindowsController::Instance()->Windows()) {
            if (window->Object().Name().find(Setting("KORVATH_WINDOW")) == std::string::npos)
                continue;
            const AWindow& ofClass = *window;
            std::vector<const WindowSample*> samples;
            for (const WindowSample& sample : WindowSample::All())
                if (*sample.type == typeid(ofClass))
                    samples.push_back(&sample);
            if (samples.empty())
                samples.push_back(nullptr);
            for (const WindowSample* sample : samples)
                EXPECT_NO_THROW(Visit(window, sample)) << window->Object().Name();
        }
    }

    static const ScreenShape& Shape() { return std::get<0>(GetParam()); }

    const std::string screenshotFolder = Setting("KORVATH_SCREENSHOTS");
    /// Where each look's texts are kept, by the look's name, if anywhere.
    std::map<std::string, std::set<std::string>>* written = nullptr;
};

TEST_P(EveryWindowTest, OpensLooksRightAndClosesByTaps) {
    ASSERT_EQ(Display::Size(), Shape().size);
    for (const Ref<AWindow>& window : WindowsController::Instance()->Windows())
        EXPECT_TRUE(window->IsVisible() || !IsVisible(window->Object().Path()))
            << window->Object().Name() << " flashes";
    VisitAll();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EveryWindowTest,
    testing::Combine(testing::Values(ScreenShape{"portrait", {540, 960}}, ScreenShape{"tall", {1080, 2400}},
                                     ScreenShape{"landscape", {1280, 720}}),
                     testing::ValuesIn(languages)),
    [](const auto& info) { return fmt::format("{}_{}", std::get<0>(info.param).name, std::get<1>(info.param)); });

/// Words that read the same in English and German, names among them.
const std::set<std::string> sharedWords{"VIP",     "Altar",     "Fusion",     "Regeneration", "Ring",     "Team",
                                        "Tickets", "Gold",      "Shop",       "Vibration",    "Religion", "Element",
                                        "Petball", "Elementie", "Elementies", "USD"};
/// Texts that stay as they are in German: each language's own name in the settings, and a store price that has not
/// come, whose design leaves it English.
const std::set<std::string> keptTexts{"English",  "Deutsch", "Français",   "Español",
                                      "Italiano", "Türkçe",  "updating..", "ERROR"};
/// By the look that shows them: a control panel's task, which its design leaves English, and what the samples give
/// as data.
const std::multimap<std::string, std::string> keptInLook{
    {"ControlPanelWindow", "Defeat the elemental"},
    {"RewardWindow", "Defeat the boars"},
    {"RewardWindow", "A new island"},
    {"PopupWindow", "All done"},
    {"PopupWindow", "Your purchases have been restored."},
    {"PopupWindow", "Great"},
    {"ChancesInfoWindow", "Tier"},
    {"ChancesInfoWindow", "Second tier"},
    {"ControlPanelRewardWindow", "Apply"},
    {"ControlPanelRewardWindow", "Adds a part to the pet fusion machine"},
    {"ControlPanelRewardWindow", "Opens the bridge to the windy islands of the far north"}};

bool IsKept(const std::string& look, const std::string& text) {
    if (keptTexts.contains(text) || (look.starts_with("ChancesInfoWindow") && text.starts_with("Tier ")))
        return true;
    return std::ranges::any_of(keptInLook, [&](const auto& kept) {
        return (look == kept.first || look.starts_with(kept.first + "-")) && text == kept.second;
    });
}

/// Whether a text says something in words that only English has. A number's own letters, as in "1.5K" or "58m", are
/// no words.
bool SpeaksEnglish(const std::string& text) {
    static const std::regex word(R"([A-Za-z]{2,})");
    static const std::regex notWords(R"(\[\w+\]|\d[A-Za-z]+)");
    const std::string bare = std::regex_replace(text, notWords, " ");
    for (auto found = std::sregex_iterator(bare.begin(), bare.end(), word); found != std::sregex_iterator(); ++found)
        if (!sharedWords.contains(found->str()))
            return true;
    return false;
}

/// Every window in English and then, the language switched as the settings do, in German.
class GermanTest : public EveryWindowTest {};

TEST_P(GermanTest, LeavesNoEnglishTextInAnyWindow) {
    std::map<std::string, std::set<std::string>> english, german;
    written = &english;
    VisitAll();
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    written = &german;
    VisitAll();
    for (const auto& [look, texts] : german) {
        // The info window's descriptions, and the single stat's name and value, are English in every language.
        if (look.starts_with("InfoWindow") || look.starts_with("SingleStatWindow"))
            continue;
        for (const std::string& text : texts)
            EXPECT_FALSE(english[look].contains(text) && SpeaksEnglish(text) && !IsKept(look, text))
                << look << ": \"" << text << "\" is English in German";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GermanTest, testing::Values(std::tuple(ScreenShape{"portrait", {540, 960}}, "en")),
                         [](const auto&) { return std::string("portrait"); });

} // namespace
