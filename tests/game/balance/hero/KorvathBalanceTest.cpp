/*
 * Pins the hero's balance formulas: elements and their combinations, elementies, equipment,
 * incubator and breeder, pets, bosses, spawners, markets, altars and mines. Curves are checked at
 * chosen points, mostly around steps, caps and the ends of tables. Formulas that draw random
 * numbers get a scripted sequence through Roll, which the fixture removes after each test. The
 * last test feeds extreme numbers and cares only that the calls return cleanly.
 */
#include "game/balance/KorvathBalance.h"

#include "engine/base/Random.h"

#include <gmock/gmock.h>

namespace {

using namespace KorvathBalance;
using enum ElementType;
using enum ItemRarity;
using enum KorvathItemType;
using enum PolyhedronTier;
using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;
using Korv = KorvCurrencies;

// Takes any callable, so functions with extra parameters can be wrapped in a lambda. The
// comparison tolerates the last few bits of a double, unlike EXPECT_EQ.
void ExpectCurve(auto curve, std::initializer_list<std::pair<int, double>> points) {
    for (const auto& [argument, expected] : points)
        EXPECT_DOUBLE_EQ(curve(argument), expected) << "at " << argument;
}

/// Spares the reader the zeros.
std::map<int, float> PossibleTiers(const std::vector<float>& chances) {
    // The list must cover tiers 0 to 51 whatever the input, since callers can index it by tier.
    EXPECT_EQ(chances.size(), 52u);
    std::map<int, float> possible;
    for (int tier = 0; tier < std::ssize(chances); ++tier)
        if (chances[tier] != 0)
            possible[tier] = chances[tier];
    return possible;
}

// The random source is global, so a script left in place would leak into the next test.
class HeroBalance : public testing::Test {
protected:
    /// The next draws, each from 0 to 99.
    static void Roll(std::vector<int> percents) {
        // The added half puts each draw in the middle of its percent: 49 becomes 0.495, which no
        // rounding error can move to 48 or 50. Drawing more often than scripted throws from at(),
        // so the length of a list also limits the number of draws.
        Random::Inject([percents, next = 0u]() mutable { return (percents.at(next++) + 0.5) / 100; });
    }

