/*
 * Plays a hero's progress second by second, earning coins from damage, spending them on the
 * cheapest purchase and keeping one record per minute. Simulate first rebuilds the stats, lists,
 * wallet and inventories, then loops; at the start of a minute RunMinuteBlock opens sources, pays
 * the harvest and buys items. Every second then recomputes the stats, adds the income and lets the
 * upgrade passes spend it. All steps work on the same members, so their order matters: what is
 * bought in one second raises the damage of the next. RecordMinute runs after the purchases of its
 * second.
 */
#include "game/simulators/upgrades/UpgradeStatsSimulator.h"

#include "engine/base/Log.h"
#include "engine/data/Operations.h"
#include "engine/scene/Register.h"
#include "game/balance/KorvathBalance.h"
#include "game/hero/stats/AStats.h"
#include "game/progression/elemental/ElementalUpgrade.h"

#include <algorithm>

using USS = UpgradeStatsSimulator;

namespace {

// Price in doubloons of any single item, whatever its kind or generation.
constexpr double doubloonItemCost = 50;
/// The hero farms a quarter of the time in the first thirteen minutes, then the design's share.
constexpr int lastSecondOfEarlyFarming = 780;
// Holds up to and including second 780, the first of minute 13. With 100 damage a second the
// income is 100 / 10 * 0.25 = 2.5 coins.
constexpr float earlyFarmingShare = 0.25f;

// The order matters: the first ten belong to the first floor and the rest to the second, and
// Simulate cuts the list by position. An id put in the first half moves the border, so
// firstSecondFloorUpgrade must change with it.
const std::vector<ElementalUpgradeID>& ModelledUpgrades() {
    static const std::vector<ElementalUpgradeID> ids = [] {
        std::vector<ElementalUpgradeID> list;
        for (const char* id : {"fire_attack_flat_boost",
                               "fire_attack_percent_boost",
                               "wind_elementies_attack_flat_boost",
                               "wind_elementies_attack_percent_boost",
                               "earth_health_flat_boost",
                               "earth_health_percent_boost",
                               "water_regen_flat_boost",
                               "water_regen_percent_boost",
                               "lightning_crit_boost",
                               "lightning_crit_damage_boost",
                               "scorch_attack_flat_boost",
                               "scorch_attack_percent_boost",
                               "magnet_elementies_attack_flat_boost",
                               "magnet_elementies_attack_percent_boost",
                               "wood_health_flat_boost",
                               "wood_health_percent_boost",
                               "boil_regen_flat_boost",
                               "boil_regen_percent_boost",
                               "explosion_elementies_crit_boost",
                               "explosion_elementies_crit_damage_boost"})
            list.push_back(ElementalUpgradeID{id});
        return list;
    }();
    return ids;
}
constexpr std::size_t firstSecondFloorUpgrade = 10;

/// The cheapest of a list, the first among equals; the most an int holds for none.
template <class List, class CostOf>
auto Cheapest(const List& list, CostOf costOf) {
    // The list has to hold pointers, since null stands for "nothing found".
    typename List::value_type best = nullptr;
    // Starting from noAmount lets an empty list lose the comparison of costs in
    // TryUpgradeEquipment. The test for a null best still accepts a first item that costs more
    // than that.
    double bestCost = USS::noAmount;
    for (const auto& item : list)
        if (const double cost = std::invoke(costOf, *item); !best || cost < bestCost) {
            best = item;
            bestCost = cost;
        }
    return std::pair{best, bestCost};
}

} // namespace

// The stats and the upgrade catalogue must be supplied; the interpreter and the report folder may
// be left out, and ReportFolder has a fallback for an empty path.
REGISTER_COMPONENT(UpgradeStatsSimulator) {
    fields.Required("playerStats", &UpgradeStatsSimulator::playerStats);
    fields.Required("elementalUpgradesConfig", &UpgradeStatsSimulator::elementalUpgradesConfig);
    fields.Optional("pythonInterpreterPath", &UpgradeStatsSimulator::pythonInterpreterPath);
    fields.Optional("reportFolderPath", &UpgradeStatsSimulator::reportFolderPath);
}

