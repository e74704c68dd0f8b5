#pragma once

#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Elements.h"

class Checker;
class EmblemCounter;
class EnemySpawner;
class ParticleEffect;
class SpawnersConfig;

/// What both kinds of chain share: boss spawners of one element, of which only the current one spawns, and a saved
/// place among them. The position of the first spawner is the save key.
class ABossChain : public Component {
public:
    static void Describe(Fields<ABossChain>& fields);

    ElementType Element() const { return elementType; }

protected:
    /// Makes a spawner that of the boss with this number, which counts from 1.
    void SetUpBoss(EnemySpawner& boss, int number) const;

    Asset<SpawnersConfig> spawnersConfig;
    Ref<EmblemCounter> emblemCounter;
    Ref<ParticleEffect> buildFx;
    ElementType elementType = ElementType::Fire;
};

/// An element's emblem bosses. Each falls once, gives an emblem and hands its respawn clock on to the next.
class EmblemBosses : public ABossChain {
public:
    static void Describe(Fields<EmblemBosses>& fields);

    /// How many bosses of the chain whose first stands at `firstBoss` have fallen, read from the save, so that the
    /// chain need not be loaded.
    static int DefeatedInSave(Vec3 firstBoss, int bosses);
    /// The key of the saved place in the chain whose first boss stands at `firstBoss`.
    static std::string PlaceKey(Vec3 firstBoss);

    /// Reads the saved progress, so that it can be asked for before the chain is created.
    void Restore();
    const std::vector<Ref<EnemySpawner>>& Bosses() const { return bosses; }

    /// Also the number of bosses defeated.
    int CurrentBossIndex() const;
    bool AllBossesDefeated() const { return CurrentBossIndex() == std::ssize(bosses); }
    /// False once all are defeated.
    Ref<EnemySpawner> CurrentBossSpawner() const;

    void CheatDefeatAllBosses();
    /// For the design tools: fills in the spawners by rule.
    void Setup();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void Check(const Checker& checker) const;
    void OnBossKilled();
    void UpdateTexts() const;

    std::vector<Ref<EnemySpawner>> bosses;

    SavedInt currentBossIndex;
};

/// Pairs of a boss and an obstacle. Each boss that falls brings the next pair, and the last pair stays.
class ObstacleBosses : public ABossChain {
public:
    struct ObstacleBossPair {
        static void Describe(Fields<ObstacleBossPair>& fields);

        void Pause() const;
        void Resume() const;

        Ref<EnemySpawner> bossSpawner, obstacleSpawner;
    };

    static void Describe(Fields<ObstacleBosses>& fields);

    int CurrentPairIndex() const;
    /// For the design tools: fills in the spawners by rule.
    void Setup();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void Check(const Checker& checker) const;
    void OnBossKilled();
    void UpdateCounterText() const;

    std::vector<ObstacleBossPair> pairs;

    SavedInt currentPairIndex;
};
