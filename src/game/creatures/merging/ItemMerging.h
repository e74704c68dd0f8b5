#pragma once

#include "engine/scene/Singleton.h"
#include "game/creatures/merging/ChildReveal.h"
#include "game/creatures/merging/MergeBench.h"
#include "game/creatures/merging/Refunds.h"
#include "game/economy/equipment/ItemsListUI.h"
#include "game/economy/inventory/Inventory.h"
#include "game/ui/windows/AWindowTab.h"
#include "game/world/buildings/ABuilding.h"

class Billboard;

/// A parent's place on a glove and ring workbench, shown with an item's small card.
class ItemMergingParentSlot : public AParentSlot<AEquipmentItem> {
public:
    static void Describe(Fields<ItemMergingParentSlot>& fields);

    void SetData(std::shared_ptr<AEquipmentItem> parent) override;

private:
    Ref<ItemSmallCard> card;
};

/// Shows the item that combining has made.
class CombineItemsChildSlot : public AChildRevealSlot {
public:
    static void Describe(Fields<CombineItemsChildSlot>& fields);

    /// Calls back at the end of the reveal.
    void SetItemData(std::shared_ptr<AEquipmentItem> child, OwnedCallback then);

private:
    SceneObject& CardObject() const override;

    Ref<ItemSmallCard> card;
};

struct ItemBenchTraits {
    using Thing = AEquipmentItem;
    using List = ItemsListUI;
    using Slot = ItemMergingParentSlot;

    static const auto& Owned(const Inventory& wallet) { return wallet.EquipmentItemList(); }
    static void Consume(const std::shared_ptr<AEquipmentItem>& item);
};

/// Three items of one type, element and rarity make one of the next rarity.
class ItemsMergingBlock : public AMergeBench<ItemBenchTraits> {
public:
    static void Describe(Fields<ItemsMergingBlock>& fields);

private:
    std::vector<Ref<Slot>> Slots() const override;
    const char* CounterKey() const override { return "Total Merging Items Amount"; }
    bool Fits(std::size_t index, const AEquipmentItem& item) const override;
    Card::State Filter(const Card& card) const override;
    void Make() override;

    Ref<Slot> slotLeft, slotMiddle, slotRight;
};

/// Two items of one type and rarity whose base elements pair up make one of the element that they form together.
class ItemsCombineBlock : public AMergeBench<ItemBenchTraits> {
public:
    static void Describe(Fields<ItemsCombineBlock>& fields);

    void OnClose();

private:
    std::vector<Ref<Slot>> Slots() const override;
    const char* CounterKey() const override { return "Total Combine Items Amount"; }
    bool Fits(std::size_t index, const AEquipmentItem& item) const override;
    Card::State Filter(const Card& card) const override;
    void Make() override;
    void Offer(const std::shared_ptr<AEquipmentItem>& child, const std::vector<Refunds::Amount>& refunds);

    Ref<Slot> slotLeft, slotRight;
    Ref<CombineItemsChildSlot> childSlot;
    /// Hands the child to the reward window without the reveal.
    bool isSkipAnimation = false;
};

/// The page of the item merging window: the items of one type and the workbench.
class MergingItemsTab : public AWindowTab {
public:
    static void Describe(Fields<MergingItemsTab>& fields);

    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;
    void OpenByType(KorvathItemType newType);
    KorvathItemType Type() const { return type; }

private:
    void OnCardClicked(int itemId);

    Ref<ItemsListUI> listUI;
    Ref<ItemsMergingBlock> block;
    KorvathItemType type = KorvathItemType::Glove;
    Subscription walletChanged;
};

/// Merges gloves, or rings: each merging spot opens it for its own type.
class MergeItemsWindow : public AWindow {
public:
    static void Describe(Fields<MergeItemsWindow>& fields);

    void OpenByType(KorvathItemType type);
    Ref<MergingItemsTab> Tab() const { return tab; }

private:
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;

    Ref<MergingItemsTab> tab;
};

class CombineItemsWindow : public AWindow, public Singleton<CombineItemsWindow> {
public:
    static void Describe(Fields<CombineItemsWindow>& fields);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;
    void OnCardClicked(int itemId);

    Ref<ItemsListUI> listUI;
    Ref<ItemsCombineBlock> block;
    Subscription walletChanged;
};

/// The spot of a glove or a ring workbench. Built, it opens the merging window for its type while the hero stands on
/// it.
class MergeItemsBuilding : public ABuilding {
public:
    static void Describe(Fields<MergeItemsBuilding>& fields);

    std::string SaveKey() const override;

private:
    void OnFirstFrame() override;
    void OnTriggerAreaEntered() override;
    void OnTriggerAreaExited() override;
    void Build() override;

    Ref<MergeItemsWindow> itemsWindow;
    KorvathItemType mergingType = KorvathItemType::Glove;
    Ref<Billboard> spriteRenderer;
    bool activateWindowAfterBuild = true;
};
