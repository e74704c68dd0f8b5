#include "engine/base/Time.h"
#include "engine/scene/Scene.h"
#include "game/balance/KorvathBalance.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/hero/bosses/BossChains.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/elemental/ElementalUpgradeWindows.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"
#include "support/Await.h"
#include "support/GameTest.h"
#include "support/SimulatedHeroStart.h"

#include <fmt/ranges.h>

namespace {

using USS = UpgradeStatsSimulator;

/// The simulator's minute of the second floor.
constexpr int secondFloorMinute = 271;

/// The minutes a save is made at: each emblem boss's, and the second floor's.
std::vector<int> SaveMinutes() {
    std::vector<int> minutes;
    for (int boss = 1; boss <= 20; ++boss)
        minutes.push_back(KorvathBalance::GetEmblemBossETM(boss));
    minutes.push_back(secondFloorMinute);
    return minutes;
}

/// Starts the elemental location from a save made at the record's minute, as a player who got there at the
/// simulator's pace.
class HeroStretchStart : public GameTest {
protected:
    void StartAt(const USS::PeriodInfo& record, const HeroRoadAt& road) {
        WriteSimulatedHeroSave(record, road);
        Relaunch();
        ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location2");
        FillSimulatedHeroLocation(record, road);
        // The bridges of the collected tasks open as the location loads.
        Relaunch();
        ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location2");
    }
};

class SimulatedHeroStartTest : public HeroStretchStart, public testing::WithParamInterface<int> {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}
};

// A save made at a minute of the simulator's run starts the location as a player who followed its tasks to there
// stands: the next task is the current one, its boss is the one its chain shows, and the hero holds the record's
// stat levels, upgrades, altar and worn glove and ring.
TEST_P(SimulatedHeroStartTest, ASaveFromTheMinutesRecordStartsThereSoundly) {
    const int minute = GetParam();
    const SimulatedHeroRun run = SimulateHeroRun({minute});
    ASSERT_GT(run.records.size(), static_cast<std::size_t>(minute));
    const USS::PeriodInfo& record = run.records.at(minute);
    const HeroRoadAt& road = run.roads.at(minute);
    ASSERT_FALSE(road.collected.empty());
    StartAt(record, road);

    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->ID(), road.next);
    EXPECT_TRUE(TasksManager::Instance()->FindTask(road.collected.back())->IsCollected());
    for (const USS::StatSimulationInfo& stat : record.statsInfo.statsInfo)
        if (const Ref<Stat> hero = HeroStats::OnFoot().TryGetValue(stat.statType))
            EXPECT_EQ(hero->Level(), stat.level) << EnumName(stat.statType);
    EXPECT_EQ(KorvathPowerWidget::Instance()->AltarLevel(), record.altarLevel);
    for (const auto& [element, beaten] : road.emblems)
        EXPECT_EQ(EmblemBossManager::Instance()->GetDefeatedEmblemBossAmount(element), beaten) << EnumName(element);
    const auto glove = ItemsHolder::Instance()->ActiveItem(KorvathItemType::Glove);
    if (record.glovesRarity == "None") {
        EXPECT_FALSE(glove);
    } else {
        ASSERT_TRUE(glove);
        EXPECT_EQ(std::pair(EnumName(glove->rarity), glove->Level()),
                  std::pair(record.glovesRarity, record.glovesLevel));
    }
    const auto ring = ItemsHolder::Instance()->ActiveItem(KorvathItemType::Ring);
    EXPECT_EQ(ring ? EnumName(ring->rarity) : "None", record.ringRarity);
    // The next boss of the road is still to come: its chain stands at it, or at a boss before it.
    for (const Ref<ATaskObjective>& later : TasksManager::Instance()->Tasks()) {
        const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(&*later);
        const Ref<EnemySpawner> boss = kill && !later->IsCollected() ? kill->EnemySpawners().front().Get() : nullptr;
        if (!boss || !boss->isEmblemBoss)
            continue;
        const Ref<EnemySpawner> current =
            EmblemBossManager::Instance()->CurrentBossSpawner(boss->Object().GetInParents<EmblemBosses>()->Element());
        ASSERT_TRUE(current) << "task " << later->ID() << " asks for " << boss->Object().Path();
        EXPECT_LE(current->minute, boss->minute) << "task " << later->ID() << " asks for " << boss->Object().Path();
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Minutes, SimulatedHeroStartTest, testing::ValuesIn(SaveMinutes()),
                         [](const auto& info) { return fmt::format("Minute{}", info.param); });

} // namespace
