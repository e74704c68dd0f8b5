/*
 * Runs the design tools by name through ToolRunner and checks what they write to components,
 * tables and the log. Some tests build a small scene from a few lines and follow single values
 * through a tool. Others open scenes/Location2 and check that its authored minutes, tasks, bridges
 * and pipes agree with the tables, mostly by walking the tasks in the order of their ids, which
 * stands for the player's road. The remaining ones cover the estimators, the recorder of a real
 * play and the reading of rocket setups. Order matters within a test, since a tool often works on
 * what the call before it left.
 */
#include "engine/base/Enum.h"
#include "engine/data/Assets.h"
#include "engine/data/Fields.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/AltarBalance.h"
#include "game/balance/hero/BossBalance.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/IncubatorBalance.h"
#include "game/core/targets/TaskTarget.h"
#include "game/core/tools/Tools.h"
#include "game/devtools/tools/ToolRunner.h"
#include "game/economy/rewards/Rewards.h"
#include "game/hero/bosses/BossChains.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/level/LevelManager.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"
#include "game/progression/tasks/objectives/ProgressionObjectives.h"
#include "game/simulators/design/Estimators.h"
#include "game/simulators/design/ExpectedMinutes.h"
#include "game/simulators/design/PlayRecorders.h"
#include "game/simulators/design/RocketSpawnerSetup.h"
#include "game/simulators/design/TaskDataTools.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/gates/NewLocationGate.h"
#include "game/world/teleports/TeleportBuilding.h"
#include "game/world/teleports/TeleportTasks.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"
#include "support/LogWatch.h"

#include <map>
#include <set>

namespace {

using testing::HasSubstr;

/// A field of a component as the scene file would write it.
std::string FieldOf(const Component& component, std::string_view name) {
    // Reads the fields in their written form, so the tests need no accessor for them. The cast to
    // const void* yields the address of the whole object rather than of its Component part, which
    // is the address that the fields of the actual type are written from. A name that is not among
    // the written fields gives an empty string.
    for (const auto& [key, value] : TypeInfo::Of(component).fields().Write(dynamic_cast<const void*>(&component)))
        if (key.Text() == name)
            return value.ToText();
    return "";
}

// The last mark is the boss's minute, and the others start at the first minute with an even, whole
// step. From 10 to 40 with 5 marks, two thirds of the way is 20, shared over three steps gives 6,
// hence 10, 16, 22, 28 and then 40. With 10, 12 and 6 the step would be 0 and is held at 1, and
// the mark that would fall on the boss's 12 becomes 11. An amount of 1 still yields both ends.
TEST(ExpectedMinutesTest, AnIslandsMarksSpreadOverTwoThirdsOfTheWayToTheBoss) {
    struct Case {
        int first, boss, amount;
        std::vector<int> marks;
    };
    for (const auto& [first, boss, amount, marks] : {
             Case{10, 40, 5, {10, 16, 22, 28, 40}},
             Case{45, 65, 3, {45, 59, 65}},
             Case{30, 90, 8, {30, 36, 42, 48, 54, 60, 66, 90}},
             Case{45, 65, 2, {45, 65}},
             Case{45, 65, 1, {45, 65}},
             Case{10, 12, 6, {10, 11, 11, 13, 14, 12}}, // the step held at 1, the boss's minute avoided
             Case{20, 20, 4, {20, 21, 22, 20}},
         })
        EXPECT_EQ(Tools::ETMStretcher(first, boss, amount), marks) << first << " " << boss << " " << amount;
}

class DesignToolsTest : public EngineTest {
protected:
    /// Opens a scene of these lines for editing.
    void Open(const std::string& lines) {
        AddAsset("scenes/Designed", lines);
        Scenes::Open("scenes/Designed");
    }

    // Hands out the lines logged since the last call, so a test can call it once and drop the
    // result to leave earlier output behind.
    std::vector<std::string> NewLines() { return log.NewLines(); }