// The names in braces follow the order of the method's parameters.
REGISTER_OPERATIONS(UpgradeStatsSimulator) {
    operations.Add("Simulate", &UpgradeStatsSimulator::Simulate, {"secTimer"});
    operations.Add("WriteDownMinuteStatsToCSV", &UpgradeStatsSimulator::WriteDownMinuteStatsToCSV);
    operations.Add("TryUpgradeGlovesOrRingsOrElementalUpgradeFloor1",
                   &UpgradeStatsSimulator::TryUpgradeGlovesOrRingsOrElementalUpgradeFloor1);
    operations.Add("TryUpgradeGlovesOrRingsOrElementalUpgradeFloor2",
                   &UpgradeStatsSimulator::TryUpgradeGlovesOrRingsOrElementalUpgradeFloor2);
    operations.Add("SetMaxLevelToFirstAltarStats", &UpgradeStatsSimulator::SetMaxLevelToFirstAltarStats);
    operations.Add("DisenchantFirstGen", &UpgradeStatsSimulator::DisenchantFirstGen);
    operations.Add("AddModifiersByMinute", &UpgradeStatsSimulator::AddModifiersByMinute, {"min"});
    operations.Add("PrepareElementalUpgradeList", &UpgradeStatsSimulator::PrepareElementalUpgradeList);
    operations.Add("PrepareSpawnerDict", &UpgradeStatsSimulator::PrepareSpawnerDict);
    operations.Add("SetSpawnerDataForCurrentMinute", &UpgradeStatsSimulator::SetSpawnerDataForCurrentMinute,
                   {"minute", "dpsAtCurrentMinute"});
    operations.Add("GetPreviousMinSpawnerHp", &UpgradeStatsSimulator::GetPreviousMinSpawnerHp, {"min"});
    operations.Add("GetFloorByMinute", &UpgradeStatsSimulator::GetFloorByMinute, {"min"});
}

// Starts every stat afresh, without modifiers. The entries point at stats owned by playerStats,
// which must therefore outlive them.
void USS::BuildStats() {
    statsDict = {};
    for (const auto& [type, stat] : *playerStats)
        statsDict.Set(type, StatInfo{.stat = stat.get()});
}

// Runs for secTimer seconds, or up to the last spawner minute when it is 0. A negative value
// resets the state and plays nothing. Seconds count from 0, so 60 covers minute 0 alone, while 61
// also opens minute 1.
void USS::Simulate(float secTimer) {
    runInfo.clear();
    itemInfoFloor1.clear();
    // Set ahead of the lists, because PrepareFullDoubloonSourcesList copies this minute into one
    // of its rows.
    secondFloorOpenOnMin = 271;
    glovesAttack = 0;
    elementieCritChance = 0;
    elementieCritDamage = 2;
    // Must precede the choice of availableStats, which asks these entries, and it also drops the
    // modifiers attached in an earlier run.
    BuildStats();
    // The opening minutes come before the lists that read them, so that every run opens its sources alike.
    glovesOpenOnMinute = 13;
    glovesMergeOpenOnMinute = 15;
    ringsOpenOnMinute = KorvathBalance::GetEmblemBossETM(7) + 1;
    elementiesOpenOnMinute = KorvathBalance::GetEmblemBossETM(1) + 1;
    // The Prepare methods append, so without this a second run would open each source twice and
    // earn double.
    for (auto* list :
         {&resesForHarvestFullList, &resesForHarvestAvailableList, &emblemBossesForHarvestFullList,
          &emblemBossesForHarvestAvailableList, &doubloonsForHarvestFullList, &doubloonsForHarvestAvailableList})
        list->clear();
    fullElementalUpgrades.clear();
    PrepareFullResesList();
    PrepareFullBossesList();
    PrepareFullDoubloonSourcesList();
    PrepareSpawnerDict();
    // PrepareElementalUpgradeList filters the catalogue by these ids, so they come first.
    upgradesUsedInSimulator = ModelledUpgrades();
    upgradesUsedInSimulatorOnlySecondFloor.assign(ModelledUpgrades().begin() + firstSecondFloorUpgrade,
                                                  ModelledUpgrades().end());
    PrepareElementalUpgradeList();
    elementiesMaxAmount = 0;
    if (secTimer == 0) {
        // The largest key of an empty dictionary is undefined, hence the check before it is taken.
        if (spawnersDict.empty())
            throw std::invalid_argument("The scene has no enemy spawner to take the run's length from");
        const int lastMinute = std::ranges::max(spawnersDict.Keys());
        // The extra 60 seconds play the last minute to its end: minute 300 gives 18060 seconds,
        // the last of them being second 18059.
        secTimer = static_cast<float>(lastMinute * 60 + 60);
        Log::Info("The upgrade simulator runs to minute {}", lastMinute);
    }
    // The new wallet has to exist before the three Init calls, so that the inventories work with
    // the same wallet as the loop.
    ClearWalletStuff();
    altar = {};
    glovesInventory = {};
    elementieInventory = {};
    ringInventory = {};
    glovesInventory.Init(walletSimulator);
    elementieInventory.Init(walletSimulator);
    ringInventory.Init(walletSimulator);
    statsUpgradeAmount = 0;
    // Only what the upgrade window sells: crits bought here would go into every enemy's strength, and no player can
    // buy them.
    availableStats.clear();
    std::ranges::copy_if(KorvathBalance::FirstFloorStatTypeList, std::back_inserter(availableStats),
                         [this](StatType type) { return statsDict.At(type).IsOnSale(); });
    minute = 0;
    if (secTimer <= 0)
        return;

    for (int second = 0; secTimer > static_cast<float>(second); ++second) {
        actualGen = 1;
        const float share = second <= lastSecondOfEarlyFarming ? earlyFarmingShare : KorvathBalance::farmingTimeShare;
        const bool isWholeMinute = second % 60 == 0;
        // Runs before the stats are read, so modifiers attached and gloves gained in this minute
        // count from its first second.
        if (isWholeMinute)
            RunMinuteBlock(second);
        // Reads the bare stats again each second. The glove bonus below overwrites attackValue,
        // and without this fresh start it would pile up from second to second.
        GetStatsValues();
        genPower = altar.GetKorvathPower();
        // Average effect of critical hits: a chance of 0.2 and an extra damage of 0.5 give a
        // factor of 1.1.
        const double crit = 1 + critDamageValue * critChanceValue;
        double dps = attackValue * crit;
        if (const auto worn = glovesInventory.GetActual(floor); !worn.empty()) {
            playerActualGloves = worn.front();
            const double bonus = playerActualGloves->GetAttackBonus();
            // Gloves up to Uncommon add their bonus and rarer ones multiply by it: an attack of
            // 100 becomes 120 with a bonus of 20, or 150 with a bonus of 1.5.
            attackValue =
                playerActualGloves->rarity <= ItemRarity::Uncommon ? attackValue + bonus : attackValue * bonus;
            glovesAttack = bonus;
            // Worked out again because attackValue has just changed; the first figure stands when
            // no glove is worn.
            dps = attackValue * crit;
            // The altar's power is recorded, not dealt: the game's hero hits with the glove alone.
            if (const double power = playerActualGloves->GetGlovesElementPower(); power != 0)
                dps *= power;
        }
        // Income comes before the purchases, so the coins of this second can be spent in it.
        walletSimulator->AddCoins(dps / 10 * share, "dps_income", minute);
        TryUpgradeWithLowestCost(floor);
        if (minute >= glovesMergeOpenOnMinute) {
            if (floor == 1)
                TryUpgradeGlovesOrRingsOrElementalUpgradeFloor1();
            else
                TryUpgradeGlovesOrRingsOrElementalUpgradeFloor2();
        }
        // Both calls use the damage from before this second's purchases, so a new level shows in
        // the record at once but its damage a minute later.
        if (isWholeMinute) {
            RecordMinute(dps, share);
            SetSpawnerDataForCurrentMinute(minute, dps);
        }
    }
}

