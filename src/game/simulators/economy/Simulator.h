#pragma once

#include "engine/base/Global.h"
#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "game/simulators/economy/PeriodInfo.h"
#include "game/simulators/economy/WalletSim.h"
#include "game/types/Ages.h"
#include "game/types/Currencies.h"
#include "game/types/Items.h"
#include "game/types/Price.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

class BoatStats;
class BuildableBuilding;
class BuildingProject;
class EnemySpawner;
class EpochQuestProject;
class Factory;
class House;
class Item;
class ItemLevelUpProject;
class Mine;
class MineUpgradeProject;
class PlayerStats;
class Project;
class Research;
class ResearchLevelUpProject;
class ResearchesConfig;
class Stat;
class StatLevelUpProject;
class StatModifier;
class UpgradeFactoryProject;

/// Whether a factory's deal runs while the player is in the game or while away.
NAMED_ENUM(SessionPart, Online, Offline);
NAMED_ENUM(FactoryUpgradeState, Upgrading, NotUpgrading);
NAMED_ENUM(EpochState, Unfinished, Finished);

/// One obstacle's income, open from a minute on.
struct ObstacleSim {
    static void Describe(Fields<ObstacleSim>& fields);

    Currency currencyType = Currency::Food;
    double incomePerMinute = 0;
    double openOnMinute = 0;
    /// The kills a minute of the spawner that pays it, on the first of its rows; none for a built-in row.
    double kills = 0;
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

    /// One stat of a run: the game's stat at a simulated level, with modifiers of the run's own.
    class StatInfo : public std::enable_shared_from_this<StatInfo> {
    public:
        using Modifiers = std::vector<std::shared_ptr<StatModifier>>;

        explicit StatInfo(Stat& stat);

        double GetValueByLevel() const;
        /// Without the run's modifiers.
        double GetCleanValueByLevel() const;
        /// At level 1, the percentages compounding.
        double GetValueByLevel1() const;
        /// At the current level with these in place of the run's, the percentages compounding.
        double GetValueWithAnotherModifiers(const Modifiers& anotherModifiers) const;
        void ClearAllModifiersBySource(std::string_view source);
        /// Unchecked against `maxLevel`.
        void UpgradeStat() { ++level; }
        PriceSim GetCostByLevel() const;
        std::shared_ptr<StatLevelUpProject> GetProject(float weight, bool isBoat);

        Ref<Stat> stat;
        int level = 0;
        /// The stat's; nothing checks against it.
        int maxLevel;
        Modifiers modifiers;

    private:
        /// The balance value at a level, which the run asks for many times a step.
        double CleanAt(int atLevel) const;

        mutable int cachedLevel = -1;
        mutable double cachedValue = 0;
    };
    using StatsDict = OrderedMap<StatType, std::shared_ptr<StatInfo>>;
    using ItemsByKind = std::map<ItemKey, std::shared_ptr<Item>>;

    NESTED_ENUM(BotState, Free, SavingUpForProject);
    /// The columns of the per-minute report.
    NESTED_ENUM(ColumnGroup, All, Resources, CombatStats, Equipment, WaterStats, Research, Stats);
    /// A column of the per-minute report: its header and the text of its cell.
    struct Column {
        std::string header;
        std::function<std::string(const PeriodInfo& period)> getter;
    };

    // A run

    /// The land stats that a run keeps and may level.
    static constexpr std::array availableStats = {
        StatType::Attack,    StatType::CritChance, StatType::CritDamage, StatType::HealthRegeneration,
        StatType::MoveSpeed, StatType::Health,     StatType::Defence,    StatType::LifeSteal};
    static constexpr std::array availableWaterStats = {StatType::Attack, StatType::MoveSpeed, StatType::Health,
                                                       StatType::GunsAmount};
    /// Kept so that incomes scale by them, never levelled.
    static constexpr std::array availableIncomeStats = {
        StatType::FoodIncome,   StatType::StoneIncome, StatType::WoodIncome,
        StatType::CopperIncome, StatType::IronIncome,  StatType::ScrollIncome,
        StatType::GoldIncome,   StatType::CoalIncome,  StatType::OilIncome};
    /// The minutes at which the potential health per fight rises a rank.
    static constexpr std::array PotentialHpCapMinuteThresholds = {90,   511,  931,  1772, 2193, 2613, 3034,
                                                                  3454, 3875, 4295, 4716, 5136, 5557, 5977,
                                                                  6398, 6818, 7239, 7659, 8080, 8500};
    static constexpr double PotentialHpMinCap = 400.0, PotentialHpMaxCap = 10000.0;
    static constexpr int PotentialHpReportMinute = 8500;
    static constexpr double defaultMult = 1;
    /// The factor of a stat project's weight; 1 for a stat without one.
    static inline const std::map<StatType, double> StatWeightMultipliers = {{StatType::Attack, defaultMult},
                                                                            {StatType::Health, defaultMult},
                                                                            {StatType::HealthRegeneration, defaultMult},
                                                                            {StatType::Defence, defaultMult},
                                                                            {StatType::MoveSpeed, defaultMult}};

