#pragma once

#include "engine/base/Event.h"
#include "game/types/Items.h"

#include <cstdint>

class Item;

/// Where the hero wears the item of one type. While an item sits here, its modifiers are among the hero's stats.
class ItemSlot : public Owner {
public:
    static constexpr std::int64_t noItem = -1;

    explicit ItemSlot(ItemType type, bool isUnlocked = true, std::int64_t itemId = noItem)
        : type(type), isUnlocked(isUnlocked), itemId(itemId) {}

    /// Throws for a text that is not a slot's record.
    static ItemSlot FromRecord(ItemType type, std::string_view text);
    std::string ToRecord() const;

    /// Puts the saved item on the hero.
    void Initialize() { PutOn(); }

    ItemType Type() const { return type; }
    bool IsUnlocked() const { return isUnlocked; }

    /// Null when the slot is empty.
    std::shared_ptr<Item> EquippedItem() const;
    /// Null empties the slot.
    void SetEquippedItem(const std::shared_ptr<Item>& item);

    Event<Ref<ItemSlot>> Changed;

private:
    friend class Bag;

    void PutOn();
    void TakeOff();

    ItemType type;
    bool isUnlocked;
    std::int64_t itemId;
    /// The item whose effects the hero has; none before the first frame.
    std::shared_ptr<Item> worn;
};
