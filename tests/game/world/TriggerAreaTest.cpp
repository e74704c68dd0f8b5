/*
 * Checks that a TriggerArea reports the hero alone, and only while enabled, and that its Ring
 * child pulses until the pad is switched off, in a small scene loaded anew for each test.
 */
#include "game/world/TriggerArea.h"

#include "support/EngineTest.h"

namespace {

class TriggerAreaTest : public EngineTest {
protected:
    TriggerAreaTest() {
        // The boar has no position of its own, unlike the hero, who starts 5 units away from the
        // pad.
        LoadScene(R"(
- {name: Pad, BoxCollider: {size: 2, isTrigger: true}, TriggerArea: , children: [name: Ring]}
- {name: Hero, tag: Player, position: [5, 0, 0], SphereCollider: }
- {name: Boar, tag: Enemy, SphereCollider: }
)");
    }
};

TEST_F(TriggerAreaTest, OnlyTheHeroTripsItAndOnlyWhileItIsEnabled) {
    const auto area = Get<TriggerArea>("Pad");
    std::string log;
    area->Entered.Subscribe(area, [&] { log += "in "; });
    area->Exited.Subscribe(area, [&] { log += "out "; });
    for (const bool isEnabled : {true, false}) {
        area->SetEnabled(isEnabled);
        for (const float x : {0, 5}) {
            Object("Hero")->SetPosition({x, 0, 0});
            Step(2);
        }
    }
    EXPECT_EQ(log, "in out ");
}

TEST_F(TriggerAreaTest, ItsMarkerBreathesUntilItIsSwitchedOff) {
    Run(1);
    EXPECT_NEAR(Object("Ring")->LocalScale().x, 0.965f, 1e-3);
    Run(1);
    // Switching the pad off must bring the ring back to full scale, not freeze it in mid-pulse.
    Object("Pad")->SetActive(false);
    Run(1);
    EXPECT_NEAR(Object("Ring")->LocalScale().x, 1, 1e-3);
}

} // namespace
