#include "game/economy/rewards/FlyingRewards.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/CurrencyTrackView.h"
#include "game/economy/views/ResourceViews.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/WindowsController.h"

namespace {

using Type = FlyingRewardTargetType;

constexpr float flightSeconds = 0.75f;
constexpr float pauseSeconds = 0.55f;
constexpr float growSeconds = 0.2f;
constexpr float lateShrinkSeconds = 0.55f;
constexpr float shrinkStartAfterPause = 0.8f;
constexpr float landingScale = 0.1f;
constexpr float punchScale = 0.2f;
constexpr float punchSeconds = 0.3f;
/// A stand-in may just touch the screen's edge, whatever the rounding.
constexpr float edgeTolerance = 1;

/// The point that bends a flight by a quarter of its length: downward, unless it goes straight up or down.
Vec3 Bulge(Vec3 from, Vec3 to) {
    const Vec3 way = to - from;
    const Vec3 across{way.y, -way.x, 0};
    return from + 0.4f * way + 0.25f * (across.y > 0 ? -across : across);
}

bool IsCounter(Type type) {
    switch (type) {
    case Type::FoodCounter:
    case Type::WoodCounter:
    case Type::StoneCounter:
    case Type::ScrollCounter:
    case Type::CopperCounter:
    case Type::IronCounter:
    case Type::GoldCounter:
    case Type::CoalCounter:
    case Type::OilCounter: return true;
    default: return false;
    }
}

Ref<FlyingRewardTarget> FindTarget(Type type) {
    if (type == Type::None)
        return nullptr;
    const Ref<FlyingRewardTarget> target = FlyingRewardTarget::GetTarget(type);
    // A counter that the strip leaves out in this age is in the coins list, behind its button. Only the counter's own
    // switch says so: a window that hides the whole display leaves it where it is, under its stand-in.
    const Ref<CurrencyTrackView> counter =
        target && IsCounter(type) ? target->Object().GetInParents<CurrencyTrackView>() : nullptr;
    if (counter && !counter->Object().IsActiveSelf())
        if (const Ref<FlyingRewardTarget> list = FlyingRewardTarget::GetTarget(Type::ResourcesButton))
            return list;
    return target || type != Type::RoadmapButton ? target : FlyingRewardTarget::GetTarget(Type::InventoryButton);
}

bool ClinksLikeCoins(Type type, bool isCard) {
    switch (type) {
    case Type::CoinsCounter: return true;
    case Type::ResourcesButton: return isCard;
    case Type::FoodCounter:
    case Type::StoneCounter:
    case Type::WoodCounter:
    case Type::ScrollCounter:
    case Type::CopperCounter:
    case Type::IronCounter: return !isCard;
    default: return false;
    }
}

/// The panels of the open windows, where their words are: each but a backdrop over the whole screen, which only dims.
std::vector<Box2> OpenWindowFrames() {
    std::vector<Box2> frames;
    const Box2 screen = Screen::Bounds();
    const auto add = [&](const SceneObject& part) {
        const Ref<Rect> rect = part.IsActive() ? part.Get<Rect>() : nullptr;
        if (!rect || !part.Get<Panel>())
            return false;
        if (const Box2 box = rect->ScreenBounds(); !box.IsEmpty() && box.Intersection(screen) != screen)
            frames.push_back(box);
        return true;
    };
    for (const Ref<AWindow>& window : WindowsController::Instance()->Windows()) {
        if (!window->IsVisible())
            continue;
        // A framed window's frame stands in the room that keeps it off the screen's edges.
        for (const Ref<SceneObject>& part : window->Object().Children())
            if (!add(*part) && part->IsActive())
                for (const Ref<SceneObject>& inner : part->Children())
                    add(*inner);
    }
    return frames;
}

/// The counters of a window that show `currency`, the bag's or the hero's.
std::vector<Ref<SceneObject>> CountersOf(const AWindow& window, const AnyCurrency& currency) {
    std::vector<Ref<SceneObject>> counters;
    if (const Currency* bag = std::get_if<Currency>(&currency)) {
        for (const Ref<CurrencyTrackView>& counter : window.Object().GetAllInChildren<CurrencyTrackView>())
            if (counter->GetCurrency() == *bag)
                counters.push_back(counter->Icon() ? &counter->Icon()->Object() : &counter->Object());
    } else if (const KorvCurrencies* own = std::get_if<KorvCurrencies>(&currency)) {
        for (const Ref<ResourceListItem>& counter : window.Object().GetAllInChildren<ResourceListItem>())
            if (counter->GetCurrency() == *own)
                counters.push_back(&counter->Object());
    }
    return counters;
}

/// The counter of `currency` that the frontmost window showing one has whole on the screen; none if no window shows
/// one. A reward window in front may still cover it as the flight begins, but it closes with its last card.
Ref<SceneObject> CounterInAWindow(const AnyCurrency& currency) {
    if (std::holds_alternative<std::monostate>(currency))
        return nullptr;
    const Box2 screen = Screen::Bounds().Grown(edgeTolerance);
    for (const Ref<AWindow>& window : WindowsController::Instance()->OpenWindowsFrontFirst())
        for (const Ref<SceneObject>& counter : CountersOf(*window, currency))
            if (const Box2 box = Rect::Of(*counter).ScreenBounds(); !box.IsEmpty() && box.Intersection(screen) == box)
                return counter;
    return nullptr;
}

/// Where a stand-in of this size may wait for what flies to `place`: there, or just beside the window frame that
/// lies over it, on the side nearer to it, so that it covers no window's words; above or below a frame as wide as the
/// screen. Where the screen leaves no room round a frame, it stays.
Vec2 ClearOfWindows(Vec2 place, Vec2 size) {
    const Box2 screen = Screen::Bounds().Grown(edgeTolerance);
    const auto fits = [&](Vec2 spot) {
        return Box2::Around(spot, size).Intersection(screen) == Box2::Around(spot, size);
    };
    Vec2 spot = place;
    for (const Box2& frame : OpenWindowFrames()) {
        if (Box2::Around(spot, size).Intersection(frame).IsEmpty())
            continue;
        const Vec2 beside(
            spot.x - frame.min.x < frame.max.x - spot.x ? frame.min.x - size.x / 2 : frame.max.x + size.x / 2, spot.y);
        const Vec2 over(spot.x, spot.y - frame.min.y < frame.max.y - spot.y ? frame.min.y - size.y / 2
                                                                            : frame.max.y + size.y / 2);
        if (fits(beside))
            spot = beside;
        else if (fits(over))
            spot = over;
        else
            return place;
    }
    return spot;
}

} // namespace

