/*
 * Keeps the tree of objects: who owns whom, where each stands in the world and which parts are
 * active. Changes flow down from a parent: Inherit hands on the scene and the active state,
 * MarkMoved the need for a new matrix. World matrices are worked out on demand, the parents'
 * first. Switching, cloning or moving to another parent brings the whole subtree into its new
 * state before Lifecycle is told to refresh it. A scene's root has no parent, and the methods that
 * switch, place or move an object need one.
 */
#include "engine/scene/SceneObject.h"

#include "engine/base/Strings.h"
#include "engine/data/Fields.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

SceneObject& ParentFor(const Placement& placement) {
    return placement.parent ? *placement.parent : Scenes::Active()->Root();
}

// A flattened axis has no inverse, so it gives 0: (6, 4, 5) by (2, 0, 1) is (3, 0, 5).
Vec3 DivideOrZero(Vec3 value, Vec3 by) {
    return {by.x == 0 ? 0 : value.x / by.x, by.y == 0 ? 0 : value.y / by.y, by.z == 0 ? 0 : value.z / by.z};
}

// Breadth first, so that a Door right below the top wins over one deeper in an earlier branch; the
// top itself is not compared.
const SceneObject* FindDescendant(const SceneObject& top, std::string_view name) {
    std::vector<const SceneObject*> queue{&top};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (int i = 0; i < queue[next]->ChildCount(); ++i) {
            const SceneObject* child = &queue[next]->Child(i);
            if (child->Name() == name)
                return child;
            queue.push_back(child);
        }
    }
    return nullptr;
}

} // namespace

void Component::SetEnabled(bool enabled) {
    if (std::exchange(isEnabled, enabled) != enabled && object && !object->IsActive())
        OnSwitchedWhileInactive();
    if (object)
        Lifecycle::Refresh(*this);
}

void Component::Destroy() {
    Lifecycle::DestroyLater(*this);
}

Ref<SceneObject> SceneObject::Create(std::string name, const Placement& placement) {
    SceneObject& object = ParentFor(placement).AddChild(std::move(name));
    object.Place(placement);
    return &object;
}

SceneObject::SceneObject(std::string name, Scene& scene, SceneObject* parent)
    : name(std::move(name)), scene(&scene), parent(parent) {
    if (parent) {
        layer = parent->layer;
        isActive = parent->isActive;
    }
}

SceneObject::~SceneObject() {
    // No destructor below may reach a half-destroyed neighbour through a Ref.
    EndLifetime();
    for (const auto& component : components)
        component->EndLifetime();
    children.clear();
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : "";
}

void SceneObject::SetLayer(const std::string& value) {
    layer = value;
    for (const auto& child : children)
        child->SetLayer(value);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(isActiveSelf, active) == active)
        return;
    // The state in effect stays as it was, which happens only while a parent is inactive or the
    // object sleeps. The components are then told directly, as no refresh follows.
    if (isActive == (active && !isAsleep && parent->isActive)) {
        for (Component* component : Collect(Search::IncludeInactive))
            component->OnSwitchedWhileInactive();
        return;
    }
    Inherit();
    Lifecycle::Refresh(*this);
}

void SceneObject::SetAsleep(bool asleep) {
    // Sleep is kept apart from the object's own switch, so waking an object that was switched off
    // leaves it off.
    if (std::exchange(isAsleep, asleep) == asleep || isActive == (isActiveSelf && !asleep && parent->isActive))
        return;
    Inherit();
    Lifecycle::Refresh(*this);
}

bool SceneObject::IsSwitchedOn() const {
    for (const SceneObject* object = this; object; object = object->parent)
        if (!object->isActiveSelf)
            return false;
    return true;
}

// Reads the parent's results, so the parent must be up to date first; the children come after this
// object for the same reason.
void SceneObject::Inherit() {
    scene = parent->scene;
    isActive = isActiveSelf && !isAsleep && parent->isActive;
    for (const auto& child : children)
        child->Inherit();
}

void SceneObject::Destroy() {
    if (!std::exchange(isDoomed, true))
        Lifecycle::DestroyLater(*this);
}