    LogWatch::Cursor log;
};

TEST_F(DesignToolsTest, TheMinuteTablesConvertStretchAndReachTheSpawners) {
    AddAsset("data/Minutes", R"(type: SpawnersIndexETM
spawnersIndexETMData:
  1: {minute: 45, islandIndex: 0, spawnerType: FirstOnIsland}
  2: {minute: 7, islandIndex: 0}
  3: {minute: 30, islandIndex: 4}
  4: {minute: 30, islandIndex: 4, spawnerType: Boss}
)");
    // Row 9 has no counterpart among the minutes. It must be gone after the conversion, which
    // shows that the table is replaced and not added to.
    AddAsset("data/Islands", "type: IslandsETMData\nislandsETMDict: {9: {firstSpawnerMin: 1, BossSpawnerMin: 2}}\n");
    Open(R"(
- {name: Tools, ETMFromOldToNewConverter: {oldData: data/Minutes, newData: data/Islands}, ETMStretcher: {SpawnersIndexEtm: data/Minutes}, SetETMByIndex: {SpawnersIndexEtm: data/Minutes}}
- {name: First, prefab: prefabs/spawners/Spawner, with: {minute: 1}, EnemySpawner: {indexNumber: 2}}
- {name: Boss, prefab: prefabs/spawners/Spawner, with: {minute: 1}, EnemySpawner: {indexNumber: 4}}
)");
    // The order of the calls shows in the numbers. The conversion still sees 45, 7 and 30, then
    // the stretch by 1.5 changes the table, and the last call copies the stretched minutes to the
    // spawners.
    ASSERT_TRUE(ToolRunner::Run({.calls = {"ETMFromOldToNewConverter.Convert", "ETMStretcher.StretchETM 1.5",
                                           "SetETMByIndex.SetETMByIndexByCurrentData"},
                                 .wantsWrite = true}));
    // The islands in index order, the boss the latest minute whatever the kind says.
    EXPECT_EQ(Assets::ReadFile("data/Islands.yaml"),
              "type: IslandsETMData\nislandsETMDict: {0: {firstSpawnerMin: 7, BossSpawnerMin: 45}, 4: "
              "{firstSpawnerMin: 30, BossSpawnerMin: 30}}\n");
    // Stretched minutes are cut to whole ones: 45 * 1.5 = 67.5 becomes 67, and 7 * 1.5 = 10.5
    // becomes 10.
    EXPECT_THAT(Assets::ReadFile("data/Minutes.yaml"), HasSubstr("1: {minute: 67,"));
    EXPECT_THAT(Assets::ReadFile("data/Minutes.yaml"), HasSubstr("2: {minute: 10,"));
    EXPECT_EQ(Get<EnemySpawner>("First")->minute, 10);
    // The boss has the index number 4, whose row went from 30 to 45. The 45 does not come from row
    // 1, which now holds 67.
    EXPECT_EQ(Get<EnemySpawner>("Boss")->minute, 45);

    ToolRunner::Call("ETMStretcher.StretchETM 0.5");
    // The second stretch works on the result of the first: 67 * 0.5 = 33.5, cut to 33.
    EXPECT_EQ(Scenes::FindFirst<ETMStretcher>()->SpawnersIndexEtm->spawnersIndexETMData.At(1).minute, 33);

    // A spawner of no row stops the copy; those before it keep their minutes.
    Object("Boss")->Require<EnemySpawner>()->indexNumber = 8;
    EXPECT_THROW(ToolRunner::Call("SetETMByIndex.SetETMByIndexByCurrentData"), std::out_of_range);
    // Row 2 was halved from 10 to 5, and this spawner received it before the missing row was met.
    EXPECT_EQ(Get<EnemySpawner>("First")->minute, 5);
}

TEST_F(DesignToolsTest, TheElementalLocationsMinuteTablesAgreeWithItsSpawners) {
    Scenes::Open("scenes/Location2");
    // Keyed by path, so that the minutes can be matched after the tools have run, whatever order
    // the spawners are found in.
    std::map<std::string, int> authored;
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>())
        authored[spawner->Object().Path()] = spawner->minute;
    // Two spawners at one path would share an entry, so the count also shows that the paths are
    // distinct.
    ASSERT_EQ(authored.size(), 240);
    // Copying the table onto the spawners must change none of the authored minutes. The conversion
    // then builds the island table from the same rows.
    ToolRunner::Call("SetETMByIndex.SetETMByIndexByCurrentData");
    ToolRunner::Call("ETMFromOldToNewConverter.Convert");
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>())
        EXPECT_EQ(spawner->minute, authored.at(spawner->Object().Path())) << spawner->Object().Path();
    const auto& islands = Scenes::FindFirst<ETMFromOldToNewConverter>()->newData->islandsETMDict;
    // The second floor's islands count on from 12, the first floor's glove drops starting again there.
    ASSERT_EQ(islands.Keys(),
              (std::vector{0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}));
    // Every emblem chain ends at the last emblem minute of its floor; those met later begin with its first. The second
    // floor's first islands lead one to the next, its second carry the chains, its third run on to the last minute.
    const std::map<int, std::pair<int, int>> spans = {
        {0, {0, 16}},     {1, {5, 16}},     {2, {13, 270}},   {3, {23, 270}},   {4, {45, 270}},   {5, {45, 270}},
        {6, {45, 270}},   {7, {45, 270}},   {12, {271, 287}}, {13, {288, 303}}, {14, {304, 319}}, {15, {320, 335}},
        {16, {336, 350}}, {17, {350, 710}}, {18, {350, 710}}, {19, {350, 710}}, {20, {350, 710}}, {21, {350, 710}},
        {22, {531, 566}}, {23, {567, 602}}, {24, {603, 638}}, {25, {639, 674}}, {26, {675, 710}}};
    // Both ends are compared as one pair, so a failure prints the whole span with its island.
    // Spans may overlap: island 1 runs from 5 to 16 within island 0's 0 to 16.
    for (const auto& [island, span] : spans)
        EXPECT_EQ(std::pair(islands.At(island).firstSpawnerMin, islands.At(island).BossSpawnerMin), span) << island;

    // An index number of 0 must be reported with the path of its spawner, so that a designer can
    // find it among the many.
    Object("/Base2/Golem")->Require<EnemySpawner>()->indexNumber = 0;
    EXPECT_THAT([] { ToolRunner::Call("SetETMByIndex.SetETMByIndexByCurrentData"); },
                testing::ThrowsMessage<std::out_of_range>(HasSubstr("/Base2/Golem has the index number 0")));
}

