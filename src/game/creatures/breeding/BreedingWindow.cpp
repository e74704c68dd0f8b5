/*
 * Connects one shared list of elementies to several breeding blocks, of which one is shown at a
 * time. OnStart subscribes to the events and sets up the blocks, and OnOpen then rebuilds the
 * cards before it opens the blocks and picks a tab. A tapped card goes to the block at currentPage
 * or opens an info window, and a tab change moves currentPage and has the new block filter the
 * list.
 */
#include "game/creatures/breeding/BreedingWindow.h"

#include "engine/scene/Register.h"
#include "game/balance/hero/IncubatorBalance.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/creatures/breeding/BreedingBlock.h"
#include "game/economy/elementies/ElementieListUI.h"
#include "game/economy/inventory/Inventory.h"
#include "game/progression/elemental/BreedChanceAltar.h"
#include "game/ui/info/InfoWindow.h"
#include "game/ui/widgets/MobileToggle.h"
#include "game/ui/widgets/TabsWidget.h"

REGISTER_COMPONENT(BreedingTab) {
    fields.Required("elementieListUI", &BreedingTab::elementieListUI);
    fields.Required("breederBlocks", &BreedingTab::breederBlocks);
    fields.Required("blocksTabs", &BreedingTab::blocksTabs);
    fields.Required("animationsToggle", &BreedingTab::animationsToggle);
}

void BreedingTab::OnStart() {
    Inventory::Instance()->WalletChanged.Subscribe(this, &BreedingTab::OnWalletChanged);
    elementieListUI->CardClickedEvent.Subscribe(this, &BreedingTab::OnCardClicked);
    animationsToggle->StateChanged.Subscribe(this, [this](bool isOn) {
        for (const Ref<BreedingBlock>& block : breederBlocks)
            block->SetSkipAnimation(isOn);
    });
    blocksTabs->TabChanged.Subscribe(this, &BreedingTab::OnBlockTabClicked);
    // The first block is always open; the others come with prestiges.
    const int open = std::max(KorvathBalance::GetBreederSlotsByPrestige(LocationsHandler::SavedPrestige()), 1);
    for (int index = 0; index < std::ssize(breederBlocks); ++index) {
        // With open at 2, blocks 0 and 1 are unlocked and the rest are locked.
        const bool isUnlocked = index < open;
        // Blocks beyond the table share its last entry: with 4 entries, index 5 reads entry 3. The
        // table must not be empty.
        const int unlockPrestige = KorvathBalance::BreederSlotsDistribution.at(
            std::min<std::size_t>(index, KorvathBalance::BreederSlotsDistribution.size() - 1));
        // The subscriptions come before SetData, so an event raised while it settles an
        // interrupted breeding still reaches the tab.
        breederBlocks[index]->BreedingStarted.Subscribe(this, &BreedingTab::OnBreedingStarted);
        breederBlocks[index]->BreedingFinished.Subscribe(this, &BreedingTab::OnBreedingEnded);
        // The toggle's present state is passed here, as the subscription above covers later
        // changes.
        breederBlocks[index]->SetData(index, elementieListUI, animationsToggle->State(), isUnlocked, unlockPrestige);
        blocksTabs->SetTabAvailability(index, isUnlocked);
    }
}

void BreedingTab::OnOpen() {
    AWindowTab::OnOpen();
    // The cards are rebuilt from the inventory at each opening, which takes in what changed while
    // the page was closed.
    elementieListUI->RemoveAllCards();
    std::vector<ElementieListUI::Item> all;
    for (const auto& [id, elementie] : Inventory::Instance()->ElementieItemList())
        all.push_back(elementie);
    elementieListUI->CreateCards(all);
    for (const Ref<BreedingBlock>& block : breederBlocks)
        block->OnOpen();
    // The tab is chosen once the cards exist, since OnBlockTabClicked has the block filter them.
    // currentPage survives closing, so the same block returns.
    blocksTabs->ChooseTab(currentPage);
}

void BreedingTab::OnClose() {
    AWindowTab::OnClose();
    for (const Ref<BreedingBlock>& block : breederBlocks)
        block->OnClose();
}

void BreedingTab::OnCardClicked(int elementieId) {
    const Ref<ElementieListUI::Card> card = elementieListUI->GetCard(elementieId);
    if (!card)
        return;
    using State = ElementieListUI::Card::State;
    switch (card->CardState()) {
    case State::Locked:
        InfoWindow::Instance()->SetData(infoTopic::Locked);
        InfoWindow::Instance()->Open();
        return;
    case State::NotUpgraded:
    case State::NotUpgraded2:
        InfoWindow::Instance()->SetDataWithElement(infoTopic::NotUpgraded, card->Item()->elementType);
        InfoWindow::Instance()->Open();
        return;
    // Only a card in the default state becomes a parent, and it goes to the block on show.
    case State::Default: CurrentBlock().AddParent(elementieId);
    }
}

// The index must be that of an existing block, as it is used without a check.
void BreedingTab::OnBlockTabClicked(int index) {
    for (int other = 0; other < std::ssize(breederBlocks); ++other)
        breederBlocks[other]->Object().SetActive(other == index);
    currentPage = index;
    // The list is shared: its locks and order follow the block shown.
    breederBlocks[index]->SetListFilters();
}

void BreedingTab::OnWalletChanged() {
    // Hidden blocks are told as well, because they all draw on the same wallet.
    for (const Ref<BreedingBlock>& block : breederBlocks)
        block->OnWalletChanged();
}

REGISTER_COMPONENT(BreedingWindow) {
    fields.Base<ATabbedWindow>();
    fields.Required("breedingTab", &BreedingWindow::breedingTab);
    fields.Required("altarTab", &BreedingWindow::altarTab);
    fields.Required("altarPage", &BreedingWindow::altarPage);
}

void BreedingWindow::OnAwake() {
    Service<BreedingWindow>::Replace(this);
    ATabbedWindow::OnAwake();
}

// The altar's slots are checked again at each opening, before the base class opens the window.
void BreedingWindow::OnOpen() {
    // An altar without slots has nothing to offer, so its page stays out of reach.
    altarPage->SetActive(!altarTab->Slots().empty());
    ATabbedWindow::OnOpen();
}

REGISTER_COMPONENT(BreedingMenuButton) {
    fields.Base<WindowOpenButton>();
}
