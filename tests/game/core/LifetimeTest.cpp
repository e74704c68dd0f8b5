/*
 * Checks that what is registered on a scope gets undone when the scope ends, and how the array
 * pool, services, event streams and retries behave around that. The fixture holds a source and the
 * scope taken from it, and ending the source ends the scope. Callbacks add letters to one shared
 * trace, so a test reads the order of effects as a string. Failures thrown by callbacks are
 * expected in the log, from where the tests take them by text and count.
 */
#include "game/core/lifetime/ArrayPool.h"
#include "game/core/lifetime/EventStream.h"
#include "game/core/lifetime/Services.h"
#include "support/EngineTest.h"

namespace Mail {
// One expected message below names this type bare and the other with its namespace.
struct Postman {};
} // namespace Mail

namespace {

using namespace Vandrel;
using testing::ElementsAre;
using testing::ThrowsMessage;

class LifetimeTest : public EngineTest {
protected:
    auto Note(char letter) {
        return [this, letter] { trace += letter; };
    }
    /// Fails until it has been tried `failures` times, and notes when each attempt began.
    Async<int> Attempt(std::size_t failures) {
        // Noted before the throw, so failed attempts count too: with 4 failures the fifth call
        // finds five entries and returns 7. Real time keeps running at a time scale of 0.
        attempts.push_back(Time::Now(TimeKind::Real));
        if (attempts.size() <= failures)
            throw std::runtime_error("offline");
        co_return 7;
    }
    // Stores the outcome in the fixture, since a forgotten operation hands its result to nobody.
    Async<> Keep(Async<int> operation) { result = co_await operation; }

