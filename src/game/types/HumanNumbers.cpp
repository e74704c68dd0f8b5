#include "game/types/HumanNumbers.h"

#include "engine/base/Strings.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Balance::GDStuff::HumanNumbers {
namespace {

constexpr int leadingDigits[] = {10, 12, 13, 15, 18, 20, 22, 25, 28, 30, 40, 50, 60, 70, 80, 90};

// Each rung is read from its decimal text, since a product such as 2.2 * 100 misses 220 and could not be paid with 220.
std::vector<double> BuildLadder() {
    std::vector<double> ladder;
    for (int exponent = 0; exponent < std::numeric_limits<double>::max_exponent10; ++exponent)
        for (const int digits : leadingDigits)
            if (const auto rung = Strings::Parse<double>(fmt::format("{}e{}", digits, exponent)))
                ladder.push_back(*rung);
    return ladder;
}

/// How far a product of two decimals can miss its rung. Below 2^52 no two whole amounts are this close.
constexpr int roundingErrors = 2;

/// The double that lies so many steps of the last binary digit above `value`.
double ErrorsAbove(double value, int errors) {
    for (int error = 0; error < errors; ++error)
        value = std::nextafter(value, std::numeric_limits<double>::infinity());
    return value;
}

} // namespace

double MakeNatural(double value) {
    static const std::vector<double> ladder = BuildLadder();
    if (!(value >= ladder.front() && value <= ladder.back()))
        return value;
    const auto rung = std::ranges::lower_bound(ladder, value);
    // A product such as 2.2 * 100 ends a rounding error above the rung it means, and is read as that rung.
    if (rung != ladder.begin() && value <= ErrorsAbove(*std::prev(rung), roundingErrors))
        return *std::prev(rung);
    return *rung;
}

double NextStep(double x, std::span<const double> steps) {
    if (steps.empty())
        throw std::invalid_argument("NextStep needs at least one step");
    const auto step = std::ranges::find_if(steps, [x](double candidate) { return x <= candidate; });
    return step == steps.end() ? steps.back() : *step;
}

} // namespace Balance::GDStuff::HumanNumbers
