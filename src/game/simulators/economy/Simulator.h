#pragma once

#include "engine/base/Global.h"
#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "game/simulators/economy/WalletSim.h"
#include "game/types/Ages.h"
#include "game/types/Currencies.h"
#include "game/types/Items.h"
#include "game/types/Price.h"

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

class EnemySpawner;

/// One obstacle's income, open from a minute on.
struct ObstacleSim {
    static void Describe(Fields<ObstacleSim>& fields);

    Currency currencyType = Currency::Food;
    double incomePerMinute = 0;
    double openOnMinute = 0;
};

/// The kind of an item in the simulation.
using ItemKey = std::tuple<ItemType, Age, ItemSetTag>;

/// Items of one kind that drop each minute, from a minute on.
struct ItemIncomeSource {
    ItemKey type{ItemType::Weapon, Age::PrimalAge, ItemSetTag::Battle};
    int openOnMinute = 0;
    double incomePerMinute = 0;
};

/// Items that drop together at one age and minute, each kind at the same rate.
struct ItemIncomeGroup {
    static void Describe(Fields<ItemIncomeGroup>& fields);

    Age age = Age::PrimalAge;
    int minute = 0;
    std::vector<ItemType> kinds;
};

/// The design's own income rows, used when the simulator does not take them from the scene's spawners.
class EconomySimulatorRows : public Owner {
public:
    static void Describe(Fields<EconomySimulatorRows>& fields);

    /// In the order the simulator adds them up.
    std::vector<ObstacleSim> obstacles;
    std::vector<ItemIncomeGroup> itemGroups;
    ItemSetTag itemTag = ItemSetTag::Battle;
    double itemsPerMinute = 0;
};

/// The age mode's economy simulator. Nothing in the game starts it: the designers call its operations through the
/// tool runner (docs/tools.md), with the scene of a location opened for editing.
class Simulator : public Component {
public:
    static void Describe(Fields<Simulator>& fields);

    struct EnemySpawnersList {
        static void Describe(Fields<EnemySpawnersList>& fields);

        std::vector<Ref<EnemySpawner>> spawners;
    };
    using MinutesSpawnersDict = OrderedMap<int, EnemySpawnersList>;

    // The age schedule

    /// The age number of a simulated minute, 0 to 12; 12 has no `Age`.
    static int GetAgeByMin(int min);
    /// The age of the minute before.
    static int GetAgeByMinShifted(int minute);

    // Input builders

    void FillObstacleListFromSpawners();
    void FillObstacleList();
    void FillItemIncomeListFromSpawners();
    void FillItemIncomeList();
    void PrepareSpawnerDict();
    /// Whether the simulator takes what the spawner pays as income: a reward in an important currency, a mammoth, or
    /// an obstacle that pays at most 600 Food and nothing else.
    static bool CountsAsIncome(const EnemySpawner& spawner);
    /// What a kill pays as the simulator counts it: a mammoth pays its health in Food.
    static Price IncomeOf(const EnemySpawner& spawner);

    // Spawner strengths

    /// Spawners that guard an obstacle. The game learns it when they start, which in a scene opened for editing they
    /// never do, so the scene's lists tell.
    static std::set<const EnemySpawner*> Protectors();

    /// Writes the land spawners of the minute from the hero's values, if `allowSceneWrites` is on.
    void SetSpawnerDataForCurrentMinute(int minute, double dpsAtCurrentMinute);
    /// The same for the spawners fought from the boat.
    void SetWaterSpawnerDataForCurrentMinute(int minute);

    // Saves

    /// Removes the saved states of the ports and bridges of the loaded scenes, so that each starts as authored.
    void ClearBridgeAndPortSaves();

    // Scripts

    void ExportGsImpactsFromSheets();
    void BuildCurrencyFlowPlots(bool groupByBrackets);
    /// Runs a script of the report folder to its end; what goes wrong is logged, never thrown.
    void RunPythonScript(const std::string& scriptPath) const;
    /// The same for any script and interpreter; the upgrade simulator draws its report with it.
    static void RunScript(const std::string& interpreter, const std::filesystem::path& script);
    /// Starts a script and returns at once; a time-out of 0 or less lets it run as long as it likes.
    void RunPythonScriptAsync(const std::string& scriptPath, int timeoutMs, bool groupByBrackets) const;
    /// The report folder in the data folder, with our scripts in it.
    static std::string ReportFolder();

    // Reports