TEST_F(DesignToolsTest, EachElementsChainOpensItsAltarPageAndAbilityAtTheEmblemMinutesWhereATaskLeads) {
    Scenes::Open("scenes/Location2");
    // Which task first sends the player to a spawner, and which first asks for an upgrade.
    std::map<std::string, std::string> killedIn, boughtIn;
    for (const auto& [id, task] : Scenes::FindFirst<TasksManager>()->TasksById()) {
        // A task with another kind of objective gives null here and is passed over.
        if (const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(task.objective.get()))
            for (const Link<EnemySpawner>& spawner : kill->EnemySpawners())
                killedIn.try_emplace(spawner.Path(), id);
        // As with the kills, try_emplace keeps the first task that names an upgrade and ignores
        // later ones.
        if (const auto* upgrade = dynamic_cast<const MakeElementalUpgradeTaskObjective*>(task.objective.get()))
            boughtIn.try_emplace(upgrade->UpgradeId().value, id);
    }
    // An ASSERT that fails in here leaves just the lambda, so the loop goes on and the remaining
    // elements are still checked.
    const auto leadsThere = [&](const EnemySpawner& boss, const std::string& upgrade) {
        const std::string path = boss.Object().Path();
        ASSERT_TRUE(killedIn.contains(path)) << "no task leads to " << path;
        ASSERT_TRUE(boughtIn.contains(upgrade)) << "no task asks for " << upgrade;
        // Ids are compared as text, in which digits come before capital letters: "3P" follows "37"
        // and precedes "40".
        EXPECT_LT(killedIn.at(path), boughtIn.at(upgrade)) << upgrade << " is asked for before " << path << " falls";
    };
    // Holds plain pointers into the scene, which has to stay open while they are used.
    std::map<ElementType, const EmblemBosses*> chains;
    for (const Ref<EmblemBosses>& chain : Scenes::FindAll<EmblemBosses>())
        chains[chain->Element()] = &*chain;
    // A copy of the base list, to which the second generation is added, so the loop covers the
    // elements of both floors.
    std::vector<ElementType> elements = KorvathBalance::baseElementTypeList;
    std::ranges::copy(KorvathBalance::gen2ElementTypeList, std::back_inserter(elements));
    for (const ElementType element : elements) {
        SCOPED_TRACE(EnumName(element));
        ASSERT_TRUE(chains.contains(element));
        const std::vector<Ref<EnemySpawner>>& bosses = chains.at(element)->Bosses();
        // The chain is indexed up to 9 below, so another length has to stop the test first.
        ASSERT_EQ(bosses.size(), 10u);
        // The second floor's chains stand at the emblem minutes after the first floor's ten.
        const int first =
            std::ranges::find(KorvathBalance::gen2ElementTypeList, element) != KorvathBalance::gen2ElementTypeList.end()
                ? 11
                : 1;
        // The fire chain's first three are the lessons of the first hour.
        for (int k = element == ElementType::Fire ? 3 : 0; k < 10; ++k)
            EXPECT_EQ(bosses[k]->minute, KorvathBalance::GetEmblemBossETM(first + k)) << "boss " << k + 1;

        // Upgrade ids begin with the element's name in small letters and an underscore, so Fire
        // looks for "fire_".
        std::string lower = EnumName(element);
        lower[0] = static_cast<char>(std::tolower(lower[0]));
        const EmblemBossID page = KorvathBalance::GetNewAltarPageCondition(element);
        const std::vector<ElementalUpgradeID> abilities = KorvathBalance::GetLockedElementalUpgradeIDs();
        // Finds an upgrade of this element that some task asks for and that is not among the
        // locked abilities. Such an upgrade needs just the altar page, so the boss that opens the
        // page must fall before it is asked for.
        const auto pageUpgrade = std::ranges::find_if(boughtIn, [&](const auto& bought) {
            return bought.first.starts_with(lower + "_")
                   && std::ranges::find(abilities, ElementalUpgradeID(bought.first)) == abilities.end();
        });
        ASSERT_NE(pageUpgrade, boughtIn.end()) << "no task asks for an upgrade of its page";
        // The condition's index counts from 0, as the list of bosses does.
        leadsThere(*bosses.at(page.index), pageUpgrade->first);
        // The list holds the abilities of several elements, so those whose unlocking boss belongs
        // to another chain are left to that element's turn.
        for (const ElementalUpgradeID& ability : abilities)
            if (const EmblemBossID boss = KorvathBalance::GetAbilityUnlockCondition(ability);
                boss.elementType == element)
                leadsThere(*bosses.at(boss.index), ability.value);
    }
}

