#include "game/ui/windows/FrameChrome.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "game/ui/windows/AWindow.h"

REGISTER_COMPONENT(FrameChrome) {
    fields.Required("parts", &FrameChrome::parts);
}

void FrameChrome::SetCovered(bool covered) {
    if (std::exchange(isCovered, covered) == covered)
        return;
    for (const Ref<CanvasGroup>& part : parts) {
        if (!part)
            continue;
        // Covered, it takes no taps: a close button that peeks out beside a window in its own layer is not the way out.
        part->SetCatchesInput(!covered);
        part->SetInteractable(!covered);
        Tweens::Kill(part);
        const float alpha = covered ? 0 : 1;
        const float seconds = std::abs(alpha - part->Alpha()) * AWindow::FadeDuration;
        Tweens::Property(part, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds).Unscaled();
    }
}
