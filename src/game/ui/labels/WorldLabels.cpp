#include "game/ui/labels/WorldLabels.h"

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/effects/DamageNumber.h"
#include "engine/render/Camera.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/display/PlayerHealthBar.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/spawners/WorldManager.h"

#include <algorithm>

namespace {

/// Of the hero's body, in canvas units across, and in metres up from its feet.
constexpr float heroWidth = 110, heroHeight = 1.7f;
/// Between two labels, in canvas units.
constexpr float gap = 6;
constexpr float fadePerSecond = 6;

bool Overlaps(const Box2& a, const Box2& b) {
    return !a.Grown(gap / 2).Intersection(b.Grown(gap / 2)).IsEmpty();
}

/// Where a graphic draws: a label's words rather than its box, which may be far wider or hold nothing at all.
Box2 DrawnBox(Graphic& graphic) {
    const Box2 box = Rect::Of(graphic.Object()).ScreenBounds();
    const Ref<Label> label = graphic.Object().Get<Label>();
    if (!label)
        return box;
    if (label->Text().empty() || box.IsEmpty())
        return {};
    const Vec2 words =
        glm::min(label->Typeset().Size() * (box.Width() / Rect::Of(graphic.Object()).Width()), box.Size());
    const float slack = box.Width() - words.x;
    const float left = label->Align() == TextAlign::Left    ? box.min.x
                       : label->Align() == TextAlign::Right ? box.max.x - words.x
                                                            : box.min.x + slack / 2;
    return {Vec2(left, box.Center().y - words.y / 2), Vec2(left + words.x, box.Center().y + words.y / 2)};
}

/// The box around the bar and whatever hangs on it that is shown: its level, its reward, its difficulty.
Box2 BoxOf(Rect& bar) {
    Box2 box = bar.ScreenBounds();
    for (const Ref<Graphic>& part : bar.Object().GetAllInChildren<Graphic>()) {
        if (!part->Object().IsActive() || !part->IsEnabled())
            continue;
        if (const Box2 shown = DrawnBox(*part); !shown.IsEmpty())
            box = {glm::min(box.min, shown.min), glm::max(box.max, shown.max)};
    }
    return box;
}

} // namespace

REGISTER_COMPONENT(WorldLabels) {
    fields.Optional("keepOut", &WorldLabels::keepOut);
    fields.Optional("ceiling", &WorldLabels::ceiling);
    fields.Optional("mostSteps", &WorldLabels::mostSteps);
}

Box2 WorldLabels::LiftTo(Rect& bar, int steps) {
    SceneObject& object = bar.Object();
    const Vec3 rest = restingPlaces.try_emplace(Ref<SceneObject>(&object), object.LocalPosition()).first->second;
    const float step = bar.Height() * 2 * std::abs(object.LocalScale().y);
    object.SetLocalPosition(rest + Vec3(0, step * static_cast<float>(steps), 0));
    return BoxOf(bar);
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
    for (const Ref<Canvas>& canvas : Canvas::Layers())
        if (const Ref<DamageNumber> number = canvas->IsInWorld() ? canvas->Object().Get<DamageNumber>() : nullptr;
            number && number->IsOnItsPath())
            KeepOffBars(*number);
    KeepClearOfDisplay(drawn);
    std::erase_if(restingPlaces, [](const auto& entry) { return !entry.first; });
    std::erase_if(asides, [](const auto& entry) { return !entry.first || !entry.second.fade; });
}

std::vector<Box2> WorldLabels::Drawn() const {
    // What the display draws, not the space between: a label may show between two buttons.
    std::vector<Box2> drawn;
    if (ceiling && ceiling->Object().IsActive()) {
        // Far beyond the screen's top too, for a label that reaches out of it.
        const Box2 screen = Screen::Bounds();
        drawn.push_back({Vec2(screen.min.x, ceiling->ScreenBounds().min.y), screen.max + Vec2(0, screen.Height())});
    }
    for (const Ref<Rect>& part : keepOut)
        if (part && part->Object().IsActive())
            for (const Ref<Graphic>& graphic : part->Object().GetAllInChildren<Graphic>())
                if (graphic->Object().IsActive() && graphic->IsEnabled())
                    drawn.push_back(Rect::Of(graphic->Object()).ScreenBounds());
    return drawn;
}

