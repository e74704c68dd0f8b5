#pragma once

#include "engine/data/Codec.h"
#include "engine/scene/Scene.h"

/// A scene that a data asset or a component names. In a file it is written as its path.
struct SceneReference {
    std::string scenePath;
};

DECLARE_CODEC(SceneReference);

using SceneOperations = std::vector<std::shared_ptr<SceneOperation>>;

/// Keeps exactly one location loaded beside the boot scene.
class SceneLoader : public Component {
public:
    static void Describe(Fields<SceneLoader>& fields);

    /// Starts to unload the current location and to load `scene`.
    SceneOperations LoadScene(const SceneReference& scene);
    /// False while no location is loaded.
    Ref<Scene> CurrentScene() const { return Scenes::Get(currentScene); }

    Event<SceneOperations> LoadingStarted;
    /// Once for changes that overlap, after the last of them.
    Event<> LoadingFinished;

private:
    void OnOperationCompleted();

    std::string currentScene;
    int operationsCount = 0;
};
