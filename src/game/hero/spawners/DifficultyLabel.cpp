/*
 * Rates a fight by comparing the hits the hero needs with the seconds he survives. HitsOf and
 * LossesTo each turn stats into a range from no criticals to many, and Rate tries pairs from these
 * ranges, starting with the strictest demand on the hero. The first condition that holds gives the
 * name and color, so the order of the checks is part of the result.
 */
#include "game/hero/spawners/DifficultyLabel.h"

#include "engine/base/Log.h"
#include "game/hero/spawners/SpawnerSettings.h"
#include "game/hero/stats/AStats.h"

namespace {

/// An attack radius from which on one side shoots.
constexpr double rangedRadius = 5;

/// The hero's damage a hit, with more or less luck at critical hits.
struct HeroHits {
    double plain, low, average, high, best;
};

/// The health that the hero loses a second, with more or less luck of the enemy's.
struct Losses {
    // Here oneCritical is the loss when every enemy hit is critical.
    double plain, lucky, average, high, oneCritical;
};

/// The boat lacks some stats.
double ValueOf(const AStats& hero, StatType type) {
    const Ref<Stat> stat = hero.TryGetValue(type);
    return stat ? stat->GetValueByCurrentLevel() : 0;
}

// Attack 100, CritChance 20 and CritDamage 150 give a bonus of 0.5: plain 100, low about 107,
// average 110, high 115 and best 130. From a chance of 25 on, best takes every hit as critical.
HeroHits HitsOf(const AStats& hero) {
    const double attack = ValueOf(hero, StatType::Attack);
    const double chance = ValueOf(hero, StatType::CritChance) / 100;
    const double bonus = (ValueOf(hero, StatType::CritDamage) - 100) / 100;
    const auto withChance = [&](double share) { return attack * (1 + share * bonus); };
    return {.plain = attack,
            .low = withChance(chance / 1.5),
            .average = withChance(chance),
            .high = withChance(std::min(1.5 * chance, 1.0)),
            .best = withChance(chance < 0.25 ? 3 * chance : 1)};
}

Losses LossesTo(const SpawnerSettings& spawner, const AStats& hero) {
    // Defence takes off at most three quarters: damage 40 against Defence 35 still deals 10.
    // FastAndFurious units are reckoned by damage and attack speed instead, and Defence plays no
    // part.
    const double dealt =
        spawner.IsPreset(EnemyStatsPresetType::FastAndFurious)
            ? spawner.UnitDamage() * spawner.UnitAttackSpeed() / 100
            : std::max(spawner.attackDamage - ValueOf(hero, StatType::Defence), 0.25 * spawner.attackDamage);
    const double healed = ValueOf(hero, StatType::HealthRegeneration) + 0.9 * ValueOf(hero, StatType::LifeSteal);
    // At least 1, even if the hero heals more than he loses, because Rate divides by the loss.
    double loss = std::max(dealt - healed, 1.0);
    // A stat that the hero lacks reads as 0, so without an AttackRadius he counts as short of
    // reach and loses 15% more to shooters.
    if (spawner.UnitAttackRadius() >= rangedRadius && ValueOf(hero, StatType::AttackRadius) < rangedRadius)
        loss *= 1.15;

    // The percentages go in as they are stored, which makes such a group look far worse than it is.
    const double chance = spawner.Preset().critChance;
    // For other presets the bonus is 0, so all five losses are equal.
    const double bonus = spawner.IsPreset(EnemyStatsPresetType::CritGuy) ? spawner.Preset().critDamage - 100.0 : 0;
    const auto withChance = [&](double share) { return loss * (1 + share * bonus); };
    return {.plain = loss,
            .lucky = withChance(chance / 1.5),
            .average = withChance(chance),
            .high = withChance(std::max(1.5 * chance, 1.0)),
            .oneCritical = withChance(1)};
}

// Takes channels from 0 to 255 and stores them as 0 to 1.
DifficultyLabel Named(std::string name, float red, float green, float blue) {
    return {std::move(name), {red / 255, green / 255, blue / 255}};
}

} // namespace

DifficultyLabel DifficultyLabel::Rate(const SpawnerSettings& spawner, const AStats& hero) {
    const HeroHits hit = HitsOf(hero);
    const Losses loss = LossesTo(spawner, hero);
    const double life = ValueOf(hero, StatType::Health);
    double enemy = spawner.IsPreset(EnemyStatsPresetType::FastAndFurious) ? spawner.UnitHealth() : spawner.health;
    if (spawner.IsPreset(EnemyStatsPresetType::Vampire))
        enemy += life / loss.plain * enemy * spawner.Preset().healByHitPercent / 100;
    if (spawner.isDebug)
        Log::Info("Difficulty: enemy health {}, hero hits {} to {}; hero health {}, losses {} to {}", enemy, hit.plain,
                  hit.best, life, loss.plain, loss.high);

    // Hits that the hero needs, against seconds that it lasts.
    if (enemy / hit.plain < 0.5 * life / loss.oneCritical)
        return Named("Easy", 0, 236, 24);
    // With 10 hits needed and 20 seconds to last, the check above fails at 10 < 10, and this one
    // holds at 10 < 15.
    if (enemy / hit.plain < 0.75 * life / loss.oneCritical)
        return Named("Easy", 170, 255, 0);
    if (enemy / hit.plain < 0.9 * life / loss.high)
        return Named("Medium", 255, 255, 0);
    // From here on the hero's criticals count too, and each further check grants him more luck.
    if (enemy / hit.low <= life / loss.high)
        return Named("Medium", 255, 200, 0);
    if (enemy / hit.average <= life / loss.average)
        return Named("Hard", 237, 165, 0);
    if (enemy / hit.high < life / loss.lucky)
        return Named("Very Hard", 255, 110, 0);
    if (enemy / hit.best < life / loss.plain)
        return Named("Very Hard", 240, 60, 0);
    // A hero without Attack ends here, as the hits he needs come out infinite.
    return Named("Impossible", 255, 0, 0);
}
