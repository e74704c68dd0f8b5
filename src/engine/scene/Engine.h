#pragma once

#include "engine/platform/Application.h"

/// One run of the game, from start-up to shut-down. There is at most one at a time.
class Engine {
public:
    /// Throws if a system cannot start; the message is meant for the player.
    explicit Engine(LaunchOptions options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Tells the components, unloads the scenes, stops the systems and resets every Global.
    ~Engine();

    /// Runs one frame that comes `seconds` after the last.
    void Step(float seconds);

    /// For the platform: the game left or regained the foreground, or the keyboard focus.
    static void SetPaused(bool isPaused);
    static void SetFocused(bool hasFocus);

private:
    void RunFixedSteps();

    double unsteppedTime = 0;
    bool hasJustLoaded = false;
};
