/*
 * Holds the timetable of a simulated run: when income sources, gifts and elemental modifiers
 * start, what a minute's harvest pays, and how strong the enemies of a minute are made. The
 * Prepare methods append to the full lists once per run, so Simulate must set the opening minutes
 * and empty the lists before calling them. In each minute block the sources that open are copied
 * to the available lists, from which HarvestTime pays them for the rest of the run. At the end of
 * that second SetSpawnerDataForCurrentMinute writes the hero's damage, health and regeneration
 * back into the scene's spawners as enemy strength.
 */
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"
#include "game/balance/KorvathBalance.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/elemental/ElementalUpgrade.h"
#include "game/simulators/economy/Simulator.h"
#include "game/simulators/upgrades/UpgradeStatsSimulator.h"

#include <cmath>
#include <set>

using USS = UpgradeStatsSimulator;

namespace {

// Gives the minute of emblem boss k, counted from 1.
int Boss(int k) {
    return KorvathBalance::GetEmblemBossETM(k);
}

/// The minute after an emblem boss at which each element's upgrades reach the hero.
std::vector<std::pair<int, ElementType>> ModifierMinutes() {
    using enum ElementType;
    // Bosses 1, 2, 7, 9 to 12, 17, 19 and 20 bring no element. With boss 3 at minute 40, Fire
    // would attach at minute 41.
    return {{Boss(3) + 1, Fire},    {Boss(4) + 1, Wind},      {Boss(5) + 1, Lightning}, {Boss(6) + 1, Earth},
            {Boss(8) + 1, Water},   {Boss(13) + 1, Wood},     {Boss(14) + 1, Boil},     {Boss(15) + 1, Scorch},
            {Boss(16) + 1, Magnet}, {Boss(18) + 1, Explosion}};
}

// Matches the minute exactly, so a minute that is skipped loses its sources and a minute asked for
// twice hands them out twice. Rows with the same minute are all returned, in list order.
std::vector<USS::SimpleRes> OpeningAt(const std::vector<USS::SimpleRes>& sources, int min) {
    std::vector<USS::SimpleRes> opening;
    for (const USS::SimpleRes& source : sources)
        if (source.openOnMinute == min)
            opening.push_back(source);
    return opening;
}

// Part of the hero's health that an ordinary enemy's hit takes from minute 3 on; a strong enemy
// takes a tenth.
constexpr float ordinaryDamageShare = 0.05f;

} // namespace

void USS::PrepareFullResesList() {
    // Two rows open after their successors: the available list keeps the opening order.
    resesForHarvestFullList.insert(resesForHarvestFullList.end(), {{10, 1, 0.5f},
                                                                   {20, 1, 1},
                                                                   {45, 1, 1},
                                                                   {90, 1, 1},
                                                                   {Boss(5) + 35, 1, 3},
                                                                   {145, 1, 2},
                                                                   {Boss(8) + 35, 1, 5},
                                                                   {215, 1, 3},
                                                                   {290, 2, 0.5f},
                                                                   {330, 2, 1},
                                                                   {380, 2, 1},
                                                                   {450, 2, 1},
                                                                   {Boss(15) + 50, 2, 3},
                                                                   {530, 2, 2},
                                                                   {Boss(18) + 50, 2, 5},
                                                                   {630, 2, 3}});
}

// Bosses 1 to 10 pay first-generation coins and 11 to 20 second-generation ones, 2.5 a minute each
// from the boss's own minute on.
void USS::PrepareFullBossesList() {
    for (int k = 1; k <= 20; ++k)
        emblemBossesForHarvestFullList.emplace_back(Boss(k), k <= 10 ? 1 : 2, 2.5f);
}