REGISTER_COMPONENT(FlyingRewardTarget) {
    fields.Required("type", &FlyingRewardTarget::type);
}

void FlyingRewardTarget::OnCreate() {
    if (const Ref<FlyingRewardTarget> older = std::exchange((*instances)[type], this))
        older->Destroy();
}

REGISTER_COMPONENT(FlyingRewards) {
    fields.Required("container", &FlyingRewards::container);
    fields.Optional("targets", &FlyingRewards::targets);
}

void FlyingRewards::OnCreate() {
    Service<FlyingRewards>::Replace(this);
    for (const auto& [type, overlay] : targets)
        overlay->SetEnabled(false);
}

void FlyingRewards::PushReward(Type targetType, const SceneObject& rewardPrototype, AnyCurrency currency) {
    Launch({.type = targetType, .currency = currency, .shrinkSeconds = flightSeconds}, rewardPrototype);
}

void FlyingRewards::PushReward(bool isFade, Type targetType, const SceneObject& rewardPrototype, Vec2 position,
                               AnyCurrency currency) {
    Launch({targetType, currency, position, isFade, 0, growSeconds, lateShrinkSeconds}, rewardPrototype);
}

void FlyingRewards::PushRewardWithPause(bool isFade, Type targetType, const SceneObject& rewardPrototype, Vec2 position,
                                        AnyCurrency currency) {
    Launch({targetType, currency, position, isFade, pauseSeconds, shrinkStartAfterPause, lateShrinkSeconds},
           rewardPrototype);
}