std::vector<Box2> WorldLabels::PlaceFightLabels(std::vector<Box2> taken) {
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
    taken.insert(taken.end(), kept.begin(), kept.end());
    const Vec3 feet = hero->Object().Position();
    if (const auto low = Screen::FromWorld(feet), high = Screen::FromWorld(feet + heroHeight * Math::up); low && high)
        taken.push_back({Vec2(low->x - heroWidth / 2, low->y), Vec2(low->x + heroWidth / 2, high->y)});

    std::vector<Ref<Enemy>> units;
    for (const Ref<Enemy>& unit : world->VisibleEnemies())
        if (unit && unit->BarCanvas() && unit->BarCanvas()->IsEnabled() && unit->BarCanvas()->Object().IsActive())
            units.push_back(unit);
    const Ref<Enemy> target = hero->NearestEnemy();
    const auto rank = [&](const Ref<Enemy>& unit) {
        const Ref<EnemySpawner> spawner = unit->Spawner();
        const bool isBoss = spawner && (spawner->IsBoss() || spawner->isEmblemBoss);
        const float distance = glm::length(unit->Object().Position() - feet);
        return std::tuple(unit != target, !isBoss, distance);
    };
    std::ranges::stable_sort(units, [&](const auto& a, const auto& b) { return rank(a) < rank(b); });

    const float fade = fadePerSecond * Time::UnscaledDelta();
    for (const Ref<Enemy>& unit : units) {
        Rect& bar = Rect::Of(unit->BarCanvas()->Object());
        bool isPlaced = false;
        for (int steps = 0; steps <= mostSteps && !isPlaced; ++steps) {
            const Box2 box = LiftTo(bar, steps);
            isPlaced = std::ranges::none_of(taken, [&](const Box2& other) { return Overlaps(box, other); });
            if (isPlaced) {
                taken.push_back(box);
                kept.push_back(box);
            }
        }
        if (!isPlaced)
            LiftTo(bar, 0);
        // Out at once, so that it never lies over another; in gently, so that a crowd does not flicker.
        if (const Ref<CanvasGroup> group = bar.Object().Get<CanvasGroup>())
            group->SetAlpha(isPlaced ? std::min(group->Alpha() + fade, 1.f) : 0.f);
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

void WorldLabels::KeepClearOfDisplay(const std::vector<Box2>& drawn) {
    const Quat turn = Camera::Main()->Object().Rotation();
    for (const Ref<Canvas>& canvas : Canvas::Layers())
        if (canvas->IsInWorld())
            KeepClear(*canvas, drawn, turn * Math::right, turn * Math::up);
}

void WorldLabels::KeepClear(Canvas& label, const std::vector<Box2>& drawn, Vec3 right, Vec3 up) {
    SceneObject& object = label.Object();
    auto found = asides.find(Ref<SceneObject>(&object));
    if (found == asides.end()) {
        // The fight's bars, and any label with a fade of its own, are left to their owners.
        if (object.Get<CanvasGroup>())
            return;
        const Vec3 at = object.LocalPosition();
        found = asides.emplace(Ref<SceneObject>(&object), Aside{object.Add<CanvasGroup>(), at, at}).first;
    }
    Aside& aside = found->second;
    // A label that its owner moves rests wherever the owner last put it.
    if (object.LocalPosition() != aside.placed)
        aside.rest = object.LocalPosition();
    object.SetLocalPosition(aside.rest);
    aside.placed = aside.rest;

    Box2 box = BoxOf(label.GetRect());
    const auto covered = [&](const Box2& at) {
        Box2 under;
        for (const Box2& part : drawn)
            if (Overlaps(at, part))
                under = under.IsEmpty() ? part : Box2{glm::min(under.min, part.min), glm::max(under.max, part.max)};
        return under;
    };
    bool isClear = true;
    if (const Box2 under = covered(box); !under.IsEmpty()) {
        // To the nearer side, or down below the display's top, by no more than half of itself.
        const float clear = gap + 1; // and a little, for the projection's rounding
        const float left = under.min.x - clear - box.max.x, rightward = under.max.x + clear - box.min.x,
                    down = under.min.y - clear - box.max.y;
        Vec2 shift(std::abs(left) < std::abs(rightward) ? left : rightward, 0);
        if (std::abs(down) < std::abs(shift.x))
            shift = {0, down};
        isClear = std::abs(shift.x) <= box.Width() / 2 && std::abs(shift.y) <= box.Height();
        if (isClear && label.FacesCamera()) {
            Rect& own = label.GetRect();
            const float metresPerUnit = own.Width() * std::abs(object.WorldScale().x) / own.ScreenBounds().Width();
            const Vec3 world = (right * shift.x + up * shift.y) * metresPerUnit;
            object.SetPosition(object.Position() + world);
            aside.placed = object.LocalPosition();
            isClear = covered(BoxOf(label.GetRect())).IsEmpty();
        } else
            isClear = false;
        if (!isClear) {
            object.SetLocalPosition(aside.rest);
            aside.placed = aside.rest;
        }
    }
    CanvasGroup& fade = *aside.fade;
    fade.SetAlpha(fade.Alpha() + (isClear ? 1 : -1) * fadePerSecond * Time::UnscaledDelta());
}
