#include "game/simulators/design/LayoutGenerator.h"

#include "engine/data/Assets.h"
#include "game/devtools/tools/ToolRunner.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/simulators/design/ExpectedMinutes.h"
#include "game/world/islands/LocationMap.h"
#include "support/EngineTest.h"

#include <set>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

/// Whether a point of the sea lies on the island's zone, `inset` metres inside its outline at the least.
bool IsOn(Vec3 point, Vec2 middle, Vec2 radii, float inset) {
    const Vec2 offset = Vec2{point.x, point.z} - middle;
    return std::pow(offset.x / (radii.x - inset), 2.0f) + std::pow(offset.y / (radii.y - inset), 2.0f) <= 1;
}

std::string Tenth(float value) {
    return fmt::format("{}", std::round(value * 10) / 10);
}

class LayoutGeneratorTest : public EngineTest {
protected:
    LayoutGeneratorTest() {
        AddAsset("data/maps/Laid", "type: LocationMap\nislands:\n  Hub: {middle: [0, 0], radii: [12, 12]}\n");
        AddAsset("data/Minutes", "type: SpawnersIndexETM\nspawnersIndexETMData:\n  1: {minute: 0} # the hub's\n");
        AddAsset("data/layouts/Laid", R"(type: LocationLayout
folder: scenes/laid
list: scenes/laid/Islands
firstIndex: 10
islands:
  Wind7:
    element: Wind
    middle: [0, 30]
    radii: [10, 9]
    islandIndex: 1
    from: Hub
    task: "01"
    firstMinute: 45
    bossMinute: 65
    scenery: [Pine, Boulder]
    spawners:
      - {name: Wolves, enemy: Wolf, preset: Duo}
      - {name: Bats, enemy: Bat, coef: 4, hpBonusRatio: 0.5, at: [-3, -2]}
    boss: {name: Ogre, enemy: Ogre, coef: 2, at: [6, -3]}
  Earth7:
    element: Earth
    middle: [26, 38]
    radii: [9, 8]
    islandIndex: 2
    from: Wind7
    task: "02"
    firstMinute: 66
    bossMinute: 90
    spawners: [{name: Golems, enemy: Golem}]
    emblems: {minutes: [45, 65, 85, 110, 130, 155, 180, 205, 230, 270]}
    pipe: {element: Earth}
    pieces:
      - {name: Toll, prefab: prefabs/world/Toll, at: [0, -4], yaw: 90, with: "cost: 50"}
      - {name: Guard, prefab: prefabs/world/PanelGuard, at: [3, 3], with: "enemy: Golem, color: Earth", minute: 80, coef: 4}
)");
        // What it writes stands in for files, as a test writes nothing under assets/.
        for (const char* file : {"scenes/laid/Wind7", "scenes/laid/Earth7", "scenes/laid/Islands"})
            AddAsset(file, "[]\n");
        AddAsset("scenes/Laying", "- {name: Tools, LayoutGenerator: {layout: data/layouts/Laid, map: data/maps/Laid, "
                                  "spawnersIndexEtm: data/Minutes}}\n");
    }

    /// Lays the table out and opens what it wrote of those islands beside the hub.
    void Generate(const std::vector<std::string>& islands = {"Wind7", "Earth7"}) {
        Scenes::Open("scenes/Laying");
        ASSERT_TRUE(ToolRunner::Run({.calls = {"LayoutGenerator.Generate"}, .wantsWrite = true}));
        std::string scene = "- {name: Hub, prefab: prefabs/world/Island, with: {id: Hub, x: 12, z: 12}}\n";
        for (const std::string& id : islands)
            scene += fmt::format("- include: scenes/laid/{}\n", id);
        AddAsset("scenes/Laid", scene);
        Scenes::Open("scenes/Laid");
    }

    LogWatch::Cursor log;
};

