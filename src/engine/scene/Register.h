#pragma once

// What the source file of a component includes to describe it: the macro, and the codecs of fields that point into
// scenes.

#include "engine/data/Fields.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Link.h"
#include "engine/scene/Prefab.h"

#include <optional>

/// Begins the definition of `Type::Describe` and lets scene files name the component.
#define REGISTER_COMPONENT(Type)                                                                                       \
    static_assert(std::derived_from<Type, Component>);                                                                 \
    REGISTER_TYPE(Type)

namespace References {

/// Null for "none" and after a fault.
SceneObject* Read(const Node& node, Reader& reader);
Node Write(const Owner* target);
Owner* Counterpart(Owner* target, const Counterparts& counterparts);
void ReportMissing(const Node& node, const std::type_info& component);
/// Whether the prefab that `node` names is there; the check goes deeper while assets are being checked.
bool ReadPrefab(const Node& node, Reader& reader);

/// Says which top objects of a scene load apart from the rest, such as a location's islands. The check then rejects a
/// plain reference into one from anywhere else, which would dangle once that place is not loaded: a `Link` it must be.
using ApartRule = bool (*)(const SceneObject& top);
/// True, so that a static can register it.
bool SetApart(ApartRule rule);
ApartRule Apart();

/// Where the target of a link stands in a scene that loads apart and is not loaded: its path from the top of that
/// scene and its place in the world, as the scene's file gives them.
struct FarPlace {
    std::string path;
    Vec3 position{0};
};
/// The builder leaves the place of a link's target here when it lies in a scene that loads apart; the link takes it.
void LeaveFarPlace(FarPlace place);
std::optional<FarPlace> TakeFarPlace();

} // namespace References

/// A reference is the name or path of an object; see docs/assets.md.
template <class T>
struct Codec<Ref<T>> {
    static void Read(const Node& node, Ref<T>& ref, Reader& reader) {
        SceneObject* object = References::Read(node, reader);
        if constexpr (std::same_as<T, SceneObject>) {
            ref = object;
        } else {
            ref = object ? object->Get<T>() : nullptr;
            if (object && !ref && !reader.isPartial)
                References::ReportMissing(node, typeid(T));
        }
    }
    static Node Write(const Ref<T>& ref) { return References::Write(dynamic_cast<const Owner*>(ref.Get())); }
    static void Copy(const Ref<T>& from, Ref<T>& to, const Counterparts& counterparts) {
        to = dynamic_cast<T*>(References::Counterpart(dynamic_cast<Owner*>(from.Get()), counterparts));
    }
};

/// Written as a reference is, and checked as one; kept as the target's path from the top of its scene. The target may
/// lie in a scene that the one being read loads apart, where only its place is read.
template <class T>
struct Codec<Link<T>> {
    static void Read(const Node& node, Link<T>& link, Reader& reader) {
        Ref<T> target;
        References::TakeFarPlace();
        const bool wasCrossing = std::exchange(reader.mayCrossParts, true);
        Codec<Ref<T>>::Read(node, target, reader);
        reader.mayCrossParts = wasCrossing;
        if (const std::optional<References::FarPlace> place = References::TakeFarPlace(); place && !target)
            link = Link<T>(place->path, place->position);
        else if constexpr (std::same_as<T, SceneObject>)
            link = target ? Link<T>(target->Path(), target->Position()) : Link<T>();
        else
            link = target ? Link<T>(target->Object().Path(), target->Object().Position()) : Link<T>();
    }
    static Node Write(const Link<T>& link) { return link.IsSet() ? Node::Scalar(link.Path()) : Node(); }
};

template <class T>
struct Codec<Prefab<T>> {
    static void Read(const Node& node, Prefab<T>& prefab, Reader& reader) {
        prefab = References::ReadPrefab(node, reader) ? Prefab<T>(node.Text()) : Prefab<T>();
        if constexpr (!std::same_as<T, SceneObject>)
            if (prefab && Checker::IsChecking() && !PrefabRoot(prefab.Path()).template Get<T>())
                References::ReportMissing(node, typeid(T));
    }
    static Node Write(const Prefab<T>& prefab) { return prefab ? Node::Scalar(prefab.Path()) : Node(); }
};

template <>
struct Codec<Actions> {
    static void Read(const Node& node, Actions& actions, Reader& reader);
    static Node Write(const Actions& actions);
    static void Copy(const Actions& from, Actions& to, const Counterparts& counterparts);
};
