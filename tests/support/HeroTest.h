#pragma once

#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/stats/HeroStats.h"
#include "support/EngineTest.h"

/// A small location made of a few lines of scene text: the real managers, hero and interface stand around them.
/// The hero starts at the origin, on flat ground that reaches 30 m each way and lies in the sea.
class HeroTest : public EngineTest {
protected:
    /// Loads the location and steps until the hero is active. Once a launch.
    void LoadLocation(std::string sceneText = {});
    /// Comes back in the same location.
    void Relaunch(Ticks away = 0) override;

    static Player& Hero() { return *Player::Instance(); }
    /// Brings a stat to exactly that value, with a modifier.
    static void SetStat(StatType type, double value, const AStats& table = HeroStats::OnFoot());

private:
    std::string locationText;
};