TEST_F(LayoutGeneratorTest, SpawnersFillTheFirstTwoThirdsOfTheirIslandsSpanAndItsBossEndsIt) {
    Generate();
    struct Expected {
        std::string_view path;
        int minute, index, island;
        float coef, hpBonusRatio;
    };
    for (const auto& [path, minute, index, island, coef, hpBonusRatio] : {
             Expected{"Wind7/Wolves", 45, 10, 1, 3, 0},
             Expected{"Wind7/Bats", 59, 11, 1, 4, 0.5f},
             Expected{"Wind7/Ogre", 65, 12, 1, 2, 0},
             Expected{"Earth7/Golems", 66, 13, 2, 3, 0},
             Expected{"Earth7/Emblems/Boss1", 45, 14, 2, 1, 0},
             Expected{"Earth7/Emblems/Boss10", 270, 23, 2, 1, 0},
             Expected{"Earth7/Guard", 80, 24, 2, 4, 0},
         }) {
        SCOPED_TRACE(path);
        const Ref<EnemySpawner> spawner = Get<EnemySpawner>(path);
        EXPECT_EQ(std::tuple(spawner->minute, spawner->indexNumber, spawner->islandIndex),
                  std::tuple(minute, index, island));
        EXPECT_EQ(std::pair(spawner->coef, spawner->hpBonusRatio), std::pair(coef, hpBonusRatio));
    }
    EXPECT_TRUE(Get<EnemySpawner>("Wind7/Ogre")->IsBoss());

    // Every row of the minutes' table is its spawner's, and the hand-made one stays.
    const auto& rows = Assets::ReadFile("data/Minutes.yaml");
    EXPECT_THAT(rows, HasSubstr("1: {minute: 0} # the hub's"));
    EXPECT_THAT(rows, HasSubstr("\n  11: {minute: 59, islandIndex: 1, spawnerType: Intermediate}\n"));
    EXPECT_THAT(rows, HasSubstr("\n  12: {minute: 65, islandIndex: 1, spawnerType: Boss}\n"));
    EXPECT_THAT(rows, HasSubstr("23: {minute: 270, islandIndex: 2, spawnerType: Boss}"));
    EXPECT_THAT(rows, HasSubstr("24: {minute: 80, islandIndex: 2, spawnerType: Intermediate}")) << "a spawner piece's";
}