    /// Replays a bot player for `minTimer` minutes (0: to a minute past the last spawner's) in steps of
    /// `stepSeconds`, with the items and researches of ages up to `maxAge`.
    void Simulate(float minTimer, bool DebugOn, int stepSeconds, Age maxAge);
    /// The seconds until the step's income covers the price; 0 when the wallet does, infinite when a missing
    /// currency has no income.
    double GetTotalSeconds(const PriceSim& buildPrice, const WalletSim& wallet,
                           const PeriodIncome& playerPeriodIncome) const;
    static double GetWeight(float weight) { return 1 / weight; }
    /// Marks the quest finished and moves the simulated age on.
    void FinishEpoch(EpochQuestProject& epochQuest);
    /// Adds one item, or one to the stock of an owned kind.
    void GetItem(ItemType type, Age age, ItemSetTag tag);
    void GetItem(const ItemKey& key);

    /// Every project of the component, and those that the bot may choose now.
    std::vector<std::shared_ptr<Project>> AllProjects() const;
    std::vector<std::shared_ptr<Project>> GetAllProjects() const;
    static int HowManyFactoriesWithRes(Currency currency);
    /// The houses, factories and epoch quests of the design's first sketch; no run offers them unless this fills
    /// them in.
    void FillProjects();
    void CheckConstructionQueue();
    void CheckConstructions();
    void CheckUpgrades();
    std::vector<std::shared_ptr<UpgradeFactoryProject>> GetAvailableFactoryLevelUpProjects() const;
    static bool IsAnyResourceInCostProducedByFactory(const std::vector<CostSim>& costs);
    static std::map<Currency, double>
    CalculateAverageWorkerSecondsPerUnitResource(const std::vector<std::shared_ptr<Factory>>& factories,
                                                 SessionPart type);
    /// Of the open obstacles.
    double GetPlayerIncomePerSecond(Currency resourceType) const;

    static double GetPotentialHpPerFightCapByMinute(int minute);
    static double GetPotentialHpEatPercentByMinute(int minute);

    // The hero's model

    double CalculateDPS() const;
    double CalculateDPSImpact(StatType statType, std::string_view source);
    double CalculateWeaponFlatAttackImpact() const;
    double CalculateResearchImpactByAgeStat(Age unlockAge, StatType statType) const;
    double CalculateCritResearchImpact();
    double GetResearchValue(std::string_view researchId) const;
    int GetResearchLevel(std::string_view researchId) const;
    double GetResearchValueByAgeStat(Age unlockAge, StatType statType) const;
    int GetResearchLevelByAgeStat(Age unlockAge, StatType statType) const;
    /// 100 while consumption stays within the earnings.
    static double IntegrityPercent(double earned, double consumed);
    static double GetBaseValueForStat(StatType statType);
    static double GetAttackLevelUpCost(int lvl);
    static double GetAttackPower(int lvl);
    double GetMainStatTotalValue(const Item& item) const;
    static double GetWeaponFlatAttackBonus(const Item* weapon);
    double GetItemsConsumedByAge(Age age) const;
    double SumItemsByAge(Age age) const;

    // The per-minute report

    /// Writes every `step`-th record of the last run, with the columns of the group, to the report folder's
    /// out.csv, and draws it with Test.py. Throws std::invalid_argument for a step below 1.
    void WriteDownMinuteStatsToCSV(int step, ColumnGroup columnGroup);
    std::vector<Column> GetColumnsForGroup(ColumnGroup group) const;
    static const std::vector<Column>& ColumnsOf(ColumnGroup group);

    // The age schedule

    /// The age number of a simulated minute, 0 to 12; 12 has no `Age`.
    static int GetAgeByMin(int min);
    /// The age of the minute before.
    static int GetAgeByMinShifted(int minute);

    // Input builders

    void FillResearches();
    void FillMines();

    void FillObstacleListFromSpawners();
    void FillObstacleList();
    void FillItemIncomeListFromSpawners();
    void FillItemIncomeList();
    /// The built-in item rows that open before the minute.
    void AddBuiltInItemRows(int before);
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
    /// Bosses get more health for the hero's damage, and hit with a share of the hero's health.
    static bool IsBossClass(const EnemySpawner& spawner, const std::set<const EnemySpawner*>& protectors);

    /// Writes the land spawners of the minute from the hero's values, if `allowSceneWrites` is on.
    void SetSpawnerDataForCurrentMinute(int minute, double dpsAtCurrentMinute);
    /// The same for the spawners fought from the boat.
    void SetWaterSpawnerDataForCurrentMinute(int minute);

