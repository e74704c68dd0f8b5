#include "engine/base/Time.h"
#include "engine/scene/Scene.h"
#include "game/balance/hero/BossBalance.h"
#include "support/RoadPlayTest.h"

namespace {

/// A newcomer who plays the first location to its portal and then the hero mode, with the joystick and taps alone.
class LongPlayHeroModeTest : public RoadPlayTest {};

// What the first location leaves built and kept is part of the arrival. From there the creatures' chain, the roadmap,
// the cauldron and the first Fire upgrade are windows that the bot works through by taps, and it stands before Gale
// Downs's ogre before the minute of the first emblem boss of the schedule, which waits beyond it.
TEST_F(LongPlayHeroModeTest, FromTheArrivalTheCreaturesChainLeadsToGaleDownsBeforeTheFirstEmblemMinute) {
    ASSERT_TRUE(PlayUntil([] { return IsTheCurrentTask("01"); }, 75, "the portal"));
    ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location2");
    const double start = Time::Now();
    ASSERT_TRUE(PlayUntil([] { return IsTheCurrentTask("33"); }, KorvathBalance::GetEmblemBossETM(1), "Gale Downs"));
    std::printf("From the arrival the bot stood before Gale Downs's ogre after %.1f minutes of play\n",
                (Time::Now() - start) / 60);
    for (const RoadBot::Figures::Task& task : bot.Measured().tasks)
        if (task.name.starts_with("2/"))
            std::printf("  task %s from minute %.1f took %.1f minutes\n", task.name.c_str(),
                        task.startMinute - start / 60, task.minutes);
}

} // namespace
