/*
 * Checks trigger events, shape overlaps and physics queries on small scenes. The trigger tests
 * share two pads and a hero: the pads' events write to one log, and each check steps physics once
 * and compares the lines of that step. The shape test works on bare outlines without a scene, and
 * the query test loads its own.
 */
#include "engine/physics/Physics.h"

#include "support/EngineTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TriggerTest : public EngineTest {
protected:
    TriggerTest() {
        LoadScene(R"(
- {name: A, BoxCollider: {size: 2, isTrigger: true}}
- {name: B, position: [10, 0, 0], SphereCollider: {radius: 1, isTrigger: true}}
- {name: Rock, BoxCollider: }
- {name: Hero, tag: Player, position: [5, 0, 0], CapsuleCollider: {center: [0, 1, 0]}}
- {name: Mount, CapsuleCollider: {standsFor: Hero, enabled: false}}
)");
        for (const std::string pad : {"A", "B"}) {
            Note(Get<Collider>(pad)->Entered, " enters " + pad);
            Note(Get<Collider>(pad)->Exited, " leaves " + pad);
        }
    }

    void Note(Event<Ref<Collider>>& event, const std::string& what) {
        event.Subscribe(Lifetime::OfRun(), [=, this](auto other) { log.push_back(other->Object().Name() + what); });
    }
    // Empties the log as it hands it over, so that the next check sees only the events of its own
    // step.
    std::vector<std::string> Next() {
        Step(1, Time::fixedStep);
        return std::exchange(log, {});
    }
    std::vector<std::string> Move(const char* name, float x) {
        Object(name)->SetPosition({x, 0, 0});
        return Next();
    }

    std::vector<std::string> log;
};

// B begins at x 9 and A ends at x 1. At 8.4 the hero's axis is still 0.6 or more from B, too far
// for its capsule; at 1.4 it is 0.4 from A, which is an entry. When one step brings both, the exit
// comes first.
TEST_F(TriggerTest, AVisitorEntersStaysAndLeavesBeforeItEntersTheNext) {
    Note(Get<Collider>("Hero")->Stayed, " holds the hero");
    EXPECT_THAT(Move("Hero", 8.4f), IsEmpty());
    EXPECT_THAT(Move("Hero", 9), ElementsAre("Hero enters B"));
    EXPECT_THAT(Next(), ElementsAre("B holds the hero"));
    EXPECT_THAT(Move("Hero", 1.4f), ElementsAre("Hero leaves B", "Hero enters A"));
    EXPECT_THAT(Move("A", -1), ElementsAre("Hero leaves A"));
}

TEST_F(TriggerTest, SwitchingOffIsNoExitButSwitchingOnIsAnEntry) {
    Move("Hero", 0);
    for (const char* name : {"A", "Hero"}) {
        Object(name)->SetActive(false);
        EXPECT_THAT(Next(), IsEmpty());
        Object(name)->SetActive(true);
        EXPECT_THAT(Next(), ElementsAre("Hero enters A"));
    }
    Object("Hero")->Destroy();
    Step(3);
    EXPECT_THAT(log, IsEmpty());
}

// The mount stands where the hero did, so swapping their colliders raises nothing. The pads go on
// naming the hero, and its own events still fire though its collider is off.
TEST_F(TriggerTest, AStandInCarriesOnTheContactsOfItsPrincipal) {
    Move("Hero", 0);
    Get<Collider>("Hero")->SetEnabled(false);
    Get<Collider>("Mount")->SetEnabled(true);
    EXPECT_THAT(Next(), IsEmpty());
    Note(Get<Collider>("Hero")->Entered, " is entered");
    EXPECT_THAT(Move("Mount", 10), ElementsAre("Hero leaves A", "Hero enters B", "B is entered"));
}

TEST_F(TriggerTest, AHandlerMaySwitchOffATriggerThatIsDueInTheSameStep) {
    // The hero reaches both pads in one step and A is reported first, so its handler can still
    // cancel the entry into B.
    Get<Collider>("A")->Entered.Subscribe(Lifetime::OfRun(), [] { Object("B")->SetActive(false); });
    Move("B", 0);
    EXPECT_THAT(Move("Hero", 0), ElementsAre("Hero enters A"));
}

