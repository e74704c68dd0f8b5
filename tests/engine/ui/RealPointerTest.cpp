#include "engine/platform/Input.h"
#include "engine/ui/controls/Button.h"
#include "support/EngineTest.h"

#include <sanitizer/lsan_interface.h>

#include <csignal>
#include <cstdio>

namespace {

/// An X server of its own, which is the display of this process while it lasts.
class VirtualDisplay {
public:
    VirtualDisplay() : server(popen("echo $$; exec Xvfb -displayfd 1 -screen 0 540x960x24 -noreset 2>/dev/null", "r")) {
        int number = 0;
        if (!server || std::fscanf(server, "%d %d", &process, &number) != 2)
            throw std::runtime_error("Xvfb did not start");
        Set("DISPLAY", fmt::format(":{}", number));
        Set("SDL_VIDEODRIVER", "x11");
    }

    ~VirtualDisplay() {
        for (const auto& [name, value] : replaced)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        kill(process, SIGTERM);
        pclose(server);
    }

private:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        replaced.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }

    /// The system's bus and graphics libraries keep a few blocks for good.
    __lsan::ScopedDisabler ignoreLeaks;
    std::FILE* server;
    pid_t process = 0;
    std::vector<std::pair<const char*, std::optional<std::string>>> replaced;
};

/// The display comes first, so that it outlasts the engine.
class RealPointerTest : VirtualDisplay, public EngineTest {};

TEST_F(RealPointerTest, TheMouseClicksAButtonAndTheKeyboardSteers) {
    options.isHeadless = false;
    Relaunch();
    LoadScene(R"(
    - name: Screen
      Canvas:
      children: [{name: Buy, Rect: {anchor: TopRight, size: 200}, Panel: , Button: }])");
    int clicks = 0;
    Get<Button>("Buy")->Clicked.Subscribe(Lifetime::OfRun(), [&] { ++clicks; });
    Step(3);

    // The first click is where the button would be if y ran the wrong way.
    ASSERT_EQ(std::system("xdotool mousemove 490 910 click 1 mousemove 490 50 click 1 keydown d"), 0);
    EXPECT_TRUE(RunUntil([] { return Input::Axes() == Vec2(1, 0); }, 30));
    EXPECT_EQ(clicks, 1);
}

} // namespace
