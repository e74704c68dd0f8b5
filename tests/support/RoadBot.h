#pragma once

#include "engine/base/Async.h"

#include <functional>
#include <string>
#include <vector>

/// A newcomer who plays the main road: it follows the current task, fights what the task points at, dismisses what
/// pops up and buys Attack and Health when it can. It only steers the joystick and taps; it reads the game to decide.
class RoadBot {
public:
    /// Plays until `isDone` holds. Throws if that takes more than `minutes` of game time.
    Async<> Play(std::function<bool()> isDone, double minutes);

    /// Where it saves a picture of each task it collects, when the game draws; none if empty.
    std::string screenshotFolder;

    /// What it has done, a line for each decision, for the message of a failing test.
    const std::vector<std::string>& Journal() const { return journal; }

private:
    Async<> Act();
    /// Taps away a dialogue, a reward or an announcement. False if there was none.
    Async<bool> Dismiss();
    Async<> CollectTask();
    Async<> BuyStats(bool onlyTheTasks);
    Async<> GoTo(std::string what);
    Async<> Travel();
    /// Opens the bag and wears the first item, as a player does when its button shows a notice.
    Async<> WearItems();
    /// Fights the weak enemies nearby, to earn what the next upgrade costs.
    Async<> Grind();

    void Note(std::string line);

    std::vector<std::string> journal;
    double lastShopping = -1e9;
    double lastWearing = -1e9;
    int idleTurns = 0;
    int screenshots = 0;
    int deathsSinceUpgrade = 0;
    bool wasDead = false;
};
