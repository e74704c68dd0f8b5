/*
 * Turns each preset into a fixed rumble of the first haptic device and counts the plays. Counting
 * comes before the hardware is touched, so the counts are the same when headless or without a
 * motor.
 */
#include "engine/audio/Haptics.h"

#include "engine/base/Global.h"
#include "engine/platform/Application.h"
#include "engine/platform/Sdl.h"

#include <array>

namespace {

struct Pulse {
    float strength;
    Uint32 milliseconds;
};
/// In the order of HapticPreset.
constexpr std::array<Pulse, 5> pulses{{{0.25f, 12}, {0.35f, 20}, {0.6f, 35}, {0.7f, 90}, {1, 220}}};

/// The first vibration motor of the machine, if it has one.
class Motor {
public:
    Motor() {
        // A failed load leaves the members at their defaults, so Play and the destructor then do
        // nothing.
        try {
            sdl = &Sdl::Library();
        } catch (const std::runtime_error&) {
            return;
        }
        isStarted = sdl->InitSubSystem(SDL_INIT_HAPTIC) == 0;
        if (isStarted && sdl->NumHaptics() > 0)
            handle = sdl->HapticOpen(0);
        // A device can open and still not support rumble, so Play tests this flag and not the
        // handle.
        canRumble = handle && sdl->HapticRumbleInit(handle) == 0;
    }
    // The destructor closes the handle, so a copy would close it twice.
    Motor(const Motor&) = delete;
    ~Motor() {
        // The device has to be closed before its subsystem is shut down.
        if (handle)
            sdl->HapticClose(handle);
        if (isStarted)
            sdl->QuitSubSystem(SDL_INIT_HAPTIC);
    }

    void Play(Pulse pulse) const {
        if (canRumble)
            sdl->HapticRumblePlay(handle, pulse.strength, pulse.milliseconds);
    }

private:
    /// Null when the window library cannot be loaded, which leaves the machine without a motor.
    const Sdl::Functions* sdl = nullptr;
    bool isStarted = false;
    SDL_Haptic* handle = nullptr;
    bool canRumble = false;
};
Global<Motor> motor;

struct State {
    bool isEnabled = true;
    // Sized by `pulses`, so one index serves both; `at` throws for a preset that has no pulse.
    std::array<int, pulses.size()> timesPlayed{};
};
Global<State> state;

} // namespace

bool Haptics::IsEnabled() {
    return state->isEnabled;
}

void Haptics::SetEnabled(bool enabled) {
    state->isEnabled = enabled;
}

void Haptics::Play(HapticPreset preset) {
    if (!state->isEnabled)
        return;
    const auto index = static_cast<std::size_t>(preset);
    ++state->timesPlayed.at(index);
    if (!Application::Options().isHeadless)
        motor->Play(pulses.at(index));
}

int Haptics::TimesPlayed(HapticPreset preset) {
    return state->timesPlayed.at(static_cast<std::size_t>(preset));
}
