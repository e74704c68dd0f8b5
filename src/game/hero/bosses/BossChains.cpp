/*
 * Moves two kinds of boss chain forward, one kill at a time. Each chain listens to all its bosses,
 * but just the current one is left spawning, so a kill is taken to be that of the current boss.
 * The handler pauses the beaten spawner, saves the next index, hands over the time of the kill and
 * resumes the next spawner. An emblem chain can run out, with its index equal to the number of
 * bosses, while an obstacle chain stops at its last pair and keeps it alive.
 */
#include "game/hero/bosses/BossChains.h"

#include "engine/base/Text.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Register.h"
#include "game/balance/hero/BossBalance.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/loot/DropManager.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/bosses/EmblemCounter.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/spawners/SpawnersConfig.h"

namespace {

constexpr float bossSpawnDelay = 5;
/// The bosses of the mixed elements are numbered on from those of the base elements.
constexpr int firstMixedBossNumber = 11;

constexpr const char* emblemPlacePrefix = "emblembossesindex_";

// Without a save the place is 0. Moving the first boss to a position with another key therefore
// starts the chain afresh, while moving the others changes nothing.
SavedInt SavedPlace(const std::string& prefix, const EnemySpawner& firstBoss, std::size_t bosses) {
    return SavedInt(prefix + Text::PositionKey(firstBoss.Object().Position()), 0, Within(0, bosses));
}

} // namespace

void ABossChain::Describe(Fields<ABossChain>& fields) {
    fields.Required("spawnersConfig", &ABossChain::spawnersConfig);
    fields.Required("emblemCounter", &ABossChain::emblemCounter);
    fields.Required("buildFx", &ABossChain::buildFx);
    fields.Required("elementType", &ABossChain::elementType);
}

// Overwrites what was authored in these fields, so edits made to them by hand are lost when Setup
// runs again.
void ABossChain::SetUpBoss(EnemySpawner& boss, int number) const {
    const EnemiesSetup& enemies = spawnersConfig->GetEnemiesSetup(elementType);
    boss.Object().SetName(fmt::format("{}_Emblem_Boss_{}_Spawner", elementType, number));
    boss.enemyPrefab = enemies.bigEnemy;
    boss.enemyColor = enemies.color;
    boss.handETM = true;
    boss.minute = KorvathBalance::GetEmblemBossETM(number);
    boss.spawnDelay = bossSpawnDelay;
}

// Emblem bosses

REGISTER_COMPONENT(EmblemBosses) {
    fields.Base<ABossChain>();
    fields.Required("bosses", &EmblemBosses::bosses);
    fields.Rule(&EmblemBosses::Check);
}

void EmblemBosses::Check(const Checker& checker) const {
    if (bosses.empty())
        checker.Fault("a chain needs a boss");
    checker.Unique("emblem chain", EnumName(elementType));
}

// Has to give the same text that SavedPlace builds from this prefix. If the two drift apart,
// DefeatedInSave looks for a key that no chain writes and reports 0.
std::string EmblemBosses::PlaceKey(Vec3 firstBoss) {
    return emblemPlacePrefix + Text::PositionKey(firstBoss);
}

int EmblemBosses::DefeatedInSave(Vec3 firstBoss, int bosses) {
    const std::string key = PlaceKey(firstBoss);
    // A chain that has no save yet counts as untouched, and no variable is made for it.
    return SavedVar::Exist(key) ? SavedInt(key, 0, Within(0, bosses)).Value() : 0;
}

void EmblemBosses::Restore() {
    // OnCreate calls this as well; the test keeps the variable that an earlier call has made.
    if (!currentBossIndex.IsCreated())
        currentBossIndex = SavedPlace(emblemPlacePrefix, *bosses.at(0), bosses.size());
}

int EmblemBosses::CurrentBossIndex() const {
    // The chain may have been made shorter since, or the save damaged.
    return Math::Clamp(currentBossIndex.Value(), 0, static_cast<int>(bosses.size()));
}

Ref<EnemySpawner> EmblemBosses::CurrentBossSpawner() const {
    // The test comes before the indexing, because the index of a finished chain lies one past the
    // last boss.
    return AllBossesDefeated() ? nullptr : bosses[CurrentBossIndex()];
}

void EmblemBosses::OnCreate() {
    Restore();
    if (const Ref<EmblemBossManager> manager = EmblemBossManager::Instance())
        manager->Add(this);
    for (const Ref<EnemySpawner>& boss : bosses)
        boss->Killed.Subscribe(this, &EmblemBosses::OnBossKilled);
    UpdateTexts();
}

void EmblemBosses::OnFirstFrame() {
    for (const Ref<EnemySpawner>& boss : bosses)
        boss->PauseSpawning();
    if (const Ref<EnemySpawner> current = CurrentBossSpawner())
        current->ResumeSpawning();
}

// Needs a boss that still stands, since CurrentBossSpawner() gives nothing to pause in a finished
// chain.
void EmblemBosses::OnBossKilled() {
    // Fetched before the index moves; afterwards the same call gives the next boss.
    const Ref<EnemySpawner> beaten = CurrentBossSpawner();
    beaten->PauseSpawning();
    currentBossIndex.SetValue(CurrentBossIndex() + 1);
    if (const Ref<EnemySpawner> next = CurrentBossSpawner()) {
        // The clock is handed over before spawning resumes, so that the next boss waits from this
        // kill on.
        next->SetUnitKilledTime(beaten->UnitKilledTime());
        next->ResumeSpawning();
    }

    Inventory::Instance()->AddCurrency(KorvathBalance::elementsEmblems.At(elementType), 1);
    buildFx->Play();
    // The first kill of an element opens its coin drop, and later ones find it open.
    if (!DropManager::Instance()->IsElementalCoinDropOpen(elementType))
        DropManager::Instance()->OpenDrop(DropType::ElementalCoin, elementType);
    UpdateTexts();
}

