#pragma once

#include "engine/base/Math.h"
#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/types/Elements.h"
#include "game/types/Ids.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

class Checker;

/// How a bridge stands on a new save.
NAMED_ENUM(BridgeStart, Shut, Open);

/// An emblem chain: where its first boss stands, which keys its saved place, and how many bosses it has.
struct MappedChain {
    static void Describe(Fields<MappedChain>& fields);

    Vec3 first{0};
    int bosses = 0;
    /// Where its first boss stood before the chain was moved: what a save made then holds at its bosses' places goes
    /// with them at the location's start.
    std::optional<Vec3> formerly;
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
    /// For the design tools that lay islands out; the game never changes its map.
    MappedIsland& Place(const std::string& id) { return islands.GetOrAdd(id); }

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

    /// A save made before a chain was moved holds its place in the chain and its bosses' kills under their old
    /// places, which would start it afresh: they go where the bosses stand now. Before any chain reads its place.
    void TakeAlongMovedChains() const;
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
    /// The id of the island that the element's emblem chain stands on; empty without a map or a chain.
    static std::string EmblemChainIsland(ElementType element);

    /// Where a way on land from one point to the other can lead: the zones of the islands on the fewest bridges
    /// between the islands that they lie on, and the strips of those bridges, as far as the islands within `farthest`
    /// of `from`; only the first island's zone when no bridges join them or the goal lies far from every island, and
    /// only the start's surroundings when the start does.
    std::vector<Bounds> WayBetween(Vec3 from, Vec3 to, float farthest = std::numeric_limits<float>::infinity()) const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void MakeIndex() const;
    /// Those whose zones hold the point, or else the nearest within reach of a bridge's end.
    std::vector<std::size_t> IslandsAt(Vec3 point) const;
    void Check(const Checker& checker) const;

    Asset<LocationMap> map;
    /// The map's islands in its order, and for each those that a bridge joins it to, either way; made when first
    /// asked for.
    mutable std::vector<const MappedIsland*> byIndex;
    mutable std::vector<std::vector<std::size_t>> joined;
    /// For each square of the sea, the islands within reach of a point on it, so that a search near the hero never
    /// measures the far ones.
    mutable std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells;
};
