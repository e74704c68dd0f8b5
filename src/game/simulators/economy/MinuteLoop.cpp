/*
 * Plays the economy from second 0 to the end of a run and leaves one record per whole minute in
 * runInfo. Simulate resets the run's state, fills its sources and stats and then calls Step at a
 * fixed interval. A step values the hero, opens the sources of its minute, farms items, credits
 * the wallet and lets a bot save for one project at a time. What the bot buys raises levels that
 * the next step reads, so the order within a step decides when a purchase counts. The wallet, the
 * stat dictionaries, the item stock and the current project are shared by these methods and carry
 * over between steps.
 */
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "game/balance/age/AgeEconomy.h"
#include "game/balance/age/AgeMines.h"
#include "game/balance/age/CurrencyLists.h"
#include "game/economy/bag/Item.h"
#include "game/hero/stats/AStats.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/simulators/economy/SimProjects.h"
#include "game/types/StatModifier.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
/// From here on the Wood mine takes its second level, once the wallet pays for it.
constexpr int woodMineSecond = 58860;
/// The boat farms Wood, and its stats are on sale, in these minutes.
constexpr int firstBoatMinute = 351, lastBoatStatMinute = 2999, lastBoatFarmMinute = 3499;

template <class T>
bool IsIn(const auto& list, T value) {
    return std::ranges::find(list, value) != list.end();
}

// Counts LifeSteal too: OfferProjects uses this to keep the three stats out of the level-up
// projects.
bool IsCrit(StatType type) {
    return type == StatType::CritChance || type == StatType::CritDamage || type == StatType::LifeSteal;
}

/// "StoneAge-Battle: 3", or "Ничего".
std::string Worn(const std::shared_ptr<Item>& item) {
    if (!item)
        return PeriodInfo::nothing;
    return fmt::format("{}-{}: {}", EnumName(item->Age()), EnumName(item->SetTag()), item->Level());
}

// With 2 decimals, 1.234 becomes 123.4, then 123, then 1.23.
double RoundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return Math::Round(value * scale) / scale;
}

/// The same numbers in the general number form.
std::string PotentialHpLine(std::string_view head, const auto& sums) {
    const auto ratio = [&](double sum) { return sums.health > 0 ? RoundTo(sum / sums.health, 4) : 0.0; };
    return fmt::format("{}HP={}, DynamicAddedHP={}, DynamicRatio={}, MinCapAddedHP={}, MinCapRatio={}, "
                       "MaxCapAddedHP={}, MaxCapRatio={}",
                       head, RoundTo(sums.health, 2), RoundTo(sums.dynamic, 2), ratio(sums.dynamic),
                       RoundTo(sums.minCap, 2), ratio(sums.minCap), RoundTo(sums.maxCap, 2), ratio(sums.maxCap));
}

} // namespace

