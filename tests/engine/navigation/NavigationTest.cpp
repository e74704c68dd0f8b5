/*
 * Checks finding points and paths on land and sea, and the agents that walk them. Most tests use
 * NavigationTest, which loads two islands with a bridge and a walker, asks Navigation directly or
 * gives the walker a goal, and steps the game until its path ends. The NavMeshTest cases work on a
 * mesh without a scene, to see when faces are made and tiles built or dropped. LongWayTest lays
 * out a way too long to search in one frame. Throughout, what is built depends on what was asked
 * before, so the order of queries matters.
 */
#include "engine/navigation/Navigation.h"

#include "engine/data/Assets.h"
#include "engine/data/Checker.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavSource.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Register.h"
#include "support/EngineTest.h"

namespace {

// Writes out the measured point, since a failure would otherwise not say how far off it was.
MATCHER_P2(IsNear, point, tolerance, "") {
    *result_listener << fmt::format("is ({}, {}, {})", arg.x, arg.y, arg.z);
    return glm::distance(arg, point) <= tolerance;
}

/// Two square islands in a sea, joined along z = 6 by a bridge with a gate. The walker comes first in the file.
constexpr const char* twoIslands = R"(
- {name: Walker, position: [0, 1, 0], NavAgent: {speed: 5}}
- {name: West, position: [0, -1, 0], BoxCollider: {size: [20, 2, 20]}, NavGround: }
- {name: East, position: [40, -0.7, 0], BoxCollider: {size: [20, 2, 20]}, NavGround: }
- {name: Bridge, position: [20, 0.1, 6], BoxCollider: {size: [22, 0.2, 3]}, NavGround: }
- {name: Gate, position: [20, 1, 6], BoxCollider: {size: [0.05, 2, 4]}, NavObstacle: {enabled: false}}
- {name: Sea, position: [20, -1, 0], NavSea: }
)";
// East's top is at -0.7 + 1 = 0.3, the bridge's at 0.2 and West's at 0, so the way over climbs two
// small steps.
constexpr Vec3 east{40, 0.3f, -5};

class NavigationTest : public EngineTest {
protected:
    NavigationTest() : scene(LoadScene(twoIslands)), walker(Get<NavAgent>("Walker")) {}

    Vec3 Position() const { return walker->Object().Position(); }
    // Tells only that the path ended within 20 seconds, not where. A walker that halts at a closed
    // gate or gives up counts as well, so callers check the position too.
    bool Arrives() {
        return RunUntil([&] { return !walker->HasPath(); }, 20);
    }
    static Ref<NavAgent> AddAgent(Vec3 position) {
        return SceneObject::Create("Agent", {.position = position})->Add<NavAgent>();
    }

    // Must stay declared before walker: members are initialised in this order, and the walker can
    // be looked up only once the scene is loaded.
    Ref<Scene> scene;
    Ref<NavAgent> walker;
};

TEST_F(NavigationTest, LandAndSeaAreApartAndOnlyWhatIsAskedAboutIsBuilt) {
    EXPECT_THAT(Navigation::NearestPoint({3, 0.8f, 3}, 1).value(), IsNear(Vec3(3, 0, 3), 0.001));
    EXPECT_EQ(Navigation::Mesh(NavMedium::Land).TilesBuilt(), 1);
    EXPECT_EQ(Navigation::Mesh(NavMedium::Sea).TilesBuilt(), 0);

    // West ends at x = -10, but the mesh stops near -9.6 to leave room for an agent's body.
    EXPECT_THAT(Navigation::NearestPoint({-12, 0, 3}, 3).value(), IsNear(Vec3(-9.6f, 0, 3), 0.3));
    // The mesh corner near (-9.6, 9.6) is about 3.4 metres away, just outside the range of 3.
    EXPECT_FALSE(Navigation::NearestPoint({-12, 0, 12}, 3));
    // The shore is 10 metres from the middle of the island, so no sea lies within 6.
    EXPECT_FALSE(Navigation::NearestPoint({0, 0, 0}, 6, NavMedium::Sea));
    // Broken or absurd coordinates must give no point, like a place with no land near it.
    for (const float damaged : {NAN, INFINITY, 1e30f})
        EXPECT_FALSE(Navigation::NearestPoint({damaged, 0, 0}, 6));

    const NavPath voyage = Navigation::FindPath({20, -1, 0}, {20, -1, 15}, NavMedium::Sea);
    EXPECT_TRUE(voyage.isComplete);
    // The bridge joins both islands and bars the strait, so a ship has to pass x = -10 or x = 50,
    // round the far side of one of them.
    EXPECT_TRUE(std::ranges::any_of(voyage.corners, [](Vec3 corner) { return std::abs(corner.x - 20) > 30; }));
}

