/*
 * Holds the loaded scenes in one global state and carries out their loading, running and
 * unloading. A load builds the scene from its file, lists it, and only then runs it, so that its
 * hooks can already find it. Loads asked for inside a creation hook wait until the outer scene has
 * run. Background requests are queued as closures, taken up singly by RunNextOperation. The owning
 * list and the path index must change together, as the index borrows each scene's path text.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/data/Assets.h"
#include "engine/data/Checker.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneBuilder.h"

#include <deque>
#include <ranges>
#include <unordered_map>

namespace {

struct PendingOperation {
    std::function<void()> work;
    std::shared_ptr<SceneOperation> report = std::make_shared<SceneOperation>();
};

struct State {
    std::vector<std::unique_ptr<Scene>> scenes;
    /// The same by path, which each scene holds for as long as it is here, as a location looks its islands up by path
    /// every frame.
    std::unordered_multimap<std::string_view, Scene*> byPath;
    std::deque<PendingOperation> operations;
    Ref<Scene> active;
    Ref<Scene> beingCreated;
    /// Loaded from a creation hook, to run once the scene being created has.
    std::vector<Ref<Scene>> toRun;
    Event<> activeChanged;
};
Global<State> state;

void Unload(Scene& scene) {
    // Those loaded within it go first, as they may hold on to it.
    std::vector<Ref<Scene>> within;
    for (const auto& other : state->scenes)
        if (other->Within().Get() == &scene)
            within.emplace_back(other.get());
    // Held as Refs, since unloading one may free others in this list; those then read false and
    // are skipped.
    for (const Ref<Scene>& other : within | std::views::reverse)
        if (other)
            Unload(*other);
    // Before the scene leaves the list, so that whatever this calls can still look it up.
    Lifecycle::Finish(scene.Root());
    const auto place = std::ranges::find(state->scenes, &scene, &std::unique_ptr<Scene>::get);
    // Keeps the scene alive to the end of the function: its path is still needed to find the index
    // entry, whose key points into that path.
    const auto freed = std::move(*place);
    state->scenes.erase(place);
    const auto [first, last] = state->byPath.equal_range(scene.Path());
    state->byPath.erase(std::find_if(first, last, [&](const auto& entry) { return entry.second == &scene; }));
}

Ref<Scene> Add(std::unique_ptr<Scene> scene) {
    state->byPath.emplace(scene->Path(), scene.get());
    return state->scenes.emplace_back(std::move(scene)).get();
}

std::shared_ptr<SceneOperation> Enqueue(std::function<void()> work) {
    state->operations.push_back({std::move(work)});
    return state->operations.back().report;
}

} // namespace

std::unique_ptr<Scene> Scene::Read(const std::string& path, Ref<Scene> within) {
    auto scene = std::make_unique<Scene>(path, within);
    // What a location loads apart is checked as part of it.
    Ref<Scene> top = within;
    // Climbs to the outermost scene, so an island read within a town that has no outer scene is
    // checked under the town's path.
    while (top && top->Within())
        top = top->Within();
    std::string before = Checker::EnterTopScene(top ? top->Path() : path);
    const ScopeExit done([&] { Checker::EnterTopScene(std::move(before)); });
    SceneBuilder::Build(*scene, SceneBuilder::Source::Scene);
    return scene;
}

std::unique_ptr<Scene> Scene::ReadForEditing(const std::string& path, Ref<Scene> within) {
    auto scene = std::make_unique<Scene>(path, within);
    SceneBuilder::Build(*scene, SceneBuilder::Source::Scene, &scene->sources);
    return scene;
}

Scene::Scene(std::string path, Ref<Scene> within)
    : path(std::move(path)), within(within), root(new SceneObject("", *this, nullptr)) {}

Scene::~Scene() {
    EndLifetime();
}

void Scene::Run() {
    isRunning = true;
    Lifecycle::Refresh(*root);
}

Ref<Scene> Scenes::Load(const std::string& path, Ref<Scene> within) {
    Assets::Preload(path);
    const Ref<Scene> scene = Add(Scene::Read(path, within));
    // If a hook of A loads B and C, both wait here. Once A has run, the outermost call runs B; a D
    // that B loads joins behind C.
    if (state->beingCreated) {
        state->toRun.push_back(scene);
        return scene;
    }
    {
        const ScopeExit restore([outer = std::exchange(state->beingCreated, scene)] { state->beingCreated = outer; });
        scene->Run();
    }
    while (!state->toRun.empty()) {
        const Ref<Scene> next = state->toRun.front();
        state->toRun.erase(state->toRun.begin());
        if (!next)
            continue;
        const ScopeExit restore([outer = std::exchange(state->beingCreated, next)] { state->beingCreated = outer; });
        next->Run();
    }
    return scene;
}

Ref<Scene> Scenes::Open(const std::string& path) {
    const Ref<Scene> scene = Add(Scene::ReadForEditing(path));
    for (const std::string& piece : scene->Apart())
        Add(Scene::ReadForEditing(piece, scene));
    return scene;
}

std::shared_ptr<SceneOperation> Scenes::LoadInBackground(const std::string& path, Ref<Scene> within) {
    Assets::Preload(path);
    // Whether an outer scene was given is noted now: once that scene is gone, the Ref reads false,
    // just as if none had been given.
    return Enqueue([path, within, isWithin = static_cast<bool>(within)] {
        // One to load within a scene that has gone since is not wanted, nor one that is there already.
        if (!isWithin || (within && !Get(path)))
            Load(path, within);
    });
}

std::shared_ptr<SceneOperation> Scenes::UnloadInBackground(const std::string& path) {
    return Enqueue([path] {
        if (const Ref<Scene> scene = Get(path))
            Unload(*scene);
    });
}

Ref<Scene> Scenes::Get(std::string_view path) {
    const auto [first, last] = state->byPath.equal_range(path);
    if (first == last)
        return nullptr;
    // With several entries the index promises no load order, so the list decides.
    if (std::next(first) == last)
        return first->second;
    // Of one path loaded twice, the first loaded.
    const auto found = std::ranges::find(state->scenes, path, &Scene::Path);
    return found->get();
}

std::vector<Ref<Scene>> Scenes::All() {
    std::vector<Ref<Scene>> all;
    for (const auto& scene : state->scenes)
        all.emplace_back(scene.get());
    return all;
}

// The scene being created comes first, then the one set, then the first in the list; a set scene
// that has been unloaded gives way to that one as well.
Ref<Scene> Scenes::Active() {
    if (state->beingCreated)
        return state->beingCreated;
    return state->active || state->scenes.empty() ? state->active : Ref(state->scenes.front().get());
}

void Scenes::SetActive(Ref<Scene> scene) {
    // Compared with the scene in effect, not the stored one: naming the first scene while it is
    // active by default raises nothing.
    const bool isChange = Active() != scene;
    state->active = scene;
    if (isChange)
        state->activeChanged.Raise();
}

Ref<Scene> Scenes::Calling() {
    const auto found = std::ranges::find(state->scenes, Lifecycle::Calling(), &std::unique_ptr<Scene>::get);
    return found == state->scenes.end() ? nullptr : Ref<Scene>(found->get());
}

Event<>& Scenes::ActiveChanged() {
    return state->activeChanged;
}

Ref<SceneObject> Scenes::FindObject(std::string_view path) {
    for (const auto& scene : state->scenes)
        if (const auto found = scene->Root().Find(path))
            return found;
    return nullptr;
}

bool Scenes::RunNextOperation() {
    if (state->operations.empty())
        return false;
    const PendingOperation operation = std::move(state->operations.front());
    // Off the queue before the work runs, as the work may add operations or clear them all.
    state->operations.pop_front();
    if (!operation.report->isCancelled)
        Log::Guard(operation.work);
    operation.report->progress = 1;
    // Set before Completed is raised, so that handlers find the operation done; a cancelled one
    // gets here too.
    operation.report->isDone = true;
    Log::Guard([&] { operation.report->Completed.Raise(); });
    return true;
}

void Scenes::UnloadAll() {
    state->operations.clear();
    // Last loaded first; the list is looked at anew each time, since one call may unload several.
    while (!state->scenes.empty())
        Unload(*state->scenes.back());
}
