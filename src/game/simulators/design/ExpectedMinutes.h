#pragma once

#include "engine/base/Enum.h"
#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"

// The expected minutes of play at which a player reaches each spawner and island, which the balance is tuned
// against, and the designers' tools that keep them.

NAMED_ENUM(SpawnerType, FirstOnIsland, Intermediate, Boss);

struct SpawnerETMData {
    static void Describe(Fields<SpawnerETMData>& fields);

    int minute = 0;
    int islandIndex = 0;
    /// For the designers; no tool reads it.
    SpawnerType spawnerType = SpawnerType::Intermediate;
};

/// Each spawner's expected minute, by its index number.
class SpawnersIndexETM : public Owner {
public:
    static void Describe(Fields<SpawnersIndexETM>& fields);

    OrderedMap<int, SpawnerETMData> spawnersIndexETMData;
};

struct IslandsETM {
    static void Describe(Fields<IslandsETM>& fields);

    int firstSpawnerMin = 0;
    /// The island's latest spawner, its boss.
    int BossSpawnerMin = 0;
};

/// Each island's first and boss minute, by island index.
class IslandsETMData : public Owner {
public:
    static void Describe(Fields<IslandsETMData>& fields);

    OrderedMap<int, IslandsETM> islandsETMDict;
};

struct SpawnerStats {
    static void Describe(Fields<SpawnerStats>& fields);

    double hp = 0;
    double dps = 0;
};

/// The designers' reference strengths of enemies by minute. Nothing reads it yet.
class MetaSpawnerStatsPerMinute : public Owner {
public:
    static void Describe(Fields<MetaSpawnerStatsPerMinute>& fields);

    OrderedMap<int, SpawnerStats> metaSpawnerStatsDict;
};

/// Builds the per-island table from the per-spawner one.
class ETMFromOldToNewConverter : public Component {
public:
    static void Describe(Fields<ETMFromOldToNewConverter>& fields);

    void Convert();

    Asset<SpawnersIndexETM> oldData;
    Asset<IslandsETMData> newData;
};

/// Scales every minute of a per-spawner table.
class ETMStretcher : public Component {
public:
    static void Describe(Fields<ETMStretcher>& fields);

    /// Each minute times `coef`, rounded down.
    void StretchETM(float coef);

    Asset<SpawnersIndexETM> SpawnersIndexEtm;
};

/// Copies a per-spawner table into the minutes of the scene's spawners.
class SetETMByIndex : public Component {
public:
    static void Describe(Fields<SetETMByIndex>& fields);

    /// Throws for a spawner whose index number has no row; those before it keep their new minutes.
    void SetETMByIndexByCurrentData();

    Asset<SpawnersIndexETM> SpawnersIndexEtm;
};
