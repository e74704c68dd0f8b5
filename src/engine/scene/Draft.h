#pragma once

#include "engine/data/Node.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class SceneObject;

/// The objects of a scene or prefab file as text, with includes, prefabs, parameters and overrides worked in.
class Draft {
public:
    struct Scope;

    struct Object {
        /// The entry that put the object here, for faults.
        Node origin;
        /// A map of its settings and components; changed only through Settle.
        Node settings;
        /// Its settings' name, looked up once whenever they change, as searches ask for it again and again.
        const std::string* name = &noName;
        Object* parent = nullptr;
        std::vector<Object*> children;
        /// Where the children that an instance adds go, if not under the object itself.
        Object* slot = nullptr;
        /// The use of a file that first declared the object.
        Scope* scope = nullptr;
        SceneObject* built = nullptr;
        /// How many objects lie beneath it, once the draft is indexed.
        std::size_t descendants = 0;

        const std::string& Name() const { return *name; }
        void Settle(Node newSettings) {
            settings = std::move(newSettings);
            name = &settings["name"].Text();
        }

        static inline const std::string noName;
    };

    /// One use of one file. A bare name is looked up in the file where it was written.
    struct Scope {
        /// The file's lasting name, which its nodes point at.
        std::string_view file;
        Scope* outer = nullptr;
        /// The prefab's root, or the scene's.
        Object* top = nullptr;
        /// Each object that the file declares, with its name then; a file declares few, so they are searched in order.
        std::vector<std::pair<Node, Object*>> declared;
    };

    /// Objects by name, each list in the order of a walk through the tree.
    using Named = std::unordered_map<std::string_view, std::vector<Object*>>;

    Draft() = default;
    Draft(const Draft&) = delete;

    /// Each throws AssetError if that file is unreadable, and reports all other faults.
    void ReadScene(const std::string& path);
    void ReadPrefab(const std::string& path);

    Object& Root() { return root; }
    /// The scenes that the file names to load apart from it, `- {apart: scenes/location1/Fire1}`, in its order.
    const std::vector<std::string>& Apart() const { return apart; }

    /// The object that `reference` names when written on `from`. Throws AssetError.
    Object& Resolve(const Node& reference, Object& from);

private:
    std::size_t Index(Object& object);

    void AddChildren(const Node& entries, Object& parent, Scope& scope);
    Object& AddObject(const Node& entry, Object& parent, Scope& scope);
    Object& AddInstance(const std::string& path, const Node& arguments, Object& parent, Scope* outer);
    /// The prefab's text with those arguments worked in, and its file's name as the default name.
    static Node Bound(const std::string& path, const Node& prefab, const Node& arguments);
    struct Binding;
    /// Null for arguments that are not a map.
    Binding* BindingOf(const std::string& path, const Node& prefab, const Node& arguments);
    /// An instance's objects and scopes, with their links among them pointing into these lists; the first of each
    /// are its root and its own scope, whose parent and outer scope are left to each copy.
    struct Piece {
        std::vector<Object> objects;
        std::vector<Scope> scopes;
    };
    /// The objects and scopes made from `firstObject` and `firstScope` on, if they form an instance that can be
    /// copied: nothing in it reaches beyond it.
    std::unique_ptr<Piece> Keep(std::size_t firstObject, std::size_t firstScope) const;
    Object& Copy(const Piece& piece, Object& parent, Scope* outer);
    /// The entry without the keys that shape the tree.
    const Node& SettingsOf(const Node& entry);
    void Apply(const Node& entry, Object& object, Scope& scope);
    Scope& OpenScope(const Node& document, Scope* outer, Object* top);

    Object root;
    std::vector<std::string> apart;
    std::deque<Object> objects;
    std::deque<Scope> scopes;
    /// Made by the first Resolve, when the draft is whole, so that a name is not sought through every object.
    std::optional<Named> named;
    struct Binding {
        Node prefab, arguments, bound;
        int uses = 0;
        /// What an instance drafts, from the second on, so that the rest copy it instead of drafting it again.
        std::unique_ptr<Piece> piece;
    };
    /// By the prefab's and the arguments' own texts: a prefab that is used many times hands its parts the same ones.
    std::map<std::pair<const void*, const void*>, Binding> bindings;
    /// By the entry's own text, which each holds on to: the parts of a prefab serve every instance.
    std::unordered_map<const void*, std::pair<Node, Node>> settingsOf;
    /// Paths with a step up, which may leave an instance, written in overrides and slots drafted so far.
    std::size_t stepsUp = 0;
};
