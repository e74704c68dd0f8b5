#pragma once

#include "engine/base/Enum.h"

#include <cstdint>

/// Which frame time something runs on: game time follows the time scale, real time does not.
NAMED_ENUM(TimeKind, Game, Real);

/// Frame time, in seconds.
namespace Time {

inline constexpr float fixedStep = 0.02f;

float Delta(TimeKind kind = TimeKind::Game);
/// The sum of all deltas of this run.
double Now(TimeKind kind = TimeKind::Game);
inline float UnscaledDelta() {
    return Delta(TimeKind::Real);
}
std::int64_t FrameCount();

float Scale();
/// Takes effect with the next frame.
void SetScale(float scale);

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// For the engine: starts a frame that comes `seconds` after the last.
void BeginFrame(float seconds);

} // namespace Time

/// A moment or a span in units of 100 ns; moments count from midnight of 1 January of year 1.
using Ticks = std::int64_t;

/// The calendar clock. It follows the device unless it is simulated, and can jump either way at any time.
namespace Clock {

inline constexpr Ticks second = 10'000'000;
inline constexpr Ticks minute = 60 * second;
inline constexpr Ticks hour = 60 * minute;
inline constexpr Ticks day = 24 * hour;
inline constexpr Ticks unixEpoch = 719'162 * day;

Ticks UtcNow();
Ticks LocalNow();

/// The midnight that began the day of `moment`.
constexpr Ticks StartOfDay(Ticks moment) {
    return moment - moment % day;
}
/// Seconds from one moment to another; defined for any two values, however damaged.
double SecondsBetween(Ticks from, Ticks to);
/// Saturates at the ends of the range.
Ticks FromSeconds(double seconds);

/// Leaves the device clock: from `utc` on, time moves only with real frame time and Shift.
void Simulate(Ticks utc, Ticks localOffset = 0);
void Shift(Ticks span);

} // namespace Clock
