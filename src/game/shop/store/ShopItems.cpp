/*
 * Runs the shop's cards, both the packs paid for with the bag's gems and the products bought
 * through the store. A gem pack takes the gems and pays its goods within one call to Buy, which
 * follows the player's confirmation. A store card's tap only starts a purchase; the goods come
 * later, when StoreFront reports a purchase with the card's product id. Setup turns a card of
 * another window into a copy of a shop card.
 */
#include "game/shop/store/ShopItems.h"

#include "engine/base/Text.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/estimates/IncomeEstimate.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/shop/ads/Advertising.h"
#include "game/shop/store/ShopWindows.h"
#include "game/shop/store/StoreFront.h"
#include "game/shop/vip/VipBalance.h"

using namespace Vandrel::Payments;

namespace {

/// To the unit: a rounded card would promise more than was paid for.
void ShowReward(Currency currency, double amount) {
    RewardWindow::Show(std::make_shared<CurrencyRewardInfo>(Price(currency, amount, true)));
}

} // namespace

void AShopItem::Describe(Fields<AShopItem>& fields) {
    fields.Required("iconImage", &AShopItem::iconImage);
    fields.Required("valueText", &AShopItem::valueText);
    fields.Required("priceText", &AShopItem::priceText);
    fields.Optional("button", &AShopItem::button);
}

void AShopItem::OnCreate() {
    if (button)
        button->Clicked.Subscribe(this, &AShopItem::OnClick);
}

REGISTER_COMPONENT(CurrencyShopItem) {
    fields.Base<AShopItem>();
    fields.Optional("currency", &CurrencyShopItem::currency);
    fields.Optional("value", &CurrencyShopItem::value);
    fields.Optional("price", &CurrencyShopItem::price);
}

void CurrencyShopItem::OnCreate() {
    AShopItem::OnCreate();
    RefreshView();
}

void CurrencyShopItem::Setup(const CurrencyShopItem& source, std::optional<Wallet> otherWallet) {
    currency = source.currency;
    value = source.value;
    price = source.price;
    // Without another wallet the copy keeps the source's, so a copy of a hero pack still pays the
    // hero. Values are taken as they are now; a later resize of the source does not reach the
    // copy.
    wallet = otherWallet.value_or(source.wallet);
    iconImage->SetSprite(wallet == Wallet::Hero ? Sprite(Tools::SpriteName(KorvCurrencies::Gold))
                                                : source.iconImage->GetSprite());
    RefreshView();
}

void CurrencyShopItem::RefreshView() {
    valueText->SetText(Tools::FormatNumber(value));
    priceText->SetText(Tools::SpriteTag(Currency::Gem) + Tools::FormatNumber(price));
    if (button)
        button->SetInteractable(value > 0);
}

void CurrencyShopItem::OnClick() {
    if (Bag::Instance()->CanWaste(Currency::Gem, price)) {
        ShopConfirmationWindow::Instance()->SetData(this);
        ShopConfirmationWindow::Instance()->Open();
    } else {
        // Offers gems for the missing part only: at a price of 500 with 320 in the bag, it asks
        // for packs that cover 180.
        ShopBuyGemsWindow::Offer(price - Bag::Instance()->GetCurrency(Currency::Gem));
    }
}

void CurrencyShopItem::Buy() {
    // Checked again because the bag can change between the tap and the confirmation, and because
    // Buy can be called without OnClick. Past this line nothing returns early, so gems taken are
    // followed by goods.
    if (value <= 0 || !Bag::Instance()->CanWaste(Currency::Gem, price))
        return;
    Bag::Instance()->SubCurrency(Currency::Gem, price);
    if (wallet == Wallet::Hero) {
        Inventory::Instance()->AddCurrency(KorvCurrencies::Gold, value);
        RewardWindow::Show(std::make_shared<CoinsRewardInfo>(value));
    } else {
        Bag::Instance()->AddCurrency(currency, value);
        ShowReward(currency, value);
    }
    Analytics::SendEvent({"Shop Lot Purchase", {Text::FormatInvariant("{0}_{1}", currency, Math::Round(price))}},
                         AnalyticsProvider::AppMetrica);
    // Raised last, so listeners find the goods already paid in. A purchase that was refused above
    // raises nothing.
    Bought.Raise();
}

void AStoreShopItem::Describe(Fields<AStoreShopItem>& fields) {
    fields.Base<AShopItem>();
    fields.Optional("productId", &AStoreShopItem::productId);
}

void AStoreShopItem::OnCreate() {
    AShopItem::OnCreate();
    priceText->SetText(TMPLocalizeTextStyle::GetLocalizedString("ui.updating"));
    StoreFront::Follow(
        this, [this] { Initialize(); },
        [this](const PurchaseArgs& purchase) {
            // The id is compared when a purchase arrives, not when the card subscribes, so a card
            // that Setup has pointed at another product needs no new subscription.
            if (purchase.confirmedPayment.productId != productId)
                return;
            Bought.Raise();
            OnPurchased(purchase);
        });
}

