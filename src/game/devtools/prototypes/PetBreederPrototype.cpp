/*
 * Drives a small breeding screen where up to two parent pets are shown on cards and can be marked
 * or evolved by hand. The window passes an inserted pet to a parent card, which passes the same
 * shared pet on to its characteristic cards. A tap or the evolve button therefore changes that one
 * object, and the card that was used refills itself from it.
 */
#include "game/devtools/prototypes/PetBreederPrototype.h"

#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/stats/AStats.h"

#include <algorithm>

REGISTER_COMPONENT(PetCharacteristicCard) {
    fields.Required("statImage", &PetCharacteristicCard::statImage);
    fields.Required("rankText", &PetCharacteristicCard::rankText);
    fields.Required("mostDevelopedStar", &PetCharacteristicCard::mostDevelopedStar);
}

// Looked up on every use, since a pointer kept into the pet's vector would dangle once that vector
// is replaced or grows. Null means that no pet is set or that it lacks this type.
Characteristic* PetCharacteristicCard::Find() const {
    if (!petOwner)
        return nullptr;
    auto& characteristics = petOwner->petCharacteristics.otherCharacteristics;
    const auto found = std::ranges::find(characteristics, characteristicType, &Characteristic::statType);
    return found == characteristics.end() ? nullptr : &*found;
}

// Both members are set before the lookup because Find reads them. When it finds nothing, the
// picture, rank and star stay as they were.
void PetCharacteristicCard::Initialize(std::shared_ptr<PetTest> pet, StatType characteristic) {
    petOwner = std::move(pet);
    characteristicType = characteristic;
    const Characteristic* shown = Find();
    if (!shown)
        return;
    if (const StatData* data = Player::Instance()->Stats().Data().Find(shown->statType))
        statImage->SetSprite(data->icon);
    rankText->SetText(fmt::format("Rank: <color=#FFC008>{}</color>", shown->rank));
    SetStarActive(shown->isMostDeveloped);
}

void PetCharacteristicCard::SetStarActive(bool isActive) const {
    mostDevelopedStar->SetActive(isActive);
}

void PetCharacteristicCard::OnPointerClick(const PointerEvent&) {
    if (!Find())
        return;
    petOwner->MarkMostDeveloped(characteristicType);
    Initialize(petOwner, characteristicType);
}

REGISTER_COMPONENT(PetCard) {
    fields.Required("idText", &PetCard::idText);
    fields.Required("rarityText", &PetCard::rarityText);
    fields.Required("evolvedText", &PetCard::evolvedText);
    fields.Required("characteristicCards", &PetCard::characteristicCards);
    fields.Required("evolveButton", &PetCard::evolveButton);
}

// The pet must not be null. It is taken by value so that OnEvolve can pass currentPet itself: the
// move empties only the copy.
void PetCard::Initialize(std::shared_ptr<PetTest> pet) {
    currentPet = std::move(pet);
    idText->SetText(fmt::format("{}", currentPet->id));
    evolvedText->SetText(currentPet->isEvolved ? "True" : "False");
    rarityText->SetText(EnumName(currentPet->rarity));
    const auto& characteristics = currentPet->petCharacteristics.otherCharacteristics;
    // Paired by position up to the shorter list: with four characteristics and three cards, the
    // fourth is not shown.
    for (std::size_t index = 0; index < characteristics.size() && index < characteristicCards.size(); ++index)
        characteristicCards[index]->Initialize(currentPet, characteristics[index].statType);
    for (const Ref<PetCharacteristicCard>& card : characteristicCards)
        card->Object().SetActive(true);
    // Once, however often the card is filled.
    evolveButton->Clicked.Unsubscribe(this);
    evolveButton->Clicked.Subscribe(this, &PetCard::OnEvolve);
}

void PetCard::OnEvolve() {
    if (!currentPet)
        return;
    currentPet->Evolve();
    Initialize(currentPet);
}

void PetCard::Clear() {
    idText->SetText("");
    rarityText->SetText("");
    for (const Ref<PetCharacteristicCard>& card : characteristicCards)
        card->Object().SetActive(false);
}

// Changes only the stars on screen; the mark inside the pet, which Evolve reads, is untouched.
void PetCard::UpdateCharacteristicStarDisplay(StatType activeType) const {
    for (const Ref<PetCharacteristicCard>& card : characteristicCards)
        card->SetStarActive(card->CharacteristicType() == activeType);
}

REGISTER_COMPONENT(PetBreederWindow) {
    fields.Base<AWindow>();
    fields.Required("parentCard1", &PetBreederWindow::parentCard1);
    fields.Required("parentCard2", &PetBreederWindow::parentCard2);
    fields.Required("childCard", &PetBreederWindow::childCard);
    fields.Required("breedButton", &PetBreederWindow::breedButton);
    // The prototype scene's way in: two new pets to try the slots and the cards on.
    fields.Action("OpenWithTwoPets", [](PetBreederWindow& window) {
        // Emptied first, or a second opening would be refused. The two ids must differ as well,
        // since InsertPetInSlot rejects a repeated one.
        window.ClearSlots();
        window.InsertPetInSlot(
            std::make_shared<PetTest>(0, PetRarity::Common, false, std::vector<Characteristic>{}, PetRank::A));
        window.InsertPetInSlot(
            std::make_shared<PetTest>(1, PetRarity::Epic, false, std::vector<Characteristic>{}, PetRank::A));
        window.Open();
    });
}

void PetBreederWindow::OnStart() {
    AWindow::OnStart();
    breedButton->Clicked.Subscribe(this, &PetBreederWindow::TryBreed);
    childCard->Object().SetActive(false);
}

void PetBreederWindow::OnDispose() {
    AWindow::OnDispose();
    breedButton->Clicked.Unsubscribe(this);
}

// Fills slot 1 before slot 2 and logs an error, changing neither, when the pet cannot go in. Pets
// are compared by id, so two separate objects with one id count as the same pet. The pet must not
// be null.
void PetBreederWindow::InsertPetInSlot(std::shared_ptr<PetTest> pet) {
    const auto isSame = [&](const std::shared_ptr<PetTest>& slot) { return slot && slot->id == pet->id; };
    if (parent1) {
        if (isSame(parent1))
            return Log::Error("The pet {} is already in slot 1", pet->id);
        if (!parent2) {
            parent2 = std::move(pet);
            return parentCard2->Initialize(parent2);
        }
        if (isSame(parent2))
            return Log::Error("The pet {} is already in slot 2", pet->id);
        return Log::Error("Both slots are taken");
    }
    // After ClearFirstSlot alone, slot 2 can be filled while slot 1 is empty, so the duplicate
    // check is needed here too.
    if (isSame(parent2))
        return Log::Error("The pet {} is already in slot 2", pet->id);
    parent1 = std::move(pet);
    parentCard1->Initialize(parent1);
}

void PetBreederWindow::TryBreed() {
    if (parent1 && parent2)
        childCard->Object().SetActive(true);
    else
        Log::Error("Two pets are needed for breeding");
}

void PetBreederWindow::ClearSlots() {
    ClearFirstSlot();
    ClearSecondSlot();
}

void PetBreederWindow::ClearFirstSlot() {
    parent1.reset();
    parentCard1->Clear();
}

void PetBreederWindow::ClearSecondSlot() {
    parent2.reset();
    parentCard2->Clear();
}