TEST_F(LayoutGeneratorTest, EverythingStandsOnItsIslandAndEachBridgeLandsOnTheNext) {
    Generate();
    const std::map<std::string, std::pair<Vec2, Vec2>> islands{
        {"Hub", {{0, 0}, {12, 12}}}, {"Wind7", {{0, 30}, {10, 9}}}, {"Earth7", {{26, 38}, {9, 8}}}};
    std::set<std::pair<float, float>> places;
    for (const auto& [id, children] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"Wind7", {"Road", "Scenery1", "Scenery2", "Wolves", "Bats", "Ogre", "ToEarth7"}},
             {"Earth7", {"Road", "Golems", "Emblems", "Toll", "Guard", "Pipe"}}})
        for (const std::string& name : children) {
            const Ref<SceneObject> child = Object(id + "/" + name);
            const Vec3 at = child->Position();
            EXPECT_TRUE(IsOn(at, islands.at(id).first, islands.at(id).second, 0.5f)) << child->Path();
            EXPECT_TRUE(places.emplace(at.x, at.z).second) << child->Path() << " shares a place";
        }
    // A bridge runs its length along its +z, from a foot on one island to a foot on the other.
    const Ref<SceneObject> bridge = Object("Wind7/ToEarth7");
    const Vec3 end = bridge->Position() + bridge->Forward() * 10.0f;
    EXPECT_TRUE(IsOn(end, islands.at("Earth7").first, islands.at("Earth7").second, 0.4f));
    EXPECT_FALSE(IsOn(end, islands.at("Wind7").first, islands.at("Wind7").second, 0));
    EXPECT_THAT(Assets::ReadFile("scenes/laid/Wind7.yaml"), HasSubstr("with: {to: Earth7, length: 10, task: \"02\"}"));
    // A piece stands where the table puts it, as the table writes it.
    EXPECT_THAT(Assets::ReadFile("scenes/laid/Earth7.yaml"),
                HasSubstr("- {name: Toll, prefab: prefabs/world/Toll, position: [0, 0, -4], rotation: [0, 90, 0], "
                          "with: {cost: 50}}\n"));
    EXPECT_EQ(Object("Earth7/Toll")->Position(), (Vec3{26, 0, 34}));
    // So do a group and a boss given a place, at their minutes in the road's order.
    EXPECT_EQ(Object("Wind7/Bats")->Position(), (Vec3{-3, 0, 28}));
    EXPECT_EQ(Object("Wind7/Ogre")->Position(), (Vec3{6, 0, 27}));
    // The scenery keeps off the ground of a boss so placed, where it would have stood.
    for (const char* scenery : {"Wind7/Scenery1", "Wind7/Scenery2"})
        EXPECT_GE(glm::distance(Object(scenery)->Position(), Object("Wind7/Ogre")->Position()), 3) << scenery;
    // The pipe asks for three elementies, the first of the island's element, and its pad lies on the island.
    EXPECT_THAT(Assets::ReadFile("scenes/laid/Earth7.yaml"),
                HasSubstr("with: {island: Earth7, floor: 0, task: {type: InventoryTeleportTask, slot1: {element: "
                          "Earth}, slot2: {isSpecificElement: false}, slot3: {isSpecificElement: false}}}}\n"));
    EXPECT_TRUE(
        IsOn(Object("Earth7/Pipe/Pad")->Position(), islands.at("Earth7").first, islands.at("Earth7").second, 0.5f));

    // The hub is not the generator's: it is told the line to lead there.
    EXPECT_THAT(log.NewLines(), testing::Contains(HasSubstr(
                                    "Lead Hub to Wind7: - {name: ToWind7, prefab: "
                                    "prefabs/world/TaskBridge, position: [0, 0, 11], "
                                    "rotation: [0, 0, 0], with: {to: Wind7, length: 11, task: \"01\"}}, and keep "
                                    "[0, 11, 4.5] clear there")));
    const auto& map = Assets::ReadFile("data/maps/Laid.yaml");
    EXPECT_THAT(map, HasSubstr("\n  Hub: {middle: [0, 0], radii: [12, 12], bridges: {Wind7: Shut}}\n"));
    EXPECT_THAT(map, HasSubstr("Wind7: {floor: 0, middle: [0, 30], radii: [10, 9], bridges: {Earth7: Shut}"));
    EXPECT_THAT(map, HasSubstr("pipe: /Earth7/Pipe"));
    const Vec3 first = Object("Earth7/Emblems/Boss1")->Position();
    EXPECT_THAT(map, HasSubstr(fmt::format("emblems: {{Earth: {{first: [{}, 0, {}], bosses: 10}}}}", Tenth(first.x),
                                           Tenth(first.z))));
    EXPECT_EQ(Assets::ReadFile("scenes/laid/Islands.yaml"),
              "# Written by the layout generator from data/layouts/Laid: the islands that it lays out, each loaded "
              "apart.\n- {apart: scenes/laid/Wind7}\n- {apart: scenes/laid/Earth7}\n");
}

// A side island's road ends in an obstacle chain instead of an emblem chain: each boss and the obstacle he brings
// share a minute, and their rows follow the island's groups.
TEST_F(LayoutGeneratorTest, AnObstacleChainEndsASideIslandsRoadWithEachPairAtItsMinute) {
    AddAsset("data/layouts/Laid", R"(type: LocationLayout
folder: scenes/laid
list: scenes/laid/Islands
firstIndex: 10
islands:
  Wind7: {element: Wind, middle: [0, 30], radii: [10, 9], islandIndex: 1, from: Hub, task: "01", firstMinute: 1,
          bossMinute: 5, spawners: [{name: Wolves, enemy: Wolf}]}
  Earth8:
    element: Earth
    middle: [-28, 34]
    radii: [12, 11]
    islandIndex: 3
    from: Wind7
    task: "02"
    firstMinute: 40
    bossMinute: 270
    spawners: [{name: Imps, enemy: Imp}]
    obstacles: {coef: 2, obstacleCoef: 0.5, minutes: [45, 65, 85, 110, 130, 155, 180, 205, 230, 270]}
)");
    AddAsset("scenes/laid/Earth8", "[]\n");
    Generate({"Wind7", "Earth8"});
    struct Expected {
        std::string_view path;
        int minute, index;
        float coef;
        bool isObstacle;
    };
    for (const auto& [path, minute, index, coef, isObstacle] : {
             Expected{"Earth8/Imps", 40, 11, 3, false},
             Expected{"Earth8/Obstacles/Boss1", 45, 12, 2, false},
             Expected{"Earth8/Obstacles/Obstacle1", 45, 13, 0.5f, true},
             Expected{"Earth8/Obstacles/Boss10", 270, 30, 2, false},
             Expected{"Earth8/Obstacles/Obstacle10", 270, 31, 0.5f, true},
         }) {
        SCOPED_TRACE(path);
        const Ref<EnemySpawner> spawner = Get<EnemySpawner>(path);
        EXPECT_EQ(std::tuple(spawner->minute, spawner->indexNumber, spawner->islandIndex, spawner->coef),
                  std::tuple(minute, index, 3, coef));
        EXPECT_EQ(spawner->isObstacle, isObstacle);
        EXPECT_TRUE(IsOn(spawner->Object().Position(), {-28, 34}, {12, 11}, 0.5f));
    }
    const auto& rows = Assets::ReadFile("data/Minutes.yaml");
    EXPECT_THAT(rows, HasSubstr("\n  13: {minute: 45, islandIndex: 3, spawnerType: Intermediate}\n"));
    EXPECT_THAT(rows, HasSubstr("\n  30: {minute: 270, islandIndex: 3, spawnerType: Boss}\n"));
    EXPECT_THAT(rows, HasSubstr("\n  31: {minute: 270, islandIndex: 3, spawnerType: Intermediate}\n"));
    // Its group and the bridge's foot keep off the chain, whose obstacles stand 4.6 m north of its bosses.
    const Vec3 chain = Object("Earth8/Obstacles")->Position();
    for (const char* other : {"Earth8/Imps", "Earth8/Road"})
        EXPECT_GT(glm::distance(Object(other)->Position(), chain + Vec3(0, 0, 2.3f)), 4.5f) << other;
}

