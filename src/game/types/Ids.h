#pragma once

#include "engine/data/Codec.h"
#include "game/types/Elements.h"

#include <compare>
#include <functional>
#include <string>

template <class T>
class Fields;

/// One boss in an element's chain of emblem bosses.
struct EmblemBossID {
    static void Describe(Fields<EmblemBossID>& fields);

    ElementType elementType = ElementType::Fire;
    /// Counts from 0; -1 stands for no boss.
    int index = 0;

    bool operator==(const EmblemBossID&) const = default;
};

/// A text that names one thing of a kind, and cannot be mixed up with the id of another kind.
template <class Kind>
struct TextID {
    TextID() = default;
    TextID(std::string text) : value(std::move(text)) {}
    TextID(const char* text) : value(text) {}

    auto operator<=>(const TextID&) const = default;

    std::string value;
};

/// Such as "Base1" or "Fire3".
using IslandID = TextID<struct IslandIDKind>;
/// Such as "fire_mantle". It is also the key of the upgrade's saved level.
using ElementalUpgradeID = TextID<struct ElementalUpgradeIDKind>;

template <class Kind>
struct Codec<TextID<Kind>> {
    static void Read(const Node& node, TextID<Kind>& id, Reader& reader) {
        Codec<std::string>::Read(node, id.value, reader);
    }
    static Node Write(const TextID<Kind>& id) { return Codec<std::string>::Write(id.value); }
};

template <class Kind>
struct std::hash<TextID<Kind>> {
    std::size_t operator()(const TextID<Kind>& id) const { return std::hash<std::string>()(id.value); }
};

template <class Kind>
struct fmt::formatter<TextID<Kind>> : formatter<string_view> {
    auto format(const TextID<Kind>& id, auto& context) const {
        return formatter<string_view>::format(id.value, context);
    }
};
