#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Singleton.h"
#include "game/types/Items.h"
#include "game/ui/windows/AWindowTab.h"

#include <memory>
#include <vector>

class ActiveEquipmentItemCard;
class Button;
class ElementieActiveCard;
class ElementieItem;
class ElementieListUI;
class ItemsListUI;
class Label;
class MobileToggle;
class NotificationTag;

/// The hero's gloves and rings: a card for each of its two slots and a list of all it owns. A tap opens the item.
class ItemsInventoryTab : public AWindowTab {
public:
    /// A card for each slot of the hero's gear, by the kind it holds.
    using ItemsActiveCards = OrderedMap<KorvathItemType, Ref<ActiveEquipmentItemCard>>;

    static void Describe(Fields<ItemsInventoryTab>& fields);

    void OnStart() override;
    void OnOpen() override;
    /// Fills the slots and the list again, and restarts the glares of pieces that have two like them.
    void Refresh();
    void CheckNotification();
    /// Each slot card shows what the hero wears in it, a free slot or its price.
    void UpdateActiveItemCards();

    Event<> SetupChanged;

private:
    void OnCardClicked(int itemId);

    ItemsActiveCards activeCards;
    Ref<ItemsListUI> itemsListUI;
    /// Stands in place of the list while the hero owns no item, saying where items come from.
    Ref<SceneObject> emptyNote;
};

/// The hero's elementies: the team's slots and a list of all it owns. A tap opens the elementie.
class ElementiesInventoryTab : public AWindowTab {
public:
    static void Describe(Fields<ElementiesInventoryTab>& fields);

    void OnStart() override;
    void OnOpen() override;
    void Refresh();
    /// The id in each team slot, in order; -1 for a free one.
    std::vector<int> GetActiveItemsIds() const;
    void CheckNotification();
    /// Each team card shows its slot's elementie, a free slot or a locked one.
    void InitActivePetsCards();
    /// An elementie that a card outside the list held goes back into it.
    void RemovePetFromActiveList(std::shared_ptr<ElementieItem> elementie);

    Event<> SetupChanged;

private:
    void OnCardClicked(int petId);

    std::vector<Ref<ElementieActiveCard>> activePetsCardList;
    Ref<ElementieListUI> elementieListUI;
    /// Stands in place of the list while the hero owns no elementie, saying where they come from.
    Ref<SceneObject> emptyNote;
};

/// The hero inventory: the items tab and the elementies tab.
class KORVATHInventoryWindow : public ATabbedWindow, public Singleton<KORVATHInventoryWindow> {
public:
    static void Describe(Fields<KORVATHInventoryWindow>& fields);

    Ref<ItemsInventoryTab> ItemsTab() const { return itemsTab; }
    Ref<ElementiesInventoryTab> ElementiesTab() const { return elementiesTab; }
    void CheckNotification();

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnOpen() override;
    void AutoEquip();

    Ref<ItemsInventoryTab> itemsTab;
    Ref<ElementiesInventoryTab> elementiesTab;
    Ref<Button> autoEquipButton;
    Ref<NotificationTag> autoEquipNotifier;
    Ref<MobileToggle> isAutoAutoEquip;
    bool isInitialized = false;
};
