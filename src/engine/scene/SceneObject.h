#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Scene;

/// Where a new object goes. Without a parent it joins the active scene; what is left out stays as the original has it
/// locally. Position and rotation are in world space.
struct Placement {
    Ref<SceneObject> parent;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
};

enum class Search { ActiveOnly, IncludeInactive };

/// Owes some objects their local transforms, and writes them only when one of those is read: an animator's pose
/// that nothing has looked at since it moved on.
class PendingPose {
public:
    /// Writes the transforms that are owed; then the objects are plain again.
    virtual void Settle() = 0;

protected:
    ~PendingPose() = default;
};

/// A named place in a scene's tree, with a transform. It owns its components and its children.
class SceneObject final : public Owner {
public:
    /// A new, empty and active object.
    static Ref<SceneObject> Create(std::string name, const Placement& placement = {});

    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The names from the top of the scene down, like "/Islands/Base1".
    std::string Path() const;

    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    const std::string& Layer() const { return layer; }
    /// Sets the layer of the whole subtree.
    void SetLayer(const std::string& value);

    Scene& GetScene() const { return *scene; }

    /// The object's own switch.
    bool IsActiveSelf() const { return isActiveSelf; }
    /// Whether it and all its ancestors are switched on, and none is asleep.
    bool IsActive() const { return isActive; }
    /// Runs the creation, enable and disable hooks of the subtree inside the call.
    void SetActive(bool active);

    /// An asleep subtree is inactive, but keeps its own switches, so that whoever put it to sleep and the game, which
    /// may show or hide its parts meanwhile, do not undo each other. Searches still find it. Runs the hooks like
    /// SetActive.
    void SetAsleep(bool asleep);
    bool IsAsleep() const { return isAsleep; }
    /// Whether it and all its ancestors are switched on, asleep or not.
    bool IsSwitchedOn() const;

    /// Removes the subtree at the end of the frame; until then it stays whole.
    void Destroy();
    bool IsDoomed() const { return isDoomed; }

    /// Copies the subtree with its described fields; references within it lead to the copies.
    /// Creation runs inside the call, the first frame later.
    Ref<SceneObject> Clone(const Placement& placement = {}) const;

    // The tree

    /// False for an object at the top of its scene.
    Ref<SceneObject> Parent() const;
    enum class Keep { WorldPlace, LocalPlace };
    /// Appends the object to `newParent`, or with none to the top of its scene.
    void SetParent(Ref<SceneObject> newParent, Keep keep = Keep::WorldPlace);
    /// True also for `ancestor` itself.
    bool IsUnder(const SceneObject& ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject& Child(int index) const { return *children.at(index); }
    /// A snapshot, so the tree may change while it is walked.
    std::vector<Ref<SceneObject>> Children() const;
    /// The first descendant of that name, shallow before deep; "A/B" looks for B under A.
    Ref<SceneObject> Find(std::string_view path) const;

    int SiblingIndex() const;
    /// Clamped, so a large index means last.
    void SetSiblingIndex(int index);

    // The transform

    Vec3 LocalPosition() const {
        SettlePose();
        return localPosition;
    }
    Quat LocalRotation() const {
        SettlePose();
        return localRotation;
    }
    Vec3 LocalScale() const {
        SettlePose();
        return localScale;
    }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const;
    /// The product of the scales above; exact unless a stretched ancestor has a turned child.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);

    Vec3 Forward() const { return Rotation() * Math::forward; }
    void LookAt(Vec3 point);

    const Mat4& WorldMatrix() const;
    Vec3 ToWorld(Vec3 localPoint) const { return WorldMatrix() * Vec4(localPoint, 1); }
    /// An axis that is scaled to nothing gives 0.
    Vec3 ToLocal(Vec3 worldPoint) const;
    /// Changes whenever the world matrix may have, so that what is derived from it can be kept.
    std::uint32_t TransformVersion() const;
    /// Until `source` settles, any read or write of this object's transform, or a world one below it, settles it first.
    void DeferPose(Ref<PendingPose> source);
    /// For the source, as it settles: ends the debt if it is still owed to `source`, and says whether it was.
    bool TakePendingPose(const PendingPose& source) {
        if (pendingPose.Get() != &source)
            return false;
        pendingPose = nullptr;
        return true;
    }

    // Components. `T` may also be a base class or an interface.

    /// Creation runs inside the call if the object is active.
    template <class T, class... Args>
    Ref<T> Add(Args&&... args) {
        T* component = new T(std::forward<Args>(args)...);
        Start(Attach(std::unique_ptr<Component>(component)));
        return component;
    }

    /// False when the object has none.
    template <class T>
    Ref<T> Get() const {
        for (const auto& component : components)
            if (T* match = As<T>(component.get()))
                return match;
        return nullptr;
    }

    /// Throws when the object has none.
    template <class T>
    Ref<T> Require() const {
        const Ref<T> found = Get<T>();
        if (!found)
            ThrowMissing(typeid(T));
        return found;
    }

    /// Looks at this object, then up the tree.
    template <class T>
    Ref<T> GetInParents() const {
        const Ref<T> found = Get<T>();
        return found || !parent ? found : parent->GetInParents<T>();
    }

    /// Those of this object and its descendants, in file order.
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::ActiveOnly) const {
        std::vector<Ref<T>> found;
        for (Component* component : Collect(search))
            if (T* match = As<T>(component))
                found.emplace_back(match);
        return found;
    }

    template <class T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly) const {
        for (Component* component : Collect(search))
            if (T* match = As<T>(component))
                return match;
        return nullptr;
    }

    int ComponentCount() const { return static_cast<int>(components.size()); }
    Component& ComponentAt(int index) const { return *components.at(index); }

private:
    friend class Scene;
    friend class SceneBuilder;
    friend class Lifecycle;

    SceneObject(std::string name, Scene& scene, SceneObject* parent);

    /// These two add without running any hook.
    SceneObject& AddChild(std::string childName);
    Component& Attach(std::unique_ptr<Component> component);
    static void Start(Component& component);

    SceneObject& CopyTree(SceneObject& newParent, std::vector<std::pair<const Owner*, Owner*>>& pairs) const;
    void Place(const Placement& placement);
    std::unique_ptr<SceneObject> Detach();
    /// Brings `isActive` and `scene` of the subtree in line with the parent's.
    void Inherit();
    void MarkMoved();
    void SettlePose() const {
        if (pendingPose) [[unlikely]]
            pendingPose->Settle();
    }
    std::vector<Component*> Collect(Search search) const;
    void CollectInto(std::vector<Component*>& found, Search search) const;
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    std::string name;
    std::string tag;
    std::string layer = "Default";
    Scene* scene;
    /// The scene's hidden root for an object at the top; null only for that root.
    SceneObject* parent;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;

    Vec3 localPosition{0};
    Quat localRotation = Math::noRotation;
    Vec3 localScale{1};
    mutable Mat4 worldMatrix{1};
    mutable std::uint32_t transformVersion = 0;
    mutable bool isMoved = true;
    Ref<PendingPose> pendingPose;

    bool isActiveSelf = true;
    bool isAsleep = false;
    bool isActive = true;
    bool isDoomed = false;
};

/// Clones the object of `original` and returns the copy's component of the same type.
template <class T>
Ref<T> Clone(const Ref<T>& original, const Placement& placement = {}) {
    if constexpr (std::same_as<T, SceneObject>)
        return original->Clone(placement);
    else
        return original->Object().Clone(placement)->template Require<T>();
}
