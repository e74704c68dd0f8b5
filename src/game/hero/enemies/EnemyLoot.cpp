/*
 * Turns a kill into items and currency, along two separate paths. DropItems takes the item path:
 * it calls RollDrops once for each round that the reward coefficient grants, and sends each drop
 * to the ground or into the bag. RollDrops chooses between a boss's weighted table and an even
 * draw from a pool, and drops nothing itself. Pay takes the currency path, first the main reward
 * and then the quest goods.
 */
#include "game/hero/enemies/EnemyLoot.h"

#include "game/balance/age/CurrencyLists.h"
#include "game/balance/vip/LiveVip.h"
#include "game/core/DataManager.h"
#include "game/core/tools/Tools.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/loot/Loot.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/quests/VelkarQuestGiver.h"
#include "game/ui/effects/ResourceTextFlowFormatter.h"

namespace EnemyLoot {
namespace {

using enum ItemSetTag;

/// More rounds of drops than this would litter the ground, so they go straight into the bag.
constexpr int mostThrownRounds = 2;
/// A pool gives one item for each such span of the spawner's respawn delay.
constexpr float secondsPerPooledItem = 600;

// The two arrays run in parallel: weights[i] is the weight of outcomes[i]. One outcome may hold
// several items or none.
struct BossTable {
    std::array<float, 4> weights;
    std::array<std::vector<Drop>, 4> outcomes;
};

std::vector<Drop> RollBoss(const BossTable& table, bool isKilledOnce) {
    // Both boss tables must keep armour at this index, since a first kill takes it whatever the
    // roll was.
    constexpr int firstKillOutcome = 1;
    const int outcome = Tools::GetRandomInIntervals(table.weights);
    return table.outcomes.at(isKilledOnce ? outcome : firstKillOutcome);
}

std::vector<Drop> RollPool(const SpawnerSettings& spawner) {
    const std::vector<ItemType> pool = PoolKinds(spawner.itemDropPreset);
    const std::vector<float> weights(pool.size(), 1);
    std::vector<Drop> drops;
    // ItemsPerKill is at least one, so without this return the loop would draw from an empty pool.
    if (pool.empty())
        return drops;
    // Each item is drawn on its own, so one kill can give the same kind twice.
    for (int i = 0, count = ItemsPerKill(spawner); i < count; ++i)
        drops.push_back({pool.at(Tools::GetRandomInIntervals(weights)), spawner.itemDropSetTag});
    return drops;
}

void DropItem(Drop drop, Age age, Vec3 position, bool silentMode) {
    if (silentMode)
        Bag::Instance()->CreateItem(drop.type, age, drop.tag);
    else
        LootManager::Instance()->CreateItemLoot(position, drop.type, age, drop.tag);
}

} // namespace

int ItemsPerKill(const SpawnerSettings& spawner) {
    // A delay of 1500 seconds gives 2.5, floored to 2; a delay of 300 gives 0.5, raised to 1.
    return spawner.IsPreset(EnemyStatsPresetType::Idol)
               ? 1
               : Math::FloorToInt(std::max(spawner.RespawnDelay() / secondsPerPooledItem, 1.f));
}

std::vector<ItemType> PoolKinds(ItemDropPresetKind preset) {
    using enum ItemType;
    switch (preset) {
    case ItemDropPresetKind::EqualFourBattle: return {Weapon, Armor, Shoes, Shield};
    case ItemDropPresetKind::EqualThreeNoShieldBattle: return {Weapon, Armor, Shoes};
    case ItemDropPresetKind::OnlyWeapon: return {Weapon};
    default: return {};
    }
}

std::vector<Drop> RollDrops(const SpawnerSettings& spawner, bool isKilledOnce) {
    constexpr Drop weapon{ItemType::Weapon, Battle}, tool{ItemType::Weapon, Economical};
    constexpr Drop armor{ItemType::Armor, Battle}, shoes{ItemType::Shoes, Battle}, shield{ItemType::Shield, Battle};
    if (!spawner.isItemDrop || (spawner.itemDropOnce && isKilledOnce))
        return {};
    switch (spawner.itemDropPreset) {
    case ItemDropPresetKind::IceAgeBoss:
        // The first outcome is empty, so a repeat kill can give nothing, while the last one gives
        // two items at once.
        return RollBoss({{1, 1, 1, 1}, {{{}, {armor}, {shoes}, {tool, shield}}}}, isKilledOnce);
    case ItemDropPresetKind::StoneBoss:
        // The weights add up to 5, so on repeat kills shoes come two times in five and each other
        // outcome once in five.
        return RollBoss({{1, 1, 2, 1}, {{{weapon}, {armor}, {shoes}, {tool}}}}, isKilledOnce);
    default: return RollPool(spawner);
    }
}

void DropItems(const EnemySpawner& spawner, Vec3 position) {
    if (!spawner.isItemDrop)
        return;
    // A coefficient of 2.4 gives two rounds on the ground, 3 gives three rounds into the bag, and
    // anything under 0.5 gives no items.
    const int rounds = Math::RoundToInt(static_cast<float>(DataManager::Instance()->GetRewardCoef()));
    for (int round = 0; round < rounds; ++round)
        for (const Drop& drop : RollDrops(spawner, spawner.IsKilledOnce()))
            DropItem(drop, spawner.age, position, rounds > mostThrownRounds);
}

void Pay(const Price& reward, const std::vector<SpawnerSettings::RewardElement>& questReward) {
    // Rolled once for the whole reward, so that all its currencies grow by the same factor and the
    // shown gain can be marked as multiplied.
    const int multiplier = Balance::GDStuff::RollVandrelMultiplier();
    Price amount = reward * multiplier;
    for (auto& [currency, value] : amount.values)
        if (const StatType income = Balance::GDStuff::GetIncomeStat(currency); income != StatType::BonusPowerCoef)
            value *= HeroStats::OnFoot()[income].GetValueByCurrentLevel();
    const double coefficient = DataManager::Instance()->GetRewardCoef();
    Bag::Instance()->RewardPrice(amount * coefficient, true);
    for (const SpawnerSettings::RewardElement& element : questReward) {
        const Ref<VelkarQuestGiver> quest = element.linkedQuest;
        if (!quest || !quest->IsQuestStarted() || quest->IsCompleted())
            continue;
        // The bag is read after the main reward has been paid. If the giver asks for 50 and the
        // bag holds 45, an element worth 10 adds only 5. With 60 in the bag the result is
        // negative, and the test below skips it.
        const double missing =
            quest->RequirementPrice().Contains(element.currency)
                ? quest->RequirementPrice()[element.currency] - Bag::Instance()->GetCurrency(element.currency)
                : 0;
        if (const double topUp = std::min(missing, element.value * coefficient); topUp > 0)
            Bag::Instance()->RewardPrice(Price(element.currency, topUp, true));
    }
    for (const auto& [currency, value] : amount)
        ResourceTextFlowFormatter::Push(currency, value, "Enemy.OnDeathReward", multiplier > 1);
}

} // namespace EnemyLoot
