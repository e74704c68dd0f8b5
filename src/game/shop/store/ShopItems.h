#pragma once

#include "engine/scene/Component.h"
#include "game/types/Price.h"

class Button;
class Image;
class Label;
class RewardWidget;
namespace Vandrel::Payments {
struct PurchaseArgs;
}

/// Base of the shop's cards. One without a button only shows its goods.
class AShopItem : public Component {
public:
    static void Describe(Fields<AShopItem>& fields);

    Event<> Bought;

protected:
    void OnCreate() override;
    virtual void OnClick() = 0;

    Ref<Image> iconImage;
    Ref<Label> valueText, priceText;
    Ref<Button> button;
};

/// Where a pack's goods go. Only Gold is sold for the hero's inventory, whose Gold is not the bag's.
enum class Wallet { Bag, Hero };

/// A pack of a resource for the bag's gems. The shop window sizes it by the player's income.
class CurrencyShopItem : public AShopItem {
public:
    static void Describe(Fields<CurrencyShopItem>& fields);

    Currency GetCurrency() const { return currency; }
    double Value() const { return value; }
    void SetValue(double amount) { value = amount; }
    double GemPrice() const { return price; }

    /// Makes it a copy of `source`, which may pay into another wallet.
    void Setup(const CurrencyShopItem& source, std::optional<Wallet> otherWallet = {});
    void RefreshView();
    /// Does nothing if the gems do not suffice or the pack is empty.
    void Buy();

private:
    void OnCreate() override;
    void OnClick() override;

    Currency currency = Currency::Food;
    double value = 0;
    /// In gems.
    double price = 0;
    Wallet wallet = Wallet::Bag;
};

/// Base of the cards that sell for real money. They listen from their creation on, since a purchase can arrive at any
/// time, so their objects must be authored active.
class AStoreShopItem : public AShopItem {
public:
    static void Describe(Fields<AStoreShopItem>& fields);

    const std::string& ProductID() const { return productId; }
    void SetProductID(std::string id) { productId = std::move(id); }

    /// Shows what the store says now.
    virtual void Initialize();

protected:
    void OnCreate() override;
    void OnClick() override;
    virtual void OnPurchased(const Vandrel::Payments::PurchaseArgs& purchase) = 0;

    /// Pays into the bag, shows the reward and then the VIP experience, unless the purchase has been granted.
    void Grant(const Vandrel::Payments::PurchaseArgs& purchase, const Price& goods) const;

    std::string productId;
};

/// A pack of gems from the store.
class IAPCurrencyShopItem : public AStoreShopItem {
public:
    static void Describe(Fields<IAPCurrencyShopItem>& fields);

    double Value() const { return value; }
    void Initialize() override;
    /// Makes it a copy that sells the same product and leaves the granting to `source`.
    void Setup(const IAPCurrencyShopItem& source);

private:
    void OnCreate() override;
    void OnPurchased(const Vandrel::Payments::PurchaseArgs& purchase) override;

    Ref<Label> vipTMP;
    Currency currency = Currency::Gem;
    double value = 0;
    bool isGiveReward = true;
};

/// The shop's card for the no-ads product, which comes with a bundle of resources.
class IAPNoAdsShopItem : public AStoreShopItem {
public:
    static void Describe(Fields<IAPNoAdsShopItem>& fields);

    const Price& Reward() const { return reward; }
    void SetReward(Price bundle) { reward = std::move(bundle); }

    void Initialize() override;
    void RefreshView();
    /// Shows the bundle and its VIP experience as the card does, on widgets of another window.
    void ShowBundle(const std::vector<Ref<RewardWidget>>& widgets) const;

private:
    void OnFirstFrame() override { Initialize(); }
    void OnPurchased(const Vandrel::Payments::PurchaseArgs& purchase) override;

    Price reward;
    std::vector<Ref<RewardWidget>> rewardWidgets;
    Ref<SceneObject> boughtPanel, mainLayout;
};
