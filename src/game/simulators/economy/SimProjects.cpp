/*
 * Models what the economy bot can buy and what a purchase does. FillProjects creates the starting
 * offers, GetAllProjects filters them by age and by what is already built, and a paid project's
 * Complete applies its effect: a building copy is queued, a factory starts upgrading, a mine step,
 * stat, item or research rises, or the age ends. CheckConstructionQueue, CheckConstructions and
 * CheckUpgrades then move the queued work forward, one tick per call. Buildings, factories and the
 * wallet sit in shared containers on Simulator, through which these parts meet.
 */
#include "game/simulators/economy/SimProjects.h"

#include "engine/base/Log.h"
#include "game/balance/age/AgeMines.h"
#include "game/economy/bag/Item.h"
#include "game/progression/research/Research.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Returns a reference into the shared wallet, so += and -= on the result change the balance
// itself. Builders leave it when construction starts and return when it finishes.
double& People() {
    return (*Simulator::wallet)[Currency::People].amount;
}

// Removes by address, not by value or name. T is deduced from both arguments, so a House or
// Factory must be cast to BuildableBuilding before it can be erased from a list of those.
template <class T>
void Erase(std::vector<std::shared_ptr<T>>& list, const T* element) {
    std::erase_if(list, [&](const std::shared_ptr<T>& entry) { return entry.get() == element; });
}

} // namespace

// A deal of exactly 1800 seconds is still Online; one of 1801 is Offline.
Deal::Deal(double dealTime, double dealCost, int workersRequired, std::vector<SimpleCostSim> dealCosts,
           SimpleCostSim dealOutput)
    : dealTime(dealTime),
      dealCost(dealCost),
      workersRequired(workersRequired),
      dealCosts(std::move(dealCosts)),
      dealOutput(dealOutput),
      sessionPart(dealTime > longestOnlineDeal ? SessionPart::Offline : SessionPart::Online) {}

void BuildableBuilding::StartConstruction() {
    Simulator::buildingUnderConstruction->push_back(shared_from_this());
    People() -= buildersRequired;
}

void House::FinishConstruction() {
    // Keeps the house alive: the erase below may drop the last other owner while this method still
    // runs.
    const std::shared_ptr<BuildableBuilding> self = shared_from_this();
    Erase(*Simulator::buildingUnderConstruction, static_cast<const BuildableBuilding*>(this));
    Simulator::availableHouses->push_back(std::static_pointer_cast<House>(self));
    People() += buildersRequired;
    People() += citizens;
}

// Copies the time left as it stands in this object. BuildingProject queues copies and never its
// own building, so that pattern keeps its full time for the next copy.
std::shared_ptr<BuildableBuilding> House::Clone(int index) const {
    return std::make_shared<House>(fmt::format("{} ({})", name, index), citizens, timeToBuild, buildersRequired);
}

// maxLevel is one more than the number of steps, as a step leads from one level to the next: two
// steps give levels 1 to 3. It reads this->levelUpSteps because the parameter of the same name has
// been moved from by then, and it relies on levelUpSteps being declared before maxLevel.
Factory::Factory(std::string name, Currency producedResourceType, int level, Deals deals, double timeToBuild,
                 double buildersRequired, Steps levelUpSteps)
    : BuildableBuilding(std::move(name), timeToBuild, buildersRequired),
      producedResourceType(producedResourceType),
      level(level),
      deals(std::move(deals)),
      levelUpSteps(std::move(levelUpSteps)),
      maxLevel(static_cast<int>(this->levelUpSteps->size()) + 1) {}

void Factory::FinishConstruction() {
    const std::shared_ptr<BuildableBuilding> self = shared_from_this();
    Erase(*Simulator::buildingUnderConstruction, static_cast<const BuildableBuilding*>(this));
    Simulator::availableFactories->push_back(std::static_pointer_cast<Factory>(self));
    People() += buildersRequired;
    Log::Info("{} Построил завод: {}", Simulator::GlobalTime(), name);
}

