/*
 * Turns gains into labels that stack, rise and fade. The static Push methods format a text and
 * hand it to PushText, which fixes its position and either shows it at once or queues it,
 * depending on queueMode. OnLateFrame then removes finished items, refills free lines from the
 * queue and draws the rest. Items store start times rather than progress, so position and alpha
 * are computed afresh each frame. An item's life counts from phaseStartTime, not from its
 * creation.
 */
#include "game/ui/effects/ResourceTextFlowFormatter.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/controllers/PCM.h"

namespace {

double Now() {
    return Time::Now(TimeKind::Real);
}

/// How far through a span of time we are. One without length is over as soon as it begins.
float ShareOf(double start, float seconds) {
    // Handled apart because the division below needs a positive length.
    if (seconds <= 0)
        return Now() >= start ? 1 : 0;
    // Subtracted as doubles and only then narrowed, which keeps small differences exact late in a
    // session. Before the start the result is negative and clamps to 0; 0.25 seconds into a span
    // of 0.5 gives 0.5.
    return Math::Clamp01(static_cast<float>(Now() - start) / seconds);
}

} // namespace

REGISTER_COMPONENT(ResourceTextFlowFormatter) {
    using Self = ResourceTextFlowFormatter;
    fields.Required("uiSpace", &Self::uiSpace);
    fields.Required("resourceTextPrototype", &Self::resourceTextPrototype);
    fields.Optional("playerHealthBar", &Self::playerHealthBar);
    fields.Optional("mountPlayerHealthBar", &Self::mountPlayerHealthBar);
    fields.Optional("boatPlayerHealthBar", &Self::boatPlayerHealthBar);
    fields.Optional("player", &Self::player);
    fields.Optional("playerWorldOffset", &Self::playerWorldOffset);
    fields.Optional("queueMode", &Self::queueMode);
    fields.Optional("maxVisible", &Self::maxVisible);
    fields.Optional("overrideFontSize", &Self::overrideFontSize);
    fields.Optional("fontSize", &Self::fontSize);
    fields.Optional("spawnOffsetPx", &Self::spawnOffsetPx);
    fields.Optional("playerSpawnOffsetPx", &Self::playerSpawnOffsetPx);
    fields.Optional("mountSpawnOffsetPx", &Self::mountSpawnOffsetPx);
    fields.Optional("boatSpawnOffsetPx", &Self::boatSpawnOffsetPx);
    fields.Optional("lineSpacingPx", &Self::lineSpacingPx);
    fields.Optional("riseDistancePx", &Self::riseDistancePx);
    fields.Optional("lifeTimeSec", &Self::lifeTimeSec);
    fields.Optional("appearDelaySec", &Self::appearDelaySec);
    fields.Optional("appearDurationSec", &Self::appearDurationSec);
    fields.Optional("fadeDelaySec", &Self::fadeDelaySec);
    fields.Optional("fadeDurationSec", &Self::fadeDurationSec);
    fields.Optional("stackShiftDurationSec", &Self::stackShiftDurationSec);
    fields.Optional("appearCurve", &Self::appearCurve);
    fields.Optional("stackCurve", &Self::stackCurve);
    fields.Optional("riseCurve", &Self::riseCurve);
    fields.Optional("minAmount", &Self::minAmount);
    fields.Optional("maxAmount", &Self::maxAmount);
    fields.Optional("allowedCurrencies", &Self::allowedCurrencies);
}

void ResourceTextFlowFormatter::Push(Currency currency, double amount, std::string_view, bool isVandrel) {
    PushText("+" + Tools::FormatNumber(amount) + Tools::SpriteTag(currency), isVandrel);
}

void ResourceTextFlowFormatter::PushStatBonus(StatType statType, double amount, bool isVandrel) {
    PushText("+" + Tools::FormatNumber(amount) + Tools::SpriteTag(statType) + " ", isVandrel);
}

void ResourceTextFlowFormatter::PushText(std::string text, bool isVandrel) {
    const Ref<ResourceTextFlowFormatter> self = Instance();
    if (!self || !self->uiSpace || !self->resourceTextPrototype)
        return;
    // The position is taken at the time of the gain, so a text that waits in the queue still
    // appears where the hero's anchor was then.
    Pending entry{isVandrel ? "<color=#FFAA00>" + text + "</color>" : std::move(text), self->GetSpawnLocalPosition()};
    if (self->queueMode == QueueMode::ImmediatePush)
        return self->SpawnImmediatePush(std::move(entry));
    self->pending.push_back(std::move(entry));
    // Shows the entry right away if a line is free; otherwise it waits until OnLateFrame removes
    // an item.
    self->TryFillVisibleFromPending();
}

