#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Prefab.h"
#include "game/economy/equipment/ItemSmallCard.h"

#include <functional>

class TMPLocalizeTextStyle;

/// A sorted list of the small cards of gloves and rings, keyed by id. Cards are reused and keep their state when they
/// are bound anew, so an owner that filters calls UpdateStates and SortCards after each change.
class ItemsListUI : public Component {
public:
    using Item = std::shared_ptr<AEquipmentItem>;
    using Card = ItemSmallCard;
    /// The list keeps both kinds of filter, so what they capture must outlive it.
    using StateFilter = std::function<Card::State(const Card&)>;
    using NotificationFilter = std::function<bool(const AEquipmentItem&)>;

    enum class ItemsSortingState { SortedByRarity = 1, SortedByElement };

    static void Describe(Fields<ItemsListUI>& fields);

    /// An item whose id is in the list replaces the one there.
    void CreateCards(const std::vector<Item>& shown);
    void CreateCard(Item shown) { CreateCards({std::move(shown)}); }
    /// The same with badges where the filter says so.
    void CreateInventoryCards(const std::vector<Item>& shown, NotificationFilter filter);
    void CreateInventoryCard(Item shown, bool isNotified);

    /// Hides its card without sorting again. An unknown id does nothing.
    void RemoveCard(int itemId);
    void RemoveCard(const Item& removed);
    void RemoveAllCards();

    void UpdateStates(StateFilter filter);
    void UpdateNotification(NotificationFilter filter);
    /// By state, then gloves before rings, then from the highest rarity or element down.
    void SortCards();
    /// The sort button: rarity first, or element first.
    void Sort();

    int Count() const { return static_cast<int>(items.size()); }
    /// A hidden card counts too; false if there is none.
    Ref<Card> GetCard(int itemId) const;
    const std::vector<Ref<Card>>& Cards() const { return currentCards; }

    /// Carries the item's id.
    Event<int> CardClickedEvent;

private:
    void OnCreate() override;
    void Refresh(bool withBadges);

    Ref<SceneObject> contentTransform;
    Prefab<Card> cardTemplate;
    Ref<Button> sortButton;
    Ref<TMPLocalizeTextStyle> sortButtonText;

    std::vector<Ref<Card>> currentCards;
    OrderedMap<int, Item> items;
    StateFilter stateFilterFunc;
    NotificationFilter notificationFilterFunc;
    ItemsSortingState sortingState = ItemsSortingState::SortedByRarity;
};
