#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "game/types/Elements.h"
#include "game/types/Ids.h"
#include "game/types/Items.h"
#include "game/types/Stats.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ElementalUpgradesCatalogue;
class EnemySpawner;
class PlayerStats;
class Stat;

/// The hero mode's upgrade simulator. It plays a greedy player second by second on its own light copies of the
/// game's objects (stats, gloves, rings, elementies, elemental upgrades, the altar), records each minute, and writes
/// the strengths of each minute's spawners from the simulated hero. Nothing in the game starts it: the designers call
/// it through the tool runner (docs/tools.md) with the elemental location open for editing.
class UpgradeStatsSimulator : public Component {
public:
    static void Describe(Fields<UpgradeStatsSimulator>& fields);

    /// "None" for no choice of a kind, and for an open slot count of 0.
    static constexpr int noAmount = std::numeric_limits<int>::max();

    template <class List, class T>
    static bool Contains(const List& list, const T& value) {
        return std::ranges::find(list, value) != std::ranges::end(list);
    }

    // Records of one run

    struct EnemySpawnersList {
        std::vector<Ref<EnemySpawner>> spawners;
    };
    using MinutesSpawnersDict = OrderedMap<int, EnemySpawnersList>;

    /// An elemental upgrade as the simulator levels it.
    struct SimpleElementalUpgrade {
        using ValueFunc = std::function<double(double baseValue, int level)>;
        using PriceFunc = std::function<double(double basePrice, int level)>;

        StatType statType = StatType::Attack;
        ModifierType modifierType = ModifierType::FlatAddBefore;
        ElementalUpgradeID id;
        int level = 0;
        int maxLevel = 0;
        double baseValue = 0;
        ValueFunc valueFunc;
        double basePrice = 0;
        PriceFunc priceFunc;
        ElementType elementType = ElementType::Fire;

        bool IsMaxLevel() const { return level >= maxLevel; }
        double GetCurrentValue() const { return valueFunc(baseValue, level); }
        /// Of the next level.
        double GetCurrentPrice() const { return priceFunc(basePrice, level + 1); }
    };
    using UpgradeModel = std::shared_ptr<SimpleElementalUpgrade>;

    /// One hero stat at a simulated level, with the elemental upgrades attached to it.
    struct StatInfo {
        const Stat* stat = nullptr;
        int level = 0;
        std::vector<UpgradeModel> modifiers;

        /// The game stat's value at the level, the attached upgrades added: flat ones before, percentages of the
        /// bare value, flat ones after.
        double GetValueByLevel() const;
        /// The summed values of the attached upgrades of that kind; -1 when none is of that kind.
        double GetExactModifierValue(ModifierType type) const;
        /// Of the next level, in the first currency of its price.
        double GetCostByLevel() const;
        /// Whether the upgrade window sells its levels.
        bool IsOnSale() const;
        /// At the stat's last level, past which the game sells none.
        bool IsAtCap() const;
    };

    /// The purse and its counters. Only gold has operations; the rest the simulator moves by hand, unclamped.
    struct WalletSimulator {
        double coins = 0, totalCoins = 0, spendOnStats = 0, spendOnPetsAttackStats = 0, spendOnPlayerAttackStats = 0;
        double firstGenMetaCoins = 0, secondGenMetaCoins = 0, thirdGenMetaCoins = 0;
        double totalFirstGenMetaCoins = 0, totalSecondGenMetaCoins = 0, totalThirdGenMetaCoins = 0;
        double firstGenSpendOnGloves = 0, secondGenSpendOnGloves = 0, thirdGenSpendOnGloves = 0;
        double firstGenSpendOnRings = 0, secondGenSpendOnRings = 0, thirdGenSpendOnRings = 0;
        double firstGenSpendOnStats = 0, secondGenSpendOnStats = 0, thirdGenSpendOnStats = 0;
        double firstGenObstacleTotalIncome = 0, firstGenEmblemBossesTotalIncome = 0;
        double secondGenObstacleTotalIncome = 0, secondGenEmblemBossesTotalIncome = 0;
        double secondGenMetaCoinsFromConvert = 0;
        double firstGenDoubloons = 0, totalFirstGenDoubloons = 0, secondGenDoubloons = 0, totalSecondGenDoubloons = 0;
        double thirdGenDoubloons = 0, totalThirdGenDoubloons = 0;

