#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>

class Component;

namespace Vandrel {

class DisposerSource;

/// A lifetime scope: what is registered on it is undone, newest first, when it ends.
/// This is a weak handle to pass and keep by value. It can register but not end the scope; that takes the source.
class Disposer {
public:
    /// The root scope. Nothing ends it; at shut-down its entries are dropped without being run.
    static Disposer WhileAppRunning();
    /// A new scope that ends when `component` is destroyed; an ended one if it already is.
    static Disposer Of(Ref<Component> component);

    /// Turns true only after every entry has run.
    bool IsDisposed() const { return !scope; }
    /// Lets the scope own whatever the engine ties to an owner: subscriptions, coroutines, tweens, replies.
    operator Lifetime() const { return scope.GetLifetime(); }

    // All of these throw on an ended scope. On one that is ending, the entry runs at once.

    void OnDispose(std::function<void()> action) const;
    /// Keeps `disposable` alive until the scope ends, then calls its Dispose.
    template <class T>
    void Register(std::shared_ptr<T> disposable) const {
        OnDispose(disposable ? [disposable] { disposable->Dispose(); } : std::function<void()>());
    }
    /// Starts an effect now and undoes it when the scope ends.
    void Acquire(const std::function<void()>& onRegister, std::function<void()> onDispose) const;
    /// A scope that ends with this one at the latest.
    DisposerSource Child() const;

private:
    friend class DisposerSource;
    class Scope;

    explicit Disposer(Ref<Scope> scope) : scope(scope) {}
    Scope& Open() const;

    Ref<Scope> scope;
};

/// The right to end a scope. Copies share it, and somebody must hold one for as long as the scope is to last:
/// a parent scope holds its children's.
class DisposerSource {
public:
    DisposerSource();

    Disposer GetDisposer() const;
    /// A failing entry is logged and the others still run. A second call does nothing.
    void Dispose() const;

private:
    friend class Disposer;

    std::shared_ptr<Disposer::Scope> scope;
};

} // namespace Vandrel
