/*
 * Sizes the shop's packs by the player's income and picks the packs to offer when something runs
 * short. The shop window owns the packs; the smaller windows ask it for those that cover an amount
 * and copy them into their own cards, so it must exist before they are filled. A confirmed pack is
 * bought on the card that was tapped, not on the copy shown in the confirmation window.
 */
#include "game/shop/store/ShopWindows.h"

#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/estimates/IncomeEstimate.h"
#include "game/economy/bag/Bag.h"
#include "game/shop/store/StoreFront.h"
#include "game/types/HumanNumbers.h"

namespace {

namespace GDStuff = Balance::GDStuff;

/// The minutes of income in a currency's three packs.
constexpr std::array packMinutes{48, 240, 960};
// The same span as the middle pack, but the bundle's amounts do not go through MakeNatural.
constexpr int noAdsBundleMinutes = 240;
constexpr int offeredGemPacks = 3;

/// Any resource but food counts as at least one a minute.
double AmountFor(Currency currency, int minutes) {
    const double income = GDStuff::GetObstacleResourcesIncomeByNMinute(currency, minutes);
    // Wood that earns 30 in 48 minutes is sold as 48, and one that earns 500 stays at 500. Food
    // has no such floor, so an income of zero gives an empty pack, which RefreshView disables.
    return currency == Currency::Food ? income : std::max<double>(income, minutes);
}

void Resize(const std::vector<Ref<CurrencyShopItem>>& packs) {
    for (std::size_t i = 0; i < packMinutes.size(); ++i) {
        // A row with fewer than three packs throws here; packs after the third keep their value.
        CurrencyShopItem& pack = *packs.at(i);
        pack.SetValue(GDStuff::HumanNumbers::MakeNatural(AmountFor(pack.GetCurrency(), packMinutes[i])));
        pack.RefreshView();
    }
}

auto FirstCovering(const auto& packs, double amount) {
    // Takes the first match, so the packs must stand smallest first. An amount of 0 yields the
    // first pack, and one that no pack covers yields the end.
    return std::ranges::find_if(packs, [amount](const auto& pack) { return pack->Value() >= amount; });
}

ShopItemType ItemTypeOf(Currency currency) {
    switch (currency) {
    case Currency::Gold: return ShopItemType::Gold;
    case Currency::Food: return ShopItemType::Food;
    case Currency::Wood: return ShopItemType::Wood;
    case Currency::Stone: return ShopItemType::Stone;
    case Currency::Scroll: return ShopItemType::Scroll;
    case Currency::Copper: return ShopItemType::Copper;
    case Currency::Iron: return ShopItemType::Iron;
    default: return ShopItemType::None;
    }
}

} // namespace

void ShopWindow::Pair::Describe(Fields<Pair>& fields) {
    fields.Required("view", &Pair::view);
    fields.Required("block", &Pair::block);
}

REGISTER_COMPONENT(ShopWindow) {
    fields.Base<AWindow>();
    fields.Required("foodItems", &ShopWindow::foodItems);
    fields.Required("woodItems", &ShopWindow::woodItems);
    fields.Required("stoneItems", &ShopWindow::stoneItems);
    fields.Required("scrollItems", &ShopWindow::scrollItems);
    fields.Required("copperItems", &ShopWindow::copperItems);
    fields.Required("coalItems", &ShopWindow::coalItems);
    fields.Required("oilItems", &ShopWindow::oilItems);
    fields.Required("ironItems", &ShopWindow::ironItems);
    fields.Required("goldItems", &ShopWindow::goldItems);
    fields.Required("gemItems", &ShopWindow::gemItems);
    fields.Required("noadsItem", &ShopWindow::noadsItem);
    fields.Required("currenciesBlock", &ShopWindow::currenciesBlock);
    fields.Required("unavailableNote", &ShopWindow::unavailableNote);
}

void ShopWindow::OnAwake() {
    Service<ShopWindow>::Replace(this);
    AWindow::OnAwake();
    // Purchases are ignored here because each card follows the store for itself.
    StoreFront::Follow(this, [this] { RefreshAvailability(); }, [](const auto&) {});
    RefreshAvailability();
}

void ShopWindow::RefreshAvailability() {
    // Without the store, or while it cannot be reached, no pack for real money has a price.
    const bool isOnSale = std::ranges::any_of(gemItems, [](const Ref<IAPCurrencyShopItem>& item) {
        return StoreFront::PriceOf(item->ProductID()).has_value();
    });
    unavailableNote->SetActive(!isOnSale);
}

void ShopWindow::OnOpen() {
    for (const auto& [currency, pair] : currenciesBlock) {
        const bool isEarned = GDStuff::isAvailable(currency);
        pair.view->SetActive(isEarned);
        pair.block->SetActive(isEarned);
    }
    RefreshPackSizes();
    RefreshNoAdsBundle();
    RefreshAvailability();
}

auto ShopWindow::ResourcePacks() const -> std::vector<const Packs*> {
    return {&woodItems, &stoneItems, &scrollItems, &copperItems, &ironItems, &coalItems, &oilItems, &goldItems};
}

auto ShopWindow::PacksOf(ShopItemType itemType) const -> const Packs& {
    if (itemType == ShopItemType::Food)
        return foodItems;
    // A row is known by the currency of its first pack, so no row may be empty. The check against
    // `None` keeps that request from matching a row whose currency has no item type.
    for (const Packs* packs : ResourcePacks())
        if (itemType != ShopItemType::None && ItemTypeOf(packs->at(0)->GetCurrency()) == itemType)
            return *packs;
    throw std::invalid_argument(fmt::format("The shop has no packs of {}", itemType));
}

void ShopWindow::RefreshPackSizes() {
    Resize(foodItems);
    for (const Packs* packs : ResourcePacks())
        if (GDStuff::isAvailable(packs->at(0)->GetCurrency()))
            Resize(*packs);
}