Ref<SceneObject> SceneObject::Clone(const Placement& placement) const {
    SceneObject& newParent = ParentFor(placement);
    if (newParent.IsUnder(*this))
        throw std::logic_error(fmt::format("{} cannot be cloned into itself", Path()));

    std::vector<std::pair<const Owner*, Owner*>> pairs;
    SceneObject& copy = CopyTree(newParent, pairs);
    const Counterparts counterparts(pairs.begin(), pairs.end());
    // Runs once every copy exists, so that a reference within the tree can be turned to its copy
    // whatever the order. CopyTree has already set the objects' own fields.
    for (const auto& [from, to] : pairs)
        if (typeid(*from) != typeid(SceneObject))
            TypeInfo::Of(*from).fields().Copy(dynamic_cast<const void*>(from), dynamic_cast<void*>(to), counterparts);

    copy.Place(placement);
    copy.Inherit();
    Lifecycle::Refresh(copy);
    return &copy;
}

SceneObject& SceneObject::CopyTree(SceneObject& newParent, std::vector<std::pair<const Owner*, Owner*>>& pairs) const {
    SceneObject& copy = newParent.AddChild(name);
    copy.tag = tag;
    copy.layer = layer;
    copy.isActiveSelf = isActiveSelf;
    // Through the getters, as a deferred pose may not have reached the fields yet.
    copy.localPosition = LocalPosition();
    copy.localRotation = LocalRotation();
    copy.localScale = LocalScale();
    pairs.emplace_back(this, &copy);
    for (const auto& component : components) {
        auto* made = static_cast<Component*>(TypeInfo::Of(*component).create());
        // The flag is set directly, since SetEnabled would refresh a component whose fields are
        // not copied yet.
        copy.Attach(std::unique_ptr<Component>(made)).isEnabled = component->isEnabled;
        pairs.emplace_back(component.get(), made);
    }
    for (const auto& child : children)
        if (!child->isDoomed)
            child->CopyTree(copy, pairs);
    return copy;
}

void SceneObject::Place(const Placement& placement) {
    if (placement.position)
        SetPosition(*placement.position);
    if (placement.rotation)
        SetRotation(*placement.rotation);
}

SceneObject& SceneObject::AddChild(std::string childName) {
    return *children.emplace_back(new SceneObject(std::move(childName), *scene, this));
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object = this;
    return *components.emplace_back(std::move(component));
}

void SceneObject::Start(Component& component) {
    Lifecycle::Refresh(component);
}

Ref<SceneObject> SceneObject::Parent() const {
    return parent && parent->parent ? parent : nullptr;
}

void SceneObject::SetParent(Ref<SceneObject> newParent, Keep keep) {
    SceneObject& target = newParent ? *newParent : scene->Root();
    if (target.IsUnder(*this))
        throw std::logic_error(fmt::format("{} cannot become its own descendant", Path()));
    // Read before the move, while the old parent still applies.
    const Placement place{.position = Position(), .rotation = Rotation()};
    const Vec3 scale = WorldScale();

    auto self = Detach();
    target.children.push_back(std::move(self));
    parent = &target;
    MarkMoved();
    if (keep == Keep::WorldPlace) {
        Place(place);
        // World scale 2 under a target of scale 4 becomes 0.5.
        SetLocalScale(DivideOrZero(scale, target.WorldScale()));
    }
    Inherit();
    Lifecycle::TellTreeChanged(*this, keep == Keep::WorldPlace);
    Lifecycle::Refresh(*this);
}

// Leaves the parent pointer as it was, which SetSiblingIndex relies on. The caller then holds the
// only ownership and must put the object back into a list, or it is freed.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    const auto place = parent->children.begin() + SiblingIndex();
    auto self = std::move(*place);
    parent->children.erase(place);
    return self;
}

bool SceneObject::IsUnder(const SceneObject& ancestor) const {
    // An object counts as under itself, so Clone and SetParent refuse it as its own parent too.
    return this == &ancestor || (parent && parent->IsUnder(ancestor));
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> snapshot;
    for (const auto& child : children)
        snapshot.emplace_back(child.get());
    return snapshot;
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    const SceneObject* found = this;
    // Each step may lie at any depth below the last. Empty steps are passed over, so "/A//B" is
    // the same as "A/B" and an empty path gives the object itself.
    for (const std::string_view step : Strings::Split(path, '/'))
        if (found && !step.empty())
            found = FindDescendant(*found, step);
    return const_cast<SceneObject*>(found);
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent->children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto self = Detach();
    // The object is out of the list here: of three children two are left, so index 5 becomes 2,
    // the end.
    parent->children.insert(parent->children.begin() + Math::Clamp(index, 0, parent->ChildCount()), std::move(self));
    Lifecycle::TellTreeChanged(*this, true);
}

