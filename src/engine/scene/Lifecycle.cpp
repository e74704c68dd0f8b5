#include "engine/scene/Lifecycle.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

// Components are freed only between the phases of a frame, so plain pointers hold across the hooks called here.

namespace {

struct Lists {
    std::vector<Ref<Component>> starting;
    std::vector<Ref<Component>> fixedSteps, frames, lateFrames;
    std::vector<Ref<Component>> doomedComponents;
    std::vector<Ref<SceneObject>> doomedObjects;
};
Global<Lists> lists;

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
        for (auto* list : {&lists->fixedSteps, &lists->frames, &lists->lateFrames})
            list->emplace_back(component);
        Call(*component, &Component::OnFirstFrame);
    }
    starting.clear();
}

void Lifecycle::RunEach(std::vector<Ref<Component>>& list, void (Component::*hook)(), Component::Hook bit) {
    for (const Ref<Component>& component : list)
        if (component && component->isRunning)
            Call(*component, hook);
    std::erase_if(list, [bit](const Ref<Component>& component) { return !component || (component->idleHooks & bit); });
}

void Lifecycle::RunFixedSteps() {
    RunEach(lists->fixedSteps, &Component::OnFixedStep, Component::FixedStepHook);
}

void Lifecycle::RunFrames() {
    RunEach(lists->frames, &Component::OnFrame, Component::FrameHook);
}

void Lifecycle::RunLateFrames() {
    RunEach(lists->lateFrames, &Component::OnLateFrame, Component::LateFrameHook);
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
