#pragma once

#include "engine/scene/Singleton.h"
#include "game/shop/store/ShopItems.h"
#include "game/types/Shop.h"
#include "game/ui/windows/AWindow.h"
#include "game/ui/windows/ShortfallOffers.h"

/// The shop: gems and no-ads for real money, and for gems packs that are worth some hours of the player's income.
class ShopWindow : public AWindow, public Singleton<ShopWindow> {
public:
    /// One currency's heading and its row.
    struct Pair {
        static void Describe(Fields<Pair>& fields);

        Ref<SceneObject> view, block;
    };

    static void Describe(Fields<ShopWindow>& fields);

    /// The first pack that holds that many gems, the next and the largest; failing that, the last three.
    std::vector<Ref<IAPCurrencyShopItem>> GetGemItems(double minimalValue) const;
    /// The first pack that holds that much, or else the largest. Throws for `None`.
    Ref<CurrencyShopItem> GetRequiredItem(ShopItemType itemType, double minimalValue);
    void RefreshNoAdsBundle();
    /// The shop's card of the no-ads product, whose bundle the no-ads window offers too.
    Ref<IAPNoAdsShopItem> NoAdsItem() const { return noadsItem; }

private:
    /// Of one currency, smallest first.
    using Packs = std::vector<Ref<CurrencyShopItem>>;

    void OnAwake() override;
    void OnOpen() override;

    /// All but the food, which is always on sale.
    std::vector<const Packs*> ResourcePacks() const;
    const Packs& PacksOf(ShopItemType itemType) const;
    void RefreshPackSizes();
    void RefreshAvailability();

    Packs foodItems, woodItems, stoneItems, scrollItems, copperItems, coalItems, oilItems, ironItems, goldItems;
    std::vector<Ref<IAPCurrencyShopItem>> gemItems;
    Ref<IAPNoAdsShopItem> noadsItem;
    OrderedMap<Currency, Pair> currenciesBlock;
    /// Says that purchases for real money are unavailable for now.
    Ref<SceneObject> unavailableNote;
};

/// Asks before gems are spent on a pack.
class ShopConfirmationWindow : public AWindow, public Singleton<ShopConfirmationWindow> {
public:
    static void Describe(Fields<ShopConfirmationWindow>& fields);

    void SetData(Ref<CurrencyShopItem> pack);

private:
    void OnAwake() override;

    Ref<CurrencyShopItem> itemInfo, instigator;
    Ref<Button> confirmButton;
};

/// Offers gem packs to a player who lacks gems, and closes when one is bought.
class ShopBuyGemsWindow : public AWindow, public Singleton<ShopBuyGemsWindow> {
public:
    static void Describe(Fields<ShopBuyGemsWindow>& fields);

    /// Fills the window and opens it.
    static void Offer(double shortfall);
    void SetData(double requiredAmount);

private:
    void OnAwake() override;

    std::vector<Ref<IAPCurrencyShopItem>> items;
};

/// Offers the one pack that covers what the player is short of, and closes when it is bought.
class ShopNotEnoughWindow : public AWindow, public Singleton<ShopNotEnoughWindow>, public ShortfallOffers {
public:
    using Singleton<ShopNotEnoughWindow>::Instance;

    static void Describe(Fields<ShopNotEnoughWindow>& fields);

    /// Fills the window and opens it, for what the bag or the hero's inventory lacks.
    static void Offer(ShopItemType itemType, double shortfall, Wallet wallet = Wallet::Bag);
    /// Holds for one opening.
    void SetData(ShopItemType itemType, double amount, Wallet wallet = Wallet::Bag);

    void OfferHeroGold(double shortfall) override { Offer(ShopItemType::Gold, shortfall, Wallet::Hero); }
    void OfferFor(const Price& price) override;
    void OfferGems(double shortfall) override;
    void OpenNotEnough() override { Open(); }

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override { isFilled = false; }

    Ref<CurrencyShopItem> item;
    bool isFilled = false;
};

namespace PriceHelpers {

/// Offers a pack for the first part of `price` that the bag lacks, the player earns and the shop sells, if any.
void OpenNotEnoughWindow(const Price& price);

} // namespace PriceHelpers
