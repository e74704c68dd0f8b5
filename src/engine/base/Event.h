#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

/// One subscription to an Event, for the few owners that must end one early and keep their others.
class Subscription {
public:
    Subscription() = default;
    void Cancel();

private:
    friend class EventBase;

    struct Entry {
        virtual ~Entry() = default;
        Lifetime owner;
    };

    std::weak_ptr<Entry> entry;
};

/// The bookkeeping that all events share, whatever they carry. A copy starts without subscribers.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) {}
    EventBase& operator=(const EventBase&) { return *this; }
    ~EventBase();

    /// Ends every subscription that `owner` has on this event.
    void Unsubscribe(Lifetime owner);
    void Clear();
    bool HasSubscribers() const;

protected:
    using Entry = Subscription::Entry;

    Subscription Add(Lifetime owner, Entry* entry);
    void Dispatch(void* arguments, void (*call)(Entry&, void*)) const;

private:
    struct List;
    std::shared_ptr<List> list;
};

/// A list of callbacks, each of which ends with its owner.
///
/// A raise calls those that were subscribed when it began, in order. Handlers may subscribe, unsubscribe, raise again
/// and destroy the event. An exception leaves the raise and skips the handlers after it.
template <class... Args>
class Event : public EventBase {
public:
    /// `handler` takes the event's arguments, or none.
    template <class Handler>
        requires(!std::is_member_function_pointer_v<Handler>)
    Subscription Subscribe(Lifetime owner, Handler handler) {
        return Add(owner, new Holder<Handler>(std::move(handler)));
    }

    template <class Self, class Method>
        requires std::is_member_function_pointer_v<Method>
    Subscription Subscribe(Self* owner, Method method) {
        if constexpr (std::is_invocable_v<Method, Self*, const Args&...>)
            return Subscribe(owner, [owner, method](const Args&... args) { (owner->*method)(args...); });
        else
            return Subscribe(owner, [owner, method] { (owner->*method)(); });
    }

    /// The arguments are copied, so a handler may destroy what they came from.
    void Raise(Args... args) const {
        auto call = [&](Entry& entry) { static_cast<Callback&>(entry).Call(args...); };
        Dispatch(&call, [](Entry& entry, void* bound) { (*static_cast<decltype(call)*>(bound))(entry); });
    }

private:
    struct Callback : Entry {
        virtual void Call(const Args&... args) = 0;
    };

    template <class Handler>
    struct Holder : Callback {
        explicit Holder(Handler handler) : handler(std::move(handler)) {}
        void Call([[maybe_unused]] const Args&... args) override {
            if constexpr (std::is_invocable_v<Handler&, const Args&...>)
                handler(args...);
            else
                handler();
        }
        Handler handler;
    };
};