// The obstacle bosses and the forge's altar are met on the road: a task leads to the chain's first boss once the bridge
// to its island has opened, and the tasks pay the boosts that raise the forge to the rank of its altar.
TEST_F(DesignToolsTest, TheObstacleBossesAndTheForgesAltarStandOnTheRoad) {
    Scenes::Open("scenes/Location2");
    const std::vector<Ref<ObstacleBosses>> chains = Scenes::FindAll<ObstacleBosses>();
    ASSERT_EQ(chains.size(), 1u);
    // The path starts with a slash, as the paths of the task links do, so the two can be compared
    // directly.
    const std::string first = chains.front()->Object().Path() + "/Boss1";
    // Keeps the first task that leads to the boss. Later tasks find it filled and leave it alone.
    std::string leads;
    double boosts = 0;
    for (const auto& [id, task] : Scenes::FindFirst<TasksManager>()->TasksById()) {
        if (const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(task.objective.get()))
            for (const Link<EnemySpawner>& spawner : kill->EnemySpawners())
                if (spawner.Path() == first && leads.empty())
                    leads = id;
        // The cast takes the address of the reward, so a reward of another kind gives null instead
        // of throwing.
        if (const auto* reward = dynamic_cast<const KorvCurrenciesReward*>(&task.objective->Reward());
            reward && reward->Type() == KorvCurrencies::IncubatorBoost)
            boosts += reward->Amount();
    }
    ASSERT_FALSE(leads.empty()) << "no task leads to " << first;
    // The bridge's task id has to sort before that of the boss. An equal id fails too, as the
    // bridge would then open no earlier than the boss is asked for.
    EXPECT_LT(FieldOf(*Get<Bridge>("/Lightning3/ToEarth3"), "taskId"), leads) << "its bridge is still shut";
    double toTheAltar = 0;
    // The sum starts at level 2, taking the forge to stand at level 1, and includes the price of
    // the unlocking level itself.
    for (int level = 2; level <= KorvathBalance::IncubatorAltarUnlockLevel(); ++level)
        toTheAltar += KorvathBalance::GetIncubatorUpgradePriceInBoosts(level);
    EXPECT_GE(boosts, toTheAltar);
}

// The benches, altars and shops of the hero mode are met on the road: a task builds each of them, where the player
// would otherwise walk past a ruin that nothing names.
TEST_F(DesignToolsTest, ATaskBuildsEachBenchAltarAndShopOfTheElementalLocation) {
    Scenes::Open("scenes/Location2");
    std::set<std::string> built;
    // Compares the name of the objective's actual type. A task that has no target in the world
    // adds nothing to the set.
    for (const auto& [id, task] : Scenes::FindFirst<TasksManager>()->TasksById())
        if (TypeInfo::Of(*task.objective).name == "BuildBuildingTaskObjective")
            if (const Ref<TaskTarget> spot = task.objective->WorldTarget())
                built.insert(spot->Object().Path());
    // Type names of the buildings that need a task of their own. Other buildings in the scene are
    // skipped below.
    const std::set<std::string_view> taught = {
        "IncubatorBuilding",  "BreederBuilding",     "MergeElementiesBuilding", "CombineElementiesBuilding",
        "AltarBuilding",      "PotionsBuilding",     "GoblinsMarketBuilding",   "CoinsExchangerBuilding",
        "MergeItemsBuilding", "CombineItemsBuilding"};
    int spots = 0;
    for (const Ref<ABuilding>& spot : Scenes::FindAll<ABuilding>()) {
        const ABuilding& building = *spot;
        if (!taught.contains(TypeInfo::Of(building).name))
            continue;
        ++spots;
        EXPECT_TRUE(built.contains(spot->Object().Path())) << "no task builds " << spot->Object().Path();
    }
    // Without a lower bound the test would also pass if none of the names matched a building any
    // more.
    EXPECT_GE(spots, 15);
}

// A chain's boss that a task asks for before an earlier minute's would stand far above the hero, and the first floor's
// last task counts all the tasks before it.
TEST_F(DesignToolsTest, TheBossesTasksKeepToTheirMinutesAndTheFirstFloorsLastCountsEveryTaskBeforeIt) {
    Scenes::Open("scenes/Location2");
    // "latest" is the highest boss minute so far, "before" the number of tasks already passed, and
    // "quarry" the number of tasks on the Earth3 chains.
    int latest = 0, before = 0, quarry = 0;
    for (const auto& [id, task] : Scenes::FindFirst<TasksManager>()->TasksById()) {
        if (TypeInfo::Of(*task.objective).name == "CompleteTasksTaskObjective")
            EXPECT_EQ(task.objective->Destination(), before) << "task " << id;
        // Raised after the check above, so a counting task does not count itself: as the tenth
        // task it would have to ask for 9.
        ++before;
        const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(task.objective.get());
        if (!kill)
            continue;
        // The first spawner stands for the whole task when its chain and its minute are read.
        const std::string path = kill->EnemySpawners().front().Path();
        if (path.find("/Emblems/") == std::string::npos && path.find("/Obstacles/") == std::string::npos)
            continue;
        // The comparison adds 1 or 0. It comes after the filter, so other spawners on Earth3 are
        // not counted.
        quarry += path.starts_with("/Earth3/");
        const int minute = Get<EnemySpawner>(path)->minute;
        // Equal minutes are allowed, as bosses of different chains may share one.
        EXPECT_GE(minute, latest) << "task " << id << " asks for " << path;
        latest = std::max(latest, minute);
    }
    EXPECT_GE(quarry, 5) << "the quarry's chain is taught along the floor";
}

// Each collected task is a point of experience: the gate across the long bridge east must stand open by the time the
// task that opens the bridge comes up, or it would hold the road back.
TEST_F(DesignToolsTest, TheLongBridgesGateOpensWithTheTasksBeforeTheBridgesOwn) {
    Scenes::Open("scenes/Location2");
    // The id of the task that opens the bridge, read from the scene so that the test follows a
    // change there.
    const std::string opener = FieldOf(*Get<Bridge>("/Water3/ToWood1"), "taskId");
    int before = 0;
    // Counts the tasks strictly before the opener, whose own point would come too late for the
    // gate.
    for (const auto& [id, task] : Scenes::FindFirst<TasksManager>()->TasksById()) {
        if (id == opener)
            break;
        ++before;
    }
    int experience = 0;
    // Reaching a level takes the experience of every step from 2 up to it: a gate that opens on
    // level 4 needs the sums for 2, 3 and 4.
    for (int level = 2; level <= Get<NewLocationGate>("/Water3/Gate")->OpenOnLevel(); ++level)
        experience += LevelManager::GetNeedExpByLevel(level);
    EXPECT_GE(before, experience) << "task " << opener << " comes with " << before << " points";
}

