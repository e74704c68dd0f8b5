#pragma once

#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"
#include "game/core/tools/Formatting.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"

#include <span>
#include <vector>

class Price;

/// Small numeric helpers that the balance and the features share. Halves round to even throughout.
namespace Tools {

/// Prices and rewards are raised to natural-looking numbers.
inline constexpr bool humanNumbersMode = true;
inline constexpr int maxRoundingDecimals = 15;

/// The index of a random pick by these weights; -1 when there are none.
int GetRandomInIntervals(std::span<const float> weights);
/// Throws when there is nothing to pick.
Currency GetRandomCurrency(const OrderedMap<Currency, float>& weights);

double RoundToDecimals(double number, int decimals);
double RoundToNearest10(double number);
double RoundToNearest100(double number);
/// To a multiple of 10 to the power `degree`.
int RoundToNearest(int number, int degree);
/// Keeps two significant digits below 1000 and three from there on.
int RoundNumber(int number);
/// Cuts the fraction off; `ceil` adds 1, even to a whole number.
int CheapRoundToInt(double value, bool ceil);

/// The first level, then the step from each level to the next.
std::vector<int> ConvertToDifferences(const std::vector<int>& levels);
/// Grows `baseValue` by `growthRates[i]` for each level up to `levels[i]`. The last rate goes on for ever.
double CalculateValue(const std::vector<int>& levels, const std::vector<double>& growthRates, int targetLevel,
                      double baseValue);
/// The same for each amount of a price, which is made natural before it grows and not after.
Price CalculatePrice(const std::vector<int>& levels, const std::vector<double>& growthRates, int targetLevel,
                     const Price& basePrice);

/// A base element's two neighbours in the ring Fire, Wind, Lightning, Earth, Water. Other elements have none.
std::vector<ElementType> GetFirstBreedingLevelElementPairs(ElementType elementType);
/// The two base elements that are not its neighbours.
std::vector<ElementType> GetSecondBreedingLevelElementPairs(ElementType elementType);

/// The colours of the five chance tiers.
std::vector<Color> TiersColor();

/// Of several keys with one value, the last wins.
template <class Key, class Value>
OrderedMap<Value, Key> SwapKeysAndValues(const OrderedMap<Key, Value>& dictionary) {
    OrderedMap<Value, Key> swapped;
    for (const auto& [key, value] : dictionary)
        swapped.Set(value, key);
    return swapped;
}

int GetUnixTSFromUTCNow();

/// The expected minutes of an island's spawners: the first, inner marks spread over the first two thirds of the way
/// to the boss, and the boss. A mark that lands on the boss is moved a minute earlier.
std::vector<int> ETMStretcher(int firstIslandETMMinute, int bossETMMinute, int newSpawnerAmount);

} // namespace Tools

/// From `start` to `end` as `t` goes from 0 to 1, slow at both ends.
namespace Easing {

float InOutQuad(float start, float end, float t);
float InOutCubic(float start, float end, float t);
float InOutExpo(float start, float end, float t);

} // namespace Easing