        double GetCoinsAmount() const { return coins; }
        double GetTotalCoinsAmount() const { return totalCoins; }
        /// Throws std::out_of_range for a negative amount.
        void AddCoins(double value, std::string_view source, int min, bool withOutTotal = false);
        /// Throws std::out_of_range for a negative amount; may leave the purse below 0.
        void SpendCoins(double value, std::string_view source, int min);
    };

    struct StatSimulationInfo {
        const Stat* stat = nullptr;
        StatType statType = StatType::Attack;
        int level = 0;
        /// Kept by value: a save is made from the record after the run's stats are gone.
        bool onSale = false;
    };
    struct StatsInfo {
        std::vector<StatSimulationInfo> statsInfo;
    };

    /// An income source that opens at a minute: obstacle or emblem-boss coins, or doubloons.
    struct SimpleRes {
        SimpleRes(int openOnMinute, int gen, float resPerMin)
            : gen(gen), resPerMin(resPerMin), openOnMinute(openOnMinute) {}
        SimpleRes(int openOnMinute, int gen, int resPerMin)
            : SimpleRes(openOnMinute, gen, static_cast<float>(resPerMin)) {}

        int gen = 1;
        float resPerMin = 0;
        int openOnMinute = 0;
    };

    /// One emblem boss's income, for the designers' set-ups; the run takes its bosses from the schedule instead.
    struct SimpleBossIncomeData {
        void SetData(int newOpenOnMinute, int newGen, float newSumMetaIncome, int newIslandIndex) {
            openOnMinute = newOpenOnMinute;
            gen = newGen;
            sumMetaIncome = newSumMetaIncome;
            islandIndex = newIslandIndex;
        }

        int gen = 0;
        int openOnMinute = 0;
        float sumMetaIncome = 0;
        int islandIndex = 0;
    };

    struct SimpleElementy {
        int tier = 0;
        int gen = 1;
        /// The designers' notes on a set-up's elementie; the run reads none of them.
        bool isThisCounterType = false;
        float dps = 0;
        int timeOfAdding = 0;
        int slotNumber = 0;
        int level = 1;

        void SetData(int newTier, int newGen);
        double GetCleanPower() const;
        double GetLevelUpCost() const;
        /// What the levels above the first cost.
        double CumSumUpgradeCost() const;
    };

    struct SimpleAltar {
        int level = 1;
        int exp = 0;

        double GetKorvathPower() const;
        /// Rises as many levels as the experience reaches.
        void AddExperience(int expToAdd);
    };

    /// A glove or a ring.
    struct SimpleEquipment {
        explicit SimpleEquipment(KorvathItemType kind) : kind(kind) {}

        KorvathItemType kind;
        int gen = 0;
        ItemRarity rarity = ItemRarity::Common;
        int level = 1;
        int maxLevel = 1;

        void SetData(int newGen, ItemRarity newRarity);
        bool IsMaxLevel() const { return level == maxLevel; }
        /// In element coins, of the next level.
        double GetUpgradeCost() const;
        double CumSumUpgradeCost() const;
        /// The element whose price and bonus curves the generation uses.
        ElementType CostElement() const;
        ElementType BonusElement() const;
    };
    struct SimpleGloves : SimpleEquipment {
        SimpleGloves() : SimpleEquipment(KorvathItemType::Glove) {}

        /// Attack points up to Uncommon; from Rare on a factor of the attack.
        double GetAttackBonus() const;
        double GetElementalElementieCoef() const;
        double GetGlovesElementPower() const;
    };
    struct SimpleRing : SimpleEquipment {
        SimpleRing() : SimpleEquipment(KorvathItemType::Ring) {}