// With room kept round an emblem chain, the island's groups draw in towards the bridge and its boss stands aside, so
// that none of their units joins a fight of the chain's bosses.
TEST_F(LayoutGeneratorTest, AChainWithRoomKeepsTheIslandsGroupsAndBossAway) {
    AddAsset("data/layouts/Laid", R"(type: LocationLayout
folder: scenes/laid
list: scenes/laid/Islands
firstIndex: 10
islands:
  Wood7:
    element: Wood
    middle: [30, 0]
    radii: [11, 10]
    islandIndex: 1
    from: Hub
    task: "01"
    firstMinute: 351
    bossMinute: 386
    scenery: [Oak, Stump, Bush, Oak]
    spawners:
      - {name: Boars, enemy: Boar, preset: Triple}
      - {name: Wolves, enemy: Wolf, preset: Duo}
      - {name: BoarPack, enemy: Boar, preset: Quadro}
    boss: {name: Mammoth, enemy: Mammoth}
    emblems: {enemy: Mammoth, minutes: [350, 380, 410, 450, 490, 530, 570, 610, 650, 710], room: 8.5}
)");
    AddAsset("scenes/laid/Wood7", "[]\n");
    Generate({"Wood7"});
    const Vec3 chain = Object("Wood7/Emblems/Boss1")->Position();
    for (const char* spawner : {"Wood7/Boars", "Wood7/Wolves", "Wood7/BoarPack", "Wood7/Mammoth"}) {
        EXPECT_GE(glm::distance(Object(spawner)->Position(), chain), 8.5f) << spawner;
        EXPECT_TRUE(IsOn(Object(spawner)->Position(), {30, 0}, {11, 10}, 1)) << spawner;
        for (const char* scenery : {"Wood7/Scenery1", "Wood7/Scenery2", "Wood7/Scenery3", "Wood7/Scenery4"})
            EXPECT_GE(glm::distance(Object(spawner)->Position(), Object(scenery)->Position()), 3) << scenery;
    }
}

