/*
 * Checks that references, event subscriptions and run-wide globals end when what they hang on
 * ends. Thing serves as target in both Ref and Event tests, and its value adds up the calls that
 * reached it. The tests first destroy, cancel or reset and only then read or raise, so anything
 * that outlives its owner shows as a wrong result.
 */
#include "engine/base/Event.h"

#include "engine/base/Global.h"

#include <gtest/gtest.h>

namespace {

struct Thing : Owner {
    int value = 0;
    void Add(int amount) { value += amount; }
};

TEST(Ref, TurnsFalseWithItsTargetAndStaysFalseWhenTheSlotIsReused) {
    auto thing = std::make_unique<Thing>();
    const Ref<Thing> ref = thing.get();
    const Thing copy = *thing;
    EXPECT_TRUE(ref);
    thing.reset();

    // Made after the first Thing is gone, so it may take over the freed slot; the old reference
    // must not come to mean it.
    Thing successor;
    const Ref<Thing> other = &successor;
    EXPECT_FALSE(ref);
    EXPECT_NE(ref, other);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_THROW(ref->Add(1), std::logic_error);
}

TEST(Event, SubscriptionsEndWithTheirOwnerOrOnRequest) {
    Event<int> event;
    Thing kept, cancelled, unsubscribed;
    auto doomed = std::make_unique<Thing>();
    event.Subscribe(&kept, &Thing::Add);
    event.Subscribe(doomed.get(), &Thing::Add);
    event.Subscribe(&cancelled, &Thing::Add).Cancel();
    event.Subscribe(&unsubscribed, &Thing::Add);
    event.Unsubscribe(&unsubscribed);
    doomed.reset();

    event.Raise(3);
    EXPECT_EQ(kept.value, 3);
    EXPECT_EQ(cancelled.value + unsubscribed.value, 0);
}

TEST(Event, ToleratesChangesDuringARaise) {
    auto event = std::make_unique<Event<>>();
    Thing a, b, c;
    std::string calls;
    event->Subscribe(&a, [&] {
        calls += 'a';
        if (calls.size() > 1)
            return;
        event->Unsubscribe(&b);
        event->Subscribe(&c, [&] { calls += 'd'; });
        event->Raise();
    });
    event->Subscribe(&b, [&] { calls += 'b'; });
    event->Subscribe(&c, [&] { calls += 'c'; });
    event->Raise();
    // The outer raise calls a, whose nested raise calls a, c and the new d. Back outside, c
    // follows, but d is left out because it joined after that raise began.
    EXPECT_EQ(calls, "aacdc");

    event->Clear();
    event->Subscribe(&a, [&] { event.reset(); });
    event->Subscribe(&b, [] { FAIL() << "called by a destroyed event"; });
    event->Raise();
}

TEST(Global, StartsCleanAfterAReset) {
    static Global<Event<>> event;
    event->Subscribe(Lifetime::OfRun(), [] {});
    const Lifetime run = Lifetime::OfRun();
    Globals::ResetAll();
    EXPECT_FALSE(event->HasSubscribers());
    EXPECT_FALSE(run.IsAlive());
}

} // namespace
