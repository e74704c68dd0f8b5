/*
 * Holds currency balances, a cashback pool and items with their slots, each saved under a key of
 * its own. OnCreate restores items before slots, because a slot names its item by id and is
 * checked against the items. From then on the Changed handlers of items and slots write their
 * records back and raise ItemsChanged. Gains and costs both go through AddCurrency, a cost as a
 * negative amount. Items stay in ascending order of id, which the binary search in FindItem relies
 * on, and itemsSaveData holds a record for each of them.
 */
#include "game/economy/bag/Bag.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/StoredRecord.h"
#include "game/hero/stats/HeroStats.h"
#include "game/shop/vip/VipBalance.h"

namespace {

constexpr std::string_view itemKeyPrefix = "Items";
/// Unix seconds of the day whose cashback was last settled.
constexpr const char* cashbackTimeKey = "CashbackTime";

std::string ItemKey(std::int64_t id) {
    return fmt::format("{}{}", itemKeyPrefix, id);
}

double CashbackPercent() {
    return HeroStats::OnFoot()[StatType::Cashback].GetValueByCurrentLevel();
}

/// When today's cashback day began, in Unix seconds.
std::int64_t CashbackBoundary() {
    // Clock ticks since the Unix epoch become seconds before the offset is added: with an offset
    // of 3600, today's boundary is 01:00 UTC.
    return (Clock::StartOfDay(Clock::UtcNow()) - Clock::unixEpoch) / Clock::second
           + VipConsoleVars::ChestCooldownTimeOffsetSeconds();
}

} // namespace

REGISTER_COMPONENT(Bag) {}

void Bag::OnCreate() {
    Service<Bag>::Set(this);
    lastCashbackTime = SavedLong(cashbackTimeKey, 0, UnixStamp<std::int64_t>(0));
    for (const Currency currency : EnumValues<Currency>()) {
        currencies.Set(currency, SavedDouble(fmt::format("Currencies{}", currency), 0, Within(0, mostOfACurrency)));
        earnedForCashback.Set(
            currency, SavedDouble(fmt::format("CashbackCurrencies{}", currency), 0, Within(0, mostOfACurrency)));
    }

    // The ids come sorted, so Keep can append the items in the order that FindItem needs.
    const std::vector<std::int64_t> ids = StoredRecordIds(itemKeyPrefix);
    for (const std::int64_t id : ids)
        RestoreItem(id);
    nextItemId = SavedLong("NextItemId", 0, Within(0, mostRecordId));
    // Compared with all stored ids, even those whose record gave no item: with ids 3 and 7 the
    // counter must be at least 8, so a new item cannot take over an existing key.
    RepairNextId(nextItemId, ids);
    for (const ItemType type : EnumValues<ItemType>())
        RestoreSlot(type);

    // Where a lost record has left the two at odds, the slot is right.
    for (const auto& item : items)
        item->isEquipped = GetItemSlot(item->Type())->itemId == item->Id();
}

void Bag::OnFirstFrame() {
    for (const auto& [type, slot] : itemSlots)
        slot->Initialize();
}

void Bag::RestoreItem(std::int64_t id) {
    const auto read = [id](std::string_view text) { return Item::FromRecord(id, text); };
    const SavedString record(ItemKey(id), {}, Item::RecordSoundness());
    // A missing or damaged record gives no item, and the bag goes on without it.
    if (const auto item = ReadStoredRecord(record, read))
        Keep(*item, record);
}

void Bag::RestoreSlot(ItemType type) {
    const auto read = [type](std::string_view text) {
        // Empty text is taken as a new slot and is not parsed.
        return text.empty() ? ItemSlot(type) : ItemSlot::FromRecord(type, text);
    };
    SavedString record = StoredRecord(fmt::format("ItemSlots{}", type), read);
    const auto stored = ReadStoredRecord(record, read);
    // A missing or damaged record falls back to a new slot, so each type has one and GetItemSlot
    // finds it.
    ItemSlot& slot = *itemSlots.Set(type, std::make_unique<ItemSlot>(stored.value_or(ItemSlot(type))));

    // An item that is gone or of another type empties the slot. This happens before the
    // subscription below, so the correction reaches the record only when the slot next changes.
    if (const auto item = FindItem(slot.itemId); slot.itemId != ItemSlot::noItem && (!item || item->Type() != type)) {
        Log::Warning("The {} slot names the missing item {} and is empty", type, slot.itemId);
        slot.itemId = ItemSlot::noItem;
    }
    // The handler keeps its own copy of `record`, which therefore outlives this method.
    slot.Changed.Subscribe(this, [this, record](const Ref<ItemSlot>& changed) mutable {
        record.SetValue(changed->ToRecord());
        ItemsChanged.Raise();
    });
}

