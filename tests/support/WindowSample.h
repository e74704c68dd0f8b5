#pragma once

#include "engine/base/Frame.h"
#include "game/ui/windows/AWindow.h"

#include <string>
#include <vector>

/// Begins a function that gives `window` something to show, for the test that opens every window. It may open the
/// window itself. A window can have several samples, and one that needs no data needs none.
///
///     WINDOW_SAMPLE(InfoWindow, Counter) { window.SetData(infoTopic::Cumsum); }
#define WINDOW_SAMPLE(Window, Name)                                                                                    \
    static void Fill##Window##Name(Window&);                                                                           \
    [[maybe_unused]] static const bool UNIQUE_NAME = WindowSample::Add<Window, Fill##Window##Name>(#Name);             \
    static void Fill##Window##Name([[maybe_unused]] Window& window)

/// One way to fill the windows of one class.
struct WindowSample {
    static std::vector<WindowSample>& All() {
        static std::vector<WindowSample> samples;
        return samples;
    }

    template <class Window, void (*Fill)(Window&)>
    static bool Add(const char* name) {
        All().push_back({name, &typeid(Window), [](AWindow& window) { Fill(static_cast<Window&>(window)); }});
        return true;
    }

    std::string name;
    const std::type_info* type;
    void (*fill)(AWindow&);
};
