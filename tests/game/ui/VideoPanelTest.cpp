/*
 * Checks a video panel that plays on a tap and goes back to its still, and a camera that can
 * render to a texture smaller than the screen. Both tests build a small scene from text, drive it
 * by taps and then read the frame number or the pixel size.
 */
#include "engine/effects/VideoPlayer.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/ui/video/VideoPlayerController.h"
#include "support/CoreTest.h"
#include "support/Interface.h"

namespace {

using VideoPanelTest = CoreTest;

TEST_F(VideoPanelTest, PlaysOnATapAndComesBackToItsStill) {
    LoadScene("- {name: Screen, Canvas: , children: [{name: Video, prefab: windows/parts/VideoPanel}]}");
    const Ref<VideoPlayer> player = Get<VideoPlayer>("Video");
    const auto setUp = [] {
        Get<VideoPlayerController>("Video")->Setup(Asset<VideoClip>("data/videos/Coins"), Get<RenderTexture>("Video"));
    };
    // Three ways to end a playback: a tap on the stop area, a fresh setup, and switching the
    // object off and on. Each must lead back to frame 1 with the play button in sight, which is
    // also where the next round starts.
    const std::function<void()> stops[] = {[] { Tap("Video/StopArea"); }, setUp,
                                           [] {
                                               Object("Video")->SetActive(false);
                                               Object("Video")->SetActive(true);
                                           }};
    setUp();
    for (const auto& stop : stops) {
        Step(2);
        Tap("Video/Play");
        Run(0.2);
        EXPECT_GT(player->CurrentFrame(), 1);
        EXPECT_FALSE(IsVisible("Video/Play"));
        stop();
        Run(0.2);
        EXPECT_EQ(player->CurrentFrame(), 1);
        EXPECT_TRUE(IsVisible("Video/Play"));
    }
}

TEST_F(VideoPanelTest, ACameraTextureIsAShareOfTheScreenWithHalvesRoundedToEven) {
    Display::Resize({1085, 2405});
    LoadScene(R"(
- {name: Eye, Camera: , RenderTexture: , CameraRenderState: {camera: ., targetTexture: .}}
- {name: Small, Canvas: , Toggle: {onSwitchedOn: [Eye.RenderToTexture], onSwitchedOff: [Eye.RenderToScreen]}}
)");
    Tap("Small");
    // A tenth of 1085 by 2405 is 108.5 by 240.5. Halves go to the even neighbour, giving 108 and
    // 240, where rounding up would give 109 and 241.
    EXPECT_EQ(Get<Camera>("Eye")->PixelSize(), glm::ivec2(108, 240));
    Tap("Small");
    EXPECT_EQ(Get<Camera>("Eye")->PixelSize(), glm::ivec2(1085, 2405));
}

} // namespace