void Bag::AddCurrency(Currency currency, double amount, bool useInCashback) {
    // A percent of 5 is a share of 0.05, so an amount of 200 adds 10 to the pool. A share of 0
    // leaves the pool alone.
    if (const double share = useInCashback ? CashbackPercent() / 100 : 0; share > 0) {
        SavedDouble& pool = earnedForCashback.At(currency);
        pool.SetValue(std::min(pool.Value() + share * amount, mostOfACurrency));
        Log::Info("{} add in bag: {} cashback percent: {} add to cashback: {} sum: {}", currency, amount, share,
                  share * amount, pool.Value());
    }
    // A balance stops at the most of a currency, which a sound save never passes.
    SavedDouble& balance = currencies.At(currency);
    balance.SetValue(std::min(balance.Value() + amount, mostOfACurrency));
    CurrencyChanged.Raise(currency);
}

void Bag::RewardPrice(const Price& price, bool useInCashback) {
    for (const auto& [currency, amount] : price.Values())
        AddCurrency(currency, amount, useInCashback);
}

// Each entry is compared with its own balance, and an empty price can always be paid.
bool Bag::CanWaste(const Price& price) const {
    return std::ranges::all_of(price,
                               [this](const Price::Entry& entry) { return CanWaste(entry.first, entry.second); });
}

// Cashback stays off, so spending does not touch the pool, while CurrencyChanged is raised as for
// a gain.
void Bag::SubCurrency(Currency currency, double amount) {
    AddCurrency(currency, -amount);
}

void Bag::WastePrice(const Price& price) {
    // A copy, since whoever hears of the payment may change the price.
    for (const auto& [currency, amount] : price.Values())
        SubCurrency(currency, amount);
}

std::string Bag::ProgressString(const Price& price) const {
    std::string text;
    for (const auto& [currency, amount] : price)
        text += fmt::format("{}({}){} ", Tools::FormatNumber(amount), Tools::FormatNumber(GetCurrency(currency)),
                            Tools::SpriteTag(currency));
    return text;
}

// Needs both a boundary passed since the last settlement and at least one pool above zero.
bool Bag::HasCashback() const {
    return lastCashbackTime.Value() < CashbackBoundary()
           && std::ranges::any_of(earnedForCashback, [](const auto& entry) { return entry.second.Value() > 0; });
}

void Bag::ResetCashbackIfNeed() {
    const std::int64_t boundary = CashbackBoundary();
    if (lastCashbackTime.Value() >= boundary)
        return;
    // Once the boundary is stored, further calls before the next one return early, so what is
    // earned meanwhile stays in the pool.
    lastCashbackTime.SetValue(boundary);
    for (auto& [currency, pool] : earnedForCashback)
        if (pool.Value() > 0)
            pool.SetValue(0);
}

// The payout has to precede the reset, which empties the pools. AddCurrency runs without cashback
// here, so the payout earns none itself and the pools being walked do not change.
void Bag::ClaimCashback() {
    for (const auto& [currency, pool] : earnedForCashback)
        if (pool.Value() > 0)
            AddCurrency(currency, pool.Value());
    Analytics::SendEvent({"vip_cashback_claimed", {Text::FormatInvariant("{0}%", CashbackPercent())}});
    ResetCashbackIfNeed();
}

