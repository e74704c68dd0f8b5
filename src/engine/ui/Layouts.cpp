/*
 * Shares out the space of a rectangle among its children, one axis at a time, as a line or as a
 * grid of equal cells. `Measure` reports the size that the children need with the padding, and
 * `Arrange` places them in the size that the rectangle has now. Both take the same filtered
 * children and the same helpers for lengths, so a change to gaps or counts must hold for both. A
 * grid's height follows from its columns, which can depend on its width, so the horizontal axis
 * has to be settled first.
 */
#include "engine/ui/Layouts.h"

#include "engine/scene/Register.h"

#include <algorithm>
#include <utility>

namespace {

SizeHint Largest(const std::vector<SizeHint>& hints) {
    SizeHint largest;
    for (const SizeHint& hint : hints) {
        largest.min = std::max(largest.min, hint.min);
        largest.preferred = std::max(largest.preferred, hint.preferred);
    }
    return largest;
}

/// A child with nothing to show along the line, such as a row whose buttons are all hidden: it takes no gap, or the
/// line would open a hole where it stands.
bool IsEmpty(const SizeHint& hint) {
    return hint.preferred <= 0 && hint.flexible <= 0;
}

int RowsFor(int cells, int columns) {
    // Rounds up: 7 cells in 3 columns give 9 / 3 = 3 rows, and no cells give 0. The column count
    // must be above zero.
    return (cells + columns - 1) / columns;
}

} // namespace

void Layout::Describe(Fields<Layout>& fields) {
    fields.Optional("padding", &Layout::padding);
    fields.Optional("align", &Layout::align);
}

void Layout::SetPadding(Edges value) {
    padding = value;
    GetRect().InvalidateLayout();
}

std::vector<Ref<Rect>> Layout::Children() const {
    std::vector<Ref<Rect>> children;
    for (int i = 0; i < Object().ChildCount(); ++i) {
        SceneObject& child = Object().Child(i);
        // Children left out here neither add to the measured size nor get a place.
        if (Rect& rect = Rect::Of(child); child.IsActiveSelf() && !child.IsDoomed() && !rect.IgnoresLayout())
            children.emplace_back(&rect);
    }
    return children;
}

float Layout::Room(Axis axis) const {
    return GetRect().Size()[axis] - padding.Sum(axis);
}

float Layout::AlignedStart(Axis axis, float length) const {
    const Vec2 point = AnchorPoint(align);
    // Starts count from the left or the top, while anchors count upwards, hence the flipped y.
    // With 300 units of room, a centred length of 200 starts 50 past the padding. A length beyond
    // the room makes the difference negative, so the excess spills over according to the
    // alignment.
    return padding.Start(axis) + (Room(axis) - length) * (axis == Horizontal ? point.x : 1 - point.y);
}

void LineLayout::Describe(Fields<LineLayout>& fields) {
    fields.Base<Layout>();
    fields.Optional("spacing", &LineLayout::spacing);
    fields.Optional("equalSizes", &LineLayout::equalSizes);
}

REGISTER_COMPONENT(Row) {
    fields.Base<LineLayout>();
}

REGISTER_COMPONENT(Column) {
    fields.Base<LineLayout>();
}

std::vector<SizeHint> LineLayout::Hints(const std::vector<Ref<Rect>>& children, Axis axis) const {
    std::vector<SizeHint> hints;
    for (const Ref<Rect>& child : children)
        hints.push_back(child->Hint(axis));
    // Equal children share the largest preferred length and shrink or grow alike: 50, 80 and 60
    // all become 80. Being flexible, none of them counts as empty any more, so each takes part in
    // the gaps.
    if (equalSizes && axis == direction)
        std::ranges::fill(hints, SizeHint{0, Largest(hints).preferred, 1});
    return hints;
}

SizeHint LineLayout::Total(const std::vector<SizeHint>& hints) const {
    const auto shown = std::ranges::count_if(hints, [](const SizeHint& hint) { return !IsEmpty(hint); });
    // Gaps go into both the least and the preferred total, so they keep their width while children
    // shrink. Three shown children at spacing 10 give 20; none give 0, not a negative gap.
    const float gaps = spacing * static_cast<float>(std::max<std::ptrdiff_t>(shown - 1, 0));
    SizeHint total{gaps, gaps, 0};
    for (const SizeHint& hint : hints)
        total = {total.min + hint.min, total.preferred + hint.preferred, total.flexible + hint.flexible};
    return total;
}

std::optional<SizeHint> LineLayout::Measure(Axis axis) {
    const auto hints = Hints(Children(), axis);
    const SizeHint inner = axis == direction ? Total(hints) : Largest(hints);
    return SizeHint{inner.min + padding.Sum(axis), inner.preferred + padding.Sum(axis)};
}

