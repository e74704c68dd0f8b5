#include "engine/base/Ref.h"

#include "engine/base/Global.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

Global<Owner> run;

// Slots are recycled but never freed, not even at shut-down: that is what lets a stale handle ask safely.
template <class Slot>
struct SlotPool {
    static SlotPool& Get() {
        static auto* pool = new SlotPool;
        return *pool;
    }

    std::deque<Slot> slots;
    Slot* firstFree = nullptr;
};

} // namespace

Lifetime Lifetime::OfRun() {
    return &*run;
}

Lifetime::Lifetime(const Owner* owner) {
    if (!owner)
        return;
    if (!owner->lifetime.slot)
        owner->Acquire();
    *this = owner->lifetime;
}

Owner::~Owner() {
    if (lifetime.slot)
        EndLifetime();
}

void Owner::Acquire() const {
    auto& pool = SlotPool<Lifetime::Slot>::Get();
    lifetime.slot =
        pool.firstFree ? std::exchange(pool.firstFree, pool.firstFree->nextFree) : &pool.slots.emplace_back();
    lifetime.generation = lifetime.slot->generation;
}

void Owner::EndLifetime() {
    // Asking gives the object a lifetime if it had none, so that handles taken after this call are false too.
    if (!Lifetime(this).IsAlive())
        return;
    ++lifetime.slot->generation;
    lifetime.slot->nextFree = std::exchange(SlotPool<Lifetime::Slot>::Get().firstFree, lifetime.slot);
}

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

void ThrowEmptyRef(const char* signature) {
    // `T` may be incomplete, which rules out typeid; the signature ends in "[T = Name]".
    std::string_view name = signature;
    name = name.substr(name.rfind("= ") + 2);
    throw std::logic_error(fmt::format("Used an empty or expired Ref<{}>", name.substr(0, name.size() - 1)));
}
