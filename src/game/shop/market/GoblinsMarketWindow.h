#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/types/Elements.h"

class EnemySpawner;

/// What the goblins' market tells the rest of the game: which elements it trades in.
class GoblinsMarketWindow : public Component, public Singleton<GoblinsMarketWindow> {
public:
    using SpawnerAndElementyPairs = OrderedMap<ElementType, Ref<EnemySpawner>>;

    static void Describe(Fields<GoblinsMarketWindow>& fields);

    /// Water and Explosion are open from the start, even without a market. Any other needs its boss to have fallen.
    static bool IsBossKilled(ElementType element);

private:
    void OnCreate() override;

    SpawnerAndElementyPairs pairs;
};
