#include "game/economy/bag/CurrencyTrackView.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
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
    fields.Optional("shownWhileAskedBefore", &CurrencyTrackView::shownWhileAskedBefore);
}

void CurrencyTrackView::OnFirstFrame() {
    Bag::Instance()->CurrencyChanged.Subscribe(this, &CurrencyTrackView::Refresh);
    if (currency == Currency::Vip) {
        VipManager::Instance()->ExpAdded.Subscribe(this, &CurrencyTrackView::Refresh);
        VipManager::Instance()->LevelChanged.Subscribe(this, &CurrencyTrackView::Refresh);
    }
    if (shownFromAge || shownUntilAge)
        DataManager::Instance()->AgeChanged.Subscribe(this, [this](Age) { Refresh(); });
    if (shownWhileAskedBefore)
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
    if (currency == Currency::Vip) {
        const VipManager& vip = *VipManager::Instance();
        amountText->SetText(Tools::FormatNumber(vip.CurrentExp()) + "/" + Tools::FormatNumber(vip.ExpToNextLevel()));
        return;
    }
    const double balance = Bag::Instance()->GetCurrency(currency);
    amountText->SetText(Tools::FormatNumber(balance));
    if (isHiddenWhileEmpty)
        Object().SetActive(balance > 0);
    else if (shownFromAge || shownUntilAge) {
        const Age age = DataManager::Instance()->Age();
        const bool isAsked =
            shownWhileAskedBefore && age < *shownWhileAskedBefore && AskedCurrencies::IsAsked(currency);
        Object().SetActive(((!shownFromAge || age >= *shownFromAge) && (!shownUntilAge || age < *shownUntilAge))
                           || isAsked);
    }
}
