/*
 * Works on nothing but the numbers passed in: the mean damage of a hit, the gold that it farms,
 * and rankings of gloves and elementies. The glove questions share one search and differ in the
 * key they rank by, while the elementie lists share one sort-and-cut helper. The search over all
 * elements calls the single-element setup for each and compares the totals.
 */
#include "game/balance/estimates/DamageEstimate.h"

#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "game/balance/age/AgeEconomy.h"
#include "game/balance/hero/ElementTables.h"

#include <algorithm>

namespace DamageEstimate {
namespace {

constexpr double damagePerGold = 10;

bool MultipliesAttack(const RatedGlove& glove) {
    // Tells how a glove's damage is to be read, as a factor or as added points. It relies on the
    // rarities being declared in ascending order.
    return glove.rarity >= ItemRarity::Rare;
}

template <class Key>
std::optional<RatedGlove> Best(const std::vector<RatedGlove>& gloves, Key key) {
    // max_element returns the first of equal gloves, and the end iterator for an empty list, which
    // becomes nullopt.
    const auto best = std::ranges::max_element(gloves, {}, key);
    return best != gloves.end() ? std::optional(*best) : std::nullopt;
}

template <class Item, class Key>
void KeepBest(std::vector<Item>& items, int amount, Key key) {
    // The stable sort keeps equal items in their given order, so the earlier one survives the cut.
    std::ranges::stable_sort(items, std::greater(), key);
    // A negative amount is raised to 0 before the conversion to an unsigned size; otherwise it
    // would become huge and keep the whole list.
    items.resize(std::min<std::size_t>(std::max(amount, 0), items.size()));
}

void LogSetup(const BattleSetup& setup) {
    const RatedGlove glove = setup.selectedGloves.value_or(RatedGlove{.elementType = ElementType::Blaze});
    Log::Warning("{}: Player: {} Elementie: {} glove: {} gloveElement: {}", setup.elementType,
                 setup.playerDPSWithoutCritAndAbilities, setup.elementiesDPSWithoutMantle, glove.damage,
                 glove.elementType);
}

} // namespace

double GetDPS(AttackStats stats) {
    // Critical damage counts only above 100 percent, as the plain hit is already in the sum:
    // attack 100, chance 20 and critical damage 250 give 100 + 0.2 * 1.5 * 100 = 130.
    return stats.attack + stats.critChance / 100 * ((stats.critDamage - 100) / 100) * stats.attack;
}

double GetPlayerDPS(AttackStats stats) {
    return stats.attack + stats.critChance / 100 * (stats.attack * (stats.critDamage - 100) / 100);
}

double GetNMinutGPS(int minutes, AttackStats stats) {
    // A mean hit of 100 gives 100 * 60 / 10 = 600 a minute, before farmingShare is applied.
    return GetDPS(stats) * 60 / damagePerGold * Balance::GDStuff::farmingShare * minutes;
}

BattleSetup GetBestSetupAgainstElement(ElementType, const std::vector<RatedGlove>& gloves, double attack) {
    const auto attackThenRarity = [attack](const RatedGlove& glove) {
        // At attack 100 a Rare glove of 1.5 gives 150 and beats a Common one of 40, which gives
        // 140.
        return std::pair(MultipliesAttack(glove) ? glove.damage * attack : glove.damage + attack, glove.rarity);
    };
    return {.selectedGloves = Best(gloves, attackThenRarity), .playerDPSWithoutCritAndAbilities = attack};
}

BattleSetup GetBestSetupByKindaCleanDPS(const std::vector<RatedGlove>& gloves, double attack) {
    BattleSetup best = GetBestSetupAgainstElement(ElementType::Fire, gloves, attack);
    double top = 0;
    for (const ElementType element : KorvathBalance::allElementTypeList) {
        const BattleSetup setup = GetBestSetupAgainstElement(element, gloves, attack);
        LogSetup(setup);
        // The strict comparison keeps the first of equal setups. If no total exceeds 0, the
        // initial setup is returned.
        if (const double dps = setup.elementiesDPSWithoutMantle + setup.playerDPSWithoutCritAndAbilities; dps > top) {
            top = dps;
            best = setup;
        }
    }
    return best;
}

std::optional<RatedGlove> GetGloveWithBestAttackBonus(const std::vector<RatedGlove>& gloves, double attack) {
    return Best(gloves, [attack](const RatedGlove& glove) {
        // Ranks by the gain alone: a factor of 1.5 on attack 100 adds 50, since the factor's first
        // whole is the attack itself.
        return MultipliesAttack(glove) ? (glove.damage - 1) * attack : glove.damage;
    });
}

std::optional<RatedGlove> GetMostStrongGlovesByBasicAttack(const std::vector<RatedGlove>& gloves) {
    return Best(gloves, &RatedGlove::damage);
}

std::vector<VerySimpleElementie> GetNonElementalMaxPets(ElementType elementTypeFilter, int amount,
                                                        std::vector<VerySimpleElementie> otherTopPets) {
    // Filtering comes before the cut, so pets of the excluded element take up none of the places.
    std::erase_if(otherTopPets, [&](const VerySimpleElementie& pet) { return pet.elementType == elementTypeFilter; });
    KeepBest(otherTopPets, amount, &VerySimpleElementie::dps);
    return otherTopPets;
}

double GetPetsSumDPS(const std::vector<VerySimpleElementie>& pets) {
    double sum = 0;
    for (const VerySimpleElementie& pet : pets)
        sum += pet.dps;
    return sum;
}

std::vector<RatedElementie> GetNStrongestElementieList(int maxSlotsAmount,
                                                       const std::vector<RatedElementie>& elementies) {
    OrderedMap<ElementType, std::vector<RatedElementie>> groups;
    for (const RatedElementie& elementie : elementies)
        groups.GetOrAdd(elementie.elementType).push_back(elementie);

    std::vector<RatedElementie> strongest;
    for (auto& [element, group] : groups) {
        KeepBest(group, maxSlotsAmount,
                 [](const RatedElementie& one) { return std::pair(one.dpsWithoutRing, one.tier); });
        strongest.insert(strongest.end(), group.begin(), group.end());
    }
    return strongest;
}

} // namespace DamageEstimate