std::shared_ptr<BuildableBuilding> Factory::Clone(int index) const {
    return std::make_shared<Factory>(fmt::format("{} ({})", name, index), producedResourceType, level, deals,
                                     timeToBuild, buildersRequired, levelUpSteps);
}

// Level 1 uses index 0. At maxLevel no step is left and at() throws std::out_of_range: with two
// steps, level 3 asks for index 2.
FactoryLevelUpStep& Factory::GetCurrentFactoryLevelUpStep() const {
    return *levelUpSteps->at(static_cast<std::size_t>(level - 1));
}

// Level 2 of four deals opens the first two, which are then narrowed by session part. A negative
// level counts as 0, and one past the end of the list is capped. The pointers lead into the shared
// deals vector and hold only until it grows or is destroyed.
std::vector<const Deal*> Factory::OpenDeals(SessionPart type) const {
    std::vector<const Deal*> open;
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(level, 0)), deals->size());
    for (std::size_t index = 0; index < count; ++index)
        if ((*deals)[index].sessionPart == type)
            open.push_back(&(*deals)[index]);
    return open;
}

// Total worker time over total output, not a mean of the deals' own ratios. With 60 units in 60 s
// and 170 in 180 s, one worker each, it is 240 / 230, about 1.04.
double Factory::GetAverageWorkerSecondsPerUnit(SessionPart type) const {
    const std::vector<const Deal*> open = OpenDeals(type);
    if (open.empty())
        return std::numeric_limits<double>::infinity();
    double workerSeconds = 0, units = 0;
    for (const Deal* deal : open) {
        workerSeconds += deal->dealTime * deal->workersRequired;
        units += deal->dealOutput.totalAmount;
    }
    return workerSeconds / units;
}

// Adds the open deals up as if they ran side by side: 60 units per 60 s and 170 per 180 s give 60
// + 56.7 = 116.7 a minute.
std::map<Currency, double> Factory::GetFactoryIncome(SessionPart type) const {
    std::map<Currency, double> income;
    for (const Deal* deal : OpenDeals(type))
        income[deal->dealOutput.resourceType] += deal->dealOutput.totalAmount / (deal->dealTime / 60);
    return income;
}

// Only starts the upgrade. The level rises in FinishUpgrading, so until then the factory keeps its
// old deals and stays in availableFactories.
void Factory::LevelUp() {
    if (level >= maxLevel)
        throw std::invalid_argument("Попытка лвл апа в макс лвл");
    upgradingState = FactoryUpgradeState::Upgrading;
    Simulator::factoriesUnderUpgrading->push_back(std::static_pointer_cast<Factory>(shared_from_this()));
}

void Factory::FinishUpgrading() {
    upgradingState = FactoryUpgradeState::NotUpgrading;
    ++level;
    // The members are still read after this erase, so another owner must hold the factory;
    // CheckUpgrades does so with the copy it loops over.
    Erase(*Simulator::factoriesUnderUpgrading, this);
    Log::Info("Улучшил {}: {}", name, level);
}

double Mine::GetIncome() const {
    return Balance::GDStuff::GetMineIncomePerMinute(level, step, currency) / 60;
}

Price Mine::UpgradePrice() const {
    return Balance::GDStuff::GetMineStatUpgradeCost(level, step, currency) * 2;
}

void Mine::LevelUp() {
    if (Simulator::run->DebugOn)
        Log::Warning("ml: {} lvl: {} step: {} age {}", maxLevel, level, step, Simulator::run->age);
    step = 0;
    ++level;
}

// Price and name are a snapshot of the present level and step, so they go stale after an upgrade.
// The class name leaves both out, which keeps the payments for one currency's mine under one
// category. The mine must already be owned by a shared_ptr for shared_from_this to work.
std::shared_ptr<Project> Mine::GetProject() {
    const std::string currencyName = EnumName(currency);
    return std::make_shared<MineUpgradeProject>(1, fmt::format("mine: {}, lvl: {} step:{}", currencyName, level, step),
                                                0.1f, PriceSim(UpgradePrice()), shared_from_this(),
                                                fmt::format("mine: {}", currencyName));
}

