/*
 * Opens and closes a window with a fade, together with the dimmer behind it. The isVisible flag
 * turns at the start of each change, so a repeated Open or Close does nothing even while the fade
 * runs. Input follows the flag at once, whereas the object stays active until the closing fade is
 * over. The OnOpen and OnClose hooks run before the Opened and Closed events.
 */
#include "game/ui/windows/AWindow.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "game/ui/windows/WindowsController.h"

namespace {

constexpr float closeShare = 0.5f;

Tween Fade(Ref<CanvasGroup> group, float alpha, float fullSeconds) {
    Tweens::Kill(group);
    // The time shrinks with the distance left: from an alpha of 0.4 to 1 it takes 0.6 of
    // fullSeconds, so a fade turned round halfway keeps its pace.
    const float seconds = std::abs(alpha - group->Alpha()) * fullSeconds;
    return Tweens::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds).Unscaled();
}

// Gives the first dimmer among the children of the window's parent, or null if there is none or
// the window has no parent.
Ref<WindowsBackground> DimmerBeside(const SceneObject& window) {
    if (const Ref<SceneObject> layer = window.Parent())
        for (const Ref<SceneObject>& sibling : layer->Children())
            if (const Ref<WindowsBackground> dimmer = sibling->Get<WindowsBackground>())
                return dimmer;
    return nullptr;
}

} // namespace

void AWindow::Describe(Fields<AWindow>& fields) {
    fields.Optional("canvas", &AWindow::canvas);
    fields.Optional("canvasGroup", &AWindow::canvasGroup);
    fields.Optional("windowsBackground", &AWindow::windowsBackground);
    fields.Action("Open", &AWindow::Open);
    fields.Action("Close", &AWindow::Close);
}

// Fills only what the fields left empty. The canvas and its group are required on the object
// itself, while the dimmer may stay null, and so each use of it is checked.
void AWindow::FindParts() {
    if (!canvas)
        canvas = Object().Require<Canvas>();
    if (!canvasGroup)
        canvasGroup = Object().Require<CanvasGroup>();
    if (!windowsBackground)
        windowsBackground = DimmerBeside(Object());
}

void AWindow::OnAwake() {
    FindParts();
    if (windowsBackground)
        windowsBackground->Clicked.Subscribe(this, &AWindow::Close);
    // Never seen, it goes out with no fade, once its children have had their first frame.
    canvasGroup->SetAlpha(0);
    // Unlike Close, this runs no OnClose and raises no Closed, as nobody has seen the window open.
    CloseSilently();
}

void AWindow::OnDispose() {
    if (windowsBackground)
        windowsBackground->Clicked.Unsubscribe(this);
}

void AWindow::Open() {
    if (std::exchange(isVisible, true))
        return;
    // In front of the others of its layer, one of which may have opened it.
    Object().SetSiblingIndex(std::numeric_limits<int>::max());
    Object().SetActive(true);
    // A closed window is not laid out, and an opening may measure it.
    Rect::Of(Object()).RebuildLayout();
    SetInput(true);
    // Fade first kills a closing fade that still runs; otherwise its completion would switch the
    // reopened window off.
    openingMotions = {Fade(canvasGroup, 1, FadeDuration)};
    if (windowsBackground)
        windowsBackground->Show();
    OnOpen();
    Opened.Raise();
}

// True once the window is open and none of its opening motions is still running.
bool AWindow::IsSettled() const {
    return isVisible && std::ranges::none_of(openingMotions, &Tween::IsActive);
}

void AWindow::Close() {
    if (!isVisible)
        return;
    CloseSilently();
    OnClose();
    Closed.Raise();
}

void AWindow::CloseSilently() {
    if (!std::exchange(isVisible, false))
        return;
    // Input stops before the fade, so a window on its way out takes no more clicks.
    SetInput(false);
    // Closing takes half of FadeDuration from full alpha.
    Fade(canvasGroup, 0, FadeDuration * closeShare).OnComplete(this, [this] { Object().SetActive(false); });
    if (windowsBackground)
        windowsBackground->Hide();
}

void AWindow::SetInput(bool isOn) {
    canvas->SetInputEnabled(isOn);
    canvasGroup->SetInteractable(isOn);
    canvasGroup->SetCatchesInput(isOn);
}
