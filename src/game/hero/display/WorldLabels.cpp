#include "game/hero/display/WorldLabels.h"

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/effects/DamageNumber.h"
#include "engine/render/Camera.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/display/ClearOfLabels.h"
#include "game/hero/display/PlayerHealthBar.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/spawners/WorldManager.h"
#include "game/ui/windows/WindowsController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

/// Of the hero's body, in canvas units across, and in metres up from its feet.
constexpr float heroWidth = 110, heroHeight = 1.7f;
/// Between two labels, in canvas units.
constexpr float gap = 6;
constexpr float fadePerSecond = 6;
/// A label going aside slides there: it covers this share of the way left each second, and at least so many canvas
/// units, so that it settles.
constexpr float slideRate = 12, slideLeast = 240;
/// Nearer its place than this, in canvas units, a label needs no stem to show where it stands.
constexpr float stemLeast = 20;

bool Overlaps(const Box2& a, const Box2& b) {
    return !a.Grown(gap / 2).Intersection(b.Grown(gap / 2)).IsEmpty();
}

/// A label with whatever hangs on it that is shown, by where the camera sees the corners of each part. A shift of the
/// label in the world shifts every corner's clip coordinates by the same amount, so that each lift of a bar costs a few
/// sums instead of a walk of its tree and a product of matrices for every corner. The parts are gathered only once a
/// box of them all is asked for: the label's own box, which theirs contains, often settles the question.
class Outline {
public:
    /// `offset` is where the label is to be seen from, in the world from where it is, and `shift` one step of a lift.
    void Take(Rect& label, Vec3 offset = Vec3(0), Vec3 shift = Vec3(0)) {
        parts.clear();
        flat.reset();
        isGathered = false;
        taken = &label;
        canvas = label.Object().GetInParents<Canvas>();
        isInWorld = canvas && canvas->IsInWorld();
        worldOffset = world.ClipOfShift(offset);
        screenOffset = screen.ClipOfShift(offset);
        worldShift = world.ClipOfShift(shift);
        screenShift = screen.ClipOfShift(shift);
        Add(label, isInWorld);
        // A plane square to the camera is seen only scaled and moved, so that the box around its parts there is the
        // box around where they show: one box to look at for all of them.
        const Mat4& matrix = label.Object().WorldMatrix();
        const Quat turn = isInWorld ? cameraTurn.value_or(Math::noRotation) : Math::noRotation;
        isSquare = (!isInWorld || cameraTurn)
                   && glm::dot(Math::Normalize(Vec3(matrix[0])), turn * Math::right) > 1 - squareness
                   && glm::dot(Math::Normalize(Vec3(matrix[1])), turn * Math::up) > 1 - squareness;
    }

    /// The label's own box, lifted by so many steps.
    Box2 Frame(int steps) const { return Seen(parts.front(), steps); }

    /// The box around what is shown, lifted by so many steps.
    Box2 At(int steps) {
        if (!std::exchange(isGathered, true)) {
            Box2 whole = taken->Bounds();
            if (isSquare && GatherFlat(taken->Object(), Flat{}, whole)) {
                flat = Corners(*taken, whole, isInWorld);
                return Seen(*flat, steps);
            }
            Gather(taken->Object());
        }
        if (flat)
            return Seen(*flat, steps);
        Box2 box = Frame(steps);
        for (std::size_t i = 1; i < parts.size(); ++i)
            if (const Box2 shown = parts[i].Drawn(Seen(parts[i], steps)); !shown.IsEmpty())
                box = {glm::min(box.min, shown.min), glm::max(box.max, shown.max)};
        return box;
    }

private:
    struct Part {
        std::array<Vec4, 4> corners;
        bool isInWorld = true;
        /// A label without words shows nothing.
        bool isShown = true;
        bool isText = false;
        Vec2 words{0};
        float width = 0;
        TextAlign align = TextAlign::Center;

        /// A label's words rather than its box, which may be far wider or hold nothing at all.
        Box2 Drawn(const Box2& box) const {
            if (!isText)
                return box;
            if (!isShown || box.IsEmpty())
                return {};
            const Vec2 seen = glm::min(words * (box.Width() / width), box.Size());
            const float slack = box.Width() - seen.x;
            const float left = align == TextAlign::Left    ? box.min.x
                               : align == TextAlign::Right ? box.max.x - seen.x
                                                           : box.min.x + slack / 2;
            return {Vec2(left, box.Center().y - seen.y / 2), Vec2(left + seen.x, box.Center().y + seen.y / 2)};
        }
    };

