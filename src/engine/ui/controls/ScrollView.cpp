/*
 * Scrolls a content inside its parent by one number, the scroll distance, which grows as the
 * content moves left or up. Drags write it directly, while wheel steps and snapping set a goal and
 * a released fling leaves a velocity. OnLateFrame settles the layouts, lets Coast move the content
 * by goal or velocity unless it is dragged, and then reports the position to the bar and to
 * subscribers.
 */
#include "engine/ui/controls/ScrollView.h"

#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/controls/Slider.h"

namespace {

constexpr float wheelStep = 180;
/// How much of a pull past the end the content follows.
constexpr float overscrollShare = 0.35f;
/// Rates of exponential decay, per second.
constexpr float friction = 2.5f, glideRate = 14, velocitySmoothing = 20;
constexpr float restingSpeed = 20, restingDistance = 0.5f;
/// A fling picks the child that it would reach in this long.
constexpr float snapLookAhead = 0.15f;

float Approach(float from, float to, float rate, float seconds) {
    // The decay depends on elapsed time and not on the number of frames: two steps of half the
    // time end where one whole step does. At rate 14, a gap of 100 shrinks to about 79 in a
    // sixtieth of a second.
    return to + (from - to) * std::exp(-rate * seconds);
}

} // namespace

REGISTER_COMPONENT(ScrollView) {
    fields.Required("content", &ScrollView::content);
    fields.Optional("bar", &ScrollView::bar);
    fields.Optional("horizontal", &ScrollView::horizontal);
    fields.Optional("snap", &ScrollView::snap);
}

void ScrollView::OnCreate() {
    // Coast clamps the goal in each frame, so the lowest float turns into the first stop once the
    // children have their places.
    if (bar)
        bar->Dragged.Subscribe(this, &ScrollView::SetNormalizedPosition);
    // The first child, wherever the layout will put it.
    if (snap && !goal)
        goal = std::numeric_limits<float>::lowest();
}

std::optional<SizeHint> ScrollView::Measure(Axis axis) {
    if (axis != Direction() || Viewport().MaxLength(axis) <= 0)
        return std::nullopt;
    measuredLength = content->Hint(axis).preferred;
    return SizeHint{.preferred = measuredLength};
}

void ScrollView::OnDisable() {
    Widget::OnDisable();
    velocity = 0;
}

float ScrollView::Distance() const {
    const Vec2 position = content->Object().LocalPosition();
    const Box2 view = Viewport().Bounds(), box = content->Bounds();
    // The content's near edge in the view's space is its local position plus its box's edge. A
    // content that starts flush and moves 50 to the left, or 50 up, gives 50.
    return horizontal ? view.min.x - box.min.x - position.x : position.y + box.max.y - view.max.y;
}

void ScrollView::SetDistance(float distance) {
    Vec2 offset = content->Offset();
    // Moves by the difference, so the offset needs no known origin.
    offset[Direction()] += (distance - Distance()) * Sign();
    content->SetOffset(offset);
}

void ScrollView::JumpTo(float distance) {
    // Without dropping both, Coast would carry the content away again in the next frame.
    velocity = 0;
    goal.reset();
    SetDistance(Clamped(distance));
}

ScrollView::Limits ScrollView::GetLimits() const {
    // Stops may lie outside the plain range: a first child 200 wide in a view of 400 is centred at
    // distance -100. The first and last child must have the lowest and highest stop.
    if (const auto stops = snap ? Stops() : std::vector<float>(); !stops.empty())
        return {stops.front(), stops.back()};
    return {0, std::max((content->Size() - Viewport().Size())[Direction()], 0.f)};
}

float ScrollView::Clamped(float distance) const {
    const auto [low, high] = GetLimits();
    return Math::Clamp(distance, low, high);
}

