#include "engine/scene/Lifecycle.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

// Components are freed only between the phases of a frame, so plain pointers hold across the hooks called here.

namespace {

/// A component that runs a hook, by the order in which components first started, which is the order of their calls.
struct Entry {
    Ref<Component> component;
    std::uint64_t order;
};

struct Lists {
    std::vector<Ref<Component>> starting;
    /// Those whose hook is not idle, by hook in the order of the bits that name them: fixed steps, frames, late
    /// frames. Those that stop are set aside until they run again, so that a frame does not go past the many waiting.
    std::array<std::vector<Entry>, 3> hooks;
    /// Those that ran again since each list was last walked, merged in at its next walk: a window or an island that
    /// wakes puts back thousands at once, and placing each on its own would shift the whole list every time.
    std::array<std::vector<Entry>, 3> resumed;
    std::uint64_t started = 0;
    /// The list whose hooks are being called, and the place of the one being called.
    const std::vector<Entry>* walking = nullptr;
    std::size_t cursor = 0;
    std::vector<Ref<Component>> doomedComponents;
    std::vector<Ref<SceneObject>> doomedObjects;
};
Global<Lists> lists;

std::vector<Entry>& ListOf(unsigned bit) {
    return lists->hooks.at(std::countr_zero(bit));
}

std::vector<Entry>& ResumedOf(unsigned bit) {
    return lists->resumed.at(std::countr_zero(bit));
}

/// The scene of the component whose hook runs. Each call puts it back, so no run leaves anything of it; a plain
/// pointer, as every hook sets it.
Scene* calling = nullptr;

} // namespace

template <class Hook>
void Lifecycle::Call(Component& component, Hook&& hook) {
    Scene* const outer = std::exchange(calling, component.Object().scene);
    try {
        std::invoke(hook, component);
    } catch (...) {
        Log::Exception(std::current_exception(),
                       fmt::format("{} on {}", TypeName(typeid(component)), component.Object().Path()));
    }
    calling = outer;
}

const Scene* Lifecycle::Calling() {
    return calling;
}

void Lifecycle::Refresh(Component& component) {
    const SceneObject& object = component.Object();
    if (!object.scene->IsRunning() || component.isDestroyed)
        return;
    if (object.isActive && !std::exchange(component.isCreated, true))
        Call(component, &Component::OnCreate);

    const bool shouldRun = object.isActive && component.isEnabled;
    if (std::exchange(component.isRunning, shouldRun) == shouldRun)
        return;
    if (shouldRun && !component.isStarted)
        lists->starting.emplace_back(&component);
    if (shouldRun && component.setAsideHooks)
        Resume(component);
    Call(component, shouldRun ? &Component::OnEnable : &Component::OnDisable);
}

void Lifecycle::Refresh(SceneObject& subtree) {
    for (Component* component : subtree.Collect(Search::IncludeInactive))
        Refresh(*component);
}

void Lifecycle::RunFirstFrames() {
    auto& starting = lists->starting;
    for (std::size_t i = 0; i < starting.size(); ++i) {
        Component* component = starting[i].Get();
        if (!component || !component->isRunning || std::exchange(component->isStarted, true))
            continue;
        const std::uint64_t order = lists->started++;
        component->startOrder = order;
        for (std::vector<Entry>& list : lists->hooks)
            list.push_back({component, order});
        Call(*component, &Component::OnFirstFrame);
    }
    starting.clear();
}

void Lifecycle::RunEach(void (Component::*hook)(), Component::Hook bit) {
    // By place, as a hook that switches something on may put it back among those still to come.
    std::vector<Entry>& list = ListOf(bit);
    if (std::vector<Entry>& back = ResumedOf(bit); !back.empty()) {
        std::ranges::sort(back, {}, &Entry::order);
        const auto middle = static_cast<std::ptrdiff_t>(list.size());
        list.insert(list.end(), std::make_move_iterator(back.begin()), std::make_move_iterator(back.end()));
        std::inplace_merge(list.begin(), list.begin() + middle, list.end(),
                           [](const Entry& a, const Entry& b) { return a.order < b.order; });
        back.clear();
    }
    lists->walking = &list;
    for (lists->cursor = 0; lists->cursor < list.size(); ++lists->cursor)
        if (Component* component = list[lists->cursor].component.Get(); component && component->isRunning)
            Call(*component, hook);
    lists->walking = nullptr;
    std::erase_if(list, [bit](const Entry& entry) {
        Component* component = entry.component.Get();
        if (!component || (component->idleHooks & bit))
            return true;
        if (component->isRunning)
            return false;
        component->setAsideHooks |= bit;
        return true;
    });
}

