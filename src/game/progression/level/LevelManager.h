#pragma once

#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"

/// The player's level and experience. A prestige resets both.
class LevelManager : public Component {
public:
    static void Describe(Fields<LevelManager>& fields);

    /// What it takes to reach `level` from the one below.
    static int GetNeedExpByLevel(int level);
    /// The highest level that experience can reach.
    static int MostLevel();

    int CurrentLevel() const { return currentLevel.Value(); }
    void SetCurrentLevel(int value);
    int CurrentExp() const { return currentExp.Value(); }
    /// Every level that this pays for costs what the first one does.
    void SetCurrentExp(int value);
    int ExpToLevelUp() const { return expToLevelUp; }

    Event<> ExpChanged, LevelChanged;

private:
    void OnCreate() override;
    void OnFirstFrame() override { UpdateNeed(); }
    int NextLevel() const;
    void UpdateNeed() { expToLevelUp = GetNeedExpByLevel(NextLevel()); }

    int expToLevelUp = 0;
    SavedInt currentLevel, currentExp;
};