        /// The factor of the elementies' damage.
        double GetBonus() const;
    };

    /// The gloves or rings of one element. Items are shared, so the actual item outlives its removal from the list.
    template <class Item>
    struct EquipmentSetup {
        std::shared_ptr<Item> actual;
        std::vector<std::shared_ptr<Item>> all;
        /// Declared for the element, but the inventory leaves it at its default.
        ElementType elementType = ElementType::Fire;

        /// Becomes the actual item when the set-up is empty or it is of a strictly higher rarity.
        void Add(std::shared_ptr<Item> item);
    };
    using GlovesSetup = EquipmentSetup<SimpleGloves>;
    using RingsSetup = EquipmentSetup<SimpleRing>;

    struct ElementieSetup {
        std::vector<std::shared_ptr<SimpleElementy>> allElementies;
        ElementType elementType = ElementType::Fire;

        void Add(std::shared_ptr<SimpleElementy> elementie) { allElementies.push_back(std::move(elementie)); }
        /// The strongest first, equals in arrival order, at most that many.
        std::vector<std::shared_ptr<SimpleElementy>> GetActualOnes(int elementiesMaxAmount) const;
    };

    /// What the three inventories share: a set-up for each element, in the order that lists of actual items follow,
    /// and the purse that pays their levels and takes their refunds. Items enter at the lowest rank and merge at once.
    template <class Derived, class Setup>
    class SetupInventory {
    public:
        void Init(std::shared_ptr<WalletSimulator> wallet);
        /// A lowest-rank item of the first generation for each base element.
        void AddCommon(int floor);
        void AddCommon(ElementType element, int floor);
        /// A lowest-rank item of the second generation for each second-generation element.
        void AddCommon2gen();
        void AddCommon2gen(ElementType element);
        /// A first-generation item of rank 2 (a Rare glove or ring, a tier-2 elementie), unmerged.
        void AddFloor2Gift(ElementType element);

        const std::shared_ptr<Setup>& SetupOf(ElementType element) const { return setups.At(element); }
        const OrderedMap<ElementType, std::shared_ptr<Setup>>& Setups() const { return setups; }

    protected:
        OrderedMap<ElementType, std::shared_ptr<Setup>> setups;
        std::shared_ptr<WalletSimulator> wallet;

    private:
        void AddNew(ElementType element, int gen, int mergeGen);
    };

    /// The gloves or rings of every element, merged by threes and combined by pairs.
    template <class Item>
    class EquipmentInventory : public SetupInventory<EquipmentInventory<Item>, EquipmentSetup<Item>> {
    public:
        using Setup = EquipmentSetup<Item>;

        /// Three items of a rank make one of the next, levelled with what the three had cost.
        void TryMerge(Setup& setup, ElementType element);
        /// Two items of a rank make a second-generation one of the same rank in the element's child.
        void TryCombine(Setup& setup, ElementType element);
        /// Levels the item with the sum while it lasts; returns the rest.
        double TryMaxUpgradeAfterMerge(Item& item, double sum);
        /// The actual item of each set-up of the floor, in set-up order.
        std::vector<std::shared_ptr<Item>> GetActual(int floor) const;
        /// The holdings of the floor's reference element, in Common items.
        int GetActualAmount(int floor) const;

    private:
        friend SetupInventory<EquipmentInventory, Setup>;

        static std::shared_ptr<Item> NewItem(int gen, int rarity);
        /// The set-up's element alone decides the generation of what it merges into.
        void MergeNew(Setup& setup, ElementType element, int) { TryMerge(setup, element); }
        double& SpendCounter(int gen) const;
    };
    using GlovesInventory = EquipmentInventory<SimpleGloves>;
    using RingsInventory = EquipmentInventory<SimpleRing>;

