/*
 * Runs the arena as a chain of callbacks. Entering the trigger area offers a try, accepting it
 * starts a countdown, the end of the countdown releases a spawner, and its defeat either starts
 * the next countdown or ends the try. The hero's death ends it at any point between. currentIndex
 * ties the steps together: it is the spawner to fight and also the number beaten, and it drives
 * the progress bar and the prize. It lives in memory, while the best index, the win and the time
 * of the last try are saved.
 */
#include "game/hero/arena/Arena.h"

#include "engine/base/OwnedCallback.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Register.h"
#include "game/core/DataManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/loot/Loot.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/arena/ArenaBossesProgressBar.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/ui/info/PopupWindow.h"
#include "game/ui/views/CountdownTimer.h"
#include "game/world/TriggerArea.h"

namespace {

constexpr const char* arenaSaveKey = "ArenaStates";
/// Its entry among the beaten obstacles' incomes.
constexpr const char* incomeKey = "Arena";
constexpr int countdownSeconds = 3;
constexpr int firstPaidIndex = 2;
constexpr int itemDropIndex = 5;
constexpr int itemTypeCount = 4;
constexpr float finalBossAggroRadius = 15;

std::string Localized(const std::string& key) {
    return TMPLocalizeTextStyle::GetLocalizedString(key);
}

} // namespace

REGISTER_COMPONENT(Arena) {
    fields.Required("triggerArea", &Arena::triggerArea);
    fields.Required("playerSpawnPoint", &Arena::playerSpawnPoint);
    fields.Required("gateObstacle", &Arena::gateObstacle);
    fields.Required("gateDoors", &Arena::gateDoors);
    fields.Required("finalBossObstacle", &Arena::finalBossObstacle);
    fields.Required("arenaFx", &Arena::arenaFx);
    fields.Required("spawners", &Arena::spawners);
    fields.Optional("respawnCooldown", &Arena::respawnCooldown);
    fields.Optional("reward", &Arena::reward);
    fields.Optional("basicReward", &Arena::basicReward);
    fields.Rule(&Arena::Check);
}

void Arena::Check(const Checker& checker) const {
    // The save keys are fixed texts, so two arenas would write over each other's progress.
    checker.Unique("owner of the save key", arenaSaveKey);
    if (spawners.empty())
        checker.Fault("an arena needs a final boss");
    if (respawnCooldown <= 0)
        checker.Fault("respawnCooldown must be above 0, since the arena's income is divided by it");
}

// Between tries

void Arena::OnCreate() {
    isCompleted = SavedBool(arenaSaveKey);
    lastTryTime = SavedLong(std::string(arenaSaveKey) + "ltt", 0, Stamp(0));
    maxIndex = SavedInt("ArenaMaxWin", 0, Within(0, std::ssize(spawners)));
    triggerArea->Entered.Subscribe(this, &Arena::OfferTry);
    arenaFx->SetActive(false);
    if (isCompleted.Value())
        OnWin();
    else if (maxIndex.Value() > 0)
        SetupObstacleInfo();
}

// A won arena passes through here too, so its final boss goes on spawning behind the opened gates.
void Arena::OnFirstFrame() {
    PauseAllButFinalBoss();
    FinalBoss().ResumeSpawning();
}

EnemySpawner& Arena::FinalBoss() const {
    return *spawners.at(spawners.size() - 1);
}

void Arena::PauseAllButFinalBoss() const {
    // Written as i + 1 so that an empty list gives no turns; size() - 1 would wrap round to a huge
    // unsigned number.
    for (std::size_t i = 0; i + 1 < spawners.size(); ++i)
        spawners[i]->PauseSpawning();
}

void Arena::OnWin() const {
    triggerArea->Object().SetActive(false);
    for (const Ref<SceneObject>& barrier : {gateObstacle, gateDoors, finalBossObstacle})
        barrier->SetActive(false);
}