// The overrides here call this first, so an unpaid project throws before it changes anything.
void Project::Complete() {
    if (!price.IsPaid())
        throw std::invalid_argument("гони монету!");
}

// The name is copied for both arguments and not moved: arguments are evaluated in no fixed order,
// so a move for one could leave the other empty.
BuildingProject::BuildingProject(int epochNumber, std::string name, float weight, PriceSim price,
                                 std::shared_ptr<BuildableBuilding> building)
    : Project(epochNumber, name, weight, std::move(price), name), building(std::move(building)) {}

// Clearing the price lets the same project be bought again. buildCount goes up before the copy is
// made, so the first copy is numbered 1, and GetAllProjects reads the count to stop offering
// one-off buildings.
void BuildingProject::Complete() {
    Project::Complete();
    price.Clear();
    ++buildCount;
    Simulator::constructionQueue->push_back(building->Clone(buildCount));
}

UpgradeFactoryProject::UpgradeFactoryProject(int epochNumber, std::string name, float weight, PriceSim buildPrice,
                                             std::shared_ptr<Factory> factory)
    : Project(epochNumber, name, weight, std::move(buildPrice), name), factory(std::move(factory)) {}

void UpgradeFactoryProject::Complete() {
    Project::Complete();
    factory->LevelUp();
}

void MineUpgradeProject::Complete() {
    Project::Complete();
    ++mine->step;
}

void StatLevelUpProject::Complete() {
    Project::Complete();
    stat->UpgradeStat();
    ++Simulator::run->statsUpgradeAmount;
}

ItemLevelUpProject::ItemLevelUpProject(int epochNumber, std::string name, float weight, PriceSim buildPrice,
                                       std::shared_ptr<Item> item)
    : Project(epochNumber, std::move(name), weight, std::move(buildPrice), GetClassName(*item)),
      item(std::move(item)) {}

std::string ItemLevelUpProject::GetClassName(const Item& item) {
    return fmt::format("{}:{}:{}", EnumName(item.Age()), EnumName(item.Type()), EnumName(item.SetTag()));
}

void ItemLevelUpProject::Complete() {
    Project::Complete();
    item->SimulatorLVLUP();
}

void ResearchLevelUpProject::Complete() {
    Project::Complete();
    ++research->levelSim;
}

void EpochQuestProject::Complete() {
    Project::Complete();
    cringeLink->FinishEpoch(*this);
}

void Simulator::FinishEpoch(EpochQuestProject& epochQuest) {
    if (run->DebugOn)
        Log::Warning("{} Эпоха закончилась", GlobalTime());
    epochQuest.state = EpochState::Finished;
    ++run->age;
}

std::vector<std::shared_ptr<Project>> Simulator::AllProjects() const {
    std::vector<std::shared_ptr<Project>> all;
    all.insert(all.end(), buildingProjects.begin(), buildingProjects.end());
    all.insert(all.end(), upgradeFactoryProjects.begin(), upgradeFactoryProjects.end());
    all.insert(all.end(), mineUpgradeProjects.begin(), mineUpgradeProjects.end());
    all.insert(all.end(), statsLevelUpProjects.begin(), statsLevelUpProjects.end());
    all.insert(all.end(), waterStatsLevelUpProjects.begin(), waterStatsLevelUpProjects.end());
    all.insert(all.end(), itemLevelUpProjects.begin(), itemLevelUpProjects.end());
    all.insert(all.end(), researchProjectList.begin(), researchProjectList.end());
    for (const std::shared_ptr<EpochQuestProject>& quest : epochQuestsProjects)
        if (quest->state == EpochState::Unfinished)
            all.push_back(quest);
    return all;
}