// The length is in minutes, and 0 takes it from the scene. The previous run's records are cleared
// early, so a caller that wants to compare runs must copy what it needs first.
void Simulator::Simulate(float minTimer, bool debugOn, int stepSeconds, Age maxAge) {
    // The hero's values are the run's working state; the scene keeps those a designer gave for writing strengths by
    // hand, so that writing the run's spawners back leaves the simulator as it was.
    struct Restore {
        Simulator& simulator;
        // Read from the simulator when the guard is made and put back by the destructor, so a run
        // that throws restores the hero as well.
        Hero given = simulator.GivenHero();
        ~Restore() { simulator.SetHero(given); }
    } restore{*this};

    run->statsUpgradeAmount = 0;
    run->DebugOn = debugOn;
    maxAllowedAgeLimit = maxAge;

    statsProjectSet.clear();
    itemsProjectSet.clear();
    *buildingUnderConstruction = {};
    *factoriesUnderUpgrading = {};
    // These two go together: the keys in slotOrder are looked up in inventorySlots with at().
    inventorySlots.clear();
    slotOrder.clear();
    inventory.clear();
    itemsConsumedByItem.clear();
    totalItemsEarnedByAge.clear();
    for (int index = static_cast<int>(Age::MammalAge); index <= static_cast<int>(Age::WW2Age); ++index)
        totalItemsEarnedByAge[static_cast<Age>(index)] = 0;

    runInfo.clear();
    workerSecondsPerEpoch = 0;
    savedWorkerSeconds = 0;
    botState = BotState::Free;
    bronzeCount = 0;
    isPrestiged = false;
    *wallet = WalletSim();

    if (useSpawnerObstaclePresets)
        FillObstacleListFromSpawners();
    else
        FillObstacleList();
    if (useSpawnerItemPresets)
        FillItemIncomeListFromSpawners();
    else
        FillItemIncomeList();
    FillResearches();
    FillMines();
    // Has to come before the run's length is worked out, which may read spawnersDict.
    PrepareSpawnerDict();

    currentWeapon = currentShield = currentShoes = currentArmor = nullptr;
    *transactions = {};
    // At least 1, because a step of 0 would keep the loop below at second 0.
    run->StepSeconds = std::max(1, stepSeconds);

    float end = minTimer * 60;
    if (end == 0) {
        if (spawnersDict.empty())
            throw std::logic_error("The scene has no land spawner to take the run's length from");
        int lastMinute = std::numeric_limits<int>::min();
        for (const auto& [minute, list] : spawnersDict)
            lastMinute = std::max(lastMinute, minute);
        Log::Info("[Simulator] Simulating to minute {}", lastMinute);
        // The last minute is played in full: minute 100 gives 6060 seconds, so minutes 0 to 100
        // run.
        end = static_cast<float>(lastMinute * 60 + 60);
    }

    // New StatInfo objects each run, so no levels, modifiers or remembered values carry over from
    // the run before.
    statsDict.clear();
    for (const auto& [type, stat] : *playerStats)
        if (IsIn(availableStats, type) || IsIn(availableIncomeStats, type))
            statsDict.Set(type, std::make_shared<StatInfo>(*stat));
    waterStatsDict.clear();
    for (const auto& [type, stat] : *waterStats)
        if (IsIn(availableWaterStats, type) || IsIn(availableIncomeStats, type))
            waterStatsDict.Set(type, std::make_shared<StatInfo>(*stat));

    // Every step credits each currency twice.
    const auto steps = static_cast<std::size_t>(std::max(end, 0.f) / static_cast<float>(run->StepSeconds)) + 1;
    for (const auto& [currency, rate] : PeriodIncome().resIncome)
        transactions->GetOrAdd(currency).reserve(2 * steps);
    potentialHp = {};
    potentialHpAt8500.reset();
    // No age equals -1, so the first step offers the researches of its age.
    offeredResearchAge = -1;
    offeredItemCount = 0;
    // The end itself is not played: 3600 seconds in steps of 10 finish with second 3590.
    for (int second = 0; end > static_cast<float>(second); second += run->StepSeconds)
        Step(second);

    // The fights' sums grew during the steps, but health is filled in here, and it must be read
    // before the guard puts the given hero back.
    potentialHp.health = health;
    // A run of exactly the report's length ends one step short of its minute, yet has played it out.
    if (!potentialHpAt8500 && end >= static_cast<float>(PotentialHpReportMinute * 60))
        potentialHpAt8500 = potentialHp;
    Log::Info("{}", PotentialHpLine("[Simulator][PotentialHP] ", potentialHp));
    if (potentialHpAt8500)
        Log::Info("{}", PotentialHpLine("[Simulator][PotentialHP][8500] ", *potentialHpAt8500));
    else
        Log::Info("[Simulator][PotentialHP][8500] Snapshot not available: simulation ended before {} minutes.",
                  PotentialHpReportMinute);
}

