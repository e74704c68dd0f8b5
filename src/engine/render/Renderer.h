#pragma once

#include "engine/base/Frame.h"
#include "engine/base/Math.h"

#include <cstdint>
#include <string>
#include <vector>

class Camera;

/// The steps of a picture, in order. Each function of a pass starts from the GL state named here, with no culling,
/// scissor or stencil test, and need not restore it. Blending is for colours multiplied by their opacity.
enum class DrawPass {
    Opaque,         ///< Depth is tested and written; no blending.
    Water,          ///< Depth is tested only; blending.
    Shadows,        ///< The same state.
    Transparent,    ///< See-through models. The same state.
    Effects,        ///< Particles, trails and lines. The same state.
    WorldCanvases,  ///< No depth; blending.
    ScreenCanvases, ///< The same state. Once a frame, also when there is no camera.
};

/// What a pass draws for. All but the last run once for each camera.
struct DrawView {
    /// Null in DrawPass::ScreenCanvases.
    const Camera* camera = nullptr;
    Mat4 viewProjection{1};
    /// Of the viewport, in pixels.
    glm::ivec2 size{};
};

/// Makes `function(const DrawView&)` run in a pass. It only draws: frames are skipped, and a screenshot draws again.
#define REGISTER_DRAW(pass, function) [[maybe_unused]] static const bool UNIQUE_NAME = Renderer::Add(pass, function)

/// A picture in memory: four bytes to a pixel, from the top row down.
struct Screenshot {
    /// As PNG. Throws if it cannot.
    void Save(const std::string& file) const;

    glm::ivec2 size{};
    std::vector<glm::u8vec4> pixels;
};

/// Draws each frame, if there is a window.
namespace Renderer {

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
};

bool Add(DrawPass pass, void (*draw)(const DrawView&));

bool HasShadows();
void SetShadows(bool areOn);

/// For runs that nobody watches: only Capture draws.
void SetSkippingFrames(bool isSkipping);
bool IsSkippingFrames();
/// Draws the game as it stands. Throws in a headless run.
Screenshot Capture();

/// Of the frame drawn last.
FrameStats& Stats();

} // namespace Renderer
