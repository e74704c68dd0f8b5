#pragma once

#include "support/Interface.h"

/// Steps the frames until `operation` has ended, and gives its result or throws its exception.
template <class T>
T Await(Async<T> operation) {
    constexpr auto keep = [](Async<T> awaited, std::optional<T>* into) -> Async<> { *into = co_await awaited; };
    std::optional<T> result;
    Perform(keep(std::move(operation), &result));
    return *result;
}
