/*
 * Swaps the loaded location for another. LoadScene starts the unload and the load together and
 * counts both, and OnOperationCompleted counts them down, then activates the new scene and raises
 * LoadingFinished.
 */
#include "game/core/locations/SceneLoader.h"

#include "engine/scene/Register.h"

void Codec<SceneReference>::Read(const Node& node, SceneReference& value, Reader& reader) {
    Codec<std::string>::Read(node, value.scenePath, reader);
    if (!Assets::Exists(value.scenePath))
        Assets::Fault(node, fmt::format("there is no scene '{}'", value.scenePath));
}

Node Codec<SceneReference>::Write(const SceneReference& value) {
    return Node::Scalar(value.scenePath);
}

REGISTER_COMPONENT(SceneLoader) {}

SceneOperations SceneLoader::LoadScene(const SceneReference& scene) {
    SceneOperations operations;
    if (!currentScene.empty())
        operations.push_back(Scenes::UnloadInBackground(currentScene));
    // Set before the operations complete, so that CurrentScene() looks up the new location when
    // they do.
    currentScene = scene.scenePath;
    operations.push_back(Scenes::LoadInBackground(currentScene));

    for (const auto& operation : operations) {
        operation->Completed.Subscribe(this, &SceneLoader::OnOperationCompleted);
        ++operationsCount;
    }
    LoadingStarted.Raise(operations);
    return operations;
}

// A first load counts 1 operation and a change 2; a second change begun while both are pending
// makes it 4, and the finish waits for 0.
void SceneLoader::OnOperationCompleted() {
    // A location that could not be read has been logged; it must not be announced as loaded.
    if (--operationsCount > 0 || !CurrentScene())
        return;
    Scenes::SetActive(CurrentScene());
    LoadingFinished.Raise();
}