    class ElementieInventory : public SetupInventory<ElementieInventory, ElementieSetup> {
    public:
        void TryMergeElementies(ElementieSetup& setup, int gen);
        void TryCombineElementie(ElementieSetup& setup, ElementType element);
        /// Levels without a cap; the rest is lost.
        double TryMaxUpgradeAfterMerge(SimpleElementy& elementie, double sum);
        std::vector<std::shared_ptr<SimpleElementy>> GetActual(int elementieSlots, int floor) const;
        std::vector<std::shared_ptr<SimpleElementy>> GetActualPlayerParty(int floor, int maxSlots) const;
        double GetDPSActuals(int floor, int maxSlots, double flatBonus) const;
        /// The holdings of the floor's reference element in tier-0 elementies, per slot; 0 without a slot.
        int GetActualAmount(int elementieSlots, int floor) const;

    private:
        friend SetupInventory<ElementieInventory, ElementieSetup>;

        static std::shared_ptr<SimpleElementy> NewItem(int gen, int tier);
        void MergeNew(ElementieSetup& setup, ElementType, int gen) { TryMergeElementies(setup, gen); }
    };

    /// What the hero owned at one minute. The set-ups are shared with the inventories: later changes show through.
    struct ItemInfo {
        int min = 0;
        std::shared_ptr<GlovesSetup> actualGlovesSetup;
        std::shared_ptr<ElementieSetup> actualElementySetup;
        std::shared_ptr<RingsSetup> actualRingsSetup;
    };

    /// A glove or ring of a record, by value, as a save holds it.
    struct HeldEquipment {
        KorvathItemType kind = KorvathItemType::Glove;
        ElementType element = ElementType::Fire;
        int gen = 1;
        ItemRarity rarity = ItemRarity::Common;
        int level = 1;
        bool isWorn = false;

        bool operator==(const HeldEquipment&) const = default;
    };
    struct HeldElementie {
        ElementType element = ElementType::Fire;
        int gen = 1;
        int tier = 0;
        int level = 1;

        bool operator==(const HeldElementie&) const = default;
    };

    /// One whole minute of a run, as the report writes it.
    struct PeriodInfo {
        float minute = 0;
        double dps = 0, playerDps = 0, petDPS = 0;
        std::shared_ptr<GlovesSetup> actualGlovesSetup;
        std::shared_ptr<ElementieSetup> actualElementySetup;
        double goldAmount = 0, totalGold = 0, spendOnStats = 0;
        double firstGenCoins = 0, firstGenCoinsTotal = 0, secondGenCoins = 0, secondGenCoinsTotal = 0;
        double thirdGenCoins = 0, thirdGenCoinsTotal = 0;
        StatsInfo statsInfo;
        double statsUpgradeAmount = 0, spendOnPlayerAttackStats = 0, spendOnPetsAttack = 0;
        double firstGenStatsSpend = 0, firstGenGlovesSpend = 0, firstGenRingsSpend = 0;
        double secondGenStatsSpend = 0, secondGenGlovesSpend = 0, secondGenRingsSpend = 0;
        double thirdGenStatsSpend = 0, thirdGenGlovesSpend = 0, thirdGenRingsSpend = 0;
        int actualGen = 0;
        double genPower = 0;
        std::string glovesRarity = "None";
        int glovesLevel = -1;
        double elementieAttackCoef = 0, elementieCritChance = 0, elementieCritDamage = 0;
        int petsMaxAmount = 0;
        double health = 0, regen = 0;
        float farmingShare = 0;
        double glovesAttack = 0;
        std::string elementieTier1 = "None";
        int elementieLevel1 = -1;
        std::string elementieTier2 = "None";
        int elementieLevel2 = -1;
        std::string elementieTier3 = "None";
        int elementieLevel3 = -1;
        double altarAttackFlatValue = 0, altarAttackPercentValue = 0, altarCritChanceValue = 0;
        double altarCritDamageValue = 0, altarHealthFlatValue = 0, altarHealthPercentValue = 0;
        double altarHealthRegenFlatValue = 0, altarHealthRegenPercentValue = 0;
        double firstGenObstacleTotalIncome = 0, firstGenEmblemBossesTotalIncome = 0;
        std::string ringRarity = "None";
        int ringLevel = -1;
        double ringValue = -1;
        double petsAttackValue = 0;
        double secondGenObstacleTotalIncome = 0, secondGenEmblemBossesTotalIncome = 0;
        double secondGenIncomeFromFirstGenConvert = 0;
        double firstGenDoubloons = 0, totalFirstGenDoubloons = 0, secondGenDoubloons = 0;
        double totalSecondGenDoubloons = 0, thirdGenDoubloons = 0, totalThirdGenDoubloons = 0;
        int gloveAmountGen1 = 0, elementyAmountGen1 = 0, ringAmountGen1 = 0;
        int gloveAmountGen2 = 0, elementyAmountGen2 = 0, ringAmountGen2 = 0;
        /// What a save that starts the game at this minute needs, which the report does not write: every elemental
        /// upgrade's level, the altar's level and the experience towards the next, and what the hero owns, by value,
        /// so that later minutes of the run leave them as they were.
        std::vector<std::pair<ElementalUpgradeID, int>> upgradeLevels;
        int altarLevel = 1, altarExp = 0;
        std::vector<HeldEquipment> equipment;
        std::vector<HeldElementie> elementies;

