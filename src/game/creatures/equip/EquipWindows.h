#pragma once

#include "engine/scene/Singleton.h"
#include "game/economy/inventory/AEquipmentItem.h"
#include "game/ui/windows/AWindow.h"

#include <memory>

class Button;
class ElementieInventoryItemCard;
class ElementieItem;
class ElementiesInventoryTab;
class Graphic;
class ItemSmallCard;
class ItemsInventoryTab;
class Label;
class TMPLocalizeTextStyle;
class WasteButton;

/// What the glove, ring and elementie windows show alike: the rarity, the description and the buttons to upgrade, to
/// take back and to wear.
class AEquipWindow : public AWindow {
public:
    static void Describe(Fields<AEquipWindow>& fields);

protected:
    Ref<SceneObject> equippedIcon;
    Ref<Graphic> rarityFrameImage;
    Ref<Label> rarityText, descriptionText;
    Ref<WasteButton> upgradeButton;
    Ref<Label> upgradeButtonText;
    Ref<Button> refundButton;
    Ref<TMPLocalizeTextStyle> refundButtonText;
    Ref<Button> equipButton;
    Ref<TMPLocalizeTextStyle> equipButtonText;
};

/// Base of the glove and ring windows: the item with its rarity, what it gives now and at the next level, and the
/// buttons to upgrade, to take it back and to wear it.
template <class T>
class AEquipItemWindow : public AEquipWindow {
public:
    static void Describe(Fields<AEquipItemWindow>& fields);

    void Initialize(Ref<ItemsInventoryTab> tab) { itemsTab = tab; }
    void SetData(std::shared_ptr<T> shown);
    virtual void RefreshDynamicViews();

protected:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;

    std::shared_ptr<T> item;

private:
    void OnUpgradeClicked();
    void OnRefundClicked();
    void OnEquipClicked();
    void RefreshUpgradeButton();
    void RefreshEquipButton();

    Ref<ItemSmallCard> itemCard;
    Ref<ItemsInventoryTab> itemsTab;
    Subscription walletChanged;
};

class EquipGloveItemWindow : public AEquipItemWindow<GloveItem>, public Singleton<EquipGloveItemWindow> {
public:
    static void Describe(Fields<EquipGloveItemWindow>& fields);

    void RefreshDynamicViews() override;

private:
    void OnAwake() override;

    Ref<Label> bonusDamageText;
};

class EquipRingItemWindow : public AEquipItemWindow<RingItem>, public Singleton<EquipRingItemWindow> {
public:
    static void Describe(Fields<EquipRingItemWindow>& fields);

    void RefreshDynamicViews() override;

private:
    void OnAwake() override;

    Ref<Label> elementiesBuffTitleText, elementiesBuffText;
};

/// An elementie with its tier, its damage now and at the next level, and the buttons to upgrade, to take it back and
/// to put it in the team.
class EquipElementyWindow : public AEquipWindow, public Singleton<EquipElementyWindow> {
public:
    static void Describe(Fields<EquipElementyWindow>& fields);

    void Initialize(Ref<ElementiesInventoryTab> tab) { elementiesTab = tab; }
    void SetData(std::shared_ptr<ElementieItem> shown);
    void RefreshDynamicViews();

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpgradeClicked();
    void OnRefundClicked();
    void OnEquipClicked();

    Ref<ElementieInventoryItemCard> elementyCard;
    Ref<Label> attackText, elementalAttackTitleText, elementalAttackText;
    Ref<ElementiesInventoryTab> elementiesTab;
    std::shared_ptr<ElementieItem> elementy;
    Subscription walletChanged;
};

/// The card of the hero's glove slot or ring slot in the items tab: the worn item, a free slot, or one to unlock with
/// emblems.
class ActiveEquipmentItemCard : public Component {
public:
    static void Describe(Fields<ActiveEquipmentItemCard>& fields);

    void Initialize(KorvathItemType slotType) { type = slotType; }
    void SetData(std::shared_ptr<AEquipmentItem> worn);
    void ClearData();
    void SetBuyState();
    void SetPrice();
    void ShowGlare();
    void HideGlare();

    /// -1 while the slot is free.
    int ItemId() const;
    KorvathItemType Type() const { return type; }

    /// Carries the item's id.
    Event<int> Clicked;

private:
    void OnCreate() override;
    void OnBuyClicked();
    void Show(Ref<SceneObject> panel);

    Ref<ItemSmallCard> itemCard;
    Ref<SceneObject> itemPanel, freePanel, buyPanel;
    Ref<WasteButton> buyButton;
    Ref<Label> buttonText, costText;
    bool isSlotTaken = false;
    std::shared_ptr<AEquipmentItem> item;
    KorvathItemType type = KorvathItemType::Glove;
};

/// How many Water emblems the slot of that type asks for, and whether the wallet holds them.
struct EmblemCondition {
    static EmblemCondition Of(KorvathItemType type);
    bool IsMet() const { return owned >= needed; }

    ElementType element;
    double owned, needed;
};
