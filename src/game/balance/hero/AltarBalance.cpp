/*
 * Turns altar levels, tiers and stat costs into experience thresholds, gains and bonuses by
 * formula, keeping no state between calls; the pet attack bonus is taken straight from the
 * incubator's.
 */
#include "game/balance/hero/AltarBalance.h"

#include "engine/base/Math.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/IncubatorBalance.h"
#include "game/core/tools/Tools.h"

#include <algorithm>

namespace KorvathBalance {

double GetExpToLevelUpAltar(int level) {
    constexpr double firstLevels[] = {12, 36, 100, 300, 750, 1750};
    constexpr int listed = std::size(firstLevels);
    if (level >= 1 && level <= listed)
        return firstLevels[level - 1];
    // Growth carries on from the last listed value: level 7 gives 1750 * 2.357947691, cut to 4126.
    // Levels below 1 also come here.
    return Math::Truncate(firstLevels[listed - 1] * std::pow(magicNumber, static_cast<double>(level) - listed));
}

int GetAltarExpByTier(PolyhedronTier tier) {
    // Tiers above T earn no more than T.
    return Math::RoundToInt(std::pow(magicNumber, static_cast<int>(std::min(tier, PolyhedronTier::T))));
}

float GetPetsAttackAltarModifier(int level) {
    return GetPetsAttackIncubatorModifier(level);
}

int GetNewAltarExp(double statCost) {
    // A cost of 20 gives ceil(2.5) + 1 = 4.
    return Math::Truncate(std::ceil(statCost / 8) + 1);
}

int GetExpToLevelUpNewAltar(int level) {
    return Math::Truncate(2.0 * level + 1);
}

double GetKorvathPower(int altarLevel) {
    return Tools::RoundToDecimals(1.2 * std::pow(1.05, altarLevel - 1.0), 2);
}

} // namespace KorvathBalance
