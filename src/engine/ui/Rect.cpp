/*
 * Works out where interface rectangles lie and when their layouts run. Places flow down: Resolve
 * derives a rectangle from its parent's bounds and, if its own bounds change, resolves the
 * children. Requests flow up: InvalidateLayout drops the cached hints from the changed rectangle
 * to the topmost one that no layout places, and queues that one. RunLayouts later arranges down
 * from there, widths before heights, and the layouts call Place, which resolves again. Getters
 * resolve on first use, so no set-up call is needed.
 */
#include "engine/ui/Rect.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"

namespace {

// isLayoutPending keeps a rectangle from being queued twice. A reference whose rectangle is gone
// is dropped by RunLayouts.
Global<std::vector<Ref<Rect>>> pendingLayouts;

/// Layouts that keep unsettling each other get this many rounds a frame.
constexpr int mostLayoutRounds = 16;

} // namespace

// Relies on the enum's order, three to a row from the top: Right is 5, so x is 5 % 3 = 2 and y is
// 2 - 1 = 1, halved to (1, 0.5).
Vec2 AnchorPoint(Anchor anchor) {
    const int index = static_cast<int>(anchor);
    return Vec2(index % 3, 2 - index / 3) / 2.f;
}

// Two items are repeated: [10, 20] gives left 10, top 20, right 10, bottom 20.
void Codec<Edges>::Read(const Node& node, Edges& value, Reader&) {
    const Vec4 sides = node.Items().size() == 2 ? Vec4(ReadValue<Vec2>(node), ReadValue<Vec2>(node)) //
                                                : ReadValue<Vec4>(node);
    value = {sides[0], sides[1], sides[2], sides[3]};
}

Node Codec<Edges>::Write(const Edges& value) {
    return Codec<Vec4>::Write({value.left, value.top, value.right, value.bottom});
}

// An offset of 5 is read as a point of -5. If the anchor then puts the origin at 100 and the local
// position is 0, Resolve moves the object to 100 + (0 + 5) = 105.
template <>
struct Codec<Rect::Origin> {
    static void Read(const Node& node, Rect::Origin& origin, Reader&) { origin.point = -ReadValue<Vec2>(node); }
    static Node Write(const Rect::Origin& origin) { return Codec<Vec2>::Write(-origin.point); }
};

REGISTER_COMPONENT(Rect) {
    fields.Optional("anchor", &Rect::anchor);
    fields.Optional("size", &Rect::size);
    fields.Optional("width", &Rect::width);
    fields.Optional("height", &Rect::height);
    fields.Optional("margin", &Rect::margin);
    fields.Optional("span", &Rect::span);
    fields.Optional("pivot", &Rect::pivot);
    fields.Optional("offset", &Rect::origin);
    fields.Optional("fit", &Rect::fit);
    fields.Optional("minSize", &Rect::minSize);
    fields.Optional("maxSize", &Rect::maxSize);
    fields.Optional("grow", &Rect::grow);
    fields.Optional("ignoreLayout", &Rect::ignoreLayout);
}

Rect& Rect::Of(SceneObject& object) {
    const Ref<Rect> rect = object.Get<Rect>();
    return rect ? *rect : *object.Add<Rect>();
}

void Rect::OnCreate() {
    EnsureResolved();
}

void Rect::OnEnable() {
    InvalidateLayout();
}

// The parent is told directly, because InvalidateLayout climbs only from an object that is active
// itself, which this one may no longer be.
void Rect::OnDisable() {
    if (IsLaidOut())
        parent->InvalidateLayout();
}

void Rect::OnTreeChanged(bool keptWorldPlace) {
    if (!isResolved)
        return;
    // Still the old parent, whose layout has to close the gap.
    if (IsLaidOut())
        parent->InvalidateLayout();
    const Ref<Rect> oldParent = parent;
    FindParent();
    if (parent == oldParent)
        return;

    // Resolve shifts the object along with its anchor, so the position is saved here and put back
    // last, after SetSize, which resolves too. A stretched rectangle gets its old size as a fixed
    // one. Under a layout none of this is done, as Place decides there.
    const Vec3 position = Object().LocalPosition();
    const Vec2 oldSize = resolvedSize;
    slots = {};
    Reshape();
    if (keptWorldPlace && !IsLaidOut()) {
        if (resolvedSize != oldSize)
            SetSize(oldSize);
        Object().SetLocalPosition(position);
    }
}

