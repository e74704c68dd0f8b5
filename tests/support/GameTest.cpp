/*
 * Boots the real game and plays its opening through the interface, on top of EngineTest's
 * stepping. Boot must follow every launch, since a launch loads no scene.
 */
#include "support/GameTest.h"

#include "app/App.h"
#include "game/hero/controllers/Player.h"
#include "support/Interface.h"

#include <gtest/gtest.h>

void GameTest::Relaunch(Ticks away) {
    EngineTest::Relaunch(away);
    Boot();
}

void GameTest::Boot() {
    App::Boot();
    AwaitLocation();
}

void GameTest::AwaitLocation() {
    // Waits up to RunUntil's default of 10 seconds of frame time.
    if (!RunUntil(App::IsReady))
        throw std::runtime_error("The location did not load");
    // Its first frame starts its components and lays out its interface.
    Step();
}

void GameTest::PlayFirstTask() {
    Play("steer Boar1 1.6\nwait-visible TaskPanel/Claim 30");
    Tap("TaskPanel");
    // Gives the windows up to 40 rounds of half a second; the upgrade button shows that they are
    // gone.
    for (int step = 0; step < 40 && !IsVisible("UpgradeButton"); ++step) {
        for (const char* button : {"DialogueWindow/Screen", "AgeWindow/Continue", "RewardWindow/Collect"})
            if (IsVisible(button))
                Tap(button);
        Run(0.5);
    }
    if (!IsVisible("UpgradeButton"))
        throw std::runtime_error("The first task left a window open");
}

void GameTest::ExpectAnUnbotheredRestAt(const std::string& path) {
    const Ref<Player> hero = Player::Instance();
    hero->PlaceAt(Object(path)->Position());
    Run(3);
    hero->SetCurrentHealth(0.3 * hero->MaxHealth());
    bool wasDrawn = false;
    for (int step = 0; step < 24; ++step) {
        Run(0.5);
        // Looks once every half second over the twelve seconds, and remembers a foe that has left
        // again.
        wasDrawn = wasDrawn || hero->NearestEnemy();
    }
    EXPECT_FALSE(wasDrawn) << path << ": a foe within the reach of a hero at the spring";
    EXPECT_GE(hero->CurrentHealth(), 0.99 * hero->MaxHealth()) << path;
}
