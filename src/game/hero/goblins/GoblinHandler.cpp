/*
 * Runs the goblin's cycle of coming out, leaving and being caught. OnFrame tests now and then
 * whether a spawn is due, and times the departure once OnZoneChanged has marked a goblin that is
 * out. A catch arrives through the goblin's Caught event, which hides it, stamps the saved time
 * that the next wait counts from, and pays the gold.
 */
#include "game/hero/goblins/GoblinHandler.h"

#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Register.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/goblins/GreedyGoblin.h"

namespace {

constexpr const char* saveKey = "goblinhandlerlastrespawntime";
constexpr int framesBetweenTests = 60;

} // namespace

REGISTER_COMPONENT(GoblinHandler) {
    fields.Required("goblin", &GoblinHandler::goblin);
    fields.Required("goblinDeadFx", &GoblinHandler::goblinDeadFx);
    fields.Required("waypoints", &GoblinHandler::waypoints);
    fields.Required("gold", &GoblinHandler::gold);
    fields.Optional("respawnTime", &GoblinHandler::respawnTime);
    fields.Optional("despawnTimeAfterLeave", &GoblinHandler::despawnTimeAfterLeave);
    fields.Optional("isActiveByDefault", &GoblinHandler::isActiveByDefault);
    fields.Rule(&GoblinHandler::Check);
}

void GoblinHandler::Check(const Checker& checker) const {
    // Two handlers under one key would overwrite each other's stamp.
    checker.Unique("owner of the save key", saveKey);
}

void GoblinHandler::OnCreate() {
    lastRespawnTime = SavedLong(saveKey, 0, Stamp(0));
}

void GoblinHandler::OnFirstFrame() {
    if (isActiveByDefault)
        Activate();
    // Hides the goblin that the scene starts with. It leaves isActive alone, so the test for a due
    // spawn still runs.
    Despawn();
    goblin->Caught.Subscribe(this, &GoblinHandler::GoblinDead);
}

void GoblinHandler::OnFrame() {
    if (!isActive)
        return;
    if (!isSpawned && Time::FrameCount() % framesBetweenTests == 0)
        SpawnIfDue();
    if (!isDespawning)
        return;
    // A chase pauses this timer without resetting it: 6 seconds of walking, a chase and 4 more
    // seconds make up the 10.
    if (goblin->State() == GreedyGoblin::GoblinState::Patrolling)
        despawnTimer += Time::Delta();
    if (despawnTimer >= despawnTimeAfterLeave)
        Despawn();
}

void GoblinHandler::SpawnIfDue() {
    const double passed = Clock::SecondsBetween(lastRespawnTime.Value(), Clock::UtcNow());
    // After the clock was turned back, the wait would last until it had caught up.
    if (passed < 0)
        lastRespawnTime.SetValue(Clock::UtcNow());
    // After a reset `passed` still holds the negative value, so nothing spawns in this call and a
    // full wait begins.
    if (passed >= respawnTime && IsPlayerOnAvailableIsland())
        Spawn();
}

void GoblinHandler::Spawn() {
    isSpawned = true;
    isDespawning = false;
    // The same `gold` goes into the reward text here and into the payment in GoblinDead, so the
    // two agree.
    goblin->Release(Object(), waypoints, gold);
}

void GoblinHandler::Despawn() {
    isSpawned = isDespawning = false;
    goblin->Object().SetActive(false);
}

void GoblinHandler::OnZoneChanged() {
    isDespawning = isSpawned;
    despawnTimer = 0;
}

void GoblinHandler::GoblinDead() {
    goblinDeadFx->Object().SetPosition(goblin->Object().Position() + Math::up);
    goblinDeadFx->Play();
    Despawn();
    lastRespawnTime.SetValue(Clock::UtcNow());
    Inventory::Instance()->AddCurrency(KorvCurrencies::Gold, gold);
}