TEST_F(DesignToolsTest, BridgesAreLockedByTheTaskOfTheirNumberAndABasesBridgeIsSkipped) {
    // The table knows two bridge numbers: 3 belongs to task 07 and 12 to task 21.
    AddAsset("data/Locks", R"(type: BridgeUnlockTaskData
bridgeNumberTaskStringPairsDict: {3: "07", 12: "21"}
)");
    // The bridges start out with differing locks. One leads to a base and is locked by a spawner,
    // one is unlocked by default, and two keep the settings of their prefab.
    Open(R"(
- {name: Tools, BridgeCollector: {bridgeUnlockTaskData: data/Locks}}
- {name: Home, prefab: prefabs/world/Bridge, with: {to: Base1}, Bridge: {isLockedBySpawner: true, taskId: "01"}}
- {name: ToFire, prefab: prefabs/world/Bridge, with: {to: Fire3}, Bridge: {unlockedByDefault: true}}
- {name: ToWater, prefab: prefabs/world/Bridge, with: {to: Water3}}
- {name: ToWood, prefab: prefabs/world/Bridge, with: {to: Wood2}}
)");
    // The number comes from the island a bridge leads to, and a base has none.
    EXPECT_EQ(BridgeCollector::BridgeNumber("Wood2"), 12);
    EXPECT_EQ(BridgeCollector::BridgeNumber("Base1"), std::nullopt);
    ToolRunner::Call("BridgeCollector.CollectAllBridgesId");
    // The bridge to Base1 is reported once and left out of the table, so the keys below hold just
    // 3 and 12.
    EXPECT_EQ(LogWatch::TakeWarnings("Base1, which has no bridge number"), 1);
    const auto& numbers = Scenes::FindFirst<BridgeCollector>()->bridgeUnlockTaskData->bridgeNumberDict;
    EXPECT_EQ(numbers.Keys(), (std::vector{3, 12}));
    EXPECT_EQ(numbers.At(3), (std::vector<std::string>{"Fire3", "Water3"}));

    // Runs after the collecting, which has sorted the bridges by number.
    ToolRunner::Call("BridgeCollector.FillTasksByBridgeNumber");
    EXPECT_EQ(LogWatch::TakeWarnings("No task found for the bridge to Base1"), 1);
    // Fire3 and Water3 share the number 3 and so the task 07, while Wood2 takes 21. The bridge to
    // the base finds no task. It keeps its old id "01" but is no longer locked by it.
    for (const auto& [name, locked, task] : {std::tuple{"ToFire", "true", "07"}, std::tuple{"ToWater", "true", "07"},
                                             std::tuple{"ToWood", "true", "21"}, std::tuple{"Home", "false", "01"}}) {
        const Bridge& bridge = *Get<Bridge>(name);
        // This holds for ToFire as well, which started out unlocked by default.
        EXPECT_FALSE(bridge.IsUnlockedByDefault()) << name;
        EXPECT_EQ(FieldOf(bridge, "isLockedByTask"), locked) << name;
        EXPECT_EQ(FieldOf(bridge, "taskId"), task) << name;
    }
    // The lock by a spawner is taken off too, even though no task was found to replace it.
    EXPECT_EQ(FieldOf(*Get<Bridge>("Home"), "isLockedBySpawner"), "false");
}

// The elemental location's bridges of one number share the task of its table: the tool run on it changes no lock.
TEST_F(DesignToolsTest, TheElementalLocationsBridgesOfOneNumberShareTheTaskOfItsTable) {
    Scenes::Open("scenes/Location2");
    // The authored task of each bridge by path, read before the tools run.
    std::map<std::string, std::string> locks;
    for (const Ref<Bridge>& bridge : Scenes::FindAll<Bridge>())
        locks[bridge->Object().Path()] = FieldOf(*bridge, "taskId");
    // Makes sure that the comparison below covers a fair number of bridges and cannot pass on an
    // empty scene.
    ASSERT_GE(locks.size(), 22u);
    ToolRunner::Call("BridgeCollector.CollectAllBridgesId");
    ToolRunner::Call("BridgeCollector.FillTasksByBridgeNumber");
    for (const auto& [path, task] : locks)
        EXPECT_EQ(FieldOf(*Get<Bridge>(path), "taskId"), task) << path;
}

// The elemental location's first floor has three third islands, each with a pipe of three slots: its first asks for
// the element that the tool fixes for that island, the other two for any, so drawing fresh tasks keeps the first.
TEST_F(DesignToolsTest, TheElementalLocationsThirdIslandPipesAskForTheToolsFixedElementFirst) {
    Scenes::Open("scenes/Location2");
    const std::vector<std::string> pipes = {"Lightning3/Pipe", "Earth3/Pipe", "Water3/Pipe"};
    std::map<std::string, ElementType> authored;
    for (const std::string& path : pipes) {
        // A pipe that asks for another kind of task gives null, and the assertion below then names
        // the pipe.
        const auto* slots = dynamic_cast<const InventoryTeleportTask*>(Get<TeleportBuilding>(path)->BuildTask().get());
        ASSERT_TRUE(slots) << path;
        EXPECT_FALSE(slots->Slot2().isSpecificElement || slots->Slot3().isSpecificElement) << path;
        // The element of the first slot must come out the same after the tool has drawn new tasks.
        authored[path] = slots->Slot1().element;
    }
    ToolRunner::Call("TeleportTaskDataGetterAndSetter.SetRebusTo3TPS");
    for (const std::string& path : pipes)
        EXPECT_EQ(dynamic_cast<const InventoryTeleportTask&>(*Get<TeleportBuilding>(path)->BuildTask()).Slot1().element,
                  authored[path])
            << path;
}

