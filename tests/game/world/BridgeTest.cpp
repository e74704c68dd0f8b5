/*
 * Loads a bridge to an island under different locks and checks when it opens, what its label says
 * and what a quit or a wipe of the unpersistent saves leaves of it. Whether it is open is mostly
 * read from navigation: a complete path from the hero's start to the far shore needs the bridge.
 * Later tests cover the list of live bridges, the hero's return point and the faults that the data
 * check reports.
 */
#include "game/world/bridges/Bridge.h"

#include "engine/data/Checker.h"
#include "engine/navigation/Navigation.h"
#include "game/core/saves/SavesManager.h"
#include "game/economy/inventory/Inventory.h"
#include "game/progression/tasks/TasksManager.h"
#include "support/EnemyTest.h"
#include "support/Interface.h"

using testing::Contains, testing::ElementsAre, testing::IsEmpty, testing::StartsWith;

namespace {

// A single task that 5 earned gold fulfil. The bridges name it by its key "01", so the key and the
// locks' taskId must stay the same.
constexpr const char* chain = R"(
- name: Tasks
  TasksManager:
    tasks: {"01": {type: EarnGoldTaskObjective, destination: 5, reward: {type: CoinsReward, amount: 1}}}
)";
constexpr const char* taskLock = R"(isLockedByTask: true, taskId: "01")";
constexpr const char* gemLock = "unlockConditions: [{type: CurrencyUnlockCondition, currencyType: Gem, "
                                "currencyAmount: 3}]";

constexpr Vec3 beforeFoot{27, 0, 0}, farShore{42, 0, -6};

class Bridges : public EnemyTest {
protected:
    /// A slanting bridge from the east edge of the ground to an island, and a guard by the hero.
    void LoadBridge(std::string_view fields, std::string guard = SpawnerAt("Guard", 6)) {
        // The text goes through fmt::format, so literal braces are doubled and the last pair takes
        // the bridge's fields. Turned by 115 degrees, the 11 m bridge runs from (28.5, 0, 0) to
        // about (38.5, 0, -4.6), near the island.
        Load(chain + guard
             + fmt::format(R"(
- {{name: Fire1, prefab: prefabs/world/Island, position: [43, 0, -7], with: {{id: Fire1, x: 7, z: 7, groves: 0}}}}
- {{name: Way, prefab: prefabs/world/Bridge, position: [28.5, 0, 0], rotation: [0, 115, 0], with: {{to: Fire1, length: 11}}, Bridge: {{{}}}}}
)",
                           fields));
    }
    // The hero goes back to the middle first, so that he comes to the bridge anew even if he
    // already stood there.
    void Approach() {
        Hero().PlaceAt({});
        Run(0.6);
        Hero().PlaceAt(beforeFoot);
        Run(2);
    }

    static Bridge& Way() { return *Get<Bridge>("Way"); }
    static bool CanCross() { return Navigation::FindPath({}, farShore).isComplete; }
    static void Earn(KorvCurrencies currency, double amount) { Inventory::Instance()->AddCurrency(currency, amount); }
    // Earning the gold completes the task, but the lock waits for the reward, so both steps are
    // needed.
    static void CollectTask() {
        Earn(KorvCurrencies::Gold, 5);
        TasksManager::Instance()->FindTask("01")->CollectReward();
    }
};

TEST_F(Bridges, SaysWhatIsMissingAndBuildsItselfWithTheLastLock) {
    LoadBridge(fmt::format("isLockedBySpawner: true, spawner: Guard, {}, {}", taskLock, gemLock));
    Kill("Guard");
    Approach();
    EXPECT_THAT(VisibleTexts(), Contains(StartsWith("[Gem]0/3")));
    Earn(KorvCurrencies::Gem, 3);
    // The guard is dead and the gems are there, but the task is still open, so after a restart the
    // bridge must stay shut.
    Relaunch();
    EXPECT_FALSE(CanCross());
    EXPECT_FALSE(Object("Way/Span")->IsActive());

    CollectTask();
    // The bridge builds itself after the reward card is tapped away, hence the waits on both sides
    // of the tap.
    Play("wait 2\ntap RewardWindow/Collect\nwait 3");
    EXPECT_EQ(Audio::TimesPlayed("building"), 1);
    // A length of 11 gives 11 pieces a metre apart, from 0 to 10.
    EXPECT_EQ(Object("Way/Span")->ChildCount(), 11);
    EXPECT_EQ(Object("Way/Span")->Child(10).LocalPosition(), Vec3(0, 0, 10));
    SteerTo(farShore);
    EXPECT_THAT(VisibleTexts(), Contains("Ember Isle"));

    Relaunch();
    EXPECT_TRUE(CanCross());
    // A bridge that was open before the restart comes back without being built again.
    EXPECT_EQ(Audio::TimesPlayed("building"), 0);
    SavesManager::Instance()->DeleteAllUnpersistent(Scenes::Active());
    Relaunch();
    EXPECT_FALSE(CanCross());
    Approach();
    EXPECT_THAT(VisibleTexts(), Contains("Defeat the guards!"));
}

