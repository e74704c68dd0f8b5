#include "engine/base/Global.h"

#include <vector>

namespace {

struct Entry {
    void* holder;
    void (*reset)(void*);
};

// Never destroyed, so that it outlasts every static that might use a Global on its way out.
std::vector<Entry>& Entries() {
    static auto* entries = new std::vector<Entry>;
    return *entries;
}

} // namespace

void Globals::Track(void* holder, void (*reset)(void*)) {
    Entries().push_back({holder, reset});
}

void Globals::ResetAll() {
    // A destructor may bring another Global to life; it lands on the list and is reset in its turn.
    while (!Entries().empty()) {
        const Entry entry = Entries().back();
        Entries().pop_back();
        entry.reset(entry.holder);
    }
}