// The order counts: the floor is set before the gifts that depend on it, and sources open before
// the harvest, so they pay in their very first minute.
void USS::RunMinuteBlock(int second) {
    minute = second / 60;
    Log::Info("Upgrade simulator minute {}", minute);
    if (minute == secondFloorOpenOnMin) {
        for (const auto& glove : glovesInventory.SetupOf(ElementType::Fire)->all)
            Log::Info("Fire glove {} at level {}", glove->rarity, glove->level);
        for (const auto& ring : ringInventory.SetupOf(ElementType::Fire)->all)
            Log::Info("Fire ring {} at level {}", ring->rarity, ring->level);
    }
    floor = GetFloorByMinute(minute);
    GetGiftForMinute(minute);
    std::ranges::copy(GetNewResForMinute(minute), std::back_inserter(resesForHarvestAvailableList));
    std::ranges::copy(GetNewEmblemBossesForMinute(minute), std::back_inserter(emblemBossesForHarvestAvailableList));
    std::ranges::copy(GetNewDoubloonsSourceForMinute(minute), std::back_inserter(doubloonsForHarvestAvailableList));
    AddModifiersByMinute(minute);
    HarvestTime();
    WalletSimulator& wallet = *walletSimulator;
    // Two first-generation doubloons make one of the second: 100 become 50, which also enter the
    // second-generation total.
    const auto halveFirstGenDoubloons = [&wallet] {
        wallet.secondGenDoubloons += wallet.firstGenDoubloons / 2;
        wallet.totalSecondGenDoubloons += wallet.firstGenDoubloons / 2;
        wallet.firstGenDoubloons = 0;
    };
    // Follows the harvest, so first-generation coins earned on the second floor are exchanged in
    // the same minute.
    if (floor == 2)
        ConvertTime();
    // Done once, when the floor opens: the old items are sold, the doubloons halved, and the
    // proceeds spent at once on new items.
    if (minute == secondFloorOpenOnMin) {
        DisenchantFirstGen();
        halveFirstGenDoubloons();
        // Ends because each purchase takes its price off the balance: 170 doubloons buy three
        // items and leave 20.
        while (wallet.secondGenDoubloons >= doubloonItemCost)
            TryBuyGen2Item(doubloonItemCost);
    }
    if (floor == 1) {
        BuyWithDoubloons(1, wallet.firstGenDoubloons);
    } else {
        // Sources of the first generation go on paying after the second floor opens, so their
        // doubloons are halved each minute.
        if (wallet.firstGenDoubloons > 0)
            halveFirstGenDoubloons();
        BuyWithDoubloons(2, wallet.secondGenDoubloons);
    }
}