    Part& Add(Rect& rect, bool inWorld) { return parts.emplace_back(Corners(rect, rect.Bounds(), inWorld)); }

    /// The part of `box`, in the rect's own space.
    Part Corners(Rect& rect, const Box2& box, bool inWorld) const {
        const Screen::Lens& lens = inWorld ? world : screen;
        const Vec4 moved = inWorld ? worldOffset : screenOffset;
        // The sums of ToWorld for each corner, with the products that corners share made once.
        const Mat4& matrix = rect.Object().WorldMatrix();
        const Vec4 left = matrix[0] * box.min.x, right = matrix[0] * box.max.x, low = matrix[1] * box.min.y,
                   high = matrix[1] * box.max.y, rest = matrix[2] * 0.f + matrix[3] * 1.f;
        const auto at = [&](const Vec4& across, const Vec4& up) { return lens.Clip(Vec3(across + up + rest)) + moved; };
        return {.corners = {at(left, low), at(right, high), at(left, high), at(right, low)}, .isInWorld = inWorld};
    }

    /// A place within the taken label's plane: where its own axes and origin lie in the label's space.
    struct Flat {
        Vec2 across{1, 0}, up{0, 1}, origin{0};

        Vec2 operator()(Vec2 point) const { return across * point.x + up * point.y + origin; }
        /// The box around `box` of this space, in the label's.
        Box2 Around(const Box2& box) const {
            const Vec2 corners[] = {(*this)(box.min), (*this)(box.max), (*this)(Vec2(box.min.x, box.max.y)),
                                    (*this)(Vec2(box.max.x, box.min.y))};
            Box2 around{corners[0], corners[0]};
            for (const Vec2& corner : corners)
                around = {glm::min(around.min, corner), glm::max(around.max, corner)};
            return around;
        }
    };

    /// The object's place within the label's plane, from its parent's; nothing if it leaves the plane.
    static std::optional<Flat> Within(const Flat& parent, const SceneObject& object) {
        const Vec3 position = object.LocalPosition();
        const Quat turn = object.LocalRotation();
        if (position.z != 0 || turn.x != 0 || turn.y != 0)
            return std::nullopt;
        const Vec3 scale = object.LocalScale();
        // A turn about the plane's normal alone.
        const float cosine = 1 - 2 * turn.z * turn.z, sine = 2 * turn.w * turn.z;
        const Vec2 across = Vec2(cosine, sine) * scale.x, up = Vec2(-sine, cosine) * scale.y;
        return Flat{parent.across * across.x + parent.up * across.y, parent.across * up.x + parent.up * up.y,
                    parent(Vec2(position))};
    }

    /// As Gather, but into one box of the label's space; false if some part leaves its plane or its kind of canvas.
    bool GatherFlat(SceneObject& object, const Flat& place, Box2& whole) const {
        bool isShown = false;
        Graphic* first = nullptr;
        Label* text = nullptr;
        for (int i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            if (Graphic* graphic = As<Graphic>(&component)) {
                isShown |= graphic->IsEnabled();
                first = first ? first : graphic;
                if (!text)
                    text = As<Label>(graphic);
            } else if (!isInWorld && &object != &taken->Object())
                if (const Canvas* inner = As<Canvas>(&component); inner && inner->IsInWorld())
                    return false;
        }
        if (isShown && object.IsActive()) {
            Box2 box = first->GetRect().Bounds();
            if (text) {
                const Vec2 words = text->Text().empty() ? Vec2(0) : text->Typeset().Size();
                const Vec2 seen = glm::min(words, box.Size());
                const float left = text->Align() == TextAlign::Left    ? box.min.x
                                   : text->Align() == TextAlign::Right ? box.max.x - seen.x
                                                                       : box.Center().x - seen.x / 2;
                box = {Vec2(left, box.Center().y - seen.y / 2), Vec2(left + seen.x, box.Center().y + seen.y / 2)};
            }
            if (const Box2 shown = place.Around(box); !shown.IsEmpty())
                whole = {glm::min(whole.min, shown.min), glm::max(whole.max, shown.max)};
        }
        for (int i = 0; i < object.ChildCount(); ++i)
            if (SceneObject& child = object.Child(i); child.IsActiveSelf()) {
                const std::optional<Flat> inside = Within(place, child);
                if (!inside || !GatherFlat(child, *inside, whole))
                    return false;
            }
        return true;
    }