// The calls depend on each other: sources are opened before they are farmed, income is known
// before the bot chooses, and the record comes last.
void Simulator::Step(int second) {
    const int minute = second / 60;
    // Gifts and records hang on this, so the step length should divide 60 to catch each minute; a
    // step of 7 seconds meets whole minutes just at 0, 7, 14 and so on.
    const bool isWholeMinute = second % 60 == 0;

    // The built-in run is one unbroken run; a run of a later location's scene has the prestige that leads there.
    if (useSpawnerObstaclePresets && sceneRowsFrom > 0 && minute >= sceneRowsFrom
        && !std::exchange(isPrestiged, true)) {
        // Happens once a run: the condition's last part sets the flag while testing it, and is
        // reached when the others hold. The minute is set ahead of its usual place so that
        // Prestige works with the current one.
        run->GlobalMin = minute;
        Prestige();
    }
    // After a prestige, so that the levels lost already count. The values include the modifiers
    // that the last step put on; those that GetBestEquip puts on now count from the next step.
    GetStatsValues();
    GetBestEquip();
    GetWaterStatsValues();

    run->globalSec = static_cast<float>(second);
    // Comes after the equipment was chosen, so a gift can be worn from the next step on.
    if (isWholeMinute)
        GetGiftByMinute(minute);
    run->age = GetAgeByMin(minute);
    run->GlobalMin = minute;

    if (second >= woodMineSecond) {
        const auto wood = std::ranges::find(AllMines, Currency::Wood, &Mine::currency);
        if (wood == AllMines.end())
            throw std::logic_error("The run has no Wood mine");
        // The game's mine window raises a level only with both ranks at the top and the level's price paid: the
        // mine pays what a player would, its ranks to the top on both cards, as its steps do, and then the level.
        if ((*wood)->level == 1) {
            Price price = Balance::GDStuff::MineUpgradePrice(Currency::Wood, 1);
            // The ranks still to climb are paid twice, once per card. From rank 7 with a top of 10
            // this adds ranks 7, 8 and 9 twice each to the price of the level.
            for (int rank = (*wood)->step; rank < Balance::GDStuff::MineTopRank(); ++rank)
                price = price + Balance::GDStuff::GetMineStatUpgradeCost(1, rank, Currency::Wood) * 2;
            // Every currency is checked before any is spent, so nothing is paid in part. If one
            // falls short, the next step tries again.
            if (std::ranges::all_of(price,
                                    [&](const auto& cost) { return (*wallet)[cost.first].amount >= cost.second; })) {
                for (const auto& [currency, amount] : price)
                    (*wallet)[currency].Waste(amount, "mine: Wood");
                (*wood)->LevelUp();
            }
        }
    }

    // The rows that stood in for the earlier location close with the prestige that leaves it.
    const auto isOpen = [&](double from) { return from <= minute && !(isPrestiged && from < sceneRowsFrom); };
    // The open rows are collected afresh each step, since a prestige closes rows as well as time
    // opening them.
    availableObstacles.clear();
    for (const ObstacleSim& row : obstacles)
        if (isOpen(row.openOnMinute))
            availableObstacles.push_back(row);
    availableItemIncomeSources.clear();
    for (const ItemIncomeSource& row : itemIncomeSources)
        if (isOpen(row.openOnMinute))
            availableItemIncomeSources.push_back(row);

    FarmItems();

    PeriodIncome income;
    // An attack of 100 with a crit chance of 0.05 and a crit damage of 1 gives 105.
    dps = attackValue + attackValue * critDamageValue * critChanceValue;
    dpsWater = attackWaterValue + attackWaterValue * critDamageWaterValue * critChanceWaterValue;

    // What the hero could have eaten back in fights: a diagnostic of the log, which changes nothing.
    const double z = std::max(1.0, run->StepSeconds / 10.0) * Balance::GDStuff::farmingShare;
    // Ten seconds of damage times the share eaten back: a dps of 50 at 2 percent gives 10, times
    // z. The caps below are multiplied by z too, so both sides cover the same time.
    const double h = z * (dps * (GetPotentialHpEatPercentByMinute(minute) / 100) * 10);
    potentialHp.dynamic += std::min(h, GetPotentialHpPerFightCapByMinute(minute) * z);
    potentialHp.minCap += std::min(h, PotentialHpMinCap * z);
    potentialHp.maxCap += std::min(h, PotentialHpMaxCap * z);
    // Taken in the first step at or after the report's minute. Health is set on the copy because
    // Simulate fills the running one at the very end.
    if (!potentialHpAt8500 && second >= PotentialHpReportMinute * 60) {
        potentialHpAt8500 = potentialHp;
        potentialHpAt8500->health = health;
    }

    const double farming = FightFoodPerSecond(dps, second);

    availableMines.clear();
    for (const std::shared_ptr<Mine>& mine : AllMines)
        if (mine->openOnMinute < run->GlobalMin)
            availableMines.push_back(mine);

    // Fights and the boat enter the rates before GetPlayerIncome, which adds the other sources and
    // credits the wallet.
    if (run->GlobalMin >= firstBoatMinute && run->GlobalMin <= lastBoatFarmMinute)
        income.resIncome.At(Currency::Wood) +=
            dpsWater / 10 * Balance::GDStuff::farmingShare / 3 * IncomeFactor(Currency::Wood);
    income.resIncome.At(Currency::Food) += farming * IncomeFactor(Currency::Food);
    GetPlayerIncome(income);

    OfferProjects();
    // Follows OfferProjects, whose lists it chooses from.
    RunBot(income);

    SetSpawnerDataForCurrentMinute(minute, dps);
    SetWaterSpawnerDataForCurrentMinute(minute);
    // Comes after the bot, so the levels recorded include what was bought in this step, while dps
    // is the one from before the purchase.
    if (isWholeMinute)
        RecordMinute(minute);
}

