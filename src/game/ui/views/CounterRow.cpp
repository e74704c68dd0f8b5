/*
 * Chooses each frame between two looks for a row of counters and sets their widths. The first
 * frame records how the children look side by side; OnLateFrame compares the widths of the active
 * ones with the parent's room, calls Apply when the look has to change, and FitAmounts when the
 * recorded widths do not fit. Apply relies on the recorded values to undo the stacked look, so
 * they must be taken before it first runs.
 */
#include "game/ui/views/CounterRow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Layouts.h"

namespace {

constexpr float compactIconSize = 44;
constexpr float compactIconFont = 40;

} // namespace

REGISTER_COMPONENT(CounterRow) {
    fields.Optional("compactWidth", &CounterRow::compactWidth);
}

// Children without a Rect, an Icon, or an Amount with a Label are left out and keep their own
// layout. The icon's own Label is optional. The list is built once, so children added later are
// not managed.
void CounterRow::OnFirstFrame() {
    for (const Ref<SceneObject>& child : Object().Children()) {
        Counter counter;
        counter.rect = child->Get<Rect>();
        const Ref<SceneObject> icon = child->Find("Icon"), amount = child->Find("Amount");
        if (!counter.rect || !icon || !amount || !amount->Get<Label>())
            continue;
        counter.width = counter.rect->Width();
        counter.icon = icon->Get<Rect>();
        counter.iconText = icon->Get<Label>();
        counter.amount = amount->Get<Rect>();
        counter.amountText = amount->Get<Label>();
        counter.iconAnchor = counter.icon->Anchoring();
        counter.iconSize = counter.icon->Size();
        counter.iconOffset = counter.icon->Offset();
        counter.iconFontSize = counter.iconText ? counter.iconText->FontSize() : 0;
        counter.amountMargin = counter.amount->Margin();
        counter.amountFontSize = counter.amountText->FontSize();
        counter.amountAlign = counter.amountText->Align();
        counters.push_back(counter);
    }
}

void CounterRow::OnLateFrame() {
    const Ref<Rect> row = Object().Get<Rect>();
    const Ref<Rect> room = row ? row->Parent() : nullptr;
    const Ref<Row> layout = Object().Get<Row>();
    if (!room || !layout)
        return;
    float wide = 0, sideBySide = 0;
    int shown = 0;
    for (const Counter& counter : counters)
        if (counter.rect && counter.rect->Object().IsActive()) {
            wide += counter.width;
            sideBySide += SideBySideWidth(counter);
            ++shown;
        }
    // n counters have n - 1 gaps; the max keeps the count at 0 when none is shown.
    const float spacing = layout->Spacing() * static_cast<float>(std::max(shown - 1, 0));
    const float free = room->Width() - layout->Padding().Sum(Horizontal) - spacing;
    // Stacked, an amount is measured at its smaller size, so a few units of slack keep the row from flickering
    // between the two.
    const float slack = isCompact ? 4 * static_cast<float>(shown) : 0;
    // With 500 free and three counters 200 wide, the full 600 does not fit. If the amounts need
    // 450 side by side, the counters are only narrowed; at 520 they are stacked. Once stacked, the
    // slack is 12, so the row goes back at 488 or less.
    const bool compact = wide > free && sideBySide + slack > free;
    if (compact != isCompact)
        Apply(compact);
    // Runs each frame, as amounts can grow without a change of look. Apply is called only when the
    // look changes, so a row that was merely narrowed gets its recorded widths back in the last
    // branch.
    if (wide > free)
        FitAmounts(free / static_cast<float>(std::max(shown, 1)));
    else if (!isCompact)
        for (const Counter& counter : counters)
            if (counter.rect)
                counter.rect->SetWidth(counter.width);
}

// Scales the measured text back to the recorded font size, so the answer is comparable in both
// looks: 60 measured at size 20 counts as 90 for a full size of 30. The margin is the recorded one
// too, not the stacked one. A size of 0 skips the division.
float CounterRow::SideBySideWidth(const Counter& counter) const {
    const float size = counter.amountText->FontSize();
    const float text = counter.amount->Hint(Horizontal).preferred;
    return std::ceil(size > 0 ? text * counter.amountFontSize / size : text) + counter.amountMargin.Sum(Horizontal);
}

void CounterRow::FitAmounts(float share) {
    std::vector<std::pair<Ref<Rect>, float>> amounts;
    for (const Counter& counter : counters)
        if (counter.rect && counter.rect->Object().IsActive())
            amounts.emplace_back(counter.rect, std::ceil(counter.amount->Hint(Horizontal).preferred)
                                                   + counter.amount->Margin().Sum(Horizontal));
    // What the wide amounts take is shared out among the others.
    float left = share * static_cast<float>(amounts.size());
    // With a share of 100 and amounts of 140, 60 and 50, the first keeps 140, and the remaining
    // 160 gives the other two 80 each. If all amounts exceed the share, `others` is 0 and the
    // share itself is used, which each amount's own width then overrides.
    std::size_t others = amounts.size();
    for (const auto& [rect, text] : amounts)
        if (text > share) {
            left -= text;
            --others;
        }
    const float width =
        std::max(isCompact ? compactWidth : 0.0F, others > 0 ? left / static_cast<float>(others) : share);
    for (const auto& [rect, text] : amounts)
        rect->SetWidth(std::max(width, text));
}

// Stacking sets no widths here: it happens only when the full widths do not fit, so FitAmounts
// follows in the same frame and already reads the new `isCompact`.
void CounterRow::Apply(bool compact) {
    isCompact = compact;
    for (const Counter& counter : counters) {
        if (!counter.rect)
            continue;
        const bool hasIcon = counter.icon && counter.icon->Object().IsActiveSelf();
        if (!compact) {
            counter.rect->SetWidth(counter.width);
            if (counter.icon) {
                counter.icon->SetAnchor(counter.iconAnchor);
                counter.icon->SetSize(counter.iconSize);
                counter.icon->SetOffset(counter.iconOffset);
            }
            if (counter.iconText)
                counter.iconText->SetFontSize(counter.iconFontSize);
            counter.amount->SetMargin(counter.amountMargin);
            counter.amountText->SetFontSize(counter.amountFontSize);
            counter.amountText->SetAlign(counter.amountAlign);
            continue;
        }
        if (hasIcon) {
            counter.icon->SetAnchor(Anchor::Top);
            counter.icon->SetSize(Vec2(compactIconSize));
            counter.icon->SetOffset(Vec2(0, 4));
            if (counter.iconText)
                counter.iconText->SetFontSize(compactIconFont);
        }
        // Below an icon the amount starts at 44 - 8 = 36, less than the icon's height, so their
        // boxes overlap a little. With the icon switched off it starts at the top.
        const float top = hasIcon ? compactIconSize - 8 : 0;
        counter.amount->SetMargin({2, top, 2, 0});
        counter.amountText->SetFontSize(Label::smallestReadableSize);
        counter.amountText->SetAlign(TextAlign::Center);
    }
}
