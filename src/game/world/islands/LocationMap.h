#pragma once

#include "engine/base/Math.h"
#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/types/Elements.h"
#include "game/types/Ids.h"

class Checker;

/// How a bridge stands on a new save.
NAMED_ENUM(BridgeStart, Shut, Open);

/// An emblem chain: where its first boss stands, which keys its saved place, and how many bosses it has.
struct MappedChain {
    static void Describe(Fields<MappedChain>& fields);

    Vec3 first{0};
    int bosses = 0;
};

/// One island as the location's map lists it.
struct MappedIsland {
    static void Describe(Fields<MappedIsland>& fields);

    int floor = 0;
    /// Its zone on the sea, in x and z.
    Vec2 middle{0}, radii{0};
    /// The islands that its bridges lead to.
    OrderedMap<std::string, BridgeStart> bridges;
    /// The path of its pipe from the top of the scene, "/Fire1/FirePipe"; empty for none.
    std::string pipe;
    OrderedMap<ElementType, MappedChain> emblems;
};

/// A location's islands as data, so that whatever reads an island from afar needs none of its objects loaded.
class LocationMap : public Owner {
public:
    static void Describe(Fields<LocationMap>& fields);

    const OrderedMap<std::string, MappedIsland>& Islands() const { return islands; }

private:
    OrderedMap<std::string, MappedIsland> islands;
};

/// A pipe known by its island and floor, loaded or not.
struct MappedPipe {
    IslandID island;
    int floor = 0;
    std::string path;
};

/// Holds the location's map and answers from it. A scene without one, such as a showcase, has all of itself loaded,
/// so there the answers come from its live objects. The check holds the map to the scene.
class IslandsMap : public Component, public Singleton<IslandsMap> {
public:
    static void Describe(Fields<IslandsMap>& fields);

    /// The islands that the map lists, by id; null without a map.
    static const OrderedMap<std::string, MappedIsland>* Islands();
    /// In the map's order, or in the order of their creation.
    static std::vector<MappedPipe> Pipes(int floor);
    /// How each bridge to the island stands on a new save; empty if none leads there.
    static std::vector<BridgeStart> BridgesTo(const IslandID& island);
    /// The island that a path from the top of the scene leads into, "/Fire1/Boar" into Fire1, as an island's top
    /// object bears its id; empty without a map or for a path that it does not list.
    static std::string IslandOf(std::string_view path);
    /// The element's emblem chain, wherever it stands; null without a map or a chain.
    static const MappedChain* EmblemChain(ElementType element);

private:
    void OnCreate() override;
    void Check(const Checker& checker) const;

    Asset<LocationMap> map;
};
