/*
 * Fills the two tabs of the hero inventory from the owned pieces and opens the matching equip
 * window when a card is tapped. Each tab's Refresh raises SetupChanged and then, if the tab is
 * visible, rebuilds the list, the slot cards and the glares. The window around the tabs answers
 * SetupChanged with the tabs' CheckNotification; answering with Refresh would raise the event
 * again without end. Taps travel as ids and are looked up in the inventory anew, so a card left
 * over from a removed piece opens nothing.
 */
#include "game/creatures/equip/HeroInventoryWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"
#include "game/creatures/equip/EquipWindows.h"
#include "game/economy/elementies/ElementieListUI.h"
#include "game/economy/equipment/ItemsListUI.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/hero/team/ElementieHolder.h"
#include "game/ui/widgets/MobileToggle.h"
#include "game/ui/widgets/NotificationTag.h"

#include <map>

namespace {

// Dereferences the instance unchecked, so the Inventory has to exist before a tab or the window
// starts.
Inventory& Purse() {
    return *Inventory::Instance();
}

/// Three like pieces can be merged, so each of them shines.
template <class Key, class Card, class Thing>
void ShowMergeable(const std::map<Key, int>& counts, Card& card, const Thing& thing, Key (*keyOf)(const Thing&)) {
    // The count includes the piece itself. With counts of 3 for one key and 2 for another, the
    // cards of the first shine and those of the second stay dark, as does a card whose key is not
    // in the map.
    const auto found = counts.find(keyOf(thing));
    // Hidden on every path first, so a card whose group shrank from 3 to 2 loses its glare.
    card.HideGlare();
    if (found != counts.end() && found->second >= 3)
        card.ShowGlare();
}

using ItemKey = std::tuple<KorvathItemType, ItemRarity, ElementType>;
using ElementieKey = std::pair<PolyhedronTier, ElementType>;

// Items are alike only when kind, rarity and element all match: a Water glove and a Water ring of
// the same rarity are counted apart.
ItemKey KeyOf(const AEquipmentItem& item) {
    return {item.korvathItemType, item.rarity, item.elementType};
}

// Gender is not part of the key, so an eternal elementie counts together with others of its tier
// and element.
ElementieKey KeyOf(const ElementieItem& elementie) {
    return {elementie.tier, elementie.elementType};
}

// Key appears only in the return type, so callers must name it, as in Count<ItemKey>(items). A new
// key starts at 0, which makes the first piece of a group count as 1.
template <class Key, class Map>
std::map<Key, int> Count(const Map& things) {
    std::map<Key, int> counts;
    for (const auto& [id, thing] : things)
        ++counts[KeyOf(*thing)];
    return counts;
}

/// An empty list would be a blank sort button over a blank grid: the note says where its pieces come from instead.
void ShowEmptyNote(bool isEmpty, Component& list, const Ref<SceneObject>& note) {
    // A layout without a note keeps its list active even when empty, as nothing could take its
    // place.
    if (!note)
        return;
    list.Object().SetActive(!isEmpty);
    note->SetActive(isEmpty);
}

// Copies the pointers out in the map's order and drops the ids, which the lists do not take.
template <class Map>
auto Values(const Map& things) {
    std::vector<typename Map::mapped_type> all;
    for (const auto& [id, thing] : things)
        all.push_back(thing);
    return all;
}

} // namespace

REGISTER_COMPONENT(ItemsInventoryTab) {
    fields.Base<AWindowTab>();
    fields.Required("activeCards", &ItemsInventoryTab::activeCards);
    fields.Required("itemsListUI", &ItemsInventoryTab::itemsListUI);
    fields.Optional("emptyNote", &ItemsInventoryTab::emptyNote);
}

void ItemsInventoryTab::OnStart() {
    for (const auto& [type, card] : activeCards) {
        card->Initialize(type);
        card->Clicked.Subscribe(this, &ItemsInventoryTab::OnCardClicked);
    }
    itemsListUI->CardClickedEvent.Subscribe(this, &ItemsInventoryTab::OnCardClicked);
    Purse().WalletChanged.Subscribe(this, &ItemsInventoryTab::CheckNotification);
    // Both equip windows must exist by now. They get the tab here, before a tap can open them.
    EquipGloveItemWindow::Instance()->Initialize(this);
    EquipRingItemWindow::Instance()->Initialize(this);
    OnOpen();
    CheckNotification();
}

void ItemsInventoryTab::OnOpen() {
    AWindowTab::OnOpen();
    Refresh();
}

