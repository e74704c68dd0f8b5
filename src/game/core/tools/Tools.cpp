/*
 * Rounds numbers, picks by weight, grows values by level, pairs elements, spreads time marks and
 * eases between two values. The functions keep no state of their own; beyond their arguments they
 * read just the random generator and the clock. The fixed-step roundings share RoundToStep.
 * CalculatePrice applies CalculateValue to each amount, and that in turn takes its spans, and its
 * refusal of empty lists, from ConvertToDifferences.
 */
#include "game/core/tools/Tools.h"

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "game/types/Price.h"

#include <numeric>

namespace Tools {
namespace {

double RoundToStep(double number, double step) {
    return Math::Round(number / step) * step;
}

} // namespace

// Walks the running sum until it reaches the draw: with weights 1 and 3, a draw of 0.5 gives index
// 0 and one of 2.5 gives index 1. The bounds add up in the same order as the total, so the last
// one reaches a draw equal to it.
int GetRandomInIntervals(std::span<const float> weights) {
    const float draw = Random::Range(0.0f, std::accumulate(weights.begin(), weights.end(), 0.0f));
    float bound = 0;
    for (int index = 0; index < std::ssize(weights); ++index) {
        bound += weights[index];
        if (draw <= bound)
            return index;
    }
    return -1;
}

Currency GetRandomCurrency(const OrderedMap<Currency, float>& weights) {
    std::vector<float> values;
    for (const auto& [currency, weight] : weights)
        values.push_back(weight);
    return weights.Keys().at(GetRandomInIntervals(values));
}

double RoundToDecimals(double number, int decimals) {
    // From here on a double has no fraction, and scaling it up could overflow.
    constexpr double alwaysWhole = 1e16;
    if (std::abs(number) >= alwaysWhole)
        return number;
    // 1.26 with one decimal is scaled to 12.6, rounded to 13 and scaled back to 1.3.
    const double scale = std::pow(10.0, Math::Clamp(decimals, 0, maxRoundingDecimals));
    return Math::Round(number * scale) / scale;
}

double RoundToNearest10(double number) {
    return RoundToStep(number, 10);
}

double RoundToNearest100(double number) {
    return RoundToStep(number, 100);
}

int RoundToNearest(int number, int degree) {
    // 1250 with degree 2 is 12.5 steps of 100, which rounds to the even 12 and gives 1200.
    return degree <= 0 ? number : Math::Truncate(RoundToStep(number, std::pow(10.0, degree)));
}

int RoundNumber(int number) {
    if (number < 10)
        return number;
    // 567 gets a step of 10 and becomes 570; 1234 also gets 10 and becomes 1230. Zero and negative
    // numbers have returned above, since they have no logarithm.
    const double step = std::pow(10.0, std::floor(std::log10(number)) - (number < 1000 ? 1 : 2));
    return Math::Truncate(Math::Round(static_cast<float>(number) / static_cast<float>(step)) * step);
}

int CheapRoundToInt(double value, bool ceil) {
    return Math::Truncate(std::trunc(value) + (ceil ? 1 : 0));
}

std::vector<int> ConvertToDifferences(const std::vector<int>& levels) {
    if (levels.empty())
        throw std::invalid_argument("Список levels не должен быть пустым.");
    std::vector<int> differences(levels.size());
    std::adjacent_difference(levels.begin(), levels.end(), differences.begin());
    return differences;
}

double CalculateValue(const std::vector<int>& levels, const std::vector<double>& growthRates, int targetLevel,
                      double baseValue) {
    if (levels.size() != growthRates.size())
        throw std::invalid_argument("Списки levels и growthRates должны иметь одинаковую длину.");
    const std::vector<int> spans = ConvertToDifferences(levels);
    double value = baseValue;
    int remaining = std::max(targetLevel, 0);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        // With levels 10 and 20, rates 1.1 and 1.2 and target 25, ten levels grow at 1.1, the next
        // ten at 1.2 and the remaining five after the loop, again at 1.2. The levels must ascend,
        // or a span would be negative.
        const int grown = std::min(remaining, spans[i]);
        value *= std::pow(growthRates[i], grown);
        remaining -= grown;
    }
    return value * std::pow(growthRates.back(), remaining);
}

Price CalculatePrice(const std::vector<int>& levels, const std::vector<double>& growthRates, int targetLevel,
                     const Price& basePrice) {
    Price price = basePrice.MakeNatural();
    for (auto& [currency, amount] : price.values)
        amount = CalculateValue(levels, growthRates, targetLevel, amount);
    return price;
}

std::vector<ElementType> GetFirstBreedingLevelElementPairs(ElementType elementType) {
    switch (elementType) {
        using enum ElementType;
    case Fire: return {Water, Wind};
    case Wind: return {Fire, Lightning};
    case Lightning: return {Wind, Earth};
    case Earth: return {Water, Lightning};
    case Water: return {Fire, Earth};
    default: return {};
    }
}

std::vector<ElementType> GetSecondBreedingLevelElementPairs(ElementType elementType) {
    switch (elementType) {
        using enum ElementType;
    case Fire: return {Earth, Lightning};
    case Wind: return {Water, Earth};
    case Lightning: return {Water, Fire};
    case Earth: return {Fire, Wind};
    case Water: return {Wind, Lightning};
    default: return {};
    }
}

std::vector<Color> TiersColor() {
    return {{1, 1, 1}, {0.7f, 0.9f, 0.7f}, {0.7f, 0.7f, 0.9f}, {0.9f, 0.7f, 0.9f}, {1, 0.7f, 0.6f}};
}

int GetUnixTSFromUTCNow() {
    return Math::Truncate(Clock::SecondsBetween(Clock::unixEpoch, Clock::UtcNow()));
}

std::vector<int> ETMStretcher(int firstIslandETMMinute, int bossETMMinute, int newSpawnerAmount) {
    std::vector<int> marks{firstIslandETMMinute};
    const int span = bossETMMinute - firstIslandETMMinute;
    const int spread = span - span / 3;
    const int innerCount = newSpawnerAmount - 2;
    // From 10 to 40 with five spawners, the spread is 20, three marks are inner and the step is 6:
    // 10, 16, 22, 28, 40. With two spawners or fewer only the ends remain.
    const int step = innerCount > 0 ? std::max(1, spread / innerCount) : 1;
    for (int k = 0, mark = firstIslandETMMinute + step; k < innerCount; ++k, mark += step)
        marks.push_back(mark == bossETMMinute ? mark - 1 : mark);
    marks.push_back(bossETMMinute);
    return marks;
}

} // namespace Tools

namespace Easing {

float InOutQuad(float start, float end, float t) {
    return Math::Lerp(start, end, t < 0.5f ? 2 * t * t : 1 - std::pow(2 - 2 * t, 2.0f) / 2);
}

float InOutCubic(float start, float end, float t) {
    return Math::Lerp(start, end, t < 0.5f ? 4 * t * t * t : 1 - std::pow(2 - 2 * t, 3.0f) / 2);
}

float InOutExpo(float start, float end, float t) {
    // The exponential curve never quite reaches its ends: at 0 it would still give 2 to the power
    // -10, halved. The ends therefore bypass it.
    if (t <= 0 || t >= 1)
        return Math::Lerp(start, end, t);
    return Math::Lerp(start, end, t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2);
}

} // namespace Easing
