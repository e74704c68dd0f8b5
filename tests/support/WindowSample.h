#pragma once

#include "engine/base/Frame.h"
#include "engine/data/Assets.h"
#include "engine/scene/Scene.h"
#include "game/ui/windows/AWindow.h"
#include "support/Interface.h"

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

/// For a sample whose window shows something of the world: starts scene text beside the location, and returns the first
/// `T` in it.
template <class T>
Ref<T> LoadSample(std::string sceneText) {
    const std::string path = fmt::format("scenes/Sample{}", Scenes::All().size());
    Assets::Override(path + ".yaml", std::move(sceneText));
    const Ref<Scene> scene = Scenes::Load(path);
    Perform([]() -> Async<> { co_await WaitSeconds(0.1, TimeKind::Real); }());
    return scene->Root().GetInChildren<T>();
}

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
