#pragma once

#include "engine/data/Codec.h"
#include "engine/scene/Draft.h"

class Scene;
struct TypeInfo;
class Component;

/// Turns a scene or prefab file into objects and components, without running any hook.
class SceneBuilder {
public:
    /// A partial prefab is one checked on its own: its instances may supply required fields and surroundings.
    enum class Source { Scene, Prefab, PartialPrefab };

    /// Fills `scene` from the file at its path.
    static void Build(Scene& scene, Source source);

private:
    struct Pending {
        Component* component;
        const TypeInfo* type;
        Node fields;
        Draft::Object* object;
    };

    void MakeObject(Draft::Object& entry, SceneObject& parent);
    void MakeComponent(const Node& key, const Node& fields, Draft::Object& entry);
    void ReadFields();

    Draft draft;
    Reader reader;
    std::vector<Pending> pending;
};