    DisposerSource source;
    Disposer scope = source.GetDisposer();
    std::string trace;
    std::vector<double> attempts;
    int result = 0;
};

void Fail() {
    throw std::runtime_error("broken");
}

Async<> FailLater() {
    // Suspends first, so the failure comes after the caller has returned, in a later frame.
    co_await NextFrame();
    Fail();
}

TEST_F(LifetimeTest, AScopeEndsNewestFirstAndSurvivesAFailure) {
    scope.OnDispose(Note('a'));
    const Disposer child = scope.Child().GetDisposer();
    child.OnDispose(Note('b'));
    for (int i = 0; i < 20; ++i)
        scope.Child().Dispose();
    scope.OnDispose(Fail);
    scope.Acquire(Note('+'), Note('d'));
    child.OnDispose(Note('c'));

    // Runs d, the failure, the child with c and b, and last a: the child ends at the place where
    // it was made, whatever was added to it later. The second call must add nothing.
    source.Dispose();
    source.Dispose();
    EXPECT_EQ(trace, "+dcba");
    EXPECT_EQ(LogWatch::TakeErrors("broken"), 1);
    EXPECT_TRUE(child.IsDisposed());
    // A refused Acquire must not run its first half either, so no x shows up in the trace.
    EXPECT_THAT([&] { scope.Acquire(Note('x'), Note('y')); },
                ThrowsMessage<std::logic_error>("Cannot Register on disposed Disposer"));
    EXPECT_EQ(trace, "+dcba");
}

TEST_F(LifetimeTest, WhatIsRegisteredDuringTheEndIsUndoneAtOnce) {
    scope.OnDispose(Note('a'));
    scope.OnDispose([&] {
        // The nested call must return without running the rest, or a would come before the plus
        // sign.
        source.Dispose();
        EXPECT_FALSE(scope.IsDisposed());
        scope.Acquire(Note('+'), Note('-'));
    });
    source.Dispose();
    EXPECT_EQ(trace, "+-a");
}

TEST_F(LifetimeTest, AComponentsScopeEndsWithIt) {
    LoadScene("- name: Host");
    const Ref<Component> component = Object("Host")->Add<Component>();
    const Disposer own = Disposer::Of(component);
    own.OnDispose(Note('a'));
    component->Destroy();
    Step();
    EXPECT_EQ(trace, "a");
    EXPECT_TRUE(own.IsDisposed());
    EXPECT_TRUE(Disposer::Of(component).IsDisposed());
}

TEST_F(LifetimeTest, ArraysAreReusedByPowerOfTwo) {
    auto array = ArrayPool<int>::Rent(1);
    const int* first = array.data();
    array[0] = 5;
    ArrayPool<int>::Grow(array);
    EXPECT_THAT(array, ElementsAre(5, 0));
    // Growing handed the array of one back to the pool, so the next rent of that size gets the
    // same memory.
    EXPECT_EQ(ArrayPool<int>::Rent(1).data(), first);
    EXPECT_THROW(ArrayPool<int>::Rent(3), std::out_of_range);
    // A power of two as well, but beyond the largest size on offer.
    EXPECT_THROW(ArrayPool<int>::Rent(1u << 30), std::out_of_range);
}

TEST_F(LifetimeTest, AServiceIsRegisteredOnceForAsLongAsItsScope) {
    const auto postman = std::make_shared<Mail::Postman>();
    const auto registerForRun = [&] { Services::Register<Mail::Postman>(Disposer::WhileAppRunning(), postman); };
    Services::Register<Mail::Postman>(scope, postman);
    EXPECT_EQ(Services::Get<Mail::Postman>(), postman);
    EXPECT_THAT(registerForRun, ThrowsMessage<std::logic_error>("Service of type Postman already registered"));

    source.Dispose();
    EXPECT_THAT(Services::Get<Mail::Postman>, ThrowsMessage<std::logic_error>("Service Mail::Postman not registered"));
    registerForRun();
    Relaunch();
    // Only the local pointer is left: the end of the run dropped the registry's share.
    EXPECT_EQ(postman.use_count(), 1);
}

TEST_F(LifetimeTest, AStreamIsolatesItsSubscribers) {
    EventSource<char> event;
    const DisposerSource early = scope.Child();
    event.Stream().Subscribe(scope, [&](char letter) {
        trace += letter;
        // Ends the next subscriber's scope in the middle of the event, so its exclamation mark
        // must not appear even for this letter.
        early.Dispose();
    });
    event.Stream().Subscribe(early.GetDisposer(), Note('!'));
    event.Stream().Subscribe(scope, Fail);
    event.Stream().SubscribeAsync(scope, FailLater);
    event.Stream().Subscribe(scope, Note('z'));

    event.Invoke('a');
    EXPECT_EQ(LogWatch::TakeErrors("broken"), 1);
    source.Dispose();
    event.Invoke('b');
    Step();
    // The first count took the plain failure. This one is the async handler begun by the first
    // event, which fails a frame later though its scope has ended.
    EXPECT_EQ(LogWatch::TakeErrors("broken"), 1);
    EXPECT_EQ(trace, "az");
    EXPECT_THROW(event.Stream().Subscribe(scope, Note('!')), std::logic_error);
}

TEST_F(LifetimeTest, RetryDoublesItsPauseUpToTheCapWhileGameTimeStands) {
    Time::SetScale(0);
    AwaitableEx::Forget(Keep(AwaitableEx::Retry(scope, [this] { return Attempt(4); }, {}, 0.5f, 1.5f)));
    Step(40, 0.125f);
    // The pauses are 0.5, 1, 1.5 and 1.5, as doubling 1 to 2 meets the cap. Forty steps of 0.125
    // make 5 seconds, enough for the fifth attempt at 4.5.
    EXPECT_THAT(attempts, ElementsAre(0, 0.5, 1.5, 3, 4.5));
    EXPECT_EQ(result, 7);
    EXPECT_EQ(LogWatch::TakeWarnings("offline"), 4);
}

TEST_F(LifetimeTest, RetryGivesUpOnlyOnAFailureAfterItsScopeOrByTheRule) {
    const auto failing = [this] { return Attempt(100); };
    AwaitableEx::Forget(AwaitableEx::Retry(scope, failing, [](auto) { return true; }));
    EXPECT_EQ(LogWatch::TakeErrors("offline"), 1);

    AwaitableEx::Forget(AwaitableEx::Retry(scope, failing));
    source.Dispose();
    Run(5);
    // One attempt ended by the rule and two from the second retry: the attempt after the scope's
    // end still runs, and its failure is an error instead of a warning.
    EXPECT_EQ(attempts.size(), 3u);
    EXPECT_EQ(LogWatch::TakeWarnings("offline"), 1);
    EXPECT_EQ(LogWatch::TakeErrors("offline"), 1);
}

} // namespace