TEST_F(NavigationTest, APathRunsStraightToTheBridgeAndFromIt) {
    const NavPath path = Navigation::FindPath({-8, 0, -8}, east);
    EXPECT_TRUE(path.isComplete);
    ASSERT_GE(path.corners.size(), 4);
    EXPECT_THAT(path.corners.front(), IsNear(Vec3(-8, 0, -8), 0.01));
    // The bridge covers z from 4.5 to 7.5. A path from the low side cuts to its near edge, hence 5
    // and not its middle at 6.
    EXPECT_THAT(path.corners[1], IsNear(Vec3(10, 0, 5), 1));
    EXPECT_THAT(path.corners.end()[-2], IsNear(Vec3(30, 0, 5), 1));
    EXPECT_THAT(path.corners.back(), IsNear(east, 0.01));
    // No land lies near this goal, so there is no path at all, not even one that leads part of the
    // way.
    EXPECT_THAT(Navigation::FindPath({0, 0, 0}, {0, 0, 90}).corners, testing::IsEmpty());
}

TEST_F(NavigationTest, AnAgentWalksToItsDestinationAtItsSpeedFacingItsWay) {
    // With the tiles on the way built, the plan comes at once.
    Navigation::FindPath(Position(), east);
    ASSERT_TRUE(walker->SetDestination(east));
    EXPECT_TRUE(walker->HasPath());
    // About 11.2 metres to the bridge, 20 across it and 14.1 to the goal.
    EXPECT_NEAR(walker->RemainingDistance(), 45.5, 1);
    // 20 metres at speed 5 bring the walker onto the bridge, where its way runs straight along x.
    Run(4);
    EXPECT_THAT(walker->Velocity(), IsNear(Vec3(5, 0, 0), 0.1));
    EXPECT_THAT(walker->Object().Forward(), IsNear(Math::right, 0.02));

    walker->SetStopped(true);
    const Vec3 halt = Position();
    Run(1);
    EXPECT_EQ(Position(), halt);
    // A new destination also releases the stop.
    walker->SetDestination(east);
    EXPECT_FALSE(walker->IsStopped());
    ASSERT_TRUE(Arrives());
    EXPECT_THAT(Position(), IsNear(east, 0.01));

    walker->SetStoppingDistance(2);
    walker->SetDestination(east + Vec3(5, 0, 0));
    ASSERT_TRUE(Arrives());
    // The goal lies 5 metres past east, and the walker halts 2 short of it, at 3.
    EXPECT_THAT(Position(), IsNear(east + Vec3(3, 0, 0), 0.01));
    EXPECT_LT(walker->RemainingDistance(), walker->StoppingDistance());
    Step();
    EXPECT_EQ(walker->Velocity(), Vec3(0));
}

TEST_F(NavigationTest, AChaserFollowsAGoalThatMovesEveryFrame) {
    Vec3 goal = east;
    // The goal circles at one degree a frame, slower than the walker, and is set anew every time.
    // The walker gets there only if a new destination does not make it wait or start over.
    for (int frame = 0; frame < 450; ++frame) {
        goal = east + Math::AngleAxis(static_cast<float>(frame), Math::up) * Vec3(3, 0, 0);
        walker->SetDestination(goal);
        Step();
    }
    EXPECT_THAT(Position(), IsNear(goal, 0.1));
}

TEST_F(NavigationTest, AGateThatClosesStopsAWalkerUntilItOpens) {
    walker->SetDestination(east);
    Run(1);
    // The walker is on its way by now, so the closing gate has to change a path already in use.
    Get<NavObstacle>("Gate")->SetEnabled(true);
    // The path now leads only as far as the gate and ends there, which counts as arriving.
    ASSERT_TRUE(Arrives());
    EXPECT_THAT(Position(), IsNear(Vec3(19.3f, 0.2f, 5), 0.6));
    EXPECT_FALSE(Navigation::FindPath(Position(), east).isComplete);

    Object("Gate")->Destroy();
    // Lets the destruction take effect before a new way is asked for.
    Step();
    walker->SetDestination(east);
    ASSERT_TRUE(Arrives());
    EXPECT_THAT(Position(), IsNear(east, 0.01));
}

