/*
 * Holds an elementie on a parent card from SetData until a tap on the optional button, or a direct
 * call, sends it back to the inventory tab it came from. ClearData resets the id, the pointers,
 * the flag and both texts together, so an empty card has an id of -1.
 */
#include "game/creatures/breeding/BreedingCards.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/tools/Formatting.h"
#include "game/creatures/equip/HeroInventoryWindow.h"
#include "game/economy/inventory/ElementieItem.h"

REGISTER_COMPONENT(BreedingParentCard) {
    fields.Required("tierText", &BreedingParentCard::tierText);
    fields.Required("elementText", &BreedingParentCard::elementText);
    fields.Optional("button", &BreedingParentCard::button);
}

void BreedingParentCard::OnCreate() {
    if (button)
        button->Clicked.Subscribe(this, &BreedingParentCard::RemoveFromActiveList);
    // A card that SetData filled before this ran keeps its elementie.
    if (!isTaken)
        ClearData();
}

void BreedingParentCard::SetData(std::shared_ptr<ElementieItem> elementie, Ref<ElementiesInventoryTab> inventoryTab) {
    // The id is read before the move empties the parameter, so the elementie must not be null.
    petId = elementie->petId;
    pet = std::move(elementie);
    inventory = inventoryTab;
    isTaken = true;
    tierText->SetText(EnumName(pet->tier));
    elementText->SetText(Tools::AddSpace(EnumName(pet->elementType)));
}

void BreedingParentCard::RemoveFromActiveList() {
    if (!isTaken)
        return;
    // The tab may have gone with its location; the elementie stays the player's either way.
    if (inventory)
        inventory->RemovePetFromActiveList(pet);
    // Clearing comes last, because it resets the pet and the tab that the hand-back needs.
    ClearData();
}

void BreedingParentCard::ClearData() {
    isTaken = false;
    petId = -1;
    pet.reset();
    inventory = {};
    tierText->SetText("");
    elementText->SetText("");
}

REGISTER_COMPONENT(BreedingInfoElement) {
    fields.Required("valueText", &BreedingInfoElement::valueText);
}

void BreedingInfoElement::SetData(const std::string& text) {
    valueText->SetText(text);
}