Ref<Rect> Rect::Parent() const {
    EnsureResolved();
    return parent;
}

// Gives the object above a Rect if it lacks one but has one further up, so the chain of parents
// has no gaps.
void Rect::FindParent() {
    const Ref<SceneObject> above = Object().Parent();
    parent = above && above->GetInParents<Rect>() ? &Of(*above) : nullptr;
}

void Rect::EnsureResolved() const {
    if (!isResolved)
        const_cast<Rect*>(this)->Resolve();
}

// Along each axis the first that applies decides: a slot from a layout, stretching over the area,
// or a length of its own at the anchor. Asking an unresolved parent for its bounds may resolve
// this rectangle on the way; the outer call then finds nothing changed and stops.
void Rect::Resolve() {
    if (!isResolved)
        FindParent();
    const Box2 outer = parent ? parent->Bounds() : Screen::Bounds();
    const Box2 area = margin.Inset({outer.At({span[0], span[1]}), outer.At({span[2], span[3]})});

    Vec2 newSize{}, newOrigin{};
    for (const Axis axis : {Horizontal, Vertical}) {
        const float room = area.Size()[axis], share = Pivot()[axis];
        float& length = newSize[axis];
        if (const auto& slot = slots[axis]) {
            length = slot->length;
            // Slots count down from the top while y goes up: with the parent's top at 100, start
            // 10 and length 40 give a low edge of 50.
            const float low = axis == Horizontal ? outer.min.x + slot->start : outer.max.y - slot->start - length;
            newOrigin[axis] = low + share * length;
        } else if (IsStretchy(axis)) {
            length = std::max(room, 0.f);
            newOrigin[axis] = area.min[axis] + share * length;
        } else {
            length = Fits(axis) ? fittedSize[axis] : *FixedLength(axis);
            const float point = AnchorPoint(anchor)[axis];
            // Without a pivot of its own, the rectangle's matching edge sits on the anchor: 40
            // wide at the right of an area from 0 to 200, the origin is 200 + (0.5 - 1) * 40 =
            // 180, so it spans 160 to 200. An explicit pivot of 0.5 puts the origin at 200.
            newOrigin[axis] = area.min[axis] + point * room + (pivot ? 0 : (share - point) * length);
        }
    }

    const Vec3 position = Object().LocalPosition();
    if (newOrigin != origin.point)
        Object().SetLocalPosition(Vec3(newOrigin + (Vec2(position) - origin.point), position.z));
    origin.point = newOrigin;

    const Box2 newBounds{-Pivot() * newSize, (1.f - Pivot()) * newSize};
    // The flag and the bounds must be set before the children resolve, as they read this rectangle
    // through Bounds.
    if (std::exchange(isResolved, true) && newBounds == bounds)
        return;
    bounds = newBounds;
    resolvedSize = newSize;
    for (int i = 0; i < Object().ChildCount(); ++i)
        Of(Object().Child(i)).Resolve();
    // A new width also drops the cached height hint, so the vertical pass measures again at the
    // final width.
    InvalidateLayout();
}

// When a slot sets the length, Resolve sees the same bounds and stops early, yet the hint has
// changed. The second call makes the parent's layout ask again.
void Rect::Reshape() {
    Resolve();
    InvalidateLayout();
}

Vec2 Rect::Size() const {
    EnsureResolved();
    return resolvedSize;
}

Box2 Rect::Bounds() const {
    EnsureResolved();
    return bounds;
}

Box2 Rect::ScreenBounds() const {
    const Ref<Canvas> canvas = Object().GetInParents<Canvas>();
    return Screen::BoxAround(Bounds(), Object(), canvas && canvas->IsInWorld());
}