TEST_F(NavigationTest, AGateSwitchedWhileItSleepsChangesTheWayAtOnce) {
    const auto isOpen = [] { return Navigation::FindPath({-8, 0, -8}, east).isComplete; };
    const Ref<NavObstacle> gate = Get<NavObstacle>("Gate");
    ASSERT_TRUE(isOpen());
    // A sleeping object gets no updates, so the switch itself has to reach the mesh; no Step runs
    // between a switch and the query after it.
    Object("Gate")->SetAsleep(true);
    gate->SetEnabled(true);
    EXPECT_FALSE(isOpen());
    gate->SetEnabled(false);
    EXPECT_TRUE(isOpen());

    gate->SetEnabled(true);
    ASSERT_FALSE(isOpen());
    // An obstacle on an inactive object blocks nothing though it is still enabled, and blocks
    // again when the object returns.
    Object("Gate")->SetActive(false);
    EXPECT_TRUE(isOpen());
    Object("Gate")->SetActive(true);
    EXPECT_FALSE(isOpen());
}

TEST_F(NavigationTest, ASteeredAgentSlidesAlongTheShoreOntoTheBridgeAndThenHalts) {
    const auto steer = [&](Vec3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            walker->SetVelocity(velocity);
            Step();
        }
    };
    steer({6, 0, 0}, 30);
    EXPECT_THAT(Position(), IsNear(Vec3(6, 0, 0), 0.01));
    // 60 frames are 2 seconds: z gains its full 4 metres, while x stops at the shore near 9.6
    // instead of reaching 18. The agent slides along the edge; it does not stick.
    steer({6, 0, 2}, 60);
    EXPECT_THAT(Position(), IsNear(Vec3(9.6f, 0, 4), 0.4));
    // Further along the shore the bridge begins, and the same push carries the agent onto it.
    steer({6, 0, 2}, 90);
    EXPECT_GT(Position().x, 20);
    EXPECT_FALSE(walker->HasPath());
    // A velocity has to be given again each frame; without that the agent comes to rest.
    Run(0.5);
    EXPECT_EQ(walker->Velocity(), Vec3(0));
}

TEST_F(NavigationTest, AnAgentSnapsBackWhenEnabledOrPlacedButNotWhileDisabled) {
    walker->SetDestination({5, 0, 5});
    walker->SetEnabled(false);
    walker->Object().SetPosition(east + Math::up);
    // While disabled, the agent may hang 1 metre above the ground and loses its path; enabling it
    // puts it back on the land below.
    Step();
    EXPECT_FALSE(walker->IsOnMesh() || walker->HasPath());
    EXPECT_EQ(Position(), east + Math::up);
    walker->SetEnabled(true);
    Step();
    EXPECT_THAT(Position(), IsNear(east, 0.01));

    walker->Object().SetPosition({0, 2, 0});
    Step();
    EXPECT_THAT(Position(), IsNear(Vec3(0), 0.01));
    // No land is near, so the warp fails and leaves the agent off the mesh, which is why the next
    // destination is refused.
    EXPECT_FALSE(walker->Warp({0, 0, 90}));
    EXPECT_FALSE(walker->SetDestination(east));
}

TEST_F(NavigationTest, AgentsMakeRoomUnlessTheyPassThrough) {
    // The walker neither makes room nor is pushed, so it stays at the origin in the middle of the
    // heap.
    walker->SetAvoidance(NavAgent::Avoidance::None);
    std::vector<Ref<NavAgent>> heap;
    // All twenty start on exactly the same spot, where no direction leads apart by itself.
    for (int i = 0; i < 20; ++i)
        heap.push_back(AddAgent({}));
    const auto expectApart = [&] {
        for (const auto& a : heap)
            for (const auto& b : heap)
                EXPECT_TRUE(a == b || glm::distance(a->Object().Position(), b->Object().Position()) > 0.7f);
    };
    Run(2);
    expectApart();
    EXPECT_THAT(Position(), IsNear(Vec3(0), 0.001));

    for (const auto& agent : heap)
        agent->SetDestination(east);
    // Not all of them fit on one goal, so each must end its path as near as the crowd allows
    // instead of pushing forever.
    EXPECT_TRUE(RunUntil([&] { return std::ranges::none_of(heap, [](auto& agent) { return agent->HasPath(); }); }, 30));
    Run(2);
    expectApart();
    for (const auto& agent : heap)
        EXPECT_THAT(agent->Object().Position(), IsNear(east, 6));
}

