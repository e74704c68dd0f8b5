#pragma once

#include "engine/base/Event.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/types/Ids.h"

class EmblemBosses;
class EnemySpawner;

/// Finds the emblem chains of its location, and those of its islands as they load, and answers for them from its own
/// creation on; of a chain that is not loaded, from the location's map and the save. Of an element without a chain
/// here, no boss is defeated.
class EmblemBossManager : public Component, public Singleton<EmblemBossManager> {
public:
    static void Describe(Fields<EmblemBossManager>& fields);

    /// In file order, then in the order that their islands loaded; of those that are loaded.
    std::vector<Ref<EmblemBosses>> EmblemBossesList() const;
    /// A chain of an island that loads apart joins as it is created.
    void Add(const Ref<EmblemBosses>& chain);

    /// False when there is no boss left to fight, or his island is away.
    Ref<EnemySpawner> CurrentBossSpawner(ElementType element) const;
    /// Whether the element's chain stands in this location with a boss left to fight, loaded or away.
    bool HasBossToShow(ElementType element) const;
    /// The boss to fight now, his island brought in first if it is away, so that he can be shown; false when none is
    /// left.
    Ref<EnemySpawner> BringCurrentBossSpawner(ElementType element) const;
    /// Asks for an island that stands away to be loaded at once.
    static inline Global<Event<IslandID>> IslandWanted;
    int GetDefeatedEmblemBossAmount(ElementType element) const;
    bool IsBossDefeated(EmblemBossID id) const { return id.index < GetDefeatedEmblemBossAmount(id.elementType); }
    /// All of them.
    bool IsBossDefeated(const std::vector<EmblemBossID>& ids) const;
    /// The emblem, and how many have been won of those that it takes.
    std::string GetCounterText(EmblemBossID id) const;
    double GetDoubloonAmountPerMin(ElementType element) const;

private:
    void OnCreate() override;
    Ref<EmblemBosses> ChainOf(ElementType element) const;

    std::vector<Ref<EmblemBosses>> emblemBossesList;
    OrderedMap<ElementType, Ref<EmblemBosses>> emblemBossesDict;
};