// The raises multiply: from second 30060 on they make 1.15 * 1.1 * 1.1 = 1.3915. A caller may pass
// any damage and second, since nothing here depends on the run's state.
double Simulator::FightFoodPerSecond(double dps, int second) {
    // Later islands farm faster.
    double farming = dps / 10 * Balance::GDStuff::farmingShare;
    if (second >= 9060)
        farming *= 1.15;
    if (second >= 18060)
        farming *= 1.1;
    if (second >= 30060)
        farming *= 1.1;
    return farming;
}

// Research levels, mines and the counts of items earned and consumed stay as they are.
void Simulator::Prestige() {
    // The game keeps only BonusPowerCoef's level, which a run does not hold.
    for (StatsDict* stats : {&statsDict, &waterStatsDict})
        for (auto& [type, stat] : *stats)
            stat->level = 0;
    static const std::string_view prestige = InternSource("prestige");
    for (auto& [currency, held] : wallet->resAmount)
        held.Forfeit(prestige);
    // What was paid towards the project is lost with the wallet.
    if (currentProject)
        currentProject->price.Clear();
    currentProject = nullptr;
    // Goes with the null project above: left in the saving state without a project, RunBot would
    // return at once in every later step.
    botState = BotState::Free;
    inventory.clear();
    inventorySlots.clear();
    slotOrder.clear();
    // This counts into slotOrder, so it has to restart with it, or the first new items would not
    // be offered.
    offeredItemCount = 0;
    // GetBestEquip replaces a worn item just for a better one, so without this the lost items
    // would stay on.
    currentWeapon = currentShield = currentShoes = currentArmor = nullptr;
    if (run->DebugOn)
        Log::Warning("{} Prestige: stat levels, the wallet and the items are lost", GlobalTime());
}

double Simulator::IncomeFactor(Currency currency) const {
    return statsDict.At(Balance::GDStuff::GetIncomeStat(currency))->GetValueByLevel();
}

// Adds the rows and mines to the rates it is given, credits the wallet and returns the same
// object, whose rates the bot then uses to estimate waiting times.
PeriodIncome& Simulator::GetPlayerIncome(PeriodIncome& periodIncome) {
    // A scene may pay what the simulated wallet does not hold, such as gems from a chest; that earns nothing here.
    for (const ObstacleSim& row : availableObstacles)
        if (double* rate = periodIncome.resIncome.Find(row.currencyType))
            *rate += row.incomePerMinute / 60 * IncomeFactor(row.currencyType);
    // The income stat scales once more here: the design's tables were balanced with it twice.
    static const std::string_view playerFarm = InternSource("playerFarm");
    static const std::string_view mineFarm = InternSource("mineFarm");
    // A row of 120 a minute with a factor of 1.5 adds 2 * 1.5 = 3 to the rate, and 4.5 goes to the
    // wallet. The rate returned stays at 3.
    for (const auto& [currency, rate] : periodIncome.resIncome)
        (*wallet)[currency].Add(rate * IncomeFactor(currency), playerFarm);

    // Mines join after the player's credit above, or they would be paid twice and scaled by the
    // income stat. The separate sum lets them be credited under their own source.
    PeriodIncome mines;
    for (const std::shared_ptr<Mine>& mine : availableMines) {
        const double rate = mine->GetIncome();
        periodIncome.resIncome.At(mine->currency) += rate;
        mines.resIncome.At(mine->currency) += rate;
        (*wallet)[mine->currency].fromMine += rate;
    }
    for (const auto& [currency, rate] : mines.resIncome)
        (*wallet)[currency].Add(rate, mineFarm);
    return periodIncome;
}

