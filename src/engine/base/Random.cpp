/*
 * Draws random numbers from a stream that a caller owns or from the shared one behind the Random
 * functions. The shared functions go through Draw, which prefers an injected source, and then
 * scale the draw to their range. Seed replaces only the stream, so an injected source stays in
 * force.
 */
#include "engine/base/Random.h"

#include "engine/base/Global.h"

namespace {

struct State {
    RandomStream stream;
    std::function<double()> injected;
};
Global<State> state;

double Draw() {
    return state->injected ? state->injected() : state->stream.Next();
}

// Narrowing to float rounds the top draws up to `high`, which closes the range.
float Between(float low, float high, double draw) {
    return static_cast<float>(low + (static_cast<double>(high) - low) * draw);
}

} // namespace

double RandomStream::Next() {
    // SplitMix64
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    // Keeps the top 53 bits, as many as a double holds exactly, so the result cannot round up to
    // 1.
    return static_cast<double>((bits ^ (bits >> 31)) >> 11) * 0x1p-53;
}

float RandomStream::Range(float low, float high) {
    return Between(low, high, Next());
}

void Random::Seed(std::uint64_t seed) {
    state->stream = RandomStream(seed);
}

void Random::Inject(std::function<double()> source) {
    state->injected = std::move(source);
}

int Random::Range(int low, int high) {
    // The span is taken in double because `high - low` can overflow an int. Range(2, 5) with a
    // draw of 0.9 gives 2 + 2 = 4.
    return static_cast<int>(low + static_cast<std::int64_t>((static_cast<double>(high) - low) * Draw()));
}

float Random::Range(float low, float high) {
    return Between(low, high, Draw());
}

float Random::Value() {
    return Range(0.f, 1.f);
}
