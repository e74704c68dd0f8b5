/*
 * Lets the player choose two grown pets and fuses them into a new one. PetsBreedingTab keeps the
 * list of eligible pets and the two parent slots, then hands both parents and a callback to
 * PetsBreedingWindow. The window draws each trait from one parent or the other, pays and creates
 * the child at once, and only then plays the bars one after another to show a result that is
 * already settled. When the reward window is done, the dialog closes and the callback rebuilds the
 * tab.
 */
#include "game/creatures/pets/PetsFusion.h"

#include "engine/base/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/PetBalance.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/creatures/pets/PetCards.h"
#include "game/creatures/pets/PetPerksDataConfig.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/RarityColorData.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/ui/UIData.h"
#include "game/ui/roulette/VariationStripes.h"
#include "game/ui/widgets/MobileToggle.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

namespace {

Inventory& Purse() {
    return *Inventory::Instance();
}

const UIData& Art() {
    return *UIData::Get();
}

Color RarityColor(const Pet& pet) {
    return RarityColorData::Get()->GetRarityColor(pet.Rarity());
}

/// Two even halves, the left parent's and the right one's.
std::vector<StripeImageData> Halves(const Pet& left, const Pet& right, auto icon) {
    // The left parent is entry 0 and the right one entry 1. The draws use the same order, so a
    // drawn number can be passed to a bar directly as its winner.
    return {{RarityColor(left), icon(left), 0.5f}, {RarityColor(right), icon(right), 0.5f}};
}

std::vector<StripeData> RankHalves(PetRank left, PetRank right) {
    return {{Art().GetPetRankColor(left), PetRankText(left), 0.5f},
            {Art().GetPetRankColor(right), PetRankText(right), 0.5f}};
}

int Coin() {
    // Zero stands for the left parent; OnBreed takes the right one for anything else.
    return Random::Range(0, 2);
}

} // namespace

bool IsFusionParent(const Pet& pet) {
    // The comparison is strict: an Uncommon pet is refused however much it has grown.
    return pet.Rarity() > PetRarity::Uncommon && pet.WasGrown();
}

REGISTER_COMPONENT(PetBreedParentCard) {
    fields.Required("petCard", &PetBreedParentCard::petCard);
    fields.Required("powerRankText", &PetBreedParentCard::powerRankText);
    fields.Required("statRankTexts", &PetBreedParentCard::statRankTexts);
    fields.Required("emptyPanel", &PetBreedParentCard::emptyPanel);
}

void PetBreedParentCard::OnCreate() {
    // The inner card reports its pet, but the tab needs to know which slot was tapped, so the
    // event is raised again with this card.
    petCard->Clicked.Subscribe(this, [this](const std::shared_ptr<Pet>&) { OnCardClicked.Raise(this); });
}

// The pet must not be null: its rank and stats are read right away. SetEmpty is the way to clear
// the slot.
void PetBreedParentCard::SetData(std::shared_ptr<Pet> shown) {
    pet = std::move(shown);
    petCard->SetData(pet, false);
    powerRankText->SetText(PetRankText(pet->Rank()));
    const Pet::StatList& stats = pet->Stats();
    // The number of labels decides. With four labels and three stats the fourth is blanked, which
    // also wipes the text of the pet shown before.
    for (std::size_t i = 0; i < statRankTexts.size(); ++i)
        statRankTexts[i]->SetText(i < stats.size() ? PetRankText(stats[i]->Rank()) : "");
    emptyPanel->SetActive(false);
}

void PetBreedParentCard::SetEmpty() {
    pet.reset();
    petCard->SetEmpty();
    powerRankText->SetText("");
    for (const Ref<Label>& text : statRankTexts)
        text->SetText("");
    emptyPanel->SetActive(true);
}

REGISTER_COMPONENT(PetsBreedingTab) {
    fields.Required("leftParentCard", &PetsBreedingTab::leftParentCard);
    fields.Required("rightParentCard", &PetsBreedingTab::rightParentCard);
    fields.Required("breedButton", &PetsBreedingTab::breedButton);
    fields.Required("breedText", &PetsBreedingTab::breedText);
    fields.Required("scrollView", &PetsBreedingTab::scrollView);
    fields.Required("container", &PetsBreedingTab::container);
    fields.Required("emptyState", &PetsBreedingTab::emptyState);
    fields.Required("cardTemplate", &PetsBreedingTab::cardTemplate);
}

