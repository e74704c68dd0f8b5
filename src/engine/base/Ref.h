#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>

template <class T>
class Ref;

/// Tells whether one particular Owner still exists. A default one belongs to nobody and is never alive.
class Lifetime {
public:
    /// Lasts until the engine shuts down; for callbacks that belong to the whole run.
    static Lifetime OfRun();

    Lifetime() = default;
    /// The lifetime of `owner`, so that `this` can be passed wherever a Lifetime is asked for.
    Lifetime(const class Owner* owner);
    template <class T>
    Lifetime(const Ref<T>& owner) : Lifetime(owner.GetLifetime()) {}

    bool IsAlive() const { return slot && slot->generation == generation; }
    bool operator==(const Lifetime&) const = default;
    std::size_t Hash() const { return std::hash<const void*>()(slot) ^ generation; }

private:
    friend class Owner;

    struct Slot {
        std::uint64_t generation = 0;
        Slot* nextFree = nullptr;
    };

    Slot* slot = nullptr;
    std::uint64_t generation = 0;
};

/// Base of everything that a Ref can point at and that callbacks can belong to. Main thread only.
/// A copy is a new identity: handles and callbacks stay with the original.
class Owner {
public:
    Owner() = default;
    Owner(const Owner&) {}
    Owner& operator=(const Owner&) { return *this; }
    virtual ~Owner();

protected:
    /// Turns every Ref to this object false and ends its callbacks, ahead of the destructor.
    void EndLifetime();

private:
    friend class Lifetime;

    void Acquire() const;

    mutable Lifetime lifetime;
};

/// The name of a type as it is written in code, with its namespaces.
std::string TypeName(const std::type_info& type);

[[noreturn]] void ThrowEmptyRef(const char* signature);

/// A weak handle: false once its target is gone, and `->` on a false one throws.
/// `T` is an Owner or an interface that Owners implement, and may be incomplete where the Ref is only held.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) : target(target), lifetime(dynamic_cast<const Owner*>(target)) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : target(other.Get()), lifetime(other.GetLifetime()) {}

    explicit operator bool() const { return lifetime.IsAlive(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!lifetime.IsAlive())
            ThrowEmptyRef(__PRETTY_FUNCTION__);
        return *target;
    }

    /// The target or null, for use on the spot; never store it.
    T* Get() const { return lifetime.IsAlive() ? target : nullptr; }
    Lifetime GetLifetime() const { return lifetime; }

    /// The same target as a `U`; false when it is none.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    /// Compares identity, which a Ref keeps after its target is gone, so it stays a sound key in a map.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return lifetime == other.GetLifetime();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target = nullptr;
    Lifetime lifetime;
};

template <class T>
Ref(T*) -> Ref<T>;

template <class T>
struct std::hash<Ref<T>> {
    std::size_t operator()(const Ref<T>& ref) const { return ref.GetLifetime().Hash(); }
};
