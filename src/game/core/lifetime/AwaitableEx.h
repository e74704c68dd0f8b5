#pragma once

#include "engine/base/Async.h"
#include "engine/base/Log.h"
#include "game/core/lifetime/Disposer.h"

#include <algorithm>
#include <type_traits>

namespace Vandrel::AwaitableEx {

/// Runs `operation` without waiting for it. Its result is dropped and its failure logged.
/// Name an `owner` if the operation uses something that may not last the whole run.
template <class T>
void Forget(Async<T> operation, Lifetime owner = Lifetime::OfRun()) {
    constexpr auto dropResult = [](Async<T> awaited) -> Async<> { co_await awaited; };
    StartRoutine(owner, dropResult(std::move(operation)));
}

using RethrowRule = std::function<bool(const std::exception_ptr&)>;

/// Awaits `operation()` again and again until it succeeds, with a pause that doubles after each failure.
/// It gives up, with the attempt's exception, only on a failure after `disposer` has ended or one that
/// `shouldRethrow` accepts. The pauses are real time, so a stopped game does not hold up a purchase.
template <class Operation>
std::invoke_result_t<Operation&> Retry(Disposer disposer, Operation operation, RethrowRule shouldRethrow = {},
                                       float initialDelaySeconds = 0.5f, float maxDelaySeconds = 30) {
    for (float delay = initialDelaySeconds;; delay = std::min(delay * 2, maxDelaySeconds)) {
        try {
            co_return co_await operation();
        } catch (...) {
            if (disposer.IsDisposed() || (shouldRethrow && shouldRethrow(std::current_exception())))
                throw;
            // Being offline is no fault of the game's, hence not an error.
            Log::Warning("{}; trying again in {} s", Log::Describe(std::current_exception()), delay);
        }
        co_await WaitSeconds(delay, TimeKind::Real);
    }
}

} // namespace Vandrel::AwaitableEx
