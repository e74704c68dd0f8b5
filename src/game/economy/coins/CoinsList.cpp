/*
 * Keeps a list of currency rows that unfolds under a button, with balances from the inventory and,
 * if set up, from the bag. The rows are made once on the first frame, and each balance is
 * remembered, so that a later rise can be told from a fall. A rise unfolds the list for a while
 * and scrolls to its row; a tap unfolds it until the next tap. The optional countdown holds that
 * difference: it is set while an arrival keeps the list open and empty when the player opened it.
 * Each change of rows or room goes through FittedLength, which measures, and TweenLength, which
 * moves.
 */
#include "game/economy/coins/CoinsList.h"

#include "engine/animation/Tween.h"
#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/DataManager.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/AskedCurrencies.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/CurrencyTrackView.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/economy/views/ResourceViews.h"

#include <cmath>
#include <limits>

namespace {

/// Each generation's universal coin before its elements' coins, then the doubloons the same way, then the essences
/// and the pets' coins.
std::vector<KorvCurrencies> ListedCurrencies() {
    using namespace KorvathBalance;
    using enum KorvCurrencies;
    std::vector<KorvCurrencies> listed;
    // Each element listed must have an entry in the table passed with it. The order of the calls
    // below is the order of the rows on the screen.
    const auto add = [&](KorvCurrencies universal, const std::vector<ElementType>& elements,
                         const OrderedMap<ElementType, KorvCurrencies>& currencies) {
        listed.push_back(universal);
        for (const ElementType element : elements)
            listed.push_back(currencies.At(element));
    };
    add(UniversalGen1, baseElementTypeList, elementsCoins);
    add(UniversalGen2, gen2ElementTypeList, elementsCoins);
    add(UniversalGen3, gen3ElementTypeList, elementsCoins);
    add(UniversalGen1Doubloon, baseElementTypeList, elementsDoubloons);
    add(UniversalGen2Doubloon, gen2ElementTypeList, elementsDoubloons);
    // Nothing else on the display counts these, so they are listed too.
    listed.push_back(UniversalEssence);
    for (const auto* elements : {&baseElementTypeList, &gen2ElementTypeList, &gen3ElementTypeList})
        for (const ElementType element : *elements)
            listed.push_back(elementsEssences.At(element));
    listed.push_back(PetsCoin);
    return listed;
}

} // namespace

REGISTER_COMPONENT(CoinsList) {
    fields.Required("rowTemplate", &CoinsList::rowTemplate);
    fields.Required("itemsContainer", &CoinsList::itemsContainer);
    fields.Required("mainPanel", &CoinsList::mainPanel);
    fields.Required("scrollRect", &CoinsList::scrollRect);
    fields.Required("expandButton", &CoinsList::expandButton);
    fields.Required("buttonIcon", &CoinsList::buttonIcon);
    fields.Required("defaultIconImage", &CoinsList::defaultIconImage);
    fields.Required("expendedIconImage", &CoinsList::expendedIconImage);
    fields.Optional("expendedLength", &CoinsList::expendedLength);
    fields.Optional("expendDuration", &CoinsList::expendDuration);
    fields.Optional("arrivalSeconds", &CoinsList::arrivalSeconds);
    fields.Optional("bagRowTemplate", &CoinsList::bagRowTemplate);
    fields.Optional("bagCurrencies", &CoinsList::bagCurrencies);
    fields.Optional("counterStrip", &CoinsList::counterStrip);
    fields.Optional("floor", &CoinsList::floor);
}

void CoinsList::OnCreate() {
    expandButton->Clicked.Subscribe(this, &CoinsList::Toggle);
}