void ResourceTextFlowFormatter::SpawnRandom() const {
    const int count = static_cast<int>(allowedCurrencies.size());
    // An empty list falls back to gold, as there would be nothing to index.
    const Currency currency = count > 0 ? allowedCurrencies[Random::Range(0, count)] : Currency::Gold;
    // The upper bound is exclusive, as the index above relies on too, so the 1 makes maxAmount
    // itself possible.
    Push(currency, Random::Range(minAmount, maxAmount + 1), "SpawnRandom");
}

// Tries the boat's bar, the mount's, the player's own, and last the player or hero object. A bar
// that is not set falls through to the next choice, so a hero on a boat without a boat bar still
// gets an anchor.
Vec2 ResourceTextFlowFormatter::GetSpawnLocalPosition() const {
    const Ref<PCM> switcher = PCM::Instance();
    const Ref<APlayerController> hero = switcher ? switcher->Current() : nullptr;
    const bool isMounted = static_cast<bool>(hero.As<MountPlayer>());
    // A hero exists only if the switcher does, so testing the hero also guards the call on the
    // switcher.
    const bool isOnBoat = hero && switcher->IsOnBoat();

    const auto beside = [this](const Ref<SceneObject>& anchor, Vec2 offset) {
        const auto point = anchor ? Screen::FromWorld(anchor->Position() + playerWorldOffset) : std::nullopt;
        // While the camera looks away from the hero (at the building a window opened) his gains stand by the
        // screen's middle, as with no anchor, where they would start far off the screen and never be seen.
        const bool isShown = point && Screen::Bounds().Contains(*point);
        return (isShown ? *point : Vec2(0)) + offset;
    };
    if (isOnBoat && boatPlayerHealthBar)
        return beside(boatPlayerHealthBar, boatSpawnOffsetPx);
    if (isMounted && mountPlayerHealthBar)
        return beside(mountPlayerHealthBar, mountSpawnOffsetPx);
    if (playerHealthBar)
        return beside(playerHealthBar, playerSpawnOffsetPx);
    // The hero's object serves only when no player is set. With neither, the anchor is null and
    // the text goes by the middle of the screen.
    return beside(player || !hero ? player : Ref(&hero->Object()), spawnOffsetPx);
}

ResourceTextFlowFormatter::Item ResourceTextFlowFormatter::MakeItem(Pending entry) const {
    const Ref<Label> label = Clone(resourceTextPrototype, {.parent = uiSpace});
    // Lets the prototype itself stay inactive in the scene.
    label->Object().SetActive(true);
    if (overrideFontSize) {
        label->SetMinFontSize(0);
        label->SetFontSize(fontSize);
    }
    label->SetText(std::move(entry.text));
    label->SetAlpha(0);
    // phaseStartTime stays empty here: the caller decides when the item's life begins.
    return {.label = label, .basePosition = entry.position, .createdTime = Now()};
}

void ResourceTextFlowFormatter::SpawnImmediatePush(Pending entry) {
    // The newest goes to the front, which is the line at the anchor, and its life begins
    // immediately.
    items.insert(items.begin(), MakeItem(std::move(entry)))->phaseStartTime = Now();
    for (int i = 0; i < std::ssize(items); ++i) {
        ShiftTo(items[i], lineSpacingPx * static_cast<float>(std::min(i, LineCount() - 1)));
        // One that has no line left starts to leave at once.
        if (i >= LineCount())
            items[i].phaseStartTime = std::min(*items[i].phaseStartTime, Now() - fadeDelaySec);
    }
}

void ResourceTextFlowFormatter::TryFillVisibleFromPending() {
    // Lines run downwards in this mode: 0, -28, -56, with the oldest at the anchor.
    const auto lineY = [this](std::size_t line) { return -lineSpacingPx * static_cast<float>(line); };
    for (; std::ssize(items) < LineCount() && !pending.empty(); pending.pop_front()) {
        Item& item = items.emplace_back(MakeItem(std::move(pending.front())));
        // Equal ends make a new text appear in its own line instead of sliding there from the
        // anchor.
        item.stackFromY = item.stackToY = lineY(items.size() - 1);
    }
    // Closes the gap after a removal: the item at -28 moves to 0.
    for (std::size_t i = 0; i < items.size(); ++i)
        ShiftTo(items[i], lineY(i));
    // Only the front item's life runs, so texts leave one by one. With the default times three
    // pushed together are gone after about 1, 2 and 3 seconds. An item whose time already runs is
    // not restarted by later pushes.
    if (!items.empty() && !items.front().phaseStartTime)
        items.front().phaseStartTime = Now();
}

