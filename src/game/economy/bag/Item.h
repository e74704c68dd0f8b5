#pragma once

#include "engine/base/Event.h"
#include "game/types/Ages.h"
#include "game/types/Items.h"
#include "game/types/Price.h"

#include <cstdint>
#include <string>

class StatModifier;
template <class T>
class Soundness;

/// A weapon, armour, shoes or a shield of one age. Currencies raise its level, and merging spare copies into it raises
/// its maximum level; both can be refunded. The bag makes, keeps and saves items.
class Item : public std::enable_shared_from_this<Item> {
public:
    Item(std::int64_t id, ItemType type, ::Age age, ItemSetTag setTag, int level, int merged)
        : id(id), type(type), setTag(setTag), age(age), level(level), merged(merged) {}

    /// Throws for a text that is not an item's record.
    static std::shared_ptr<Item> FromRecord(std::int64_t id, std::string_view text);
    std::string ToRecord() const;
    /// What a sound save holds in a record, declared with the key that holds it.
    static Soundness<std::string> RecordSoundness();

    /// Builds the stat modifiers.
    void Initialize();

    std::int64_t Id() const { return id; }
    ItemType Type() const { return type; }
    ::Age Age() const { return age; }
    ItemSetTag SetTag() const { return setTag; }
    /// Counts from 0; the player sees one more.
    int Level() const { return level; }
    /// How far merging has raised the maximum level.
    int Merged() const { return merged; }
    const std::vector<std::shared_ptr<StatModifier>>& StatModifiers() const { return statModifiers; }

    bool IsEquipped() const { return isEquipped; }
    /// Only the flag; ItemSlot::SetEquippedItem does the equipping.
    void SetIsEquipped(bool equipped);

    int DefaultMaxLevel() const;
    int MaxLevel() const { return DefaultMaxLevel() + merged; }
    Price UpgradePrice() const;
    bool CanBeUpgraded() const;
    bool TryUpgrade();

    /// The spare copies that one merge consumes.
    int MaxLevelMergePrice() const { return MergePriceAt(MaxLevel()); }
    bool CanBeMerged() const;
    /// The maximum level after merging as often as the spare copies allow, and the copies that this consumes.
    int MaxLevelAllMerge() const;
    int MaxLevelAllMergePrice() const { return CopiesBetween(MaxLevel(), MaxLevelAllMerge()); }
    void TryMerge();
    void TryMergeAll();

    /// Exactly what the levels have cost.
    Price RefundedPrice() const;
    /// The copies that the merges have consumed.
    int RefundedItemsAmount() const { return CopiesBetween(DefaultMaxLevel(), MaxLevel()); }
    /// Refunds the levels.
    void Reset();
    /// Refunds the merges, too.
    void FullReset();

    /// For the design simulators: nothing is paid, saved or raised.
    void SimulatorMerge();
    void SimulatorLVLUP() { ApplyLevel(level + 1); }

    Event<std::shared_ptr<Item>> Changed;

private:
    friend class Bag;

    void ApplyLevel(int newLevel);
    void RaiseChanged() { Changed.Raise(shared_from_this()); }
    int MergeStep() const;
    int MergePriceAt(int maxLevel) const;
    int CopiesBetween(int fromMaxLevel, int toMaxLevel) const;
    std::vector<std::shared_ptr<Item>> SpareCopies() const;
    void MergeUpTo(int maxLevel);

    std::int64_t id;
    ItemType type;
    ItemSetTag setTag;
    ::Age age;
    int level;
    int merged;
    bool isEquipped = false;
    std::vector<std::shared_ptr<StatModifier>> statModifiers;
};
