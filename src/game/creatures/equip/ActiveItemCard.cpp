/*
 * Binds the fields of a worn item's slot card to their names in the scene data, split into the
 * parts a card must have and those it may lack.
 */
#include "game/creatures/equip/ActiveItemCard.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/creatures/equip/HeroInventoryWindow.h"
#include "game/economy/equipment/EquipmentItemCard.h"
#include "game/ui/widgets/WasteButton.h"

// The quoted names do the binding, so a member can be renamed as long as its string stays as it
// is.
REGISTER_COMPONENT(ActiveItemCard) {
    fields.Required("itemViewLockedState", &ActiveItemCard::itemViewLockedState);
    fields.Required("itemViewFreeState", &ActiveItemCard::itemViewFreeState);
    fields.Required("itemViewCard", &ActiveItemCard::itemViewCard);
    fields.Required("itemViewButton", &ActiveItemCard::itemViewButton);
    fields.Required("emptyStatePanel", &ActiveItemCard::emptyStatePanel);
    fields.Required("unlockStatePanel", &ActiveItemCard::unlockStatePanel);
    fields.Required("commonStatePanel", &ActiveItemCard::commonStatePanel);
    fields.Required("uncommonStatePanel", &ActiveItemCard::uncommonStatePanel);
    fields.Required("rareStatePanel", &ActiveItemCard::rareStatePanel);
    fields.Required("unlockPriceText", &ActiveItemCard::unlockPriceText);
    fields.Required("unlockButton", &ActiveItemCard::unlockButton);
    // The lists from here on are separate fields, and nothing here checks that they are equally
    // long. Code that pairs a price text with its button by index has to check both sizes.
    fields.Optional("upgradePriceTexts", &ActiveItemCard::upgradePriceTexts);
    fields.Optional("upgradeButtons", &ActiveItemCard::upgradeButtons);
    fields.Optional("damageTexts", &ActiveItemCard::damageTexts);
    fields.Optional("elementalDamageTexts", &ActiveItemCard::elementalDamageTexts);
    fields.Optional("elementalDamageDescTexts", &ActiveItemCard::elementalDamageDescTexts);
    fields.Optional("elementalBuffTexts", &ActiveItemCard::elementalBuffTexts);
    fields.Optional("elementalBuffDescTexts", &ActiveItemCard::elementalBuffDescTexts);
    fields.Optional("resetButtons", &ActiveItemCard::resetButtons);
    fields.Optional("resetButtonsTexts", &ActiveItemCard::resetButtonsTexts);
    fields.Optional("inventoryTab", &ActiveItemCard::inventoryTab);
    // Both currencies have starting values in the class, BlazeCoin and UniversalGen3, which is why
    // they can be optional.
    fields.Optional("upgradeCurrency", &ActiveItemCard::upgradeCurrency);
    fields.Optional("universalCurrency", &ActiveItemCard::universalCurrency);
}