TEST_F(NavigationTest, AWalkerGoesRoundOneThatHoldsItsGroundAndGivesUpOnItsPlace) {
    const auto post = AddAgent({3, 0, 0});
    post->SetAvoidance(NavAgent::Avoidance::Hold);
    walker->SetDestination({6, 0, 0});
    ASSERT_TRUE(Arrives());
    EXPECT_THAT(Position(), IsNear(Vec3(6, 0, 0), 0.01));
    // The goal is the spot that the other agent holds. The walker must end its path beside it, and
    // the other must not be shoved away.
    walker->SetDestination({3, 0, 0});
    ASSERT_TRUE(Arrives());
    EXPECT_THAT(post->Object().Position(), IsNear(Vec3(3, 0, 0), 0.001));
}

TEST_F(NavigationTest, ALowPlatformIsSteppedOntoButAHighOneIsNot) {
    // The scene is added to the islands, so both platforms stand on West, whose top is at 0. Low
    // rises 0.4 above it and High 1.
    LoadScene(R"(
- {name: Low, position: [-5, 0, 0], ModelRenderer: {model: {lathe: [[2.2, 0], [2, 0.4], [0, 0.4]], sides: 8}}, NavGround: }
- {name: High, position: [5, 0, 0], BoxCollider: {size: [4, 2, 4]}, NavGround: }
)");
    const NavPath up = Navigation::FindPath({}, {-5, 0.4f, 0});
    ASSERT_TRUE(up.isComplete);
    EXPECT_THAT(up.corners.back(), IsNear(Vec3(-5, 0.4f, 0), 0.15));
    EXPECT_FALSE(Navigation::FindPath({}, {5, 1, 0}).isComplete);
}

TEST_F(NavigationTest, AGoalBesideARockOnTheGroundIsReachedOnTheGroundNotOnTheRocksTop) {
    LoadScene("- {name: Rock, position: [-5, 1.5, -5], BoxCollider: {size: [2, 3, 2]}, NavGround: }");
    ASSERT_THAT(Navigation::NearestPoint({-5, 4, -5}, 1), testing::Optional(IsNear(Vec3(-5, 3, -5), 0.1)));
    // Beside the rock, a point in the air drops to the ground below it, though the top is nearer.
    EXPECT_THAT(Navigation::NearestPoint({-3, 4, -5}, 6), testing::Optional(IsNear(Vec3(-3, 0, -5), 0.1)));
    // This goal lies inside the rock's foot, which covers x from -6 to -4. The way must end on the
    // ground beside it, though the rock's top at 3 is ground as well.
    const NavPath path = Navigation::FindPath({}, {-5.5f, 0, -5});
    ASSERT_TRUE(path.isComplete);
    EXPECT_LT(path.corners.back().y, 0.5f);
}

TEST_F(NavigationTest, AModelsDecorationIsNeitherWalkedOnNorWalkedRound) {
    // A rock with chips round its foot, and a rug laid on the ground, both decoration.
    LoadScene(R"(
- name: Rock
  position: [-5, 0, -5]
  NavObstacle:
  ModelRenderer:
    model:
      parts:
        - {box: [1, 2, 1], position: [0, 1, 0]}
        - {box: [0.4, 0.6, 0.4], position: [0, 0.3, 1.6], repeat: {count: 6}, solid: false}
- {name: Rug, position: [5, 0, -5], NavGround: , ModelRenderer: {model: {box: [3, 0.3, 3], position: [0, 0.15, 0], solid: false}}}
)");
    // The first chip stands 1.6 metres from the rock's middle, at z = -3.4. Its place stays
    // walkable because it is not solid, while the solid box still keeps walkers out of the middle.
    const Vec3 chip(-5, 0, -3.4f);
    EXPECT_THAT(Navigation::NearestPoint(chip, 1), testing::Optional(IsNear(chip, 0.1)));
    EXPECT_GT(glm::distance(Navigation::NearestPoint({-5, 0, -5}, 3).value(), Vec3(-5, 0, -5)), 0.7);
    EXPECT_THAT(Navigation::NearestPoint({5, 1, -5}, 2), testing::Optional(IsNear(Vec3(5, 0, -5), 0.1)));
}

