#pragma once

#include "engine/base/Color.h"
#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/data/Assets.h"

#include <functional>
#include <optional>
#include <unordered_map>

/// What is known while a file is read into fields.
struct Reader {
    /// Finds the scene object that a reference names, or reports why not. Empty outside scenes and prefabs.
    std::function<Owner*(const Node& reference)> findObject;
    /// The scene or prefab being read.
    std::string document;
    /// A prefab checked on its own, whose instances may yet supply what is missing.
    bool isPartial = false;
    /// The reference being read may name a place that loads apart from its own (see References::SetApart).
    bool mayCrossParts = false;

    /// Reports a node of another kind.
    bool Expect(const Node& node, Node::Kind kind) const;
};

/// While a subtree is cloned: the counterpart of each of its objects and components.
using Counterparts = std::unordered_map<const Owner*, Owner*>;

/// How values of type `T` stand in asset files. A specialisation has
///
///     static void Read(const Node& node, T& value, Reader& reader);   // reports with Assets::Fault
///     static Node Write(const T& value);
///
/// and, only if assignment would not do because the value holds references or cannot be copied,
///
///     static void Copy(const T& from, T& to, const Counterparts& counterparts);
template <class T>
struct Codec;

template <class T>
void CopyValue(const T& from, T& to, const Counterparts& counterparts) {
    if constexpr (requires { Codec<T>::Copy(from, to, counterparts); })
        Codec<T>::Copy(from, to, counterparts);
    else
        to = from;
}

/// Reads one value by itself; a null node gives `fallback`.
template <class T>
T ReadValue(const Node& node, T fallback = {}) {
    Reader reader;
    if (!node.IsNull())
        Codec<T>::Read(node, fallback, reader);
    return fallback;
}

/// Declares the codec of a type whose Read and Write are defined in a source file.
#define DECLARE_CODEC(Type)                                                                                            \
    template <>                                                                                                        \
    struct Codec<Type> {                                                                                               \
        static void Read(const Node& node, Type& value, Reader& reader);                                               \
        static Node Write(const Type& value);                                                                          \
    }

DECLARE_CODEC(bool);
DECLARE_CODEC(int);
DECLARE_CODEC(std::int64_t);
DECLARE_CODEC(float);
DECLARE_CODEC(double);
DECLARE_CODEC(std::string);
DECLARE_CODEC(Node);
/// A vector is a list of its components, or one number for all of them.
DECLARE_CODEC(Vec2);
DECLARE_CODEC(Vec3);
DECLARE_CODEC(Vec4);
/// "#RRGGBB", "#RRGGBBAA", [r, g, b], [r, g, b, a], or a name from the palette with an optional opacity: "ink 0.5".
DECLARE_CODEC(Color);

/// The named colours of `assets/theme/Palette.yaml`.
namespace Palette {
std::optional<Color> Find(std::string_view name);
/// Throws for an unknown name.
Color Get(std::string_view name);
} // namespace Palette

std::optional<int> ReadEnum(const Node& node, const EnumTable& table);

template <NamedEnum E>
struct Codec<E> {
    static void Read(const Node& node, E& value, Reader&) {
        if (const auto number = ReadEnum(node, EnumTable::Of<E>()))
            value = static_cast<E>(*number);
    }
    static Node Write(E value) { return Node::Scalar(EnumName(value)); }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const Node& node, std::optional<T>& value, Reader& reader) {
        Codec<T>::Read(node, value.emplace(), reader);
    }
    static Node Write(const std::optional<T>& value) { return value ? Codec<T>::Write(*value) : Node(); }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const Counterparts& counterparts) {
        if (from)
            CopyValue(*from, to.emplace(), counterparts);
        else
            to.reset();
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Node& node, std::vector<T>& values, Reader& reader) {
        if (!reader.Expect(node, Node::Kind::List))
            return;
        values.clear();
        // An empty item is a prefab parameter that was left out.
        for (const Node& item : node.Items())
            if (!item.IsNull())
                Codec<T>::Read(item, values.emplace_back(), reader);
    }
    static Node Write(const std::vector<T>& values) {
        std::vector<Node> items;
        for (const T& value : values)
            items.push_back(Codec<T>::Write(value));
        return Node::List(std::move(items));
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const Counterparts& counterparts) {
        to.clear();
        for (const T& value : from)
            CopyValue(value, to.emplace_back(), counterparts);
    }
};

template <class Key, class Value>
struct Codec<OrderedMap<Key, Value>> {
    using Map = OrderedMap<Key, Value>;

    static void Read(const Node& node, Map& map, Reader& reader) {
        if (!reader.Expect(node, Node::Kind::Map))
            return;
        map.clear();
        for (const auto& [keyNode, valueNode] : node.Entries()) {
            Key key{};
            Codec<Key>::Read(keyNode, key, reader);
            Codec<Value>::Read(valueNode, map.Set(key, Value()), reader);
        }
    }
    static Node Write(const Map& map) {
        std::vector<Node::Entry> entries;
        for (const auto& [key, value] : map)
            entries.emplace_back(Codec<Key>::Write(key), Codec<Value>::Write(value));
        return Node::Map(std::move(entries));
    }
    static void Copy(const Map& from, Map& to, const Counterparts& counterparts) {
        to.clear();
        for (const auto& [key, value] : from)
            CopyValue(value, to.GetOrAdd(key), counterparts);
    }
};

/// The word that empties a reference which a prefab had set.
inline constexpr std::string_view noReference = "none";

template <class T>
struct Codec<Asset<T>> {
    static void Read(const Node& node, Asset<T>& asset, Reader& reader) {
        if (reader.Expect(node, Node::Kind::Scalar))
            asset = node.Text() == noReference ? Asset<T>() : Asset<T>(node.Text());
    }
    static Node Write(const Asset<T>& asset) { return asset ? Node::Scalar(asset.Path()) : Node(); }
};