TEST(ShapeTest, OverlapsFollowTheTrueOutlines) {
    const Quat yawed = Math::FromEuler({0, 45, 0});
    const Quat lying = Math::FromEuler({0, 0, 90});
    const Shape cube{.halfSize = Vec3(1)};
    const Shape pole{.halfSize = {0, 5, 0}, .radius = 0.5f};
    // Faces that only touch, 2 apart, do not overlap. A cube yawed by 45 degrees reaches 1.41
    // along x, so at 2.3 it does; at 1.8, 1.8 the centres are 2.55 apart, more than the 1.41 + 1
    // the cubes cover on that diagonal. The poles have radius 0.5 and so meet below a distance of
    // 1.
    const std::tuple<Shape, Shape, bool> cases[] = {
        {cube, {{2, 0, 0}, Vec3(1)}, false},
        {cube, {{2.3f, 0, 0}, Vec3(1), yawed}, true},
        {cube, {{1.8f, 0, 1.8f}, Vec3(1), yawed}, false},
        {cube, {.center = {1.6f, 0, 1.6f}, .radius = 1}, true},
        {cube, {.center = {1.8f, 0, 1.8f}, .radius = 1}, false},
        {pole, {{4, 4, 0.9f}, pole.halfSize, lying, 0.5f}, true},
        {pole, {{4, 4, 1.1f}, pole.halfSize, lying, 0.5f}, false},
        {pole, {{0, 5.4f, 0}, {9, 0.01f, 9}}, true},
    };
    for (const auto& [a, b, expected] : cases) {
        EXPECT_EQ(a.Overlaps(b), expected) << b.center.x << " " << b.center.z;
        EXPECT_EQ(b.Overlaps(a), expected) << b.center.x << " " << b.center.z;
    }
}

using PhysicsTest = EngineTest;

TEST_F(PhysicsTest, QueriesFindSolidsByLayer) {
    LoadScene(R"(
- {name: Ground, layer: Ground, position: [0, -1, 0], scale: [20, 2, 20], BoxCollider: }
- {name: Ball, position: [0, 2, 0], scale: 2, SphereCollider: }
- {name: Zone, BoxCollider: {size: 12, isTrigger: true}}
)");
    const auto down = [](float x, float y, float z) { return Ray{{x, y, z}, -Math::up}; };
    // The ball has radius 1 around height 2, so at x 0.6 its surface is at 2 + sqrt(1 - 0.36) =
    // 2.8.
    EXPECT_NEAR(Physics::Raycast(down(0.6f, 10, 0)).value().point.y, 2.8, 0.01);
    EXPECT_EQ(Physics::Raycast(down(0.8f, 10, 0.8f)).value().collider, Get<Collider>("Ground"));
    // A ray that starts inside the ball passes through it to the ground.
    EXPECT_EQ(Physics::Raycast(down(0, 2, 0)).value().collider, Get<Collider>("Ground"));
    EXPECT_FLOAT_EQ(Physics::Raycast(down(0, 10, 0), 50, LayerMask::Only({"Ground"})).value().distance, 10);
    EXPECT_FALSE(Physics::Raycast(down(0, 10, 0), 6));
    EXPECT_FALSE(Physics::Raycast(down(11, 10, 0)));
    EXPECT_FALSE(Physics::Raycast({{0, 10, 0}, Math::up}));

    // These are half sizes: unturned, the box begins at x 2, beyond the ball's edge at 1; turned
    // by 90 degrees, its long side begins at 0 and meets the ball. The trigger zone is not
    // reported either time.
    const auto overlaps = [](float yaw) {
        return Physics::OverlapBox({3, 0, 0}, {1, 2, 3}, Math::FromEuler({0, yaw, 0}), LayerMask::Except({"Ground"}));
    };
    EXPECT_THAT(overlaps(0), IsEmpty());
    EXPECT_THAT(overlaps(90), ElementsAre(Get<Collider>("Ball")));
}

} // namespace