void SceneObject::SetLocalPosition(Vec3 position) {
    // Settled before the write, so that the new position is compared with the current one and
    // stays.
    SettlePose();
    if (std::exchange(localPosition, position) != position)
        MarkMoved();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    SettlePose();
    if (std::exchange(localRotation, rotation) != rotation)
        MarkMoved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    SettlePose();
    if (std::exchange(localScale, scale) != scale)
        MarkMoved();
}

void SceneObject::MarkMoved() {
    // The descendants of a marked object are marked already: reading a matrix clears the ancestors first.
    if (std::exchange(isMoved, true))
        return;
    for (const auto& child : children)
        child->MarkMoved();
}

// Each reads its ancestors before itself, since reading one may settle a pose that this object is part of.

Quat SceneObject::Rotation() const {
    if (!parent)
        return LocalRotation();
    const Quat above = parent->Rotation();
    return above * LocalRotation();
}

Vec3 SceneObject::WorldScale() const {
    if (!parent)
        return LocalScale();
    const Vec3 above = parent->WorldScale();
    return above * LocalScale();
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(parent->ToLocal(position));
}

void SceneObject::SetRotation(Quat rotation) {
    // World is above * local, so local is the inverse of above times world; for a unit quaternion
    // the conjugate is that inverse. Normalized, as rounding would otherwise build up.
    SetLocalRotation(glm::normalize(glm::conjugate(parent->Rotation()) * rotation));
}

void SceneObject::LookAt(Vec3 point) {
    if (const Vec3 direction = Math::Normalize(point - Position()); direction != Vec3(0))
        SetRotation(Math::LookRotation(direction));
}

const Mat4& SceneObject::WorldMatrix() const {
    if (isMoved) {
        if (parent) {
            const Mat4& above = parent->WorldMatrix();
            SettlePose();
            worldMatrix = above * Math::Compose(localPosition, localRotation, localScale);
        } else {
            SettlePose();
            worldMatrix = Math::Compose(localPosition, localRotation, localScale);
        }
        // By now the ancestors are clear too, which is what lets MarkMoved stop at an object
        // already marked.
        isMoved = false;
        ++transformVersion;
    }
    return worldMatrix;
}

Vec3 SceneObject::ToLocal(Vec3 worldPoint) const {
    // Undoes the levels from the top down. An unrotated top object at x 10 with scale 2 turns
    // world x 14 into (14 - 10) / 2 = 2; an axis of scale 0 gives 0.
    const Vec3 inParent = parent ? parent->ToLocal(worldPoint) : worldPoint;
    SettlePose();
    return DivideOrZero(glm::conjugate(localRotation) * (inParent - localPosition), localScale);
}

void SceneObject::DeferPose(Ref<PendingPose> source) {
    pendingPose = std::move(source);
    // So that a world read anywhere below comes up through this object.
    MarkMoved();
}

std::uint32_t SceneObject::TransformVersion() const {
    // Brings the matrix up to date first, as the count rises there; several moves between two
    // reads count once.
    WorldMatrix();
    return transformVersion;
}

std::vector<Component*> SceneObject::Collect(Search search) const {
    std::vector<Component*> found;
    CollectInto(found, search);
    return found;
}

void SceneObject::CollectInto(std::vector<Component*>& found, Search search) const {
    // The object's own state is not looked at, only its children's switches; a child switched off
    // is left out with all below it unless inactive ones are asked for.
    for (const auto& component : components)
        found.push_back(component.get());
    for (const auto& child : children)
        if (child->isActiveSelf || search == Search::IncludeInactive)
            child->CollectInto(found, search);
}

void SceneObject::ThrowMissing(const std::type_info& type) const {
    throw std::logic_error(fmt::format("{} has no {}", Path(), TypeName(type)));
}
