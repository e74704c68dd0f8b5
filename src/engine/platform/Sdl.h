#pragma once

// The window library and its picture files, loaded when the game first needs them. For source files only.

#include "engine/platform/SharedLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Sdl {

/// The functions of the window library that the engine calls.
struct Functions {
    SharedLibrary library{"libSDL2-2.0.so.0", "the window library"};
    LIBRARY_FUNCTION(SDL_, AddEventWatch);
    LIBRARY_FUNCTION(SDL_, CloseAudioDevice);
    LIBRARY_FUNCTION(SDL_, CreateRGBSurfaceWithFormatFrom);
    LIBRARY_FUNCTION(SDL_, CreateWindow);
    LIBRARY_FUNCTION(SDL_, DelEventWatch);
    LIBRARY_FUNCTION(SDL_, DestroyWindow);
    LIBRARY_FUNCTION(SDL_, FreeSurface);
    LIBRARY_FUNCTION(SDL_, GetCurrentVideoDriver);
    LIBRARY_FUNCTION(SDL_, GetError);
    LIBRARY_FUNCTION(SDL_, GetHint);
    LIBRARY_FUNCTION(SDL_, GetTouchDeviceType);
    LIBRARY_FUNCTION(SDL_, GetWindowSize);
    LIBRARY_FUNCTION(SDL_, GL_CreateContext);
    LIBRARY_FUNCTION(SDL_, GL_DeleteContext);
    LIBRARY_FUNCTION(SDL_, GL_GetDrawableSize);
    LIBRARY_FUNCTION(SDL_, GL_GetProcAddress);
    LIBRARY_FUNCTION(SDL_, GL_SetAttribute);
    LIBRARY_FUNCTION(SDL_, GL_SetSwapInterval);
    LIBRARY_FUNCTION(SDL_, GL_SwapWindow);
    LIBRARY_FUNCTION(SDL_, HapticClose);
    LIBRARY_FUNCTION(SDL_, HapticOpen);
    LIBRARY_FUNCTION(SDL_, HapticRumbleInit);
    LIBRARY_FUNCTION(SDL_, HapticRumblePlay);
    LIBRARY_FUNCTION(SDL_, InitSubSystem);
    LIBRARY_FUNCTION(SDL_, IsTextInputActive);
    LIBRARY_FUNCTION(SDL_, NumHaptics);
    LIBRARY_FUNCTION(SDL_, OpenAudioDevice);
    LIBRARY_FUNCTION(SDL_, OpenURL);
    LIBRARY_FUNCTION(SDL_, PauseAudioDevice);
    LIBRARY_FUNCTION(SDL_, PollEvent);
    LIBRARY_FUNCTION(SDL_, QuitSubSystem);
    LIBRARY_FUNCTION(SDL_, RWclose);
    LIBRARY_FUNCTION(SDL_, RWFromConstMem);
    LIBRARY_FUNCTION(SDL_, SetHint);
    LIBRARY_FUNCTION(SDL_, SetWindowMinimumSize);
    LIBRARY_FUNCTION(SDL_, SetWindowSize);
    LIBRARY_FUNCTION(SDL_, StartTextInput);
    LIBRARY_FUNCTION(SDL_, StopTextInput);
};

/// Those of its picture library, which reads SVG and writes PNG.
struct ImageFunctions {
    SharedLibrary library{"libSDL2_image-2.0.so.0", "the picture library"};
    LIBRARY_FUNCTION(IMG_, LoadSVG_RW);
    LIBRARY_FUNCTION(IMG_, SavePNG);
};

/// These load it on the first call, and throw std::runtime_error if it cannot be loaded.
inline const Functions& Library() {
    return LoadOnce<Functions>();
}
inline const ImageFunctions& ImageLibrary() {
    return LoadOnce<ImageFunctions>();
}

} // namespace Sdl
