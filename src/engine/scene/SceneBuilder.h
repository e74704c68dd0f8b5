#pragma once

#include "engine/data/Codec.h"
#include "engine/scene/Draft.h"
#include "engine/scene/Register.h"

#include <map>
#include <memory>
#include <unordered_map>

class Scene;
struct ComponentSource;
struct TypeInfo;
class Component;

/// Turns a scene or prefab file into objects and components, without running any hook.
class SceneBuilder {
public:
    /// A partial prefab is one checked on its own: its instances may supply required fields and surroundings.
    enum class Source { Scene, Prefab, PartialPrefab };

    /// Fills `scene` from the file at its path, and `sources` with where each component was written. A path from the
    /// top that the file lacks is sought in the scene that it is read within.
    static void Build(Scene& scene, Source source, std::vector<ComponentSource>* sources = nullptr);

private:
    struct Pending {
        Component* component;
        const TypeInfo* type;
        Node fields;
        Draft::Object* object;
        /// As written, in the draft's text.
        const std::string* key;
    };

    void MakeObject(Draft::Object& entry, SceneObject& parent);
    void MakeComponent(const Node& key, const Node& fields, Draft::Object& entry);
    void ReadFields();
    /// Where a link's target stands in a scene that this one loads apart, whose file bears the target's top name.
    std::optional<References::FarPlace> FindApart(std::string_view reference);
    void RecordSources(std::vector<ComponentSource>& sources) const;

    Draft draft;
    Reader reader;
    std::vector<Pending> pending;
    /// The class that each key names, by the key's text in the draft.
    std::unordered_map<const std::string*, const TypeInfo*> types;
    const Scene* within = nullptr;
    std::vector<std::string> apart;
    /// Those of `apart` read so far, for links into them.
    std::map<std::string, std::unique_ptr<Draft>, std::less<>> apartDrafts;
};