TEST_F(DesignToolsTest, TeleportTasksGoBetweenTheSceneAndTheTable) {
    // The table starts without rows, so the first call has nothing to hand out.
    AddAsset("data/Pipes", "type: TeleportTaskData\n");
    Open(R"(
- {name: Tools, TeleportTaskDataGetterAndSetter: {teleportTaskData: data/Pipes}}
- {name: FirePipe, prefab: prefabs/world/Teleport, with: {island: Fire3, task: {type: PayGoldTeleportTask, requiredGold: 40}}}
- {name: HomePipe, prefab: prefabs/world/Teleport, with: {island: Base1}}
)");
    ToolRunner::Call("TeleportTaskDataGetterAndSetter.SetAllTeleportTasks");
    EXPECT_FALSE(Get<TeleportBuilding>("HomePipe")->BuildTask()) << "an empty table changes nothing";

    ToolRunner::Call("TeleportTaskDataGetterAndSetter.GetAllTeleportTasks");
    const auto& tasks = Scenes::FindFirst<TeleportTaskDataGetterAndSetter>()->teleportTaskData->teleportTasksDict;
    // The pipe home gets a row as well, although it has no task. The table therefore holds one row
    // per pipe and not per task.
    ASSERT_EQ(tasks.size(), 2);
    EXPECT_TRUE(dynamic_cast<const PayGoldTeleportTask*>(tasks.At(IslandID{"Fire3"}).get()));

    // Draws a new task for the pipe to Fire3 while the table keeps the gold task that was read
    // just before.
    ToolRunner::Call("TeleportTaskDataGetterAndSetter.SetRebusTo3TPS");
    const auto* rebus =
        dynamic_cast<const InventoryTeleportTask*>(Get<TeleportBuilding>("FirePipe")->BuildTask().get());
    ASSERT_TRUE(rebus);
    // The first slot is fixed for Fire3 and the others are drawn, so the test can check their kind
    // but not a certain element.
    EXPECT_EQ(rebus->Slot1().element, ElementType::Water);
    EXPECT_TRUE(KorvathBalance::IsBaseElement(rebus->Slot2().element));
    // The log has to name the elements that were really drawn, so the expected text is built from
    // the task itself.
    EXPECT_THAT(LogWatch::Lines().back(),
                HasSubstr(fmt::format("Fire Water, {}, {}", rebus->Slot2().element, rebus->Slot3().element)));
    EXPECT_FALSE(Get<TeleportBuilding>("HomePipe")->BuildTask());

    // The gold task comes back, which shows that the drawing above touched the pipe and left the
    // table as it was.
    ToolRunner::Call("TeleportTaskDataGetterAndSetter.SetAllTeleportTasks");
    EXPECT_TRUE(dynamic_cast<const PayGoldTeleportTask*>(Get<TeleportBuilding>("FirePipe")->BuildTask().get()));
}

