#pragma once

#include "engine/base/Event.h"
#include "game/core/saves/SavedVar.h"
#include "game/economy/rewards/IReward.h"

class EnemySpawner;
class SceneObject;
template <class T>
class Fields;

/// One step of a control panel's chain: clear a spawner, then collect a reward. Its flags are never cleared, not even
/// by a prestige. It guards none of its operations; the panel and the cards call them in the right state.
class ControlPanelTask : public Owner {
public:
    static void Describe(Fields<ControlPanelTask>& fields);

    /// From here on, clearing the spawner completes it, begun or not.
    void Initialize(std::string taskKey);
    /// Calls its enemies.
    void Begin();
    void CollectReward();

    bool IsInitialized() const { return isStarted.IsCreated(); }
    bool IsStarted() const { return isStarted.Value(); }
    bool IsCompleted() const { return isCompleted.Value(); }
    bool IsCollected() const { return isCollected.Value(); }

    /// Its first enemy, or the spawner while there is none.
    Ref<SceneObject> Target() const;
    const std::string& TargetIslandId() const;
    std::string Description() const { return "Defeat the elemental"; }
    const IReadOnlyReward& Reward() const { return *reward; }

    Event<> Started, Completed, Collected;

private:
    void OnComplete();

    Ref<EnemySpawner> spawner;
    std::shared_ptr<IReward> reward;

    std::string key;
    SavedBool isStarted, isCompleted, isCollected;
};
