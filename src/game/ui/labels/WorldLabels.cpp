#include "game/ui/labels/WorldLabels.h"

#include "engine/base/Math.h"
#include "engine/base/Time.h"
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

/// The box around the bar and whatever hangs on it that is shown: its level, its reward, its difficulty.
Box2 BoxOf(Rect& bar) {
    Box2 box = bar.ScreenBounds();
    for (const Ref<Rect>& part : bar.Object().GetAllInChildren<Rect>()) {
        const Box2 shown = part->ScreenBounds();
        if (part->Object().IsActive() && !shown.IsEmpty())
            box = {glm::min(box.min, shown.min), glm::max(box.max, shown.max)};
    }
    return box;
}

} // namespace

REGISTER_COMPONENT(WorldLabels) {
    fields.Optional("keepOut", &WorldLabels::keepOut);
    fields.Optional("mostSteps", &WorldLabels::mostSteps);
}

Box2 WorldLabels::LiftTo(Rect& bar, int steps) {
    SceneObject& object = bar.Object();
    const Vec3 rest = restingPlaces.try_emplace(Ref<SceneObject>(&object), object.LocalPosition()).first->second;
    const float step = bar.Height() * 2 * std::abs(object.LocalScale().y);
    object.SetLocalPosition(rest + Vec3(0, step * static_cast<float>(steps), 0));
    return BoxOf(bar);
}

void WorldLabels::OnLateFrame() {
    const Ref<WorldManager> world = WorldManager::Instance();
    const Ref<Player> hero = Player::Instance();
    if (!world || !hero || !Camera::Main())
        return;

    std::vector<Box2> taken;
    for (const Ref<Rect>& part : keepOut)
        if (part && part->Object().IsActive())
            taken.push_back(part->ScreenBounds());
    if (const Ref<PlayerHealthBar> bar = hero->HealthBar())
        taken.push_back(Rect::Of(bar->Object()).ScreenBounds());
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
            if (isPlaced)
                taken.push_back(box);
        }
        if (!isPlaced)
            LiftTo(bar, 0);
        // Out at once, so that it never lies over another; in gently, so that a crowd does not flicker.
        if (const Ref<CanvasGroup> group = bar.Object().Get<CanvasGroup>())
            group->SetAlpha(isPlaced ? std::min(group->Alpha() + fade, 1.f) : 0.f);
    }
    std::erase_if(restingPlaces, [](const auto& entry) { return !entry.first; });
}
