/*
 * Describes the tables of expected minutes and provides the operations that work on them. One
 * condenses the rows per spawner into a first and a last minute per island, one scales the minutes
 * of all rows, and one copies them to the spawners in the scenes. The first two write into the
 * loaded tables through Edited, while the third only reads its table and changes the spawners.
 */
#include "game/simulators/design/ExpectedMinutes.h"

#include "engine/data/Operations.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/hero/spawners/EnemySpawner.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace {

/// The tools edit the designers' tables in place, which the game itself never does; the tool runner writes them back.
template <class T>
T& Edited(const Asset<T>& asset) {
    // Writing through this cast is defined only as long as the table object itself was not created
    // const.
    return const_cast<T&>(*asset);
}

/// Far past the last age's start.
constexpr int mostMinute = 100'000;

} // namespace

void SpawnerETMData::Describe(Fields<SpawnerETMData>& fields) {
    fields.Required("minute", &SpawnerETMData::minute, Within(0, mostMinute));
    fields.Optional("islandIndex", &SpawnerETMData::islandIndex, Within(0, 1000));
    fields.Optional("spawnerType", &SpawnerETMData::spawnerType);
}

REGISTER_TYPE(SpawnersIndexETM) {
    fields.Optional("spawnersIndexETMData", &SpawnersIndexETM::spawnersIndexETMData);
}

void IslandsETM::Describe(Fields<IslandsETM>& fields) {
    fields.Required("firstSpawnerMin", &IslandsETM::firstSpawnerMin, Within(0, mostMinute));
    fields.Required("BossSpawnerMin", &IslandsETM::BossSpawnerMin, Within(0, mostMinute));
}

REGISTER_TYPE(IslandsETMData) {
    fields.Optional("islandsETMDict", &IslandsETMData::islandsETMDict);
}

void SpawnerStats::Describe(Fields<SpawnerStats>& fields) {
    fields.Required("hp", &SpawnerStats::hp, Within(0, 1e36));
    fields.Required("dps", &SpawnerStats::dps, Within(0, 1e36));
}

REGISTER_TYPE(MetaSpawnerStatsPerMinute) {
    fields.Optional("metaSpawnerStatsDict", &MetaSpawnerStatsPerMinute::metaSpawnerStatsDict);
}

REGISTER_COMPONENT(ETMFromOldToNewConverter) {
    fields.Required("oldData", &ETMFromOldToNewConverter::oldData);
    fields.Required("newData", &ETMFromOldToNewConverter::newData);
}

REGISTER_OPERATIONS(ETMFromOldToNewConverter) {
    operations.Add("Convert", &ETMFromOldToNewConverter::Convert);
}

REGISTER_COMPONENT(ETMStretcher) {
    fields.Required("SpawnersIndexEtm", &ETMStretcher::SpawnersIndexEtm);
}

REGISTER_OPERATIONS(ETMStretcher) {
    operations.Add("StretchETM", &ETMStretcher::StretchETM, {"coef"});
}

REGISTER_COMPONENT(SetETMByIndex) {
    fields.Required("SpawnersIndexEtm", &SetETMByIndex::SpawnersIndexEtm);
}

REGISTER_OPERATIONS(SetETMByIndex) {
    operations.Add("SetETMByIndexByCurrentData", &SetETMByIndex::SetETMByIndexByCurrentData);
}

void ETMFromOldToNewConverter::Convert() {
    OrderedMap<int, IslandsETM>& islands = Edited(newData).islandsETMDict;
    // The old contents go first, so islands that no longer have a row disappear and a second run
    // gives the same result.
    islands = {};
    std::set<int> indexes;
    for (const auto& [index, row] : oldData->spawnersIndexETMData)
        indexes.insert(row.islandIndex);
    for (const int island : indexes) {
        std::vector<int> minutes;
        for (const auto& [index, row] : oldData->spawnersIndexETMData)
            if (row.islandIndex == island)
                minutes.push_back(row.minute);
        std::ranges::stable_sort(minutes);
        // The island number came from one of these rows, so `minutes` holds at least one. Minutes
        // of 40, 10 and 25 give 10 and 40; a single row gives the same minute twice. The boss
        // minute is simply the latest, whatever the row's spawner type.
        islands.Set(island, {.firstSpawnerMin = minutes.front(), .BossSpawnerMin = minutes.back()});
    }
}

// Works on the stored minutes, so repeated calls multiply. Rounding down loses the fraction for
// good: 25 stretched by 1.5 becomes 37, and shrinking that by the same factor gives 24.
void ETMStretcher::StretchETM(float coef) {
    for (auto& [index, row] : Edited(SpawnersIndexEtm).spawnersIndexETMData)
        row.minute = static_cast<int>(std::floor(static_cast<float>(row.minute) * coef));
}

void SetETMByIndex::SetETMByIndexByCurrentData() {
    const auto& rows = SpawnersIndexEtm->spawnersIndexETMData;
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>()) {
        // The first spawner without a row ends the run with its path and number in the message.
        // Spawners visited before it have already received their minutes.
        if (!rows.Contains(spawner->indexNumber))
            throw std::out_of_range(fmt::format("{} has the index number {}, which {} has no row for",
                                                spawner->Object().Path(), spawner->indexNumber,
                                                SpawnersIndexEtm.Path()));
        spawner->minute = rows.At(spawner->indexNumber).minute;
    }
}
