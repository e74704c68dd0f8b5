#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

class Button;
class CurrencyPanel;
class Image;
class InventoryItemView;
class Item;
class Label;
class RewardWidget;
class TMPLocalizeTextStyle;
class WasteButton;

/// Base of the windows about one item of the bag.
class AItemWindow : public AWindow {
public:
    static void Describe(Fields<AItemWindow>& fields);

    void Open(std::shared_ptr<Item> shownItem);
    const std::shared_ptr<Item>& ShownItem() const { return item; }

protected:
    /// Fills the window for a new `item`.
    virtual void ShowItem() = 0;
    /// Makes the button do that to the item and close the window.
    void Confirms(Ref<Button> button, void (Item::*action)());

    Ref<InventoryItemView> itemView;
    std::shared_ptr<Item> item;
};

/// What an item gives and what its next level would, with buttons for all that can be done to it.
class ItemInfoWindow : public AItemWindow, public Singleton<ItemInfoWindow> {
public:
    static void Describe(Fields<ItemInfoWindow>& fields);

private:
    void OnAwake() override;
    void OnStart() override;
    void ShowItem() override;

    void Refresh();
    void RefreshStats();
    void RefreshButtons();
    void Upgrade();
    void ToggleEquipped();

    Ref<TMPLocalizeTextStyle> itemInfoTextStyle, equipButtonTextStyle;
    Ref<Label> itemNameText, levelText;
    /// The parent of each icon is that stat's row.
    Ref<Image> statIcon, stat2Icon;
    Ref<Label> statValueText, stat2ValueText;
    Ref<Label> upgradeValueText, upgradePriceText, mergeValueText, mergePriceText;
    Ref<WasteButton> upgradeButton;
    Ref<Button> mergeButton, equipButton, refundButton;
    /// The balances that the upgrade asks for, as the display that would show them is hidden behind the window.
    Ref<CurrencyPanel> currencyPanel;

    Subscription itemChanged;
    Sound levelUpSound{"levelbought", Output::Interface};
};

/// Asks whether to merge once, or as often as the spare copies allow.
class MergeItemWindow : public AItemWindow, public Singleton<MergeItemWindow> {
public:
    static void Describe(Fields<MergeItemWindow>& fields);

private:
    void OnAwake() override;
    void ShowItem() override;

    Ref<Label> maxLevelText, mergePriceText, maxLevelAllText, mergePriceAllText;
    Ref<Button> mergeButton, mergeAllButton;
};

/// Asks whether to refund an item's levels, or its merges too. It shows what the full refund returns.
class RefundItemWindow : public AItemWindow, public Singleton<RefundItemWindow> {
public:
    static void Describe(Fields<RefundItemWindow>& fields);

private:
    void OnAwake() override;
    void ShowItem() override;
    void ShowReturns();

    Ref<Label> levelText, maxLevelText;
    std::vector<Ref<RewardWidget>> rewardWidgets;
    Ref<Button> refundButton, fullRefundButton;
};
