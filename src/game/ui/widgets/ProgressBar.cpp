/*
 * Plays changes of a bar one after another. SetData either starts a tween or, while one runs,
 * queues the change; OnArrived runs the callback and then takes the next entry from the queue. The
 * isScaling flag marks a running tween for both.
 */
#include "game/ui/widgets/ProgressBar.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Slider.h"
#include "game/core/tools/Formatting.h"

namespace {

constexpr float glideSeconds = 0.2f;

} // namespace

REGISTER_COMPONENT(ProgressBar) {
    fields.Required("scrollbar", &ProgressBar::scrollbar);
    fields.Required("counterText", &ProgressBar::counterText);
}

void ProgressBar::SetData(double value, double max, bool isSmooth, OwnedCallback callback) {
    if (!isSmooth) {
        isScaling = false;
        dataQueue.clear();
        tween.Kill();
    }
    if (std::exchange(isScaling, true)) {
        dataQueue.push_back({value, max, std::move(callback)});
        return;
    }
    // 30 of 120 fills 0.25 of the bar. 150 of 100 is held at 1, though the counter still shows
    // both numbers as given.
    const auto share = static_cast<float>(max > 0 ? std::clamp(value / max, 0.0, 1.0) : 0);
    tween = Tweens::Property(scrollbar, &ScrollBar::Size, &ScrollBar::SetSize, share, isSmooth ? glideSeconds : 0)
                .Unscaled()
                .OnComplete(this, [this, callback] { OnArrived(callback); });
    counterText->SetText(Tools::FormatNumber(value) + "/" + Tools::FormatNumber(max));
}

void ProgressBar::OnArrived(const OwnedCallback& callback) {
    // Cleared before the callback, so that a SetData made from inside it starts at once and is not
    // queued.
    isScaling = false;
    callback();
    // If the callback has started a glide, the oldest entry keeps its place in the queue.
    if (isScaling || dataQueue.empty())
        return;
    ProgressData next = std::move(dataQueue.front());
    dataQueue.pop_front();
    SetData(next.value, next.max, true, std::move(next.callback));
}