    // Diagnostics

    /// A point inside an age, as a share of its length.
    NESTED_ENUM(EpochPercent, P0 = 0, P25 = 25, P50 = 50, P75 = 75, P100 = 100);
    /// Runs once as given, then once for each currency with its income factor at `addMultiplier`, and logs how the
    /// last minute's damage and health compare with the first run's.
    void RunIncomeImpactSweep(float minTimer, bool DebugOn, int stepSeconds, Age maxAge, double addMultiplier);
    /// Logs what each currency earned in the last run at that point of the age, and over the window before it.
    void DebugResourcesRPMAt(Age epoch, EpochPercent percent, int rpmWindowMinutes);
    /// The first and last minute of the age in the run's schedule.
    static std::pair<int, int> GetEpochBounds(Age epoch);
    /// The Food that the hero's fights earn a second of the run, before the income stat: a share of his time at his
    /// damage, more on the later islands.
    static double FightFoodPerSecond(double dps, int second);
    /// After a run of a location that carries the ages on (`sceneRowsFrom`): for each of its ages, from the age's
    /// first minute and from the minute of each later group, what the quick groups standing then pay a minute, a
    /// unit as often as each stands again paying its health, beside the fights' Food a minute of the run over the
    /// stretch that a player plays on from there. Logs the table, and an error for a stretch whose groups pay less
    /// than the floor.
    void PrintFarmSupply();

    // Saves

    /// Removes the saved states of the ports and bridges of the loaded scenes, so that each starts as authored.
    void ClearBridgeAndPortSaves();

    // Scripts

    void ExportGsImpactsFromSheets();
    void BuildCurrencyFlowPlots(bool groupByBrackets);
    /// Runs a script of the report folder to its end; what goes wrong is logged, never thrown.
    void RunPythonScript(const std::string& scriptPath) const;
    /// Starts a script and returns at once; a time-out of 0 or less lets it run as long as it likes.
    void RunPythonScriptAsync(const std::string& scriptPath, int timeoutMs, bool groupByBrackets) const;
    /// The report folder in the data folder, with our scripts in it.
    static std::string ReportFolder();
    /// Copies our scripts into the report folder, leaving alone those that a designer has put or changed there.
    static void ProvideScripts();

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
    /// The minute from which the scene's spawners pay. A location that carries the ages on from a later one opens
    /// nothing before it, so the built-in rows that open earlier stand in for the locations that come first. Its
    /// obstacles of earlier minutes carry those rows on after the prestige: they pay from this minute, and their own
    /// minute is the age whose rows they are.
    int sceneRowsFrom = 0;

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
    /// The run's clock and counters, which start again with the engine, so no run reads an earlier one's.
    struct RunClock {
        /// The simulated minute.
        int GlobalMin = 0;
        /// The simulated seconds at the start of the step.
        float globalSec = 0;
        /// The seconds that one step stands for.
        int StepSeconds = 1;
        /// The age number of the simulated minute, which an epoch quest raises.
        int age = 0;
        /// A debug run traces merges, mine levels and epochs as warnings: they stand out, yet fail no tool run.
        bool DebugOn = false;
        /// Stat projects completed in the run.
        int statsUpgradeAmount = 0;
    };
    static inline Global<RunClock> run;

    /// The run's clock, "[minutes:seconds]".
    static std::string GlobalTime();

    // The buildings, shared by every instance; the finished ones and the queue outlast a run.

    static inline Global<std::vector<std::shared_ptr<House>>> availableHouses;
    static inline Global<std::vector<std::shared_ptr<Factory>>> availableFactories;
    static inline Global<std::vector<std::shared_ptr<BuildableBuilding>>> buildingUnderConstruction;
    static inline Global<std::vector<std::shared_ptr<Factory>>> factoriesUnderUpgrading;
    static inline Global<std::vector<std::shared_ptr<BuildableBuilding>>> constructionQueue;

    /// The names of the projects offered in a run, by kind.
    std::set<std::string> statsProjectSet, waterStatsProjectSet, itemsProjectSet, researchProjectSet;

    Asset<PlayerStats> playerStats;
    Asset<BoatStats> waterStats;
    Asset<ResearchesConfig> researchesConfig;

    // The bot's weights: a smaller one makes a project more attractive.

    float researchWeight = 0.5f;
    float itemWeight = 1.5f;
    float equippedWeaponItemWeightMultiplier = 0.33f;
    float epochQuestWeight = 10, houseWeight = 7, factoryWeight = 7, factoryUprageWeight = 2, statWeight = 1;
    /// Items give only their key stat.
    bool onlyKeyStatFromItems = true;
    Age maxAllowedAgeLimit = Age::WW2Age;

    // The run's state, for the reports and the tests

