#pragma once

#include "engine/base/Math.h"
#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

class LocationMap;
class SpawnersIndexETM;

// A location's islands laid out from a short table: their files, their line in the location's map and their spawners'
// rows of the minutes' table. What the table leaves to the simulators, a spawner's health and damage, stays out.

/// A group of an island's road, or its boss.
struct LaidSpawner {
    static void Describe(Fields<LaidSpawner>& fields);

    std::string name;
    /// In prefabs/enemies/.
    std::string enemy;
    std::string preset = "Single";
    float coef = 3;
    float hpBonusRatio = 0;
    int zone = 3;
    /// For those that shoot; 0 keeps the prefab's.
    float reach = 0;
    /// From the island's middle, where the designer puts it instead of the road's turn, such as a shooter kept out of
    /// reach of the groups beside it, or a boss kept off the walk to the bridges beyond.
    std::optional<Vec2> at;
};

/// The island's element's ten emblem bosses, each at its own minute.
struct LaidChain {
    static void Describe(Fields<LaidChain>& fields);

    std::string enemy = "Ogre";
    float coef = 1;
    std::vector<int> minutes;
    /// How far the island's groups, its boss and its spawner pieces keep from the chain, so that the hero fights its
    /// bosses alone and rests beside it unhurt; 0 leaves them where the road puts them.
    float room = 0;
    /// From the island's middle, where the designer stands it instead of the road's far part: in a corner away from
    /// the walks between the bridges and from the groups, which the hero crosses before its minutes.
    std::optional<Vec2> at;
    /// Where it stood before it was given its `at`: a save made then holds its bosses under that place, and takes them
    /// along (the map's `formerly`).
    std::optional<Vec2> movedFrom;
};

/// Ten bosses, each of whom brings a richer obstacle when he falls; a pair's boss and obstacle share its minute.
struct LaidObstacles {
    static void Describe(Fields<LaidObstacles>& fields);

    std::string enemy = "Golem";
    /// In prefabs/enemies/, and the currency that each obstacle pays besides what its health brings.
    std::string obstacle = "Ore";
    std::string currency = "Food";
    float coef = 1;
    float obstacleCoef = 1;
    std::vector<int> minutes;
};

/// Anything else that stands on the island where the designer puts it: a building spot, a toll, a gate, a goblin. One
/// with a `minute` is a spawner, such as a control panel's guard: it gets the next index number and a row of the
/// minutes' table, and the simulator writes its strengths.
struct LaidPiece {
    static void Describe(Fields<LaidPiece>& fields);

    std::string name;
    std::string prefab;
    /// From the island's middle, and the yaw.
    Vec2 at{0};
    float yaw = 0;
    /// The prefab's parameters as a scene writes them between braces, "cost: 500".
    std::string with;
    /// Further components of the object, as a scene writes them after its `with`, "UnlockButton: {cost: 5}".
    std::string components;
    /// The circle kept free of groves.
    float clear = 3;
    std::optional<int> minute;
    float coef = 3;
};

/// An island's pipe. With an element it is built once the hero brings three elementies, the first of that element;
/// without one it stands built, so that the floor's pipes have a way home.
struct LaidPipe {
    static void Describe(Fields<LaidPipe>& fields);

    std::string element;
};

struct LaidIsland {
    static void Describe(Fields<LaidIsland>& fields);

    /// A line about it, the comment over its file.
    std::string about;
    /// The element whose enemies stand there, and the palette and groves it takes unless `look` says otherwise.
    std::string element = "Base";
    std::string look;
    int floor = 0;
    Vec2 middle{0}, radii{10};
    int seed = 1;
    int groves = 5;
    /// Its place in the location, from 0 at the hub in the order that the chain opens them.
    int islandIndex = 0;
    /// The island whose bridge leads here, and the task whose collection opens it.
    std::string from;
    std::string task;
    /// The minutes of its first spawner and of its boss; its spawners fill the first two thirds between them.
    int firstMinute = 0;
    int bossMinute = 0;
    /// In prefabs/scenery/.
    std::vector<std::string> scenery;
    std::vector<LaidSpawner> spawners;
    std::optional<LaidSpawner> boss;
    std::optional<LaidChain> emblems;
    /// Where the road ends in them, as at an emblem chain; an island has one chain at most.
    std::optional<LaidObstacles> obstacles;
    std::vector<LaidPiece> pieces;
    std::optional<LaidPipe> pipe;
};

/// The table: where the files go and the islands in the order they open.
class LocationLayout : public Owner {
public:
    static void Describe(Fields<LocationLayout>& fields);

    /// The folder of the island files, "scenes/location2".
    std::string folder;
    /// The file that names them to load apart, which the location includes.
    std::string list;
    /// The index number of the first spawner laid out; the rest follow.
    int firstIndex = 1;
    OrderedMap<std::string, LaidIsland> islands;
};

/// Writes the islands of its table, with --write their map lines and minutes' rows too (docs/world.md).
class LayoutGenerator : public Component {
public:
    static void Describe(Fields<LayoutGenerator>& fields);

    /// Every island's file and the list; returns the files written.
    std::string Generate();
    /// The text of one island's file, as Generate writes it.
    std::string IslandText(const std::string& id) const;

    Asset<LocationLayout> layout;
    Asset<LocationMap> map;
    Asset<SpawnersIndexETM> spawnersIndexEtm;

private:
    struct Placed;
    Placed Place(const std::string& id) const;
};
