/*
 * Runs a cycle of waiting, releasing a goblin and paying for its catch. Two saved values carry it
 * between runs: whether the goblin has been let out at all, and the time the wait counts from.
 * Whether it is out now is kept only in memory, so each run starts with it away. OnFrame drives
 * the wait, while events report the catch, the fall of the spawner and a change of zone.
 */
#include "game/world/goblins/GoblinSpawner.h"

#include "engine/base/Text.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/goblins/GreedyGoblin.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/world/islands/PlayerZoneTracker.h"

namespace {

constexpr int framesBetweenTests = 60;

} // namespace

REGISTER_COMPONENT(GoblinSpawner) {
    fields.Required("goblin", &GoblinSpawner::goblin);
    fields.Required("goblinDeadFx", &GoblinSpawner::goblinDeadFx);
    fields.Required("area", &GoblinSpawner::area);
    fields.Required("respawnInfoPanel", &GoblinSpawner::respawnInfoPanel);
    fields.Required("respawnFiller", &GoblinSpawner::respawnFiller);
    fields.Required("zoneTracker", &GoblinSpawner::zoneTracker);
    fields.Required("islandId", &GoblinSpawner::islandId);
    fields.Required("activateSpawner", &GoblinSpawner::activateSpawner);
    fields.Required("waypoints", &GoblinSpawner::waypoints);
    fields.Required("gold", &GoblinSpawner::gold);
    fields.Optional("respawnTime", &GoblinSpawner::respawnTime);
}

void GoblinSpawner::OnCreate() {
    // The position is the key of both saved values, so two of these must not stand at the same
    // place.
    const std::string place = Text::PositionKey(Object().Position());
    isActivated = SavedBool(place + "goblinspawnerisactivated", false);
    lastRespawnTime = SavedLong(place + "goblinspawnerlastrespawntime", 0, Stamp(0));
}

void GoblinSpawner::OnFirstFrame() {
    area->SetActive(false);
    Despawn();
    goblin->Caught.Subscribe(this, &GoblinSpawner::GoblinDead);
    activateSpawner->Killed.Subscribe(this, &GoblinSpawner::OnActivateSpawnerKilled);
    // A spawner that fell before its goblin was there has let it out all the same.
    if (activateSpawner->IsKilledOnce())
        isActivated.SetValue(true);
    zoneTracker->ZoneChanged.Subscribe(this, [this](const std::string&) {
        // The saved time is left alone, so a goblin that was out but not caught needs no new wait
        // when the hero returns.
        if (isSpawned && !IsPlayerOnAvailableIsland())
            Despawn();
    });
}

void GoblinSpawner::OnActivateSpawnerKilled(Ref<EnemySpawner>) {
    isActivated.SetValue(true);
}

bool GoblinSpawner::IsPlayerOnAvailableIsland() const {
    return zoneTracker->ZoneID() == islandId.value;
}

float GoblinSpawner::RespawnShare() const {
    const double passed = Clock::SecondsBetween(lastRespawnTime.Value(), Clock::UtcNow());
    // With a respawnTime of 600, 150 seconds passed give 0.25 and 900 give 1. A respawnTime of 0
    // makes the goblin due at once and avoids the division.
    return respawnTime > 0 ? static_cast<float>(std::clamp(passed / respawnTime, 0.0, 1.0)) : 1;
}

void GoblinSpawner::OnFrame() {
    if (!IsActivated() || isSpawned)
        return;
    respawnFiller->SetFillAmount(RespawnShare());
    // The gauge moves every frame, but the rest runs on one frame in 60, so the goblin may come a
    // little after the gauge is full.
    if (Time::FrameCount() % framesBetweenTests != 0)
        return;
    // After the clock was turned back, the wait would last until it had caught up.
    if (Clock::SecondsBetween(lastRespawnTime.Value(), Clock::UtcNow()) < 0)
        lastRespawnTime.SetValue(Clock::UtcNow());
    if (RespawnShare() >= 1 && IsPlayerOnAvailableIsland())
        Spawn();
}

// Tests neither the wait nor the island: OnFrame does that before it calls.
void GoblinSpawner::Spawn() {
    isSpawned = true;
    respawnInfoPanel->SetActive(false);
    goblin->Release(Object(), waypoints, gold);
}

void GoblinSpawner::Despawn() {
    isSpawned = false;
    goblin->Object().SetActive(false);
    respawnInfoPanel->SetActive(IsActivated());
}

void GoblinSpawner::GoblinDead() {
    goblinDeadFx->Object().SetPosition(goblin->Object().Position() + Math::up);
    goblinDeadFx->Play();
    lastRespawnTime.SetValue(Clock::UtcNow());
    Despawn();
    // The gauge still holds its value from before the release, since OnFrame leaves it alone while
    // the goblin is out.
    respawnFiller->SetFillAmount(0);
    Inventory::Instance()->AddCurrency(KorvCurrencies::Gold, gold);
}