void Lifecycle::Resume(Component& component) {
    for (const Component::Hook bit : {Component::FixedStepHook, Component::FrameHook, Component::LateFrameHook}) {
        if (!(component.setAsideHooks & bit))
            continue;
        std::vector<Entry>& list = ListOf(bit);
        if (&list != lists->walking) {
            ResumedOf(bit).push_back({&component, component.startOrder});
            continue;
        }
        const auto place = std::ranges::upper_bound(list, component.startOrder, {}, &Entry::order);
        // Before the one being called, it has had its turn, as it would have had in its place.
        if (static_cast<std::size_t>(place - list.begin()) <= lists->cursor)
            ++lists->cursor;
        list.insert(place, {&component, component.startOrder});
    }
    component.setAsideHooks = 0;
}

void Lifecycle::RunFixedSteps() {
    RunEach(&Component::OnFixedStep, Component::FixedStepHook);
}

void Lifecycle::RunFrames() {
    RunEach(&Component::OnFrame, Component::FrameHook);
}

void Lifecycle::RunLateFrames() {
    RunEach(&Component::OnLateFrame, Component::LateFrameHook);
}

template <class Hook>
void Lifecycle::TellAll(Hook hook) {
    // Scene by scene and by plain pointer: a list of every component at once made quitting the peak of memory.
    for (const Ref<Scene>& scene : Scenes::All())
        for (Component* component : scene->Root().Collect(Search::ActiveOnly))
            if (component->isCreated)
                Call(*component, hook);
}

void Lifecycle::TellTreeChanged(SceneObject& object, bool keptWorldPlace) {
    for (int i = 0; i < object.ComponentCount(); ++i)
        Call(object.ComponentAt(i), [=](Component& component) { component.OnTreeChanged(keptWorldPlace); });
}

void Lifecycle::TellPause(bool isPaused) {
    TellAll([isPaused](Component& component) { component.OnAppPause(isPaused); });
}

void Lifecycle::TellFocus(bool hasFocus) {
    TellAll([hasFocus](Component& component) { component.OnAppFocus(hasFocus); });
}

void Lifecycle::TellQuit() {
    TellAll(&Component::OnAppQuit);
}

void Lifecycle::DestroyLater(Component& component) {
    lists->doomedComponents.emplace_back(&component);
}

void Lifecycle::DestroyLater(SceneObject& subtree) {
    lists->doomedObjects.emplace_back(&subtree);
}

void Lifecycle::DestroyDoomed() {
    while (!lists->doomedComponents.empty() || !lists->doomedObjects.empty()) {
        for (const Ref<Component>& doomed : std::exchange(lists->doomedComponents, {})) {
            Component* component = doomed.Get();
            if (!component)
                continue;
            Finish(*component);
            component->EndLifetime();
            std::erase_if(component->Object().components, [&](const auto& held) { return held.get() == component; });
        }
        for (const Ref<SceneObject>& doomed : std::exchange(lists->doomedObjects, {})) {
            if (!doomed)
                continue;
            Finish(*doomed);
            doomed->Detach();
        }
    }
}

void Lifecycle::Finish(SceneObject& subtree) {
    // A hook may add to the subtree, so go round until nothing is left.
    for (bool isDone = false; !isDone;) {
        isDone = true;
        for (Component* component : subtree.Collect(Search::IncludeInactive)) {
            isDone &= component->isDestroyed;
            Finish(*component);
        }
    }
}

void Lifecycle::Finish(Component& component) {
    if (std::exchange(component.isDestroyed, true))
        return;
    if (std::exchange(component.isRunning, false))
        Call(component, &Component::OnDisable);
    if (component.isCreated)
        Call(component, &Component::OnDestroy);
    Call(component, [](Component& self) { self.Destroying.Raise(); });
}