TEST_F(Bridges, OpensAfterAQuitBeforeTheTasksRewardWasTapped) {
    LoadBridge(fmt::format("{}, {}", taskLock, gemLock));
    Earn(KorvCurrencies::Gem, 3);
    CollectTask();
    Run(1);
    // The reward is collected but its card still covers the screen, which holds the bridge back.
    // The restart drops the card, and the bridge opens by itself.
    ASSERT_FALSE(Way().IsUnlocked());
    Relaunch();
    EXPECT_TRUE(CanCross());
}

TEST_F(Bridges, AnEmblemLockWaitsForItsOwnBoss) {
    LoadBridge("isLockedByEmblem: true, bossID: {elementType: Fire, index: 1}",
               "- {name: Altar, prefab: prefabs/bosses/EmblemChain, position: [0, 0, 8]}");
    // Index 1 stands for Boss2, so the death of Boss1 must change nothing, even a day later.
    Kill("Boss1");
    Relaunch(Clock::day);
    EXPECT_FALSE(CanCross());
    Kill("Boss2");
    Step();
    EXPECT_TRUE(CanCross());
}

TEST_F(Bridges, AnUnknownTaskIsNoLock) {
    LoadBridge(R"(isLockedByTask: true, taskId: "99")");
    EXPECT_TRUE(CanCross());
}

TEST_F(Bridges, WithoutALockItOpensOnlyByForce) {
    // With no lock at all the bridge stays shut, unlike one whose task is unknown, which opens at
    // once.
    LoadBridge("");
    EXPECT_FALSE(CanCross());
    EXPECT_FALSE(Bridge::TryGetByIslandID("Water1"));
    Bridge::TryGetByIslandID("Fire1").value().at(0)->ForceUnlock();
    EXPECT_TRUE(CanCross());

    Object("Way")->Destroy();
    // The step lets the destroyed bridge leave the static list.
    Step();
    EXPECT_THAT(Bridge::Bridges(), IsEmpty());
}

TEST_F(Bridges, TheHeroComesBackAtTheLastOpenOneThatIsNotIgnored) {
    Load(R"(
- {name: Open, prefab: prefabs/world/Bridge, position: [10, 0, 0], with: {to: Fire1}, Bridge: {unlockedByDefault: true}}
- {name: Ignored, prefab: prefabs/world/Bridge, position: [20, 0, 0], with: {to: Fire2}, Bridge: {unlockedByDefault: true, respawnPointIgnore: true}}
- {name: Shut, prefab: prefabs/world/Bridge, position: [-10, 0, 0], with: {to: Water1}}
)");
    std::vector<std::string> entered;
    for (const Ref<Bridge>& bridge : Bridge::Bridges()) {
        bridge->PlayerEntered.Subscribe(bridge, [&](Ref<Bridge> which) { entered.push_back(which->Object().Name()); });
        // A metre behind each bridge's origin the hero stands at its near end. The shut bridge
        // announces nothing, so two names are expected from three visits.
        Hero().PlaceAt(bridge->Object().Position() - Math::forward);
        Run(0.2);
    }
    EXPECT_THAT(entered, ElementsAre("Open", "Ignored"));
    Hero().SetCurrentHealth(0);
    // The hero entered the ignored bridge at x 20 last, yet he comes back at x 10.
    EXPECT_TRUE(RunUntil([] { return glm::distance(Hero().Object().Position(), {10, 0, 0}) < 0.2f; }));
}

TEST_F(Bridges, TheCheckRejectsUnknownTasksAndIslands) {
    // A is sound, as its task "01" is in the chain. C has two faults, an unknown island and a
    // spawner lock without a spawner, and each fault must be reported once.
    AddAsset("scenes/Faulty", std::string(chain) + R"(
- {name: A, prefab: prefabs/world/TaskBridge, with: {to: Fire1, task: "01"}}
- {name: B, prefab: prefabs/world/TaskBridge, with: {to: Fire1, task: "77"}}
- {name: C, prefab: prefabs/world/Bridge, with: {to: Nowhere1}, Bridge: {isLockedBySpawner: true}}
- {name: D, prefab: prefabs/world/Island, with: {id: Nowhere2}}
)");
    Checker::CheckAll();
    for (const char* fault : {"'77'", "'Nowhere1' is missing", "'Nowhere2' is missing", "needs the spawner"})
        EXPECT_EQ(LogWatch::TakeErrors(fault), 1) << fault;
}

} // namespace
