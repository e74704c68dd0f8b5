/*
 * Hands what the owner passes straight to the image and labels, without keeping, formatting or
 * localizing it, so texts must arrive ready to show.
 */
#include "game/economy/elementies/ElementieInfoCard.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"

REGISTER_COMPONENT(ElementieInfoCard) {
    fields.Required("petCardImage", &ElementieInfoCard::petCardImage);
    fields.Required("petElement", &ElementieInfoCard::petElement);
    fields.Required("petTier", &ElementieInfoCard::petTier);
    fields.Required("petGender", &ElementieInfoCard::petGender);
    fields.Required("petDamage", &ElementieInfoCard::petDamage);
    fields.Required("petGenderSubstrate", &ElementieInfoCard::petGenderSubstrate);
}

void ElementieInfoCard::SetCardSprite(const Sprite& sprite) {
    petCardImage->SetSprite(sprite);
}

void ElementieInfoCard::SetElement(std::string text) {
    petElement->SetText(std::move(text));
}

void ElementieInfoCard::SetTier(std::string text) {
    petTier->SetText(std::move(text));
}

void ElementieInfoCard::SetGender(std::string text) {
    petGender->SetText(std::move(text));
}

void ElementieInfoCard::SetDamage(std::string text) {
    petDamage->SetText(std::move(text));
}

// Independent of SetGender: changing the text does not move the substrate, so an owner that reuses
// the card for another elementie has to set both.
void ElementieInfoCard::SetGenderSubstrateState(bool isShown) {
    petGenderSubstrate->SetActive(isShown);
}