    /// The object's and its active descendants' shown graphics, one part for each object that has any.
    void Gather(SceneObject& object) {
        // What an object shows is its first label's words, or else its box.
        bool isShown = false;
        Label* text = nullptr;
        for (int i = 0; i < object.ComponentCount(); ++i)
            if (Graphic* graphic = As<Graphic>(&object.ComponentAt(i))) {
                isShown |= graphic->IsEnabled();
                if (!text)
                    text = As<Label>(graphic);
            }
        if (isShown && object.IsActive()) {
            // Within a canvas of the world, every canvas is of the world.
            const Ref<Canvas> own = isInWorld ? canvas : object.GetInParents<Canvas>();
            Rect& rect = Rect::Of(object);
            Part& part = Add(rect, isInWorld || (own && own->IsInWorld()));
            if (text) {
                part.isText = true;
                part.width = rect.Width();
                part.align = text->Align();
                part.isShown = !text->Text().empty();
                if (part.isShown)
                    part.words = text->Typeset().Size();
            }
        }
        for (int i = 0; i < object.ChildCount(); ++i)
            if (SceneObject& child = object.Child(i); child.IsActiveSelf())
                Gather(child);
    }

    Box2 Seen(const Part& part, int steps) const {
        const Vec4 shift = (part.isInWorld ? worldShift : screenShift) * static_cast<float>(steps);
        return (part.isInWorld ? world : screen)
            .BoxAround(
                {part.corners[0] + shift, part.corners[1] + shift, part.corners[2] + shift, part.corners[3] + shift});
    }

    /// How near to the camera's axes a plane's must lie to count as square to it.
    static constexpr float squareness = 1e-6f;

    Screen::Lens world{true}, screen{false};
    std::optional<Quat> cameraTurn = Camera::Main() ? std::optional(Camera::Main()->Object().Rotation()) : std::nullopt;
    Rect* taken = nullptr;
    Ref<Canvas> canvas;
    bool isInWorld = false, isGathered = false, isSquare = false;
    /// The box around all the parts, where they lie in one plane square to the camera.
    std::optional<Part> flat;
    Vec4 worldOffset{0}, screenOffset{0}, worldShift{0}, screenShift{0};
    std::vector<Part> parts;
};

/// The boxes taken so far, filed by the cells of a coarse grid over the screen that they reach with their half of the
/// gap, so that a box is tried only against those near it. One that is not a plain box is tried against them all.
class Taken {
public:
    explicit Taken(const Box2& screen) : area(screen) { first.fill(-1); }

    void Add(const Box2& box) {
        const int index = static_cast<int>(boxes.size());
        boxes.push_back(box);
        const auto reach = Reach(box);
        if (!reach) {
            anywhere.push_back(index);
            return;
        }
        for (int row = (*reach)[1]; row <= (*reach)[3]; ++row)
            for (int column = (*reach)[0]; column <= (*reach)[2]; ++column) {
                int& head = first[row * side + column];
                filed.push_back({index, head});
                head = static_cast<int>(filed.size()) - 1;
            }
    }

    bool IsFree(const Box2& box) const {
        const auto reach = Reach(box);
        if (!reach)
            return std::ranges::none_of(boxes, [&](const Box2& other) { return Overlaps(box, other); });
        if (std::ranges::any_of(anywhere, [&](int index) { return Overlaps(box, boxes[index]); }))
            return false;
        for (int row = (*reach)[1]; row <= (*reach)[3]; ++row)
            for (int column = (*reach)[0]; column <= (*reach)[2]; ++column)
                for (int entry = first[row * side + column]; entry >= 0; entry = filed[entry].next)
                    if (Overlaps(box, boxes[filed[entry].box]))
                        return false;
        return true;
    }

private:
    static constexpr int side = 16;

