#include "engine/base/Time.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/team/ElementieHolder.h"
#include "game/ui/windows/WindowsController.h"
#include "support/Interface.h"
#include "support/RoadPlayTest.h"

namespace {

/// A newcomer on a fresh save: the road bot plays to the forge of the second location, and from there the player
/// hatches and equips with taps alone.
class TeamRoadTest : public RoadPlayTest {
protected:
    /// The damage that the hero's side deals in a second of fighting at the spawner, over that many seconds of it.
    /// Only the time with a live foe in reach counts, so the waits for the next unit do not.
    double DamagePerSecond(const std::string& spawnerPath, double seconds) {
        const Ref<EnemySpawner> spawner = Get<EnemySpawner>(spawnerPath);
        Player& hero = *Player::Instance();
        double fought = 0;
        dealt = 0;
        while (fought < seconds) {
            if (!RunUntil([&] { return !spawner->CurrentEnemies().empty(); }, 180))
                throw std::runtime_error(spawnerPath + " spawns nothing");
            const Ref<Enemy> unit = spawner->CurrentEnemies().front();
            if (glm::length(unit->Object().Position() - hero.Object().Position()) > 4) {
                // What a kill brought is dismissed first, as a player would, and so is a reward that comes up on the
                // way over the joystick, as an ad break's coins do.
                for (int tries = 1;; ++tries) {
                    Perform(bot.Play([] { return !WindowsController::Instance()->IsAnyWindowOpened(); }, 2));
                    try {
                        SteerTo(unit->Object().Position(), 2.5f);
                        break;
                    } catch (const std::exception&) {
                        if (tries == 3 || !WindowsController::Instance()->IsAnyWindowOpened())
                            throw;
                    }
                }
            }
            // Twenty seconds at most before looking where the foes are again.
            for (int frame = 0; frame < 600 && fought < seconds; ++frame) {
                const Ref<Enemy> foe = hero.NearestEnemy();
                isFighting = foe && foe->IsAlive() && hero.State() == PlayerState::Attacking;
                Step();
                fought += isFighting ? frameTime : 0;
                if (!isFighting && spawner->CurrentEnemies().empty())
                    break;
            }
        }
        isFighting = false;
        return dealt / fought;
    }

    double dealt = 0;
    bool isFighting = false;
};

TEST_F(TeamRoadTest, AHatchedElementieInTheTeamMakesTheHeroKillFaster) {
    Enemy::DamageApplied->Subscribe(Lifetime::OfRun(), [this](double damage) { dealt += isFighting ? damage : 0; });
    ASSERT_TRUE(PlayUntil([] { return IsTheCurrentTask("06"); }, 90, "the first hatch"));

    // The task can come up in the middle of a fight, and a hero who falls during the hatch takes every window down
    // with him. Standing still he would fight on, since he takes on whatever comes in reach, so the player steps
    // behind the incubator, clear of the spawners and of the pads that would take his coins on the way, and hatches
    // once nothing has come at the hero for a few seconds.
    SteerTo(Object("Base2/Forge")->Position() + Vec3(0, 0, -2), 1);
    double quiet = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            quiet = Player::Instance()->State() == PlayerState::Idle ? quiet + frameTime : 0;
            return quiet >= 3;
        },
        60))
        << "the hero still fights, in state " << EnumName(Player::Instance()->State());
    // An ad break covers the screen for a few seconds after its warning, and its coins come up in a reward window
    // after it: a player lets it run out, and closes that and whatever else came up meanwhile, as the rating
    // dialogue may, before tapping.
    Play("wait-hidden InterstitialPanel/Warning\nwait 0.1\nwait-hidden LocalAd/Placeholder");
    for (double calm = 0; calm < 1; calm = WindowsController::Instance()->IsAnyWindowOpened() ? 0 : calm + frameTime) {
        Perform(bot.Play([] { return !WindowsController::Instance()->IsAnyWindowOpened(); }, 2));
        Step();
    }
    Tap("IncubatorButton");
    Tap("IncubatorWindow/Hatch");
    ASSERT_TRUE(RunUntil([] { return IsVisible("RewardWindow/Collect"); }, 10))
        << Inventory::Instance()->GetCurrency(KorvCurrencies::Gold)
        << " coins; on the screen: " << fmt::format("{}", fmt::join(VisibleTexts(), " | ")) << "\n"
        << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    Tap("RewardWindow/Collect");
    Tap("IncubatorWindow/Close");
    ASSERT_EQ(Inventory::Instance()->ElementieItemList().size(), 1U);

    const double alone = DamagePerSecond("Base2/Wolves", 30);

    // What the fight brought is dismissed as a player would, and the hatch's task is claimed: the task after it puts
    // the elementie in the team, and opens the hero's inventory for that.
    Perform(bot.Play([] { return IsTheCurrentTask("08"); }, 2));
    EquipTheFirstElementie();
    ASSERT_TRUE(ElementieHolder::Instance()->IsPetAlreadyInActiveSlot(
        Inventory::Instance()->ElementieItemList().begin()->first));

    const double together = DamagePerSecond("Base2/Wolves", 30);
    std::printf("The hero deals %.1f damage a second of fighting alone, %.1f with the elementie in the team\n", alone,
                together);
    EXPECT_GT(together, 1.05 * alone);
}

} // namespace
