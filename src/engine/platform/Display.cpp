/*
 * Opens the window and its GL context at start-up, then once a frame drains SDL's queue, acts on
 * quitting and pausing, and keeps the other events for whoever asks. All of it shares one global
 * state: Open fills it, Pump renews the events and sizes, and the Display functions read it. In a
 * headless run the window stays null, no events are fetched, and the size changes only through
 * Resize.
 */
#include "engine/platform/Display.h"

#include "engine/base/Frame.h"
#include "engine/base/Global.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Gl.h"
#include "engine/scene/Engine.h"

#if __has_feature(address_sanitizer)
// A graphics driver keeps some memory for good, which the leak check would report if the driver were unloaded.
extern "C" int dlclose(void*) noexcept {
    return 0;
}
#endif

namespace {

constexpr glm::ivec2 smallestWindow{240, 240};

struct State {
    // A headless run returns first and does not load SDL just to leave. Otherwise the context goes
    // before the window it was made for, and the subsystem last.
    ~State() {
        if (!hasVideo)
            return;
        const Sdl::Functions& sdl = Sdl::Library();
        if (context)
            sdl.GL_DeleteContext(context);
        if (window)
            sdl.DestroyWindow(window);
        sdl.QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool hasVideo = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    glm::ivec2 points{Application::Options().width, Application::Options().height};
    // One pixel to a point until Measure has asked the window. It copies `points`, so it must be
    // declared after it.
    glm::ivec2 pixels = points;
    bool isPaused = false;
    std::vector<SDL_Event> events;
    // The frame count at the last fetch, by which Pump knows a second call in the same frame.
    std::int64_t eventsFrame = -1;
};
Global<State> state;

[[noreturn]] void ThrowNoDisplay(std::string_view reason) {
    throw std::runtime_error(
        fmt::format("There is no display to open a window on ({}). Use --headless to run without one.", reason));
}

const Sdl::Functions& StartVideo() {
    const Sdl::Functions* loaded = nullptr;
    try {
        loaded = &Sdl::Library();
    } catch (const std::runtime_error& error) {
        ThrowNoDisplay(error.what());
    }
    const Sdl::Functions& sdl = *loaded;
    // The program has its own answer to an interrupt.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL by default asks an X11 window manager to stop compositing for its window; this leaves
    // compositing on.
    sdl.SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0)
        ThrowNoDisplay(sdl.GetError());
    // Set before the driver check, so that the destructor quits the subsystem even if that check
    // throws.
    state->hasVideo = true;

    // SDL falls back on drivers that show nothing, which a player would take for a hang.
    const std::string_view driver = sdl.GetCurrentVideoDriver();
    const char* wanted = sdl.GetHint(SDL_HINT_VIDEODRIVER);
    // A driver asked for by name is let through: with the hint at "dummy" the start goes on, while
    // without a hint the same driver throws.
    if ((driver == "offscreen" || driver == "dummy") && (!wanted || driver != wanted))
        ThrowNoDisplay("neither X11 nor Wayland answers");
    return sdl;
}

void Measure() {
    const Sdl::Functions& sdl = Sdl::Library();
    sdl.GetWindowSize(state->window, &state->points.x, &state->points.y);
    sdl.GL_GetDrawableSize(state->window, &state->pixels.x, &state->pixels.y);
    state->points = glm::max(state->points, 1);
    state->pixels = glm::max(state->pixels, 1);
}

void Open() {
    if (Application::Options().isHeadless)
        return;
    const Sdl::Functions& sdl = StartVideo();
    // SDL reads these attributes while it makes the window and the context, so they must be set
    // before both.
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        sdl.GL_SetAttribute(channel, 8);
    // The world is drawn into a target of its own.
    sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    state->window =
        sdl.CreateWindow("Korvath", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, state->points.x, state->points.y,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (state->window)
        state->context = sdl.GL_CreateContext(state->window);
    // Without a window no context is tried, so this one check covers both failures.
    if (!state->context)
        ThrowNoDisplay(fmt::format("OpenGL ES 3.0 is needed: {}", sdl.GetError()));
    try {
        // The context is current since its making, as looking up and calling GL functions needs.
        Gl::Load(sdl.GL_GetProcAddress);
    } catch (const std::runtime_error& error) {
        ThrowNoDisplay(fmt::format("OpenGL ES 3.0 is needed: {}", error.what()));
    }
    sdl.SetWindowMinimumSize(state->window, smallestWindow.x, smallestWindow.y);
    sdl.GL_SetSwapInterval(1);
    // The window may have been given another size than the one asked for.
    Measure();
}
REGISTER_SYSTEM(Phase::StartUp, Open);

void SetPaused(bool isPaused) {
    // The engine hears only of a change, so being minimized and then sent to the background pauses
    // it once.
    if (std::exchange(state->isPaused, isPaused) != isPaused)
        Engine::SetPaused(isPaused);
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: return SetPaused(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: return SetPaused(false);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST: return Engine::SetFocused(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    }
}

// Quitting and going to or from the background return early and so stay out of the list; whatever
// leaves the switch is kept for Events.
void Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: return Application::Quit();
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND: return SetPaused(event.type == SDL_APP_WILLENTERBACKGROUND);
    case SDL_WINDOWEVENT:
        // Passed on as well: input lets go of held keys and fingers when the focus is lost.
        HandleWindowEvent(event.window);
    }
    state->events.push_back(event);
}

void Pump() {
    // With 6 stored, the first call in frame 7 stores 7 and fetches; the next finds 7 and returns,
    // so the list is not emptied before others have read it.
    if (!state->window || std::exchange(state->eventsFrame, Time::FrameCount()) == Time::FrameCount())
        return;
    state->events.clear();
    for (SDL_Event event; Sdl::Library().PollEvent(&event);)
        Handle(event);
    Measure();
}
REGISTER_SYSTEM(Phase::Input, Pump);

} // namespace

bool Display::IsOpen() {
    return state->context != nullptr;
}

glm::ivec2 Display::Size() {
    return state->pixels;
}

// A real window shows its new size in Size only after a later Pump has measured it; a headless run
// has it at once.
void Display::Resize(glm::ivec2 size) {
    if (state->window)
        Sdl::Library().SetWindowSize(state->window, size.x, size.y);
    else
        state->points = state->pixels = glm::max(size, 1);
}

Vec2 Display::ToScreen(Vec2 windowPoint) {
    // In a window of 800 by 600 points and 1600 by 1200 pixels, (200, 150) is the share (0.25,
    // 0.25), which flips to (0.25, 0.75) and gives (400, 900).
    const Vec2 share = windowPoint / Vec2(state->points);
    return Vec2(share.x, 1 - share.y) * Vec2(state->pixels);
}

const std::vector<SDL_Event>& Display::Events() {
    Pump();
    return state->events;
}

void Display::Present() {
    Sdl::Library().GL_SwapWindow(state->window);
}
