/*
 * Handles the levels and merges of an item, what they cost and how they are refunded. An upgrade
 * pays the bag and raises the level; a merge uses up spare copies from the bag and raises merged,
 * which is part of MaxLevel. Refunds are worked out from the same price tables, so the level and
 * merged are the only record of what was spent. Initialize builds the stat modifiers, and
 * ApplyLevel keeps them at the item's level.
 */
#include "game/economy/bag/Item.h"

#include "engine/data/JsonRecord.h"
#include "game/balance/age/ItemBalance.h"
#include "game/core/saves/SavedVar.h"
#include "game/economy/bag/Bag.h"
#include "game/types/StatModifier.h"

namespace {

/// More merges into one item than there are copies to merge; a count beyond it is damaged.
constexpr int mostMerges = 10'000;

struct ItemRecord {
    JSON_FIELDS(id, type, setTag, age, level, merged, isEquipped);

    // The balance tables are looked up by these three values, so a record with a value outside its
    // enum is rejected before an item is made of it.
    bool IsSound() const { return IsEnumMember(type) && IsEnumMember(setTag) && IsEnumMember(age); }

    void Fit(FieldFit& fit) {
        // Merged comes first because the level's limit is built from it: a default maximum of 10
        // with 5 merged allows levels 0 to 15.
        fit("merged", merged, Within(0, mostMerges));
        fit("level", level, Within(0, Balance::Items::GetDefaultMaxLevel(type, age, setTag) + merged));
    }

    std::int64_t id = 0;
    ItemType type{};
    ItemSetTag setTag{};
    Age age = Age::StoneAge;
    int level = 0;
    int merged = 0;
    bool isEquipped = false;
};

} // namespace

std::shared_ptr<Item> Item::FromRecord(std::int64_t id, std::string_view text) {
    const auto record = FromJsonText<ItemRecord>(text);
    if (!record.IsSound())
        throw JsonError("there is no such item");
    // The id is the caller's, not the one in the text. The new item has no stat modifiers until
    // Initialize.
    const auto item = std::make_shared<Item>(id, record.type, record.age, record.setTag, record.level, record.merged);
    item->isEquipped = record.isEquipped;
    return item;
}

Soundness<std::string> Item::RecordSoundness() {
    return Record<ItemRecord>();
}

std::string Item::ToRecord() const {
    return ToJsonText(ItemRecord{id, type, setTag, age, level, merged, isEquipped});
}

void Item::Initialize() {
    statModifiers = Balance::Items::GetStats(type, age, setTag);
    ApplyLevel(level);
}

void Item::ApplyLevel(int newLevel) {
    level = newLevel;
    // The modifiers are changed in place, not replaced, because ItemSlot hands these same objects
    // to the hero's stats.
    for (const auto& modifier : statModifiers)
        modifier->SetLevel(level);
}

void Item::SetIsEquipped(bool equipped) {
    isEquipped = equipped;
    RaiseChanged();
}

int Item::DefaultMaxLevel() const {
    return Balance::Items::GetDefaultMaxLevel(type, age, setTag);
}

Price Item::UpgradePrice() const {
    // Prices are listed by the level that is reached, so the first upgrade, from level 0, costs
    // the price of level 1.
    return Balance::Items::GetUpgradePrice(type, age, setTag, level + 1);
}

bool Item::CanBeUpgraded() const {
    return level < MaxLevel() && Bag::Instance()->CanWaste(UpgradePrice());
}

bool Item::TryUpgrade() {
    if (!CanBeUpgraded())
        return false;
    // Paid before the level rises, because UpgradePrice depends on it: from level 3 this takes the
    // price of level 4, and in the other order it would take that of level 5.
    Bag::Instance()->WastePrice(UpgradePrice());
    ApplyLevel(level + 1);
    RaiseChanged();
    return true;
}

int Item::MergeStep() const {
    return Balance::Items::GetMaxLevelMergeStep(age);
}

int Item::MergePriceAt(int maxLevel) const {
    return Balance::Items::GetMergePrice(type, age, setTag, maxLevel);
}

int Item::CopiesBetween(int fromMaxLevel, int toMaxLevel) const {
    int copies = 0;
    // Each merge is priced at the maximum level before it. With a step of 5, going from 10 to 20
    // adds the prices at 10 and at 15. The step must be above 0 for the loop to end.
    for (int maxLevel = fromMaxLevel; maxLevel < toMaxLevel; maxLevel += MergeStep())
        copies += MergePriceAt(maxLevel);
    return copies;
}

std::vector<std::shared_ptr<Item>> Item::SpareCopies() const {
    std::vector<std::shared_ptr<Item>> copies;
    for (const auto& other : Bag::Instance()->GetAllItems())
        if (other.get() != this && other->type == type && other->setTag == setTag && other->age == age)
            copies.push_back(other);
    return copies;
}

bool Item::CanBeMerged() const {
    return std::ssize(SpareCopies()) >= MaxLevelMergePrice();
}

int Item::MaxLevelAllMerge() const {
    int maxLevel = MaxLevel();
    // With 7 copies, a step of 5 and prices of 2, 3 and 4 at the maximums 10, 15 and 20, it pays 2
    // and 3, has 2 left and stops at 20.
    for (auto copies = std::ssize(SpareCopies()); copies >= MergePriceAt(maxLevel); maxLevel += MergeStep())
        copies -= MergePriceAt(maxLevel);
    return maxLevel;
}

void Item::TryMerge() {
    if (CanBeMerged())
        MergeUpTo(MaxLevel() + MergeStep());
}

void Item::TryMergeAll() {
    if (CanBeMerged())
        MergeUpTo(MaxLevelAllMerge());
}

void Item::MergeUpTo(int maxLevel) {
    auto consumed = SpareCopies();
    // The copies with the lowest levels go first; those of equal level keep the bag's order.
    std::ranges::stable_sort(consumed, {}, &Item::level);
    // The target must be within what the copies can pay for, or this would fill the list up with
    // null pointers. Both callers check that first.
    consumed.resize(CopiesBetween(MaxLevel(), maxLevel));
    for (const auto& copy : consumed) {
        // The copy's levels are refunded while it is still in the bag.
        copy->Reset();
        if (copy == consumed.back())
            Bag::Instance()->RemoveItem(copy);
        else
            Bag::Instance()->RemoveItemSilently(copy);
    }
    // Kept as the difference from the default, so that MaxLevel now gives exactly the target.
    merged = maxLevel - DefaultMaxLevel();
    RaiseChanged();
}

Price Item::RefundedPrice() const {
    // Adding Prices would round the running total up, and a refund would pay more than the levels cost.
    Price total;
    // Level 3 adds up the prices of levels 1, 2 and 3; level 0 gives an empty price.
    for (int paidLevel = 1; paidLevel <= level; ++paidLevel)
        for (const auto& [currency, amount] : Balance::Items::GetUpgradePrice(type, age, setTag, paidLevel))
            total.values.GetOrAdd(currency) += amount;
    return total;
}

void Item::Reset() {
    // The refund is worked out from the level, so it has to come before the level is cleared.
    Bag::Instance()->RewardPrice(RefundedPrice());
    ApplyLevel(0);
    RaiseChanged();
}

void Item::FullReset() {
    // The number of copies follows from merged, so they are created before it is set to 0.
    for (int copies = RefundedItemsAmount(); copies > 0; --copies)
        Bag::Instance()->CreateItem(type, age, setTag);
    merged = 0;
    Reset();
}

void Item::SimulatorMerge() {
    merged += Balance::Items::mergeEffect * MergeStep();
}
