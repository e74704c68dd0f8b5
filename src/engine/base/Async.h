#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Time.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace AsyncDetail {

struct Routine;

/// Continues one suspended coroutine, unless its routine has been stopped or its owner is gone.
struct Waiter {
    void Resume() const;

    std::weak_ptr<Routine> routine;
    std::coroutine_handle<> frame;
};

struct PromiseBase {
    struct Return : std::suspend_always {
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept { return caller; }
        std::coroutine_handle<> caller;
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    Return final_suspend() const noexcept { return {{}, caller}; }
    void unhandled_exception() { error = std::current_exception(); }

    std::weak_ptr<Routine> routine;
    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr error;
};

template <class T>
struct Promise : PromiseBase {
    void return_value(T value) { result.emplace(std::move(value)); }
    T Take() { return std::move(*result); }
    std::optional<T> result;
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() {}
    void Take() {}
};

} // namespace AsyncDetail

/// A main-thread coroutine. It does nothing until it is awaited or handed to StartRoutine; `co_await` gives its result
/// or throws its exception. Take arguments by value, and never make a lambda with captures a coroutine.
template <class T = void>
class [[nodiscard]] Async {
public:
    struct promise_type : AsyncDetail::Promise<T> {
        Async get_return_object() { return Async(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    Async(Async&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    ~Async() {
        if (frame)
            frame.destroy();
    }

    bool await_ready() const { return false; }
    template <class Caller>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Caller> caller) {
        frame.promise().caller = caller;
        frame.promise().routine = caller.promise().routine;
        return frame;
    }
    T await_resume() {
        if (frame.promise().error)
            std::rethrow_exception(frame.promise().error);
        return frame.promise().Take();
    }

private:
    friend struct AsyncDetail::Routine;

    explicit Async(std::coroutine_handle<promise_type> frame) : frame(frame) {}

    std::coroutine_handle<promise_type> frame;
};

/// A started coroutine with all that it awaits. Dropping the handle leaves it running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<AsyncDetail::Routine> routine) : routine(std::move(routine)) {}

    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<AsyncDetail::Routine> routine;
};

/// Runs `body` now, up to its first wait. A failure is logged.
/// Once `owner` is gone it is never resumed; its locals are destroyed later, so their destructors must not need the
/// owner.
RoutineHandle StartRoutine(Lifetime owner, Async<> body);

/// What WaitSeconds and NextFrame give to `co_await`.
class [[nodiscard]] FrameWait : public std::suspend_always {
public:
    FrameWait(double seconds, TimeKind kind) : seconds(seconds), kind(kind) {}

    template <class Caller>
    void await_suspend(std::coroutine_handle<Caller> caller) const {
        Schedule({caller.promise().routine, caller});
    }

private:
    void Schedule(AsyncDetail::Waiter waiter) const;

    double seconds;
    TimeKind kind;
};

/// Always lasts until a later frame, however short.
inline FrameWait WaitSeconds(double seconds, TimeKind kind = TimeKind::Game) {
    return {seconds, kind};
}
inline FrameWait NextFrame() {
    return {0, TimeKind::Real};
}

/// An outcome that some callback will supply and any number of coroutines can `co_await`. Copies share it.
/// The first outcome stands; the waiters resume inside the call that sets it.
template <class T = void>
class Completion {
    struct Nothing {};
    using Value = std::conditional_t<std::is_void_v<T>, Nothing, T>;

public:
    bool IsDone() const { return state->value || state->error; }

    /// False if there was an outcome already.
    bool Succeed(Value value = {}) const {
        if (IsDone())
            return false;
        state->value.emplace(std::move(value));
        return Wake();
    }
    bool Fail(std::exception_ptr error) const {
        if (IsDone())
            return false;
        state->error = std::move(error);
        return Wake();
    }

    /// Holds its own share of the outcome, so the Completion may be replaced or destroyed during the wait.
    auto operator co_await() const { return Awaiter{state}; }

private:
    struct State {
        std::optional<Value> value;
        std::exception_ptr error;
        std::vector<AsyncDetail::Waiter> waiters;
    };

    struct Awaiter {
        bool await_ready() const { return state->value || state->error; }
        template <class Caller>
        void await_suspend(std::coroutine_handle<Caller> caller) const {
            state->waiters.push_back({caller.promise().routine, caller});
        }
        T await_resume() const {
            if (state->error)
                std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>)
                return *state->value;
        }

        std::shared_ptr<State> state;
    };

    bool Wake() const {
        for (const auto& waiter : std::exchange(state->waiters, {}))
            waiter.Resume();
        return true;
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

/// A way back to the main thread. Make it there; any thread may then post through it, even after shut-down.
class MainThread {
public:
    explicit MainThread(Lifetime owner);

    /// Runs `action` in the next coroutine step, if the owner is still there.
    void Post(std::function<void()> action) const;

    struct Queue;

private:
    Lifetime owner;
    std::shared_ptr<Queue> queue;
};