void PetsBreedingTab::OnAwake() {
    leftParentCard->OnCardClicked.Subscribe(this, &PetsBreedingTab::OnParentClicked);
    rightParentCard->OnCardClicked.Subscribe(this, &PetsBreedingTab::OnParentClicked);
    breedButton->Clicked.Subscribe(this, &PetsBreedingTab::OnBreedClick);
}

// Also serves as the callback after a fusion, so it must rebuild everything from the inventory:
// both slots are emptied, old cards are hidden, and cards are shown again only for pets that still
// qualify.
void PetsBreedingTab::OnOpen() {
    AWindowTab::OnOpen();
    scrollView->SetNormalizedPosition(1);
    leftParentCard->SetEmpty();
    rightParentCard->SetEmpty();
    for (const auto& [id, card] : currentCards)
        card->Object().SetActive(false);
    bool isAnyShown = false;
    for (const auto& [id, pet] : Purse().PetsItemList()) {
        if (!IsFusionParent(*pet))
            continue;
        // For a new pet this inserts an empty reference that is filled at once. Existing cards are
        // reused, and the subscription is made only on creation, so a tap is not handled twice
        // after reopening.
        Ref<PetItemCard>& card = currentCards[id];
        if (!card) {
            card = cardTemplate.Instantiate({.parent = container});
            card->Clicked.Subscribe(this, &PetsBreedingTab::OnListCardClicked);
        }
        card->SetData(pet, false);
        card->Object().SetActive(true);
        isAnyShown = true;
    }
    // Cards of pets that are gone hold nothing any more.
    std::erase_if(currentCards, [](const auto& entry) {
        // Being hidden is the mark: the first loop hid every card and the second showed those
        // still needed, so whatever is hidden now has no eligible pet.
        if (entry.second->Object().IsActiveSelf())
            return false;
        entry.second->Object().Destroy();
        return true;
    });
    emptyState->SetActive(!isAnyShown);
    RefreshBreedButton();
}

void PetsBreedingTab::OnListCardClicked(const std::shared_ptr<Pet>& pet) {
    // The left slot is filled first, then the right. With both taken, the left is replaced: after
    // A and B, a tap on C gives C and B, and A returns to the list.
    Ref<PetBreedParentCard> target = leftParentCard;
    if (leftParentCard->ChosenPet()) {
        if (!rightParentCard->ChosenPet())
            target = rightParentCard;
        else
            ReturnToList(leftParentCard->ChosenPet());
    }
    target->SetData(pet);
    // Hiding the chosen pet's card keeps the same pet from being picked as both parents.
    if (const auto found = currentCards.find(pet->Id()); found != currentCards.end())
        found->second->Object().SetActive(false);
    RefreshBreedButton();
}

void PetsBreedingTab::OnParentClicked(Ref<PetBreedParentCard> card) {
    if (!card->ChosenPet())
        return;
    ReturnToList(card->ChosenPet());
    card->SetEmpty();
    RefreshBreedButton();
}

void PetsBreedingTab::ReturnToList(const std::shared_ptr<Pet>& pet) {
    // A pet without a card is passed over in silence.
    if (const auto found = currentCards.find(pet->Id()); found != currentCards.end())
        found->second->Object().SetActive(true);
}

void PetsBreedingTab::RefreshBreedButton() {
    const bool isChosen = leftParentCard->ChosenPet() && rightParentCard->ChosenPet();
    // OnBreed adds the child and leaves the parents in place, so the child needs a slot of its
    // own: 9 pets in 10 slots will do, 10 will not. The text names the lack of slots only once
    // both parents are chosen.
    const bool isSlotFree = static_cast<int>(Purse().PetsItemList().size()) < Purse().PetsSlotsCount();
    breedButton->SetInteractable(isChosen && isSlotFree);
    breedText->SetText(
        TMPLocalizeTextStyle::GetLocalizedString(isChosen && !isSlotFree ? "ui.no_available_slots" : "ui.fuse"));
}