TEST_F(NavigationTest, TheSceneryKitIsWalkedOnWalkedRoundAndSailedRound) {
    // Loading adds to what is there, so the islands have to go first, or their land would mix with
    // the kit's.
    Scenes::UnloadInBackground(scene->Path());
    Step();
    LoadScene(R"(
- {name: Sea, prefab: prefabs/scenery/Sea}
- name: Island
  prefab: prefabs/scenery/Island
  with: {radius: 20}
  children: [{name: Oak, prefab: prefabs/scenery/Oak}]
)");
    const Vec3 besideTrunk = Navigation::NearestPoint({}, 3).value();
    // The oak stands in the middle, so the nearest ground is beside its trunk: further than 0.5
    // metres if the trunk blocks, nearer than 1.3 if the crown does not.
    EXPECT_THAT(glm::length(besideTrunk), testing::AllOf(testing::Gt(0.5f), testing::Lt(1.3f)));
    for (float angle = 0; angle < 360; angle += 30) {
        const Vec3 outward = Math::AngleAxis(angle, Math::up) * Math::forward;
        const NavPath path = Navigation::FindPath(outward * -15.f, outward * 15.f);
        ASSERT_TRUE(path.isComplete);
        EXPECT_THAT(path.corners.back(), IsNear(outward * 15.f, 0.01));
        const Vec3 shore = Navigation::NearestPoint(outward * 22.f, 8).value();
        EXPECT_GT(glm::distance(Navigation::NearestPoint(shore, 10, NavMedium::Sea).value(), shore), 2);
    }
    EXPECT_TRUE(Navigation::FindPath({-200, -1, -200}, {200, -1, 200}, NavMedium::Sea).isComplete);
    // The voyage crosses over 500 metres of sea, but only tiles that the search touches may be
    // built.
    EXPECT_LT(Navigation::Mesh(NavMedium::Sea).TilesBuilt(), 80);
}

TEST_F(NavigationTest, AModelWithListedBoundsIsBuiltOnceAWayReachesItAndTheCheckKeepsItsBoundsTrue) {
    // A model that cannot be built says so when it is built.
    AddAsset("models/Cracked", "{box: [2, 2, 2], color: nowhere}");
    // Cracked has bounds listed, so it can be placed without being built. Rock's line is wrong on
    // purpose, for the check below to find.
    AddAsset("navigation/ModelBounds", "models/Cracked: [[-1, -1, -1], [1, 1, 1]]\n"
                                       "models/scenery/Rock: [[0, 0, 0], [1, 1, 1]]\n");
    LoadScene("- {name: Far, position: [300, 0, 0], ModelRenderer: {model: models/Cracked}, NavObstacle: }");
    ASSERT_TRUE(Navigation::NearestPoint({3, 0.8f, 3}, 1));
    Step();
    EXPECT_EQ(LogWatch::TakeErrors("Cracked"), 0) << "no way reaches it";
    // This query reaches the model's bounds, so now it is built and its error logged.
    EXPECT_FALSE(Navigation::NearestPoint({300, 0, 0}, 3));
    EXPECT_EQ(LogWatch::TakeErrors("Cracked"), 1);

    Checker::CheckAll();
    EXPECT_GT(LogWatch::TakeErrors("navigation/ModelBounds.yaml is out of date for this model; its line is: "
                                   R"("models/scenery/Rock": [[-0.74436086, -0.17841895, -0.6986033], )"
                                   "[0.9890253, 0.9082992, 0.56912774]]"),
              0);
    // Drops what else the check logged, so that it does not count against this test.
    LogWatch::TakeErrors();
}

TEST_F(NavigationTest, AListedModelIsBuiltAsItWasNamedWhenItsShapeWasTaken) {
    AddAsset("models/Slab", "{box: [2, 1, 2]}");
    AddAsset("models/Wide", "{box: [40, 1, 40]}");
    AddAsset("navigation/ModelBounds", "models/Slab: [[-1, -0.5, -1], [1, 0.5, 1]]\n"
                                       "models/Wide: [[-20, -0.5, -20], [20, 0.5, 20]]\n");
    LoadScene("- {name: Far, position: [306, -0.5, 6], ModelRenderer: {model: models/Slab}, NavGround: }");
    // The first query takes the shapes of the scene, so Far is noted as the slab although it is
    // not built yet.
    ASSERT_TRUE(Navigation::NearestPoint({3, 0.8f, 3}, 1));

    Get<ModelRenderer>("Far")->SetModel("models/Wide");
    EXPECT_TRUE(Navigation::NearestPoint({306, 0, 6}, 1));
    // The slab covers x from 305 to 307. The wide model would reach 310, but its faces do not
    // belong to the bounds that were taken.
    EXPECT_FALSE(Navigation::NearestPoint({310, 0, 6}, 1)) << "the wide slab's faces in the small one's bounds";
}

