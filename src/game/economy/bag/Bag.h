#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/economy/bag/Item.h"
#include "game/economy/bag/ItemSlot.h"

#include <map>
#include <optional>

/// The age-mode wallet: every Currency, the VIP cashback pool, the age items and their slots. A prestige empties it.
class Bag : public Component, public Singleton<Bag> {
public:
    using Items = std::vector<std::shared_ptr<Item>>;
    using Balances = OrderedMap<Currency, SavedDouble>;

    static void Describe(Fields<Bag>& fields);

    double GetCurrency(Currency currency) const { return currencies.At(currency).Value(); }
    /// With `useInCashback` the hero's cashback share of the amount goes into the pool as well.
    void AddCurrency(Currency currency, double amount, bool useInCashback = false);
    void RewardPrice(const Price& price, bool useInCashback = false);

    bool CanWaste(Currency currency, double amount) const { return amount <= GetCurrency(currency); }
    bool CanWaste(const Price& price) const;
    bool CanWaste(const std::optional<Price>& price) const { return price && CanWaste(*price); }
    /// These two never refuse, so ask CanWaste first.
    void SubCurrency(Currency currency, double amount);
    void WastePrice(const Price& price);
    /// Each amount, what the bag holds of it in brackets, then its icon.
    std::string ProgressString(const Price& price) const;

    const Balances& GetCashback() const { return earnedForCashback; }
    /// Whether a pool from an earlier day waits to be claimed.
    bool HasCashback() const;
    void ResetCashbackIfNeed();
    /// For developers: as if no pool had ever reached a day boundary.
    void ForgetCashbackTime() { lastCashbackTime.SetValue(0); }
    void ClaimCashback();
    /// The check at the start of a run, which the cashback window asks for once it can open: true if it should.
    /// Later calls do nothing.
    [[nodiscard]] bool CheckCashbackOnce();

    std::shared_ptr<Item> CreateItem(ItemType type, Age age, ItemSetTag setTag, int level = 0, int merged = 0);
    /// Throws for an id that the bag does not hold.
    std::shared_ptr<Item> GetItem(std::int64_t id) const;
    /// By ascending id. Walk a copy to create or remove items on the way.
    const Items& GetAllItems() const { return items; }
    Items GetAllItemsList() const { return items; }
    Items GetAllEquippedItemsList() const { return ItemsWhere(true); }
    Items GetAllUnequippedItemsList() const { return ItemsWhere(false); }
    void RemoveItem(std::shared_ptr<Item> item);
    void RemoveItemSilently(std::shared_ptr<Item> item);
    void RemoveItems(Items removed);

    Ref<ItemSlot> GetItemSlot(ItemType type) const { return itemSlots.At(type).get(); }
    /// In the order of ItemType.
    std::vector<Ref<ItemSlot>> GetAllItemSlots() const;

    /// For developers.
    void AddEverything();
    void AddItems();

    Event<Currency> CurrencyChanged;
    /// An item or a slot has changed, come or gone.
    Event<> ItemsChanged;

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    void RestoreItem(std::int64_t id);
    void RestoreSlot(ItemType type);
    void Keep(const std::shared_ptr<Item>& item, SavedString record);
    std::shared_ptr<Item> FindItem(std::int64_t id) const;
    Items ItemsWhere(bool isEquipped) const;

    Balances currencies;
    Balances earnedForCashback;
    /// The day boundary that the pool last reached, in Unix seconds.
    SavedLong lastCashbackTime;
    bool updatedCashbackState = false;

    SavedLong nextItemId;
    Items items;
    std::map<std::int64_t, SavedString> itemsSaveData;
    OrderedMap<ItemType, std::unique_ptr<ItemSlot>> itemSlots;
};