void PetsBreedingTab::OnBreedClick() {
    if (!leftParentCard->ChosenPet() || !rightParentCard->ChosenPet())
        return;
    // The data goes in before the window opens, with the callback that rebuilds this tab once the
    // fusion has been shown.
    PetsBreedingWindow::Instance()->SetData(leftParentCard->ChosenPet(), rightParentCard->ChosenPet(),
                                            {this, [this] { OnOpen(); }});
    PetsBreedingWindow::Instance()->Open();
}

REGISTER_COMPONENT(PetsBreedingWindow) {
    fields.Base<AWindow>();
    fields.Required("perkStripes", &PetsBreedingWindow::perkStripes);
    fields.Required("rarityStripes", &PetsBreedingWindow::rarityStripes);
    fields.Required("elementStripes", &PetsBreedingWindow::elementStripes);
    fields.Required("powerStripes", &PetsBreedingWindow::powerStripes);
    fields.Required("statStripes", &PetsBreedingWindow::statStripes);
    fields.Required("breedButton", &PetsBreedingWindow::breedButton);
    fields.Required("priceText", &PetsBreedingWindow::priceText);
    fields.Required("skipAnimationToggle", &PetsBreedingWindow::skipAnimationToggle);
    fields.Required("perksData", &PetsBreedingWindow::perksData);
}

void PetsBreedingWindow::OnAwake() {
    Service<PetsBreedingWindow>::Replace(this);
    AWindow::OnAwake();
    breedButton->OnClick().Subscribe(this, &PetsBreedingWindow::OnBreed);
    Purse().WalletChanged.Subscribe(this, [this] {
        if (IsVisible())
            RefreshPrice();
    });
}

void PetsBreedingWindow::SetData(std::shared_ptr<Pet> left, std::shared_ptr<Pet> right, OwnedCallback then) {
    leftPet = std::move(left);
    rightPet = std::move(right);
    callback = std::move(then);
    isBreeding = false;
    for (const Ref<VariationStripes>& bar : AllBars())
        bar->Clear();
    perkStripes->SetData(
        Halves(*leftPet, *rightPet, [this](const Pet& pet) { return perksData->GetPetPerkData(pet.PerkType()).icon; }));
    rarityStripes->SetData(Halves(*leftPet, *rightPet,
                                  [](const Pet& pet) { return RarityColorData::Get()->GetRarityIcon(pet.Rarity()); }));
    elementStripes->SetData(
        Halves(*leftPet, *rightPet, [](const Pet& pet) { return Art().GetPetPicture(pet.ElementType()); }));
    powerStripes->SetData(RankHalves(leftPet->Rank(), rightPet->Rank()));
    const Pet::StatList &leftStats = leftPet->Stats(), &rightStats = rightPet->Stats();
    // A stat bar gets stripes only when both parents have a stat at that position; the others
    // receive an empty list, so nothing from an earlier pair remains.
    for (std::size_t i = 0; i < statStripes.size(); ++i)
        statStripes[i]->SetData(i < leftStats.size() && i < rightStats.size()
                                    ? RankHalves(leftStats[i]->Rank(), rightStats[i]->Rank())
                                    : std::vector<StripeData>{});
    breedButton->SetInteractable(true);
    RefreshPrice();
}

double PetsBreedingWindow::Price() const {
    return KorvathBalance::GetPetBreedPrice(leftPet->Rarity(), rightPet->Rarity());
}

void PetsBreedingWindow::RefreshPrice() {
    // Price reads both parents, which are missing until the first SetData.
    if (!leftPet)
        return;
    priceText->SetText(Tools::SpriteTag(KorvCurrencies::PetsCoin) + Tools::FormatNumber(Price()));
    // A wallet change during a fusion may update the price, but must not light the button again
    // before the fusion ends.
    if (!isBreeding)
        breedButton->SetState(Purse().CanWaste(KorvCurrencies::PetsCoin, Price()));
}

