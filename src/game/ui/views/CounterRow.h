#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/text/TextLayout.h"

class Label;

/// The head-up display's counters in one row: each with its icon beside its amount while the row holds them so, if
/// need be narrowed to what its amount takes, and with its icon over its amount once it does not, so that a narrow
/// screen keeps every counter in view.
class CounterRow : public Component {
public:
    static void Describe(Fields<CounterRow>& fields);

    bool IsCompact() const { return isCompact; }

private:
    /// How a counter looks side by side, to go back to.
    struct Counter {
        Ref<Rect> rect, icon, amount;
        Ref<Label> iconText, amountText;
        float width = 0;
        Anchor iconAnchor{};
        Vec2 iconSize{0}, iconOffset{0};
        Edges amountMargin;
        float iconFontSize = 0, amountFontSize = 0;
        TextAlign amountAlign{};
    };

    void OnFirstFrame() override;
    void OnLateFrame() override;
    void Apply(bool compact);
    /// What a counter takes with its icon beside its amount at their full size.
    float SideBySideWidth(const Counter& counter) const;
    /// Counters too many for their full width share the row evenly, and each is at least as wide as its amount.
    void FitAmounts(float share);

    /// The least width of a counter whose icon stands over its amount.
    float compactWidth = 72;
    std::vector<Counter> counters;
    bool isCompact = false;
};
