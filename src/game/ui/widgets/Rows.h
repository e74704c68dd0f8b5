#pragma once

#include "engine/scene/Prefab.h"
#include "engine/ui/Rect.h"

#include <algorithm>
#include <cmath>
#include <vector>

/// Leaves exactly the first `count` of a list's rows active. Missing ones are made under `container` and handed to
/// `onMade`; spare ones are kept for the next time.
template <class Row, class OnMade = void (*)(Row&)>
void ShowRows(
    std::vector<Ref<Row>>& rows, std::size_t count, const Prefab<Row>& prefab, Ref<SceneObject> container,
    OnMade onMade = [](Row&) {}) {
    while (rows.size() < count) {
        rows.push_back(prefab.Instantiate({.parent = container}));
        onMade(*rows.back());
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->Object().SetActive(i < count);
}

/// Makes a list's view as tall as its rows, up to `mostInView` of them, so that one row does not sit in a large blank.
inline void FitListHeight(SceneObject& list, std::size_t rows, float rowHeight, float spacing, float mostInView) {
    const float shown = std::min(static_cast<float>(rows), mostInView);
    Rect::Of(list).SetHeight(shown * rowHeight + std::max(std::ceil(shown) - 1, 0.f) * spacing);
}

/// Puts the rows in the order of `key` among their siblings, stably; `rows` itself keeps its order.
template <class Row, class Key>
void OrderRows(const std::vector<Ref<Row>>& rows, Key key) {
    std::vector<Ref<Row>> sorted = rows;
    std::ranges::stable_sort(sorted, {}, key);
    for (int i = 0; i < std::ssize(sorted); ++i)
        sorted[i]->Object().SetSiblingIndex(i);
}

/// Gives each card of a list the state that `filter` tells, or the default without a filter.
template <class Card, class Filter>
void SetCardStates(const std::vector<Ref<Card>>& cards, const Filter& filter) {
    for (const Ref<Card>& card : cards)
        card->SetState(filter ? filter(*card) : Card::State::Default);
}

/// Shows a card's badge when `filter` marks its item; a card with no item or no filter has none.
template <class Card, class Filter>
void UpdateCardBadge(Card& card, const Filter& filter) {
    if (card.Item() && filter && filter(*card.Item()))
        card.ShowNotification();
    else
        card.HideNotification();
}
