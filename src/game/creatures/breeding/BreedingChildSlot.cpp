/*
 * Fills the child's card first and then starts the inherited reveal, handing the callback on, so
 * the reveal never begins on a card with earlier contents.
 */
#include "game/creatures/breeding/BreedingChildSlot.h"

#include "engine/scene/Register.h"
#include "game/ui/elementies/ElementieCards.h"

REGISTER_COMPONENT(BreedingChildSlot) {
    fields.Base<AChildRevealSlot>();
    fields.Required("card", &BreedingChildSlot::card);
}

void BreedingChildSlot::SetPetData(std::shared_ptr<ElementieItem> child, OwnedCallback then, bool) {
    card->SetData(std::move(child));
    Reveal(std::move(then));
}

SceneObject& BreedingChildSlot::CardObject() const {
    return card->Object();
}
