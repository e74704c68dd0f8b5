/*
 * Passes each log line to the registered sinks, or to stderr when there are none. The formatting
 * templates end in Write, while Guard ends in Exception, which gets its text from Describe and
 * logs it as an error. A Sink adds itself in its constructor and removes itself in its destructor,
 * under the mutex that Write holds while it calls the sinks.
 */
#include "engine/base/Log.h"

#include "engine/base/Ref.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace Log {
namespace {

// Not a Global: sinks belong to the process and hear the engine start and stop.
std::recursive_mutex mutex;
constinit std::vector<Sink*> sinks;

} // namespace

void Write(Level level, std::string_view message) {
    // The lock stays held during the callbacks. It is recursive, so a sink that logs on this
    // thread re-enters instead of deadlocking.
    const std::lock_guard lock(mutex);
    if (sinks.empty())
        PrintToTerminal(level, message);
    for (const Sink* sink : sinks)
        sink->receive(level, message);
}

std::string Describe(const std::exception_ptr& exception) {
    try {
        // Rethrowing is the only way to look inside an exception_ptr, which must not be null here.
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return fmt::format("{}: {}", TypeName(typeid(error)), error.what());
    } catch (...) {
        return "unknown exception";
    }
}

void Exception(const std::exception_ptr& exception, std::string_view context) {
    Error("{}{}{}", context, context.empty() ? "" : ": ", Describe(exception));
}

Sink::Sink(std::function<void(Level, std::string_view)> receive) : receive(std::move(receive)) {
    const std::lock_guard lock(mutex);
    sinks.push_back(this);
}

Sink::~Sink() {
    const std::lock_guard lock(mutex);
    std::erase(sinks, this);
}

std::string_view LevelName(Level level) {
    return level == Level::Info ? "info" : level == Level::Warning ? "warning" : "error";
}

void PrintToTerminal(Level level, std::string_view message) {
    std::fputs(fmt::format("{}: {}\n", LevelName(level), message).c_str(), stderr);
}

} // namespace Log