void Rect::SetSize(Vec2 value) {
    SetWidth(value.x);
    SetHeight(value.y);
}

void Rect::SetWidth(float value) {
    if (std::exchange(width, value) != value)
        Reshape();
}

void Rect::SetHeight(float value) {
    if (std::exchange(height, value) != value)
        Reshape();
}

// Hint reads neither anchor, margin, span nor pivot, so Resolve is enough for these setters; it
// invalidates the layout itself if the bounds change.
void Rect::SetAnchor(Anchor value) {
    anchor = value;
    Resolve();
}

void Rect::SetMargin(Edges value) {
    margin = value;
    Resolve();
}

void Rect::SetSpan(Vec2 min, Vec2 max) {
    span = Vec4(min, max);
    Resolve();
}

Vec2 Rect::Offset() const {
    EnsureResolved();
    return Vec2(Object().LocalPosition()) - origin.point;
}

void Rect::SetOffset(Vec2 offset) {
    EnsureResolved();
    Object().SetLocalPosition(Vec3(origin.point + offset, Object().LocalPosition().z));
}

void Rect::SetPivot(Vec2 value) {
    pivot = value;
    Resolve();
}

// A width or height of 0 is a real length, while 0 in `size` means that none is given.
std::optional<float> Rect::FixedLength(Axis axis) const {
    if (const auto& length = axis == Horizontal ? width : height)
        return length;
    return size[axis] > 0 ? std::optional(size[axis]) : std::nullopt;
}

bool Rect::Fits(Axis axis) const {
    return fit == Fit::Both || fit == (axis == Horizontal ? Fit::Width : Fit::Height);
}

const std::vector<Ref<Widget>>& Rect::Widgets() {
    if (!std::exchange(areWidgetsKnown, true)) {
        widgets.clear();
        for (int i = 0; i < Object().ComponentCount(); ++i)
            if (auto* widget = As<Widget>(&Object().ComponentAt(i)); widget && !widget->HasBeenDestroyed())
                widgets.emplace_back(widget);
    }
    return widgets;
}

void Rect::OnWidgetsChanged() {
    areWidgetsKnown = false;
    InvalidateLayout();
}

bool Rect::AnyWidget(bool (Widget::*question)() const) {
    return std::ranges::any_of(Widgets(), [question](const Ref<Widget>& widget) {
        return widget && widget->IsEnabled() && (widget.Get()->*question)();
    });
}

bool Rect::HasLayout() {
    return AnyWidget(&Widget::ArrangesChildren);
}

bool Rect::IsLaidOut() const {
    return parent && !ignoreLayout && parent->HasLayout();
}

// Takes the largest of each value over the enabled widgets. An empty result means that none has a
// say, which Hint treats differently from zero.
std::optional<SizeHint> Rect::MeasureContent(Axis axis) {
    std::optional<SizeHint> content;
    for (const Ref<Widget>& widget : Widgets()) {
        if (const auto hint = widget && widget->IsEnabled() ? widget->Measure(axis) : std::nullopt) {
            const SizeHint other = content.value_or(SizeHint());
            content = {std::max(hint->min, other.min), std::max(hint->preferred, other.preferred),
                       std::max(hint->flexible, other.flexible)};
        }
    }
    return content;
}

// An object without length or content gets flexible 1, so it takes spare room, unless it fits its
// content. minSize replaces the minimum, even with a smaller one: content of 80 to 100 with
// minSize 50 gives 50 to 100. maxSize comes later and so wins over it.
SizeHint Rect::Hint(Axis axis) {
    if (hints[axis])
        return *hints[axis];
    const auto fixed = FixedLength(axis);
    SizeHint hint{fixed.value_or(0), fixed.value_or(0), 0};
    if (!fixed || Fits(axis)) {
        const SizeHint content = MeasureContent(axis).value_or(SizeHint{.flexible = Fits(axis) ? 0.f : 1.f});
        hint = {std::max(hint.min, content.min), std::max(hint.preferred, content.preferred), content.flexible};
    }
    if (minSize[axis] > 0)
        hint.min = minSize[axis];
    hint.preferred = std::max(hint.preferred, hint.min);
    if (maxSize[axis] > 0) {
        hint.min = std::min(hint.min, maxSize[axis]);
        hint.preferred = std::min(hint.preferred, maxSize[axis]);
    }
    hint.flexible = grow.value_or(hint.flexible);
    return *(hints[axis] = hint);
}