// Builds everything before it subscribes to the inventory, so those handlers find a row and a
// remembered amount for each listed currency.
void CoinsList::OnFirstFrame() {
    for (const KorvCurrencies currency : ListedCurrencies()) {
        currentItems.push_back(rowTemplate.Instantiate({.parent = itemsContainer}));
        currentItems.back()->SetData(currency);
        // What is already held is noted as seen, so that it doesn't count as an arrival at the
        // first change.
        seenAmounts[currency] = Inventory::Instance()->GetCurrency(currency);
    }
    // Without bag currencies nothing here listens to the bag, the age or the asked currencies.
    if (!bagCurrencies.empty()) {
        // Hidden counters are gathered too, since one may be shown later; IsListed asks each time
        // which are active.
        if (counterStrip)
            for (const Ref<CurrencyTrackView>& counter : Scenes::FindAll<CurrencyTrackView>(Search::IncludeInactive))
                if (counter->Object().IsUnder(*counterStrip))
                    stripCounters.push_back(counter);
        for (const Currency currency : bagCurrencies) {
            bagItems.push_back(bagRowTemplate.Instantiate({.parent = itemsContainer}));
            bagItems.back()->SetData(currency);
            seenBagAmounts[currency] = Bag::Instance()->GetCurrency(currency);
        }
        Bag::Instance()->CurrencyChanged.Subscribe(this, &CoinsList::OnBagChanged);
        DataManager::Instance()->AgeChanged.Subscribe(this, [this](Age) { OnAgeChanged(); });
        AskedCurrencies::Changed->Subscribe(this, &CoinsList::OnAgeChanged);
    }
    // The default icon stays if no listed currency is unlocked yet. Otherwise the first unlocked
    // one in list order gives the button its icon.
    foldedIcon = defaultIconImage;
    const auto& unlocked = Inventory::Instance()->UnlockedCurrencies();
    if (const auto held = std::ranges::find_if(
            currentItems, [&](const Ref<ResourceListItem>& item) { return unlocked.contains(item->GetCurrency()); });
        held != currentItems.end())
        WearIconOf(&(*held)->Object());
    Rect::Of(*mainPanel).SetHeight(0);
    mainPanel->SetActive(false);
    Inventory::Instance()->CurrencyUnlocked.Subscribe(this, &CoinsList::OnCurrencyUnlocked);
    Inventory::Instance()->WalletChanged.Subscribe(this, &CoinsList::OnWalletChanged);
    ShowButtonOnceAnyIsHeld();
}

// A bag currency has a row only while some of it is held and no active counter of the strip shows
// it already. With 50 held it is left out while its counter is up, and comes in once that counter
// is hidden.
bool CoinsList::IsListed(const CurrencyTrackView& row) const {
    const Currency currency = row.GetCurrency();
    if (Bag::Instance()->GetCurrency(currency) <= 0)
        return false;
    return std::ranges::none_of(stripCounters, [&](const Ref<CurrencyTrackView>& counter) {
        return counter && counter->GetCurrency() == currency && counter->Object().IsActive();
    });
}

void CoinsList::OnBagChanged(Currency currency) {
    // Currencies without a row in this list are ignored.
    const auto found = std::ranges::find(bagItems, currency, &CurrencyTrackView::GetCurrency);
    if (found == bagItems.end())
        return;
    const double amount = Bag::Instance()->GetCurrency(currency);
    double& seen = seenBagAmounts[currency];
    // Compared before the remembered amount is overwritten. From 10 to 15 is an arrival; a fall to
    // 12 is not, but it is remembered, so a rise to 14 counts as an arrival again.
    const bool isArrival = amount > seen;
    seen = amount;
    const bool isListed = IsListed(**found);
    // A gain that the strip already shows doesn't unfold the list. Otherwise only a row that must
    // appear or go changes the length, and a folded list waits for Flip to sort its rows.
    if (isArrival && isListed)
        ShowArrival(&(*found)->Object());
    else if (isExpended && (*found)->Object().IsActiveSelf() != isListed) {
        (*found)->Object().SetActive(isListed);
        TweenLength(FittedLength());
    }
    ShowButtonOnceAnyIsHeld();
}

void CoinsList::OnAgeChanged() {
    // An age hands its counter to the next one's, and the list takes it over; a price that asks for one takes it back.
    if (isExpended) {
        for (const Ref<CurrencyTrackView>& item : bagItems)
            item->Object().SetActive(IsListed(*item));
        TweenLength(FittedLength());
    }
    ShowButtonOnceAnyIsHeld();
}

void CoinsList::OnFrame() {
    // Comes before the early return, as the room can move while no countdown runs.
    FitAMovedRoom();
    // It counts only while the display is up: one that a window hid has not been seen.
    if (!foldInSeconds)
        return;
    *foldInSeconds -= Time::UnscaledDelta();
    if (*foldInSeconds <= 0) {
        // Cleared first so that the end is handled once. Flip turns the list either way, so it is
        // called only while the list is unfolded.
        foldInSeconds.reset();
        if (isExpended)
            Flip();
    }
}

// FittedLength stores the room it used, so each move starts one new fit and not one per frame. A
// room that went from 400 to 380 is fitted again, while a drift of 0.3 is left alone. Without a
// floor both values are the same huge number and nothing happens.
void CoinsList::FitAMovedRoom() {
    // The display lays itself out after this frame's components, so a room that moved is seen here a frame later.
    if (isExpended && std::abs(RoomAboveFloor() - fittedRoom) > 0.5f)
        TweenLength(FittedLength());
}