// Buys at most one item per call, of the kind with the lowest amount. The balance comes by
// reference, so the price is taken straight from the wallet's field.
void USS::BuyWithDoubloons(int buyFloor, double& doubloons) {
    if (doubloons < doubloonItemCost)
        return;
    const int gloves = glovesInventory.GetActualAmount(buyFloor);
    const int rings = ringInventory.GetActualAmount(buyFloor);
    const int elementies = BuyableElementieAmount(buyFloor);
    enum class Kind { None, Elementie, Ring, Gloves } kind = Kind::None;
    // The upper bound to beat. The later comparisons are strict, so on a tie an elementie goes
    // before a ring and a ring before gloves: with 4 rings and 4 gloves a ring is bought.
    int best = noAmount;
    if (minute >= elementiesOpenOnMinute && elementies != noAmount)
        kind = Kind::Elementie, best = elementies;
    if (minute >= ringsOpenOnMinute && rings < best)
        kind = Kind::Ring, best = rings;
    if (minute >= glovesMergeOpenOnMinute && gloves < best)
        kind = Kind::Gloves;
    // Adding and paying sit together, so when no kind is chosen nothing is charged.
    const auto add = [&](auto& inventory) {
        if (buyFloor == 1)
            inventory.AddCommon(floor);
        else
            inventory.AddCommon2gen();
        doubloons -= doubloonItemCost;
    };
    switch (kind) {
    case Kind::Elementie: add(elementieInventory); break;
    case Kind::Ring: add(ringInventory); break;
    case Kind::Gloves: add(glovesInventory); break;
    case Kind::None: break;
    }
}

// Answers noAmount for "not for sale", which both buying methods test before they consider an
// elementie.
int USS::BuyableElementieAmount(int buyFloor) const {
    // With no slot open an elementie would never fight, and its amount of 0 would win every purchase, so that the
    // hero never got another glove or ring: it is not for sale until a slot opens.
    return elementiesMaxAmount > 0 ? elementieInventory.GetActualAmount(elementiesMaxAmount, buyFloor) : noAmount;
}

// Chooses as BuyWithDoubloons does but without the opening minutes, and draws on the
// second-generation balance directly. It doesn't check that balance; the caller's loop does.
void USS::TryBuyGen2Item(double itemCost) {
    const int gloves = glovesInventory.GetActualAmount(2);
    const int rings = ringInventory.GetActualAmount(2);
    const int elementies = BuyableElementieAmount(2);
    int best = noAmount;
    int choice = 0;
    if (elementies != noAmount)
        choice = 1, best = elementies;
    if (rings < best)
        choice = 2, best = rings;
    if (gloves < best)
        choice = 3;
    if (choice == 1)
        elementieInventory.AddCommon2gen();
    else if (choice == 2)
        ringInventory.AddCommon2gen();
    else if (choice == 3)
        glovesInventory.AddCommon2gen();
    if (choice != 0)
        walletSimulator->secondGenDoubloons -= itemCost;
}

void USS::GetStatsValues() {
    attackValue = statsDict.At(StatType::Attack).GetValueByLevel();
    // Turns percent into a fraction and stops at 1, so a chance of 130 counts as a certain crit
    // and not as 1.3 crits per hit.
    critChanceValue = std::min(statsDict.At(StatType::CritChance).GetValueByLevel() / 100, 1.0);
    // Keeps just the part above a normal hit: 150 percent gives 0.5.
    critDamageValue = (statsDict.At(StatType::CritDamage).GetValueByLevel() - 100) / 100;
    health = statsDict.At(StatType::Health).GetValueByLevel();
    regen = statsDict.At(StatType::HealthRegeneration).GetValueByLevel();
}