// A chain given its place stands there, and the room round it keeps the groups off it there; its line in the map
// keeps where it stood before, whose save it takes along.
TEST_F(LayoutGeneratorTest, AChainGivenItsPlaceStandsThereAndTheMapKeepsWhereItStood) {
    AddAsset("data/layouts/Laid", R"(type: LocationLayout
folder: scenes/laid
list: scenes/laid/Islands
islands:
  Wood7:
    element: Wood
    middle: [30, 0]
    radii: [11, 10]
    islandIndex: 1
    from: Hub
    task: "01"
    firstMinute: 351
    bossMinute: 386
    spawners: [{name: Boars, enemy: Boar}, {name: Wolves, enemy: Wolf}]
    emblems: {minutes: [350, 380, 410, 450, 490, 530, 570, 610, 650, 710], room: 6, at: [3.2, -5.8], movedFrom: [-1, 3]}
)");
    AddAsset("scenes/laid/Wood7", "[]\n");
    Generate({"Wood7"});
    EXPECT_EQ(Object("Wood7/Emblems")->Position(), (Vec3{33.2f, 0, -5.8f}));
    for (const char* spawner : {"Wood7/Boars", "Wood7/Wolves"})
        EXPECT_GE(glm::distance(Object(spawner)->Position(), Object("Wood7/Emblems")->Position()), 6) << spawner;
    EXPECT_THAT(Assets::ReadFile("data/maps/Laid.yaml"),
                HasSubstr("emblems: {Wood: {first: [33.2, 0, -5.8], bosses: 10, formerly: [29, 0, 3]}}"));
}

TEST_F(LayoutGeneratorTest, ATableThatCannotBeLaidOutWritesNothing) {
    const std::string minutes = "minutes: [45, 65, 85, 110, 130, 155, 180, 205, 230, 270]";
    const std::string tenMinutes = "{" + minutes + "}";
    struct Refused {
        std::string field, value, error;
    };
    const std::vector<Refused> tables = {
        {"from", "Nowhere", "a bridge comes from Nowhere"},
        {"emblems", "{minutes: [45, 65]}", "the emblem chain of Wind7 wants 10 minutes"},
        {"pipe", "{element: Nothing}", "the pipe of Wind7 asks for no element"},
        {"obstacles", "{minutes: [45]}", "the obstacle chain of Wind7 wants 10 minutes"},
        {"emblems", tenMinutes + ", obstacles: " + tenMinutes, "Wind7 has two chains"},
        // No room on the island for its group, nor by the chain for a guard.
        {"emblems", "{" + minutes + ", room: 30}, spawners: [{name: Wolves, enemy: Wolf}]",
         "the groups of Wind7 cannot keep 30 m from its chain"},
        {"emblems",
         "{" + minutes
             + ", room: 5}, pieces: [{name: Guard, prefab: prefabs/world/PanelGuard, at: [0, 2], with: \"enemy: "
               "Golem\", minute: 3}]",
         "Guard of Wind7 stands within 5 m of its chain"},
        // A group's, a boss's, a piece's or a chain's place off the island's outline.
        {"spawners", "[{name: Wolves, enemy: Wolf, at: [9, 5]}]", "Wolves of Wind7 stands off the island"},
        {"boss", "{name: Ogre, enemy: Ogre, at: [-10, 1]}", "Ogre of Wind7 stands off the island"},
        {"pieces", "[{name: Toll, prefab: prefabs/world/Toll, at: [0, -9.5]}]", "Toll of Wind7 stands off the island"},
        {"emblems", "{" + minutes + ", at: [10.5, 0]}", "the emblem chain of Wind7 stands off the island"}};
    for (std::size_t k = 0; k < tables.size(); ++k) {
        const Refused& table = tables[k];
        SCOPED_TRACE(table.error);
        // A data asset is read once a run and a tool works on the first of its kind that is loaded: each table is its
        // own, in a scene of its own.
        Scenes::UnloadAll();
        const std::string layout = fmt::format("data/layouts/Refused{}", k);
        AddAsset(layout, fmt::format(R"(type: LocationLayout
folder: scenes/laid
list: scenes/laid/Islands
islands:
  Wind7: {{element: Wind, middle: [0, 30], radii: [10, 9], islandIndex: 1, firstMinute: 1, bossMinute: 5, {}: {}}}
)",
                                     table.field, table.value));
        const std::string scene = fmt::format("scenes/Refusing{}", k);
        AddAsset(scene, fmt::format("- {{name: Tools, LayoutGenerator: {{layout: {}, map: data/maps/Laid, "
                                    "spawnersIndexEtm: data/Minutes}}}}\n",
                                    layout));
        Scenes::Open(scene);
        EXPECT_FALSE(ToolRunner::Run({.calls = {"LayoutGenerator.Generate"}, .wantsWrite = true}));
        EXPECT_EQ(LogWatch::TakeErrors(table.error), 1);
        EXPECT_EQ(Assets::ReadFile("scenes/laid/Wind7.yaml"), "[]\n");
    }
}

} // namespace
