/*
 * Shows amounts of currencies in labels, from two stores that are followed in different ways. A
 * list item subscribes to the wallet and redraws itself on each change it reports. A resource view
 * reads the bag when it is initialized and when UpdateResourceAmountText is called, so its owner
 * has to ask again after the bag changes.
 */
#include "game/economy/views/ResourceViews.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"

REGISTER_COMPONENT(ResourceListItem) {
    fields.Required("value", &ResourceListItem::value);
    fields.Optional("currency", &ResourceListItem::currency);
}

void ResourceListItem::OnFirstFrame() {
    // An authored item binds itself; one that a list made has been bound already.
    if (!wallet)
        SetData(currency);
}

void ResourceListItem::SetData(KorvCurrencies newCurrency) {
    currency = newCurrency;
    // The subscription is made once. Later calls just switch the currency, and UpdateValue reads
    // whichever is set.
    if (!wallet) {
        wallet = Inventory::Instance();
        wallet->WalletChanged.Subscribe(this, &ResourceListItem::UpdateValue);
    }
    UpdateValue();
}

void ResourceListItem::UpdateValue() {
    value->SetText(Tools::FormatNumber(wallet->GetCurrency(currency)) + Tools::SpriteTag(currency));
}

REGISTER_COMPONENT(ResourceView) {
    fields.Required("amountText", &ResourceView::amountText);
    fields.Optional("typeText", &ResourceView::typeText);
    fields.Optional("currency", &ResourceView::currency);
    fields.Optional("writeTypeToAmount", &ResourceView::writeTypeToAmount);
}

// OnFirstFrame calls this again with the stored fields, so the arguments of an earlier call
// survive it.
void ResourceView::Initialize(bool withType, Currency newCurrency) {
    writeTypeToAmount = withType;
    currency = newCurrency;
    bag = Bag::Instance();
    if (typeText)
        typeText->SetText(Tools::SpriteTag(currency));
    UpdateResourceAmountText();
}

void ResourceView::UpdateResourceAmountText() {
    const std::string amount = Tools::FormatNumber(Math::Round(bag->GetCurrency(currency)));
    amountText->SetText(writeTypeToAmount ? amount + Tools::SpriteTag(currency) : amount);
}