// Reads the opening minutes of gloves merging, elementies and the second floor, and copies them
// into the rows, so a later change to those members has no effect on the list. Two rows may share
// a minute and then both pay: boss 11 brings 2 + 7.5 = 9.5 doubloons a minute.
void USS::PrepareFullDoubloonSourcesList() {
    doubloonsForHarvestFullList.insert(doubloonsForHarvestFullList.end(), {{glovesMergeOpenOnMinute, 1, 5},
                                                                           {Boss(1), 1, 2},
                                                                           {elementiesOpenOnMinute, 1, 5},
                                                                           {Boss(2), 1, 2},
                                                                           {Boss(3), 1, 2},
                                                                           {Boss(4), 1, 2},
                                                                           {Boss(5), 1, 2},
                                                                           {Boss(6), 1, 2},
                                                                           {Boss(7), 1, 2},
                                                                           {elementiesOpenOnMinute, 1, 2.5f},
                                                                           {Boss(8), 1, 2},
                                                                           {Boss(9), 1, 2},
                                                                           {Boss(10), 1, 2},
                                                                           {secondFloorOpenOnMin, 2, 5},
                                                                           {Boss(11), 2, 2},
                                                                           {Boss(11), 2, 7.5f},
                                                                           {Boss(12), 2, 2},
                                                                           {Boss(13), 2, 2},
                                                                           {Boss(14), 2, 2},
                                                                           {Boss(15), 2, 2},
                                                                           {Boss(16), 2, 2},
                                                                           {Boss(17), 2, 2},
                                                                           {Boss(18), 2, 2},
                                                                           {Boss(19), 2, 2},
                                                                           {Boss(20), 2, 2}});
}

// Groups the scene's spawners by their minute, starting from an empty dictionary so that spawners
// of an earlier scene don't linger. Simulate takes its default length from the keys.
void USS::PrepareSpawnerDict() {
    spawnersDict = {};
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>()) {
        EnemySpawnersList* list = spawnersDict.Find(spawner->minute);
        // The pointer is taken again from Set when the minute is new, and it is used before
        // another entry can be added.
        if (!list)
            list = &spawnersDict.Set(spawner->minute, {});
        list->spawners.push_back(spawner);
    }
}

// Needs upgradesUsedInSimulator to be filled and fullElementalUpgrades to be empty, because it
// appends.
void USS::PrepareElementalUpgradeList() {
    // Walks the wanted ids separately, since the loop over the catalogue below would pass over a
    // missing id without a word.
    for (const ElementalUpgradeID& id : upgradesUsedInSimulator)
        if (!elementalUpgradesConfig->Upgrades().Contains(id))
            Log::Warning("The upgrade simulator skips {}: the catalogue has no such upgrade", id.value);
    for (const auto& [id, definition] : elementalUpgradesConfig->Upgrades()) {
        if (!USS::Contains(upgradesUsedInSimulator, id))
            continue;
        // The growth is copied so that the price function carries its own value and doesn't depend
        // on the catalogue entry later.
        const double growth = definition.priceGrowth;
        // One shared object stands for the upgrade everywhere: AddModifiersByMinute puts the same
        // pointer into a stat, so a level bought there also shows up when RecordHoldings reads
        // this list.
        fullElementalUpgrades.push_back(std::make_shared<SimpleElementalUpgrade>(SimpleElementalUpgrade{
            .statType = definition.statType,
            .modifierType = definition.modifierType,
            .id = id,
            .maxLevel = definition.maxLevel,
            .baseValue = definition.baseValue,
            .valueFunc = [](double base, int level) { return ElementalUpgradeDefinition::ValueAt(base, level); },
            .basePrice = definition.basePrice,
            .priceFunc = [growth](double base,
                                  int level) { return ElementalUpgradeDefinition::PriceAt(base, growth, level); },
            .elementType = definition.element}));
    }
}

// Makes a new wallet object instead of zeroing the old one, so it has to run before the
// inventories are given the wallet through Init.
void USS::ClearWalletStuff() {
    walletSimulator = std::make_shared<WalletSimulator>();
}

// The opening minute itself belongs to the second floor: with 271, minute 270 gives 1 and minute
// 271 gives 2.
int USS::GetFloorByMinute(int min) const {
    return min < secondFloorOpenOnMin ? 1 : 2;
}

// Relies on floor and minute being those of the current block, as gifts are added for that floor.
// Several of the conditions may hold in the same minute, and then each gift is given.
void USS::GetGiftForMinute(int min) {
    // No free top levels at minute 300: the game gives its upgrades none, and the enemies are written for its hero.
    if (min == 11)
        walletSimulator->AddCoins(100, fmt::format("gift min: {}", min), minute);
    // Until glovesMergeOpenOnMinute these two are the hero's only gloves, because BuyWithDoubloons
    // sells none before it.
    if (min == glovesOpenOnMinute) {
        glovesInventory.AddCommon(floor);
        glovesInventory.AddCommon(floor);
    }
    if (min == elementiesOpenOnMinute)
        elementieInventory.AddCommon(floor);
    if (min == ringsOpenOnMinute + 3)
        ringInventory.AddCommon(floor);
    // The altar gains the experience that upgrades of these prices would bring, but no coins are
    // taken. The loop has no early exit, so entries that fall on one minute would all count.
    for (const auto& [at, cost] :
         {std::pair{Boss(6) + 2, 250}, std::pair{Boss(7) + 2, 200}, std::pair{Boss(8) + 2, 200},
          std::pair{Boss(9) + 2, 250}, std::pair{Boss(10) - 1, 250}})
        if (min == at)
            altar.AddExperience(KorvathBalance::GetNewAltarExp(cost));
}

