/*
 * Tests the script commands that tap, read and steer, each on a small scene written out in the
 * test. StickWalker turns the joystick's direction into the velocity of a NavAgent, so a steering
 * command moves the hero only by way of the stick. Shifter changes the scene once while the hero
 * is under way. A command that cannot do its work must throw a ScriptError whose text gives the
 * reason.
 */
#include "app/script/Hand.h"
#include "app/script/Script.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Register.h"
#include "engine/ui/controls/Joystick.h"
#include "support/EngineTest.h"
#include "support/Interface.h"

namespace {

class StickWalker : public Component {
public:
    static void Describe(Fields<StickWalker>& fields);

private:
    void OnFrame() override {
        constexpr float speed = 6;
        // The stick's vertical axis becomes z and height stays untouched. A stick pushed fully
        // forward gives 6 units a second, which the test of `key W 1` relies on.
        Object().Require<NavAgent>()->SetVelocity(Vec3(stick->Horizontal(), 0, stick->Vertical()) * speed);
    }

    Ref<Joystick> stick;
};
REGISTER_COMPONENT(StickWalker) {
    fields.Required("stick", &StickWalker::stick);
}

/// Moves `moved` to `to` once the hero first comes within `near` of this object, as a pickup rolls away or a blow
/// throws the hero.
class Shifter : public Component {
public:
    static void Describe(Fields<Shifter>& fields);

private:
    void OnFrame() override {
        // A distance of exactly `near` counts as near. Once the shift is done the hero's position
        // no longer matters.
        if (isDone || glm::length(Math::Flatten(hero->Position() - Object().Position())) > near)
            return;
        // Without this the object would be put back at `to` in every frame that the hero is near.
        isDone = true;
        // The hero has an agent and is moved through it; the chest has none and is placed
        // directly.
        if (const Ref<NavAgent> agent = moved->Get<NavAgent>())
            agent->Warp(to);
        else
            moved->SetPosition(to);
    }

    Ref<SceneObject> hero, moved;
    Vec3 to{0};
    float near = 0;
    bool isDone = false;
};
REGISTER_COMPONENT(Shifter) {
    fields.Required("hero", &Shifter::hero);
    fields.Required("moved", &Shifter::moved);
    fields.Required("to", &Shifter::to);
    fields.Required("near", &Shifter::near);
}

class InterfaceCommandsTest : public EngineTest {
protected:
    // The reason need only be part of the message. Commands that succeed fail the test too, since
    // the matcher demands an exception.
    void ExpectFailure(std::string_view commands, const std::string& reason) {
        EXPECT_THAT([&] { Play(commands); }, testing::ThrowsMessage<ScriptError>(testing::HasSubstr(reason)));
    }
};

TEST_F(InterfaceCommandsTest, AScriptOpensAWindowAndReadsIt) {
    LoadScene(R"(
    - name: Hud
      Canvas:
      children: [{name: Open, Rect: {size: 200}, Button: {onClick: [Shop.Show]}, Label: {text: Go in}}]
    - name: Shop
      active: false
      Canvas:
      Panel:
      children: [{name: Price, Label: {text: "<color=red>15</color> coins", size: 20}}])");
    // Nothing has opened the shop yet, so the wait of one second runs out.
    ExpectFailure("wait-visible Shop 1", "not visible");
    ExpectFailure("expect-text coins", "Go in");
    // The tap runs `Shop.Show`, and the script waits for the window before it reads it. The label
    // is compared without its markup, so `<color=red>15</color> coins` reads as "15 coins".
    Play("audit\nwait-hidden Shop 0\ntap Open\nwait-visible Shop\nexpect-text \"15 coins\" Shop");
    // "Go" is still in the scene, but on the other canvas; naming Shop limits the search to that
    // window.
    ExpectFailure("expect-text Go Shop", "15 coins");
    ExpectFailure("tap Open", "covered by /Shop");
    // The same audit passed while the shop was hidden. Now the price label, of size 20, is on
    // screen and is found too small.
    ExpectFailure("audit", "too small to read");
}

TEST_F(InterfaceCommandsTest, SteeringFindsTheBridgeAndGivesUpWithoutAWay) {
    // West ends at x = 10 and East begins at x = 20. The bridge spans x from 9 to 21 and z from
    // 4.5 to 7.5, so the way from the origin to the well must bend through it. The inactive horse
    // bears the Player tag as well and must not be taken for the hero.
    LoadScene(R"(
    - {name: Stick, prefab: prefabs/Joystick}
    - {name: Horse, active: false, tag: Player}
    - {name: Hero, tag: Player, NavAgent: , StickWalker: {stick: Stick}}
    - {name: West, position: [0, -1, 0], BoxCollider: {size: [20, 2, 20]}, NavGround: }
    - {name: East, position: [30, -1, 0], BoxCollider: {size: [20, 2, 20]}, NavGround: }
    - {name: Bridge, position: [15, 0, 6], BoxCollider: {size: [12, 0.2, 3]}, NavGround: }
    - {name: Well, position: [25, 0, -8]})");
    Play("steer Well");
    EXPECT_LT(glm::length(Math::Flatten(Object("Hero")->Position() - Object("Well")->Position())), 0.8);
    // On arrival the stick must be let go, or the hero would walk on.
    EXPECT_EQ(Get<Joystick>("Stick")->Direction(), Vec2(0));

    const float before = Object("Hero")->Position().z;
    Play("key W 1");
    // One second at 6 units a second.
    EXPECT_NEAR(Object("Hero")->Position().z - before, 6, 0.5);

    // East ends at x = 40, so no ground leads to x = 44 and the command has to give up rather than
    // push on for ever.
    ExpectFailure("steer-to 44 0", "Stuck");
    Object("Stick")->SetActive(false);
    ExpectFailure("steer Well", "joystick is hidden");
}

// A way that is kept must be planned again when the goal moves across the water or the hero is thrown off it, or the
// hero walks into the sea toward the old one.
TEST_F(InterfaceCommandsTest, SteeringThatKeepsItsWayPlansAgainWhenTheGoalMovesOrTheHeroIsThrownOffIt) {
    // The hero walks along z = 6 and meets the blow at about x = 1.5, which throws him to x = 35.
    // Coming within 5 units of the chest at x = 25 then sends it to x = -5, so he has to cross the
    // bridge after all, in the other direction.
    LoadScene(R"(
    - {name: Stick, prefab: prefabs/Joystick}
    - {name: Hero, tag: Player, position: [-5, 0, 6], NavAgent: , StickWalker: {stick: Stick}}
    - {name: West, position: [0, -1, 0], BoxCollider: {size: [20, 2, 20]}, NavGround: }
    - {name: East, position: [30, -1, 0], BoxCollider: {size: [20, 2, 20]}, NavGround: }
    - {name: Bridge, position: [15, 0, 6], BoxCollider: {size: [12, 0.2, 3]}, NavGround: }
    - {name: Chest, position: [25, 0, -8], Shifter: {hero: Hero, moved: Chest, to: [-5, 0, -8], near: 5}}
    - {name: Blow, position: [3, 0, 6], Shifter: {hero: Hero, moved: Hero, to: [35, 0, -8], near: 1.5}})");
    // On the way to the bridge a blow throws the hero beside the chest, which then rolls back to the west island.
    Perform(Hand::SteerTo(Object("Chest"), Hand::usualArrivalDistance, Hand::Planning::Kept));
    EXPECT_LT(glm::length(Math::Flatten(Object("Hero")->Position() - Vec3(-5, 0, -8))), 0.8);
}

} // namespace