// Goes through the ordinary handler, so every skipped boss still gives its emblem. Each turn moves
// the index by one, which ends the loop.
void EmblemBosses::CheatDefeatAllBosses() {
    while (!AllBossesDefeated())
        OnBossKilled();
}

void EmblemBosses::UpdateTexts() const {
    emblemCounter->SetCount(Tools::SpriteName(KorvathBalance::elementsEmblems.At(elementType)), CurrentBossIndex());
    emblemCounter->SetInfo(CurrentBossIndex(), !AllBossesDefeated());
}

void EmblemBosses::Setup() {
    emblemCounter->SetElement(elementType);
    // The number decides the boss's name and its ETM. The third boss is number 3 in a base
    // element's chain and 13 in a mixed one's.
    int number = KorvathBalance::IsBaseElement(elementType) ? 1 : firstMixedBossNumber;
    for (const Ref<EnemySpawner>& boss : bosses) {
        SetUpBoss(*boss, number++);
        boss->isEmblemBoss = true;
    }
}

// Obstacle bosses

void ObstacleBosses::ObstacleBossPair::Describe(Fields<ObstacleBossPair>& fields) {
    fields.Required("bossSpawner", &ObstacleBossPair::bossSpawner);
    fields.Required("obstacleSpawner", &ObstacleBossPair::obstacleSpawner);
}

void ObstacleBosses::ObstacleBossPair::Pause() const {
    bossSpawner->PauseSpawning();
    obstacleSpawner->PauseSpawning();
}

void ObstacleBosses::ObstacleBossPair::Resume() const {
    bossSpawner->ResumeSpawning();
    obstacleSpawner->ResumeSpawning();
}

REGISTER_COMPONENT(ObstacleBosses) {
    fields.Base<ABossChain>();
    fields.Required("pairs", &ObstacleBosses::pairs);
    fields.Rule(&ObstacleBosses::Check);
}

void ObstacleBosses::Check(const Checker& checker) const {
    if (pairs.empty())
        checker.Fault("a chain needs a pair");
}

int ObstacleBosses::CurrentPairIndex() const {
    // Unlike the emblem chain, the bound is the last pair, so there is always one to resume. With
    // four pairs, a saved 6 is read as 3.
    return Math::Clamp(currentPairIndex.Value(), 0, static_cast<int>(pairs.size()) - 1);
}

void ObstacleBosses::OnCreate() {
    currentPairIndex = SavedPlace("obstaclebossesindex_", *pairs.at(0).bossSpawner, pairs.size());
    for (const ObstacleBossPair& pair : pairs)
        pair.bossSpawner->Killed.Subscribe(this, &ObstacleBosses::OnBossKilled);
    UpdateCounterText();
}

void ObstacleBosses::OnFirstFrame() {
    for (const ObstacleBossPair& pair : pairs)
        pair.Pause();
    pairs[CurrentPairIndex()].Resume();
}

void ObstacleBosses::OnBossKilled() {
    const int index = CurrentPairIndex();
    // The last pair is neither paused nor counted, so it goes on respawning and the counter stays
    // at the number of pairs before it.
    if (index + 1 >= std::ssize(pairs))
        return;
    const ObstacleBossPair& beaten = pairs[index];
    const ObstacleBossPair& next = pairs[index + 1];
    beaten.Pause();
    currentPairIndex.SetValue(index + 1);
    next.bossSpawner->SetUnitKilledTime(beaten.bossSpawner->UnitKilledTime());
    next.Resume();

    // A forced spawn is not counted, and the spawner would put another obstacle on top of it.
    next.obstacleSpawner->ForceSpawnAll();
    // Two obstacles forced into place are entered as a count of 2. If nothing was spawned, the
    // count is left as it was.
    if (const auto& units = next.obstacleSpawner->CurrentEnemies(); !units.empty())
        next.obstacleSpawner->SetEnemyCurrentCount(static_cast<int>(units.size()));

    buildFx->Play();
    UpdateCounterText();
}

void ObstacleBosses::UpdateCounterText() const {
    emblemCounter->SetCount(fmt::format("{}Button", elementType), CurrentPairIndex());
}

void ObstacleBosses::Setup() {
    int number = 0;
    for (const auto& [boss, obstacle] : pairs) {
        // Has to come before the obstacle's lines, which copy the minute it sets on the boss.
        SetUpBoss(*boss, ++number);
        obstacle->Object().SetName(fmt::format("{}_Emblem_Obstacle_{}_Spawner", elementType, number));
        // Obstacles grow along the chain: 1.1 for the first, 1.3 for the third. Without the cast
        // the integer division would add nothing before the tenth.
        obstacle->Object().SetLocalScale(Vec3(1 + static_cast<float>(number) / 10));
        obstacle->spawnDelay = KorvathBalance::GetEmblemObstacleSpawnDelay();
        obstacle->minute = boss->minute;
    }
}
