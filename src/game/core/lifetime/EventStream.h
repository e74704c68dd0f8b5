#pragma once

#include "engine/base/Event.h"
#include "game/core/lifetime/AwaitableEx.h"

namespace Vandrel {

template <class... Payload>
class EventSource;

/// The listening side of a service's event. Unlike a plain Event, a subscriber that throws is logged and the rest
/// are still called.
template <class... Payload>
class EventStream {
public:
    /// `callback` takes the payload, or nothing, and is called until `disposer` ends.
    template <class Callback>
    void Subscribe(const Disposer& disposer, Callback callback) {
        auto guarded = [callback = std::move(callback)](const Payload&... payload) mutable {
            Log::Guard([&] { Call(callback, payload...); });
        };
        const auto subscription = std::make_shared<Subscription>();
        disposer.Acquire([&] { *subscription = event.Subscribe(disposer, std::move(guarded)); },
                         [subscription] { subscription->Cancel(); });
    }

    /// `callback` returns an Async, which each raise starts and does not wait for.
    template <class Callback>
    void SubscribeAsync(const Disposer& disposer, Callback callback) {
        Subscribe(disposer, [callback = std::move(callback)](const Payload&... payload) mutable {
            AwaitableEx::Forget(Call(callback, payload...));
        });
    }

private:
    friend class EventSource<Payload...>;

    template <class Callback>
    static auto Call(Callback& callback, [[maybe_unused]] const Payload&... payload) {
        if constexpr (std::is_invocable_v<Callback&, const Payload&...>)
            return callback(payload...);
        else
            return callback();
    }

    Event<Payload...> event;
};

/// The raising side, which a publisher keeps to itself while it hands out the stream.
template <class... Payload>
class EventSource {
public:
    EventStream<Payload...>& Stream() { return stream; }
    void Invoke(const Payload&... payload) const { stream.event.Raise(payload...); }

private:
    EventStream<Payload...> stream;
};

} // namespace Vandrel
