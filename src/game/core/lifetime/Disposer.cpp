/*
 * Collects undo actions and child scopes, and runs them in reverse order when the scope is
 * disposed. Sources own a scope together, while handles refer to it weakly and reach it through
 * Open. A scope goes from open to ending to ended, and its lifetime ends only after the last entry
 * has run.
 */
#include "game/core/lifetime/Disposer.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "game/core/lifetime/ArrayPool.h"

namespace Vandrel {

namespace {

// Must be a power of two, or ArrayPool throws.
constexpr std::size_t firstCapacity = 2;

Global<DisposerSource> whileAppRunningSource;

void RequireArgument(bool isPresent, std::string_view name) {
    if (!isPresent)
        throw std::invalid_argument(fmt::format("The argument '{}' is missing", name));
}

} // namespace

class Disposer::Scope : public Owner {
public:
    /// An action or a child scope.
    struct Entry {
        void Run() const { child ? child->Dispose() : action(); }
        bool IsEndedChild() const { return child && !Lifetime(child.get()).IsAlive(); }

        std::function<void()> action;
        std::shared_ptr<Scope> child;
    };

    // A scope destroyed without Dispose drops its entries unrun.
    ~Scope() override { EndLifetime(); }

    bool IsEnding() const { return isEnding; }

    void Add(Entry entry) {
        if (isEnding)
            return Log::Guard([&] { entry.Run(); });
        MakeRoom();
        registrations[count++] = std::move(entry);
    }

    void Dispose() {
        // Set before any entry runs, so an entry that disposes this scope again returns here.
        if (std::exchange(isEnding, true))
            return;
        // Each entry is moved out and the count lowered before it runs. The slots are therefore
        // blank when the array goes back to the pool, which does not clear them.
        while (count > 0)
            Log::Guard([entry = std::exchange(registrations[--count], {})] { entry.Run(); });
        // A scope that never had an entry has no array, and the pool would throw on a length of 0.
        if (!registrations.empty())
            ArrayPool<Entry>::Return(registrations);
        EndLifetime();
    }

private:
    // Ensures a free slot at `count`, growing only when no ended child can be dropped. A full
    // array of 2 with one ended child stays at 2 with a count of 1; with two live entries it grows
    // to 4.
    void MakeRoom() {
        if (registrations.empty())
            registrations = ArrayPool<Entry>::Rent(firstCapacity);
        if (count < registrations.size())
            return;
        // A long-lived scope may see any number of children come and go.
        const auto ended = std::ranges::remove_if(registrations, &Entry::IsEndedChild);
        // The survivors keep their order, which the newest-first unwinding relies on. The slots
        // behind them are blanked so that they hold nothing alive.
        std::ranges::fill(ended, Entry());
        count -= ended.size();
        if (count == registrations.size())
            ArrayPool<Entry>::Grow(registrations);
    }

    std::vector<Entry> registrations;
    std::size_t count = 0;
    bool isEnding = false;
};

Disposer Disposer::WhileAppRunning() {
    return whileAppRunningSource->GetDisposer();
}

Disposer Disposer::Of(Ref<Component> component) {
    RequireArgument(component.GetLifetime() != Lifetime(), "behaviour");
    const DisposerSource source;
    // The subscription's copy of the source is what keeps the scope alive after this method
    // returns.
    if (component && !component->HasBeenDestroyed())
        component->Destroying.Subscribe(component.GetLifetime(), [source] { source.Dispose(); });
    else
        source.Dispose();
    return source.GetDisposer();
}

Disposer::Scope& Disposer::Open() const {
    if (IsDisposed())
        throw std::logic_error("Cannot Register on disposed Disposer");
    return *scope;
}

void Disposer::OnDispose(std::function<void()> action) const {
    RequireArgument(action != nullptr, "obj");
    Open().Add({.action = std::move(action)});
}

void Disposer::Acquire(const std::function<void()>& onRegister, std::function<void()> onDispose) const {
    RequireArgument(onRegister != nullptr, "onRegister");
    RequireArgument(onDispose != nullptr, "onDispose");
    // An ending scope undoes at once, which would be before there is anything to undo.
    if (Open().IsEnding()) {
        onRegister();
        OnDispose(std::move(onDispose));
    } else {
        // The undo is registered first, so it still runs if `onRegister` throws, and must cope
        // with an effect that started only in part.
        OnDispose(std::move(onDispose));
        onRegister();
    }
}

DisposerSource Disposer::Child() const {
    DisposerSource child;
    // This scope shares ownership of the child, which therefore lasts even if the caller drops the
    // source. On an ending scope the child is disposed at once, and the caller gets the source of
    // an ended scope.
    Open().Add({.child = child.scope});
    return child;
}

DisposerSource::DisposerSource() : scope(std::make_shared<Disposer::Scope>()) {}

Disposer DisposerSource::GetDisposer() const {
    return Disposer(scope.get());
}

void DisposerSource::Dispose() const {
    const auto held = scope; // An entry may destroy this source.
    held->Dispose();
}

} // namespace Vandrel