    /// The first and last column and row; those beyond the screen count as its edge's.
    std::optional<std::array<int, 4>> Reach(const Box2& box) const {
        const Box2 grown = box.Grown(gap / 2);
        if (area.IsEmpty() || grown.IsEmpty() || !std::isfinite(grown.min.x) || !std::isfinite(grown.min.y)
            || !std::isfinite(grown.max.x) || !std::isfinite(grown.max.y))
            return std::nullopt;
        const Vec2 cell = area.Size() / static_cast<float>(side);
        const auto index = [&](float at, float start, float length) {
            return static_cast<int>(std::clamp(std::floor((at - start) / length), 0.f, side - 1.f));
        };
        return std::array{index(grown.min.x, area.min.x, cell.x), index(grown.min.y, area.min.y, cell.y),
                          index(grown.max.x, area.min.x, cell.x), index(grown.max.y, area.min.y, cell.y)};
    }

    Box2 area;
    std::vector<Box2> boxes;
    std::vector<int> anywhere;
    /// Each cell's boxes as a chain through `filed`, from its last.
    struct Entry {
        int box, next;
    };
    std::array<int, side * side> first;
    std::vector<Entry> filed;
};

/// Adds where each shown graphic of the object and of its active descendants draws. `isInWorld` says whether the
/// canvas above the object is of the world.
void AddDrawn(SceneObject& object, bool isInWorld, const Screen::Lens& world, const Screen::Lens& screen,
              std::vector<Box2>& drawn) {
    if (const Ref<Canvas> canvas = object.Get<Canvas>())
        isInWorld = canvas->IsInWorld();
    for (int i = 0; i < object.ComponentCount(); ++i)
        if (const Graphic* graphic = As<Graphic>(&object.ComponentAt(i));
            graphic && graphic->IsEnabled() && object.IsActive()) {
            const Rect& rect = Rect::Of(object);
            drawn.push_back((isInWorld ? world : screen).BoxAround(rect.Bounds(), object));
        }
    for (int i = 0; i < object.ChildCount(); ++i)
        if (SceneObject& child = object.Child(i); child.IsActiveSelf())
            AddDrawn(child, isInWorld, world, screen, drawn);
}

/// The box around the label and whatever hangs on it that is shown: a bar's level, its reward, its difficulty.
Box2 BoxOf(Rect& label) {
    Outline outline;
    outline.Take(label);
    return outline.At(0);
}

} // namespace

REGISTER_COMPONENT(WorldLabels) {
    fields.Optional("keepOut", &WorldLabels::keepOut);
    fields.Optional("ceiling", &WorldLabels::ceiling);
    fields.Optional("mostSteps", &WorldLabels::mostSteps);
}

void WorldLabels::OnCreate() {
    DamageNumber::Moved->Subscribe(this, [this](Ref<DamageNumber> number) { KeepOffBars(*number); });
}

void WorldLabels::OnLateFrame() {
    if (!WorldManager::Instance() || !Player::Instance() || !Camera::Main())
        return;
    const std::vector<Box2> drawn = Drawn();
    kept = PlaceFightLabels(drawn);
    // Those that moved before the bars did; the rest say when they move.
    const std::vector<Ref<Canvas>> layers = Canvas::WorldLayers();
    for (const Ref<Canvas>& canvas : layers)
        if (const Ref<DamageNumber> number = canvas->Object().Get<DamageNumber>(); number && number->IsOnItsPath())
            KeepOffBars(*number);
    KeepClearOfDisplay(layers, drawn);
    std::erase_if(restingPlaces, [](const auto& entry) { return !entry.second.first; });
    std::erase_if(asides, [](const auto& entry) { return !entry.first || !entry.second.fade; });
}

std::vector<Box2> WorldLabels::Drawn() const {
    // What the display draws, not the space between: a label may show between two buttons.
    std::vector<Box2> drawn;
    // An open window dims the whole world behind it, and no label of the world shows over the dimming.
    if (const Ref<WindowsController> windows = WindowsController::Instance(); windows && windows->IsAnyWindowOpened()) {
        const Box2 screen = Screen::Bounds();
        drawn.push_back({screen.min - screen.Size(), screen.max + screen.Size()});
        return drawn;
    }
    if (ceiling && ceiling->Object().IsActive()) {
        // Far beyond the screen's top too, for a label that reaches out of it.
        const Box2 screen = Screen::Bounds();
        drawn.push_back({Vec2(screen.min.x, ceiling->ScreenBounds().min.y), screen.max + Vec2(0, screen.Height())});
    }
    const Screen::Lens world(true), screen(false);
    for (const Ref<Rect>& part : keepOut)
        if (part && part->Object().IsActive()) {
            const Ref<SceneObject> above = part->Object().Parent();
            const Ref<Canvas> canvas = above ? above->GetInParents<Canvas>() : nullptr;
            AddDrawn(part->Object(), canvas && canvas->IsInWorld(), world, screen, drawn);
        }
    return drawn;
}

