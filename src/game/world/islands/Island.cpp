/*
 * Ties an island to its enemy spawners and, if it has an element, to the drops of that element's
 * coins. The zone finds the spawners and keeps the list; on creation the island stamps its id on
 * each of them and passes their kills on as its own event. Payouts are announced for enemies in
 * general, so the stamped id is what tells an island which of them are its own.
 */
#include "game/world/islands/Island.h"

#include "engine/render/ModelRenderer.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "game/balance/hero/BossBalance.h"
#include "game/balance/hero/LiveBalance.h"
#include "game/economy/loot/DropManager.h"
#include "game/economy/loot/Loot.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/world/islands/IslandsConfig.h"
#include "game/world/islands/Road.h"

namespace {

// Islands are to load only near the hero, so nothing else may hold their objects by a plain reference.
[[maybe_unused]] const bool islandsLoadApart =
    References::SetApart([](const SceneObject& top) { return static_cast<bool>(top.Get<Island>()); });

} // namespace

REGISTER_COMPONENT(IslandZone) {
    fields.Optional("renderer", &IslandZone::renderer);
    fields.Optional("propsContainer", &IslandZone::propsContainer);
    fields.Required("spawnersContainer", &IslandZone::spawnersContainer);
    fields.Optional("teleportPoint", &IslandZone::teleportPoint);
    fields.Optional("invertedTeleportPoint", &IslandZone::invertedTeleportPoint);
    fields.Optional("road", &IslandZone::road);
    fields.Required("island", &IslandZone::island);
}

const std::vector<Ref<EnemySpawner>>& IslandZone::EnemySpawners() {
    // An empty list is searched for again at each call. Once it holds a spawner, newer ones are
    // missed until UpdateSpawnersArray is called.
    if (enemySpawners.empty())
        UpdateSpawnersArray();
    // Spawners destroyed since the last call are dropped here, so callers need not test the
    // entries. The result refers to the cached list itself, so the list must not be refreshed
    // while a caller walks through it.
    std::erase_if(enemySpawners, [](const Ref<EnemySpawner>& spawner) { return !spawner; });
    return enemySpawners;
}

void IslandZone::UpdateSpawnersArray() {
    enemySpawners = spawnersContainer->GetAllInChildren<EnemySpawner>();
}

REGISTER_COMPONENT(Island) {
    fields.Base<TaskTarget>();
    fields.Required("id", &Island::id);
    fields.Optional("floor", &Island::floor);
    fields.Optional("isHideEnemies", &Island::isHideEnemies);
    fields.Required("zone", &Island::zone);
    fields.Required("spawnPoint", &Island::spawnPoint);
    fields.Rule(&Island::Check);
}

void Island::Check(const Checker& checker) const {
    IslandsConfig::CheckIsListed(id, checker);
    // Find returns the first match, so a second island with the same id could not be reached, and
    // each of the two would take the other's units for its own.
    checker.Unique("island id", id.value);
}

Ref<Island> Island::Find(const IslandID& id) {
    for (const Ref<Island>& island : Scenes::FindAll<Island>())
        if (island->id == id)
            return island;
    return nullptr;
}

void Island::OnCreate() {
    TaskTarget::OnCreate();
    // The spawners have to be there by now: one that the zone finds later gets neither the id nor
    // the subscription from this loop.
    for (const Ref<EnemySpawner>& spawner : zone->EnemySpawners()) {
        spawner->islandID = id;
        spawner->UnitKilled.Subscribe(this, [this](Ref<EnemySpawner>) { EnemyKilled.Raise(); });
    }
    const Asset<IslandsConfig> config(IslandsConfig::assetPath);
    // An island that the config does not list counts as one without an element, and neither kind
    // subscribes to the payouts.
    if (const ElementType element = config->HasIsland(id) ? config->GetIslandData(id).elementType : ElementType::None;
        element != ElementType::None)
        Enemy::PaidOut->Subscribe(this, [this, element](const Ref<Enemy>& unit) { TryDropCoins(element, *unit); });
}

// Once an element's emblem boss has fallen, the enemies of its islands may drop its coins, as many as its bosses
// beaten, a few times in each short period.
void Island::TryDropCoins(ElementType element, const Enemy& unit) const {
    // The event also brings units of other islands and units without a spawner.
    if (const Ref<EnemySpawner> spawner = unit.Spawner(); !spawner || spawner->islandID != id)
        return;
    const int beaten = EmblemBossManager::Instance()->GetDefeatedEmblemBossAmount(element);
    const double amount = KorvathBalance::GetEmblemCoinReward(beaten);
    // The amount is tested first, so that TryDrop is not asked, and cannot use up a drop, when
    // there is nothing to give.
    if (amount > 0 && DropManager::Instance()->TryDrop(DropType::ElementalCoin, element))
        LootManager::Instance()->CreateCurrencyLoot(unit.Object().Position(), KorvathBalance::GetElementCoin(element),
                                                    amount);
}

Vec3 Island::SpawnPoint() const {
    return spawnPoint->Position();
}

// Gathers a new list at each call: a spawner with five units, two of them still Spawning, adds
// three.
std::vector<Ref<Enemy>> Island::Enemies() const {
    std::vector<Ref<Enemy>> units;
    for (const Ref<EnemySpawner>& spawner : zone->EnemySpawners())
        for (const Ref<Enemy>& unit : spawner->CurrentEnemies())
            if (unit->State() != EnemyState::Spawning)
                units.push_back(unit);
    return units;
}