    /// Writes where the currency came from and went, in periods of that many minutes, into the report folder's
    /// out.csv, and draws it. Throws std::invalid_argument for a period below 1.
    void WriteDownCurrencyFlowToCSV(Currency currency, int periodSize);

    // The scene income audit

    void PrintItemsPerAgeCombined();
    void PrintResourcesPerAgeCurrencyCombined();
    void PrintItemsPerAgeTypeTagCombined();
    void PrintResourcesPerAgeTotalsCombined();
    void PrintAllResourcesSceneVsSimulator();
    void PrintAllResourceSourcesSim();
    void PrintAllResourceSourcesScene();
    void FillSpawnersByRewardCurrency(Currency currency);
    void FillItemDropSpawnersByAge(Age age);

    const std::vector<ObstacleSim>& Obstacles() const { return obstacles; }
    const std::vector<ItemIncomeSource>& ItemIncomeSources() const { return itemIncomeSources; }
    const MinutesSpawnersDict& SpawnersDict() const { return spawnersDict; }
    const MinutesSpawnersDict& WaterSpawnersDict() const { return waterSpawnersDict; }
    const EnemySpawnersList& SpawnersWithReward() const { return spawnersWithReward; }
    const EnemySpawnersList& ItemDropSpawnersByAge() const { return itemDropSpawnersByAge; }
    /// The paths of the spawners that the two fillers listed, for the tool runner to print.
    std::vector<std::string> SpawnersWithRewardPaths() const;
    std::vector<std::string> ItemDropSpawnersByAgePaths() const;

    bool useSpawnerItemPresets = true;
    bool useSpawnerObstaclePresets = true;
    /// If false, the simulator does not change the scene's spawners.
    bool allowSceneWrites = false;
    std::string pythonInterpreterPath = "/usr/bin/python3";
    Asset<EconomySimulatorRows> builtInRows;

    /// Damage per second on foot and from the boat.
    double dps = 0, dpsWater = 0;
    double health = 0, regen = 0, defence = 0, lifeSteal = 0;
    double healthWater = 0, regenWater = 0, defenceWater = 0;

    /// The factors of a currency's income and spending.
    struct CurrencyMultiplier {
        double add = 1, waste = 1;
    };
    /// Wood, Food, Stone, Copper, Iron, Scroll, Gold, Coal and Oil; People has none, which counts as 1.
    struct CurrencyMultiplierMap : OrderedMap<Currency, CurrencyMultiplier> {
        CurrencyMultiplierMap();
    };

    // The run's state, shared by every instance, so one run at a time.

    static inline Global<WalletSim> wallet;
    /// Each currency's log, from its first movement on.
    static inline Global<OrderedMap<Currency, std::vector<Transaction>>> transactions;
    static inline Global<CurrencyMultiplierMap> CurrencyMultipliers;
    /// The simulated minute.
    static inline int GlobalMin = 0;
    /// The simulated seconds at the start of the step.
    static inline float globalSec = 0;
    /// The seconds that one step stands for.
    static inline int StepSeconds = 1;

    /// The run's clock, "[minutes:seconds]".
    static std::string GlobalTime();

    /// The names of the projects that a run paid for, by kind.
    std::set<std::string> statsProjectSet, waterStatsProjectSet, itemsProjectSet, researchProjectSet;

private:
    using AgeCurrencyIncome = std::map<Age, std::map<Currency, double>>;
    using AgeItemIncome = std::map<Age, std::map<std::pair<ItemType, ItemSetTag>, double>>;

    AgeCurrencyIncome GetSceneObstacleIncomePerMinuteByAgeCurrencyShifted() const;
    AgeCurrencyIncome GetSimObstacleIncomePerMinuteByAgeCurrencyShifted();
    std::map<Age, double> GetSimItemsIncomePerMinuteByAge();
    AgeItemIncome GetSceneItemsIncomePerMinuteByAgeTypeTagShifted() const;
    AgeItemIncome GetSimItemsIncomePerMinuteByAgeTypeTag();
    std::map<Age, double> GetSceneResourcesIncomePerMinuteByAgeShiftedTotal() const;
    std::map<Age, double> GetSimResourcesIncomePerMinuteByAgeShiftedTotal();

    std::vector<ObstacleSim> obstacles;
    std::vector<ItemIncomeSource> itemIncomeSources;
    MinutesSpawnersDict spawnersDict, waterSpawnersDict;
    EnemySpawnersList spawnersWithReward, itemDropSpawnersByAge;
};