std::vector<Box2> WorldLabels::PlaceFightLabels(const std::vector<Box2>& drawn) {
    const Ref<WorldManager> world = WorldManager::Instance();
    const Ref<Player> hero = Player::Instance();
    std::vector<Box2> kept;
    if (const Ref<PlayerHealthBar> bar = hero->HealthBar())
        kept.push_back(Rect::Of(bar->Object()).ScreenBounds());
    // The world's other labels, such as a price over a place, keep their places: a bar keeps off them instead. Not
    // what lies flat on the ground, and not the numbers that float off a hit, which are gone within a second.
    for (const auto& [label, aside] : asides) {
        const Ref<Canvas> canvas = label ? label->Get<Canvas>() : nullptr;
        if (canvas && label->IsActive() && canvas->FacesCamera() && !label->Get<DamageNumber>() && aside.fade
            && aside.fade->Alpha() > 0)
            kept.push_back(BoxOf(canvas->GetRect()));
    }
    Taken taken(Screen::Bounds());
    for (const Box2& box : drawn)
        taken.Add(box);
    for (const Box2& box : kept)
        taken.Add(box);
    const Vec3 feet = hero->Object().Position();
    if (const auto low = Screen::FromWorld(feet), high = Screen::FromWorld(feet + heroHeight * Math::up); low && high)
        taken.Add({Vec2(low->x - heroWidth / 2, low->y), Vec2(low->x + heroWidth / 2, high->y)});

    const Ref<Enemy> target = hero->NearestEnemy();
    const auto rank = [&](const Ref<Enemy>& unit) {
        const Ref<EnemySpawner> spawner = unit->Spawner();
        const bool isBoss = spawner && (spawner->IsBoss() || spawner->isEmblemBoss);
        const float distance = glm::length(unit->Object().Position() - feet);
        return std::tuple(unit != target, !isBoss, distance);
    };
    std::vector<std::pair<decltype(rank(target)), Ref<Enemy>>> units;
    for (const Ref<Enemy>& unit : world->VisibleEnemies())
        if (unit && unit->BarCanvas() && unit->BarCanvas()->IsEnabled() && unit->BarCanvas()->Object().IsActive())
            units.emplace_back(rank(unit), unit);
    std::ranges::stable_sort(units, {}, &decltype(units)::value_type::first);

    const float fade = fadePerSecond * Time::UnscaledDelta();
    Outline outline;
    for (const auto& [place, unit] : units) {
        Rect& bar = unit->BarCanvas()->GetRect();
        SceneObject& object = bar.Object();
        auto& [resting, rest] = restingPlaces[&object];
        if (!resting) {
            resting = Ref<SceneObject>(&object);
            rest = object.LocalPosition();
        }
        // Each step of its own height, above the unit; seen from where it is, and moved once, to where it ends.
        const float step = bar.Height() * 2 * std::abs(object.LocalScale().y);
        const Ref<SceneObject> parent = object.Parent();
        const auto inWorld = [&](Vec3 local) { return parent ? Vec3(parent->WorldMatrix() * Vec4(local, 0)) : local; };
        outline.Take(bar, inWorld(rest - object.LocalPosition()), inWorld(Vec3(0, step, 0)));
        int placed = -1;
        for (int steps = 0; steps <= mostSteps && placed < 0; ++steps) {
            // The bar's own box lies within the whole: where it overlaps, so does the whole.
            if (!taken.IsFree(outline.Frame(steps)))
                continue;
            if (const Box2 box = outline.At(steps); taken.IsFree(box)) {
                taken.Add(box);
                kept.push_back(box);
                placed = steps;
            }
        }
        object.SetLocalPosition(rest + Vec3(0, step * static_cast<float>(std::max(placed, 0)), 0));
        // Out at once, so that it never lies over another; in gently, so that a crowd does not flicker.
        if (const Ref<CanvasGroup> group = object.Get<CanvasGroup>())
            group->SetAlpha(placed >= 0 ? std::min(group->Alpha() + fade, 1.f) : 0.f);
    }
    return kept;
}

