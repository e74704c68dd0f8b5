#include "engine/base/Event.h"

#include "engine/base/ScopeExit.h"

#include <algorithm>

struct EventBase::List {
    void DropEnded() {
        // While a raise walks the list by index, ended entries stay as holes.
        if (depth == 0)
            std::erase_if(entries, [](const auto& entry) { return !entry->owner.IsAlive(); });
    }

    std::vector<std::shared_ptr<Entry>> entries;
    int depth = 0;
};

void Subscription::Cancel() {
    if (const auto live = entry.lock())
        live->owner = {};
}

EventBase::~EventBase() {
    Clear();
}

Subscription EventBase::Add(Lifetime owner, Entry* entry) {
    if (!list)
        list = std::make_shared<List>();
    // Sweeping only when full keeps subscribing cheap, and an event that is never raised from growing for ever.
    if (list->entries.size() == list->entries.capacity())
        list->DropEnded();
    entry->owner = owner;
    Subscription subscription;
    subscription.entry = list->entries.emplace_back(entry);
    return subscription;
}

void EventBase::Unsubscribe(Lifetime owner) {
    if (!list)
        return;
    for (const auto& entry : list->entries)
        if (entry->owner == owner)
            entry->owner = {};
}

void EventBase::Clear() {
    if (!list)
        return;
    for (const auto& entry : list->entries)
        entry->owner = {};
}

bool EventBase::HasSubscribers() const {
    return list && std::ranges::any_of(list->entries, [](const auto& entry) { return entry->owner.IsAlive(); });
}

void EventBase::Dispatch(void* arguments, void (*call)(Entry&, void*)) const {
    const std::shared_ptr<List> held = list; // A handler may destroy this event.
    if (!held)
        return;
    ++held->depth;
    const ScopeExit leave([&] {
        --held->depth;
        held->DropEnded();
    });
    for (std::size_t i = 0, count = held->entries.size(); i < count; ++i)
        if (Entry& entry = *held->entries[i]; entry.owner.IsAlive())
            call(entry, arguments);
}