TEST_F(NavigationTest, WritingTheListedBoundsOrAListedModelHoldsForTheNextQuery) {
    AddAsset("models/Slab", "{box: [2, 1, 2]}");
    AddAsset("models/Wide", "{box: [40, 1, 40]}");
    // The wide slab's line is too small, so the tiles beyond it would be built without the slab.
    AddAsset("navigation/ModelBounds", "models/Slab: [[-1, -0.5, -1], [1, 0.5, 1]]\n"
                                       "models/Wide: [[-1, -0.5, -1], [1, 0.5, 1]]\n");
    LoadScene("- {name: Wide, position: [306, -0.5, 6], ModelRenderer: {model: models/Wide}, NavGround: }\n"
              "- {name: Slab, position: [306, -0.5, 106], ModelRenderer: {model: models/Slab}, NavGround: }");
    ASSERT_TRUE(Navigation::NearestPoint({3, 0.8f, 3}, 1));

    // The wide slab really covers x from 286 to 326, so 320 is found only once the corrected line
    // has replaced the shape taken before.
    Assets::Write("navigation/ModelBounds.yaml", "models/Slab: [[-1, -0.5, -1], [1, 0.5, 1]]\n"
                                                 "models/Wide: [[-20, -0.5, -20], [20, 0.5, 20]]\n");
    EXPECT_TRUE(Navigation::NearestPoint({320, 0, 6}, 1));

    // Its line now holds for what it was, not for what it will be built as.
    Assets::Write("models/Slab.yaml", "{box: [40, 1, 40]}");
    EXPECT_TRUE(Navigation::NearestPoint({320, 0, 106}, 1));
}

/// Warps the agent of its object from its creation hook.
class EarlyWarp : public Component {
public:
    static void Describe(Fields<EarlyWarp>& fields);
    bool hasPath = false;

private:
    // Runs while the scene is still being created. Early stands before Ramp in the file, so both
    // calls succeed only if the new land is known before the first hook.
    void OnCreate() override {
        const auto agent = Object().Require<NavAgent>();
        hasPath = agent->Warp({0, 3, 100}) && agent->SetDestination({2, 2, 100});
    }
};
REGISTER_COMPONENT(EarlyWarp) {}

TEST_F(NavigationTest, ANewLocationReplacesTheOldOneAndIsThereForTheFirstHook) {
    ASSERT_TRUE(walker->IsOnMesh());
    Scenes::UnloadInBackground(scene->Path());
    Step();
    LoadScene(R"(
- {name: Early, EarlyWarp: , NavAgent: }
- {name: Ramp, position: [0, 2, 100], rotation: [0, 0, 20], BoxCollider: {size: [12, 0.01, 12]}, NavGround: }
)");
    EXPECT_TRUE(Get<EarlyWarp>("Early")->hasPath);
    // The old island is gone with its scene, so nothing is left near the origin.
    EXPECT_FALSE(Navigation::NearestPoint({}, 6));
    Run(2);
    // The ramp climbs at 20 degrees from a height of 2, so 2 metres along it are 2 + 2 * tan(20°),
    // about 2.73.
    EXPECT_THAT(Object("Early")->Position(), IsNear(Vec3(2, 2.73f, 100), 0.3));
}

/// A square of land whose faces are made when first needed; until then its bounds reach higher than they will.
std::shared_ptr<NavGeometry> LaterSquare(Vec3 middle, float half) {
    auto square = std::make_shared<NavGeometry>();
    square->bounds = {middle - Vec3(half, 5, half), middle + Vec3(half, 5, half)};
    // Captures by value, because the function runs long after the arguments are gone.
    square->makeFaces = [=](NavGeometry& made) {
        const auto corner = [&](float x, float z) { return middle + Vec3(x, 0, z) * half; };
        made.Add({corner(-1, -1), corner(-1, 1), corner(1, 1)});
        made.Add({corner(-1, -1), corner(1, 1), corner(1, -1)});
    };
    return square;
}

TEST(NavMeshTest, FarLandGetsItsFacesOnlyWhenAQueryFirstReachesIt) {
    NavMesh mesh(NavMedium::Land);
    const auto home = LaterSquare({0, 0, 0}, 8), far = LaterSquare({300, 2, 0}, 8);
    mesh.Add(home);
    mesh.Add(far);

    EXPECT_THAT(mesh.Nearest({1, 3, 1}, 4).value().position, IsNear(Vec3(1, 0, 1), 0.001));
    // An empty function shows that the faces have been made; it is let go once used.
    EXPECT_FALSE(home->makeFaces);
    EXPECT_TRUE(far->makeFaces) << "made before any way led there";
    EXPECT_THAT(mesh.Nearest({301, 3, 1}, 4).value().position, IsNear(Vec3(301, 2, 1), 0.001));
    EXPECT_FALSE(far->makeFaces);
    // The bounds reached up to 7 before; with the faces made they shrink to the flat square at 2.
    EXPECT_EQ(far->bounds.max.y, 2);
}