void WorldLabels::KeepOffBars(DamageNumber& number) const {
    // Above each that it meets in turn, as a bar may stand over another.
    for (std::size_t tries = 0; tries <= kept.size(); ++tries) {
        const Box2 words = number.WordsOnScreen();
        const auto under = std::ranges::find_if(kept, [&](const Box2& other) { return Overlaps(words, other); });
        if (under == kept.end())
            return;
        number.LiftOnScreen(under->max.y + gap + 1 - words.min.y); // and a little, for the projection's rounding
    }
}

void WorldLabels::KeepClearOfDisplay(const std::vector<Ref<Canvas>>& layers, const std::vector<Box2>& drawn) {
    const Quat turn = Camera::Main()->Object().Rotation();
    const Ref<Player> player = Player::Instance();
    const Ref<PlayerHealthBar> own = player->HealthBar();
    const Ref<Canvas> heroCanvas = own ? own->Object().GetInParents<Canvas>() : nullptr;
    // The hero from his feet to the top of his bar.
    std::optional<Box2> hero;
    const Vec3 feet = player->Object().Position();
    if (const auto low = Screen::FromWorld(feet), high = Screen::FromWorld(feet + heroHeight * Math::up); low && high)
        hero = Box2{Vec2(low->x - heroWidth / 2, low->y), Vec2(low->x + heroWidth / 2, high->y)};
    if (own && own->Object().IsActive()) {
        const Box2 bar = Rect::Of(own->Object()).ScreenBounds();
        hero = hero ? Box2{glm::min(hero->min, bar.min), glm::max(hero->max, bar.max)} : bar;
    }
    // Where the world's other labels were last, which one that moves off the hero keeps off too.
    std::vector<std::pair<Ref<SceneObject>, Box2>> placed;
    for (const auto& [label, aside] : asides)
        if (const Ref<Canvas> canvas = label ? label->Get<Canvas>() : nullptr;
            canvas && label->IsActive() && !label->Get<PlayerHealthBar>() && aside.fade && aside.fade->Alpha() > 0)
            placed.emplace_back(label, BoxOf(canvas->GetRect()));
    for (const Ref<ClearOfLabels>& kept : ClearOfLabels::All())
        if (const std::optional<Box2> box = kept ? kept->ScreenBox() : std::nullopt)
            placed.emplace_back(nullptr, *box);
    // Not the bars of the hero's forms, his own or those of the forms he is not in.
    for (const Ref<Canvas>& canvas : layers)
        if (canvas && canvas->IsInWorld() && canvas != heroCanvas && !canvas->Object().Get<PlayerHealthBar>())
            KeepClear(*canvas, drawn, hero, placed, turn * Math::right, turn * Math::up);
}

namespace {

Box2 Moved(const Box2& box, Vec2 shift) {
    return {box.min + shift, box.max + shift};
}

/// Where a label may lie while the point that it stands for is on the screen; as that point leaves the screen, the room
/// follows it out, so that the label goes with it rather than clinging to the edge, and fades as it goes.
Box2 RoomOf(Vec2 anchor) {
    const Box2 screen = Screen::Bounds();
    return {glm::min(screen.min, anchor), glm::max(screen.max, anchor)};
}

/// What brings the whole box into the room, but its top, which the display's ceiling keeps.
Vec2 IntoRoom(const Box2& box, const Box2& room) {
    Vec2 shift(0);
    if (box.Width() > room.Width())
        shift.x = room.Center().x - box.Center().x;
    else if (box.min.x < room.min.x)
        shift.x = room.min.x - box.min.x;
    else if (box.max.x > room.max.x)
        shift.x = room.max.x - box.max.x;
    if (box.min.y < room.min.y)
        shift.y = room.min.y - box.min.y;
    return shift;
}

bool IsWithin(const Box2& box, const Box2& room) {
    const Vec2 shift = IntoRoom(box, room);
    return std::abs(shift.x) < 0.5f && std::abs(shift.y) < 0.5f;
}

/// How far the box goes to the nearer side of what the display draws over it, or down below the display's top, by no
/// more than half of itself and not out of its room; nothing if that is not enough.
std::optional<Vec2> AsideOf(const Box2& box, const std::vector<Box2>& drawn, const Box2& room) {
    Box2 under;
    for (const Box2& part : drawn)
        if (Overlaps(box, part))
            under = under.IsEmpty() ? part : Box2{glm::min(under.min, part.min), glm::max(under.max, part.max)};
    if (under.IsEmpty())
        return Vec2(0);
    const float clear = gap + 1; // and a little, for the projection's rounding
    const Vec2 ways[] = {{under.min.x - clear - box.max.x, 0},
                         {under.max.x + clear - box.min.x, 0},
                         {0, under.min.y - clear - box.max.y}};
    std::optional<Vec2> nearest;
    for (const Vec2& way : ways) {
        const bool fits =
            std::abs(way.x) <= box.Width() / 2 && std::abs(way.y) <= box.Height() && IsWithin(Moved(box, way), room);
        if (fits && (!nearest || glm::length(way) < glm::length(*nearest)))
            nearest = way;
    }
    return nearest;
}

} // namespace

