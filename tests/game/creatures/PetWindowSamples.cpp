/*
 * Fills the pet windows with sample pets and currencies, one state per sample. SamplePet makes the
 * pets in the shared wallet, and a sample then either passes them to the window or leaves the
 * window to find them there. Pets and coins pile up from one sample to the next, so a sample that
 * needs a bare wallet has to clear it itself.
 */
#include "game/creatures/pets/Petball.h"
#include "game/creatures/pets/PetsFusion.h"
#include "game/creatures/pets/PetsWindow.h"
#include "game/economy/inventory/Inventory.h"
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"
#include "support/WindowSample.h"

namespace {

Inventory& Wallet() {
    return *Inventory::Instance();
}

// Attack gets the given level and the other three stats level 2, so a high attackLevel makes one
// stat stand out. The last argument of PetStat is false only for GoldIncome below Rare: false for
// an Uncommon pet, true for an Epic one.
std::shared_ptr<Pet> SamplePet(PetRarity rarity, PetRank rank, int attackLevel) {
    Pet::StatList stats;
    for (const StatType type : {StatType::Attack, StatType::Health, StatType::HealthRegeneration, StatType::GoldIncome})
        stats.push_back(std::make_shared<PetStat>(type, rank, type == StatType::Attack ? attackLevel : 2,
                                                  type != StatType::GoldIncome || rarity >= PetRarity::Rare));
    return Wallet().CreatePet(ElementType::Lightning, rarity, PetPerk::LightningPerk, rank, std::move(stats));
}

} // namespace

WINDOW_SAMPLE(PetsWindow, Chosen) {
    Wallet().AddCurrency(KorvCurrencies::LightningEssence, 120);
    Wallet().AddCurrency(KorvCurrencies::PetsCoin, 3);
    Wallet().SetCurrentPet(SamplePet(PetRarity::Epic, PetRank::C, 6));
    // A second pet that is not the current one, so the window shows a choice beside the chosen
    // pet.
    SamplePet(PetRarity::Uncommon, PetRank::A, 0);
}

WINDOW_SAMPLE(PetsWindow, Empty) {
    // The samples share one game: the newcomer's window has no pet at all.
    while (!Wallet().PetsItemList().empty())
        Wallet().RemovePet(Wallet().PetsItemList().begin()->second);
}

WINDOW_SAMPLE(GrowPetWindow, Rare) {
    const auto pet = SamplePet(PetRarity::Rare, PetRank::B, 5);
    // With attack at 5 against 2, the stat to grow is a clear pick.
    window.SetData(pet, pet->MostDevelopedStat(), {});
}

WINDOW_SAMPLE(DisenchantPetWindow, Legendary) {
    window.SetData(SamplePet(PetRarity::Legendary, PetRank::A, 3), {});
}

WINDOW_SAMPLE(PetsWindow, Fusion) {
    // The machine stands complete, and two grown parents wait.
    PetsFusionMachineBuilding::Instance()->CompletePanel();
    for (const PetRarity rarity : {PetRarity::Rare, PetRarity::Epic}) {
        const auto pet = SamplePet(rarity, PetRank::B, 4);
        // Each parent's strongest stat is put at rank C while the others stay at B, which sets it
        // apart as grown.
        pet->MostDevelopedStat()->SetRank(PetRank::C);
    }
    Wallet().AddCurrency(KorvCurrencies::PetsCoin, 30);
    window.SetOpeningTab(PetsWindow::fusionTab);
}

WINDOW_SAMPLE(PetsBreedingWindow, RareAndEpic) {
    const auto left = SamplePet(PetRarity::Rare, PetRank::B, 4);
    const auto right = SamplePet(PetRarity::Epic, PetRank::C, 2);
    Wallet().AddCurrency(KorvCurrencies::PetsCoin, 30);
    window.SetData(left, right, {});
}

// As the petball on the head-up display asks it.
WINDOW_SAMPLE(PetballWindow, Arm) {
    // The widget's own click handler sets up the window, so nothing is passed to it here.
    PetballWidget::Instance()->OnClick();
}