void ShopWindow::RefreshNoAdsBundle() {
    Price bundle;
    for (const Currency wanted : {Currency::Food, Currency::Wood, Currency::Stone}) {
        // A resource not yet available is replaced by food, and GetOrAdd sums the shares. If only
        // food is available and 240 minutes bring 1000, the bundle is one entry of 3000.
        const Currency currency = GDStuff::isAvailable(wanted) ? wanted : Currency::Food;
        bundle.values.GetOrAdd(currency) += AmountFor(currency, noAdsBundleMinutes);
    }
    noadsItem->SetReward(bundle);
    noadsItem->RefreshView();
}

std::vector<Ref<IAPCurrencyShopItem>> ShopWindow::GetGemItems(double minimalValue) const {
    const auto first = FirstCovering(gemItems, minimalValue);
    // Given packs of 100, 500, 1200, 2500 and 6500, a need of 400 gives 500, 1200 and 6500. A need
    // of 2000 gives 2500 and then 6500 twice, and SetData hides the repeat. For 6000 only the last
    // pack is left, so the last three are returned.
    if (gemItems.end() - first > 1)
        return {first[0], first[1], gemItems.back()};
    return {gemItems.end() - std::min<std::ptrdiff_t>(offeredGemPacks, std::ssize(gemItems)), gemItems.end()};
}

Ref<CurrencyShopItem> ShopWindow::GetRequiredItem(ShopItemType itemType, double minimalValue) {
    const Packs& packs = PacksOf(itemType);
    // The shop may not have been opened since the income changed, so the packs are resized before
    // they are compared with the amount.
    RefreshPackSizes();
    const auto pack = FirstCovering(packs, minimalValue);
    return pack == packs.end() ? packs.back() : *pack;
}

REGISTER_COMPONENT(ShopConfirmationWindow) {
    fields.Base<AWindow>();
    fields.Required("itemInfo", &ShopConfirmationWindow::itemInfo);
    fields.Required("confirmButton", &ShopConfirmationWindow::confirmButton);
}

void ShopConfirmationWindow::OnAwake() {
    Service<ShopConfirmationWindow>::Replace(this);
    AWindow::OnAwake();
    confirmButton->Clicked.Subscribe(this, [this] {
        // Closes first, so that this window is on its way out before Buy shows the reward. Buying
        // on the original card also raises Bought there, which is what the offering window listens
        // to.
        Close();
        instigator->Buy();
    });
}

void ShopConfirmationWindow::SetData(Ref<CurrencyShopItem> pack) {
    itemInfo->Setup(*pack);
    instigator = pack;
}

REGISTER_COMPONENT(ShopBuyGemsWindow) {
    fields.Base<AWindow>();
    fields.Required("items", &ShopBuyGemsWindow::items);
}

void ShopBuyGemsWindow::OnAwake() {
    Service<ShopBuyGemsWindow>::Replace(this);
    AWindow::OnAwake();
    for (const Ref<IAPCurrencyShopItem>& item : items)
        item->Bought.Subscribe(this, &AWindow::Close);
}

void ShopBuyGemsWindow::Offer(double shortfall) {
    Instance()->SetData(shortfall);
    Instance()->Open();
}

void ShopBuyGemsWindow::SetData(double requiredAmount) {
    const auto packs = ShopWindow::Instance()->GetGemItems(requiredAmount);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Throws if the window has more cards than GetGemItems returned packs, which is at most
        // three.
        items[i]->Setup(*packs.at(i));
        // The next pack may also be the largest.
        items[i]->Object().SetActive(i == 0 || packs[i] != packs[i - 1]);
    }
}

REGISTER_COMPONENT(ShopNotEnoughWindow) {
    fields.Base<AWindow>();
    fields.Required("item", &ShopNotEnoughWindow::item);
}

void ShopNotEnoughWindow::OnAwake() {
    Service<ShopNotEnoughWindow>::Replace(this);
    Service<ShortfallOffers>::Set(this);
    AWindow::OnAwake();
    item->Bought.Subscribe(this, &AWindow::Close);
}

void ShopNotEnoughWindow::OnOpen() {
    // An earlier offer could be for another resource or the other wallet.
    if (!isFilled)
        SetData(ShopItemType::Gold, 0, Wallet::Hero);
}

void ShopNotEnoughWindow::Offer(ShopItemType itemType, double shortfall, Wallet wallet) {
    // Filling comes before opening, since OnOpen puts the default offer into a window that is not
    // filled.
    Instance()->SetData(itemType, shortfall, wallet);
    Instance()->Open();
}

void ShopNotEnoughWindow::SetData(ShopItemType itemType, double amount, Wallet wallet) {
    item->Setup(*ShopWindow::Instance()->GetRequiredItem(itemType, amount), wallet);
    isFilled = true;
}

void ShopNotEnoughWindow::OfferFor(const Price& price) {
    PriceHelpers::OpenNotEnoughWindow(price);
}

void ShopNotEnoughWindow::OfferGems(double shortfall) {
    ShopBuyGemsWindow::Offer(shortfall);
}

void PriceHelpers::OpenNotEnoughWindow(const Price& price) {
    for (const auto& [currency, amount] : price) {
        // For 300 food and 200 wood with 350 and 50 in the bag, food is passed over at -50 and
        // wood is offered for 150. Later shortages wait, as only one offer is opened.
        const double shortfall = amount - Bag::Instance()->GetCurrency(currency);
        if (shortfall > 0 && ItemTypeOf(currency) != ShopItemType::None && GDStuff::isAvailable(currency)) {
            ShopNotEnoughWindow::Offer(ItemTypeOf(currency), shortfall);
            return;
        }
    }
}
