#pragma once

#include "support/EngineTest.h"

#include <string>

/// Runs the real game, headless, on a save of its own. A test begins in the first location of a new game.
///
/// To go on from a prepared save, write to the Preferences and Relaunch.
class GameTest : public EngineTest {
protected:
    void SetUp() override { Boot(); }
    /// Comes back with the saved location loaded.
    void Relaunch(Ticks away = 0) override;

    /// Starts the game after a Launch, for a test that must change options or assets first.
    void Boot();
    /// Steps until the location that is being loaded is on screen. Throws if it does not come.
    void AwaitLocation();
    /// Takes down the first boar and answers the dialogue and windows that its reward brings, as a newcomer does, so
    /// that the second task is in hand and the head-up display is back.
    void PlayFirstTask();
    /// Puts the hero, hurt, at the spring at `path` for twelve seconds: no foe may come within his reach, and he must
    /// be whole again.
    void ExpectAnUnbotheredRestAt(const std::string& path);
};
