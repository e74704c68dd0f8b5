#pragma once

namespace Globals {

/// Destroys every Global that is in use, the most recently made first. The engine calls it at shut-down.
void ResetAll();

/// Notes that `reset(holder)` is due at the next ResetAll.
void Track(void* holder, void (*reset)(void*));

} // namespace Globals

/// The one home of process-wide mutable state: singletons, class-wide events, registries and caches.
/// The value is made on first use and destroyed at shut-down, so a second run in one process starts clean.
template <class T>
class Global {
public:
    constexpr Global() = default;
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    T& operator*() {
        if (!value) {
            value = new T();
            Globals::Track(this, &Reset);
        }
        return *value;
    }
    T* operator->() { return &**this; }

private:
    static void Reset(void* holder) {
        T*& value = static_cast<Global*>(holder)->value;
        T* old = value;
        value = nullptr;
        delete old;
    }

    T* value = nullptr;
};
