/*
 * Defines the chances and prices of currency offers, the prices of market lots and the size of
 * rewards and essence drops. Offer prices grow exponentially with the attempts until a limit,
 * after which one prohibitive price applies. Lots of every kind share a single formula on the
 * numeric rank of their rarity or tier. The rewarded value is a pure function of the incomes
 * passed in, while the daily reward and the essence drops are random.
 */
#include "game/balance/hero/RewardBalance.h"

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "game/core/tools/Tools.h"

#include <algorithm>

namespace KorvathBalance {
namespace {

using enum KorvCurrencies;

// Must stay above what the formulas reach: the highest price is that of generation 3 at attempt
// 33, about 6.5e18.
constexpr double soldOutPrice = 1e19;

// The weights add up to 1 only with exactly five coins: 0.17 + 5 * 0.166.
CurrencyChances GenerationChances(KorvCurrencies universal, std::initializer_list<KorvCurrencies> coins) {
    CurrencyChances chances{{universal, 0.17f}};
    for (const KorvCurrencies coin : coins)
        chances.emplace_back(coin, 0.166f);
    return chances;
}

// Not in integers: from tier U on the power does not fit one.
double LotPrice(int rank) {
    // Each rank triples the price: rank 0 costs 10 and rank 3 costs 270.
    return 10 * std::pow(3.0, rank);
}

} // namespace

const CurrencyChances gen1urrenciesChances =
    GenerationChances(UniversalGen1, {WaterCoin, FireCoin, WindCoin, LightningCoin, EarthCoin});
const CurrencyChances gen2CurrenciesChances =
    GenerationChances(UniversalGen2, {BoilCoin, ExplosionCoin, WoodCoin, ScorchCoin, MagnetCoin});
const CurrencyChances gen3CurrenciesChances =
    GenerationChances(UniversalGen3, {StormCoin, CrystalCoin, LavaCoin, BlazeCoin, IceCoin});
const MultiplierChances gen2MultipliersChances{{1, 0.5f}, {2, 0.3f}, {5, 0.15f}, {10, 0.05f}};
const MultiplierChances gen3MultipliersChances{{1, 0.5f}, {2, 0.3f}, {5, 0.15f}, {10, 0.05f}};

double GetGen2CurrencyGoldCost(int attemptsCount) {
    return attemptsCount <= 16 ? 1e7 * std::pow(1.8, attemptsCount) : soldOutPrice;
}

double GetGen3CurrencyGoldCost(int attemptsCount) {
    return attemptsCount <= 33 ? 1e13 * std::pow(1.5, attemptsCount) : soldOutPrice;
}

double GetGoblinMarketItemLotPrice(KorvathItemType, ItemRarity rarity, ElementType) {
    return LotPrice(static_cast<int>(rarity));
}

double GetGoblinMarketElementyLotPrice(ItemRarity rarity, ElementType) {
    return LotPrice(static_cast<int>(rarity));
}

double GetGoblinMarketElementyLotPrice(PolyhedronTier tier, ElementType) {
    return LotPrice(static_cast<int>(tier));
}

int GetDailyRewardAmount() {
    return Random::Range(2, 15);
}

double GetRewardedResourceValue(Currency currency, double goldIncome, double doubloonsIncome) {
    switch (currency) {
    case Currency::Gem: return 3;
    case Currency::Food: return Tools::RoundToNearest10(goldIncome);
    case Currency::Wood:
    case Currency::Stone:
    case Currency::Copper: return 2;
    // At least 10 are paid, even when no doubloons come in yet.
    case Currency::Iron: return std::max(doubloonsIncome, 10.0);
    default: return 1;
    }
}

float CalculateValue(float secondsSinceLastKill) {
    // The time stops counting at 80 seconds, so the value before the random factor is at most 280,
    // and at most 560 after it.
    return std::min(secondsSinceLastKill, 80.0f) * 3.5f * Random::Range(0.5f, 2.0f);
}

// The floor of 5 also covers a drop right after the last one. Ten seconds give 35 times 0.5 to 2,
// which is 17 to 70 once truncated.
int TryDropEssence(float secFromLastDrop) {
    return std::max(Math::Truncate(CalculateValue(secFromLastDrop)), 5);
}

float CreepyFunc(float x) {
    // The polynomial is computed in double and narrowed once at the end. The result can be
    // negative: x = 4 gives 6.56 - 14.04 + 7.25 = -0.23.
    const double wide = x;
    return static_cast<float>(0.41 * (wide * wide) - 3.51 * wide + 7.25);
}

float GetEVNeededToGuaranteed(int genNumber) {
    switch (genNumber) {
    case 1: return 150;
    case 2: return 300;
    default: return 10;
    }
}

} // namespace KorvathBalance