std::vector<USS::SimpleRes> USS::GetNewResForMinute(int min) const {
    return OpeningAt(resesForHarvestFullList, min);
}

std::vector<USS::SimpleRes> USS::GetNewEmblemBossesForMinute(int min) const {
    return OpeningAt(emblemBossesForHarvestFullList, min);
}

std::vector<USS::SimpleRes> USS::GetNewDoubloonsSourceForMinute(int min) const {
    return OpeningAt(doubloonsForHarvestFullList, min);
}

// Attaching is what makes an upgrade count and puts it up for sale, since GetActualModifiers looks
// at the stats alone. A second call for the same minute would attach the same upgrades twice;
// BuildStats starts each run with none attached.
void USS::AddModifiersByMinute(int min) {
    for (const auto& [at, element] : ModifierMinutes()) {
        if (at != min)
            continue;
        for (const UpgradeModel& upgrade : fullElementalUpgrades)
            if (upgrade->elementType == element)
                statsDict.At(upgrade->statType).modifiers.push_back(upgrade);
    }
}

// Pays one whole minute from each available source, so it must run once per simulated minute. The
// spendable balance and the running total rise together; later spending lowers the balance alone.
// A source of a generation other than 1, 2 or 3 pays nothing.
void USS::HarvestTime() {
    WalletSimulator& wallet = *walletSimulator;
    const auto harvest = [](const std::vector<SimpleRes>& sources, auto&& pay) {
        for (const SimpleRes& source : sources)
            pay(source.gen, static_cast<double>(source.resPerMin));
    };
    harvest(resesForHarvestAvailableList, [&](int gen, double r) {
        if (gen == 1) {
            wallet.firstGenMetaCoins += r, wallet.totalFirstGenMetaCoins += r, wallet.firstGenObstacleTotalIncome += r;
        } else if (gen == 2) {
            wallet.secondGenMetaCoins += r, wallet.totalSecondGenMetaCoins += r;
            wallet.secondGenObstacleTotalIncome += r;
        } else if (gen == 3) {
            // Third-generation coins have no counter by origin, here or for the bosses below.
            wallet.thirdGenMetaCoins += r, wallet.totalThirdGenMetaCoins += r;
        }
    });
    harvest(emblemBossesForHarvestAvailableList, [&](int gen, double r) {
        if (gen == 1) {
            wallet.firstGenMetaCoins += r, wallet.totalFirstGenMetaCoins += r;
            wallet.firstGenEmblemBossesTotalIncome += r;
        } else if (gen == 2) {
            wallet.secondGenMetaCoins += r, wallet.totalSecondGenMetaCoins += r;
            wallet.secondGenEmblemBossesTotalIncome += r;
        } else if (gen == 3) {
            wallet.thirdGenMetaCoins += r, wallet.totalThirdGenMetaCoins += r;
        }
    });
    // Doubloons are kept apart by generation but not by the kind of source.
    harvest(doubloonsForHarvestAvailableList, [&](int gen, double r) {
        if (gen == 1)
            wallet.firstGenDoubloons += r, wallet.totalFirstGenDoubloons += r;
        else if (gen == 2)
            wallet.secondGenDoubloons += r, wallet.totalSecondGenDoubloons += r;
        else if (gen == 3)
            wallet.thirdGenDoubloons += r, wallet.totalThirdGenDoubloons += r;
    });
}

// Exchanges the whole first-generation balance at four to one: 10 coins become 2.5 of the second
// generation. The running first-generation total stays as it was, and the converted part is
// counted separately for the report.
void USS::ConvertTime() {
    WalletSimulator& wallet = *walletSimulator;
    if (wallet.firstGenMetaCoins <= 0)
        return;
    const double quarter = wallet.firstGenMetaCoins / 4;
    wallet.secondGenMetaCoins += quarter;
    wallet.totalSecondGenMetaCoins += quarter;
    wallet.secondGenMetaCoinsFromConvert += quarter;
    wallet.firstGenMetaCoins = 0;
}

