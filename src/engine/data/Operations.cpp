/*
 * Keeps one table of operation lists, keyed by class name, and a count of work still running after
 * the call that began it. Registration fills the table through Add; Find and Classes then read it
 * without a lock. The count is shared between threads, so each access to it holds the mutex.
 */
#include "engine/data/Operations.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace {

// Filled before main and only read afterwards.
std::map<std::string_view, std::unique_ptr<OperationList>>& Registry() {
    // Made on first use, since lists register from static initialisers, whose order across source
    // files is not fixed.
    static std::map<std::string_view, std::unique_ptr<OperationList>> registry;
    return registry;
}

// Not a Global: pending work belongs to the process and may end on another thread after shut-down.
std::mutex pendingMutex;
std::condition_variable pendingEnded;
int pendingCount = 0;

} // namespace

bool OperationList::Add(std::unique_ptr<OperationList> list) {
    const std::string_view name = list->className;
    if (!Registry().emplace(name, std::move(list)).second)
        throw std::logic_error(fmt::format("Two operation lists are registered for {}", name));
    return true;
}

const OperationList* OperationList::Find(std::string_view className) {
    const auto found = Registry().find(className);
    return found == Registry().end() ? nullptr : found->second.get();
}

std::vector<std::string_view> OperationList::Classes() {
    std::vector<std::string_view> names;
    for (const auto& [name, list] : Registry())
        names.push_back(name);
    return names;
}

const OperationList::Operation* OperationList::Get(std::string_view name) const {
    const auto found = std::ranges::find(operations, name, &Operation::name);
    return found == operations.end() ? nullptr : &*found;
}

std::shared_ptr<void> PendingWork::Begin() {
    {
        const std::lock_guard lock(pendingMutex);
        ++pendingCount;
    }
    // Holds no object, but the deleter still runs when the last copy goes; the value tests as
    // false even while the work is pending.
    return std::shared_ptr<void>(nullptr, [](void*) {
        {
            const std::lock_guard lock(pendingMutex);
            --pendingCount;
        }
        pendingEnded.notify_all();
    });
}

int PendingWork::Count() {
    const std::lock_guard lock(pendingMutex);
    return pendingCount;
}

void PendingWork::WaitAll() {
    std::unique_lock lock(pendingMutex);
    pendingEnded.wait(lock, [] { return pendingCount == 0; });
}
