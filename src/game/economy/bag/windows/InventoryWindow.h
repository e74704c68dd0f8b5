#pragma once

#include "engine/base/OrderedMap.h"
#include "game/types/Items.h"
#include "game/ui/windows/AWindow.h"

class Button;
class FastScrollView;
class InventoryItemView;
class Item;
class Label;
class TMPLocalizeTextStyle;

/// Shows what the hero wears and what else is in the bag. It asks for a badge while something can be equipped, or
/// something worn can be upgraded or merged.
class InventoryWindow : public AWindow {
public:
    using ActiveSlotsDictionary = OrderedMap<ItemType, Ref<InventoryItemView>>;

    static void Describe(Fields<InventoryWindow>& fields);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override { RefreshView(); }

    void OnItemsChanged();
    void CheckNotification();
    void RefreshView();
    void RefreshList();
    void ToggleSorting();

    ActiveSlotsDictionary activeSlots;
    Ref<Label> healthText, damageText;
    Ref<FastScrollView> scrollView;
    /// Stands in for an empty list.
    Ref<SceneObject> emptyHint;
    Ref<Button> moreStatsButton, sortButton;
    Ref<TMPLocalizeTextStyle> sortText;

    /// In the order shown.
    std::vector<std::shared_ptr<Item>> unequippedItemsList;
    bool isAgeSorting = true;
};