    void TearDown() override { Random::Inject({}); }
};

TEST_F(HeroBalance, EveryPairOfBaseElementsMakesItsOwnElement) {
    std::set<ElementType> children;
    for (const ElementType first : baseElementTypeList)
        for (const ElementType second : baseElementTypeList) {
            const auto child = CombineElements(first, second);
            // Both orders of a pair are tried, and an element paired with itself has no child.
            ASSERT_EQ(child.has_value(), first != second);
            if (!child)
                continue;
            children.insert(*child);
            // Generations count from 0 here, so a child of a pair in SecondGenPairs has number 1
            // and the other children have 2.
            EXPECT_EQ(GetGenNumberByElementType(*child), std::ranges::count(SecondGenPairs(first), second) ? 1 : 2);
            EXPECT_THAT(GetPetTypeByElement(*child), testing::AnyOf(first, second));
        }
    EXPECT_EQ(children.size(), 10u);
    // The map lacks this order of the pair although CombineElements answers for it, so look pairs
    // up through the function.
    EXPECT_FALSE(pairsMap.Contains({Wind, Fire}));
}

// None is treated differently by each lookup: the coin table throws, while the others fall back to
// generation 0, the third universal currency or FireEssence.
TEST_F(HeroBalance, ElementLookups) {
    EXPECT_EQ(persistentCurrencies.size(), 31u);
    EXPECT_THROW(elementsCoins.At(None), std::out_of_range);
    EXPECT_EQ(GetNextGenChild(Water), Boil);
    EXPECT_EQ(GetNextGenChild(Magnet), Scorch);
    EXPECT_EQ(GetGenNumberByElementType(None), 0);
    EXPECT_EQ(GetUniversal(None), Korv::UniversalGen3);
    EXPECT_EQ(GetUniversalDoubloon(Lava), Korv::UniversalGen2Doubloon);
    EXPECT_EQ(GetEssenceTypeByElement(Ice), Korv::WaterEssence);
    EXPECT_EQ(GetEssenceTypeByElement(None), Korv::FireEssence);
}

// Tier A stops at level 1, whereas B has no practical limit. The prestige coefficient at 5 is
// 1.5^4 = 5.0625.
TEST_F(HeroBalance, Elementies) {
    EXPECT_EQ(GetBaseElementieDamage(A, 10, Scorch), 100);
    EXPECT_EQ(CalculateDamageByTierAndElement(B, Fire, 2), 52.5);
    EXPECT_NEAR(GetBaseElementieDamage(D, 10, Fire), 698.0977, 1e-4);
    EXPECT_DOUBLE_EQ(GetElementieLevelUpCost(B, 3), 345);
    EXPECT_EQ(GetElementieLevelUpCost(C, 2), 900);
    EXPECT_EQ(GetMaxElementyLevel(A), 1);
    EXPECT_EQ(GetMaxElementyLevel(B), INT_MAX);
    EXPECT_EQ(GetElementyPrice(Rare, 5, Fire), 3);
    EXPECT_EQ(GetElementyPrice(Rare, 6, Boil), 8);
    EXPECT_EQ(GetElementyPrice(Common, 40, Boil), 1);
    EXPECT_EQ(PowerCoefByPrestige(5), 5.0625);
}

// From Rare up to Legendary a glove and a ring share one value, while below that the glove gives
// flat damage. Mythic has no curve of its own and yields 0 for the glove, 1 for the ring and a
// cost of 100.
TEST_F(HeroBalance, EquipmentValuesAndCosts) {
    const struct {
        ItemRarity rarity;
        int level;
        ElementType element;
        double glove, ring, gloveCost;
    } cases[] = {
        {Common, 500, Scorch, 200, 1.1, 100}, {Uncommon, 9, Fire, 47, 1.13, 4}, {Uncommon, 10, Scorch, 500, 1.3, 15},
        {Uncommon, 20, Fire, 80, 1.24, 10},   {Rare, 25, Lava, 1.8, 1.8, 21},   {Epic, 30, Boil, 2.4, 2.4, 105},
        {Legendary, 35, Fire, 1.9, 1.9, 51},  {Mythic, 10, Fire, 0, 1, 100},
    };
    for (const auto& [rarity, level, element, glove, ring, gloveCost] : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", rarity, level, element));
        EXPECT_DOUBLE_EQ(GetGloveItemDamage(rarity, level, element), glove);
        EXPECT_DOUBLE_EQ(GetRingItemElementiesBuff(rarity, level, element), ring);
        EXPECT_EQ(GetEquipmentItemCost(Glove, rarity, level, element), gloveCost);
    }
    // Scorch raises the glove's cost at this level to 15; with Fire the ring costs 10.
    EXPECT_EQ(GetEquipmentItemCost(Ring, Uncommon, 10, Fire), 10);
}

// Level 31 of Epic and 36 of Legendary still answer, so the next level can be shown at the cap,
// but 32 throws. The messages are matched whole, so rewording one breaks this test. Ring costs for
// Uncommon end at 10, though gloves above were priced at 20.
TEST_F(HeroBalance, EquipmentPreviewsOneLevelPastItsCapAndNoFurther) {
    EXPECT_EQ(GetValueForEpicRingAndGLoves(31), 70);
    EXPECT_EQ(GetValueForLegendaryRingAndGLoves(36), 90);
    EXPECT_THAT([] { GetGloveItemDamage(Epic, 32, Fire); },
                ThrowsMessage<std::out_of_range>(StrEq("Unsupported input for Epic Item.")));
    EXPECT_THAT([] { GetEquipmentItemCost(Ring, Uncommon, 11, Fire); },
                ThrowsMessage<std::invalid_argument>(StrEq("Input number must be between 2 and 10. 11")));
    EXPECT_THAT([] { GetEquipmentItemCost(Ring, Rare, 1, Fire); },
                ThrowsMessage<std::invalid_argument>(StrEq("Input number must be between 2 and 25.")));
}

// Dropping islands lie 11 apart: 9, 20 and 31. Elsewhere, negative numbers included, all five
// chances are zero.
TEST_F(HeroBalance, GloveDropsRepeatOnThreeFloors) {
    for (const int island : {-5, 0, 10, 11, 22, 32, 34})
        EXPECT_THAT(GetGlovesDropChances(island), ElementsAre(0, 0, 0, 0, 0)) << island;
    for (const int island : {9, 20, 31})
        EXPECT_THAT(GetGlovesDropChances(island), ElementsAre(0, 0, 0.5f, 0.4f, 0.1f)) << island;
}

TEST_F(HeroBalance, IncubatorPricesAndSlots) {
    ExpectCurve(GetIncubatorLevelUpCost, {{1, 2000}, {2, 4800}, {3, 11300}, {5, 63000}, {10, 4589700}});
    ExpectCurve(GetIncubatingPriceByLevel, {{1, 200}, {2, 500}, {3, 1100}, {6, 14800}});
    // Slots grow in steps, so prestige 3 and 5 both give 2.
    ExpectCurve(GetIncubatorSlotsByPrestige, {{0, 0}, {2, 1}, {3, 2}, {5, 2}, {6, 3}});
    ExpectCurve(GetBreederSlotsByPrestige, {{1, 0}, {4, 1}, {5, 2}, {7, 3}});
    EXPECT_EQ(BreedPrice(C, A), 1100);
}

TEST_F(HeroBalance, TierChancesStayInsideTheList) {
    using Chances = std::map<int, float>;
    // The lowest tier is the level minus one, kept between 0 and 50. The upper limit leaves room
    // for the neighbour above, so level 52 still uses 50 and 51.
    for (const auto& [level, lowest] : {std::pair{0, 0}, {1, 0}, {26, 25}, {51, 50}, {52, 50}})
        EXPECT_EQ(PossibleTiers(GetIncubatorTierChancesDistributionByIncubatorLVL(level)),
                  (Chances{{lowest, 0.9f}, {lowest + 1, 0.1f}}));

    // The spread depends on the distance between the parents, not on their order. Equal parents
    // repeat their tier, and a distance of 2 gives 0.25, 0.5, 0.25. Parents 5 and 0 leave their
    // own tiers out. Tiers 60 and 70 are both cut to 51 and then count as equal.
    const std::tuple<int, int, Chances> parents[] = {
        {1, 1, {{1, 1}}},
        {2, 1, {{1, 0.5f}, {2, 0.5f}}},
        {1, 3, {{1, 0.25f}, {2, 0.5f}, {3, 0.25f}}},
        {0, 4, {{0, 0.05f}, {1, 0.15f}, {2, 0.6f}, {3, 0.15f}, {4, 0.05f}}},
        {5, 0, {{1, 0.15f}, {2, 0.35f}, {3, 0.35f}, {4, 0.15f}}},
        {60, 70, {{51, 1}}},
    };
    for (const auto& [one, two, chances] : parents)
        EXPECT_EQ(PossibleTiers(GetBreederTierChancesDistributionByParentsTier(one, two)), chances);
}

TEST_F(HeroBalance, IncubatorHatchesMissingElementsFirst) {
    // Wind and Earth are the missing base elements, in this order, so a draw of 0 picks the first
    // and 99 the last. Lava also has a count of 0 but is not a candidate. In the last call,
    // elements absent from the map count as missing too.
    const OrderedMap<ElementType, int> owned{{Lava, 0}, {Fire, 2}, {Wind, 0}, {Lightning, 1}, {Earth, 0}, {Water, 3}};
    Roll({0, 99, 99});
    EXPECT_EQ(GetElementTypeForIncubator(owned, 1), Wind);
    EXPECT_EQ(GetElementTypeForIncubator(owned, 1), Earth);
    EXPECT_EQ(GetElementTypeForIncubator({{Fire, 1}}, 1), Water);
}

// The power bonus jumps from 16 to 24 at level 10. Slot prices double up to 40 at the sixth and
// then rise by 20, so the ninth costs 100.
TEST_F(HeroBalance, PetGrowthAndPrices) {
    ExpectCurve(GetPetPowerBonusPercent, {{0, 1}, {1, 6}, {5, 12}, {9, 16}, {10, 24}, {15, 31}, {20, 43}});
    ExpectCurve(PetSlotPrice, {{3, 5}, {4, 10}, {5, 20}, {6, 40}, {7, 60}, {9, 100}});
    // The table holds a float, and widening 0.6f does not give the double 0.6.
    EXPECT_EQ(GetPetStatValue(StatType::Health, 1), static_cast<double>(0.6f));
    EXPECT_EQ(GetPetStatLVLUPCost(2, PetRank::F), 50);
    EXPECT_THAT([] { GetBaseCost(PetRank(6)); }, ThrowsMessage<std::out_of_range>(StrEq("Unexpected rank: 6")));
    EXPECT_EQ(GetPetBreedPrice(PetRarity::Common, PetRarity::Epic), 18);
}

TEST_F(HeroBalance, PetRolls) {
    // The draws are used up in call order. For Legendary, 49 is the last percent of B and 50 the
    // first of C. An extra draw in one call would shift all that follow.
    Roll({49, 50, 84, 85, 99, 99});
    EXPECT_EQ(GenerateRankBasedOnRarity(PetRarity::Legendary), PetRank::B);
    EXPECT_EQ(GenerateRankBasedOnRarity(PetRarity::Legendary), PetRank::C);
    EXPECT_EQ(GenerateRankBasedOnRarity(PetRarity::Rare), PetRank::A);
    EXPECT_EQ(GenerateRankBasedOnRarity(PetRarity::Epic), PetRank::C);
    EXPECT_EQ(GenerateRankBasedOnRarity(PetRarity::Uncommon), PetRank::A);
    EXPECT_EQ(GetPetRarityByMaxOpenedRarity(PetRarity::Rare), PetRarity::Rare);
}

// A placeholder is replaced wherever it occurs, even twice in one bullet. One that the perk does
// not know stays as written, as with IcePerk, and a rarity outside the table fills in 0.
TEST_F(HeroBalance, PetDescriptions) {
    EXPECT_THAT(FillPetDescriptionBullets(PetPerk::FirePerk, PetRarity::Common, {"{attack} {attack}", "{percent}%"}),
                ElementsAre("20 20", "33%"));
    EXPECT_THAT(FillPetDescriptionBullets(PetPerk::LightningPerk, PetRarity::Legendary,
                                          {"{cc_percent}/{cd_percent}", "{amount}"}),
                ElementsAre("10/60", "Penta"));
    EXPECT_THAT(FillPetDescriptionBullets(PetPerk::WaterPerk, PetRarity(5), {"{regen}", "{percent}"}),
                ElementsAre("0", "0"));
    EXPECT_THAT(FillPetDescriptionBullets(PetPerk::IcePerk, PetRarity::Rare, {"{percent}"}), ElementsAre("{percent}"));
}

TEST_F(HeroBalance, EmblemBosses) {
    // Outside bosses 1 to 19 the result is 710, and the doubloon reward is 0 outside 0 to 10.
    ExpectCurve(GetEmblemBossETM, {{0, 710}, {1, 45}, {11, 350}, {19, 650}, {20, 710}});
    ExpectCurve(GetEmblemDoubloonsReward, {{-1, 0}, {0, 10}, {10, 50}, {11, 0}});
    EXPECT_EQ(GetAbilityUnlockCondition("wind_surge"), (EmblemBossID{Wind, 7}));
    EXPECT_EQ(GetAbilityUnlockCondition("Fire_Mantle"), (EmblemBossID{Water, 9}));
    EXPECT_EQ(GetNewAltarPageCondition(Wood), (EmblemBossID{Wood, 2}));
    EXPECT_EQ(GetNewAltarPageCondition(Lava), (EmblemBossID{Water, 9}));

    const OrderedMap<ElementType, int> defeated{{Fire, 3}, {Wind, 1}, {Boil, 4}};
    // The income is 2.5 a minute, and halves go to the even number: 7.5 becomes 8 and 12.5 becomes
    // 12. Boil belongs to the second generation and so counts in the last line alone.
    EXPECT_EQ(GetDoubloonsIncomeByNMinute(Korv::UniversalGen1Doubloon, 3, defeated), 8);
    EXPECT_EQ(GetDoubloonsIncomeByNMinute(Korv::UniversalGen1Doubloon, 5, defeated), 12);
    EXPECT_EQ(GetDoubloonsIncomeByNMinute(Korv::UniversalGen2Doubloon, 10, defeated), 30);
}

TEST_F(HeroBalance, Spawners) {
    // Cooldowns repeat after six indices, so 7 equals 1 and 8 equals 2.
    ExpectCurve([](int index) { return GetSpawnerBaseCdByFloorAndIndex(0, index); },
                {{1, 10}, {2, 80}, {6, 200}, {7, 10}, {8, 80}});

    using enum EnemyStatsPresetType;
    // The first draw decides whether the spawner is special, and a Single needs no second one. The
    // second draw picks the kind where there is a choice: Duo up to 40, Triple from 41, Penta from
    // 86.
    const struct {
        int floor, island;
        float share;
        std::vector<int> rolls;
        EnemyStatsPresetType preset;
    } cases[] = {
        {0, 1, 1, {0}, Single},        {0, 2, 0, {5, 99}, FastAndFurious}, {0, 2, 0, {6}, Single},
        {2, 30, 1, {44, 99}, CritGuy}, {2, 30, 1, {45}, Single},           {0, 0, 0, {67, 40}, Duo},
        {0, 0, 0, {67, 41}, Triple},   {0, 0, 0, {67, 85}, Quadro},        {0, 0, 0, {67, 86}, Penta},
    };
    for (const auto& [floor, island, share, rolls, preset] : cases) {
        Roll(rolls);
        EXPECT_EQ(GetStatsPresetByFloorAndIslandNumber(floor, island, share), preset) << rolls.back();
    }
}

TEST_F(HeroBalance, MarketsAndRewards) {
    // Each step multiplies by 1.8, so 16 gives 1e7 × 1.8^16, about 1.2144e11. After that the price
    // jumps to a flat 1e19.
    ExpectCurve(GetGen2CurrencyGoldCost, {{0, 1e7}, {1, 1.8e7}, {17, 1e19}});
    EXPECT_NEAR(GetGen2CurrencyGoldCost(16), 1.2144e11, 1e7);
    EXPECT_NEAR(GetGen3CurrencyGoldCost(33), 6.47e18, 1e16);
    EXPECT_EQ(GetGen3CurrencyGoldCost(34), 1e19);
    EXPECT_EQ(GetGoblinMarketItemLotPrice(Ring, Legendary, Fire), 810);
    // The price triples per tier from 10, and 10 × 3^20 is far beyond an int.
    EXPECT_EQ(GetGoblinMarketElementyLotPrice(U, Fire), 34867844010);
    EXPECT_EQ(GetRewardedResourceValue(Currency::Food, 1234, 0), 1230);
    EXPECT_EQ(GetRewardedResourceValue(Currency::Iron, 1234, 3), 10);

    Roll({0, 99, 99, 50});
    EXPECT_EQ(GetDailyRewardAmount(), 2);
    EXPECT_EQ(GetDailyRewardAmount(), 14);
    EXPECT_EQ(TryDropEssence(0), 5);
    EXPECT_EQ(TryDropEssence(200), 352);
}

TEST_F(HeroBalance, Altars) {
    // Another step after 22 would pass the int range, so the cost stays at INT_MAX from there.
    ExpectCurve(GetExpToLevelUpAltar, {{0, 10}, {1, 12}, {6, 1750}, {7, 4126}, {22, 1598029202}, {23, INT_MAX}});
    ExpectCurve([](int tier) { return GetAltarExpByTier(PolyhedronTier(tier)); },
                {{0, 1}, {2, 6}, {10, 5313}, {19, 11971516}, {25, 11971516}});
    ExpectCurve(GetNewAltarExp, {{0, 1}, {8, 2}, {9, 3}, {100, 14}});
    EXPECT_EQ(GetNewAltarExp(1e30), INT_MAX);
    ExpectCurve(GetKorvathPower, {{1, 1.2}, {3, 1.32}, {4, 1.39}, {20, 3.03}});
}

TEST_F(HeroBalance, Mines) {
    constexpr Currency any = Currency::Food;
    EXPECT_EQ(GetMineIncomePerMinute(any, 2, 5), 315);
    EXPECT_EQ(GetMineCapacity(any, 4, 0), 30075);
    EXPECT_EQ(GetMineStatUpgradeCost(any, 2, 10), 1350);
    for (int level = 1; level <= 5; ++level) {
        // Level 5 is the last, and its ranks can no longer be raised.
        EXPECT_EQ(GetMineIncomeMaxRank(any, level), level < 5 ? 10 : 0);
        EXPECT_EQ(GetMineCapacityMaxRank(any, level), level < 5 ? 10 : 0);
    }
    EXPECT_THROW(GetMineCapacity(any, 6, 0), std::out_of_range);
    EXPECT_THROW(GetMineCapacity(any, 1, -1), std::out_of_range);
    EXPECT_EQ(GetMineUpgradeCurrencyByLevel(10), Korv::LightningEssence);
    EXPECT_EQ(GetMineUpgradeCurrencyByLevel(11), Korv::BlazeEssence);
}

// The sanitizers are the judge here.
TEST_F(HeroBalance, DamagedNumbersNeverOverflow) {
    // −1 tests indexing just below a table, and the two ends test sums and products. The results
    // are dropped, but an exception would fail the test, so these functions have to return for
    // damaged input.
    for (const int n : {INT_MIN, -1, INT_MAX}) {
        const auto tier = PolyhedronTier(n);
        GetBaseElementieDamage(tier, n, ElementType(n));
        GetElementieLevelUpCost(tier, n);
        GetElementyPrice(Rare, n, Fire);
        PowerCoefByPrestige(n);
        GetGloveItemDamage(Uncommon, n, Fire);
        GetRingItemElementiesBuff(Rare, n, Fire);
        BreedPrice(tier, tier);
        GetPetsAttackAltarModifier(n);
        GetIncubatorTierChancesDistributionByIncubatorLVL(n);
        GetBreederTierChancesDistributionByParentsTier(n, 0);
        GetPetRarityByMaxOpenedRarity(PetRarity(n));
        GetPetStatLVLUPCost(n, PetRank::A);
        GetPetExperienceNeededByRank(PetRank(n));
        GetPetPowerBonusPercent(n);
        PetSlotPrice(n);
        GetSpawnerBaseCdByFloorAndIndex(n, n);
        // NaN compares false with every number, so a chain of thresholds must still end in a
        // preset.
        GetStatsPresetByFloorAndIslandNumber(2, n, NAN);
        // INT_MAX as a float rounds up to 2147483648, which no longer fits an int when converted
        // back.
        TryDropEssence(static_cast<float>(n));
        GetExpToLevelUpAltar(n);
        GetAltarExpByTier(tier);
        GetExpToLevelUpNewAltar(n);
        GetKorvathPower(n);
    }
}

} // namespace