TEST(NavMeshTest, TilesBuiltAheadAnswerAsQueriesWouldAndAChangeAroundThemDropsThem) {
    NavMesh ahead(NavMedium::Land), plain(NavMedium::Land);
    // Each mesh gets a square of its own, since making the faces changes the geometry.
    for (NavMesh* mesh : {&ahead, &plain})
        mesh->Add(LaterSquare({0, 0, 0}, 20));
    const auto compare = [&](const std::vector<Vec3>& points) {
        ahead.Prepare(points, 6);
        // Tiles built ahead wait outside the mesh and count only when a query takes them.
        EXPECT_EQ(ahead.TilesBuilt(), plain.TilesBuilt()) << "joined the mesh before a query asked";
        for (const Vec3 point : points) {
            SCOPED_TRACE(point.x);
            const auto early = ahead.Nearest(point, 6), late = plain.Nearest(point, 6);
            ASSERT_TRUE(early && late);
            EXPECT_EQ(early->position, late->position);
            // Even the polygon must be the same, so tiles have to join in the order in which plain
            // builds them.
            EXPECT_EQ(early->polygon, late->polygon);
            EXPECT_EQ(ahead.TilesBuilt(), plain.TilesBuilt());
        }
    };
    // In the order the mesh would be asked; the last one lies where the first already built.
    compare({{6, 1, 6}, {-6, 1, -6}, {6, 1, -6}, {5, 1, 5}});

    // A step of land put on a tile built ahead, before any query took it.
    ahead.Prepare(std::vector<Vec3>{{18, 1, 6}, {-18, 1, 6}}, 6);
    auto step = std::make_shared<NavGeometry>();
    step->Add({Vec3(16, 0.4f, 4), Vec3(16, 0.4f, 8), Vec3(20, 0.4f, 8)});
    step->Add({Vec3(16, 0.4f, 4), Vec3(20, 0.4f, 8), Vec3(20, 0.4f, 4)});
    ahead.Add(step);
    plain.Add(step);
    compare({{18, 1, 6}, {-18, 1, 6}});
    EXPECT_NEAR(ahead.Nearest({18, 1, 6}, 6)->position.y, 0.4f, 0.06f);
}

} // namespace

TEST(NavMeshTest, AWalkBeyondItsTilesDropsTheFarthestAndComesBackToThem) {
    constexpr int mostTiles = 4;
    const float side = NavTile::Size(NavMedium::Land);
    NavMesh mesh(NavMedium::Land, mostTiles);
    auto strip = std::make_shared<NavGeometry>();
    const float length = side * 10;
    strip->Add({Vec3(0, 0, 0), Vec3(length, 0, 0), Vec3(length, 0, 2)});
    strip->Add({Vec3(0, 0, 0), Vec3(length, 0, 2), Vec3(0, 0, 2)});
    mesh.Add(strip);

    // Each point lies two tiles on from the last, so the limit of 4 is soon passed and the first
    // tiles are dropped. The final point returns to the first, which must be built again.
    for (const float x : {0.5f, 2.5f, 4.5f, 6.5f, 8.5f, 0.5f}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(mesh.Nearest(Vec3(x * side, 0, 1), 0.5f));
        EXPECT_LE(mesh.TilesHeld(), mostTiles);
    }
}

namespace {

/// Land in the shape of an L, many tiles along each arm, so that no straight line leads from one end to the other.
class LongWayTest : public EngineTest {
protected:
    // Along runs from x = 0 to the full length, and Up leaves its far end at a right angle.
    // Doubled braces are how fmt writes a single one, needed because YAML uses them too. The speed
    // of 50 keeps the walks short.
    LongWayTest() {
        const float length = NavTile::Size(NavMedium::Land) * 8;
        LoadScene(fmt::format(R"(
- {{name: Walker, position: [1, 0.5, 0], NavAgent: {{speed: 50}}}}
- {{name: Along, position: [{0}, -1, 0], BoxCollider: {{size: [{1}, 2, 4]}}, NavGround: }}
- {{name: Up, position: [{1}, -1, {0}], BoxCollider: {{size: [4, 2, {1}]}}, NavGround: }}
)",
                              length / 2, length));
        end = {length, 0, length - 1};
    }

    Vec3 end{};
};