bool Bag::CheckCashbackOnce() {
    // Sets the flag and reads its old value in one step, so only the first call gets past this
    // line.
    if (std::exchange(updatedCashbackState, true))
        return false;
    if (HasCashback()) {
        Log::Info("Has cashback");
        return true;
    }
    Log::Info("Reset cashback");
    // Nothing is due here: either the day is already settled and this does nothing, or the
    // boundary has passed with empty pools and only the time moves on.
    ResetCashbackIfNeed();
    return false;
}

std::shared_ptr<Item> Bag::CreateItem(ItemType type, Age age, ItemSetTag setTag, int level, int merged) {
    const auto item = std::make_shared<Item>(nextItemId.Value(), type, age, setTag, level, merged);
    nextItemId.Add(1);
    Keep(item, SavedString(ItemKey(item->Id()), {}, Item::RecordSoundness()));
    // Keep subscribes to later changes only, so the first record has to be written here.
    itemsSaveData.at(item->Id()).SetValue(item->ToRecord());
    ItemsChanged.Raise();
    return item;
}

void Bag::Keep(const std::shared_ptr<Item>& item, SavedString record) {
    // Runs before the subscription, so a change made while initializing does not reach the handler
    // below.
    item->Initialize();
    // Appending keeps the order because ids arrive ascending: the sorted ones on restoring, then
    // those of nextItemId, which lies past them.
    items.push_back(item);
    itemsSaveData.emplace(item->Id(), std::move(record));
    item->Changed.Subscribe(this, [this](const std::shared_ptr<Item>& changed) {
        itemsSaveData.at(changed->Id()).SetValue(changed->ToRecord());
        ItemsChanged.Raise();
    });
}

std::shared_ptr<Item> Bag::FindItem(std::int64_t id) const {
    // Finds the first id that is not smaller. Among 2, 5 and 9 a search for 6 lands on 9, whose id
    // differs, so the result is null.
    const auto found = std::ranges::lower_bound(items, id, {}, &Item::Id);
    return found != items.end() && (*found)->Id() == id ? *found : nullptr;
}

std::shared_ptr<Item> Bag::GetItem(std::int64_t id) const {
    if (auto item = FindItem(id))
        return item;
    throw std::out_of_range(fmt::format("The bag holds no item {}", id));
}

Bag::Items Bag::ItemsWhere(bool isEquipped) const {
    Items found = items;
    std::erase_if(found, [isEquipped](const auto& item) { return item->IsEquipped() != isEquipped; });
    return found;
}

void Bag::RemoveItem(std::shared_ptr<Item> item) {
    RemoveItems({std::move(item)});
}

void Bag::RemoveItemSilently(std::shared_ptr<Item> item) {
    // Copied so that the record can still be reset after its entry is erased. Unequipping comes
    // before that, so a change it causes in the item still finds the entry that the item's handler
    // looks up with at().
    SavedString record = itemsSaveData.at(item->Id());
    if (item->IsEquipped())
        GetItemSlot(item->Type())->SetEquippedItem(nullptr);
    item->Changed.Unsubscribe(this);
    std::erase(items, item);
    itemsSaveData.erase(item->Id());
    record.Reset();
}

// Takes a copy, so the bag's own list may be passed although it shrinks during the loop.
// ItemsChanged is raised once after the loop, when the whole group is gone.
void Bag::RemoveItems(Items removed) {
    for (const auto& item : removed)
        RemoveItemSilently(item);
    ItemsChanged.Raise();
}

std::vector<Ref<ItemSlot>> Bag::GetAllItemSlots() const {
    std::vector<Ref<ItemSlot>> slots;
    for (const auto& [type, slot] : itemSlots)
        slots.emplace_back(slot.get());
    return slots;
}

void Bag::AddEverything() {
    for (const Currency currency : EnumValues<Currency>())
        AddCurrency(currency, currency == Currency::People || currency == Currency::Scientists ? 2 : 1000);
}

void Bag::AddItems() {
    for (const Age age : EnumValues<Age>()) {
        // Ages declared before StoneAge get no items; each of the others gets three.
        if (age < Age::StoneAge)
            continue;
        CreateItem(ItemType::Weapon, age, ItemSetTag::Battle);
        CreateItem(ItemType::Shield, age, ItemSetTag::Battle);
        CreateItem(ItemType::Weapon, age, ItemSetTag::Economical);
    }
}