void LineLayout::Arrange(Axis axis) {
    const auto children = Children();
    const float room = Room(axis);
    if (axis != direction) {
        for (const Ref<Rect>& child : children) {
            const SizeHint hint = child->Hint(axis);
            // Across the line each child is sized by itself, between its own least and preferred
            // length unless it stretches.
            const float length = child->IsStretchy(axis) ? std::max(room, 0.f) //
                                                         : Math::Clamp(room, hint.min, hint.preferred);
            child->Place(axis, AlignedStart(axis, length), length);
        }
        return;
    }

    const auto hints = Hints(children, axis);
    const SizeHint total = Total(hints);
    // How far the room reaches from the least total to the preferred one. With totals of 100 and
    // 200 and a room of 150 this is 0.5, and each child gets the length halfway between its own
    // two.
    const float ease = Math::InverseLerp(total.min, total.preferred, room);
    // Room beyond the preferred total goes to flexible children by weight: 60 spare units at
    // weights 1 and 3 give 15 and 45. With no flexible child, it is left to the alignment.
    const float spare = total.flexible > 0 ? std::max(room - total.preferred, 0.f) : 0;
    float start = AlignedStart(axis, Math::Lerp(total.min, total.preferred, ease) + spare);
    bool isFirst = true;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Empty children do not reach the exchange, so one at the head of the line does not use up
        // the first place. The gaps then match those counted in `Total`.
        if (!IsEmpty(hints[i]) && !std::exchange(isFirst, false))
            start += spacing;
        const float extra = spare > 0 ? spare * hints[i].flexible / total.flexible : 0;
        const float length = Math::Lerp(hints[i].min, hints[i].preferred, ease) + extra;
        children[i]->Place(axis, start, length);
        start += length;
    }
}

REGISTER_COMPONENT(Grid) {
    fields.Base<Layout>();
    fields.Required("cellSize", &Grid::cellSize);
    fields.Optional("spacing", &Grid::spacing);
    fields.Optional("columns", &Grid::columns);
    fields.Optional("remainderFirst", &Grid::remainderFirst);
    fields.Optional("centersShortRow", &Grid::centersShortRow);
}

int Grid::ColumnCount() const {
    constexpr float tolerance = 0.001f;
    // A row of n cells has n - 1 gaps, so one spacing is added before dividing: room 320, cells of
    // 100 and spacing 10 give 330 / 110 = 3. The tolerance keeps a column that fits exactly from
    // being lost to rounding.
    const int fitting = Math::FloorToInt((Room(Horizontal) + spacing.x + tolerance) / (cellSize.x + spacing.x));
    return columns > 0 ? columns : std::max(fitting, 1);
}

float Grid::Length(Axis axis, int cells) const {
    // The last cell has no gap after it. Without the maximum, zero cells would give a negative
    // length.
    return std::max(static_cast<float>(cells) * (cellSize[axis] + spacing[axis]) - spacing[axis], 0.f);
}

std::optional<SizeHint> Grid::Measure(Axis axis) {
    const int count = static_cast<int>(Children().size());
    const auto padded = [&](int cells) { return Length(axis, cells) + padding.Sum(axis); };
    if (axis == Horizontal)
        return SizeHint{padded(std::max(columns, 1)), padded(columns > 0 ? columns : count)};
    const float height = padded(RowsFor(count, ColumnCount()));
    return SizeHint{height, height};
}

void Grid::Arrange(Axis axis) {
    const auto children = Children();
    const int count = static_cast<int>(children.size()), perRow = ColumnCount();
    const float start = AlignedStart(axis, Length(axis, axis == Horizontal ? perRow : RowsFor(count, perRow)));
    // With 7 cells, 3 columns and `remainderFirst`, the short row holds 1 cell: cell 0 stays at
    // place 0 and cell 1 moves to place 3, the start of the second row.
    const int shortRow = remainderFirst ? count % perRow : 0;
    // The cells of the row that is not full: the first one's with `remainderFirst`, else the last one's.
    const int rows = RowsFor(count, perRow), shortCells = remainderFirst ? shortRow : count - (rows - 1) * perRow;
    const int shortRowIndex = remainderFirst ? 0 : rows - 1;
    for (int i = 0; i < count; ++i) {
        // Past the short row, the places that it leaves empty are skipped.
        const int place = i < shortRow ? i : i + (shortRow > 0 ? perRow - shortRow : 0);
        const auto cell = static_cast<float>(axis == Horizontal ? place % perRow : place / perRow);
        const bool isShort = centersShortRow && axis == Horizontal && place / perRow == shortRowIndex && shortCells > 0;
        // Half the width of the missing cells: one cell of 100 in a row of 3 with spacing 10 moves
        // by 2 * 110 / 2 = 110, into the middle column. A full last row moves by 0.
        const float shift = isShort ? static_cast<float>(perRow - shortCells) * (cellSize.x + spacing.x) / 2 : 0;
        children[i]->Place(axis, start + shift + cell * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}
