/*
 * Shows the bag's balance of one currency, or the VIP experience, and switches its own object on
 * or off. OnFirstFrame subscribes Refresh to the events that can change the outcome and then draws
 * once through SetData. Refresh writes the text first and then settles visibility, for which a
 * counter outside its ages also looks at its siblings in the row.
 */
#include "game/economy/bag/CurrencyTrackView.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/AskedCurrencies.h"
#include "game/economy/bag/Bag.h"
#include "game/shop/vip/VipManager.h"

REGISTER_COMPONENT(CurrencyTrackView) {
    fields.Optional("currency", &CurrencyTrackView::currency);
    fields.Required("amountText", &CurrencyTrackView::amountText);
    fields.Optional("typeText", &CurrencyTrackView::typeText);
    fields.Optional("isHiddenWhileEmpty", &CurrencyTrackView::isHiddenWhileEmpty);
    fields.Optional("shownFromAge", &CurrencyTrackView::shownFromAge);
    fields.Optional("shownUntilAge", &CurrencyTrackView::shownUntilAge);
    fields.Optional("shownWhileAskedWithin", &CurrencyTrackView::shownWhileAskedWithin);
}

void CurrencyTrackView::OnFirstFrame() {
    Bag::Instance()->CurrencyChanged.Subscribe(this, &CurrencyTrackView::Refresh);
    // The currency has to be Vip by this point for the experience events to be followed.
    if (currency == Currency::Vip) {
        VipManager::Instance()->ExpAdded.Subscribe(this, &CurrencyTrackView::Refresh);
        VipManager::Instance()->LevelChanged.Subscribe(this, &CurrencyTrackView::Refresh);
    }
    if (shownFromAge || shownUntilAge)
        DataManager::Instance()->AgeChanged.Subscribe(this, [this](Age) { Refresh(); });
    if (shownWhileAskedWithin)
        AskedCurrencies::Changed->Subscribe(this, &CurrencyTrackView::Refresh);
    SetData(currency);
}

void CurrencyTrackView::SetData(Currency newCurrency) {
    currency = newCurrency;
    if (typeText)
        typeText->SetText(Tools::SpriteTag(currency));
    Refresh();
}

void CurrencyTrackView::Refresh() {
    // The VIP counter returns before the visibility rules, so Refresh never hides it.
    if (currency == Currency::Vip) {
        const VipManager& vip = *VipManager::Instance();
        amountText->SetText(Tools::FormatNumber(vip.CurrentExp()) + "/" + Tools::FormatNumber(vip.ExpToNextLevel()));
        return;
    }
    const double balance = Bag::Instance()->GetCurrency(currency);
    amountText->SetText(Tools::FormatNumber(balance));
    // Hiding at 0 takes precedence: with it set, the ages and the asking are ignored. With neither
    // rule set, the active state is left as it is.
    if (isHiddenWhileEmpty)
        Object().SetActive(balance > 0);
    else if (shownFromAge || shownUntilAge)
        Object().SetActive(IsInItsAges() || (IsAsked() && HasRoomWhenAsked()));
}

bool CurrencyTrackView::IsInItsAges() const {
    // The hero mode's location keeps the age its player came in, whose currency it neither pays nor asks for.
    if ((shownFromAge || shownUntilAge)
        && Asset<LocationsConfig>("data/LocationsConfig")->IsHeroMode(LocationsHandler::SavedPrestige()))
        return false;
    const Age age = DataManager::Instance()->Age();
    // The lower bound is included and the upper one is not, so two counters that share a bound are
    // never both in their ages. A bound that is not set does not limit.
    return (!shownFromAge || age >= *shownFromAge) && (!shownUntilAge || age < *shownUntilAge);
}

bool CurrencyTrackView::IsAsked() const {
    return shownWhileAskedWithin && AskedCurrencies::IsAsked(currency);
}

// Counted from what its row shows in any case and what is asked for before it, so that every counter of the row comes
// to the same answer whichever refreshes first.
bool CurrencyTrackView::HasRoomWhenAsked() const {
    // With a limit of 3, two others already counted leave room for this one as the third; three
    // leave none. A counter that is merely asked for and stands later in the row is not counted,
    // which gives the earlier one precedence.
    int taken = 0;
    bool isBefore = true;
    for (const Ref<SceneObject>& other : Object().Parent()->Children()) {
        if (other == Ref<SceneObject>(&Object())) {
            isBefore = false;
            continue;
        }
        const Ref<CurrencyTrackView> view = other->Get<CurrencyTrackView>();
        if (!view)
            taken += other->IsActiveSelf();
        else if (view->IsInItsAges() || (isBefore && view->IsAsked()))
            ++taken;
    }
    // The limit must be set here. Refresh ensures it by calling IsAsked first, which is false
    // without a limit.
    return taken < *shownWhileAskedWithin;
}
