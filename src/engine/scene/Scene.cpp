#include "engine/scene/Scene.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/data/Assets.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneBuilder.h"

#include <deque>

namespace {

struct PendingOperation {
    std::function<void()> work;
    std::shared_ptr<SceneOperation> report = std::make_shared<SceneOperation>();
};

struct State {
    std::vector<std::unique_ptr<Scene>> scenes;
    std::deque<PendingOperation> operations;
    Ref<Scene> active;
    Ref<Scene> beingCreated;
    Event<> activeChanged;
};
Global<State> state;

void Unload(Scene& scene) {
    Lifecycle::Finish(scene.Root());
    const auto place = std::ranges::find(state->scenes, &scene, &std::unique_ptr<Scene>::get);
    const auto freed = std::move(*place);
    state->scenes.erase(place);
}

std::shared_ptr<SceneOperation> Enqueue(std::function<void()> work) {
    state->operations.push_back({std::move(work)});
    return state->operations.back().report;
}

} // namespace

std::unique_ptr<Scene> Scene::Read(const std::string& path) {
    auto scene = std::make_unique<Scene>(path);
    SceneBuilder::Build(*scene, SceneBuilder::Source::Scene);
    return scene;
}

std::unique_ptr<Scene> Scene::ReadForEditing(const std::string& path) {
    auto scene = std::make_unique<Scene>(path);
    SceneBuilder::Build(*scene, SceneBuilder::Source::Scene, &scene->sources);
    return scene;
}

Scene::Scene(std::string path) : path(std::move(path)), root(new SceneObject("", *this, nullptr)) {}

Scene::~Scene() {
    EndLifetime();
}

void Scene::Run() {
    isRunning = true;
    Lifecycle::Refresh(*root);
}

Ref<Scene> Scenes::Load(const std::string& path) {
    Assets::Preload(path);
    const Ref<Scene> scene = state->scenes.emplace_back(Scene::Read(path)).get();
    const ScopeExit restore([outer = std::exchange(state->beingCreated, scene)] { state->beingCreated = outer; });
    scene->Run();
    return scene;
}

Ref<Scene> Scenes::Open(const std::string& path) {
    return state->scenes.emplace_back(Scene::ReadForEditing(path)).get();
}

std::shared_ptr<SceneOperation> Scenes::LoadInBackground(const std::string& path) {
    Assets::Preload(path);
    return Enqueue([path] { Load(path); });
}

std::shared_ptr<SceneOperation> Scenes::UnloadInBackground(const std::string& path) {
    return Enqueue([path] { Unload(*Get(path)); });
}

Ref<Scene> Scenes::Get(std::string_view path) {
    const auto found = std::ranges::find(state->scenes, path, &Scene::Path);
    return found == state->scenes.end() ? nullptr : found->get();
}

std::vector<Ref<Scene>> Scenes::All() {
    std::vector<Ref<Scene>> all;
    for (const auto& scene : state->scenes)
        all.emplace_back(scene.get());
    return all;
}

Ref<Scene> Scenes::Active() {
    if (state->beingCreated)
        return state->beingCreated;
    return state->active || state->scenes.empty() ? state->active : Ref(state->scenes.front().get());
}

void Scenes::SetActive(Ref<Scene> scene) {
    const bool isChange = Active() != scene;
    state->active = scene;
    if (isChange)
        state->activeChanged.Raise();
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
    state->operations.pop_front();
    Log::Guard(operation.work);
    operation.report->progress = 1;
    operation.report->isDone = true;
    Log::Guard([&] { operation.report->Completed.Raise(); });
    return true;
}

void Scenes::UnloadAll() {
    state->operations.clear();
    while (!state->scenes.empty())
        Unload(*state->scenes.back());
}
