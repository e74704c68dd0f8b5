#pragma once

#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

#include <cstdlib>

/// Runs the engine with the real renderer on a small screen that nobody sees. Only Renderer::Capture draws.
class DrawingTest : public EngineTest {
protected:
    static constexpr int screenSide = 240;

    DrawingTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        options.isHeadless = false;
        options.width = options.height = screenSide;
        Relaunch();
        Renderer::SetSkippingFrames(true);
    }
    ~DrawingTest() override { unsetenv("SDL_VIDEODRIVER"); }

    static std::string Hex(glm::u8vec4 pixel) { return fmt::format("{:02X}{:02X}{:02X}", pixel.r, pixel.g, pixel.b); }
};