int Arena::SecondsToNextTry() {
    // After the clock was turned back, the wait would last until it had caught up.
    const int passed = Math::Truncate(Clock::SecondsBetween(lastTryTime.Value(), Clock::UtcNow()));
    return std::max(Math::Truncate(respawnCooldown) - passed, 0);
}

void Arena::OfferTry() {
    if (isStarted)
        return;
    const int remaining = SecondsToNextTry();
    if (remaining == 0)
        return PopupWindow::Instance()->Open(
            Localized("Popup_Arena_Ready_Title"), Localized("Popup_Arena_Ready_Description"),
            Localized("Popup_Arena_Ready_Button"), OwnedCallback{this, [this] { StartArena(); }});

    // Whole minutes plus one, so the text never promises zero: 59 seconds left give 01, and 125
    // give 03.
    const std::string minutes = Text::Format("{0:00}", remaining / 60 + 1);
    PopupWindow::Instance()->Open(
        Localized("Popup_Arena_Not_Ready_Title"),
        TMPLocalizeTextStyle::GetLocalizedString("Popup_Arena_Not_Ready_Description", {{"min", minutes}}),
        Localized("Popup_Arena_Not_Ready_Button"));
}

// A try

void Arena::StartArena() {
    // The world goes on behind the offer. A hero who has fallen since would respawn outside, and the try never end.
    if (isStarted || !PCM::Instance()->Current()->IsAlive())
        return;
    isStarted = true;
    // The cooldown counts from the start of the try, not its end, so a try that is broken off by
    // leaving has used it up as well.
    lastTryTime.SetValue(Clock::UtcNow());

    // The mount's pause, the position saving, the effect and the progress bar are all switched
    // back in EndArena. Whatever else is switched here for the length of a try needs its
    // counterpart there.
    MountPlayer& mount = *MountPlayer::Instance();
    mount.SetPauseState(true);
    if (mount.IsActive())
        mount.CallPlayer();
    Player& hero = *Player::Instance();
    hero.SetPositionSaveOverridingState(false);
    heroWatch = hero.Killed.Subscribe(this, &Arena::OnPlayerKilled);
    MovePlayerToStart();
    hero.ForceFullRegen();

    for (const Ref<EnemySpawner>& spawner : spawners)
        spawner->Refresh();
    // A hero on foot and a water enemy leave each other alone.
    FinalBoss().isWaterEnemy = true;
    finalBossObstacle->SetActive(true);
    arenaFx->SetActive(true);
    ArenaBossesProgressBar::Instance()->Show();
    UpdateProgress();
    StartCountdown();
}

// The trail is off during the jump, so that it draws no streak from the old position to the new
// one.
void Arena::MovePlayerToStart() const {
    Player& hero = *Player::Instance();
    SceneObject& trail = hero.TrailFx()->Object();
    trail.SetActive(false);
    hero.PlaceAt(playerSpawnPoint->Position(), playerSpawnPoint->Rotation());
    trail.SetActive(true);
}

void Arena::StartCountdown() {
    CountdownTimer::Instance()->Setup(countdownSeconds, OwnedCallback{this, [this] { HandleNextSpawner(); }});
}

void Arena::HandleNextSpawner() {
    // The hero may have died during the countdown.
    if (!isStarted)
        return;
    EnemySpawner& spawner = *spawners.at(currentIndex);
    spawner.ResumeSpawning();
    spawnerWatch = spawner.Killed.Subscribe(this, &Arena::OnSpawnerKilled);
    // Comes with the sixth spawner, as its fight begins. A try that resumes at this index after a
    // loss drops another item.
    if (currentIndex == itemDropIndex) {
        const auto type = static_cast<ItemType>(Random::Range(0, itemTypeCount));
        LootManager::Instance()->CreateItemLoot(playerSpawnPoint->Position(), type, Age::IronAge, ItemSetTag::Battle);
    }
    // The best only rises. After a reload currentIndex starts from 0 again, and the earlier
    // spawners must not pull the saved value down.
    if (maxIndex.Value() < currentIndex)
        maxIndex.SetValue(currentIndex);
    Player::Instance()->ForceFullRegen();
    // Compared by address, so it holds for a list of any length, even one where the first spawner
    // is also the last.
    if (&spawner == &FinalBoss())
        ReleaseFinalBoss();
}