void WorldLabels::KeepClear(Canvas& label, const std::vector<Box2>& drawn, const std::optional<Box2>& hero,
                            const std::vector<std::pair<Ref<SceneObject>, Box2>>& placed, Vec3 right, Vec3 up) {
    SceneObject& object = label.Object();
    auto found = asides.find(Ref<SceneObject>(&object));
    if (found == asides.end()) {
        // The fight's bars, and any label with a fade of its own, are left to their owners.
        if (object.Get<CanvasGroup>())
            return;
        const Vec3 at = object.LocalPosition();
        found =
            asides.emplace(Ref<SceneObject>(&object), Aside{object.Add<CanvasGroup>(), at, at, Vec2(0), nullptr}).first;
    }
    Aside& aside = found->second;
    // A label that its owner moves rests wherever the owner last put it.
    if (object.LocalPosition() != aside.placed)
        aside.rest = object.LocalPosition();
    object.SetLocalPosition(aside.rest);
    aside.placed = aside.rest;

    const Box2 box = BoxOf(label.GetRect());
    const auto covered = [&](const Box2& at) {
        return std::ranges::any_of(drawn, [&](const Box2& part) { return Overlaps(at, part); });
    };
    // Only a label square to the camera can be moved across the screen; one lying on something stays or fades.
    Vec2 shift(0);
    bool isClear = !covered(box);
    if (label.FacesCamera()) {
        const std::optional<Vec2> place = Screen::FromWorld(object.Position());
        const Box2 room = RoomOf(place.value_or(box.Center()));
        const Vec2 inside = IntoRoom(box, room);
        const auto settle = [&](Vec2 at) -> std::optional<Vec2> {
            const std::optional<Vec2> aside = AsideOf(Moved(box, at), drawn, room);
            return aside ? std::optional(at + *aside) : std::nullopt;
        };
        std::optional<Vec2> chosen = settle(inside);
        // Off the hero and his bar, by the shortest way that is clear of the display, so that the words and his
        // health both show. Where none is, one that its owner put there stays, and one moved there fades.
        if (const Box2 there = Moved(box, chosen.value_or(inside)); hero && Overlaps(there, *hero)) {
            const float clear = gap + 1;
            std::array<Vec2, 4> ways{
                Vec2(0, hero->max.y + clear - there.min.y), Vec2(0, hero->min.y - clear - there.max.y),
                Vec2(hero->min.x - clear - there.max.x, 0), Vec2(hero->max.x + clear - there.min.x, 0)};
            // The way it went before while that stays clear, however long it grows as he walks on under it, since a
            // change of way slides it across him; and never across to the other side while another way is clear.
            std::ranges::sort(ways, {}, [&](Vec2 way) {
                const float along = glm::dot(glm::sign(way), aside.offHero);
                return std::pair(along > 0 ? 0 : along < 0 ? 2 : 1, glm::length(way));
            });
            // The world's other labels always, and what shows the way where that leaves a way: the hero comes first.
            // Nor newly to the side of him away from its place, where its stem would run across him: it fades instead.
            const float placeSide = Screen::FromWorld(object.Position()).value_or(box.Center()).x - hero->Center().x;
            const auto isAcross = [&](Vec2 way) {
                return way.x * placeSide < 0 && glm::dot(glm::sign(way), aside.offHero) <= 0;
            };
            const auto clearWay = [&](bool isArrowKept) -> std::optional<Vec2> {
                for (const Vec2& way : ways) {
                    if (isAcross(way))
                        continue;
                    const std::optional<Vec2> at = settle(chosen.value_or(inside) + way);
                    const Box2 there = at ? Moved(box, *at) : Box2{};
                    if (at && !Overlaps(there, *hero) && IsWithin(there, room)
                        && std::ranges::none_of(placed, [&](const auto& other) {
                               return (other.first ? other.first != Ref<SceneObject>(&object) : isArrowKept)
                                      && Overlaps(there, other.second);
                           })) {
                        aside.offHero = glm::sign(way);
                        return at;
                    }
                }
                return std::nullopt;
            };
            std::optional<Vec2> clearOfHero = clearWay(true);
            if (!clearOfHero)
                clearOfHero = clearWay(false);
            if (clearOfHero || chosen != inside)
                chosen = clearOfHero;
        } else {
            aside.offHero = Vec2(0);
        }
        // It slides to where it is to go, but appears there at once.
        const Vec2 target = chosen && !covered(Moved(box, *chosen)) ? *chosen : Vec2(0);
        // Whole on the screen or not at all: one whose place has left it would show cut by the edge.
        isClear = chosen.has_value() && target == *chosen && place && Screen::Bounds().Contains(*place);
        const Vec2 way = target - aside.shown;
        const float left = glm::length(way);
        const float step =
            std::max(left * (1 - std::exp(-slideRate * Time::UnscaledDelta())), slideLeast * Time::UnscaledDelta());
        aside.shown = aside.fade->Alpha() <= 0 || step >= left ? target : aside.shown + way * (step / left);
        shift = aside.shown;
        if (shift != Vec2(0)) {
            Rect& own = label.GetRect();
            const float metresPerUnit = own.Width() * std::abs(object.WorldScale().x) / own.ScreenBounds().Width();
            object.SetPosition(object.Position() + (right * shift.x + up * shift.y) * metresPerUnit);
            aside.placed = object.LocalPosition();
        }
    } else if (!isClear) {
        aside.shown = Vec2(0);
    }
    CanvasGroup& fade = *aside.fade;
    fade.SetAlpha(fade.Alpha() + (isClear ? 1 : -1) * fadePerSecond * Time::UnscaledDelta());
    ReachBack(aside, label, shift, Moved(box, shift));
}

