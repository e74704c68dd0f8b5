/*
 * Keeps frame times and the calendar clock in two pieces of global state. BeginFrame stores the
 * new deltas, adds them to the running times and, if the calendar is simulated, moves that on too.
 * The frame getters return what the last BeginFrame left, so times stand still within a frame,
 * while an unsimulated calendar asks the device at each call.
 */
#include "engine/base/Time.h"

#include "engine/base/Global.h"
#include "engine/base/Math.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

struct FrameTime {
    float gameDelta = 0;
    float realDelta = 0;
    double gameTime = 0;
    double realTime = 0;
    float scale = 1;
    std::int64_t count = 0;
    int targetRate = 60;
};
Global<FrameTime> frame;

struct Calendar {
    bool isSimulated = false;
    // The present moment itself while simulated; otherwise a span added to the device's time.
    Ticks shift = 0;
    Ticks localOffset = 0;
};
Global<Calendar> calendar;

} // namespace

float Time::Delta(TimeKind kind) {
    return kind == TimeKind::Game ? frame->gameDelta : frame->realDelta;
}

double Time::Now(TimeKind kind) {
    return kind == TimeKind::Game ? frame->gameTime : frame->realTime;
}

std::int64_t Time::FrameCount() {
    return frame->count;
}

float Time::Scale() {
    return frame->scale;
}

void Time::SetScale(float scale) {
    frame->scale = std::max(scale, 0.f);
}

int Time::TargetFrameRate() {
    return frame->targetRate;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    frame->targetRate = std::max(framesPerSecond, 1);
}

void Time::BeginFrame(float seconds) {
    ++frame->count;
    frame->realTime += frame->realDelta = seconds;
    frame->gameTime += frame->gameDelta = seconds * frame->scale;
    // The calendar takes the unscaled seconds, so a scale of 0 halts game time but not the date.
    if (calendar->isSimulated)
        Clock::Shift(Clock::FromSeconds(seconds));
}

Ticks Clock::UtcNow() {
    if (calendar->isSimulated)
        return calendar->shift;
    using Duration = std::chrono::duration<Ticks, std::ratio<1, second>>;
    const auto sinceEpoch = std::chrono::duration_cast<Duration>(std::chrono::system_clock::now().time_since_epoch());
    return unixEpoch + sinceEpoch.count() + calendar->shift;
}

Ticks Clock::LocalNow() {
    const Ticks utc = UtcNow();
    if (calendar->isSimulated)
        return utc + calendar->localOffset;
    // The zone offset is looked up for the shifted moment, so that summer time fits the date given
    // out.
    const std::time_t seconds = (utc - unixEpoch) / second;
    std::tm local{};
    localtime_r(&seconds, &local);
    return utc + local.tm_gmtoff * second;
}

double Clock::SecondsBetween(Ticks from, Ticks to) {
    // Subtracted in 128 bits, as the difference of two 64-bit values can overflow 64.
    return static_cast<double>(static_cast<__int128>(to) - from) / second;
}

Ticks Clock::FromSeconds(double seconds) {
    return Math::Truncate<Ticks>(Math::Round(seconds * second));
}

void Clock::Simulate(Ticks utc, Ticks localOffset) {
    *calendar = {.isSimulated = true, .shift = utc, .localOffset = localOffset};
}

void Clock::Shift(Ticks span) {
    calendar->shift += span;
}