    StatsDict statsDict, waterStatsDict;
    /// Items of each kind in stock, fractional while they accrue.
    std::map<ItemKey, double> inventory;
    ItemsByKind inventorySlots;
    std::map<ItemKey, int> itemsConsumedByItem;
    std::map<Age, double> totalItemsEarnedByAge;
    double bronzeCount = 0;
    std::shared_ptr<Item> currentWeapon, currentShield, currentShoes, currentArmor;
    std::shared_ptr<Project> currentProject;
    BotState botState = BotState::Free;
    std::vector<PeriodInfo> runInfo;
    /// A research in play, with the id it has in the table.
    struct ResearchEntry {
        std::string id;
        Ref<Research> research;
    };
    std::vector<ResearchEntry> researchList;
    /// The first stat research of each age and stat.
    std::map<std::pair<Age, StatType>, Ref<Research>> researchByAgeStat;
    std::vector<std::shared_ptr<Mine>> AllMines;
    int workerSecondsPerEpoch = 0;
    /// The run has passed `sceneRowsFrom` and its prestige.
    bool isPrestiged = false;
    double savedWorkerSeconds = 0;

    double attackValue = 0, critChanceValue = 0, critDamageValue = 0;
    double attackWaterValue = 0, critChanceWaterValue = 0, critDamageWaterValue = 0;

    /// Filled by FillProjects alone.
    std::vector<std::shared_ptr<BuildingProject>> buildingProjects;
    std::vector<std::shared_ptr<UpgradeFactoryProject>> upgradeFactoryProjects;
    std::vector<std::shared_ptr<EpochQuestProject>> epochQuestsProjects;
    std::vector<std::shared_ptr<Factory>> allFactories;
    std::shared_ptr<EpochQuestProject> epochQuest;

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

    /// The values of the hero that a run works on.
    struct Hero {
        double dps, dpsWater, health, regen, defence, lifeSteal, healthWater, regenWater, defenceWater;
    };
    Hero GivenHero() const;
    void SetHero(const Hero& hero);
    /// One step of a run at `second`.
    void Step(int second);
    /// At `sceneRowsFrom` the hero leaves the earlier location as the game's prestige takes him: stat levels, the
    /// wallet, the bag's items and the earlier location's income are lost; what the game keeps (researches, mines,
    /// buildings) stays.
    void Prestige();
    void GetGiftByMinute(int min);
    void FarmItems();
    PeriodIncome& GetPlayerIncome(PeriodIncome& periodIncome);
    std::shared_ptr<Project> GetNextProject(const PeriodIncome& playerPeriodIncome,
                                            const std::vector<std::shared_ptr<Project>>& projects) const;
    void AllocateResourcesForProject(PriceSim& buildPrice, std::string_view source);
    void OfferProjects();
    void RunBot(const PeriodIncome& income);
    void RecordMinute(int minute);
    double IncomeFactor(Currency currency) const;
    void TryMerge(const ItemKey& key);

    void GetStatsValues();
    void GetWaterStatsValues();
    void GetBestEquip();
    void ClearAllItemModifiers();
    void EquipCurrentItems();
    double CalculateDPSWithoutBaseStat(StatType statType) const;
    double CalculateDPSWithoutSource(StatType statType, std::string_view source);
    double Value(StatType type) const;

    bool HasPercentInResearchId(std::string_view token) const;
    std::vector<Column> AdjustAttackResearchHeaders(const std::vector<Column>& columns) const;

    std::vector<ObstacleSim> obstacles, availableObstacles;
    std::vector<ItemIncomeSource> itemIncomeSources, availableItemIncomeSources;
    std::vector<std::shared_ptr<Mine>> availableMines;
    /// The kinds owned, in the order they came; `inventorySlots` finds them.
    std::vector<ItemKey> slotOrder;
    /// The candidates of the step.
    std::vector<std::shared_ptr<MineUpgradeProject>> mineUpgradeProjects;
    std::vector<std::shared_ptr<StatLevelUpProject>> statsLevelUpProjects, waterStatsLevelUpProjects;
    std::vector<std::shared_ptr<ItemLevelUpProject>> itemLevelUpProjects;
    std::vector<std::shared_ptr<ResearchLevelUpProject>> researchProjectList;
    /// How far the names of the offered projects have been noted.
    int offeredResearchAge = -1;
    std::size_t offeredItemCount = 0;
    /// The potential health added by fights, the run's diagnostic.
    struct PotentialHp {
        double health = 0, dynamic = 0, minCap = 0, maxCap = 0;
    };
    PotentialHp potentialHp;
    std::optional<PotentialHp> potentialHpAt8500;
    MinutesSpawnersDict spawnersDict, waterSpawnersDict;
    EnemySpawnersList spawnersWithReward, itemDropSpawnersByAge;
};