TEST_F(DesignToolsTest, TheBossTableGoesBetweenTheTasksAndTheTableAndIsPrinted) {
    ASSERT_TRUE(ToolRunner::Run(
        {.scene = "scenes/Location2", .calls = {"GetterAndSettesBossesFromAndToTask.GetBossesFromCurrentManager"}}));
    // The component gives read access to its asset. The cast lets the test edit the same table
    // that the next tool calls will read.
    auto& table = const_cast<BossSpawnersTaskData&>(
                      *Scenes::FindFirst<GetterAndSettesBossesFromAndToTask>()->bossSpawnersTaskData)
                      .bossSpawnersTaskDataDict;
    EXPECT_EQ(table.Keys(),
              (std::vector<std::string>{"04", "27", "28", "29", "33", "36", "37", "3P", "3Q", "3U", "40", "41",
                                        "44", "45", "4D", "4Q", "51", "53", "55", "56", "59", "5Q", "60", "61",
                                        "64", "66", "6K", "6Q", "70", "73", "7D", "7H", "7M", "7R", "7V", "7W",
                                        "7Z", "8K", "8S", "8W", "92", "93", "9B", "9H", "9S", "9Y"}))
        << "only the ogres, the golem and the emblem and obstacle bosses are bosses";
    EXPECT_EQ(table.At("04"), std::vector<std::string>{"Lightning2/Ogre"});
    EXPECT_EQ(table.At("29"), std::vector<std::string>{"Fire2/Emblems/Boss3"});
    EXPECT_EQ(table.At("70"), std::vector<std::string>{"Earth2/Emblems/Boss10"});

    // The wolf is put before the ogre to show that the task takes over both the spawners and their
    // order.
    table.Set("04", {"Lightning2/Wolf", "Lightning2/Ogre"});
    ToolRunner::Call("GetterAndSettesBossesFromAndToTask.SetBossesToCurrentManager");
    const auto& ogreTask =
        dynamic_cast<const KillSpawnTaskObjective&>(*Scenes::FindFirst<TasksManager>()->FindTask("04"));
    ASSERT_EQ(ogreTask.EnemySpawners().size(), 2);
    // The table writes its paths without a leading slash, and the link in the task has one.
    EXPECT_EQ(ogreTask.EnemySpawners()[0].Path(), "/Lightning2/Wolf");

    // Drops what the earlier calls logged, so that the lines gathered below come from Print.
    NewLines();
    ToolRunner::Call("GetterAndSettesBossesFromAndToTask.Print");
    std::vector<std::string> printed;
    // Cuts off whatever the log puts before a label and ignores lines that have neither.
    for (const std::string& line : NewLines())
        for (const std::string_view label : {"Ключ: ", "Cпаунер: "})
            if (const auto at = line.find(label); at != std::string::npos)
                printed.push_back(line.substr(at));
    // The slice of nine lines below would run past the end of a shorter list.
    ASSERT_GE(printed.size(), 9u);
    EXPECT_EQ(std::vector(printed.begin(), printed.begin() + 9),
              (std::vector<std::string>{"Ключ: 04", "Cпаунер: Lightning2/Wolf", "Cпаунер: Lightning2/Ogre", "Ключ: 27",
                                        "Cпаунер: Fire2/Emblems/Boss1", "Ключ: 28", "Cпаунер: Fire2/Emblems/Boss2",
                                        "Ключ: 29", "Cпаунер: Fire2/Emblems/Boss3"}));
    EXPECT_EQ(printed.back(), "Cпаунер: Wood2/Emblems/Boss10");
    // The 46 keys give 46 key lines and as many spawner lines, and the wolf adds one: 93.
    EXPECT_EQ(printed.size(), 2 * table.Keys().size() + 1)
        << "a line for each key and for each of its spawners, of which the ogre's task now has two";

    // Comes last because it leaves the table with a row that cannot be written to its task.
    table.Set("02", {"Lightning2/Ogre"});
    EXPECT_THROW(ToolRunner::Call("GetterAndSettesBossesFromAndToTask.SetBossesToCurrentManager"),
                 std::invalid_argument)
        << "task 02 raises a stat";
}

TEST_F(DesignToolsTest, TheFarmEstimateLogsEachMinuteFromSecond12000) {
    Open("- {name: Tools, FarmSimulatorSeconds: {}}");
    // Takes the new log lines and cuts each to start at "min: ". Calling it uses the lines up, so
    // the second result holds nothing of the first run.
    const auto minuteLines = [this] {
        std::vector<std::string> lines;
        for (const std::string& line : NewLines())
            if (line.find("min: ") != std::string::npos)
                lines.push_back(line.substr(line.find("min: ")));
        return lines;
    };
    NewLines();
    // One second short of the start, so no minute may be logged.
    ToolRunner::Call("FarmSimulatorSeconds.Simulate 11999");
    EXPECT_TRUE(minuteLines().empty());
    // Both ends count: second 12000 is minute 200 and second 12060 is minute 201.
    ToolRunner::Call("FarmSimulatorSeconds.Simulate 12060");
    const std::vector<std::string> lines = minuteLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "min: 200 lvl: 0 total: 10.00 cur: 0 onHand: 20");
    // Matches the beginning of the last number, so the digits after 6.9999 are left open.
    EXPECT_THAT(lines[1], HasSubstr("min: 201 lvl: 3 total: 13.00 cur: 3 onHand: 6.9999"));
}

TEST_F(DesignToolsTest, TheEssenceEstimateDropsByTheTimeSinceTheLastDrop) {
    Open("- {name: Tools, EssenceDropSimulator: {averageTimeToKill: 600, essenceDropEV: 5}}");
    EssenceDropSimulator& essence = *Scenes::FindFirst<EssenceDropSimulator>();
    // The first kill drops 5, which over 10 minutes makes 0.5 a minute.
    EXPECT_FLOAT_EQ(essence.Test(10), 0.5f) << "only the first kill, which always drops";
    // The draws are repeated because chance may play a part between the two times. After 4 nothing
    // may ever drop, and after 20 the drop has to come every time.
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_EQ(essence.TryDropEssence(4), 0);
        EXPECT_EQ(essence.TryDropEssence(20), 5);
    }
    EXPECT_FLOAT_EQ(EssenceDropSimulator::CreepyFunc(0), 7.25f);

    essence.averageTimeToKill = 0;
    EXPECT_EQ(essence.Test(10), 0) << "a kill time of 0 would never end";
    // A valid kill time again, so the refusal below can be put down to the 0 minutes.
    essence.averageTimeToKill = 2;
    EXPECT_EQ(essence.Test(0), 0) << "no minutes to share the essence out over";
    // One error for each of the two refused estimates.
    EXPECT_EQ(LogWatch::TakeErrors("The essence estimate needs"), 2);
}

// Minutes run on past the hour: 3725 seconds are 62 minutes and 5 seconds, shown as "62:05" and
// not as hours.
TEST(PlayTimeRecorderTest, TheTimerShowsMinutesThatNeverWrap) {
    for (const auto& [seconds, text] : {std::pair{0, "00:00"}, std::pair{61, "01:01"}, std::pair{599, "09:59"},
                                        std::pair{720, "12:00"}, std::pair{3725, "62:05"}})
        EXPECT_EQ(RealPlayerDataRecorder::TimerText(seconds), text);
}

