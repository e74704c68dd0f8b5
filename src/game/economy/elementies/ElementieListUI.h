#pragma once

#include "engine/scene/Prefab.h"
#include "game/economy/elementies/ElementieCards.h"

class TMPLocalizeTextStyle;

/// A sorted list of elementie cards, keyed by id. Cards are reused and keep their state when they are bound anew, so a
/// window that filters calls UpdateStates and SortCards after each change.
class ElementieListUI : public Component {
public:
    using Item = std::shared_ptr<ElementieItem>;
    using Card = ElementieInventoryItemCard;
    /// The list keeps both kinds of filter, so what they capture must outlive it.
    using NotificationFilter = std::function<bool(const ElementieItem&)>;
    using StateFilter = std::function<Card::State(const Card&)>;

    enum class ElementieSortingState { SortedByTier = 1, SortedByElement };
    enum class OverrideGenderSort { None, Male, Female };

    static void Describe(Fields<ElementieListUI>& fields);

    /// An elementie whose id is in the list replaces the one there.
    void CreateCards(const std::vector<Item>& pets);
    void CreateCard(Item pet) { CreateCards({std::move(pet)}); }
    /// The same without the damage, but with badges and states. Without a filter there are no badges.
    void CreateInventoryCards(const std::vector<Item>& pets, Ref<AWindowTab> tab, NotificationFilter filter = {});
    void CreateInventoryCard(Item pet, Ref<AWindowTab> tab);

    /// The other cards stay as they are. An unknown id does nothing.
    void RemoveCard(int petId);
    void RemoveCard(const Item& pet);
    void RemoveAllCards();

    void UpdateStates(StateFilter filter);
    void UpdateNotification(NotificationFilter filter);
    /// By state, and within one from the highest tier or element down.
    void SortCards();
    /// Only remembered; it takes no part in the order.
    void SetOverrideGenderSort(OverrideGenderSort value) { overrideGenderSort = value; }
    OverrideGenderSort GetOverrideGenderSort() const { return overrideGenderSort; }

    int Count() const { return static_cast<int>(items.size() - vacancies.size()); }
    std::vector<Item> GetAllItems() const;
    /// A hidden card counts too; false if there is none.
    Ref<Card> GetCard(int petId) const;
    const std::vector<Ref<Card>>& Cards() const { return currentCards; }

    /// Carries the elementie's id.
    Event<int> CardClickedEvent;

private:
    void OnCreate() override;
    void Sort();
    std::vector<Item>::iterator Find(int petId);
    void Add(Item pet);
    /// Shows one card for each item, in their order, and sorts them once `bind` has filled them.
    void RefreshCards(const std::function<void(Card&, const Item&)>& bind);
    void RefreshInventoryCards(Ref<AWindowTab> tab);
    void UpdateBadge(Card& card) const;

    Ref<SceneObject> contentTransform;
    Prefab<Card> elementieCardTemplate;
    Ref<Button> sortButton;
    Ref<TMPLocalizeTextStyle> sortButtonText;

    std::vector<Ref<Card>> currentCards;
    /// Null where one was removed. The next one fills the latest gap, so a card that is put back returns to its place.
    std::vector<Item> items;
    std::vector<std::ptrdiff_t> vacancies;
    ElementieSortingState sortingState = ElementieSortingState::SortedByTier;
    OverrideGenderSort overrideGenderSort = OverrideGenderSort::None;
    NotificationFilter notificationFilterFunc;
    StateFilter stateFilterFunc;
};
