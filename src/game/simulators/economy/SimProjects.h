#pragma once

#include "game/simulators/economy/Simulator.h"

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Item;
class Research;

/// One production cycle of a factory.
struct Deal {
    /// Longer than half an hour it runs while the player is away.
    static constexpr double longestOnlineDeal = 1800;

    Deal(double dealTime, double dealCost, int workersRequired, std::vector<SimpleCostSim> dealCosts,
         SimpleCostSim dealOutput);

    double GetWorkerSecondsPerUnit() const { return dealTime * workersRequired / dealOutput.totalAmount; }

    double dealTime;
    /// Carried with the deal; nothing reads it.
    double dealCost;
    int workersRequired;
    /// Carried with the deal; nothing reads it.
    std::vector<SimpleCostSim> dealCosts;
    SimpleCostSim dealOutput;
    SessionPart sessionPart;
};

/// One step of a factory's upgrades. Factories that share a step count its time down once for all of them.
struct FactoryLevelUpStep {
    FactoryLevelUpStep(PriceSim cost, double timeToUpgrade, int upgradeBuildersRequired)
        : cost(std::move(cost)), timeToUpgrade(timeToUpgrade), upgradeBuildersRequired(upgradeBuildersRequired) {}

    PriceSim cost;
    double timeToUpgrade;
    /// Carried with the step; nothing reads it.
    int upgradeBuildersRequired;
};

/// A building under the bot's control, which takes builders and time to build.
class BuildableBuilding : public std::enable_shared_from_this<BuildableBuilding> {
public:
    BuildableBuilding(std::string name, double timeToBuild, double buildersRequired)
        : timeToBuild(timeToBuild), buildersRequired(buildersRequired), name(std::move(name)) {}
    virtual ~BuildableBuilding() = default;

    /// Takes the builders from the People balance, unchecked.
    virtual void StartConstruction();
    virtual void FinishConstruction() = 0;
    virtual std::shared_ptr<BuildableBuilding> Clone(int index) const = 0;

    /// Seconds of construction left.
    double timeToBuild;
    double buildersRequired;
    std::string name;
};

class House : public BuildableBuilding {
public:
    House(std::string name, int citizens, double timeToBuild, double buildersRequired)
        : BuildableBuilding(std::move(name), timeToBuild, buildersRequired), citizens(citizens) {}

    void FinishConstruction() override;
    std::shared_ptr<BuildableBuilding> Clone(int index) const override;

    int citizens;
};

class Factory : public BuildableBuilding {
public:
    using Deals = std::shared_ptr<std::vector<Deal>>;
    using Steps = std::shared_ptr<std::vector<std::shared_ptr<FactoryLevelUpStep>>>;

    Factory(std::string name, Currency producedResourceType, int level, Deals deals, double timeToBuild,
            double buildersRequired, Steps levelUpSteps);

    void FinishConstruction() override;
    /// Shares the deals and steps, at the same level.
    std::shared_ptr<BuildableBuilding> Clone(int index) const override;

    /// The step that raises the current level.
    FactoryLevelUpStep& GetCurrentFactoryLevelUpStep() const;
    /// Infinite when no open deal runs in that part of the session.
    double GetAverageWorkerSecondsPerUnit(SessionPart type) const;
    /// Units per minute of each currency.
    std::map<Currency, double> GetFactoryIncome(SessionPart type) const;
    /// Throws std::invalid_argument at the top level.
    void LevelUp();
    void FinishUpgrading();

    Currency producedResourceType;
    /// How many of the deals are open.
    int level;
    Deals deals;
    Steps levelUpSteps;
    int maxLevel;
    FactoryUpgradeState upgradingState = FactoryUpgradeState::NotUpgrading;

private:
    std::vector<const Deal*> OpenDeals(SessionPart type) const;
};

class Project;

/// An age mine of the simulated player.
class Mine : public std::enable_shared_from_this<Mine> {
public:
    Mine(Currency currency, int unlockAge, int openOnMinute, int step)
        : currency(currency), unlockAge(unlockAge), openOnMinute(openOnMinute), step(step) {}