// Buys the cheapest thing again and again until it can't be paid for. At that point nothing dearer
// can be paid for either, so stopping there misses nothing.
void USS::TryUpgradeWithLowestCost(int forFloor) {
    for (;;) {
        // Attack is merely the starting point: when it is at its cap, the first stat below its own
        // cap replaces it whatever the price.
        StatType candidate = StatType::Attack;
        double cost = statsDict.At(candidate).GetCostByLevel();
        // A stat at its cap is for sale no more in the game, and its levels past it would make the hero that the
        // enemies are written for stronger than any player.
        for (const StatType type : availableStats)
            if (const StatInfo& info = statsDict.At(type); !info.IsAtCap())
                if (const double other = info.GetCostByLevel(); other < cost || statsDict.At(candidate).IsAtCap())
                    candidate = type, cost = other;
        if (elementiesMaxAmount > 0) {
            // Elementies of tier 0 are left out and get no levels.
            std::vector<std::shared_ptr<SimpleElementy>> levelled;
            for (const auto& elementie : elementieInventory.GetActual(elementiesMaxAmount, forFloor))
                if (elementie->tier > 0)
                    levelled.push_back(elementie);
            const auto [elementie, elementieCost] = Cheapest(levelled, &SimpleElementy::GetLevelUpCost);
            // At equal cost the stat is bought.
            if (elementie && elementieCost < cost) {
                // The elementie is the cheapest choice here, so if the coins don't reach it they
                // reach no stat either.
                if (walletSimulator->coins < elementieCost)
                    return;
                UpgradeElementieLevel(*elementie);
                // Starts over, since the new level has changed the price and perhaps which choice
                // is cheapest.
                continue;
            }
        }
        if (walletSimulator->coins < cost)
            return;
        UpgradeStat(candidate);
    }
}

// Decides which coins pay for an upgrade and which upgrades the second floor's pass may buy.
bool USS::IsSecondFloorUpgrade(const SimpleElementalUpgrade& upgrade) const {
    return USS::Contains(upgradesUsedInSimulatorOnlySecondFloor, upgrade.id);
}

void USS::TryUpgradeGlovesOrRingsOrElementalUpgradeFloor1() {
    TryUpgradeEquipment(1, walletSimulator->firstGenMetaCoins);
}

void USS::TryUpgradeGlovesOrRingsOrElementalUpgradeFloor2() {
    TryUpgradeEquipment(2, walletSimulator->secondGenMetaCoins);
}

// Here money refers to a balance inside the wallet. The Upgrade methods take their cost from that
// same field, so it shrinks from round to round although nothing is subtracted in this method.
void USS::TryUpgradeEquipment(int passFloor, double& money) {
    // Common items are never levelled, however cheap that would be.
    const auto isLevellable = [](const auto& item) { return item->rarity > ItemRarity::Common && !item->IsMaxLevel(); };
    for (;;) {
        // The candidates are gathered again in each round, because a purchase changes prices and
        // may bring an item to its maximum.
        std::vector<UpgradeModel> upgrades;
        // On the second floor the earlier upgrades drop out: they are paid in first-generation
        // coins, while money is the second-generation balance there.
        for (const UpgradeModel& upgrade : GetActualModifiers())
            if (upgrade->level < upgrade->maxLevel && (passFloor == 1 || IsSecondFloorUpgrade(*upgrade)))
                upgrades.push_back(upgrade);
        std::vector<std::shared_ptr<SimpleGloves>> gloves;
        std::ranges::copy_if(glovesInventory.GetActual(passFloor), std::back_inserter(gloves), isLevellable);
        std::vector<std::shared_ptr<SimpleRing>> rings;
        std::ranges::copy_if(ringInventory.GetActual(passFloor), std::back_inserter(rings), isLevellable);

        const auto [upgrade, upgradeCost] = Cheapest(upgrades, &SimpleElementalUpgrade::GetCurrentPrice);
        const auto [glove, gloveCost] = Cheapest(gloves, &SimpleGloves::GetUpgradeCost);
        const auto [ring, ringCost] = Cheapest(rings, &SimpleRing::GetUpgradeCost);
        if (!upgrade && !glove && !ring)
            return;
        // Ties go to the upgrade, then the glove, then the ring; an unaffordable cheapest one ends the pass.
        const double lowest = std::min({upgradeCost, gloveCost, ringCost});
        // Comparing doubles for equality works here because lowest is a copy of one of the three
        // costs.
        if (upgrade && upgradeCost == lowest) {
            if (money < upgradeCost)
                return;
            UpgradeElementalUpgrade(*upgrade, false);
        } else if (glove && gloveCost == lowest) {
            if (money < gloveCost)
                return;
            UpgradeGlovesLevel(*glove);
        } else if (ring && ringCost == lowest) {
            if (money < ringCost)
                return;
            UpgradeRingLevel(*ring);
        } else {
            return;
        }
    }
}

// Leaves the check of the coins to the caller. The cost is read before the level rises, since it
// depends on the level.
void USS::UpgradeStat(StatType statType) {
    StatInfo& info = statsDict.At(statType);
    const double cost = info.GetCostByLevel();
    walletSimulator->SpendCoins(cost, "stat_upgrade", minute);
    walletSimulator->spendOnStats += cost;
    // The two tallies are independent, so a stat named in both lists counts in both, on top of
    // spendOnStats.
    if (USS::Contains(KorvathBalance::PetsAttackStats, statType))
        walletSimulator->spendOnPetsAttackStats += cost;
    if (USS::Contains(KorvathBalance::PlayerAttackStats, statType))
        walletSimulator->spendOnPlayerAttackStats += cost;
    ++info.level;
    ++statsUpgradeAmount;
}