void Simulator::OfferProjects() {
    // The names join the report's categories every step they are on offer; the projects themselves are only made
    // when the bot is free to choose, the one time anything reads them.
    const bool isBoatTime = run->GlobalMin >= firstBoatMinute && run->GlobalMin <= lastBoatStatMinute;
    // Filled once a run, since Simulate empties it and the stats on offer do not change during
    // one.
    if (statsProjectSet.empty())
        for (const auto& [type, stat] : statsDict)
            if (IsIn(availableStats, type) && !IsCrit(type))
                statsProjectSet.insert(EnumName(type));
    // The attack's name stands for the whole group: once it is in, the boat's names have been
    // added.
    if (isBoatTime && !waterStatsProjectSet.contains(EnumName(StatType::Attack) + "(Лодка)"))
        for (const auto& [type, stat] : waterStatsDict)
            if (IsIn(availableWaterStats, type) && !IsCrit(type))
                waterStatsProjectSet.insert(EnumName(type) + "(Лодка)");
    // Continues where the last step stopped, so just the items made since then are named.
    for (; offeredItemCount < slotOrder.size(); ++offeredItemCount)
        itemsProjectSet.insert(ItemLevelUpProject::GetClassName(*inventorySlots.at(slotOrder[offeredItemCount])));
    // Which researches are unlocked depends on the age, so the names are gone through again when
    // it changes.
    if (offeredResearchAge != run->age) {
        offeredResearchAge = run->age;
        for (const ResearchEntry& entry : researchList) {
            const Research& research = *entry.research;
            if (research.levelSim == research.MaxLevel() || static_cast<int>(research.UnlockAge()) > run->age
                || dynamic_cast<const GenericPerkResearch*>(&research.Action()))
                continue;
            const auto& action = dynamic_cast<const StatModifierResearch&>(research.Action());
            researchProjectSet.insert(fmt::format("{}-{}", EnumName(research.UnlockAge()), EnumName(action.statType)));
        }
    }
    if (botState != BotState::Free)
        return;

    mineUpgradeProjects.clear();
    for (const std::shared_ptr<Mine>& mine : availableMines) {
        // From step 9 on, mines of these five currencies are no longer offered; the others still
        // are.
        if (mine->step > 8
            && IsIn(std::array{Currency::Food, Currency::Wood, Currency::Copper, Currency::Iron, Currency::Scroll},
                    mine->currency))
            continue;
        mineUpgradeProjects.push_back(std::static_pointer_cast<MineUpgradeProject>(mine->GetProject()));
    }

    statsLevelUpProjects.clear();
    for (const auto& [type, stat] : statsDict)
        if (IsIn(availableStats, type) && !IsCrit(type)) {
            const auto multiplier = StatWeightMultipliers.find(type);
            // GetNextProject takes the lowest time times weight, so a smaller weight makes a
            // project more attractive: 0.5 lets a stat compete as if it took half the time.
            const double factor = multiplier == StatWeightMultipliers.end() ? 1 : multiplier->second;
            statsLevelUpProjects.push_back(stat->GetProject(static_cast<float>(statWeight * factor), false));
        }

    waterStatsLevelUpProjects.clear();
    // Outside the boat's minutes the list stays empty, so no boat project can be chosen.
    if (isBoatTime)
        for (const auto& [type, stat] : waterStatsDict)
            if (IsIn(availableWaterStats, type) && !IsCrit(type))
                waterStatsLevelUpProjects.push_back(stat->GetProject(1, true));

    itemLevelUpProjects.clear();
    for (const ItemKey& key : slotOrder) {
        const std::shared_ptr<Item>& item = inventorySlots.at(key);
        if (item->Level() >= item->MaxLevel())
            continue;
        // Compared by object, so another weapon of the same type keeps the normal weight.
        const bool isWornWeapon = item->Type() == ItemType::Weapon && item == currentWeapon;
        const float weight = isWornWeapon ? itemWeight * equippedWeaponItemWeightMultiplier : itemWeight;
        itemLevelUpProjects.push_back(std::make_shared<ItemLevelUpProject>(
            0,
            fmt::format("{} - {} - {} - {}", EnumName(item->Type()), EnumName(item->Age()), EnumName(item->SetTag()),
                        item->Level() + 1),
            weight, PriceSim(item->UpgradePrice()), item));
    }

    researchProjectList.clear();
    for (const ResearchEntry& entry : researchList) {
        Research& research = *entry.research;
        // Generic perks must be sorted out before the cast below, which throws for an action that
        // is not a stat modifier.
        if (research.levelSim == research.MaxLevel() || static_cast<int>(research.UnlockAge()) > run->age
            || dynamic_cast<const GenericPerkResearch*>(&research.Action()))
            continue;
        const auto& action = dynamic_cast<const StatModifierResearch&>(research.Action());
        const std::string className = fmt::format("{}-{}", EnumName(research.UnlockAge()), EnumName(action.statType));
        // Doubling the weight makes LifeSteal look twice as slow to reach, so it is chosen later
        // than an equal research.
        const float weight = action.statType == StatType::LifeSteal ? researchWeight * 2 : researchWeight;
        researchProjectList.push_back(std::make_shared<ResearchLevelUpProject>(
            0, fmt::format("{} - {}", className, research.levelSim + 1), weight, PriceSim(research.NextLevelPriceSim()),
            entry.research, className));
    }
}

