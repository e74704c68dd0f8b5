#pragma once

#include "engine/animation/Tween.h"
#include "engine/base/OwnedCallback.h"
#include "engine/scene/Component.h"

#include <deque>

class Label;
class ScrollBar;

/// A bar that shows a value out of a maximum, with a counter of both. Changes that arrive while it glides wait their
/// turn.
class ProgressBar : public Component {
public:
    static void Describe(Fields<ProgressBar>& fields);

    /// `callback` runs once the fill is there. A jump drops the glide and all that waits, with their callbacks.
    /// With a maximum of 0 the bar is empty.
    void SetData(double value, double max, bool isSmooth = true, OwnedCallback callback = {});

private:
    struct ProgressData {
        double value, max;
        OwnedCallback callback;
    };

    void OnArrived(const OwnedCallback& callback);

    Ref<ScrollBar> scrollbar;
    Ref<Label> counterText;

    std::deque<ProgressData> dataQueue;
    Tween tween;
    bool isScaling = false;
};
