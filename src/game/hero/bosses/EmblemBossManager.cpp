/*
 * Keeps the emblem boss chains of a location and answers how far each element's chain has been
 * fought. Chains enter through Add, at creation or later when an island loads, and each query
 * turns first to the loaded chain that ChainOf finds. If none is loaded, the islands' map and the
 * save answer instead. The counter text, the doubloon rate and the defeat checks all rest on the
 * one count from GetDefeatedEmblemBossAmount.
 */
#include "game/hero/bosses/EmblemBossManager.h"

#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/bosses/BossChains.h"
#include "game/world/islands/LocationMap.h"

REGISTER_COMPONENT(EmblemBossManager) {}

void EmblemBossManager::OnCreate() {
    Service<EmblemBossManager>::Replace(this);
    // The map comes after the managers, and its chains are read from the save here first.
    for (const Ref<IslandsMap>& map : Object().GetScene().Root().GetAllInChildren<IslandsMap>(Search::IncludeInactive))
        map->TakeAlongMovedChains();
    for (const Ref<EmblemBosses>& chain :
         Object().GetScene().Root().GetAllInChildren<EmblemBosses>(Search::IncludeInactive)) {
        chain->Restore();
        Add(chain);
    }
}

void EmblemBossManager::Add(const Ref<EmblemBosses>& chain) {
    // Chains of unloaded islands are swept out here, so the list does not grow as islands come and
    // go.
    std::erase_if(emblemBossesList, [](const Ref<EmblemBosses>& held) { return !held; });
    if (std::ranges::find(emblemBossesList, chain) != emblemBossesList.end())
        return;
    emblemBossesList.push_back(chain);
    // The sweep above leaves the map alone; a chain that is loaded again takes over its element's
    // entry here.
    emblemBossesDict.Set(chain->Element(), chain);
}

std::vector<Ref<EmblemBosses>> EmblemBossManager::EmblemBossesList() const {
    std::vector<Ref<EmblemBosses>> loaded = emblemBossesList;
    std::erase_if(loaded, [](const Ref<EmblemBosses>& held) { return !held; });
    return loaded;
}

Ref<EmblemBosses> EmblemBossManager::ChainOf(ElementType element) const {
    // One whose island has unloaded since is false.
    return emblemBossesDict.Contains(element) ? emblemBossesDict.At(element) : nullptr;
}

Ref<EnemySpawner> EmblemBossManager::CurrentBossSpawner(ElementType element) const {
    const Ref<EmblemBosses> chain = ChainOf(element);
    return chain ? chain->CurrentBossSpawner() : nullptr;
}

bool EmblemBossManager::HasBossToShow(ElementType element) const {
    if (CurrentBossSpawner(element))
        return true;
    // A loaded chain has already given its answer above, so the map is asked only when there is
    // none. With 5 bosses mapped, 4 defeats in the save give true and 5 give false.
    const MappedChain* mapped = ChainOf(element) ? nullptr : IslandsMap::EmblemChain(element);
    return mapped && EmblemBosses::DefeatedInSave(mapped->first, mapped->bosses) < mapped->bosses;
}

Ref<EnemySpawner> EmblemBossManager::BringCurrentBossSpawner(ElementType element) const {
    // A loaded chain with no boss left ends the search too, so no island is asked for in vain.
    if (const Ref<EnemySpawner> spawner = CurrentBossSpawner(element); spawner || ChainOf(element))
        return spawner;
    if (const std::string island = IslandsMap::EmblemChainIsland(element); !island.empty())
        IslandWanted->Raise(IslandID(island));
    // Finds a boss only if the island's chain was added while the event was being raised.
    return CurrentBossSpawner(element);
}

int EmblemBossManager::GetDefeatedEmblemBossAmount(ElementType element) const {
    if (const Ref<EmblemBosses> chain = ChainOf(element))
        return chain->CurrentBossIndex();
    // Its island is not loaded.
    const MappedChain* mapped = IslandsMap::EmblemChain(element);
    return mapped ? EmblemBosses::DefeatedInSave(mapped->first, mapped->bosses) : 0;
}

bool EmblemBossManager::IsBossDefeated(const std::vector<EmblemBossID>& ids) const {
    // True for an empty list.
    return std::ranges::all_of(ids, [this](EmblemBossID id) { return IsBossDefeated(id); });
}

std::string EmblemBossManager::GetCounterText(EmblemBossID id) const {
    // The index counts from 0: for index 2 with one boss defeated the text ends in 1/3.
    return fmt::format("{} {}/{}", Tools::SpriteTag(fmt::format("{}Emblem", id.elementType)),
                       GetDefeatedEmblemBossAmount(id.elementType), id.index + 1);
}

double EmblemBossManager::GetDoubloonAmountPerMin(ElementType element) const {
    // No defeats give 1 and each adds 0.4, so 5 defeats give 3.
    return static_cast<float>(GetDefeatedEmblemBossAmount(element)) * 0.4f + 1;
}
