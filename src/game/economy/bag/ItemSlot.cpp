/*
 * Keeps which item a slot holds and applies that item to the hero as a model and stat modifiers.
 * The id is what gets saved, while worn is what the hero has at the moment. SetEquippedItem
 * changes the id between TakeOff and PutOn, so that the two agree again when it ends.
 */
#include "game/economy/bag/ItemSlot.h"

#include "engine/data/JsonRecord.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/EquipmentConfig.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/stats/HeroStats.h"

namespace {

struct SlotRecord {
    JSON_FIELDS(type, isUnlocked, itemId);

    ItemType type{};
    bool isUnlocked = true;
    std::int64_t itemId = ItemSlot::noItem;
};

/// Empty if the item only changes stats, or if there is no hero to hold it.
Prefab<EquipmentObject> ModelOf(const Item& item) {
    // An item without a look gives an empty prefab here, where GetObjectData would throw.
    const auto look = EquipmentConfig::Get()->IsExistObject(item.Type(), item.Age(), item.SetTag());
    return look && Player::Instance() ? look->model : Prefab<EquipmentObject>();
}

} // namespace

ItemSlot ItemSlot::FromRecord(ItemType type, std::string_view text) {
    const auto record = FromJsonText<SlotRecord>(text);
    // The type is the caller's; the one in the text is not used.
    return ItemSlot(type, record.isUnlocked, record.itemId);
}

std::string ItemSlot::ToRecord() const {
    return ToJsonText(SlotRecord{type, isUnlocked, itemId});
}

std::shared_ptr<Item> ItemSlot::EquippedItem() const {
    return itemId == noItem ? nullptr : Bag::Instance()->GetItem(itemId);
}

void ItemSlot::SetEquippedItem(const std::shared_ptr<Item>& item) {
    // Looked up first, so that an item which has left the bag changes nothing.
    const auto next = item ? Bag::Instance()->GetItem(item->Id()) : nullptr;
    // The old flag is cleared before the new one is set, so putting on the item that is already
    // worn leaves it flagged as equipped.
    if (const auto previous = EquippedItem())
        previous->SetIsEquipped(false);
    // Has to come before PutOn, which does nothing while worn is set.
    TakeOff();

    itemId = next ? next->Id() : noItem;
    if (next)
        next->SetIsEquipped(true);
    PutOn();
    // Raised last, when the id, flags and stats agree. The items' own Changed events come earlier,
    // from SetIsEquipped, while the hero's stats are not yet those of the new item.
    Changed.Raise(this);
}

void ItemSlot::PutOn() {
    // A repeated call must not add the same modifiers twice.
    if (worn || itemId == noItem)
        return;
    worn = EquippedItem();
    if (const auto model = ModelOf(*worn))
        Player::Instance()->SetEquipment(model.Original().SlotType(), model);
    for (const auto& modifier : worn->StatModifiers())
        HeroStats::OnFoot().AddModifier(modifier);
}

void ItemSlot::TakeOff() {
    // Works from worn and not from the id, so it undoes what was really applied. The item must
    // keep the same modifier objects while it is worn, as these are the ones to be removed.
    const auto item = std::exchange(worn, nullptr);
    if (!item)
        return;
    if (const auto model = ModelOf(*item))
        Player::Instance()->ClearEquipment(model.Original().SlotType());
    for (const auto& modifier : item->StatModifiers())
        HeroStats::OnFoot().RemoveModifier(modifier);
}
