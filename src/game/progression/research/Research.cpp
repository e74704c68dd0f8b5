/*
 * Keeps a research's saved level in step with what it gives the hero. Initialize opens the saves
 * and must come first, then PostInitialize applies the saved level through the action. Later
 * changes, bought or timed, go through SetLevel, which saves, applies and then announces the
 * level.
 */
#include "game/progression/research/Research.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/bag/Bag.h"

#include <algorithm>
#include <limits>

Research::Research(Age unlockAge, int defaultLevel, int maxLevel, DurationFunc levelUpDuration,
                   std::unique_ptr<IResearch> action, bool isWater)
    : unlockAge(unlockAge),
      isWater(isWater),
      defaultLevel(defaultLevel),
      maxLevel(maxLevel),
      levelUpDuration(std::move(levelUpDuration)),
      action(std::move(action)) {}

void Research::Initialize(ResearchID newId) {
    id = std::move(newId);
    // A cap of 0 means none, so the upper bound is then the largest int.
    level = SavedInt("researchlevel" + id.value, defaultLevel,
                     Within(defaultLevel, maxLevel > 0 ? maxLevel : std::numeric_limits<int>::max()))
                .Persistent();
    isResearching = SavedBool("isresearching" + id.value).Persistent();
    researchStartTime = SavedLong("researchstarttime" + id.value, 0, Stamp(0)).Persistent();
    lockedScientists = SavedDouble("researchlockedscientists" + id.value, 0, Within(0, mostOfACount)).Persistent();
}

std::string Research::LocalizedName() const {
    std::string key = Name();
    std::erase(key, ' ');
    return TMPLocalizeTextStyle::GetLocalizedString(key);
}

void Research::PostInitialize() {
    action->Initialize();
    // This goes straight to the action, so loading neither writes the level again nor raises
    // Upgraded.
    action->SetLevel(Level());
}

void Research::Update() {
    if (!IsResearching() || IsMaxLevel() || RemainingDuration() > 0)
        return;
    LevelUpInstantly();
    isResearching.SetValue(false);
}

void Research::SetLevel(int newLevel) {
    level.SetValue(newLevel);
    action->SetLevel(newLevel);
    Upgraded.Raise(this);
}

void Research::LevelUp() {
    if (IsMaxLevel() || !Bag::Instance()->CanWaste(NextLevelPrice()))
        return;
    // The price and the level are saved together, so a quit between them loses nothing.
    const Preferences::Batch together;
    // Paid before the level rises, since NextLevelPrice follows the level and would then give the
    // price of the one after.
    Bag::Instance()->WastePrice(NextLevelPrice());
    LevelUpInstantly();
    LevelBought->Raise(id);
}

double Research::RemainingDuration() const {
    // Falls below 0 once the time is up: a level of 60 seconds started 100 seconds ago gives -40.
    return LevelUpDuration() - Clock::SecondsBetween(researchStartTime.Value(), Clock::UtcNow());
}
