/*
 * Wraps children into rows, using their preferred sizes or, when the rows are too tall and
 * shrinking is on, smaller ones. Measure and Arrange both rebuild `rows` through BuildLayout,
 * since the room may differ between the passes; LayoutChildren then places what `rows` holds. A
 * width that changes in the vertical pass requests another layout from OnLateFrame.
 */
#include "game/ui/widgets/AdaptiveFlowLayout.h"

#include "engine/scene/Register.h"

namespace Codebase::UI::Utilities {

REGISTER_COMPONENT(AdaptiveFlowLayout) {
    fields.Optional("padding", &AdaptiveFlowLayout::padding);
    fields.Optional("spacing", &AdaptiveFlowLayout::spacing);
    fields.Optional("defaultCellSize", &AdaptiveFlowLayout::defaultCellSize);
    fields.Optional("shrinkToFit", &AdaptiveFlowLayout::shrinkToFit);
}

void AdaptiveFlowLayout::RowData::AddChild(const ChildData& child, float gap) {
    totalWidth += (children.empty() ? 0 : gap) + child.size.x;
    maxHeight = std::max(maxHeight, child.size.y);
    children.push_back(child);
}

// No width is asked for, because the wrapping follows from the width given. With `shrinkToFit` on,
// the height measured here may come from rows already shrunk to the present room.
std::optional<SizeHint> AdaptiveFlowLayout::Measure(Axis axis) {
    if (axis == Horizontal)
        return std::nullopt;
    BuildLayout();
    const float height = CalculateContentHeight() + padding.Sum(Vertical);
    return SizeHint{height, height};
}

void AdaptiveFlowLayout::Arrange(Axis axis) {
    BuildLayout();
    // Its height is final only in the vertical pass. If that changes a child's width, the layouts inside the child
    // have already run with the wrong one.
    if (axis == Vertical)
        for (const RowData& row : rows)
            for (const ChildData& child : row.children)
                needsAnotherPass |= child.rect->Width() != child.size.x;
    LayoutChildren();
}

void AdaptiveFlowLayout::OnLateFrame() {
    // The flag is cleared before the new layout is requested, so a further pass comes only if
    // Arrange finds a changed width again.
    if (std::exchange(needsAnotherPass, false))
        GetRect().InvalidateLayout();
}

Vec2 AdaptiveFlowLayout::GetChildSize(Rect& child, SizeMode mode, float t) const {
    Vec2 size;
    for (const Axis axis : {Horizontal, Vertical}) {
        const SizeHint hint = child.Hint(axis);
        // A hint of 0 means that the child states no length, and the default cell size takes its
        // place.
        const float least = hint.min > 0 ? hint.min : defaultCellSize[axis];
        const float preferred = hint.preferred > 0 ? hint.preferred : defaultCellSize[axis];
        size[axis] =
            mode == SizeMode::Lerp ? Math::Lerp(least, preferred, t) : (mode == SizeMode::Min ? least : preferred);
    }
    return size;
}

void AdaptiveFlowLayout::BuildRowsWithSize(SizeMode mode, float t) {
    rows.clear();
    for (const Ref<Rect>& child : Children()) {
        const Vec2 size = GetChildSize(*child, mode, t);
        // In a room of 320 with gaps of 10, three children of 100 fill a row exactly (100, 210,
        // 320) and a fourth wraps. A child wider than the room still gets a row of its own.
        if (rows.empty() || rows.back().totalWidth + spacing.x + size.x > Room(Horizontal))
            rows.emplace_back();
        rows.back().AddChild({child, size}, spacing.x);
    }
}

float AdaptiveFlowLayout::CalculateContentHeight() const {
    // Starting one gap below zero cancels the gap added after the last row: rows of 50 and 30 with
    // a gap of 10 give 90.
    float height = rows.empty() ? 0 : -spacing.y;
    for (const RowData& row : rows)
        height += row.maxHeight + spacing.y;
    return height;
}

void AdaptiveFlowLayout::BuildLayout() {
    BuildRowsWithSize(SizeMode::Preferred);
    const float room = Room(Vertical), preferred = CalculateContentHeight();
    if (!shrinkToFit || preferred <= room)
        return;
    // The minimum sizes give the other end of the scale. With 200 at least, 400 preferred and a
    // room of 300, the factor is 0.5, and each child is sized halfway. If even the minimum does
    // not fit, the rows stay at it and overflow.
    BuildRowsWithSize(SizeMode::Min);
    // One try only: the sizes in between may wrap differently and still overflow.
    if (const float least = CalculateContentHeight(); least < room)
        BuildRowsWithSize(SizeMode::Lerp, Math::InverseLerp(least, preferred, room));
}

void AdaptiveFlowLayout::LayoutChildren() {
    // Rows that are too tall start at the top padding instead of being centred, which would push
    // them above it.
    float y = padding.top + std::max(0.f, (Room(Vertical) - CalculateContentHeight()) / 2);
    for (const RowData& row : rows) {
        float x = AlignedStart(Horizontal, row.totalWidth);
        for (const auto& [rect, size] : row.children) {
            rect->Place(Horizontal, x, size.x);
            rect->Place(Vertical, y + (row.maxHeight - size.y) / 2, size.y);
            x += size.x + spacing.x;
        }
        y += row.maxHeight + spacing.y;
    }
}

} // namespace Codebase::UI::Utilities