Box2 ScrollView::InViewport(const Rect& item) const {
    const Box2 local = item.Bounds();
    Vec3 low(local.min, 0), high(local.max, 0);
    // By local steps, which stay sound while the window is scaled to nothing.
    for (Ref<const SceneObject> object = &item.Object(); object != &Viewport().Object(); object = object->Parent()) {
        low = object->LocalPosition() + object->LocalRotation() * (low * object->LocalScale());
        high = object->LocalPosition() + object->LocalRotation() * (high * object->LocalScale());
    }
    // A rotation or a negative scale can swap the corners, so they are sorted again.
    return {glm::min(Vec2(low), Vec2(high)), glm::max(Vec2(low), Vec2(high))};
}

float ScrollView::DistanceThatCenters(const Rect& item) const {
    // The current distance and the item's current place cancel out, so the result is the same
    // wherever the content is scrolled.
    return Distance() + (Viewport().Bounds().Center() - InViewport(item).Center())[Direction()] * Sign();
}

std::vector<float> ScrollView::Stops() const {
    std::vector<float> stops;
    // Indices count only the children that pass this test, so hiding one shifts those after it.
    for (const Ref<SceneObject>& child : content->Object().Children())
        if (child->IsActiveSelf() && !child->IsDoomed() && !Rect::Of(*child).IgnoresLayout())
            stops.push_back(DistanceThatCenters(Rect::Of(*child)));
    return stops;
}

int ScrollView::NearestStop(float distance) const {
    const auto stops = Stops();
    const auto nearest = std::ranges::min_element(stops, {}, [&](float stop) { return std::abs(stop - distance); });
    // With no stops this is 0, and of two equally near stops the first wins.
    return static_cast<int>(nearest - stops.begin());
}

float ScrollView::NormalizedPosition() const {
    const auto [low, high] = GetLimits();
    const float share = Math::InverseLerp(low, high, Distance());
    // Distance grows downward but position 1 is the top, so the vertical share is flipped.
    return horizontal ? share : 1 - share;
}

void ScrollView::SetNormalizedPosition(float position) {
    Rect::RunPendingLayouts();
    const auto [low, high] = GetLimits();
    JumpTo(Math::Lerp(low, high, horizontal ? position : 1 - position));
}

void ScrollView::ScrollTo(const Rect& item) {
    Rect::RunPendingLayouts();
    JumpTo(DistanceThatCenters(item));
}

void ScrollView::Reveal(const Rect& item) {
    Rect::RunPendingLayouts();
    const int axis = Direction();
    const Box2 view = Viewport().Bounds(), box = InViewport(item);
    // How far the item has to move along the axis; one longer than the view shows its start.
    const bool startsHigh = axis == Vertical;
    float shift = 0;
    // In a vertical view from 0 to 100, an item from -30 to 10 gives a shift of 30, and the
    // distance grows by as much.
    if (box.Size()[axis] > view.Size()[axis])
        shift = startsHigh ? view.max[axis] - box.max[axis] : view.min[axis] - box.min[axis];
    else if (box.min[axis] < view.min[axis])
        shift = view.min[axis] - box.min[axis];
    else if (box.max[axis] > view.max[axis])
        shift = view.max[axis] - box.max[axis];
    if (shift != 0)
        JumpTo(Distance() + shift * Sign());
}

int ScrollView::CenteredIndex() const {
    Rect::RunPendingLayouts();
    // During a glide the goal counts and not the present place, so quick wheel steps go on from
    // the child that was last chosen.
    return NearestStop(Clamped(goal.value_or(Distance())));
}

void ScrollView::SnapTo(int index) {
    Rect::RunPendingLayouts();
    const auto stops = Stops();
    if (stops.empty())
        return;
    index = Math::Clamp(index, 0, static_cast<int>(stops.size()) - 1);
    velocity = 0;
    goal = Clamped(stops[index]);
    // Raised when the glide starts, and also when the same child is chosen again.
    PanelSelected.Raise(index);
}