// Free means choosing, and a chosen project is then paid step by step until its price is met.
// Choice, first payment and completion can fall into one step, but at most one project is
// completed per step.
void Simulator::RunBot(const PeriodIncome& income) {
    if (botState == BotState::Free) {
        currentProject = GetNextProject(income, GetAllProjects());
        // With nothing reachable the bot stays free and looks again in the next step.
        if (!currentProject)
            return;
        botState = BotState::SavingUpForProject;
    }
    if (!currentProject)
        return;
    AllocateResourcesForProject(currentProject->price, currentProject->className);
    if (currentProject->price.IsPaid()) {
        currentProject->Complete();
        currentProject = nullptr;
        botState = BotState::Free;
    }
}

std::shared_ptr<Project> Simulator::GetNextProject(const PeriodIncome& playerPeriodIncome,
                                                   const std::vector<std::shared_ptr<Project>>& projects) const {
    double best = infinity;
    std::shared_ptr<Project> chosen;
    for (const std::shared_ptr<Project>& project : projects) {
        // An infinite time, or one times a weight of 0, never wins.
        const double seconds = GetTotalSeconds(project->price, *wallet, playerPeriodIncome) * project->weight;
        // The strict comparison leaves a tie to the project that comes first in the list.
        if (seconds < best) {
            chosen = project;
            best = seconds;
        }
    }
    return chosen;
}

// Currencies are saved side by side, so the slowest one decides: lacking 100 Food at 10 a second
// and 30 Wood at 1 a second takes 30 seconds. A price the wallet covers takes 0, and a lacking
// currency without income makes the time infinite.
double Simulator::GetTotalSeconds(const PriceSim& buildPrice, const WalletSim& wallet,
                                  const PeriodIncome& playerPeriodIncome) const {
    double result = 0;
    for (const CostSim& cost : *buildPrice.costs) {
        const WalletCurrency* held = wallet.resAmount.Find(cost.resourceType);
        const double missing = std::max(0.0, cost.totalAmount - (held ? held->amount : 0));
        if (missing <= 0)
            continue;
        const double rate = playerPeriodIncome.resIncome.At(cost.resourceType);
        if (rate <= 0)
            return infinity;
        result = std::max(result, missing / rate);
    }
    return result;
}

// Pays as much of each cost as the wallet holds. With 100 left to pay and 30 held, 30 moves over
// and 70 waits for later steps, so a project ties up its resources before it is complete.
void Simulator::AllocateResourcesForProject(PriceSim& buildPrice, std::string_view source) {
    const std::string_view interned = InternSource(source);
    for (CostSim& cost : *buildPrice.costs) {
        WalletCurrency& held = (*wallet)[cost.resourceType];
        const double paid = std::min(cost.ResourceLeft(), held.amount);
        // Nothing held or nothing left to pay: no empty spending is booked.
        if (paid == 0)
            continue;
        held.Waste(paid, interned);
        cost.AddResource(paid);
    }
}

// Collects drops as fractions. At 3 a minute and steps of 10 seconds a row gains 0.5 a step, so
// the second step reaches 1 and makes the item; later pieces gather for merges.
void Simulator::FarmItems() {
    for (const ItemIncomeSource& row : availableItemIncomeSources) {
        const ItemKey& key = row.type;
        const Age rowAge = std::get<Age>(key);
        // A step stands for StepSeconds of drops, as it does for the wallet's credits.
        const double gained = row.incomePerMinute / 60 * run->StepSeconds;
        double& stock = inventory[key];
        stock += gained;
        totalItemsEarnedByAge[rowAge] += gained;
        if (rowAge == Age::BronzeAge)
            bronzeCount += gained;
        if (stock >= 1 && !inventorySlots.contains(key)) {
            GetItem(key);
            // GetItem starts the stock at 1 for the piece that became the item, so that piece is
            // taken off again and cannot also pay for a merge.
            inventory[key] -= 1;
        }
        // A kind of an age after the run's last makes no item, so there is nothing to merge into.
        if (inventory[key] >= 1 && inventorySlots.contains(key))
            TryMerge(key);
    }
}