void ItemsInventoryTab::Refresh() {
    // Emptied before the visibility check, so a hidden tab holds no list cards of items that may
    // be gone meanwhile. OnOpen fills the list again.
    itemsListUI->RemoveAllCards();
    CheckNotification();
    // Raised while hidden too, because the window's check does not depend on which tab is shown.
    SetupChanged.Raise();
    if (!IsVisible())
        return;
    const auto& items = Purse().EquipmentItemList();
    ShowEmptyNote(items.empty(), *itemsListUI, emptyNote);
    itemsListUI->CreateCards(Values(items));
    UpdateActiveItemCards();

    // The counts cover worn items as well, since items.at below relies on a worn item still being
    // in the owned list. One worn glove and two unworn ones like it make 3, so the slot card
    // shines too.
    const auto counts = Count<ItemKey>(items);
    for (const Ref<ItemSmallCard>& card : itemsListUI->Cards())
        if (card->Object().IsActiveSelf() && card->Item())
            ShowMergeable(counts, *card, *card->Item(), &KeyOf);
    for (const auto& [type, card] : activeCards)
        if (card->ItemId() != -1)
            ShowMergeable(counts, *card, *items.at(card->ItemId()), &KeyOf);
}

void ItemsInventoryTab::UpdateActiveItemCards() {
    const Ref<ItemsHolder> holder = ItemsHolder::Instance();
    for (const auto& [type, card] : activeCards) {
        // A worn item wins over the unlock check, so its card shows it whatever IsUnlocked says.
        // Without a holder, each slot falls through to the buy state.
        if (holder && holder->ActiveItem(type))
            card->SetData(holder->ActiveItem(type));
        else if (holder && holder->IsUnlocked(type))
            card->ClearData();
        else
            card->SetBuyState();
    }
}

// Equipping is the player's choice, so neither tab asks for a badge.
void ItemsInventoryTab::CheckNotification() {}

void ItemsInventoryTab::OnCardClicked(int itemId) {
    const auto found = Purse().EquipmentItemList().find(itemId);
    if (found == Purse().EquipmentItemList().end())
        return;
    // The id says nothing of the item's kind, so the casts choose the window. SetData comes before
    // Open so that the window opens on the tapped item, not on the one shown before.
    if (const auto ring = std::dynamic_pointer_cast<RingItem>(found->second)) {
        EquipRingItemWindow::Instance()->SetData(ring);
        EquipRingItemWindow::Instance()->Open();
    } else if (const auto glove = std::dynamic_pointer_cast<GloveItem>(found->second)) {
        EquipGloveItemWindow::Instance()->SetData(glove);
        EquipGloveItemWindow::Instance()->Open();
    }
}

REGISTER_COMPONENT(ElementiesInventoryTab) {
    fields.Base<AWindowTab>();
    fields.Required("activePetsCardList", &ElementiesInventoryTab::activePetsCardList);
    fields.Required("elementieListUI", &ElementiesInventoryTab::elementieListUI);
    fields.Optional("emptyNote", &ElementiesInventoryTab::emptyNote);
}

void ElementiesInventoryTab::OnStart() {
    elementieListUI->CardClickedEvent.Subscribe(this, &ElementiesInventoryTab::OnCardClicked);
    EquipElementyWindow::Instance()->Initialize(this);
    for (const Ref<ElementieActiveCard>& card : activePetsCardList) {
        card->Initialize(this);
        card->Clicked.Subscribe(this, &ElementiesInventoryTab::OnCardClicked);
    }
    Purse().WalletChanged.Subscribe(this, &ElementiesInventoryTab::CheckNotification);
    Refresh();
}

void ElementiesInventoryTab::OnOpen() {
    AWindowTab::OnOpen();
    Refresh();
}

void ElementiesInventoryTab::Refresh() {
    CheckNotification();
    SetupChanged.Raise();
    if (!IsVisible())
        return;
    const auto& elementies = Purse().ElementieItemList();
    ShowEmptyNote(elementies.empty(), *elementieListUI, emptyNote);
    // Unlike in the items tab, the cards are removed only once the tab is known to be visible; a
    // hidden tab keeps its old cards until it opens.
    elementieListUI->RemoveAllCards();
    elementieListUI->CreateCards(Values(elementies));
    InitActivePetsCards();

    const auto counts = Count<ElementieKey>(elementies);
    for (const Ref<ElementieInventoryItemCard>& card : elementieListUI->Cards())
        if (card->Object().IsActiveSelf() && card->Item())
            ShowMergeable(counts, *card, *card->Item(), &KeyOf);
    // A free slot's id of -1 matches no owned elementie, so find passes over it where at would
    // fail.
    for (const Ref<ElementieActiveCard>& card : activePetsCardList)
        if (const auto found = elementies.find(card->PetId()); found != elementies.end())
            ShowMergeable(counts, *card, *found->second, &KeyOf);
}