bool ScrollView::WantsDrag(Vec2 direction) const {
    // A drag across the axis is left to an outer view that runs that way.
    const Ref<SceneObject> parent = Object().Parent();
    const bool isAlong = horizontal == (std::abs(direction.x) > std::abs(direction.y));
    return isAlong || !parent || !parent->GetInParents<ScrollView>();
}

void ScrollView::OnDragBegin(const PointerEvent&) {
    isDragged = true;
    goal.reset();
    draggedDistance = lastDistance = Distance();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const float onScreen = Viewport().ScreenBounds().Size()[Direction()];
    // Converts from screen to content units: a view 400 long that covers 800 on the screen turns a
    // delta of 10 into 5. A view scaled to nothing is skipped, as it would divide by zero.
    if (onScreen > 0)
        draggedDistance += event.delta[Direction()] * Sign() * Viewport().Size()[Direction()] / onScreen;
    // With the end at 0, a pull to -100 shows -35. The unresisted distance is kept apart, so the
    // resistance is not applied twice to the same movement.
    SetDistance(Math::Lerp(Clamped(draggedDistance), draggedDistance, overscrollShare));
}

void ScrollView::OnDragEnd(const PointerEvent&) {
    isDragged = false;
    // At distance 200 and velocity 1000 the stop nearest to 350 is chosen.
    if (snap)
        SnapTo(NearestStop(Distance() + velocity * snapLookAhead));
    else if (Clamped(Distance()) != Distance())
        goal = Clamped(Distance());
}

bool ScrollView::OnWheel(float notches) {
    velocity = 0;
    if (snap)
        SnapTo(CenteredIndex() + (notches > 0 ? -1 : 1));
    else
        goal = Clamped(goal.value_or(Distance()) - notches * wheelStep);
    return true;
}

void ScrollView::OnLateFrame() {
    Rect::RunPendingLayouts();
    // The content's own layout does not reach the view's, so a view that fits it asks again once it grew or shrank.
    if (Viewport().MaxLength(Direction()) > 0 && content->Hint(Direction()).preferred != measuredLength)
        Viewport().InvalidateLayout();
    const float seconds = Time::UnscaledDelta();
    if (!isDragged) {
        Coast(seconds);
    } else if (seconds > 0) {
        // Measures how far the content really moved, so a pull against an end yields a slower
        // fling.
        const float moved = Distance() - std::exchange(lastDistance, Distance());
        velocity = Approach(velocity, moved / seconds, velocitySmoothing, seconds);
    }
    Report();
}

void ScrollView::Coast(float seconds) {
    const float distance = Distance();
    if (goal) {
        const float end = Clamped(*goal), next = Approach(distance, end, glideRate, seconds);
        // The decay never quite arrives, so the last half unit is jumped, which also clears the
        // goal.
        if (std::abs(next - end) < restingDistance)
            JumpTo(end);
        else
            SetDistance(next);
    } else if (std::abs(Clamped(distance) - distance) > restingDistance) {
        // Flung past the end, it springs back; a content that has only changed size is put right at once.
        if (std::exchange(velocity, 0) != 0)
            goal = Clamped(distance);
        else
            JumpTo(distance);
    } else if (velocity != 0) {
        SetDistance(distance + velocity * seconds);
        // The fling slows down exponentially and is cut off below the resting speed; from 1000 it
        // runs roughly 400 units.
        velocity = std::abs(velocity) < restingSpeed ? 0 : Approach(velocity, 0, friction, seconds);
    }
}

void ScrollView::Report() {
    const float position = NormalizedPosition();
    if (bar) {
        const float length = content->Size()[Direction()], shown = Viewport().Size()[Direction()];
        bar->Object().SetActive(length > shown);
        bar->SetSize(length > shown ? shown / length : 1);
        // ScrollBar::SetValue does not raise Dragged, so this cannot come back as a jump.
        bar->SetValue(position);
    }
    // The reported position starts empty, so the first report is always raised.
    if (std::exchange(reportedPosition, position) != position)
        ValueChanged.Raise(position);
}