// Houses and food factory 0 are offered until bought once. Other factories are offered until their
// number for a currency reaches the citizens of the finished houses: with no house done none is
// offered, and with two citizens the third food factory is held back.
std::vector<std::shared_ptr<Project>> Simulator::GetAllProjects() const {
    int citizens = 0;
    for (const std::shared_ptr<House>& house : *availableHouses)
        citizens += house->citizens;
    std::vector<std::shared_ptr<Project>> offered;
    for (const std::shared_ptr<Project>& project : AllProjects()) {
        if (project->epochNumber > run->age)
            continue;
        // Other projects stay on offer once their age has come, but a quest belongs to its own age
        // alone, since finishing an older one would raise the age again.
        if (dynamic_cast<const EpochQuestProject*>(project.get()) && project->epochNumber != run->age)
            continue;
        if (const auto* building = dynamic_cast<const BuildingProject*>(project.get())) {
            if (const auto* factory = dynamic_cast<const Factory*>(building->building.get())) {
                if (factory->name.find("Фабрика еды 0") != std::string::npos && building->buildCount > 0)
                    continue;
                if (HowManyFactoriesWithRes(factory->producedResourceType) >= citizens)
                    continue;
            } else if (building->buildCount > 0) {
                continue;
            }
        }
        // A second LevelUp during an upgrade would put the factory on the upgrading list twice.
        if (const auto* upgrade = dynamic_cast<const UpgradeFactoryProject*>(project.get());
            upgrade && upgrade->factory->upgradingState == FactoryUpgradeState::Upgrading)
            continue;
        offered.push_back(project);
    }
    return offered;
}

// Factories under construction count too, so the cap in GetAllProjects covers those that are not
// finished yet.
int Simulator::HowManyFactoriesWithRes(Currency currency) {
    int count = 0;
    for (const std::shared_ptr<Factory>& factory : *availableFactories)
        count += factory->producedResourceType == currency;
    for (const std::shared_ptr<BuildableBuilding>& building : *buildingUnderConstruction)
        if (const auto* factory = dynamic_cast<const Factory*>(building.get()))
            count += factory->producedResourceType == currency;
    return count;
}

void Simulator::FillProjects() {
    buildingProjects.clear();
    epochQuestsProjects.clear();
    for (const auto& [name, price] : {std::pair{"Дом 1", Price(Currency::Food, 1, true)},
                                      {"Дом 2", Price{{Currency::Food, 360}, {Currency::Wood, 10}}},
                                      {"Дом 3", Price{{Currency::Food, 480}, {Currency::Wood, 20}}}})
        buildingProjects.push_back(
            std::make_shared<BuildingProject>(1, name, static_cast<float>(GetWeight(houseWeight)), PriceSim(price),
                                              std::make_shared<House>(name, 1, 120, 1)));

    // Both food factories and their copies share this one list. All four deals last at most 1800
    // s, so they are Online, and the Offline worker cost of these factories is infinite.
    const auto deals = std::make_shared<std::vector<Deal>>();
    for (const auto& [output, seconds] : {std::pair{60, 60.0}, {170, 180.0}, {550, 600.0}, {1500, 1800.0}})
        deals->emplace_back(seconds, 0, 1, std::vector<SimpleCostSim>{}, SimpleCostSim(Currency::Food, output));
    const auto step =
        std::make_shared<FactoryLevelUpStep>(PriceSim(Price{{Currency::Food, 60}, {Currency::Wood, 5}}), 30, 1);
    const auto steps = std::make_shared<std::vector<std::shared_ptr<FactoryLevelUpStep>>>(
        std::vector<std::shared_ptr<FactoryLevelUpStep>>{step, step});
    const float factoryShare = static_cast<float>(GetWeight(factoryWeight));
    buildingProjects.push_back(std::make_shared<BuildingProject>(
        1, "Фабрика еды 0", factoryShare, PriceSim(Price(Currency::Food, 120, true)),
        std::make_shared<Factory>("Фабрика еды 0", Currency::Food, 1, deals, 1, 1, steps)));
    const auto second = std::make_shared<Factory>("Фабрика еды 1", Currency::Food, 1, deals, 60, 1, steps);
    buildingProjects.push_back(std::make_shared<BuildingProject>(
        1, "Фабрика еды 1", factoryShare, PriceSim(Price{{Currency::Food, 120}, {Currency::Wood, 10}}), second));
    allFactories.push_back(second);

    const float questShare = static_cast<float>(GetWeight(epochQuestWeight));
    // Each pass overwrites epochQuest, so the last entry is the one it keeps: the quest of age 0.
    for (const auto& [epoch, name, price] :
         {std::tuple{1, "Эпох квест 1", Price{{Currency::Food, 1500}, {Currency::Wood, 100}}},
          std::tuple{0, "Эпох квест 0", Price(Currency::Food, 600, true)}}) {
        epochQuest = std::make_shared<EpochQuestProject>(epoch, name, questShare, PriceSim(price), Ref(this));
        epochQuestsProjects.push_back(epochQuest);
    }
}

