/*
 * Tests coroutines that wait on a clock or on a Completion, the ways they end, and what becomes of
 * an exception. Step stands in for the game loop: it begins a frame of a quarter second and runs
 * the coroutine phase. Store awaits a source and writes the answer to an int, so a value still at
 * 0 shows a routine that has not finished.
 */
#include "engine/base/Async.h"

#include "engine/base/Frame.h"
#include "support/LogWatch.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

void Step(int frames = 1) {
    while (frames-- > 0) {
        Time::BeginFrame(0.25f);
        Frame::Run(Phase::Coroutines);
    }
}

Async<int> Answer(TimeKind kind) {
    co_await WaitSeconds(1, kind);
    co_return 42;
}

// Takes any source that can be awaited, by value, so that the routine holds its own. `result` is
// only pointed to and must outlive the routine.
template <class Source>
Async<> Store(Source source, int* result) {
    *result = co_await source;
}

TEST(Async, WaitsOnItsOwnClockAndEndsWithItsOwner) {
    Owner owner;
    auto doomed = std::make_unique<Owner>();
    int game = 0, real = 0, orphan = 0, stopped = 0;
    StartRoutine(&owner, Store(Answer(TimeKind::Game), &game));
    StartRoutine(&owner, Store(Answer(TimeKind::Real), &real));
    StartRoutine(doomed.get(), Store(Answer(TimeKind::Real), &orphan));
    StartRoutine(&owner, Store(Answer(TimeKind::Real), &stopped)).Stop();
    // Ends the routine of this owner while it waits, so `orphan` stays 0, as does `stopped` above.
    doomed.reset();

    // At half speed the real second takes 4 frames of 0.25 and the game second takes 8.
    Time::SetScale(0.5f);
    Step(3);
    EXPECT_EQ(real, 0);
    Step();
    EXPECT_EQ(real, 42);
    EXPECT_EQ(game, 0);
    Step(4);
    EXPECT_EQ(game, 42);
    EXPECT_EQ(orphan + stopped, 0);
}

TEST(Async, ACompletionFromAnotherThreadReachesEveryWaiter) {
    Owner owner;
    const Completion<int> completion;
    int first = 0, second = 0, late = 0;
    StartRoutine(&owner, Store(completion, &first));
    StartRoutine(&owner, Store(completion, &second));
    // `main` is made while the lambda is being built, so still on this thread and not on the new
    // one. Post only queues the call, which is why `first` is 0 even after the join and changes
    // with the next Step.
    std::thread([&, main = MainThread(&owner)] { main.Post([&] { completion.Succeed(7); }); }).join();
    EXPECT_EQ(first, 0);

    Step();
    // The first result stands: a second one is refused, and the late waiter still gets 7, without
    // another frame.
    EXPECT_FALSE(completion.Succeed(8));
    StartRoutine(&owner, Store(completion, &late));
    EXPECT_EQ(std::vector({first, second, late}), std::vector({7, 7, 7}));
}

TEST(Async, AnUncaughtFailureIsLoggedOnce) {
    Owner owner;
    const Completion<int> completion;
    int result = 0;
    const RoutineHandle routine = StartRoutine(&owner, Store(completion, &result));
    completion.Fail(std::make_exception_ptr(std::runtime_error("no luck")));
    Step();
    // The exception ends the routine and goes to the log rather than out of Step.
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(LogWatch::TakeErrors("no luck"), 1);
}

} // namespace
