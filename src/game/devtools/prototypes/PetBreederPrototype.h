#pragma once

#include "engine/ui/Pointer.h"
#include "game/devtools/prototypes/PetTest.h"
#include "game/ui/windows/AWindow.h"

#include <memory>

class Button;
class Image;
class Label;

/// One characteristic of a prototype pet; a tap marks it as the pet's most developed.
class PetCharacteristicCard : public Component, public PointerHandler {
public:
    static void Describe(Fields<PetCharacteristicCard>& fields);

    void Initialize(std::shared_ptr<PetTest> pet, StatType characteristic);
    void SetStarActive(bool isActive) const;
    StatType CharacteristicType() const { return characteristicType; }

private:
    void OnPointerClick(const PointerEvent&) override;
    Characteristic* Find() const;

    Ref<Image> statImage;
    Ref<Label> rankText;
    Ref<SceneObject> mostDevelopedStar;
    std::shared_ptr<PetTest> petOwner;
    StatType characteristicType = StatType::Attack;
};

/// A prototype pet's id, rarity, evolved flag and characteristics, and a button that evolves it.
class PetCard : public Component {
public:
    static void Describe(Fields<PetCard>& fields);

    void Initialize(std::shared_ptr<PetTest> pet);
    void Clear();
    void UpdateCharacteristicStarDisplay(StatType activeType) const;
    const std::shared_ptr<PetTest>& CurrentPet() const { return currentPet; }

private:
    void OnEvolve();

    Ref<Label> idText, rarityText, evolvedText;
    std::vector<Ref<PetCharacteristicCard>> characteristicCards;
    Ref<Button> evolveButton;
    std::shared_ptr<PetTest> currentPet;
};

/// Two parent slots of prototype pets and the card of their child, which breeding only shows.
class PetBreederWindow : public AWindow {
public:
    static void Describe(Fields<PetBreederWindow>& fields);

    void InsertPetInSlot(std::shared_ptr<PetTest> pet);
    void ClearSlots();
    void ClearFirstSlot();
    void ClearSecondSlot();
    void CreatePet(PetRarity) {}
    void TestInput(int) {}

    const std::shared_ptr<PetTest>& Parent1() const { return parent1; }
    const std::shared_ptr<PetTest>& Parent2() const { return parent2; }

protected:
    void OnStart() override;
    void OnDispose() override;

private:
    void TryBreed();

    Ref<PetCard> parentCard1, parentCard2, childCard;
    Ref<Button> breedButton;
    std::shared_ptr<PetTest> parent1, parent2;
};
