#pragma once

#include "engine/base/Global.h"
#include "game/core/lifetime/Disposer.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace Vandrel {

/// The services of the run, at most one for each type.
class Services {
public:
    /// Makes `service` the `T`, and keeps it alive, until `disposer` ends.
    template <class T>
    static void Register(const Disposer& disposer, std::type_identity_t<std::shared_ptr<T>> service) {
        if (!service)
            throw std::invalid_argument("The argument 'service' is missing");
        if (slot<T>->Find()) {
            const std::string name = TypeName(typeid(T));
            throw std::logic_error("Service of type " + name.substr(name.rfind(':') + 1) + " already registered");
        }
        disposer.Acquire([&] { *slot<T> = {service, disposer}; }, [service] { *slot<T> = {}; });
    }

    template <class T>
    static bool Has() {
        return slot<T>->Find() != nullptr;
    }

    /// Throws when there is none.
    template <class T>
    static std::shared_ptr<T> Get() {
        if (auto service = slot<T>->Find())
            return service;
        throw std::logic_error("Service " + TypeName(typeid(T)) + " not registered");
    }

private:
    template <class T>
    struct Slot {
        std::shared_ptr<T> Find() const { return scope.IsAlive() ? service.lock() : nullptr; }

        std::weak_ptr<T> service;
        Lifetime scope;
    };

    template <class T>
    static inline Global<Slot<T>> slot;
};

} // namespace Vandrel