// Counted as spending on pets and not in spendOnStats.
void USS::UpgradeElementieLevel(SimpleElementy& elementy) {
    const double cost = elementy.GetLevelUpCost();
    walletSimulator->SpendCoins(cost, "elementie_upgrade", minute);
    walletSimulator->spendOnPetsAttackStats += cost;
    ++elementy.level;
}

// Raises one level and leaves the maximum and the balance to the caller. With forFree the level is
// the one thing that changes.
void USS::UpgradeElementalUpgrade(SimpleElementalUpgrade& upgrade, bool forFree) {
    const double price = upgrade.GetCurrentPrice();
    if (!forFree) {
        // The coins follow the upgrade and not the floor the hero is on.
        if (IsSecondFloorUpgrade(upgrade)) {
            walletSimulator->secondGenMetaCoins -= price;
            walletSimulator->secondGenSpendOnStats += price;
        } else {
            walletSimulator->firstGenMetaCoins -= price;
            walletSimulator->firstGenSpendOnStats += price;
        }
    }
    // Levels given free are not bought at the altar: counting them would raise it by hundreds of levels at once.
    if (!forFree)
        altar.AddExperience(KorvathBalance::GetNewAltarExp(price));
    ++upgrade.level;
}

// The item's own generation picks the balance and the tally of spending. The level rises after the
// payment, as the cost depends on it.
void USS::UpgradeGlovesLevel(SimpleGloves& gloves) {
    const double cost = gloves.GetUpgradeCost();
    WalletSimulator& wallet = *walletSimulator;
    switch (gloves.gen) {
    case 1: wallet.firstGenMetaCoins -= cost, wallet.firstGenSpendOnGloves += cost; break;
    case 2: wallet.secondGenMetaCoins -= cost, wallet.secondGenSpendOnGloves += cost; break;
    case 3: wallet.thirdGenMetaCoins -= cost, wallet.thirdGenSpendOnGloves += cost; break;
    // An item of another generation is neither charged nor levelled.
    default: return;
    }
    ++gloves.level;
}

// Pays from the same coin balances as the gloves, so in TryUpgradeEquipment the two compete for
// the same money.
void USS::UpgradeRingLevel(SimpleRing& ring) {
    const double cost = ring.GetUpgradeCost();
    WalletSimulator& wallet = *walletSimulator;
    switch (ring.gen) {
    case 1: wallet.firstGenMetaCoins -= cost, wallet.firstGenSpendOnRings += cost; break;
    case 2: wallet.secondGenMetaCoins -= cost, wallet.secondGenSpendOnRings += cost; break;
    // As the glove twin does.
    case 3: wallet.thirdGenMetaCoins -= cost, wallet.thirdGenSpendOnRings += cost; break;
    default: return;
    }
    ++ring.level;
}

// Raises the upgrades attached so far to their maximum at no cost and without experience for the
// altar. Those whose element hasn't opened yet are not touched.
void USS::SetMaxLevelToFirstAltarStats() {
    Log::Info("SetMaxLevelToFirstAltarStats");
    for (const UpgradeModel& upgrade : GetActualModifiers()) {
        Log::Info("{} at level {}", upgrade->id.value, upgrade->level);
        while (upgrade->level < upgrade->maxLevel)
            UpgradeElementalUpgrade(*upgrade, true);
        Log::Info("{} now at level {}", upgrade->id.value, upgrade->level);
        // Matters for a level already above the maximum: the loop skips it, and this brings it
        // down.
        upgrade->level = upgrade->maxLevel;
    }
}

// Gathers the modifiers of all stats in the dictionary's order, which also settles ties between
// equally cheap upgrades. The pointers are shared, so levelling one through this list changes the
// stat's value.
std::vector<USS::UpgradeModel> USS::GetActualModifiers() const {
    std::vector<UpgradeModel> attached;
    for (const auto& [type, info] : statsDict)
        attached.insert(attached.end(), info.modifiers.begin(), info.modifiers.end());
    return attached;
}

