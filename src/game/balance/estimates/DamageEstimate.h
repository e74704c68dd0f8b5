#pragma once

#include "game/types/Elements.h"
#include "game/types/Items.h"

#include <memory>
#include <optional>
#include <vector>

class ElementieItem;
class GloveItem;
class RingItem;

/// The fighting data of one elementie.
struct VerySimpleElementie {
    static VerySimpleElementie Of(const ElementieItem& item);

    int id = 0;
    double dps = 0;
    ElementType elementType = ElementType::Fire;
    ElementType elementCounterTo = ElementType::None;
    ElementType elementCounteredBy = ElementType::None;
};

/// How hard the hero hits, what that farms, and which gear hits hardest, from numbers that the caller has read.
/// Wherever two pieces of gear tie, the one listed first wins.
namespace DamageEstimate {

/// The current stats of the hero on foot.
struct AttackStats {
    double attack = 0;
    /// Percent.
    double critChance = 0;
    /// Percent of the attack that a critical hit deals.
    double critDamage = 100;
};

/// A glove with the numbers that it is judged by.
struct RatedGlove {
    std::shared_ptr<GloveItem> item;
    /// Attack points below Rare, a factor on the attack from Rare on.
    double damage = 0;
    ItemRarity rarity = ItemRarity::Common;
    ElementType elementType = ElementType::Fire;
};

/// An elementie with the numbers that it is judged by.
struct RatedElementie {
    std::shared_ptr<ElementieItem> item;
    double dpsWithoutRing = 0;
    PolyhedronTier tier = PolyhedronTier::A;
    ElementType elementType = ElementType::Fire;
};

/// The gear to take into a fight.
struct BattleSetup {
    std::optional<RatedGlove> selectedGloves;
    std::shared_ptr<RingItem> selectedRing;
    std::vector<std::shared_ptr<ElementieItem>> selectedElementies;
    double playerDPSWithoutCritAndAbilities = 0;
    double elementiesDPSWithoutMantle = 0;
    ElementType elementType = ElementType::Fire;
};

/// The mean damage of one hit, crits included.
double GetDPS(AttackStats stats);
/// The same, multiplied out in another order, so the last digit may differ.
double GetPlayerDPS(AttackStats stats);
/// The gold that the hero farms in that many minutes.
double GetNMinutGPS(int minutes, AttackStats stats);

/// The gloves that give the highest attack, the rarer on a tie. The element makes no difference.
BattleSetup GetBestSetupAgainstElement(ElementType islandElement, const std::vector<RatedGlove>& gloves, double attack);
/// The best of the setups against each element, which are all logged.
BattleSetup GetBestSetupByKindaCleanDPS(const std::vector<RatedGlove>& gloves, double attack);
std::optional<RatedGlove> GetGloveWithBestAttackBonus(const std::vector<RatedGlove>& gloves, double attack);
std::optional<RatedGlove> GetMostStrongGlovesByBasicAttack(const std::vector<RatedGlove>& gloves);

/// The `amount` strongest that are not of the given element.
std::vector<VerySimpleElementie> GetNonElementalMaxPets(ElementType elementTypeFilter, int amount,
                                                        std::vector<VerySimpleElementie> otherTopPets);
double GetPetsSumDPS(const std::vector<VerySimpleElementie>& pets);
/// The strongest of each element, the elements in the order they are first met.
std::vector<RatedElementie> GetNStrongestElementieList(int maxSlotsAmount,
                                                       const std::vector<RatedElementie>& elementies);

} // namespace DamageEstimate