void FlyingRewards::Launch(Flight flight, const SceneObject& prototype) {
    const Ref<FlyingRewardTarget> target = FindTarget(flight.type);
    if (!target)
        return;
    const Ref<SceneObject> shownCounter = CounterInAWindow(flight.currency);
    const Ref<Image> overlay = shownCounter ? nullptr : ShowOverlay(flight, *target);
    const Ref<SceneObject> landingPoint = shownCounter ? shownCounter
                                          : overlay    ? &overlay->Object()
                                                       : &target->Object();

    // It stays in this layer: under the target it would vanish whenever a window hides the head-up display.
    const Ref<SceneObject> flyer = container->Clone({.parent = &Object()});
    flyer->SetActive(true);
    if (flight.start)
        flyer->SetPosition(Vec3(*flight.start, 0));
    prototype.Clone({.parent = flyer})->SetActive(true);

    const Vec3 from = flyer->Position();
    const Vec3 to = landingPoint->Position();
    const Sequence sequence(flyer);
    sequence.Insert(flight.pause, Tweens::Path(*flyer, {Bulge(from, to), to}, flightSeconds).SetEase(Ease::InQuad));
    if (flight.isFade) {
        flyer->SetLocalScale(Vec3(0));
        sequence.Insert(0, Tweens::Scale(*flyer, 1, growSeconds).SetEase(Ease::InOutQuad));
    }
    sequence.Insert(flight.shrinkStart,
                    Tweens::Scale(*flyer, landingScale, flight.shrinkSeconds).SetEase(Ease::InQuad));
    sequence.Unscaled().OnComplete(this, [=, this] {
        flyer->Destroy();
        Land(flight, landingPoint, overlay);
    });
}

Ref<Image> FlyingRewards::ShowOverlay(Flight& flight, const FlyingRewardTarget& target) {
    const Ref<WindowsController> windows = WindowsController::Instance();
    const bool isCovered = windows->IsAnyWindowOpened() || (!flight.start && windows->IsHudHidden());
    if (!isCovered || !targets.Contains(flight.type))
        return nullptr;
    const Ref<Image> overlay = targets.At(flight.type);
    // The head-up display lays itself out, so the place of a target cannot be authored.
    const Vec3 place = target.Object().Position();
    const Vec2 size = Rect::Of(overlay->Object()).ScreenBounds().Size();
    overlay->Object().SetPosition(Vec3(ClearOfWindows(Vec2(place), size), place.z));
    // The target may wear the last of several coins paid at once while the first is still on its way.
    Sprite icon = target.StandInIcon();
    if (icon)
        std::visit(
            [&]<class T>(T currency) {
                if constexpr (!std::same_as<T, std::monostate>)
                    icon = Sprite(Tools::SpriteName(currency));
            },
            flight.currency);
    std::vector<std::pair<int, Sprite>>& users = overlayUsers[flight.type];
    flight.number = ++flightsToOverlays;
    users.emplace_back(flight.number, icon);
    if (users.size() == 1) {
        if (icon)
            overlay->SetSprite(icon);
        overlay->SetEnabled(true);
    }
    return overlay;
}

void FlyingRewards::Land(const Flight& flight, Ref<SceneObject> landingPoint, Ref<Image> overlay) {
    if (!landingPoint)
        return;
    Tweens::Kill(landingPoint);
    landingPoint->SetLocalScale(Vec3(1));
    PlayLandingSound(flight);
    const Tween punch = Tweens::PunchScale(*landingPoint, Vec3(punchScale), punchSeconds, 1).Unscaled();
    if (!overlay)
        return;
    std::vector<std::pair<int, Sprite>>& users = overlayUsers[flight.type];
    const auto own = std::ranges::find(users, flight.number, &std::pair<int, Sprite>::first);
    if (own != users.end()) {
        if (own->second)
            overlay->SetSprite(own->second);
        users.erase(own);
    }
    // Then it wears what comes next, if anything does.
    punch.OnComplete(this, [this, overlay, type = flight.type] {
        const std::vector<std::pair<int, Sprite>>& left = overlayUsers[type];
        if (!left.empty() && left.front().second)
            overlay->SetSprite(left.front().second);
        overlay->SetEnabled(!left.empty());
    });
}

void FlyingRewards::PlayLandingSound(const Flight& flight) {
    if (flight.type == Type::GemsCounter)
        gemsSound.Play();
    else if (ClinksLikeCoins(flight.type, !flight.start))
        coinsSound.Play();
}