// Gathers the state at the end of a whole minute's first second. Wallet and levels include the
// purchases of that second, while damage, health and regen are from before them.
void USS::RecordMinute(double dps, float farmingShare) {
    PeriodInfo record;
    for (const auto& [type, info] : statsDict)
        if (!USS::Contains(KorvathBalance::BreedChancesStatTypes, type))
            record.statsInfo.statsInfo.push_back(
                {.stat = info.stat, .statType = type, .level = info.level, .onSale = info.IsOnSale()});
    if (elementiesMaxAmount > 0 && !elementieInventory.GetActual(elementiesMaxAmount, floor).empty()) {
        const auto party = elementieInventory.GetActualPlayerParty(floor, elementiesMaxAmount);
        // Pairs each slot with the two fields it fills, so one loop can serve three columns.
        const std::array<std::pair<std::string*, int*>, 3> members{{{&record.elementieTier1, &record.elementieLevel1},
                                                                    {&record.elementieTier2, &record.elementieLevel2},
                                                                    {&record.elementieTier3, &record.elementieLevel3}}};
        // A slot is filled if it is open and the party has a member for it; otherwise its fields
        // keep their initial values.
        for (std::size_t k = 0; k < members.size(); ++k)
            if (static_cast<int>(k) < elementiesMaxAmount && k < party.size()) {
                *members[k].first = std::to_string(party[k]->tier);
                *members[k].second = party[k]->level;
            }
    }
    itemInfoFloor1.push_back({.min = minute,
                              .actualGlovesSetup = glovesInventory.SetupOf(ElementType::Fire),
                              .actualElementySetup = elementieInventory.SetupOf(ElementType::Fire),
                              .actualRingsSetup = ringInventory.SetupOf(ElementType::Fire)});
    const auto rings = ringInventory.GetActual(floor);
    const WalletSimulator& wallet = *walletSimulator;
    const StatInfo& attack = statsDict.At(StatType::Attack);
    const StatInfo& healthStat = statsDict.At(StatType::Health);
    const StatInfo& regenStat = statsDict.At(StatType::HealthRegeneration);
    const bool hasGlove = !glovesInventory.GetActual(floor).empty();
    // Tells which element's set-up the record refers to: Fire for a glove of the first generation,
    // Scorch for a later one.
    const ElementType wornElement = playerActualGloves->gen == 1 ? ElementType::Fire : ElementType::Scorch;

    record.minute = static_cast<float>(minute);
    // Both fields get one figure, because the damage worked out in Simulate is the hero's own.
    record.dps = record.playerDps = dps;
    record.health = health;
    record.regen = regen;
    record.petsMaxAmount = elementiesMaxAmount;
    record.elementieCritChance = elementieCritChance;
    record.elementieCritDamage = elementieCritDamage;
    // Without a glove on this floor these fields stay at their initial values, even if
    // playerActualGloves still points to an earlier one.
    if (hasGlove) {
        record.glovesRarity = EnumName(playerActualGloves->rarity);
        record.glovesLevel = playerActualGloves->level;
        record.actualGlovesSetup = glovesInventory.SetupOf(wornElement);
    }
    if (elementiesMaxAmount >= 3)
        record.actualElementySetup = elementieInventory.SetupOf(wornElement);
    record.glovesAttack = glovesAttack;
    if (!rings.empty()) {
        record.ringRarity = EnumName(rings.front()->rarity);
        record.ringLevel = rings.front()->level;
        record.ringValue = rings.front()->GetBonus();
    }
    record.actualGen = actualGen;
    record.genPower = genPower;
    record.farmingShare = farmingShare;
    record.goldAmount = wallet.coins;
    record.totalGold = wallet.totalCoins;
    record.spendOnStats = wallet.spendOnStats;
    record.statsUpgradeAmount = statsUpgradeAmount;
    record.spendOnPlayerAttackStats = wallet.spendOnPlayerAttackStats;
    record.spendOnPetsAttack = wallet.spendOnPetsAttackStats;
    record.firstGenCoins = wallet.firstGenMetaCoins;
    record.firstGenCoinsTotal = wallet.totalFirstGenMetaCoins;
    record.secondGenCoins = wallet.secondGenMetaCoins;
    record.secondGenCoinsTotal = wallet.totalSecondGenMetaCoins;
    record.thirdGenCoins = wallet.thirdGenMetaCoins;
    record.thirdGenCoinsTotal = wallet.totalThirdGenMetaCoins;
    record.firstGenStatsSpend = wallet.firstGenSpendOnStats;
    record.firstGenGlovesSpend = wallet.firstGenSpendOnGloves;
    record.secondGenStatsSpend = wallet.secondGenSpendOnStats;
    record.secondGenGlovesSpend = wallet.secondGenSpendOnGloves;
    record.thirdGenStatsSpend = wallet.thirdGenSpendOnStats;
    record.thirdGenGlovesSpend = wallet.thirdGenSpendOnGloves;
    // The altar's share is read by the way it enters the stat: attack, health and regen through a
    // flat and a percent part, the crit stats through a flat part added afterwards.
    record.altarAttackFlatValue = attack.GetExactModifierValue(ModifierType::FlatAddBefore);
    record.altarAttackPercentValue = attack.GetExactModifierValue(ModifierType::PercentAdd);
    record.altarCritChanceValue = statsDict.At(StatType::CritChance).GetExactModifierValue(ModifierType::FlatAddAfter);
    record.altarCritDamageValue = statsDict.At(StatType::CritDamage).GetExactModifierValue(ModifierType::FlatAddAfter);
    record.altarHealthFlatValue = healthStat.GetExactModifierValue(ModifierType::FlatAddBefore);
    record.altarHealthPercentValue = healthStat.GetExactModifierValue(ModifierType::PercentAdd);
    record.altarHealthRegenFlatValue = regenStat.GetExactModifierValue(ModifierType::FlatAddBefore);
    record.altarHealthRegenPercentValue = regenStat.GetExactModifierValue(ModifierType::PercentAdd);
    record.firstGenObstacleTotalIncome = wallet.firstGenObstacleTotalIncome;
    record.firstGenEmblemBossesTotalIncome = wallet.firstGenEmblemBossesTotalIncome;
    record.firstGenRingsSpend = wallet.firstGenSpendOnRings;
    record.secondGenRingsSpend = wallet.secondGenSpendOnRings;
    record.thirdGenRingsSpend = wallet.thirdGenSpendOnRings;
    record.secondGenObstacleTotalIncome = wallet.secondGenObstacleTotalIncome;
    record.secondGenEmblemBossesTotalIncome = wallet.secondGenEmblemBossesTotalIncome;
    record.secondGenIncomeFromFirstGenConvert = wallet.secondGenMetaCoinsFromConvert;
    record.firstGenDoubloons = wallet.firstGenDoubloons;
    record.totalFirstGenDoubloons = wallet.totalFirstGenDoubloons;
    record.secondGenDoubloons = wallet.secondGenDoubloons;
    record.totalSecondGenDoubloons = wallet.totalSecondGenDoubloons;
    record.thirdGenDoubloons = wallet.thirdGenDoubloons;
    record.totalThirdGenDoubloons = wallet.totalThirdGenDoubloons;
    record.gloveAmountGen1 = glovesInventory.GetActualAmount(1);
    record.elementyAmountGen1 = elementieInventory.GetActualAmount(elementiesMaxAmount, 1);
    record.ringAmountGen1 = ringInventory.GetActualAmount(1);
    record.gloveAmountGen2 = glovesInventory.GetActualAmount(2);
    record.elementyAmountGen2 = elementieInventory.GetActualAmount(elementiesMaxAmount, 2);
    record.ringAmountGen2 = ringInventory.GetActualAmount(2);
    RecordHoldings(record);
    // Rounding touches the record alone, so the wallet and the run go on with exact values.
    runInfo.push_back(std::move(record.RoundWholeValues()));
}