class PlayRecordersTest : public GameTest {};

TEST_F(PlayRecordersTest, APlayIsRecordedMinuteByMinuteAndSavedAtTheEnd) {
    AddAsset("data/Play", "type: SavesPreset\n");
    // Finishes a task beforehand, so the recorder has a last finished task to write down.
    PlayFirstTask();
    // Stored before the scene is loaded, because the timer must start from it: 12 minutes show as
    // "12:00".
    Preferences::SetInt("TotalMinutesPlayed", 12);
    LoadScene(R"(
- name: Recorders
  children:
    - {name: Timer, Label: {}}
  SavesHolder: {savesPreset: data/Play}
  RealPlayerDataRecorder: {timerText: Timer}
)");
    EXPECT_EQ(Get<Label>("/Recorders/Timer")->Text(), "12:00");
    Stat& attack = HeroStats::OnFoot()[StatType::Attack];
    attack.SetLevel(2);
    // Half a second more than 61 keeps the timer well inside 13:01, away from the change to the
    // next second.
    Run(61.5);
    EXPECT_EQ(Get<Label>("/Recorders/Timer")->Text(), "13:01");
    EXPECT_EQ(Preferences::GetInt("TotalMinutesPlayed"), 13);
    // Raised between the two minute marks, so minute 1 must hold level 2 and minute 2 level 3.
    attack.SetLevel(3);
    Run(60);

    const Asset<SavesPreset> play("data/Play");
    // The minutes in the record count from the start of this recording, not from the 12 already
    // played. Minute 0 is written as well.
    EXPECT_EQ(play->playerStatsData.Keys(), (std::vector{0, 1, 2}));
    EXPECT_EQ(play->playerStatsData.At(1).At(StatType::Attack), 2);
    EXPECT_EQ(play->playerStatsData.At(2).At(StatType::Attack), 3);
    EXPECT_EQ(play->incubationAmountData.At(2), 0);
    // The two columns agree at this point in the game, so one value serves for the checks below.
    EXPECT_EQ(play->mainTasksData.At(2), play->sideTasksData.At(2));
    const std::string lastFinished = play->mainTasksData.At(2);
    EXPECT_FALSE(lastFinished.empty()) << "the first task is done";
    // It saves the asset as it goes, on quit or with its scene.
    Object("/Recorders")->Destroy();
    // Gives the destroyed recorder a step before the saved file is read.
    Step();
    const std::string saved = Assets::ReadFile("data/Play.yaml");
    EXPECT_THAT(saved, HasSubstr("playerStatsData:"));
    EXPECT_THAT(saved, HasSubstr(lastFinished));
}

TEST_F(DesignToolsTest, TheRocketSetupsAreReadByQuestAndAQuestWrittenOtherwiseIsAFault) {
    // One row sets several fields and the other none, to show both reading and defaults. The
    // second table uses the same kind of key for a path.
    AddAsset("data/Rockets", R"(type: SetupRocketSpawnerData
setupDict:
  "2.5": {pet: true, essenceForPet: 300, gloves: true, gloveRarity: Rare, glovesLevel: 4}
  "10.1": {}
testStorage: {"2.5": /Fire1/Rocket}
)");
    const Asset<SetupRocketSpawnerData> rockets("data/Rockets");
    // A key is two whole numbers with a dot between them, the panel and the number: "10.1" is
    // quest 1 of panel 10 and no decimal.
    EXPECT_EQ(rockets->setupDict.Keys(), (std::vector{QuestID(2, 5), QuestID(10, 1)}));
    const RocketSpawnerSetup& setup = rockets->setupDict.At(QuestID(2, 5));
    // The row does not mention an ability, so that flag has to stay off.
    EXPECT_TRUE(setup.pet && setup.gloves && !setup.ability);
    EXPECT_EQ(setup.essenceForPet, 300);
    EXPECT_EQ(setup.gloveRarity, ItemRarity::Rare);
    EXPECT_EQ(setup.glovesLevel, 4);
    // An empty row is still a row, and its rarity falls back to Common.
    EXPECT_EQ(rockets->setupDict.At(QuestID(10, 1)).gloveRarity, ItemRarity::Common);
    EXPECT_EQ(rockets->testStorage.At(QuestID(2, 5)), "/Fire1/Rocket");
    EXPECT_TRUE(Asset<SetupRocketSpawnerData>("data/design/SetupRocketSpawnerData")->setupDict.empty());

    // The four faults are a word, a panel without a number, a dot with nothing after it, and one
    // part too many.
    for (const char* wrong : {"two", "2", "2.", "2.5.1"}) {
        // Each spelling gets an asset name of its own, so no attempt can meet the table of
        // another.
        AddAsset(std::string("data/Wrong") + wrong,
                 fmt::format("type: SetupRocketSpawnerData\nsetupDict: {{\"{}\": {{}}}}", wrong));
        // Named with its line, and not read as a table without the row.
        EXPECT_THROW((void)Asset<SetupRocketSpawnerData>(std::string("data/Wrong") + wrong), AssetError) << wrong;
        // One error per spelling, taken from the log here so that the next round starts its count
        // afresh.
        EXPECT_EQ(LogWatch::TakeErrors("expected a quest as its panel and its number"), 1) << wrong;
    }
}

} // namespace