void Arena::ReleaseFinalBoss() {
    finalBossObstacle->SetActive(false);
    EnemySpawner& boss = FinalBoss();
    if (boss.CurrentEnemies().empty())
        return EndArena(true);
    // Ends the truce that StartArena set up. Until now the boss and a hero on foot ignored each
    // other while the other spawners were fought.
    boss.isWaterEnemy = false;
    boss.CurrentEnemies().front()->SetAggroRadius(finalBossAggroRadius);
    boss.AggroAll();
}

void Arena::OnSpawnerKilled() {
    spawnerWatch.Cancel();
    // The beaten spawner is paused under the old index and the index then moves on, so
    // UpdateProgress already counts it. With seven spawners, beating the one at index 6 gives 7,
    // which is the size of the list, and the try is won with a share of 1.
    spawners.at(currentIndex++)->PauseSpawning();
    UpdateProgress();
    if (currentIndex >= std::ssize(spawners))
        EndArena(true);
    else
        StartCountdown();
}

// Both outcomes end here. Clearing isStarted turns a countdown that is still running into a no-op
// in HandleNextSpawner, and cancelling the watches keeps a later death or kill from paying a
// second time. currentIndex is left alone, since the prize below is computed from it.
void Arena::EndArena(bool isWin) {
    isStarted = false;
    heroWatch.Cancel();
    spawnerWatch.Cancel();
    MountPlayer::Instance()->SetPauseState(false);
    Player::Instance()->SetPositionSaveOverridingState(true);
    PauseAllButFinalBoss();
    arenaFx->SetActive(false);
    ArenaBossesProgressBar::Instance()->Hide();

    // The old income goes first in either case. A loss puts it back with the best index of now,
    // and a win leaves none.
    RemoveObstacleInfo();
    if (isWin) {
        isCompleted.SetValue(true);
        OnWin();
    } else {
        SetupObstacleInfo();
    }

    const Price prize = GetRewardAmount();
    Bag::Instance()->RewardPrice(prize);
    RewardWindow::Show(std::make_shared<CurrencyRewardInfo>(prize));
}

// The reward

double Arena::GetCurrentShare(int index) const {
    if (index < firstPaidIndex)
        return 0;
    double beaten = 0, total = 0;
    for (int i = 0; i < std::ssize(spawners); ++i) {
        total += spawners[i]->health;
        if (i < index)
            beaten = total;
    }
    return beaten / total;
}

// Follows the current try, whereas the income in SetupObstacleInfo follows the saved best.
Price Arena::GetRewardAmount() const {
    return GetRewardAmount(currentIndex) * DataManager::Instance()->GetRewardCoef();
}

void Arena::UpdateProgress() const {
    ArenaBossesProgressBar::Instance()->UpdateProgress(GetCurrentShare(currentIndex), 1, GetRewardAmount(), reward);
}

// With the default prices a best share of 0.3 makes 30 + 0.3 * 1000 = 330 iron for each cooldown.
void Arena::SetupObstacleInfo() {
    obstacleIncome =
        std::make_shared<ObstacleIncome>(GetRewardAmount(maxIndex.Value()), respawnCooldown, "Arena Champion", false);
    EnemySpawner::KilledObstacles->Add(incomeKey, obstacleIncome);
}

// Also called when no entry was ever added, as when an arena without a best try is destroyed.
void Arena::RemoveObstacleInfo() const {
    EnemySpawner::KilledObstacles->Remove(incomeKey);
}
