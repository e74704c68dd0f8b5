#pragma once

#include "engine/data/Node.h"
#include "engine/scene/SceneObject.h"

/// Where one component of a scene read for editing was written, so that a tool can write changed values back.
struct ComponentSource {
    /// An entry of a file that made the component's object, and the names that lead from that entry's object down to
    /// the component's ("" for the object itself).
    struct Maker {
        Node entry;
        std::string path;
    };

    Ref<Component> component;
    /// Its key in the files: "EnemySpawner", or "EnemySpawner#second".
    std::string key;
    /// Its fields as prefabs, instances and overrides have merged them; each value keeps its own place.
    Node fields;
    /// From the component's object out to the scene's top.
    std::vector<Maker> makers;
};

/// A tree of objects read from a scene file. Until it is run, no hook of its components is called.
class Scene final : public Owner {
public:
    /// Reads `path` with its fields and references resolved, and runs nothing. A path from the top that the file lacks
    /// is sought in `within`. Throws AssetError if the file is unreadable; lesser faults are logged.
    static std::unique_ptr<Scene> Read(const std::string& path, Ref<Scene> within = {});
    /// The same, and keeps where each component was written (see Sources).
    static std::unique_ptr<Scene> ReadForEditing(const std::string& path, Ref<Scene> within = {});

    /// Empty unless the scene was read for editing.
    const std::vector<ComponentSource>& Sources() const { return sources; }

    explicit Scene(std::string path, Ref<Scene> within = {});
    ~Scene() override;

    const std::string& Path() const { return path; }
    /// The nameless parent of the scene's top objects.
    SceneObject& Root() const { return *root; }

    bool IsRunning() const { return isRunning; }
    void Run();
    /// The scenes that its file names to load apart from it, within it, when the game asks for them.
    const std::vector<std::string>& Apart() const { return apart; }
    /// The scene that it was loaded within, which it cannot outlive; false for none.
    Ref<Scene> Within() const { return within; }

private:
    friend class SceneBuilder;

    std::string path;
    std::vector<std::string> apart;
    Ref<Scene> within;
    std::unique_ptr<SceneObject> root;
    std::vector<ComponentSource> sources;
    bool isRunning = false;
};

/// A load or unload that has been asked for. They are carried out in order, one at the end of each frame.
struct SceneOperation {
    float progress = 0;
    bool isDone = false;
    /// Set before it is carried out, it is not; it is still done.
    bool isCancelled = false;
    Event<> Completed;
};

/// The running scenes.
namespace Scenes {

/// Loads and runs a scene at once, beside the others. The first one becomes the active scene. One loaded `within`
/// another is unloaded before it, and finds the paths from the top that its file lacks in that one. A load from a
/// creation hook runs its scene once the one being created has run.
Ref<Scene> Load(const std::string& path, Ref<Scene> within = {});
/// Reads a scene for editing and puts it beside the others, where searches find it, without ever running it: no hook
/// of its components is called and nothing of it is saved. The scenes that it names to load apart are opened with it.
Ref<Scene> Open(const std::string& path);
std::shared_ptr<SceneOperation> LoadInBackground(const std::string& path, Ref<Scene> within = {});
std::shared_ptr<SceneOperation> UnloadInBackground(const std::string& path);

/// False when it is not loaded.
Ref<Scene> Get(std::string_view path);
/// In the order they were loaded.
std::vector<Ref<Scene>> All();

/// The scene that receives objects made without a parent. A scene is also that while it is being created.
Ref<Scene> Active();
void SetActive(Ref<Scene> scene);
/// The scene of the component whose hook is running; false outside any hook.
Ref<Scene> Calling();
/// Raised by SetActive when it changes the active scene.
Event<>& ActiveChanged();

/// Every such component of the running scenes, in file order.
template <class T>
std::vector<Ref<T>> FindAll(Search search = Search::ActiveOnly) {
    std::vector<Ref<T>> found;
    for (const Ref<Scene>& scene : All())
        for (const Ref<T>& component : scene->Root().GetAllInChildren<T>(search))
            found.push_back(component);
    return found;
}

template <class T>
Ref<T> FindFirst(Search search = Search::ActiveOnly) {
    for (const Ref<Scene>& scene : All())
        if (const Ref<T> found = scene->Root().GetInChildren<T>(search))
            return found;
    return nullptr;
}

/// The first object, active or not, that SceneObject::Find gives in any running scene.
Ref<SceneObject> FindObject(std::string_view path);

/// For the engine: carries out the next background operation and says whether there was one.
bool RunNextOperation();
void UnloadAll();

} // namespace Scenes