void PetsBreedingWindow::OnBreed() {
    // The flag stops a second tap from paying again while the bars still run.
    if (isBreeding || !leftPet || !rightPet)
        return;
    // A tap can arrive although the button is shown as unaffordable; it then leads to the offers,
    // and nothing has been drawn or changed yet.
    if (!Purse().CanWaste(KorvCurrencies::PetsCoin, Price())) {
        ShortfallOffers::Instance()->OpenNotEnough();
        return;
    }
    isBreeding = true;
    breedButton->SetState(false);
    breedButton->SetInteractable(false);

    // The draws are independent, so traits mix freely: rarity 0, perk 1, element 1, rank 0 gives a
    // child with the left parent's rarity and rank and the right one's perk and element.
    Draws draws{.rarity = Coin(), .perk = Coin(), .element = Coin(), .rank = Coin(), .stats = {}};
    const auto parent = [&](int choice) -> const Pet& { return choice == 0 ? *leftPet : *rightPet; };
    Pet::StatList stats;
    int topRanks = 0;
    for (std::size_t i = 0; i < leftPet->Stats().size(); ++i) {
        draws.stats.push_back(Coin());
        // The type comes from the left parent and the rank from the drawn one at the same
        // position, so both parents must list the same stats in the same order.
        const PetRank rank = parent(draws.stats.back()).Stats().at(i)->Rank();
        stats.push_back(std::make_shared<PetStat>(leftPet->Stats()[i]->Type(), rank, 0, true));
        topRanks += rank == PetRank::F;
    }
    std::shared_ptr<Pet> child;
    {
        // The price and the child reach the disk together.
        Preferences::Batch batch;
        Purse().SubCurrency(KorvCurrencies::PetsCoin, Price());
        child = Purse().CreatePet(parent(draws.element).ElementType(), parent(draws.rarity).Rarity(),
                                  parent(draws.perk).PerkType(), parent(draws.rank).Rank(), std::move(stats));
    }
    Analytics::SendEvent({"Pets", {"Breeded", "Max Ranks Count", std::to_string(topRanks)}});
    // The child is already in the inventory here, so the animation decides nothing, and closing
    // the window early does not lose the pet.
    Animate(draws, std::move(child));
}

void PetsBreedingWindow::Animate(const Draws& draws, std::shared_ptr<Pet> child) {
    // Read once for the whole run: flipping the toggle while the bars move has no effect until the
    // next fusion.
    const bool skip = skipAnimationToggle->State();
    // The ranks are placed at once.
    steps = {{perkStripes, draws.perk, skip},
             {rarityStripes, draws.rarity, skip},
             {elementStripes, draws.element, skip},
             {powerStripes, draws.rank, true}};
    for (std::size_t i = 0; i < draws.stats.size() && i < statStripes.size(); ++i)
        steps.push_back({statStripes[i], draws.stats[i], true});
    // Held in a member because the last step comes later, from a bar's callback, when the locals
    // of OnBreed are gone.
    shownChild = std::move(child);
    RunStep(0);
}

void PetsBreedingWindow::RunStep(std::size_t index) {
    // Each bar starts when the one before has stopped.
    if (index == steps.size()) {
        // Four fixed bars and three stat bars make seven steps, 0 to 6, so index 7 means that all
        // have reported. The exchange empties the member as the child is handed on.
        Reveal(std::exchange(shownChild, {}));
        return;
    }
    const Step& step = steps[index];
    step.bar->StartPointer(step.winner, step.skip, {this, [this, index] { RunStep(index + 1); }});
}

void PetsBreedingWindow::Reveal(std::shared_ptr<Pet> child) {
    RewardWindow::Show(std::make_shared<PetRewardInfo>(*child), {this, [this] {
                                                                     for (const Ref<VariationStripes>& bar : AllBars())
                                                                         bar->Clear();
                                                                     Close();
                                                                     // Taken out of the member before it is called, so it
                                                                     // runs once per fusion. It comes after Close, when
                                                                     // the window is finished with its own work.
                                                                     std::exchange(callback, {})();
                                                                 }});
}

void PetsBreedingWindow::OnClose() {
    // A bar that is cleared reports its result at once, so the rest of the fusion is shown.
    for (const Ref<VariationStripes>& bar : AllBars())
        bar->Clear();
    isBreeding = false;
}

std::vector<Ref<VariationStripes>> PetsBreedingWindow::AllBars() const {
    // Keep this in the same order as the steps in Animate, since OnClose depends on meeting each
    // bar after the one that starts it.
    std::vector<Ref<VariationStripes>> bars{perkStripes, rarityStripes, elementStripes, powerStripes};
    bars.insert(bars.end(), statStripes.begin(), statStripes.end());
    return bars;
}
