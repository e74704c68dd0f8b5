#include "support/GameTest.h"

#include "app/App.h"

void GameTest::Relaunch(Ticks away) {
    EngineTest::Relaunch(away);
    Boot();
}

void GameTest::Boot() {
    App::Boot();
    AwaitLocation();
}

void GameTest::AwaitLocation() {
    if (!RunUntil(App::IsReady))
        throw std::runtime_error("The location did not load");
    // Its first frame starts its components and lays out its interface.
    Step();
}