void AStoreShopItem::Initialize() {
    priceText->SetText(StoreFront::PriceOf(productId).value_or(TMPLocalizeTextStyle::GetLocalizedString("ui.error")));
}

void AStoreShopItem::OnClick() {
    // The shop says that purchases are unavailable, and a tap that could only fail starts nothing.
    if (!StoreFront::PriceOf(productId))
        return;
    StoreFront::Buy(productId);
}

void AStoreShopItem::Grant(const PurchaseArgs& purchase, const Price& goods) const {
    // Both callbacks hold `goods` by reference, and a caller may pass a temporary, so they must
    // run before Grant returns.
    StoreFront::Deliver(
        purchase, [&] { Bag::Instance()->RewardPrice(goods); },
        [&] {
            for (const auto& [currency, amount] : goods)
                ShowReward(currency, amount);
        });
}

REGISTER_COMPONENT(IAPCurrencyShopItem) {
    fields.Base<AStoreShopItem>();
    fields.Required("vipTMP", &IAPCurrencyShopItem::vipTMP);
    fields.Optional("currency", &IAPCurrencyShopItem::currency);
    fields.Optional("value", &IAPCurrencyShopItem::value);
    fields.Optional("isGiveReward", &IAPCurrencyShopItem::isGiveReward);
}

void IAPCurrencyShopItem::OnCreate() {
    AStoreShopItem::OnCreate();
    Initialize();
}

void IAPCurrencyShopItem::Initialize() {
    AStoreShopItem::Initialize();
    valueText->SetText(Tools::FormatNumber(value));
    // The experience depends on the product, which is why Setup assigns the product id before it
    // calls Initialize.
    vipTMP->SetText(Tools::SpriteTag(Currency::Vip) + Text::Format(" {0}", VipBalance::GetExpForIap(productId)));
}

void IAPCurrencyShopItem::Setup(const IAPCurrencyShopItem& source) {
    // The copy and its source both hear of the purchase, since they share a product id. With this
    // off only the source pays, while the copy still raises Bought.
    isGiveReward = false;
    productId = source.productId;
    value = source.value;
    currency = source.currency;
    iconImage->SetSprite(source.iconImage->GetSprite());
    Initialize();
}

void IAPCurrencyShopItem::OnPurchased(const PurchaseArgs& purchase) {
    if (isGiveReward)
        Grant(purchase, Price(currency, value, true));
}

REGISTER_COMPONENT(IAPNoAdsShopItem) {
    fields.Base<AStoreShopItem>();
    fields.Required("rewardWidgets", &IAPNoAdsShopItem::rewardWidgets);
    fields.Required("boughtPanel", &IAPNoAdsShopItem::boughtPanel);
    fields.Required("mainLayout", &IAPNoAdsShopItem::mainLayout);
}

void IAPNoAdsShopItem::Initialize() {
    AStoreShopItem::Initialize();
    // Ownership known to the store turns the flag on without paying the bundle again. The flag
    // must be set before RefreshView, which reads it, and a product not owned leaves it alone.
    if (StoreFront::IsOwned(productId))
        Advertising::Instance()->SetNoAds(true);
    RefreshView();
}

void IAPNoAdsShopItem::RefreshView() {
    // With no Advertising instance the card counts as bought and hides.
    const bool isBought = !Advertising::Instance() || Advertising::Instance()->IsNoAds();
    boughtPanel->SetActive(isBought);
    if (isBought)
        Object().SetActive(false);
    else
        ShowBundle(rewardWidgets);
}

void IAPNoAdsShopItem::ShowBundle(const std::vector<Ref<RewardWidget>>& widgets) const {
    const std::vector<Price::Entry> entries = reward.Values();
    bool isVipShown = false;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        RewardWidget& widget = *widgets[i];
        const bool hasEntry = i < entries.size() && Balance::GDStuff::isAvailable(entries[i].first);
        // Entries keep their own widgets, the first widget without one shows the VIP experience,
        // and further empty ones are hidden. With a bundle of food alone and four widgets, the
        // first shows food, the second VIP, and the last two go. This line must read the flag
        // before it is flipped below, or the VIP widget would be hidden too. If every widget has
        // an entry, VIP is not shown.
        widget.Object().SetActive(hasEntry || !isVipShown);
        if (hasEntry)
            widget.SetCurrencies(entries[i].first, entries[i].second);
        else if (!std::exchange(isVipShown, true))
            widget.SetCurrencies(Currency::Vip, VipBalance::GetExpForIap(productId));
    }
}

void IAPNoAdsShopItem::OnPurchased(const PurchaseArgs& purchase) {
    Advertising::Instance()->SetNoAds(true);
    // Bought here or in the no-ads window, it is the one offer. The shop may never have been opened in this location.
    ShopWindow::Instance()->RefreshNoAdsBundle();
    // Pays the reward that the refresh above has just set, so these two calls cannot trade places.
    Grant(purchase, reward);
    RefreshView();
    Rect::Of(*mainLayout).RebuildLayout();
}
