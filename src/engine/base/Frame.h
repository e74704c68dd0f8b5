#pragma once

/// The steps of a run, in order. Those from Input to Commit repeat every frame.
enum class Phase {
    StartUp,
    Input,
    FixedStep, ///< Once for every `Time::fixedStep` of game time, after the components' own fixed steps.
    Coroutines,
    Tweens,
    Navigation,
    Animation,
    Cameras, ///< After the components' late frames.
    Effects,
    Visibility,
    Layout,
    Draw,
    Commit,
    Pause,    ///< The game went to the background, and the components have been told.
    ShutDown, ///< The scenes are gone; the Globals still stand.
};

/// Makes `function` run in a phase. Systems that share a phase must not depend on their order.
#define REGISTER_SYSTEM(phase, function) [[maybe_unused]] static const bool UNIQUE_NAME = Frame::Add(phase, function)

#define UNIQUE_NAME UNIQUE_NAME_ON(__LINE__)
#define UNIQUE_NAME_ON(line) UNIQUE_NAME_JOINED(line)
#define UNIQUE_NAME_JOINED(line) registration##line

namespace Frame {

bool Add(Phase phase, void (*system)());
/// A failure is logged and the next system runs, except in StartUp, where it stops the game from starting.
void Run(Phase phase);

} // namespace Frame
