#pragma once

#include <thread>

namespace Allocator {

/// Maps heap pages that the start is about to fill, on a thread of its own, and hands them back to the allocator, so
/// that the main thread's first allocations find their pages there instead of waiting for the system to map each one.
/// The thread is joined when the result goes; it does nothing under the sanitizers, which bring their own allocator.
std::jthread WarmUp();

} // namespace Allocator
