#pragma once

#include "engine/data/Codec.h"
#include "engine/scene/Draft.h"

class Scene;
struct ComponentSource;
struct TypeInfo;
class Component;

/// Turns a scene or prefab file into objects and components, without running any hook.
class SceneBuilder {
public:
    /// A partial prefab is one checked on its own: its instances may supply required fields and surroundings.
    enum class Source { Scene, Prefab, PartialPrefab };

    /// Fills `scene` from the file at its path, and `sources` with where each component was written.
    static void Build(Scene& scene, Source source, std::vector<ComponentSource>* sources = nullptr);

private:
    struct Pending {
        Component* component;
        const TypeInfo* type;
        Node fields;
        Draft::Object* object;
        std::string key;
    };

    void MakeObject(Draft::Object& entry, SceneObject& parent);
    void MakeComponent(const Node& key, const Node& fields, Draft::Object& entry);
    void ReadFields();
    void RecordSources(std::vector<ComponentSource>& sources) const;

    Draft draft;
    Reader reader;
    std::vector<Pending> pending;
};
