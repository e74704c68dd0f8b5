/*
 * Draws a frame by running the functions that were registered for each pass with Renderer::Add.
 * DrawFrame and Capture share DrawAll, which draws the cameras one by one and then the screen
 * canvases on top. A camera with a RenderTexture draws straight into it; the others draw into the
 * Smoother's target, which is then copied to the screen. SetUp resets the main GL state before
 * each function, so one function's changes to it don't reach the next.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTexture.h"

namespace {

struct State {
    bool hasShadows = true;
    bool isSkipping = false;
    Renderer::FrameStats stats;
};
Global<State> state;

std::vector<void (*)(const DrawView&)>& FunctionsOf(DrawPass pass) {
    // Made on the first call, so Add works even while globals are being initialised.
    // ScreenCanvases must stay the last pass, as it sets the array's size.
    static std::array<std::vector<void (*)(const DrawView&)>, static_cast<int>(DrawPass::ScreenCanvases) + 1> passes;
    return passes.at(static_cast<std::size_t>(pass));
}

void SetUp(DrawPass pass) {
    (pass < DrawPass::WorldCanvases ? Gl::Enable : Gl::Disable)(GL_DEPTH_TEST);
    (pass == DrawPass::Opaque ? Gl::Disable : Gl::Enable)(GL_BLEND);
    // Only opaque things write depth; later passes before the canvases are tested against it but
    // don't hide one another.
    Gl::DepthMask(pass == DrawPass::Opaque);
    Gl::DepthFunc(GL_LEQUAL);
    Gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Expects colours already multiplied by their opacity: half-opaque white is 0.5 in all four
    // channels.
    Gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const GLenum test : {GL_CULL_FACE, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_POLYGON_OFFSET_FILL})
        Gl::Disable(test);
}

void Run(DrawPass pass, const DrawView& view) {
    for (const auto draw : FunctionsOf(pass)) {
        SetUp(pass);
        Log::Guard([&] { draw(view); });
    }
}

void Clear(Color color) {
    // glClear obeys the depth mask, colour mask and scissor test, which the last draw function may
    // have changed.
    SetUp(DrawPass::Opaque);
    Gl::ClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    Gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void BindScreen() {
    Gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    Gl::Viewport(0, 0, Display::Size().x, Display::Size().y);
}

/// The world is drawn here first, and has its edges smoothed on the way to the screen.
/// On a software rasteriser that costs a tenth of what four samples to a pixel do.
class Smoother {
public:
    const Gl::Target& Target() {
        // Also replaces the target after the window has changed size.
        if (!target || target->Size() != Display::Size())
            target.emplace(Display::Size());
        return *target;
    }

    void DrawToScreen() const {
        BindScreen();
        SetUp(DrawPass::ScreenCanvases);
        // SetUp turns blending on for this pass, but the picture has to replace what the screen
        // holds.
        Gl::Disable(GL_BLEND);
        shader.Use();
        // The size of one pixel when the picture spans 0 to 1: 1/800 by 1/600 for 800 by 600.
        shader.Set("texel", 1.f / Vec2(target->Size()));
        target->Picture().Bind();
        noVertices.Bind();
        // No buffer feeds these three vertices, so the vertex shader must work out their positions
        // itself.
        Gl::Draw(0, 3);
    }

private:
    Gl::Shader shader{"Smooth"};
    Gl::VertexArray noVertices;
    std::optional<Gl::Target> target;
};
Global<Smoother> smoother;

void DrawCamera(const Camera& camera) {
    const DrawView view{&camera, camera.ViewProjection(), camera.PixelSize()};
    const Ref<RenderTexture> texture = camera.TargetTexture();
    (texture ? texture->Target() : smoother->Target()).Bind();
    Clear(camera.Background());
    for (int pass = 0; pass < static_cast<int>(DrawPass::WorldCanvases); ++pass)
        Run(static_cast<DrawPass>(pass), view);
    // Canvases smooth their own edges, and their text must stay sharp.
    if (!texture)
        smoother->DrawToScreen();
    // Goes to the render texture, which is still bound, or to the screen, which DrawToScreen has
    // bound.
    Run(DrawPass::WorldCanvases, view);
}

void DrawAll() {
    // Cleared at the start, so the counts of a finished frame can be read until the next one.
    state->stats = {};
    for (const Ref<Camera>& camera : Camera::Drawing())
        DrawCamera(*camera);
    // With no main camera the screen is cleared to black, so that canvases don't land on old
    // contents.
    if (!Camera::Main()) {
        BindScreen();
        Clear({0, 0, 0, 1});
    }
    Run(DrawPass::ScreenCanvases, {.size = Display::Size()});
}

void DrawFrame() {
    if (!Display::IsOpen() || state->isSkipping)
        return;
    DrawAll();
    Display::Present();
}
REGISTER_SYSTEM(Phase::Draw, DrawFrame);

} // namespace

// The result lets a call serve as the initialiser of a variable.
bool Renderer::Add(DrawPass pass, void (*draw)(const DrawView&)) {
    FunctionsOf(pass).push_back(draw);
    return true;
}

bool Renderer::HasShadows() {
    return state->hasShadows;
}

void Renderer::SetShadows(bool areOn) {
    state->hasShadows = areOn;
}

void Renderer::SetSkippingFrames(bool isSkipping) {
    state->isSkipping = isSkipping;
}

bool Renderer::IsSkippingFrames() {
    return state->isSkipping;
}

Renderer::FrameStats& Renderer::Stats() {
    return state->stats;
}

Screenshot Renderer::Capture() {
    if (!Display::IsOpen())
        throw std::runtime_error("a headless run draws nothing; SDL_VIDEODRIVER=offscreen draws without a display");
    // Draws even while frames are skipped, and doesn't present, so the pixels are read before the
    // buffers swap.
    DrawAll();
    const glm::ivec2 size = Display::Size();
    std::vector<glm::u8vec4> bottomUp(static_cast<std::size_t>(size.x) * size.y);
    Gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());

    Screenshot shot{.size = size};
    // GL gives the bottom row first, so rows are copied from the end: for 2 by 3 pixels, 4-5, then
    // 2-3, then 0-1.
    for (auto rowEnd = bottomUp.end(); rowEnd != bottomUp.begin(); rowEnd -= size.x)
        shot.pixels.insert(shot.pixels.end(), rowEnd - size.x, rowEnd);
    return shot;
}

void Screenshot::Save(const std::string& file) const {
    // Always throws, so `image` is set wherever the code goes on after the catch.
    const auto fail = [&](std::string_view reason) {
        throw std::runtime_error(fmt::format("cannot write {}: {}", file, reason));
    };
    const Sdl::ImageFunctions* image = nullptr;
    try {
        image = &Sdl::ImageLibrary();
    } catch (const std::runtime_error& error) {
        fail(error.what());
    }
    // The picture library has loaded the window library.
    const Sdl::Functions& sdl = Sdl::Library();
    // This format leaves the fourth byte out: the window is opaque, whatever was blended into it.
    SDL_Surface* surface = sdl.CreateRGBSurfaceWithFormatFrom(const_cast<glm::u8vec4*>(pixels.data()), size.x, size.y,
                                                              32, size.x * 4, SDL_PIXELFORMAT_XBGR8888);
    // The surface borrows `pixels`, so freeing it leaves them intact. SDL_FreeSurface accepts the
    // null of a failed creation.
    const bool isSaved = surface && image->SavePNG(surface, file.c_str()) == 0;
    sdl.FreeSurface(surface);
    if (!isSaved)
        fail(sdl.GetError());
}
