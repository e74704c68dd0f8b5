#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Singleton.h"
#include "game/types/Items.h"
#include "game/ui/windows/AWindowTab.h"

#include <vector>

class ActiveEquipmentItemCard;
class Button;
class ElementieActiveCard;
class ElementieListUI;
class ItemsListUI;
class Label;
class MobileToggle;
class NotificationTag;

/// The hero's gloves and rings: a card for each of its two slots and a list of all it owns. A tap opens the item.
class ItemsInventoryTab : public AWindowTab {
public:
    static void Describe(Fields<ItemsInventoryTab>& fields);

    void OnStart() override;
    void OnOpen() override;
    /// Fills the slots and the list again, and restarts the glares of pieces that have two like them.
    void Refresh();
    void CheckNotification();

    Event<> SetupChanged;

private:
    void OnCardClicked(int itemId);
    void RefreshSlots();

    OrderedMap<KorvathItemType, Ref<ActiveEquipmentItemCard>> activeCards;
    Ref<ItemsListUI> itemsListUI;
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

    Event<> SetupChanged;

private:
    void OnCardClicked(int petId);
    void RefreshSlots();

    std::vector<Ref<ElementieActiveCard>> activePetsCardList;
    Ref<ElementieListUI> elementieListUI;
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
