#pragma once

#include "engine/base/Global.h"
#include "game/core/saves/SavedVar.h"
#include "game/progression/research/IResearch.h"
#include "game/types/Ages.h"
#include "game/types/Ids.h"

/// Such as "horse". It is also part of the research's save keys.
using ResearchID = TextID<struct ResearchIDKind>;

/// One thing that the player levels up with the bag's currencies, from some age on. Its level outlasts a prestige.
/// The location's DataManager drives it.
class Research : public Owner {
public:
    /// The seconds it takes to reach a level.
    using DurationFunc = std::function<double(int level)>;

    Research(Age unlockAge, int defaultLevel, int maxLevel, DurationFunc levelUpDuration,
             std::unique_ptr<IResearch> action, bool isWater = false);

    /// Opens the saved values.
    void Initialize(ResearchID newId);
    /// Gives the hero what the saved level brings.
    void PostInitialize();
    /// Completes a timed level whose time is up, even if it ran out while the game was closed.
    void Update();
    bool IsInitialized() const { return level.IsCreated(); }

    const ResearchID& Id() const { return id; }
    Age UnlockAge() const { return unlockAge; }
    /// Whether it is one of the boat's; only the simulators ask.
    bool IsWater() const { return isWater; }
    const IResearch& Action() const { return *action; }
    std::string Name() const { return action->GetName(); }
    /// Its name in the player's language, as its card and the locks that wait for it show it.
    std::string LocalizedName() const;
    std::string Description() const { return action->GetDescription(); }
    Sprite Icon() const { return action->GetIcon(); }

    int Level() const { return level.Value(); }
    void SetLevel(int newLevel);
    /// 0 for no cap.
    int MaxLevel() const { return maxLevel; }
    bool IsMaxLevel() const { return maxLevel > 0 && Level() >= maxLevel; }

    /// Buys the next level if there is one and the bag can pay. The age is the caller's to check.
    void LevelUp();
    /// Free of charge, and beyond the cap.
    void LevelUpInstantly() { SetLevel(NextLevel()); }
    Price NextLevelPrice() const { return action->GetPriceByLevel(NextLevel()); }
    Price SkipResearchPrice() const { return action->GetSkipPriceByLevel(NextLevel()); }
    Price NextLevelPriceSim() const { return action->GetPriceByLevel(levelSim + 1); }

    bool IsResearching() const { return isResearching.Value(); }
    double LevelUpDuration() const { return levelUpDuration(NextLevel()); }
    double RemainingDuration() const;

    /// After every assignment of the level.
    Event<Ref<Research>> Upgraded;
    /// After a level is bought, for whoever teaches research.
    static inline Global<Event<ResearchID>> LevelBought;
    /// The design simulators' own level; the game never touches it.
    int levelSim = 0;

private:
    int NextLevel() const { return Math::Truncate(Level() + 1.0); }

    ResearchID id;
    Age unlockAge;
    bool isWater;
    int defaultLevel;
    int maxLevel;
    DurationFunc levelUpDuration;
    std::unique_ptr<IResearch> action;

    SavedInt level;
    SavedBool isResearching;
    SavedLong researchStartTime;
    /// Part of the save format; nothing reads it.
    SavedDouble lockedScientists;
};