// Copies levels as plain values, so the purchases of later minutes don't alter records already
// stored.
void USS::RecordHoldings(PeriodInfo& record) const {
    for (const UpgradeModel& upgrade : fullElementalUpgrades)
        record.upgradeLevels.emplace_back(upgrade->id, upgrade->level);
    record.altarLevel = altar.level;
    record.altarExp = altar.exp;
    const auto hold = [&](const auto& inventory, KorvathItemType kind) {
        // Takes the first item of the current floor, the same choice Simulate makes for the glove.
        const auto worn = inventory.GetActual(floor);
        const auto* wornItem = worn.empty() ? nullptr : worn.front().get();
        for (const auto& [element, setup] : inventory.Setups()) {
            // A combined item stays its set-up's actual one after it left the list; the hero still wears it.
            auto items = setup->all;
            // Adds the worn item to a copy of the list, and just when it is missing there, so it
            // is neither lost nor recorded twice.
            if (setup->actual.get() == wornItem && wornItem && !USS::Contains(items, setup->actual))
                items.push_back(setup->actual);
            for (const auto& item : items) {
                // Compares addresses, so of two items with the same rarity and level just the worn
                // one is marked.
                const bool isWorn = item.get() == wornItem;
                record.equipment.push_back({.kind = kind,
                                            .element = element,
                                            .gen = item->gen,
                                            .rarity = item->rarity,
                                            .level = item->level,
                                            .isWorn = isWorn});
            }
        }
    };
    hold(glovesInventory, KorvathItemType::Glove);
    hold(ringInventory, KorvathItemType::Ring);
    // Elementies are recorded from their own lists, with a tier in place of a rarity and no mark
    // for being worn.
    for (const auto& [element, setup] : elementieInventory.Setups())
        for (const auto& elementie : setup->allElementies)
            record.elementies.push_back(
                {.element = element, .gen = elementie->gen, .tier = elementie->tier, .level = elementie->level});
}