        /// The money and strength values to whole numbers, halves to even, as a record keeps them.
        PeriodInfo& RoundWholeValues();
    };

    // The run

    /// One whole run of `secTimer` seconds; 0 runs to the end of the last spawner minute.
    void Simulate(float secTimer);
    void TryUpgradeGlovesOrRingsOrElementalUpgradeFloor1();
    void TryUpgradeGlovesOrRingsOrElementalUpgradeFloor2();
    /// The attached elemental upgrades to their caps, free of charge; the altar gains the experience. A tool of its
    /// own: the run gives no level free, as the game does not.
    void SetMaxLevelToFirstAltarStats();
    /// The upgrades attached to the simulated stats, stat by stat.
    std::vector<UpgradeModel> GetActualModifiers() const;

    // The schedule

    void PrepareFullResesList();
    void PrepareFullBossesList();
    void PrepareFullDoubloonSourcesList();
    void PrepareSpawnerDict();
    void PrepareElementalUpgradeList();
    void ClearWalletStuff();
    int GetFloorByMinute(int min) const;
    void GetGiftForMinute(int min);
    std::vector<SimpleRes> GetNewResForMinute(int min) const;
    std::vector<SimpleRes> GetNewEmblemBossesForMinute(int min) const;
    std::vector<SimpleRes> GetNewDoubloonsSourceForMinute(int min) const;
    /// Attaches the elemental upgrades of the element that reaches the hero at that minute.
    void AddModifiersByMinute(int min);
    void HarvestTime();
    void ConvertTime();
    /// The second floor's refund of the first generation's gloves, rings and elementies.
    void DisenchantFirstGen();
    /// Writes the design health and attack into the spawners of that minute.
    void SetSpawnerDataForCurrentMinute(int minute, double dpsAtCurrentMinute);
    /// The health of the first spawner of the latest earlier minute that has spawners; -1 for none.
    double GetPreviousMinSpawnerHp(int min) const;

    // The report

    /// Writes every record of the last run into the report folder's out.csv and draws it with Test.py.
    void WriteDownMinuteStatsToCSV();
    /// The report folder: `reportFolderPath`, or the simulators' folder in the data folder.
    std::string ReportFolder() const;
    /// Runs a script to its end in this process's own folder, then writes what it printed and then its errors, each
    /// as a line, to standard output. A script that cannot start throws.
    void RunPythonScript(const std::string& scriptPath) const;

    // The last run, for the report and the tests