void Simulator::CheckConstructionQueue() {
    const double people = (*wallet)[Currency::People].amount;
    std::vector<std::shared_ptr<BuildableBuilding>> started;
    for (const std::shared_ptr<BuildableBuilding>& building : *constructionQueue)
        if (building->buildersRequired <= people) {
            building->StartConstruction();
            started.push_back(building);
        }
    std::erase_if(*constructionQueue,
                  [&](const auto& building) { return std::ranges::find(started, building) != started.end(); });
}

void Simulator::CheckConstructions() {
    for (const std::shared_ptr<BuildableBuilding>& building : *buildingUnderConstruction)
        building->timeToBuild -= 1;
    // Loops over a copy, because FinishConstruction erases from the real list. The time has
    // already dropped in the loop above, so a building with 1 second left finishes in this very
    // call.
    for (const std::shared_ptr<BuildableBuilding>& building : std::vector(*buildingUnderConstruction))
        if (building->timeToBuild <= 0)
            building->FinishConstruction();
}

void Simulator::CheckUpgrades() {
    for (const std::shared_ptr<Factory>& factory : *factoriesUnderUpgrading)
        factory->GetCurrentFactoryLevelUpStep().timeToUpgrade -= 1;
    for (const std::shared_ptr<Factory>& factory : std::vector(*factoriesUnderUpgrading))
        if (factory->GetCurrentFactoryLevelUpStep().timeToUpgrade <= 0)
            factory->FinishUpgrading();
}

// Factories at maxLevel are left out, as they have no step to price and LevelUp would throw.
std::vector<std::shared_ptr<UpgradeFactoryProject>> Simulator::GetAvailableFactoryLevelUpProjects() const {
    std::vector<std::shared_ptr<UpgradeFactoryProject>> projects;
    for (const std::shared_ptr<Factory>& factory : *availableFactories)
        if (factory->level < factory->maxLevel)
            projects.push_back(std::make_shared<UpgradeFactoryProject>(
                1, factory->name, static_cast<float>(1 / factoryUprageWeight),
                PriceSim(factory->GetCurrentFactoryLevelUpStep().cost.costs), factory));
    return projects;
}

bool Simulator::IsAnyResourceInCostProducedByFactory(const std::vector<CostSim>& costs) {
    return std::ranges::any_of(costs, [](const CostSim& cost) {
        return !cost.IsComplete()
               && std::ranges::any_of(*availableFactories, [&](const std::shared_ptr<Factory>& factory) {
                      return factory->producedResourceType == cost.resourceType;
                  });
    });
}

// A plain mean over factories, whatever the output of each. One factory without an open deal of
// this type contributes infinity and makes the mean of its currency infinite. A currency that no
// factory produces has no entry.
std::map<Currency, double>
Simulator::CalculateAverageWorkerSecondsPerUnitResource(const std::vector<std::shared_ptr<Factory>>& factories,
                                                        SessionPart type) {
    std::map<Currency, std::pair<double, int>> sums;
    for (const std::shared_ptr<Factory>& factory : factories) {
        auto& [sum, count] = sums[factory->producedResourceType];
        sum += factory->GetAverageWorkerSecondsPerUnit(type);
        ++count;
    }
    std::map<Currency, double> means;
    for (const auto& [currency, sum] : sums)
        means[currency] = sum.first / sum.second;
    return means;
}

double Simulator::GetPlayerIncomePerSecond(Currency resourceType) const {
    double income = 0;
    for (const ObstacleSim& row : availableObstacles)
        if (row.currencyType == resourceType)
            income += row.incomePerMinute / 60;
    return income;
}