// Matches the exact minute, so a gift is handed out when a step falls on the start of its minute
// and is not made up for later. GetItem drops gifts of an age beyond the run's limit.
void Simulator::GetGiftByMinute(int min) {
    using enum ItemType;
    using enum ItemSetTag;
    struct Gift {
        ItemType type;
        Age age;
        ItemSetTag tag;
    };
    static const std::map<int, std::vector<Gift>> gifts = {
        {31, {{Weapon, Age::StoneAge, Economical}}},
        {91, {{Weapon, Age::StoneAge, Battle}, {Shoes, Age::StoneAge, Battle}, {Armor, Age::StoneAge, Battle}}},
        {166,
         {{Weapon, Age::IceAge, Economical},
          {Shoes, Age::IceAge, Battle},
          {Shield, Age::IceAge, Battle},
          {Armor, Age::IceAge, Battle}}},
        {251,
         {{Weapon, Age::BronzeAge, Battle},
          {Shoes, Age::BronzeAge, Battle},
          {Shield, Age::BronzeAge, Battle},
          {Armor, Age::BronzeAge, Battle}}},
        {421,
         {{Weapon, Age::IronAge, Battle},
          {Shoes, Age::IronAge, Battle},
          {Shield, Age::IronAge, Battle},
          {Armor, Age::IronAge, Battle}}},
    };
    if (const auto found = gifts.find(min); found != gifts.end())
        for (const Gift& gift : found->second)
            GetItem(gift.type, gift.age, gift.tag);
}

// Copies the state at the end of a whole minute's first step. The record holds values, not
// references, because the steps that follow change the wallet, levels and items.
void Simulator::RecordMinute(int minute) {
    if (run->DebugOn)
        Log::Info("[Simulator] bronze items: {}", bronzeCount);
    PeriodInfo record;
    record.minute = minute;
    record.dps = dps;
    record.currentArmor = Worn(currentArmor);
    record.currentWeapon = Worn(currentWeapon);
    record.currentShield = Worn(currentShield);
    record.currentShoes = PeriodInfo::nothing;
    // -1 stands for no weapon, which keeps it apart from a weapon without a flat bonus.
    record.currentWeaponAttackBonus = currentWeapon ? GetWeaponFlatAttackBonus(currentWeapon.get()) : -1;
    record.currentProjectName = currentProject ? currentProject->name : PeriodInfo::nothing;
    record.hpRegenRatio = Math::Round(Value(StatType::Health) / Value(StatType::HealthRegeneration));
    record.hpDefRatio = RoundTo(Value(StatType::Defence) / Value(StatType::Health), 2);
    // The value is the hero's whole key stat with that item on, also for an item that is not worn;
    // -1 means there is no such item.
    const auto owned = [&](ItemType type, Age itemAge, ItemSetTag tag) {
        const auto found = inventorySlots.find({type, itemAge, tag});
        return found == inventorySlots.end() ? -1.0 : GetMainStatTotalValue(*found->second);
    };
    for (std::size_t index = 0; index < reportAges.size(); ++index) {
        const Age reportAge = reportAges[index];
        // The IceAge weapon is looked up in its Economical set, the one that GetGiftByMinute hands
        // out at minute 166.
        record.weapon[index] =
            owned(ItemType::Weapon, reportAge, reportAge == Age::IceAge ? ItemSetTag::Economical : ItemSetTag::Battle);
        record.shield[index] = owned(ItemType::Shield, reportAge, ItemSetTag::Battle);
        record.armor[index] = owned(ItemType::Armor, reportAge, ItemSetTag::Battle);
        // Counts what FarmItems brought in; gifts are not part of it.
        record.ageItems[index] = totalItemsEarnedByAge[reportAge];
        record.itemsConsumed[index] = GetItemsConsumedByAge(reportAge);
    }
    record.age = run->age;
    for (const auto& [type, stat] : statsDict)
        record.statLevels.emplace_back(type, stat->level);
    for (const auto& [type, stat] : waterStatsDict)
        record.waterStatLevels.emplace_back(type, stat->level);
    for (const ResearchEntry& entry : researchList)
        if (entry.research->levelSim > 0)
            record.researchLevels.emplace_back(entry.id, entry.research->levelSim);
    for (const ItemKey& key : slotOrder) {
        const Item& item = *inventorySlots.at(key);
        // Worn is decided by object, not by kind.
        const bool isWorn = &item == currentWeapon.get() || &item == currentShield.get() || &item == currentShoes.get()
                            || &item == currentArmor.get();
        const auto stock = inventory.find(key);
        // The stock is cut to whole pieces, so 2.7 is recorded as 2.
        record.items.push_back({item.Type(), item.Age(), item.SetTag(), item.Level(), item.Merged(),
                                stock == inventory.end() ? 0 : static_cast<int>(stock->second), isWorn});
    }
    for (const std::shared_ptr<Mine>& mine : availableMines)
        record.mines.push_back({mine->currency, mine->level, mine->step});
    for (const ObstacleSim& row : availableObstacles)
        record.killsPerMinute += row.kills;
    record.attackWater = attackWaterValue;
    record.healthWater = healthWater;
    record.regenWater = regenWater;
    record.critChanceWater = critChanceWaterValue;
    record.critDamageWater = critDamageWaterValue;
    record.defenceWater = defenceWater;
    record.weaponFlatAttackImpact = CalculateWeaponFlatAttackImpact();
    record.wallet = PeriodInfo::WalletSnapshot(*wallet);
    for (const StatType type : {StatType::Attack, StatType::CritChance, StatType::CritDamage, StatType::Health,
                                StatType::Defence, StatType::HealthRegeneration}) {
        const StatInfo& stat = *statsDict.At(type);
        // Without a source the impact measures the levels bought, so Health, Defence and
        // HealthRegeneration show 0.
        record.stats.push_back(
            {type, stat.GetValueByLevel(), stat.GetCleanValueByLevel(), stat.level, CalculateDPSImpact(type, {})});
    }
    for (const auto& [key, research] : researchByAgeStat) {
        const auto& [unlockAge, statType] = key;
        const auto* action = dynamic_cast<const StatModifierResearch*>(&research->Action());
        // Leaves out researches not yet bought, those without a stat action and those of ages
        // beyond the run's limit.
        if (research->levelSim < 1 || !action || maxAllowedAgeLimit < unlockAge)
            continue;
        const std::shared_ptr<StatModifier> modifier = action->GetStatModifierForSim(research->levelSim);
        const bool countsForDamage =
            statType == StatType::Attack || statType == StatType::CritChance || statType == StatType::CritDamage;
        // The map does not carry the id, so it is found through the shared research object;
        // without a match the id stays empty.
        const auto entry = std::ranges::find(researchList, research.Get(),
                                             [](const ResearchEntry& listed) { return listed.research.Get(); });
        record.researches.push_back({entry == researchList.end() ? std::string() : entry->id, research->levelSim,
                                     countsForDamage ? CalculateResearchImpactByAgeStat(unlockAge, statType) : 0,
                                     modifier->modifierType == ModifierType::PercentAdd, modifier->Value(), unlockAge,
                                     modifier->statType});
    }
    // Records go in by rising minute, so the last one is the state closest to the run's end.
    runInfo.push_back(std::move(record));
}

