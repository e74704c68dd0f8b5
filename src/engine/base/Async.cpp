/*
 * Owns the started coroutines and steps them in the Coroutines phase: posted actions first, then
 * the sleepers that are due, then a sweep that frees routines which have ended. Whatever waits
 * holds only a weak link to its routine, so the scheduler's list is what keeps a coroutine's frame
 * alive between steps. Stopping a routine merely clears its owner; the frame goes at a later
 * sweep, not inside the call.
 */
#include "engine/base/Async.h"

#include "engine/base/Frame.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"

#include <mutex>

struct AsyncDetail::Routine {
    Routine(Lifetime owner, Async<> body) : owner(owner), body(std::move(body)) {}

    // The frame here is the outermost one, so a routine that waits inside a nested Async still
    // counts as running.
    bool IsRunning() const { return owner.IsAlive() && !body.frame.done(); }
    auto Frame() const { return body.frame; }

    Lifetime owner;
    Async<> body;
};

struct MainThread::Queue {
    std::mutex mutex;
    std::vector<std::pair<Lifetime, std::function<void()>>> actions;
};

namespace {

using AsyncDetail::Routine;
using AsyncDetail::Waiter;

struct Sleeper {
    Waiter waiter;
    double wakeTime;
    TimeKind kind;
    std::int64_t sinceFrame;
};

struct Scheduler {
    std::vector<std::shared_ptr<Routine>> routines;
    std::vector<Sleeper> sleepers;
    std::shared_ptr<MainThread::Queue> posted = std::make_shared<MainThread::Queue>();
};
Global<Scheduler> scheduler;

void RunPosted() {
    std::unique_lock lock(scheduler->posted->mutex);
    // Taken out whole and run unlocked, because an action may post again and would block on this
    // mutex. What it posts waits for the next step.
    const auto actions = std::exchange(scheduler->posted->actions, {});
    lock.unlock();
    for (const auto& [owner, action] : actions)
        if (owner.IsAlive())
            Log::Guard(action);
}

void StepCoroutines() {
    RunPosted();
    for (Sleeper& sleeper : std::exchange(scheduler->sleepers, {})) {
        // NextFrame waits 0 seconds, so its wake time has already come and the frame count alone
        // holds it: begun in frame 7, it resumes in frame 8 at the earliest.
        if (Time::FrameCount() > sleeper.sinceFrame && Time::Now(sleeper.kind) >= sleeper.wakeTime)
            sleeper.waiter.Resume();
        else if (!sleeper.waiter.routine.expired())
            scheduler->sleepers.push_back(std::move(sleeper));
    }
    // Through a second list, because destroying a routine's locals may start another routine.
    for (auto& routine : std::exchange(scheduler->routines, {}))
        if (routine->IsRunning())
            scheduler->routines.push_back(std::move(routine));
}
REGISTER_SYSTEM(Phase::Coroutines, StepCoroutines);

// Suspended coroutines may hold things whose destructors need other Globals, so they go first.
void DropCoroutines() {
    for (const auto& routine : scheduler->routines)
        routine->owner = {};
    std::exchange(scheduler->routines, {}).clear();
}
REGISTER_SYSTEM(Phase::ShutDown, DropCoroutines);

} // namespace

void Waiter::Resume() const {
    const auto live = routine.lock();
    if (!live || !live->IsRunning())
        return;
    frame.resume();
    if (const auto error = std::exchange(live->Frame().promise().error, nullptr))
        Log::Exception(error);
}

bool RoutineHandle::IsRunning() const {
    const auto live = routine.lock();
    return live && live->IsRunning();
}

void RoutineHandle::Stop() {
    if (const auto live = routine.lock())
        live->owner = {};
}

RoutineHandle StartRoutine(Lifetime owner, Async<> body) {
    const auto routine = std::make_shared<Routine>(owner, std::move(body));
    scheduler->routines.push_back(routine);
    // Must precede the first resume, since each wait and each nested Async copies this link from
    // the promise that awaits it.
    routine->Frame().promise().routine = routine;
    Waiter{routine, routine->Frame()}.Resume();
    return RoutineHandle(routine);
}

void FrameWait::Schedule(Waiter waiter) const {
    scheduler->sleepers.push_back({std::move(waiter), Time::Now(kind) + seconds, kind, Time::FrameCount()});
}

MainThread::MainThread(Lifetime owner) : owner(owner), queue(scheduler->posted) {}

void MainThread::Post(std::function<void()> action) const {
    const std::lock_guard lock(queue->mutex);
    queue->actions.emplace_back(owner, std::move(action));
}
