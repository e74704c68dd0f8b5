/*
 * Switches a parent slot between its empty panel and a filled card, and reports taps on its button
 * or its card as one event that carries the slot. SetData and Clear change the pet, the busy flag
 * and the visible object together, while Lock and Unlock touch the button alone. The child slot
 * fills its card and passes the callback to the inherited reveal.
 */
#include "game/creatures/breeding/BreedingSlots.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/elementies/ElementieCards.h"

REGISTER_COMPONENT(BreedingParentSlot) {
    fields.Required("card", &BreedingParentSlot::card);
    fields.Required("emptyPanel", &BreedingParentSlot::emptyPanel);
    fields.Required("interactButton", &BreedingParentSlot::interactButton);
    fields.Optional("isMale", &BreedingParentSlot::isMale);
}

void BreedingParentSlot::OnCreate() {
    // A slot filled before its creation step keeps its parent.
    if (!isBusy)
        Clear();
    const auto interact = [this] { InteractedEvent.Raise(this); };
    interactButton->Clicked.Subscribe(this, interact);
    card->ClickedEvent.Subscribe(this, [interact](int) { interact(); });
}

void BreedingParentSlot::SetData(std::shared_ptr<ElementieItem> elementie) {
    pet = std::move(elementie);
    card->SetData(pet);
    card->Object().SetActive(true);
    emptyPanel->SetActive(false);
    isBusy = true;
    // Filling also undoes an earlier Lock or Clear, so a slot that should be filled and locked
    // needs Lock after SetData.
    Unlock();
}

void BreedingParentSlot::Clear() {
    pet = nullptr;
    card->Object().SetActive(false);
    emptyPanel->SetActive(true);
    isBusy = false;
    interactButton->SetInteractable(false);
}

void BreedingParentSlot::Lock() {
    interactButton->SetInteractable(false);
}

void BreedingParentSlot::Unlock() {
    interactButton->SetInteractable(true);
}

REGISTER_COMPONENT(BreedingChildSlot) {
    fields.Base<AChildRevealSlot>();
    fields.Required("card", &BreedingChildSlot::card);
}

SceneObject& BreedingChildSlot::CardObject() const {
    return card->Object();
}

void BreedingChildSlot::SetPetData(std::shared_ptr<ElementieItem> child, OwnedCallback then, bool) {
    card->SetData(std::move(child));
    Reveal(std::move(then));
}
