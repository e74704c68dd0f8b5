#pragma once

#include "game/types/Elements.h"

/// The altar, which levels by sacrificed elementies, and the new altar, which levels by stat upgrades.
namespace KorvathBalance {

/// The incubator level that opens the altar.
constexpr int IncubatorAltarUnlockLevel() {
    return 3;
}
/// From `level` to the next.
double GetExpToLevelUpAltar(int level);
/// For one sacrifice.
int GetAltarExpByTier(PolyhedronTier tier);
/// In percent.
float GetPetsAttackAltarModifier(int level);

/// For a stat upgrade of that cost.
int GetNewAltarExp(double statCost);
int GetExpToLevelUpNewAltar(int level);
/// The factor of the elementies' damage at a level of the new altar.
double GetKorvathPower(int altarLevel);

} // namespace KorvathBalance
