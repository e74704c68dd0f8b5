#pragma once

#include <cstdint>
#include <functional>

/// A generator that gives the same numbers for the same seed on every platform.
/// Effects keep one of their own, so that what is drawn never changes how the game plays.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0) : state(seed) {}

    /// Uniform in [0, 1).
    double Next();
    float Range(float low, float high);

private:
    std::uint64_t state;
};

/// The game's random source.
namespace Random {

void Seed(std::uint64_t seed);
/// Takes every draw, a number in [0, 1), from `source` instead; an empty one goes back to the generator.
void Inject(std::function<double()> source);

/// From `low` up to but without `high`; `low` when they are equal.
int Range(int low, int high);
/// From `low` to `high`, both included.
float Range(float low, float high);
/// From 0 to 1, both included.
float Value();

} // namespace Random