void ElementiesInventoryTab::InitActivePetsCards() {
    const Ref<ElementieHolder> team = ElementieHolder::Instance();
    for (std::size_t i = 0; i < activePetsCardList.size(); ++i) {
        ElementieActiveCard& card = *activePetsCardList[i];
        const auto slots = team ? team->Slots() : std::span<const Ref<ElementieSlot>>();
        // With 5 cards, 5 slots and 3 of them available, cards 0 to 2 show their slots and cards 3
        // and 4 are locked. Without a team the span is empty, so the first test already holds and
        // the null team is not dereferenced.
        if (i >= slots.size() || static_cast<int>(i) >= team->GetActiveSlotAmountAvailable()) {
            card.ClearData();
            card.SetLockedState();
        } else if (slots[i]->IsUsed() && slots[i]->Item()) {
            card.SetData(slots[i]->Item());
        } else {
            card.ClearData();
        }
    }
}

void ElementiesInventoryTab::CheckNotification() {}

void ElementiesInventoryTab::RemovePetFromActiveList(std::shared_ptr<ElementieItem> elementie) {
    // The list is about to gain a card, so it must be shown again if the note had taken its place.
    ShowEmptyNote(false, *elementieListUI, emptyNote);
    elementieListUI->CreateInventoryCard(std::move(elementie), this);
    SetupChanged.Raise();
}

std::vector<int> ElementiesInventoryTab::GetActiveItemsIds() const {
    std::vector<int> ids;
    for (const Ref<ElementieActiveCard>& card : activePetsCardList)
        ids.push_back(card->PetId());
    return ids;
}

void ElementiesInventoryTab::OnCardClicked(int petId) {
    const auto found = Purse().ElementieItemList().find(petId);
    if (found == Purse().ElementieItemList().end())
        return;
    EquipElementyWindow::Instance()->SetData(found->second);
    EquipElementyWindow::Instance()->Open();
}

REGISTER_COMPONENT(KORVATHInventoryWindow) {
    fields.Base<ATabbedWindow>();
    fields.Required("itemsTab", &KORVATHInventoryWindow::itemsTab);
    fields.Required("elementiesTab", &KORVATHInventoryWindow::elementiesTab);
    fields.Optional("autoEquipButton", &KORVATHInventoryWindow::autoEquipButton);
    fields.Optional("autoEquipNotifier", &KORVATHInventoryWindow::autoEquipNotifier);
    fields.Optional("isAutoAutoEquip", &KORVATHInventoryWindow::isAutoAutoEquip);
}

void KORVATHInventoryWindow::OnAwake() {
    Service<KORVATHInventoryWindow>::Replace(this);
    ATabbedWindow::OnAwake();
    isUpdating = true;
    itemsTab->SetupChanged.Subscribe(this, &KORVATHInventoryWindow::CheckNotification);
    elementiesTab->SetupChanged.Subscribe(this, &KORVATHInventoryWindow::CheckNotification);
    if (autoEquipButton)
        autoEquipButton->Clicked.Subscribe(this, &KORVATHInventoryWindow::AutoEquip);
}

void KORVATHInventoryWindow::OnStart() {
    // A new piece only triggers the notification check here; its card appears with the next
    // Refresh of its tab.
    Purse().ElementieAdded.Subscribe(this, &KORVATHInventoryWindow::CheckNotification);
    Purse().ItemAdded.Subscribe(this, &KORVATHInventoryWindow::CheckNotification);
    if (isAutoAutoEquip)
        isAutoAutoEquip->StateChanged.Subscribe(this, &KORVATHInventoryWindow::AutoEquip);
    ATabbedWindow::OnStart();
    CheckNotification();
}

void KORVATHInventoryWindow::OnUpdate() {
    ATabbedWindow::OnUpdate();
    if (isInitialized)
        return;
    // Set before the call, so the first update does this work and later ones return early.
    isInitialized = true;
    AutoEquip();
}

void KORVATHInventoryWindow::OnOpen() {
    ATabbedWindow::OnOpen();
    CheckNotification();
}

void KORVATHInventoryWindow::CheckNotification() {
    // The tabs' requests pass their badges on to the strip and to the menu button.
    itemsTab->CheckNotification();
    elementiesTab->CheckNotification();
}

// Rebuilds both tabs and hides the notifier; what the hero wears stays as the player left it. The
// first update, the button and the toggle all lead here.
void KORVATHInventoryWindow::AutoEquip() {
    itemsTab->Refresh();
    elementiesTab->Refresh();
    if (autoEquipNotifier)
        autoEquipNotifier->Hide();
}