    /// Units per second.
    double GetIncome() const;
    Price UpgradePrice() const;
    bool StepCanBeUpgraded() const { return step < 9; }
    bool LevelCanBeUpgraded() const { return false; }
    /// Unchecked against the top level.
    void LevelUp();
    std::shared_ptr<Project> GetProject();

    Currency currency;
    /// Carried; the minute loop opens mines by minute alone.
    int unlockAge;
    int level = 1;
    int maxLevel = 2;
    /// Open once the simulated minute is past it.
    int openOnMinute;
    /// The income rank within the level.
    int step;
};

/// A purchase that the spending bot saves up for.
class Project {
public:
    Project(int epochNumber, std::string name, float weight, PriceSim price, std::string className)
        : price(std::move(price)),
          weight(weight),
          name(std::move(name)),
          className(std::move(className)),
          epochNumber(epochNumber) {}
    virtual ~Project() = default;

    /// Throws std::invalid_argument unless the price is paid.
    virtual void Complete();

    PriceSim price;
    /// Multiplies the time to afford it; smaller is preferred.
    float weight;
    std::string name;
    /// The source of every payment towards it, and the category of the currency-flow report.
    std::string className;
    /// The first age that offers it.
    int epochNumber;
};

class BuildingProject : public Project {
public:
    BuildingProject(int epochNumber, std::string name, float weight, PriceSim price,
                    std::shared_ptr<BuildableBuilding> building);

    /// Queues a numbered copy, and is paid again from nothing for the next one.
    void Complete() override;

    std::shared_ptr<BuildableBuilding> building;
    int buildCount = 0;
};

class UpgradeFactoryProject : public Project {
public:
    UpgradeFactoryProject(int epochNumber, std::string name, float weight, PriceSim buildPrice,
                          std::shared_ptr<Factory> factory);

    void Complete() override;

    std::shared_ptr<Factory> factory;
};

class MineUpgradeProject : public Project {
public:
    MineUpgradeProject(int epochNumber, std::string name, float weight, PriceSim buildPrice, std::shared_ptr<Mine> mine,
                       std::string className)
        : Project(epochNumber, std::move(name), weight, std::move(buildPrice), std::move(className)),
          mine(std::move(mine)) {}

    void Complete() override;

    std::shared_ptr<Mine> mine;
};

class StatLevelUpProject : public Project {
public:
    StatLevelUpProject(int epochNumber, std::string name, float weight, PriceSim buildPrice,
                       std::shared_ptr<Simulator::StatInfo> stat, std::string className)
        : Project(epochNumber, std::move(name), weight, std::move(buildPrice), std::move(className)),
          stat(std::move(stat)) {}

    void Complete() override;

    std::shared_ptr<Simulator::StatInfo> stat;
};

class ItemLevelUpProject : public Project {
public:
    ItemLevelUpProject(int epochNumber, std::string name, float weight, PriceSim buildPrice,
                       std::shared_ptr<Item> item);

    /// Such as StoneAge:Weapon:Battle.
    static std::string GetClassName(const Item& item);
    void Complete() override;

    std::shared_ptr<Item> item;
};

class ResearchLevelUpProject : public Project {
public:
    ResearchLevelUpProject(int epochNumber, std::string name, float weight, PriceSim buildPrice, Ref<Research> research,
                           std::string className)
        : Project(epochNumber, std::move(name), weight, std::move(buildPrice), std::move(className)),
          research(std::move(research)) {}

    void Complete() override;

    Ref<Research> research;
};

class EpochQuestProject : public Project {
public:
    EpochQuestProject(int epochNumber, std::string name, float weight, PriceSim buildPrice, Ref<Simulator> cringeLink)
        : Project(epochNumber, name, weight, std::move(buildPrice), name), cringeLink(std::move(cringeLink)) {}

    void Complete() override;

    EpochState state = EpochState::Unfinished;
    Ref<Simulator> cringeLink;
};
