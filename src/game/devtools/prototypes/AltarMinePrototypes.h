#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"

class Label;
class ProgressBar;

/// For designers: an altar that levels with experience and shows the hero power it grants now and at the next level.
class NewAltarTest : public Component, public Singleton<NewAltarTest> {
public:
    static void Describe(Fields<NewAltarTest>& fields);

    int Level() const { return level.Value(); }
    int Exp() const { return exp.Value(); }
    /// Can raise several levels at once.
    void AddExperience(int expToAdd);
    double GetKorvathPower() const;
    double GetNextKorvathPower() const;

private:
    void OnCreate() override;
    void OnFirstFrame() override { UpdateTexts(); }
    void UpdateTexts() const;

    SavedInt level, exp;
    Ref<Label> valueText, counterText;
    Ref<ProgressBar> experienceBar;
};

/// For designers: an essence mine that fills its storage over real time, also while the game is closed, and whose
/// income and capacity are bought for Gold until it can level up.
class MineTest : public Component {
public:
    static constexpr int upgradesPerLevel = 20;
    static constexpr int maxUpgradeLevel = 10;

    static void Describe(Fields<MineTest>& fields);

    void UpgradeIncome();
    void UpgradeCapacity();
    void LevelUp();

    int MineLevel() const { return mineLevel.Value(); }
    int IncomeLevel() const { return incomeLevel.Value(); }
    int CapacityLevel() const { return capacityLevel.Value(); }
    float ResourceInStorage() const { return resourceInStorage; }
    int Capacity() const { return capacity; }
    int IncomePerMinute() const { return incomePerMinute; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void UpdateIncome();
    void UpdateCapacity();
    void UpdateUpgradeCounter();
    void CheckLevelUp() const;
    /// Pays for the next level of that stat and raises it; false if there is none or the Gold is short.
    bool BuyNextLevel(SavedInt& statLevel, int highestRank);
    float PassedTimeFromIncome() const;

    int incomePerMinute = 0;
    int capacity = 10;
    float resourceInStorage = 0;
    SavedInt mineLevel;
    int upgradeCount = 0;
    SavedInt incomeLevel, capacityLevel;
    float incomePerSecond = 0;
    SavedLong lastIncomeTime;
};
