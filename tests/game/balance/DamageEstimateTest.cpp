/*
 * Checks the estimates of damage per second and the choice of gloves and pets built on them. Small
 * hand-made lists are used, with ties among them, because which of two equals wins is part of what
 * is pinned.
 */
#include "game/balance/estimates/DamageEstimate.h"

#include "support/LogWatch.h"

#include <gtest/gtest.h>

namespace {

using namespace DamageEstimate;
using enum ElementType;
using enum ItemRarity;

TEST(DamageEstimate, WeighsCritsByTheirChance) {
    // Nine hits in ten deal 100 and one deals 150, which averages 105.
    const AttackStats stats{.attack = 100, .critChance = 10, .critDamage = 150};
    EXPECT_EQ(GetDPS(stats), 105);
    EXPECT_EQ(GetPlayerDPS(stats), 105);
    EXPECT_EQ(GetNMinutGPS(2, stats), 315);
}

TEST(DamageEstimate, RareGlovesMultiplyAndCommonOnesAdd) {
    // At an attack of 100 the rare glove gives 100 * 2 = 200 against 100 + 50 = 150. At 40 it
    // gives 80 against 90, so the other wins.
    const std::vector<RatedGlove> gloves = {{.damage = 50, .rarity = Uncommon}, {.damage = 2, .rarity = Rare}};
    EXPECT_EQ(GetBestSetupAgainstElement(Water, gloves, 100).selectedGloves->rarity, Rare);
    EXPECT_EQ(GetBestSetupAgainstElement(Water, gloves, 40).selectedGloves->rarity, Uncommon);
    EXPECT_EQ(GetGloveWithBestAttackBonus(gloves, 100)->rarity, Rare);
    EXPECT_EQ(GetMostStrongGlovesByBasicAttack(gloves)->rarity, Uncommon);

    // At an attack of 50 they tie.
    EXPECT_EQ(GetBestSetupAgainstElement(Water, gloves, 50).selectedGloves->rarity, Rare);
    EXPECT_EQ(GetGloveWithBestAttackBonus(gloves, 50)->rarity, Uncommon);
}

TEST(DamageEstimate, BareHandsStillMakeASetup) {
    const BattleSetup setup = GetBestSetupByKindaCleanDPS({}, 100);
    EXPECT_FALSE(setup.selectedGloves);
    EXPECT_EQ(setup.playerDPSWithoutCritAndAbilities, 100);
    EXPECT_GT(LogWatch::TakeWarnings("Fire: Player: 100 Elementie: 0 glove: 0 gloveElement: Blaze"), 0);
}

TEST(DamageEstimate, PicksTheStrongestOfOtherElementsInListOrder) {
    const std::vector<VerySimpleElementie> pets = {{1, 5, Water}, {2, 9, Wind}, {3, 20, Fire}, {4, 9, Water}};
    // The Fire pet is left out although it is the strongest. Asking for more than there are gives
    // all the others, 5 + 9 + 9 = 23.
    const auto best = GetNonElementalMaxPets(Fire, 2, pets);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[0].id, 2);
    EXPECT_EQ(best[1].id, 4);
    EXPECT_EQ(GetPetsSumDPS(GetNonElementalMaxPets(Fire, 99, pets)), 23);
    EXPECT_TRUE(GetNonElementalMaxPets(Fire, -1, pets).empty());
}

TEST(DamageEstimate, KeepsTheStrongestOfEachElement) {
    using enum PolyhedronTier;
    const std::vector<RatedElementie> owned = {
        {{}, 50, A, Water}, {{}, 900, D, Fire}, {{}, 50, B, Water}, {{}, 150, C, Water}};
    std::vector<PolyhedronTier> tiers;
    for (const RatedElementie& elementie : GetNStrongestElementieList(2, owned))
        tiers.push_back(elementie.tier);
    // Two are kept per element and Water comes before Fire, although Fire holds the strongest. Of
    // the two at 50, B is kept.
    EXPECT_EQ(tiers, std::vector({C, B, D}));
}

} // namespace