// The player's tap ends any countdown, so a list opened here stays open, while one that an arrival
// opened folds at once. It also forgets the arrived row, so the list doesn't scroll to it.
void CoinsList::Toggle() {
    foldInSeconds.reset();
    arrivedItem = nullptr;
    Flip();
}

// The only place that changes isExpended after the start. It doesn't touch the countdown, which
// its callers set or clear before.
void CoinsList::Flip() {
    isExpended = !isExpended;
    // Switched on when folding too, so that the panel is seen shrinking; the end of the icon's
    // animation switches it off.
    mainPanel->SetActive(true);
    if (isExpended) {
        scrollRect->SetNormalizedPosition(1);
        // The rows are sorted out before the length is measured, since hidden rows take no room.
        const auto& unlocked = Inventory::Instance()->UnlockedCurrencies();
        for (const Ref<ResourceListItem>& item : currentItems)
            item->Object().SetActive(unlocked.contains(item->GetCurrency()));
        for (const Ref<CurrencyTrackView>& item : bagItems)
            item->Object().SetActive(IsListed(*item));
    }
    TweenLength(isExpended ? FittedLength() : 0.f);
    SceneObject& icon = buttonIcon->Object();
    // Stops an icon animation still under way, so that two quick turns don't scale it at the same
    // time.
    Tweens::Kill(&icon);
    // The icon shrinks in one half and grows in the other, and its picture is swapped at size 0,
    // where nobody sees the change. A duration of 0.4 gives 0.2 each way, so it ends about when
    // the panel does.
    const float half = expendDuration / 2;
    Tweens::Scale(icon, 0, half).OnComplete(this, [this, half] {
        // Both steps read isExpended when they run, not when they were set up.
        buttonIcon->SetSprite(isExpended ? expendedIconImage : foldedIcon);
        Tweens::Scale(buttonIcon->Object(), 1, half).OnComplete(this, [this] { mainPanel->SetActive(isExpended); });
    });
}

// Besides returning the length, it stores the room it was based on for FitAMovedRoom to compare
// with.
float CoinsList::FittedLength() {
    Rect& items = Rect::Of(*itemsContainer);
    // Callers have often just shown or hidden rows, and the height would otherwise be that of the
    // old layout.
    items.RebuildLayout();
    // The panel's margin around the scrolled rows, so that its rounded edge cuts none.
    const float margin = scrollRect->Viewport().Margin().Sum(Vertical);
    fittedRoom = RoomAboveFloor();
    const float cap = std::min(expendedLength, fittedRoom);
    if (items.Height() + margin <= cap)
        return items.Height() + margin;
    // At its cap it ends below the last row that fits whole, and holds one row at least.
    const float spacing = itemsContainer->Require<Column>()->Spacing();
    // Say the cap is 250, the margin 20, the top padding 10, and rows of 60 stand 10 apart. Three
    // rows end at 210, and with the margin that makes 230, which fits. A fourth would end at 280,
    // or 300 with the margin, so the result is 230.
    const float top = itemsContainer->Require<Column>()->Padding().top;
    float length = top;
    for (const Ref<SceneObject>& child : itemsContainer->Children()) {
        if (!child->IsActiveSelf())
            continue;
        const float bottom = length + Rect::Of(*child).Height();
        // The first visible row is never refused, even when it is higher than the cap, because the
        // length then still equals the top padding.
        if (bottom + margin > cap && length > top)
            break;
        length = bottom + spacing;
    }
    // The loop adds a gap after each row, and the last one has no row below it.
    return length - spacing + margin;
}

// Measures from the panel's top edge down to the top of the floor, in the panel's own units.
// Without an active floor the room is unbounded, and expendedLength alone is the cap.
float CoinsList::RoomAboveFloor() const {
    constexpr float unbounded = std::numeric_limits<float>::max();
    if (!floor || !floor->IsActive())
        return unbounded;
    const Rect& panel = Rect::Of(*mainPanel);
    const Box2 box = panel.ScreenBounds();
    // Taken from the width because the height is animated and can be 0. A panel 300 wide that
    // covers 600 on the screen gives 2, so 600 on the screen is 300 of its units, less the gap. A
    // width of 0 gives no scale and counts as unbounded.
    const float scale = panel.Width() > 0 ? box.Size().x / panel.Width() : 0;
    if (scale <= 0)
        return unbounded;
    // Kept as far from the buttons as the list's rows are from each other.
    const float gap = Object().Require<Column>()->Spacing();
    return (box.max.y - Rect::Of(*floor).ScreenBounds().max.y) / scale - gap;
}

