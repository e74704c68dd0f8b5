#pragma once

#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Currencies.h"

#include <memory>
#include <vector>

class AEquipmentItem;
class Button;
class EquipmentItemCard;
class ItemsInventoryTab;
class Label;
class WasteButton;

/// A worn item's slot laid out in full: its locked, free and rarity panels, the upgrade and reset buttons of each
/// rarity, and its damage texts. Only its look is made; no code fills it.
class ActiveItemCard : public Component {
public:
    static constexpr const char* ActiveItemsSaveKey = "activeitemslot";

    static void Describe(Fields<ActiveItemCard>& fields);

private:
    Ref<SceneObject> itemViewLockedState, itemViewFreeState;
    Ref<EquipmentItemCard> itemViewCard;
    Ref<Button> itemViewButton;
    Ref<SceneObject> emptyStatePanel, unlockStatePanel, commonStatePanel, uncommonStatePanel, rareStatePanel;
    Ref<Label> unlockPriceText;
    Ref<WasteButton> unlockButton;
    std::vector<Ref<Label>> upgradePriceTexts;
    std::vector<Ref<WasteButton>> upgradeButtons;
    std::vector<Ref<Label>> damageTexts, elementalDamageTexts, elementalDamageDescTexts, elementalBuffTexts,
        elementalBuffDescTexts;
    std::vector<Ref<Button>> resetButtons;
    std::vector<Ref<Label>> resetButtonsTexts;
    SavedBool isUnlocked;
    Ref<ItemsInventoryTab> inventoryTab;
    std::shared_ptr<AEquipmentItem> item;
    KorvCurrencies upgradeCurrency = KorvCurrencies::BlazeCoin;
    KorvCurrencies universalCurrency = KorvCurrencies::UniversalGen3;
};