    const std::vector<PeriodInfo>& RunInfo() const { return runInfo; }
    const std::vector<ItemInfo>& ItemInfoFloor1() const { return itemInfoFloor1; }
    const std::vector<UpgradeModel>& FullElementalUpgrades() const { return fullElementalUpgrades; }
    const MinutesSpawnersDict& SpawnersDict() const { return spawnersDict; }
    const std::vector<SimpleRes>& DoubloonsFullList() const { return doubloonsForHarvestFullList; }
    const std::vector<SimpleRes>& ResesAvailableList() const { return resesForHarvestAvailableList; }
    WalletSimulator& Wallet() const { return *walletSimulator; }
    SimpleAltar& Altar() { return altar; }
    GlovesInventory& Gloves() { return glovesInventory; }
    RingsInventory& Rings() { return ringInventory; }
    ElementieInventory& Elementies() { return elementieInventory; }
    OrderedMap<StatType, StatInfo>& Stats() { return statsDict; }
    int Minute() const { return minute; }

    Asset<PlayerStats> playerStats;
    Asset<ElementalUpgradesCatalogue> elementalUpgradesConfig;
    std::string pythonInterpreterPath = "/usr/bin/python3";
    /// Empty for the simulators' folder in the data folder.
    std::string reportFolderPath;
    /// The hero of the current second, as the spawner writes read it.
    double health = 0, regen = 0;

private:
    struct Candidates;

    void BuildStats();
    void RunMinuteBlock(int second);
    void BuyWithDoubloons(int buyFloor, double& doubloons);
    /// What the purchases weigh the elementies at: never bought while no slot is open.
    int BuyableElementieAmount(int buyFloor) const;
    void TryBuyGen2Item(double itemCost);
    void GetStatsValues();
    void TryUpgradeWithLowestCost(int floor);
    void TryUpgradeEquipment(int passFloor, double& money);
    void UpgradeStat(StatType statType);
    void UpgradeElementieLevel(SimpleElementy& elementy);
    void UpgradeElementalUpgrade(SimpleElementalUpgrade& upgrade, bool forFree);
    void UpgradeGlovesLevel(SimpleGloves& gloves);
    void UpgradeRingLevel(SimpleRing& ring);
    void RecordMinute(double dps, float farmingShare);
    void RecordHoldings(PeriodInfo& record) const;
    bool IsSecondFloorUpgrade(const SimpleElementalUpgrade& upgrade) const;

    std::vector<PeriodInfo> runInfo;
    std::vector<ItemInfo> itemInfoFloor1;
    std::vector<ElementalUpgradeID> upgradesUsedInSimulator, upgradesUsedInSimulatorOnlySecondFloor;
    std::vector<UpgradeModel> fullElementalUpgrades;
    /// The worn glove itself, so that a record shows the levels bought in its own second; a run does not reset it.
    std::shared_ptr<SimpleGloves> playerActualGloves = std::make_shared<SimpleGloves>();
    MinutesSpawnersDict spawnersDict;
    std::vector<SimpleRes> resesForHarvestFullList, resesForHarvestAvailableList;
    std::vector<SimpleRes> emblemBossesForHarvestFullList, emblemBossesForHarvestAvailableList;
    std::vector<SimpleRes> doubloonsForHarvestFullList, doubloonsForHarvestAvailableList;
    OrderedMap<StatType, StatInfo> statsDict;
    std::shared_ptr<WalletSimulator> walletSimulator = std::make_shared<WalletSimulator>();
    SimpleAltar altar;
    GlovesInventory glovesInventory;
    ElementieInventory elementieInventory;
    RingsInventory ringInventory;
    std::vector<StatType> availableStats;

    int glovesOpenOnMinute = 13;
    int glovesMergeOpenOnMinute = 15;
    /// Each run sets these two.
    int elementiesOpenOnMinute = 30;
    int ringsOpenOnMinute = 150;
    int secondFloorOpenOnMin = 271;

    double elementieCritChance = 0, elementieCritDamage = 2;
    double statsUpgradeAmount = 0;
    double attackValue = 0, critChanceValue = 0, critDamageValue = 0;
    double genPower = 0;
    int actualGen = 0;
    /// Open elementie slots; no step of a run opens one.
    int elementiesMaxAmount = 0;
    double glovesAttack = 0;
    int minute = 0;
    int floor = 1;
};
