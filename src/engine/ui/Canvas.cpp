/*
 * Walks trees of interface rectangles from back to front, and converts between pixels, world
 * points and canvas units. Canvases list themselves in one shared state when enabled; in the
 * layout phase UpdateAll prunes that list, reacts to a new screen size, turns world canvases to
 * the camera and then runs the pending layouts. Layers sorts the listed canvases, and Walk
 * descends from one of them with an Inherited value that widgets change through Affect. Masks
 * narrow its clip box by way of Screen::Lens.
 */
#include "engine/ui/Canvas.h"

#include "engine/base/Global.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/scene/Register.h"
#include "engine/scene/RunningList.h"

#include <algorithm>
#include <tuple>

namespace {

struct State {
    /// Those switched on; see Canvas::Layers for their order.
    std::vector<Ref<Canvas>> canvases;
    std::uint64_t created = 0;
    // Starts at the current size, so UpdateAll reports a resize only for a change after this state
    // was made.
    glm::ivec2 screenSize = Display::Size();
};
Global<State> state;

void ApplyWidgets(Rect& rect, Inherited& inherited) {
    for (const Ref<Widget>& widget : rect.Widgets())
        if (widget && widget->IsEnabled())
            widget->Affect(inherited);
}

// Recurses to the top first, so effects apply from the outermost ancestor down. The widgets of
// `rect` itself are left out, because WalkFrom applies them.
Inherited HandedDownTo(const Rect& rect) {
    const Ref<Rect> parent = rect.Parent();
    if (!parent)
        return {.clip = Screen::Bounds()};
    Inherited inherited = HandedDownTo(*parent);
    ApplyWidgets(*parent, inherited);
    return inherited;
}

REGISTER_SYSTEM(Phase::Layout, Canvas::UpdateAll);

} // namespace

float Screen::PixelsPerUnit() {
    const Vec2 size(Display::Size());
    // Laid across a landscape screen, the 1920 units would shrink every text and button to a third; it holds fewer
    // along its short side there, so that they keep the size they have on a phone held upright.
    const Vec2 reference = size.x > size.y ? Vec2(referenceSize.x, landscapeHeight) : referenceSize;
    // The smaller scale wins, so the whole reference area fits and the other axis holds more. A
    // 1080 by 2400 screen gives min(1, 1.25) = 1 and is 2400 units high; 1920 by 1080 gives
    // min(1.78, 0.72) = 0.72.
    const Vec2 scale = size / reference;
    return std::min(scale.x, scale.y);
}

Box2 Screen::Bounds() {
    return Box2::Around(Vec2(0), Vec2(Display::Size()) / PixelsPerUnit());
}

Vec2 Screen::FromPixels(Vec2 pixels) {
    return (pixels - Vec2(Display::Size()) / 2.f) / PixelsPerUnit();
}

Vec2 Screen::ToPixels(Vec2 point) {
    return point * PixelsPerUnit() + Vec2(Display::Size()) / 2.f;
}

std::optional<Vec2> Screen::FromWorld(Vec3 point) {
    const Lens lens(true);
    return lens.Shown(lens.Clip(point));
}

Box2 Screen::BoxAround(const Box2& box, const SceneObject& object, bool isInWorld) {
    return Lens(isInWorld).BoxAround(box, object);
}

Screen::Lens::Lens(bool isInWorld) : isInWorld(isInWorld) {
    if (!isInWorld)
        return;
    const Ref<Camera> camera = Camera::Main();
    if (!camera)
        return;
    hasCamera = true;
    viewProjection = camera->ViewProjection();
    pixelSize = Vec2(camera->PixelSize());
    halfDisplay = Vec2(Display::Size()) / 2.f;
    pixelsPerUnit = PixelsPerUnit();
}

std::optional<Vec2> Screen::Lens::Shown(Vec4 clip) const {
    if (!isInWorld)
        return Vec2(clip);
    if (!hasCamera)
        return std::nullopt;
    const Vec3 seen = Camera::ClipToViewport(clip) * Vec3(pixelSize, 1);
    // Clip coordinates become camera pixels, then units from the middle of the display. A depth of
    // zero or less means the point is not in front of the camera.
    return seen.z > 0 ? std::optional((Vec2(seen) - halfDisplay) / pixelsPerUnit) : std::nullopt;
}

Box2 Screen::Lens::BoxAround(const Box2& box, const SceneObject& object) const {
    // All four corners are needed, since a turned object can have its extremes at any of them.
    const auto at = [&](Vec2 corner) { return Clip(object.ToWorld(Vec3(corner, 0))); };
    return BoxAround({at(box.min), at(box.max), at(Vec2(box.min.x, box.max.y)), at(Vec2(box.max.x, box.min.y))});
}

Box2 Screen::Lens::BoxAround(const std::array<Vec4, 4>& corners) const {
    constexpr float far = std::numeric_limits<float>::max();
    // Inverted on purpose: the first point replaces both bounds, and returned as it is, it stands
    // for an empty box.
    const Box2 nowhere{Vec2(far), Vec2(-far)};
    Box2 around = nowhere;
    for (const Vec4& corner : corners) {
        const std::optional<Vec2> point = Shown(corner);
        if (!point)
            return nowhere;
        around = {glm::min(around.min, *point), glm::max(around.max, *point)};
    }
    return around;
}

REGISTER_COMPONENT(Canvas) {
    fields.Optional("order", &Canvas::order);
    fields.Optional("input", &Canvas::input);
    fields.Optional("world", &Canvas::world);
    fields.Optional("faceCamera", &Canvas::faceCamera);
}

void Canvas::OnCreate() {
    creation = state->created++;
}

void Canvas::OnEnable() {
    RunningList::Add(state->canvases, *this, isListed);
    Widget::OnEnable();
    // The screen may have changed while it was off.
    GetRect().Resolve();
}

