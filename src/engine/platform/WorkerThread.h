#pragma once

#include "engine/base/Async.h"
#include "engine/platform/Application.h"

#include <future>
#include <thread>

/// Runs `work` on a thread of its own, and gives its result or its exception on a later frame. The work must not touch
/// the engine, and should end soon once asked to stop: a routine that is dropped waits for it.
///
/// Simulated time outruns any real work, so there the next frame waits for it, which also keeps runs repeatable.
template <class T>
Async<T> OnWorkerThread(std::function<T(std::stop_token)> work) {
    std::packaged_task<T(std::stop_token)> task(std::move(work));
    std::future<T> result = task.get_future();
    const std::jthread thread(std::move(task));
    do
        co_await NextFrame();
    while (!Application::Options().simulatedUtc
           && result.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    co_return result.get();
}