void CoinsList::TweenLength(float length) {
    Rect& panel = Rect::Of(*mainPanel);
    // A running height animation is dropped, so only the latest target counts.
    Tweens::Kill(&panel);
    Tweens::Property(Ref<Rect>(&panel), &Rect::Height, &Rect::SetHeight, length, expendDuration)
        .OnComplete(this, [this] {
            // Showing a row whole needs the list at its full height.
            if (isExpended && arrivedItem)
                scrollRect->Reveal(Rect::Of(*arrivedItem));
            // Forgotten after folding as well, so that the next unfolding doesn't jump to an old
            // arrival.
            arrivedItem = nullptr;
        });
}

// Accepts both kinds of row and tells them apart by the component they carry. The icon is stored
// even while the list is unfolded, for Flip to use when it folds.
void CoinsList::WearIconOf(const Ref<SceneObject>& row) {
    if (const Ref<ResourceListItem> coin = row->Get<ResourceListItem>())
        foldedIcon = Sprite(Tools::SpriteName(coin->GetCurrency()));
    else if (const Ref<CurrencyTrackView> counter = row->Get<CurrencyTrackView>())
        foldedIcon = Sprite(Tools::SpriteName(counter->GetCurrency()));
    // An unfolded list shows its other icon, and a running animation sets the right one itself at
    // its midpoint.
    if (!isExpended && !Tweens::IsTweening(&buttonIcon->Object()))
        buttonIcon->SetSprite(foldedIcon);
    // What flies here while a window hides the list goes to a stand-in that wears the same coin.
    if (const Ref<FlyingRewardTarget> target = expandButton->Object().Get<FlyingRewardTarget>())
        target->SetStandInIcon(foldedIcon);
}

void CoinsList::OnCurrencyUnlocked(KorvCurrencies currency) {
    const auto found = std::ranges::find(currentItems, currency, &ResourceListItem::GetCurrency);
    if (found != currentItems.end())
        (*found)->Object().SetActive(true);
    ShowButtonOnceAnyIsHeld();
}

// The event names no currency, so each row is compared with its remembered amount. If several rise
// at once, the first in list order is shown, but all of them are remembered, so the others don't
// count as arrivals next time.
void CoinsList::OnWalletChanged() {
    Ref<ResourceListItem> arrived;
    for (const Ref<ResourceListItem>& item : currentItems) {
        const double amount = Inventory::Instance()->GetCurrency(item->GetCurrency());
        double& seen = seenAmounts[item->GetCurrency()];
        if (amount > seen && !arrived)
            arrived = item;
        seen = amount;
    }
    if (arrived)
        ShowArrival(&arrived->Object());
}

// Shared by both wallets. The row is switched on first, because the length is measured from the
// active rows.
void CoinsList::ShowArrival(const Ref<SceneObject>& row) {
    row->SetActive(true);
    WearIconOf(row);
    // Opened by the player, it stays open; opened by an arrival, it stays a while longer for the next one.
    if (isExpended && !foldInSeconds) {
        arrivedItem = row;
        TweenLength(FittedLength());
        return;
    }
    // Each arrival starts the countdown anew: with 3 seconds set, a second gain after 2 folds the
    // list 5 seconds after the first.
    foldInSeconds = arrivalSeconds;
    // Set before the length is animated, since the end of that animation scrolls to this row. Flip
    // animates the length itself, so only an unfolded list needs the direct call.
    arrivedItem = row;
    if (!isExpended)
        Flip();
    else
        TweenLength(FittedLength());
}

void CoinsList::ShowButtonOnceAnyIsHeld() {
    // An empty list would only be a button that does nothing.
    const auto& unlocked = Inventory::Instance()->UnlockedCurrencies();
    // Inventory rows count once unlocked, even with nothing held, but bag rows count only while
    // listed. With bag rows alone the button can therefore go away again when they are spent or a
    // counter takes them over.
    expandButton->Object().SetActive(
        std::ranges::any_of(currentItems,
                            [&](const Ref<ResourceListItem>& item) { return unlocked.contains(item->GetCurrency()); })
        || std::ranges::any_of(bagItems, [&](const Ref<CurrencyTrackView>& item) { return IsListed(*item); }));
}
