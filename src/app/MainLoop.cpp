#include "app/MainLoop.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using WallClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

/// A longer stall (a dragged window, a sleeping device) is time that the game does not live through.
constexpr Seconds longestFrame{1.f / 3};

/// Spaces frames evenly. A late frame is not made up for by hurrying the next ones.
class Pacer {
public:
    /// Returns the time since the last frame began.
    Seconds AwaitFrame(Seconds length) {
        due = std::max(due + std::chrono::duration_cast<WallClock::duration>(length), WallClock::now());
        std::this_thread::sleep_until(due);
        const auto now = WallClock::now();
        return now - std::exchange(lastStart, now);
    }

private:
    WallClock::time_point lastStart = WallClock::now();
    WallClock::time_point due = lastStart;
};

// Not a Global: a signal handler may touch nothing but a lock-free atomic.
std::atomic<bool> hasSignalCome;

} // namespace

void RunMainLoop(Engine& engine, Pace pace, const std::function<bool()>& isOver) {
    const auto start = WallClock::now();
    Pacer pacer;
    while (!Application::IsQuitting() && !isOver()) {
        const Seconds target(1.f / Time::TargetFrameRate());
        const Seconds passed = pace == Pace::Unwatched ? target : pacer.AwaitFrame(target);
        engine.Step((pace == Pace::RealTime ? std::min(passed, longestFrame) : target).count());
    }
    Log::Info("Ran {} frames in {:.2f} s", Time::FrameCount(), Seconds(WallClock::now() - start).count());
}

StopSignals::StopSignals() {
    hasSignalCome = false;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        Handle(signal, [](int) { hasSignalCome = true; });
    // A closed pipe or a file size limit should fail one write, which the writer deals with.
    for (const int signal : {SIGPIPE, SIGXFSZ})
        Handle(signal, SIG_IGN);
}

StopSignals::~StopSignals() {
    for (const auto& [signal, handler] : formerHandlers)
        std::signal(signal, handler);
}

bool StopSignals::HasCome() const {
    return hasSignalCome;
}

void StopSignals::Handle(int signal, Handler handler) {
    formerHandlers.emplace_back(signal, std::signal(signal, handler));
}