void Canvas::Affect(Inherited& inherited) const {
    inherited.takesInput &= IsInputEnabled();
    inherited.isInWorld |= world;
}

// The search starts at the parent, because GetInParents looks at the object itself first and would
// find this canvas.
Ref<Canvas> Canvas::Outer() const {
    const Ref<Rect> parent = GetRect().Parent();
    return parent ? parent->Object().GetInParents<Canvas>() : nullptr;
}

bool Canvas::IsInWorld() const {
    return world || (Outer() && Outer()->IsInWorld());
}

void Canvas::UpdateAll() {
    // The loop below dereferences each entry without a null check, so it depends on this running
    // first.
    RunningList::Compact(state->canvases, [](Canvas& canvas) { canvas.isListed = false; });
    // The exchange stores the new size at once, so each change is seen by one update only.
    const bool isResized = std::exchange(state->screenSize, Display::Size()) != Display::Size();
    const Ref<Camera> camera = Camera::Main();
    const Quat facing = camera ? camera->Object().Rotation() : Math::noRotation;
    for (const Ref<Canvas>& canvas : state->canvases) {
        if (!canvas->IsActiveAndEnabled())
            continue;
        if (isResized)
            canvas->GetRect().Resolve();
        // Copies the camera's rotation instead of aiming at its position, so all these canvases
        // lie parallel to the picture.
        if (camera && canvas->world && canvas->faceCamera)
            canvas->Object().SetRotation(facing);
    }
    Rect::RunPendingLayouts();
}

std::vector<Ref<Canvas>> Canvas::WorldLayers() {
    std::vector<Ref<Canvas>> layers;
    for (const Ref<Canvas>& canvas : state->canvases)
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsLayer() && canvas->IsInWorld())
            layers.push_back(canvas);
    return layers;
}

std::vector<Ref<Canvas>> Canvas::Layers() {
    const Ref<Camera> camera = Camera::Main();
    // Among equals, the one created first is drawn first.
    using Place = std::tuple<bool, int, float, std::uint64_t>;
    std::vector<std::pair<Place, Ref<Canvas>>> sorted;
    sorted.reserve(state->canvases.size());
    for (const Ref<Canvas>& canvas : state->canvases) {
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsLayer())
            continue;
        const bool isInWorld = canvas->IsInWorld();
        const float distance =
            isInWorld && camera ? Math::SquaredDistance(canvas->Object().Position(), camera->Object().Position()) : 0;
        // Compared from left to right: world canvases come before screen ones whatever their
        // orders, then lower orders, then farther ones. With squared distances 25 and 4, -25 sorts
        // before -4, so the nearer canvas is drawn later, in front.
        sorted.emplace_back(Place(!isInWorld, canvas->Order(), -distance, canvas->creation), canvas);
    }
    std::ranges::stable_sort(sorted, {}, &std::pair<Place, Ref<Canvas>>::first);
    std::vector<Ref<Canvas>> layers;
    layers.reserve(sorted.size());
    for (const auto& [place, canvas] : sorted)
        layers.push_back(canvas);
    return layers;
}

void Canvas::WalkAll(const Visit& visit) {
    for (const Ref<Canvas>& layer : Layers())
        layer->Walk(visit);
}

void Canvas::Walk(const Visit& visit, const std::function<void(Rect&)>& leave) const {
    WalkFrom(GetRect(), HandedDownTo(GetRect()), visit, leave);
}

// `inherited` is passed by value, so what one child changes never reaches its siblings.
void Canvas::WalkFrom(Rect& rect, Inherited inherited, const Visit& visit, const std::function<void(Rect&)>& leave) {
    ApplyWidgets(rect, inherited);
    if (!visit(rect, inherited))
        return;
    const SceneObject& object = rect.Object();
    // Narrowed only after the visit, so a mask clips its descendants but not its own object.
    if (rect.AnyWidget(&Widget::Clips))
        inherited.clip = inherited.clip.Intersection(Screen::BoxAround(rect.Bounds(), object, inherited.isInWorld));
    for (int i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        // A destroyed object stays in the tree until the end of the frame, so it has to be skipped
        // here.
        if (!child.IsActiveSelf() || child.IsDoomed())
            continue;
        // An inner canvas with an order is a layer of its own, and going into it here would visit
        // it twice. What counts is that an order is set, so even 0 makes a layer. A disabled inner
        // canvas hides its whole subtree.
        if (const Ref<Canvas> inner = child.Get<Canvas>(); !inner || (inner->IsEnabled() && !inner->order))
            WalkFrom(Rect::Of(child), inherited, visit, leave);
    }
    if (leave)
        leave(rect);
}

REGISTER_COMPONENT(CanvasGroup) {
    fields.Optional("alpha", &CanvasGroup::alpha);
    fields.Optional("interactable", &CanvasGroup::interactable);
    fields.Optional("catchesInput", &CanvasGroup::catchesInput);
}

// One enabled group that is not interactable, at any level, is enough to refuse; a disabled group
// is passed over.
bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    const Ref<CanvasGroup> group = object.Get<CanvasGroup>();
    if (group && group->IsEnabled() && !group->interactable)
        return false;
    return !object.Parent() || AllowsInteraction(*object.Parent());
}

// Effects of nested groups combine: alphas of 0.5 and 0.5 give 0.25, and an inner group cannot
// take input again once an outer one has refused it. `interactable` is not handed down;
// AllowsInteraction looks it up.
void CanvasGroup::Affect(Inherited& inherited) const {
    inherited.tint.a *= alpha;
    inherited.takesInput &= catchesInput;
    inherited.nudge += shift;
}

REGISTER_COMPONENT(Mask) {}
