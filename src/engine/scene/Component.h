#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

class SceneObject;
template <class T>
class Fields;

/// One behaviour of a scene object. The engine calls its hooks, and logs what they throw.
///
/// The hooks are private here, so overrides never call them: the engine learns from an empty hook that it need not
/// call it again. A class meant to be derived from makes its own overrides protected.
class Component : public Owner {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Not available in the constructor.
    SceneObject& Object() const { return *object; }

    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool enabled);
    /// Between OnEnable and OnDisable: enabled, and on an active object of a running scene.
    bool IsActiveAndEnabled() const { return isRunning; }

    /// Removes this component, but not its object, at the end of the frame.
    void Destroy();

    /// Raised after OnDestroy, while references to the component still hold.
    Event<> Destroying;
    bool HasBeenDestroyed() const { return isDestroyed; }

private:
    friend class SceneObject;
    friend class Lifecycle;

    /// Once, when the object is first active, even if the component is disabled. All references are resolved.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, after every creation of the same load and before the component's first frame.
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() { idleHooks |= FixedStepHook; }
    virtual void OnFrame() { idleHooks |= FrameHook; }
    /// After navigation and animation have moved things.
    virtual void OnLateFrame() { idleHooks |= LateFrameHook; }
    virtual void OnDisable() {}
    /// Only if OnCreate ran. Whatever is destroyed along with this component still exists.
    virtual void OnDestroy() {}

    /// The object has been given a parent, or another place among its siblings.
    virtual void OnTreeChanged(bool /*keptWorldPlace*/) {}
    /// Its switch or one of its object's was flipped while the object was inactive, which no other hook tells of.
    virtual void OnSwitchedWhileInactive() {}

    virtual void OnAppPause(bool /*isPaused*/) {}
    virtual void OnAppFocus(bool /*hasFocus*/) {}
    virtual void OnAppQuit() {}

    enum Hook : unsigned char { FixedStepHook = 1, FrameHook = 2, LateFrameHook = 4 };

    SceneObject* object = nullptr;
    bool isEnabled = true;
    bool isCreated = false;
    bool isRunning = false;
    bool isStarted = false;
    bool isDestroyed = false;
    unsigned char idleHooks = 0;
    /// The hooks it was set aside from when it stopped.
    unsigned char setAsideHooks = 0;
    std::uint64_t startOrder = 0;
};

/// `dynamic_cast<T*>(component)`, but quick: a scan of a large scene asks it of thousands of components, of a few
/// hundred classes, and a frame asks it of the same few classes again and again.
template <class T>
T* As(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (!component)
            return nullptr;
        // A class's answer never changes, so a table keeps the classes that come, each with its answer in the class
        // record's spare low bit. A frame asks of a few; one that a scan of many finds no room for near its slot is
        // answered afresh each time. Entries are only ever filled, so whatever a thread reads is a whole, true answer.
        static_assert(alignof(std::type_info) > 1);
        static std::array<std::atomic<std::uintptr_t>, 256> answers{};
        constexpr int mostProbes = 16;
        const auto type = reinterpret_cast<std::uintptr_t>(&typeid(*component));
        std::uintptr_t answer = 0;
        for (std::size_t probe = 0, slot = type * 0x9E3779B97F4A7C15u >> 56; probe < mostProbes; ++probe) {
            std::atomic<std::uintptr_t>& entry = answers[(slot + probe) % answers.size()];
            answer = entry.load(std::memory_order_relaxed);
            if ((answer & ~std::uintptr_t(1)) == type)
                break;
            if (answer == 0 || probe + 1 == mostProbes) {
                answer = type | (dynamic_cast<T*>(component) != nullptr);
                std::uintptr_t empty = 0;
                entry.compare_exchange_strong(empty, answer, std::memory_order_relaxed);
                break;
            }
        }
        if (!(answer & 1))
            return nullptr;
        // A component has one Component in it, so a class derived from Component is reached by its offset alone.
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }
}