// Clears the offset along this axis only; the other is left to its own pass.
void Rect::Place(Axis axis, float start, float length) {
    slots[axis] = {start, length};
    Resolve();
    Vec2 offset = Offset();
    offset[axis] = 0;
    SetOffset(offset);
}

void Rect::InvalidateLayout() {
    EnsureResolved();
    hints = {};
    if (IsLaidOut() && Object().IsActiveSelf())
        parent->InvalidateLayout();
    else if (Object().IsActive())
        QueueLayout();
}

void Rect::QueueLayout() {
    if ((fit != Fit::None || HasLayout()) && !std::exchange(isLayoutPending, true))
        pendingLayouts->emplace_back(this);
}

// Goes down only through rectangles that have a layout; below others, a rectangle queues for
// itself. Children come after the widgets, which have placed them by then.
void Rect::Arrange(Axis axis) {
    if (Fits(axis) && !IsLaidOut()) {
        fittedSize[axis] = Hint(axis).preferred;
        Resolve();
    }
    if (!HasLayout())
        return;
    // Iterates over a copy, since arranging may refill the cached list.
    for (const Ref<Widget>& widget : std::vector(Widgets()))
        if (widget && widget->IsEnabled())
            widget->Arrange(axis);
    for (int i = 0; i < Object().ChildCount(); ++i)
        if (Rect& child = Of(Object().Child(i)); child.Object().IsActiveSelf() && !child.ignoreLayout)
            child.Arrange(axis);
}

void Rect::RebuildLayout() {
    InvalidateLayout();
    // Inactive objects normally wait until they are shown, but a window may be filled and measured before it opens.
    Rect* top = this;
    while (top->IsLaidOut() && top->Object().IsActiveSelf())
        top = top->parent.Get();
    top->QueueLayout();
    // Only its own canvas is laid out now: the rest of the interface waits for the frame's layout.
    const Ref<Canvas> canvas = top->Object().GetInParents<Canvas>();
    RunLayouts(canvas ? &canvas->Object() : nullptr, true);
}

void Rect::RunPendingLayouts() {
    RunLayouts(nullptr, false);
}

// Due rectangles leave the queue before they are arranged, so whatever their layouts queue waits
// for the next round. Those outside the scope stay queued, as does anything left after the last
// round.
void Rect::RunLayouts(const SceneObject* scope, bool isHiddenIncluded) {
    for (int round = 0; round < mostLayoutRounds && !pendingLayouts->empty(); ++round) {
        std::vector<Ref<Rect>> due;
        std::erase_if(*pendingLayouts, [&](const Ref<Rect>& rect) {
            if (rect && scope && !rect->Object().IsUnder(*scope))
                return false;
            // A hidden one is laid out again when it is shown, as its rectangle is switched on.
            if (rect && (isHiddenIncluded || rect->Object().IsActive()))
                due.push_back(rect);
            else if (rect)
                rect->isLayoutPending = false;
            return true;
        });
        if (due.empty())
            return;
        for (const Ref<Rect>& rect : due) {
            if (!rect)
                continue;
            // Widths come first, since the height of wrapped text depends on them. The flag stays up meanwhile, so
            // that the sizes set here do not ask for the same layout again.
            Log::Guard([&] {
                rect->Arrange(Horizontal);
                rect->Arrange(Vertical);
            });
            // Lowered outside the guard, so that a layout cut short can be queued again.
            rect->isLayoutPending = false;
        }
    }
}
