/*
 * Keeps the items in a map keyed by id and shows them on reused cards. Each addition ends in
 * Refresh, which binds the cards in the map's order and then sorts them, so a card's index in
 * currentCards says nothing lasting about its item. Taps on the cards are passed on through
 * CardClickedEvent.
 */
#include "game/economy/equipment/ItemsListUI.h"

#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/inventory/AEquipmentItem.h"
#include "game/ui/widgets/Rows.h"

REGISTER_COMPONENT(ItemsListUI) {
    fields.Required("contentTransform", &ItemsListUI::contentTransform);
    fields.Required("cardTemplate", &ItemsListUI::cardTemplate);
    fields.Required("sortButton", &ItemsListUI::sortButton);
    fields.Required("sortButtonText", &ItemsListUI::sortButtonText);
}

void ItemsListUI::OnCreate() {
    sortButton->Clicked.Subscribe(this, &ItemsListUI::Sort);
}

void ItemsListUI::CreateCards(const std::vector<Item>& shown) {
    for (const Item& item : shown)
        items.Set(item->itemId, item);
    Refresh(false);
}

void ItemsListUI::CreateInventoryCards(const std::vector<Item>& shown, NotificationFilter filter) {
    notificationFilterFunc = std::move(filter);
    for (const Item& item : shown)
        items.Set(item->itemId, item);
    Refresh(true);
}

void ItemsListUI::CreateInventoryCard(Item shown, bool isNotified) {
    // Read before the move below leaves the pointer empty.
    const int id = shown->itemId;
    items.Set(id, std::move(shown));
    Refresh(true);
    // The card can be looked up only after Refresh has bound it. A false isNotified just adds no
    // badge; it does not take away one that the kept filter gave.
    if (const Ref<Card> card = GetCard(id); card && isNotified)
        card->ShowNotification();
}

void ItemsListUI::RemoveCard(int itemId) {
    // The map decides what is in the list, since a hidden card may still hold an item that was
    // removed.
    if (!items.Contains(itemId))
        return;
    if (const Ref<Card> card = GetCard(itemId))
        card->Object().SetActive(false);
    items.Remove(itemId);
}

void ItemsListUI::RemoveCard(const Item& removed) {
    RemoveCard(removed->itemId);
}

void ItemsListUI::RemoveAllCards() {
    items.clear();
    for (const Ref<Card>& card : currentCards)
        card->Object().SetActive(false);
}

void ItemsListUI::UpdateStates(StateFilter filter) {
    stateFilterFunc = std::move(filter);
    SetCardStates(currentCards, stateFilterFunc);
}

void ItemsListUI::UpdateNotification(NotificationFilter filter) {
    notificationFilterFunc = std::move(filter);
    for (const Ref<Card>& card : currentCards)
        UpdateCardBadge(*card, notificationFilterFunc);
}

void ItemsListUI::SortCards() {
    const bool isByRarity = sortingState == ItemsSortingState::SortedByRarity;
    sortButtonText->SetKey(isByRarity ? "ui.rarity" : "ui.element");

    // A card that has never been bound goes last, and keeps its place.
    OrderRows(currentCards, [isByRarity](const Ref<Card>& card) {
        const Item& item = card->Item();
        if (!item)
            return std::tuple(1, Card::State::Locked, 0, std::pair(0, 0));
        const int rarity = static_cast<int>(item->rarity), element = static_cast<int>(item->elementType);
        // Tuples compare from the left, and the negated numbers put the higher first. By rarity,
        // rarity 3 with element 1 gives (-3, -1) and goes before rarity 2 with element 4, (-2,
        // -4); by element the pairs are (-1, -3) and (-4, -2), and the order turns round.
        return std::tuple(0, card->CardState(), static_cast<int>(item->korvathItemType),
                          isByRarity ? std::pair(-rarity, -element) : std::pair(-element, -rarity));
    });
}

void ItemsListUI::Sort() {
    using enum ItemsSortingState;
    sortingState = sortingState == SortedByRarity ? SortedByElement : SortedByRarity;
    SortCards();
}

Ref<ItemSmallCard> ItemsListUI::GetCard(int itemId) const {
    const auto card = std::ranges::find_if(
        currentCards, [itemId](const Ref<Card>& each) { return each->Item() && each->Item()->itemId == itemId; });
    return card == currentCards.end() ? nullptr : *card;
}

void ItemsListUI::Refresh(bool withBadges) {
    ShowRows(currentCards, items.size(), cardTemplate, contentTransform, [this](Card& card) {
        card.ClickedEvent.Subscribe(this, [this](int itemId) { CardClickedEvent.Raise(itemId); });
    });
    std::size_t i = 0;
    for (const auto& [id, item] : items) {
        // Needs at least one card per item from ShowRows. Binding goes by position, so a card may
        // get another item than it had before.
        Card& card = *currentCards[i++];
        card.SetData(item);
        if (withBadges)
            UpdateCardBadge(card, notificationFilterFunc);
    }
    SortCards();
}
