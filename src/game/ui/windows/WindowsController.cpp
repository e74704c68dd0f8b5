/*
 * Finds the windows below one root, drives their hooks and reacts to their opening and closing.
 * Either event updates the head-up display and then works out anew which framed windows are
 * covered, from the draw order that Depth gives. Hooks go through CallHook, so that one failing
 * window does not stop the loop over the others. The dimmer at the end works apart from this, by
 * counting the windows that asked for it.
 */
#include "game/ui/windows/WindowsController.h"

#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/FrameChrome.h"

#include <tuple>

namespace {

/// Where a window is drawn, back to front: by its layer's order, then by the layer's place, then by its own place in
/// the layer, which it takes at the end as it opens.
std::tuple<int, int, int> Depth(const AWindow& window) {
    // The tuples compare from left to right, so a layer of order 1 lies in front of one of order 0
    // whatever their places among their siblings. A layer without a Canvas counts as order 0.
    const Ref<SceneObject> layer = window.Object().Parent();
    const Ref<Canvas> canvas = layer ? layer->Get<Canvas>() : nullptr;
    return {canvas ? canvas->Order() : 0, layer && layer->Parent() ? layer->SiblingIndex() : 0,
            layer ? window.Object().SiblingIndex() : 0};
}

bool IsInFront(const AWindow& front, const AWindow& back) {
    return Depth(front) > Depth(back);
}

} // namespace

REGISTER_COMPONENT(WindowsController) {
    fields.Required("windowsRoot", &WindowsController::windowsRoot);
    fields.Optional("hudObjects", &WindowsController::hudObjects);
    fields.Optional("joystickCanvas", &WindowsController::joystickCanvas);
}

void WindowsController::CallHook(const Ref<AWindow>& window, void (AWindow::*hook)()) {
    // The hooks are virtual, so a pointer to the base method still runs the override of the
    // window's own class.
    Log::Guard([&] { ((*window).*hook)(); }, [&] { return window ? window->Object().Path() : "A window"; });
}

void WindowsController::OnCreate() {
    Service<WindowsController>::Replace(this);
    windows = windowsRoot->GetAllInChildren<AWindow>(Search::IncludeInactive);
    for (const Ref<AWindow>& window : windows) {
        CallHook(window, &AWindow::OnAwake);
        // These handlers are added after OnAwake, so a window that opens or closes within its own
        // OnAwake does not reach them.
        window->Opened.Subscribe(this, [this] {
            HideAllHUDObjects();
            CoverFramesBehind();
        });
        window->Closed.Subscribe(this, [this] {
            ShowAllHUDObjects();
            CoverFramesBehind();
        });
    }
}

void WindowsController::OnFirstFrame() {
    for (const Ref<AWindow>& window : windows)
        if (window)
            CallHook(window, &AWindow::OnStart);
}

void WindowsController::OnFrame() {
    // Asks for IsUpdating anew each frame, so a window can start or stop its updates at any time.
    for (const Ref<AWindow>& window : windows)
        if (window && window->IsUpdating())
            CallHook(window, &AWindow::OnUpdate);
}

void WindowsController::OnDestroy() {
    for (const Ref<AWindow>& window : windows)
        if (window)
            CallHook(window, &AWindow::OnDispose);
}

bool WindowsController::IsAnyWindowOpened() const {
    return std::ranges::any_of(windows, &AWindow::IsVisible);
}

std::vector<Ref<AWindow>> WindowsController::OpenWindowsFrontFirst() const {
    std::vector<Ref<AWindow>> open;
    for (const Ref<AWindow>& window : windows)
        if (window && window->IsVisible())
            open.push_back(window);
    // The sort is stable: windows of equal depth keep their order in the list.
    std::ranges::stable_sort(open, [](const Ref<AWindow>& a, const Ref<AWindow>& b) { return IsInFront(*a, *b); });
    return open;
}

void WindowsController::HideAllWindows() {
    for (const Ref<AWindow>& window : windows)
        if (!window->IsSparedByHideAll())
            window->Close();
}

void WindowsController::HideAllHUDObjects() {
    SetHudHidden(true);
}

void WindowsController::ShowAllHUDObjects() {
    // With two windows open, closing one leaves the display hidden, and closing the second brings
    // it back. For that, a window must no longer count as visible when it raises Closed.
    if (!IsAnyWindowOpened())
        SetHudHidden(false);
}

void WindowsController::SetHudHidden(bool isHidden) {
    isHudHidden = isHidden;
    // Showing activates every listed object, whatever its state was before the hiding.
    for (const Ref<SceneObject>& object : hudObjects)
        object->SetActive(!isHidden);
}

void WindowsController::CoverFramesBehind() {
    // A framed window covers those behind it, and so does one that darkens the whole screen, as a reward's does.
    const auto covers = [](const Ref<AWindow>& window) {
        return window && window->IsVisible() && (window->Object().Get<FrameChrome>() || window->Object().Get<Panel>());
    };
    // A closed window keeps its state until it opens again, in front, so that it does not change as it fades.
    for (const Ref<AWindow>& window : windows)
        if (const Ref<FrameChrome> chrome =
                window && window->IsVisible() ? window->Object().Get<FrameChrome>() : nullptr)
            chrome->SetCovered(std::ranges::any_of(windows, [&](const Ref<AWindow>& other) {
                // Take framed A at the back, B with neither frame chrome nor panel, and framed C
                // in front: C covers A, B covers nothing, and C stays uncovered.
                return other != window && covers(other) && IsInFront(*other, *window);
            }));
}

void WindowsController::ShowJoystick() {
    if (joystickCanvas)
        joystickCanvas->SetActive(true);
}

void WindowsController::HideJoystick() {
    if (joystickCanvas)
        joystickCanvas->SetActive(false);
}

REGISTER_COMPONENT(WindowsBackground) {}

void WindowsBackground::OnCreate() {
    Object().Require<Button>()->Clicked.Subscribe(this, [this] { Clicked.Raise(); });
    // Goes by the counter rather than plainly hiding, so a Show that came before OnCreate keeps
    // its effect.
    Object().SetActive(windowsCounter > 0);
}

void WindowsBackground::Show() {
    ++windowsCounter;
    Object().SetActive(true);
}

void WindowsBackground::Hide() {
    // Show, Show, Hide leaves 1, so the dimmer stays. The floor of 0 keeps a surplus Hide from
    // cancelling out the next Show.
    windowsCounter = std::max(windowsCounter - 1, 0);
    Object().SetActive(windowsCounter > 0);
}