double Simulator::GetPotentialHpPerFightCapByMinute(int minute) {
    constexpr auto& thresholds = PotentialHpCapMinuteThresholds;
    constexpr int count = static_cast<int>(thresholds.size());
    // This and the next test keep count - 1 from being a zero divisor below.
    if constexpr (count == 0)
        return PotentialHpMinCap;
    if constexpr (count == 1)
        return PotentialHpMaxCap;
    int rank = 0;
    for (int index = 0; index < count; ++index)
        if (minute >= thresholds[static_cast<std::size_t>(index)])
            rank = index;
    // The cap rises evenly from the first threshold to the last: with five of them, passing the
    // third puts it halfway. The thresholds must be in rising order, and before the first one the
    // lowest cap applies.
    return PotentialHpMinCap + (PotentialHpMaxCap - PotentialHpMinCap) * rank / (count - 1);
}

double Simulator::GetPotentialHpEatPercentByMinute(int minute) {
    constexpr auto& thresholds = PotentialHpCapMinuteThresholds;
    if (thresholds.empty() || minute < thresholds.front())
        return 1;
    int rank = 0;
    for (int index = 0; index < static_cast<int>(thresholds.size()); ++index)
        if (minute >= thresholds[static_cast<std::size_t>(index)])
            rank = index;
    // Half a percent more per threshold passed after the first: rank 4 gives 3 percent, and the
    // limit of 10 would be reached at rank 18.
    return std::min(10.0, 1 + 0.5 * rank);
}

// Copies both the amount held and the running total, so later steps do not change a record already
// taken.
PeriodInfo::WalletSnapshot::WalletSnapshot(const WalletSim& wallet) {
    for (const auto& [currency, held] : wallet.resAmount) {
        amount.Set(currency, held.amount);
        total.Set(currency, held.amountTotal);
    }
}

Simulator::Hero Simulator::GivenHero() const {
    // Filled by position, so the order must follow the fields of Hero. SetHero is the counterpart,
    // and a value added here has to be put back there too.
    return {dps, dpsWater, health, regen, defence, lifeSteal, healthWater, regenWater, defenceWater};
}

void Simulator::SetHero(const Hero& hero) {
    dps = hero.dps;
    dpsWater = hero.dpsWater;
    health = hero.health;
    regen = hero.regen;
    defence = hero.defence;
    lifeSteal = hero.lifeSteal;
    healthWater = hero.healthWater;
    regenWater = hero.regenWater;
    defenceWater = hero.defenceWater;
}