void ResourceTextFlowFormatter::ShiftTo(Item& item, float y) const {
    // Must come first, because it is computed from the fields overwritten below. An item caught at
    // 14 on its way from 0 to 28 goes on from 14 without a jump.
    item.stackFromY = GetCurrentStackOffsetY(item);
    item.stackToY = y;
    item.stackShiftStartTime = Now();
}

float ResourceTextFlowFormatter::GetCurrentStackOffsetY(const Item& item) const {
    const float share = stackCurve.Evaluate(ShareOf(item.stackShiftStartTime, stackShiftDurationSec));
    return Math::Lerp(item.stackFromY, item.stackToY, share);
}

bool ResourceTextFlowFormatter::IsOver(const Item& item) const {
    // A life shorter than the fade is extended, so the fade is not cut off: with a life of 0.4 and
    // 0.5 + 0.5 for the fade, the item lasts 1 second.
    const float totalLife = std::max(lifeTimeSec, fadeDelaySec + fadeDurationSec);
    // An item whose label is gone counts as over, which keeps Show from using it. One still
    // waiting for its turn does not age.
    return !item.label || (item.phaseStartTime && Now() - *item.phaseStartTime >= totalLife);
}

void ResourceTextFlowFormatter::OnLateFrame() {
    // The predicate also destroys the label, which works because std::erase_if applies it exactly
    // once to each item.
    const auto removed = std::erase_if(items, [this](const Item& item) {
        const bool isOver = IsOver(item);
        if (isOver && item.label)
            item.label->Object().Destroy();
        return isOver;
    });
    // Runs before the drawing loop, so newly admitted texts are placed in the same frame.
    if (removed > 0 && queueMode == QueueMode::SequentialFill)
        TryFillVisibleFromPending();
    for (const Item& item : items)
        Show(item);
}

void ResourceTextFlowFormatter::Show(const Item& item) const {
    // Without a fade the exit share must stay 0 until IsOver removes the item; ShareOf would
    // report 1 as soon as the delay passed.
    const bool canLeave = item.phaseStartTime && fadeDurationSec > 0;
    const float exit = canLeave ? ShareOf(*item.phaseStartTime + fadeDelaySec, fadeDurationSec) : 0;
    const float appear = appearCurve.Evaluate(ShareOf(item.createdTime + appearDelaySec, appearDurationSec));
    // The rise is driven by the exit share, so a text stands still in its line until it starts to
    // fade.
    const float lift = GetCurrentStackOffsetY(item) + riseCurve.Evaluate(exit) * riseDistancePx;
    item.label->GetRect().SetOffset(item.basePosition + Vec2(0, lift));
    // The product lets a text leave before it has fully appeared; the clamp absorbs curves that
    // overshoot.
    item.label->SetAlpha(Math::Clamp01(appear * (1 - exit)));
}

REGISTER_COMPONENT(ResourceTextFlowDebugHudButton) {
    using Self = ResourceTextFlowDebugHudButton;
    fields.Optional("currency", &Self::currency);
    fields.Optional("minAmount", &Self::minAmount);
    fields.Optional("maxAmount", &Self::maxAmount);
    fields.Optional("isVandrel", &Self::isVandrel);
    fields.Action("SpawnConfigured", &Self::SpawnConfigured);
    fields.Action("SpawnRandomFromFormatter", &Self::SpawnRandomFromFormatter);
}

void ResourceTextFlowDebugHudButton::SpawnConfigured() const {
    ResourceTextFlowFormatter::Push(currency, Random::Range(minAmount, maxAmount + 1), "DebugHudButton", isVandrel);
}

// Uses the formatter's own currencies and amounts, not the fields of this button.
void ResourceTextFlowDebugHudButton::SpawnRandomFromFormatter() const {
    if (const Ref<ResourceTextFlowFormatter> formatter = ResourceTextFlowFormatter::Instance())
        formatter->SpawnRandom();
}
