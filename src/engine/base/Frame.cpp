/*
 * Keeps a list of functions for each phase and runs them in the order they were added.
 */
#include "engine/base/Frame.h"

#include "engine/base/Log.h"

#include <array>
#include <vector>

namespace {

std::vector<void (*)()>& SystemsOf(Phase phase) {
    // Built on first use, since systems register during static initialisation; ShutDown must stay
    // the last phase, as it sizes the array.
    static std::array<std::vector<void (*)()>, static_cast<std::size_t>(Phase::ShutDown) + 1> systems;
    return systems.at(static_cast<std::size_t>(phase));
}

} // namespace

bool Frame::Add(Phase phase, void (*system)()) {
    SystemsOf(phase).push_back(system);
    return true;
}

void Frame::Run(Phase phase) {
    for (const auto system : SystemsOf(phase)) {
        if (phase == Phase::StartUp)
            system();
        else
            Log::Guard(system);
    }
}