// Turns gloves, rings and elementies of the base elements back into currency. RunMinuteBlock calls
// it after ConvertTime, so the refunded first-generation coins wait for the next minute's
// exchange, while the doubloons are halved at once.
void USS::DisenchantFirstGen() {
    WalletSimulator& wallet = *walletSimulator;
    for (const ElementType element : KorvathBalance::baseElementTypeList) {
        const auto refund = [&](auto& setup) {
            for (const auto& item : setup.all) {
                wallet.firstGenMetaCoins += item->CumSumUpgradeCost();
                // The payout triples with each step of rarity: a rarity numbered 0 gives 10
                // doubloons, one numbered 2 gives 10 * 9 = 90.
                wallet.firstGenDoubloons += 10 * std::pow(3, static_cast<int>(item->rarity));
            }
            setup.all.clear();
            // Cleared apart from the list, because a set-up's actual item may have left the list
            // already and would otherwise still count as worn.
            setup.actual = nullptr;
        };
        refund(*glovesInventory.SetupOf(element));
        refund(*ringInventory.SetupOf(element));
        ElementieSetup& elementies = *elementieInventory.SetupOf(element);
        for (const auto& elementie : elementies.allElementies) {
            // Elementies follow the same tripling by tier, but their level-up cost comes back as
            // ordinary coins, the currency UpgradeElementieLevel spends.
            wallet.firstGenDoubloons += 10 * std::pow(3, elementie->tier);
            wallet.AddCoins(elementie->CumSumUpgradeCost(), "elementy_disenchant", minute, true);
        }
        elementies.allElementies.clear();
    }
}

// Reads the members health and regen as GetStatsValues left them, so it belongs after that call. A
// minute without spawners is passed over.
void USS::SetSpawnerDataForCurrentMinute(int forMinute, double dpsAtCurrentMinute) {
    const EnemySpawnersList* list = spawnersDict.Find(forMinute);
    if (!list)
        return;
    const std::set<const EnemySpawner*> protectors = Simulator::Protectors();
    const double d = dpsAtCurrentMinute;
    // Taken once before the loop, as all spawners of the minute are compared with the same earlier
    // one.
    const double previousHealth = GetPreviousMinSpawnerHp(forMinute);
    for (const Ref<EnemySpawner>& spawner : list->spawners) {
        // These spawners keep the health and damage they already have.
        if (spawner->handAll)
            continue;
        // An obstacle lasts ten seconds of the hero's damage, times its coefficient, and its
        // attack damage is left alone.
        if (spawner->isObstacle) {
            spawner->health = d * 10 * spawner->coef;
            continue;
        }
        const bool isStrong =
            spawner->IsPreset(EnemyStatsPresetType::Boss) || protectors.contains(spawner.Get()) || spawner->IsElite();
        // Says how many seconds of damage an enemy withstands: 10 if strong, 3 on islands with an
        // index below 3, otherwise by the bonus ratio. A ratio of 1 gives 6, and 0.5 is lifted to
        // 0.9 and gives 5.7.
        const double k = isStrong                   ? 10
                         : spawner->islandIndex < 3 ? 3
                                                    : std::max(spawner->hpBonusRatio, 0.9f) * 3.f + 3.f;
        spawner->health = k * d * spawner->coef;
        // Whole points of regeneration are added so that healing doesn't cancel the hit. With
        // health 1000 and regen 12.7 a strong enemy deals 100 + 12 = 112 and an ordinary one about
        // 62.
        spawner->attackDamage =
            forMinute < 3
                ? 3
                : (isStrong ? health / 10 : health * static_cast<double>(ordinaryDamageShare)) + Math::Truncate(regen);
        // The ratio is 0 when no earlier minute has a spawner.
        spawner->ratioToPreviousOneSpawner = previousHealth != -1 ? spawner->health / previousHealth : 0;
    }
}

// Looks for the nearest earlier minute that has spawners, however far back: with minutes 3, 5 and
// 9, asking for 9 finds 5. The scan compares all keys and so needs no particular order. As the run
// goes forward in time, the health found is the one this run wrote, unless that spawner is set by
// hand.
double USS::GetPreviousMinSpawnerHp(int min) const {
    const EnemySpawnersList* latest = nullptr;
    int latestMinute = 0;
    for (const auto& [key, list] : spawnersDict)
        if (key < min && (!latest || key > latestMinute)) {
            latest = &list;
            latestMinute = key;
        }
    // A result of -1 means there is nothing to compare with; the caller tests for exactly that
    // value.
    if (!latest || latest->spawners.empty())
        return -1;
    return latest->spawners.front()->health;
}
