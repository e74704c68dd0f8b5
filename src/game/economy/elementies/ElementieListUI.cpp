/*
 * Keeps elementies in slots and shows the filled ones on reusable cards. Additions go through Add,
 * then RefreshCards, which binds every present item to a card and sorts. Removal only hides the
 * card and empties the slot, so `items` and `vacancies` must change together. The filters last
 * given are remembered and applied again when inventory cards are refreshed.
 */
#include "game/economy/elementies/ElementieListUI.h"

#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/ui/widgets/Rows.h"
#include "game/ui/windows/AWindowTab.h"

REGISTER_COMPONENT(ElementieListUI) {
    fields.Required("contentTransform", &ElementieListUI::contentTransform);
    fields.Required("elementieCardTemplate", &ElementieListUI::elementieCardTemplate);
    fields.Required("sortButton", &ElementieListUI::sortButton);
    fields.Required("sortButtonText", &ElementieListUI::sortButtonText);
}

void ElementieListUI::OnCreate() {
    sortButton->Clicked.Subscribe(this, &ElementieListUI::Sort);
}

void ElementieListUI::CreateCards(const std::vector<Item>& pets) {
    for (const Item& pet : pets)
        Add(pet);
    RefreshCards([](Card& card, const Item& item) { card.SetData(item); });
}

void ElementieListUI::CreateInventoryCards(const std::vector<Item>& pets, Ref<AWindowTab> tab,
                                           NotificationFilter filter) {
    // Replaced even by an empty filter, which drops an earlier one, whereas CreateInventoryCard
    // goes on using the one that is stored.
    notificationFilterFunc = std::move(filter);
    for (const Item& pet : pets)
        Add(pet);
    RefreshInventoryCards(tab);
}

void ElementieListUI::CreateInventoryCard(Item pet, Ref<AWindowTab> tab) {
    Add(std::move(pet));
    RefreshInventoryCards(tab);
}

void ElementieListUI::RemoveCard(int petId) {
    const auto item = Find(petId);
    if (item == items.end())
        return;
    // Matched by the shared item itself, so this has to come before the slot is reset.
    if (const auto card = std::ranges::find(currentCards, *item, &Card::Item); card != currentCards.end())
        (*card)->Object().SetActive(false);
    // Emptied rather than erased, so that the indices in `vacancies` stay valid. Removing B from
    // {A, B, C} leaves {A, null, C} and vacancy 1, and Count gives 3 - 1 = 2.
    item->reset();
    vacancies.push_back(item - items.begin());
}

void ElementieListUI::RemoveCard(const Item& pet) {
    RemoveCard(pet->petId);
}

void ElementieListUI::RemoveAllCards() {
    items.clear();
    // Cleared along with the items, as an index left over would point past the end of the emptied
    // vector.
    vacancies.clear();
    for (const Ref<Card>& card : currentCards)
        card->Object().SetActive(false);
}

void ElementieListUI::UpdateStates(StateFilter filter) {
    stateFilterFunc = std::move(filter);
    SetCardStates(currentCards, stateFilterFunc);
}

void ElementieListUI::UpdateNotification(NotificationFilter filter) {
    notificationFilterFunc = std::move(filter);
    for (const Ref<Card>& card : currentCards)
        UpdateBadge(*card);
}

void ElementieListUI::SortCards() {
    const bool isByTier = sortingState == ElementieSortingState::SortedByTier;
    sortButtonText->SetKey(isByTier ? "ui.rarity" : "ui.element");

    // The state leads the key, and the negated values put the highest first. Tier 3 with element 1
    // gives (-3, -1) and precedes (-2, -5) by tier; by element the keys are (-1, -3) and (-5, -2),
    // and the second leads. Each card must have been bound, since its item is read unchecked.
    OrderRows(currentCards, [isByTier](const Ref<Card>& card) {
        const int tier = static_cast<int>(card->Item()->tier), element = static_cast<int>(card->Item()->elementType);
        return std::pair(card->CardState(), isByTier ? std::pair(-tier, -element) : std::pair(-element, -tier));
    });
}

// In the order of the slots, not in the sorted order on the screen.
std::vector<ElementieListUI::Item> ElementieListUI::GetAllItems() const {
    std::vector<Item> present = items;
    std::erase(present, nullptr);
    return present;
}

Ref<ElementieInventoryItemCard> ElementieListUI::GetCard(int petId) const {
    const auto card = std::ranges::find(currentCards, petId, [](const Ref<Card>& each) { return each->Item()->petId; });
    return card == currentCards.end() ? nullptr : *card;
}

void ElementieListUI::Sort() {
    using enum ElementieSortingState;
    sortingState = sortingState == SortedByTier ? SortedByElement : SortedByTier;
    SortCards();
}

std::vector<ElementieListUI::Item>::iterator ElementieListUI::Find(int petId) {
    // Emptied slots are still in the vector, hence the null test before the id is read.
    return std::ranges::find_if(items, [petId](const Item& item) { return item && item->petId == petId; });
}

// A known id is replaced in its own slot, so no id appears twice. Otherwise the gap made last is
// filled first: after slots 1 and then 3 were emptied, a new elementie goes to 3 and the next to
// 1.
void ElementieListUI::Add(Item pet) {
    if (const auto present = Find(pet->petId); present != items.end()) {
        *present = std::move(pet);
    } else if (vacancies.empty()) {
        items.push_back(std::move(pet));
    } else {
        items[vacancies.back()] = std::move(pet);
        vacancies.pop_back();
    }
}

void ElementieListUI::RefreshCards(const std::function<void(Card&, const Item&)>& bind) {
    const std::vector<Item> present = GetAllItems();
    ShowRows(currentCards, present.size(), elementieCardTemplate, contentTransform, [this](Card& card) {
        card.ClickedEvent.Subscribe(this, [this](int petId) { CardClickedEvent.Raise(petId); });
    });
    // Cards are paired with items afresh, so a card may now carry another elementie than before.
    for (std::size_t i = 0; i < present.size(); ++i)
        bind(*currentCards[i], present[i]);
    // Has to follow the binding, as the order depends on each card's item and state.
    SortCards();
}

void ElementieListUI::RefreshInventoryCards(Ref<AWindowTab> tab) {
    RefreshCards([&](Card& card, const Item& item) {
        card.SetDataForInventoryCard(item, tab);
        UpdateBadge(card);
        // Runs after the card has its new item, which the filter may read, and before the sort,
        // which goes by state first. Without a filter the card keeps its previous state.
        if (stateFilterFunc)
            card.SetState(stateFilterFunc(card));
    });
}

void ElementieListUI::UpdateBadge(Card& card) const {
    UpdateCardBadge(card, notificationFilterFunc);
}