void WorldLabels::ReachBack(Aside& aside, Canvas& label, Vec2 shift, const Box2& shown) {
    if (!aside.stem) {
        const Ref<SceneObject> bubble = label.Object().Parent();
        for (const Ref<SceneObject>& child : bubble ? bubble->Children() : std::vector<Ref<SceneObject>>{})
            if (child->Name() == "Stem")
                aside.stem = child;
        if (!aside.stem)
            return;
    }
    // In the stem's own units, which are the label's: both hang at the same scale from the label's place. It runs
    // toward the middle of the label and stops at its edge, so that it crosses none of its words.
    Rect& own = label.GetRect();
    const float unitsPerScreenUnit = own.Width() / std::max(own.ScreenBounds().Width(), 1e-3f);
    const std::optional<Vec2> place = Screen::FromWorld(aside.stem->Position());
    float reach = 0;
    Vec2 toward(0, 1);
    if (place && !shown.Contains(*place)) {
        const Vec2 way = shown.Center() - *place;
        // Where the way from the place enters the label's box: the last of the sides it crosses going in.
        float enters = 0;
        for (int axis = 0; axis < 2; ++axis)
            if (std::abs(way[axis]) > 1e-3f)
                enters = std::max(enters,
                                  ((way[axis] > 0 ? shown.min[axis] : shown.max[axis]) - (*place)[axis]) / way[axis]);
        reach = enters * glm::length(way) * unitsPerScreenUnit;
        toward = way;
    }
    const bool isShown = glm::length(shift * unitsPerScreenUnit) >= stemLeast && reach >= 1;
    aside.stem->SetActive(isShown);
    if (const Ref<CanvasGroup> stemFade = aside.stem->Get<CanvasGroup>())
        stemFade->SetAlpha(aside.fade->Alpha());
    if (const Ref<SceneObject> tip = label.Object().Find("Tip"))
        tip->SetActive(!isShown);
    if (!isShown)
        return;
    SceneObject& line = aside.stem->Child(0);
    Rect::Of(line).SetHeight(reach);
    line.SetLocalRotation(Math::AngleAxis(glm::degrees(std::atan2(-toward.x, toward.y)), Math::forward));
}
