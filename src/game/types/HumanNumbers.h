#pragma once

#include <span>

/// Amounts that look chosen by a person: 1, 1.2, 1.3, 1.5, 1.8, 2, 2.2, 2.5, 2.8, 3, 4 ... 9 times a power of ten.
namespace Balance::GDStuff::HumanNumbers {

/// The next amount on that ladder; one that is already on it, or below 10, stays as it is. One a rounding error
/// above a rung, as 2.2 * 100 is, counts as on it.
double MakeNatural(double value);

/// The first step that is at least `x`, or else the last one.
double NextStep(double x, std::span<const double> steps);

} // namespace Balance::GDStuff::HumanNumbers
