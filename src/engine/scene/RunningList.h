#pragma once

#include "engine/base/Ref.h"

#include <utility>
#include <vector>

// For a system that visits the components of a kind that are switched on, every frame. Each component keeps a mark
// of its own that says whether the list has it. One that is switched off stays until the next compaction, so that a
// whole island going to sleep costs one pass; whoever visits the list meanwhile checks IsActiveAndEnabled.
namespace RunningList {

template <class T>
void Add(std::vector<Ref<T>>& list, T& component, bool& isListed) {
    if (!std::exchange(isListed, true))
        list.emplace_back(&component);
}

/// Drops those that are gone or switched off; `unmark` clears the mark of one that is switched off.
template <class T, class Unmark>
void Compact(std::vector<Ref<T>>& list, Unmark unmark) {
    std::erase_if(list, [&](const Ref<T>& component) {
        if (component && component->IsActiveAndEnabled())
            return false;
        if (component)
            unmark(*component);
        return true;
    });
}

} // namespace RunningList