TEST_F(LongWayTest, AWayLongerThanTheFramesShareIsFoundOverFramesWhileTheAgentWaitsOrKeepsItsLastPath) {
    const Ref<NavAgent> walker = Get<NavAgent>("Walker");
    ASSERT_TRUE(walker->SetDestination(end));
    EXPECT_TRUE(walker->HasPath()) << "it has one, though it waits for its way";
    const Vec3 start = walker->Object().Position();
    int frames = 0;
    // The agent stands still until its way is found, so this counts the frames that the search
    // took: more than one, but not without end.
    for (; walker->Object().Position() == start && frames < 30; ++frames)
        Step();
    EXPECT_GT(frames, 1);
    EXPECT_LT(frames, 30);
    ASSERT_TRUE(RunUntil([&] { return !walker->HasPath(); }, 5));
    EXPECT_THAT(walker->Object().Position(), IsNear(end, 0.01));

    // The land along the way home changes, so its tiles are built again.
    Get<NavGround>("Along")->SetEnabled(false);
    Step();
    Get<NavGround>("Along")->SetEnabled(true);
    // This goal is 8 metres off on the other arm and gets its path at once. The far goal set next
    // has to wait, so the distance that remains is still that of the short path.
    ASSERT_TRUE(walker->SetDestination(end - Vec3(0, 0, 8)));
    walker->SetDestination({1, 0, 0});
    EXPECT_LT(walker->RemainingDistance(), 9) << "the last path is kept meanwhile";
    EXPECT_TRUE(RunUntil([&] { return glm::distance(walker->Object().Position(), Vec3(1, 0, 0)) < 0.01f; }, 5));
}

TEST_F(LongWayTest, ASearchWithinAnAreaBuildsNothingBeyondItAndEndsForAGoalOutsideIt) {
    NavMesh& mesh = Navigation::Mesh(NavMedium::Land);
    const Vec3 start{1, 0, 0};
    const float side = NavTile::Size(NavMedium::Land);
    // The area holds the first two tiles of the way; the goal lies beyond them.
    NavSearch search{.area = {Bounds{{-2, -10, -2}, {side * 2 - 1, 10, 2}}}};
    const auto from = mesh.Nearest(start, 1), to = mesh.Nearest(end, 1);
    ASSERT_TRUE(from && to);
    // Counted after the two Nearest calls, which build tiles of their own.
    const int before = mesh.TilesBuilt();
    const NavPath path = mesh.FindPath(*from, *to, search);
    EXPECT_FALSE(path.isComplete);
    // Pending would make an agent wait for a way that this area can never give; the search has to
    // end instead.
    EXPECT_FALSE(path.isPending);
    // Those that the area touches: three along, two across.
    EXPECT_LE(mesh.TilesBuilt() - before, 6);
    EXPECT_TRUE(mesh.FindPath(*from, *to).isComplete) << "a search without one finds the way";
    EXPECT_GT(mesh.TilesBuilt() - before, 12);

    // Now that the whole way is built, a fenced search still keeps to its area.
    search.isFenced = true;
    const NavPath within = mesh.FindPath(*from, *to, search);
    EXPECT_FALSE(within.isComplete);
    ASSERT_FALSE(within.corners.empty());
    EXPECT_LT(within.corners.back().x, side * 4) << "it went along the tiles beyond its area";
    EXPECT_TRUE(mesh.FindPath(*from, *to).isComplete) << "the tiles beyond are open to the next";
}

TEST_F(LongWayTest, AnAgentWhoseAreaHoldsNotItsGoalKeepsToItThoughTheTilesBeyondAreBuilt) {
    NavMesh& mesh = Navigation::Mesh(NavMedium::Land);
    const float side = NavTile::Size(NavMedium::Land);
    // Gives every agent's search the same area, the first two tiles, whatever its start and goal.
    Navigation::SetSearchArea(
        [&](Vec3, Vec3, float) { return std::vector{Bounds{{-2, -10, -2}, {side * 2 - 1, 10, 2}}}; });
    const auto from = mesh.Nearest({1, 0, 0}, 1), to = mesh.Nearest(end, 1);
    ASSERT_TRUE(from && to);
    // With all tiles built, nothing but the area can hold the agent back.
    ASSERT_TRUE(mesh.FindPath(*from, *to).isComplete) << "the whole way is built";

    const Ref<NavAgent> walker = Get<NavAgent>("Walker");
    ASSERT_TRUE(walker->SetDestination(end));
    // The path ends within the area, so the agent finishes there and does not wait for the goal.
    ASSERT_TRUE(RunUntil([&] { return !walker->HasPath(); }, 5));
    EXPECT_LT(walker->Object().Position().x, side * 4) << "it went along the tiles beyond its area";
}

} // namespace
