#pragma once

#include "engine/scene/Prefab.h"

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
