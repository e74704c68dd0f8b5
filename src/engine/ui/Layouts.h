#pragma once

#include "engine/ui/Widget.h"

/// Base of the components that place their object's children. A layout overrides Measure and Arrange, asks each child
/// for its `Hint` and calls its `Place`. It runs only after something that it depends on has changed.
class Layout : public Widget {
public:
    static void Describe(Fields<Layout>& fields);

    Edges Padding() const { return padding; }
    void SetPadding(Edges value);

protected:
    bool ArrangesChildren() const final { return true; }

    /// The children that take part, in order.
    std::vector<Ref<Rect>> Children() const;
    /// The length inside the padding.
    float Room(Axis axis) const;
    /// Where something of that length starts when it is aligned inside the padding.
    float AlignedStart(Axis axis, float length) const;

    Edges padding;
    Anchor align = Anchor::Center;
};

/// Children one after another. Each gets its preferred length; spare room goes to the flexible ones, and a shortage
/// shrinks all toward their minimum. Across the line, those without a size are stretched. A child of no length that
/// cannot grow, such as a row whose buttons are all hidden, takes no gap.
class LineLayout : public Layout {
public:
    static void Describe(Fields<LineLayout>& fields);

    float Spacing() const { return spacing; }

protected:
    explicit LineLayout(Axis direction) : direction(direction) {}

private:
    std::optional<SizeHint> Measure(Axis axis) override;
    void Arrange(Axis axis) override;
    std::vector<SizeHint> Hints(const std::vector<Ref<Rect>>& children, Axis axis) const;
    SizeHint Total(const std::vector<SizeHint>& hints) const;

    Axis direction;
    float spacing = 0;
    bool equalSizes = false;
};

/// Left to right.
class Row : public LineLayout {
public:
    static void Describe(Fields<Row>& fields);
    Row() : LineLayout(Horizontal) {}
};

/// Top to bottom.
class Column : public LineLayout {
public:
    static void Describe(Fields<Column>& fields);
    Column() : LineLayout(Vertical) { align = Anchor::Top; }
};

/// Cells of one size, row by row from the top left. With `remainderFirst`, a row that is not full is the top one, so
/// that the rows below it span the whole width and the room beside the short row stays free.
class Grid : public Layout {
public:
    static void Describe(Fields<Grid>& fields);
    Grid() { align = Anchor::Top; }

    Vec2 CellSize() const { return cellSize; }
    Vec2 Spacing() const { return spacing; }

private:
    std::optional<SizeHint> Measure(Axis axis) override;
    void Arrange(Axis axis) override;
    int ColumnCount() const;
    float Length(Axis axis, int cells) const;

    Vec2 cellSize{100};
    Vec2 spacing{0};
    /// 0 for as many as fit.
    int columns = 0;
    bool remainderFirst = false;
    /// A row that is not full stands in the middle of the others rather than at their start, as a few cards shown by
    /// themselves do.
    bool centersShortRow = false;
};
