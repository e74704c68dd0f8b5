/*
 * Checks the economy simulator's parts one at a time, with small hand-computed numbers instead of
 * a full run. Prices follow one path: a cost is filled with AddResource, Complete spends it, and
 * the effect shows up in the age, the construction queue or a mine's step. The clock, wallet,
 * queue and building lists are static members of Simulator, so the tests that use them load a
 * Simulator scene or set the values they depend on first. The remaining tests call formulas
 * directly and compare the results at their boundaries.
 */
#include "game/economy/bag/Item.h"
#include "game/hero/stats/AStats.h"
#include "game/simulators/economy/SimProjects.h"
#include "game/types/StatModifier.h"
#include "support/EngineTest.h"

#include <limits>

namespace {

using testing::ElementsAre;

class EconomyModelTest : public EngineTest {};

// The length decides the session part: 1800 seconds is still Online, and anything above it is
// Offline.
Deal Food(int output, double seconds) {
    return Deal(seconds, 0, 1, {}, SimpleCostSim(Currency::Food, output));
}

/// A price of Food, paid in full.
PriceSim PaidFood(int amount) {
    PriceSim price(Price(Currency::Food, amount, true));
    price.AddResource(Currency::Food, amount);
    return price;
}

TEST_F(EconomyModelTest, FactoriesCountOnlyTheirOpenDealsOfThatPartOfTheSession) {
    EXPECT_EQ(Food(1, 1800).sessionPart, SessionPart::Online);
    EXPECT_EQ(Food(1, 1800.5).sessionPart, SessionPart::Offline);

    // Only the second deal is Offline. At level 2 the expected online income of 60 is what the
    // first deal yields by itself, so the 550 and 1500 deals must stay out; offline, 3600 seconds
    // / 100 Food = 36 seconds a unit.
    const auto deals = std::make_shared<std::vector<Deal>>(
        std::vector{Food(60, 60), Food(100, 3600), Food(550, 600), Food(1500, 1800)});
    const auto steps = std::make_shared<std::vector<std::shared_ptr<FactoryLevelUpStep>>>();
    const Factory second("Фабрика", Currency::Food, 2, deals, 1, 1, steps);
    EXPECT_EQ(second.GetFactoryIncome(SessionPart::Online), (std::map<Currency, double>{{Currency::Food, 60}}));
    EXPECT_DOUBLE_EQ(second.GetAverageWorkerSecondsPerUnit(SessionPart::Offline), 36);

    // At level 1 no Offline deal is open: the income map is empty rather than holding a zero, and
    // the time per unit is infinite.
    const Factory first("Фабрика", Currency::Food, 1, deals, 1, 1, steps);
    EXPECT_TRUE(first.GetFactoryIncome(SessionPart::Offline).empty());
    EXPECT_EQ(first.GetAverageWorkerSecondsPerUnit(SessionPart::Offline), std::numeric_limits<double>::infinity());
    EXPECT_EQ(first.maxLevel, 1);
    auto top = std::make_shared<Factory>(first);
    // With an empty list of steps the maximum is level 1, so there is nothing to rise to.
    EXPECT_THROW(top->LevelUp(), std::invalid_argument);
}

TEST_F(EconomyModelTest, AProjectTakesEffectOnlyOncePaid) {
    LoadScene("- {name: Simulator, Simulator: {builtInRows: data/EconomySimulatorRows}}");
    const Ref<Simulator> simulator = Get<Simulator>("Simulator");
    EpochQuestProject unpaid(1, "Эпох квест 1", 0.1f, PriceSim(Price(Currency::Food, 600, true)), simulator);
    EXPECT_THROW(unpaid.Complete(), std::invalid_argument);
    // The refusal must come before any change of state.
    EXPECT_EQ(unpaid.state, EpochState::Unfinished);

    // Completion raises the run's current age by one, so 3 becomes 4 even though the quest was
    // built with 1.
    Simulator::run->age = 3;
    EpochQuestProject paid(1, "Эпох квест 1", 0.1f, PaidFood(600), simulator);
    paid.Complete();
    EXPECT_EQ(std::pair(paid.state, Simulator::run->age), std::pair(EpochState::Finished, 4));

    BuildingProject house(1, "Дом 1", 1, PaidFood(1), std::make_shared<House>("Дом 1", 1, 120, 1));
    house.Complete();
    // Completing uses up the payment, and this failed attempt must queue nothing, or the copy
    // numbers below would skip.
    EXPECT_THROW(house.Complete(), std::invalid_argument) << "each copy is paid again";
    house.price.AddResource(Currency::Food, 1);
    house.Complete();
    std::vector<std::string> queued;
    for (const auto& building : *Simulator::constructionQueue)
        queued.push_back(building->name);
    EXPECT_THAT(queued, ElementsAre("Дом 1 (1)", "Дом 1 (2)"));
}

TEST_F(EconomyModelTest, TheOfferFollowsTheAgeTheHousesAndTheirCitizens) {
    LoadScene("- {name: Simulator, Simulator: {builtInRows: data/EconomySimulatorRows}}");
    const Ref<Simulator> simulator = Get<Simulator>("Simulator");
    simulator->FillProjects();
    const auto offered = [&] {
        std::vector<std::string> names;
        for (const auto& project : simulator->GetAllProjects())
            names.push_back(project->name);
        return names;
    };
    Simulator::run->age = 0;
    EXPECT_THAT(offered(), ElementsAre("Эпох квест 0"));
    Simulator::run->age = 1;
    EXPECT_THAT(offered(), ElementsAre("Дом 1", "Дом 2", "Дом 3", "Эпох квест 1")) << "no citizens, no factory";

    // Index 0 is "Дом 1" only because the offer was just checked in that order; the cast throws if
    // another kind of project stands there.
    auto& house = dynamic_cast<BuildingProject&>(*simulator->GetAllProjects()[0]);
    house.price.AddResource(Currency::Food, 1);
    house.Complete();
    // A reference into the wallet, so it shows what the simulator takes and returns in the calls
    // below.
    double& people = (*Simulator::wallet)[Currency::People].amount;
    simulator->CheckConstructionQueue();
    EXPECT_EQ(Simulator::buildingUnderConstruction->size(), 0) << "no builder free";
    people = 1;
    simulator->CheckConstructionQueue();
    ASSERT_EQ(Simulator::buildingUnderConstruction->size(), 1);
    EXPECT_EQ(people, 0);
    // The builder taken from the wallet is away until the house is finished; then 0 + 1 builder +
    // 1 citizen = 2.
    for (int second = 0; second < 120; ++second)
        simulator->CheckConstructions();
    ASSERT_EQ(Simulator::availableHouses->size(), 1);
    EXPECT_EQ((*Simulator::availableHouses)[0]->name, "Дом 1 (1)");
    EXPECT_EQ(people, 2) << "the builder back and the citizen";
    EXPECT_THAT(offered(), ElementsAre("Дом 2", "Дом 3", "Фабрика еды 0", "Фабрика еды 1", "Эпох квест 1"));

    // The finished house has left the offer, so index 2 is now "Фабрика еды 0".
    auto& factory = dynamic_cast<BuildingProject&>(*simulator->GetAllProjects()[2]);
    factory.price.AddResource(Currency::Food, 120);
    factory.Complete();
    simulator->CheckConstructionQueue();
    EXPECT_EQ(Simulator::HowManyFactoriesWithRes(Currency::Food), 1) << "counted while under construction";
    EXPECT_THAT(offered(), ElementsAre("Дом 2", "Дом 3", "Эпох квест 1")) << "one citizen, one food factory";
}

TEST_F(EconomyModelTest, MinesRiseByStepsAndALevelStartsTheStepsAgain) {
    const auto mine = std::make_shared<Mine>(Currency::Food, 2, 30, 5);
    const std::shared_ptr<Project> project = mine->GetProject();
    EXPECT_EQ(std::tuple(project->name, project->className, project->weight),
              std::tuple("mine: Food, lvl: 1 step:5", "mine: Food", 0.1f));
    // Each currency of the price must be filled, since Complete rejects an unpaid project.
    for (CostSim& cost : *project->price.costs)
        cost.AddResource(cost.totalAmount);
    project->Complete();
    EXPECT_EQ(mine->step, 6);
    mine->LevelUp();
    EXPECT_EQ(std::pair(mine->level, mine->step), std::pair(2, 0));
    // At level 2, step 9 leaves neither a further step nor a further level.
    mine->step = 9;
    EXPECT_FALSE(mine->StepCanBeUpgraded());
    EXPECT_FALSE(mine->LevelCanBeUpgraded());
    // The key is made of age, type and set only; the numbers passed to the item do not appear in
    // it.
    EXPECT_EQ(ItemLevelUpProject::GetClassName(Item(-1, ItemType::Shield, Age::IronAge, ItemSetTag::Economical, 0, 0)),
              "IronAge:Shield:Economical");
}

TEST_F(EconomyModelTest, AStatAddsItsPercentagesOnOneBaseWhereTheOtherFormsCompound) {
    PlayerStats stats;
    const auto health = std::make_shared<Simulator::StatInfo>(stats[StatType::Health]);
    ASSERT_EQ(health->GetCleanValueByLevel(), 100);
    using enum ModifierType;
    // Percentages are summed: (100 + 5) * (1 + 0.1 + 0.2) + 3 = 139.5. The other form multiplies
    // them in turn: 105 * 1.1 * 1.2 + 3 = 141.6. It gets the stat's own list here, and each
    // modifier must count once.
    for (const auto& [type, value] :
         {std::pair{FlatAddBefore, 5.f}, {PercentAdd, 10.f}, {PercentAdd, 20.f}, {FlatAddAfter, 3.f}})
        health->modifiers.push_back(std::make_shared<StatModifier>(StatType::Health, type, value, "research"));
    EXPECT_DOUBLE_EQ(health->GetValueByLevel(), 139.5);
    EXPECT_NEAR(health->GetValueWithAnotherModifiers(health->modifiers), 141.6, 1e-9);
    health->ClearAllModifiersBySource("research");
    EXPECT_EQ(health->GetValueByLevel(), 100);

    const auto attack = std::make_shared<Simulator::StatInfo>(stats[StatType::Attack]);
    attack->level = attack->maxLevel + 3;
    const std::shared_ptr<StatLevelUpProject> project = attack->GetProject(1, false);
    EXPECT_EQ(std::pair(project->name, project->className),
              std::pair(fmt::format("Attack lvl:{}", attack->level), std::string("Attack")));
    EXPECT_FALSE(project->price.costs->empty()) << "a stat past its cap is still priced";
    // The boat's project needs its own class name, so that it is not taken for the land stat's.
    EXPECT_EQ(attack->GetProject(1, true)->className, "Attack(Лодка)");
}

TEST_F(EconomyModelTest, IntegrityIsAHundredWhileConsumptionStaysWithinTheEarnings) {
    // The result never drops below 100 in these cases: 5 of 10 gives 100, not 50, while 15 of 10
    // gives 150. Zero earnings also give 100 instead of dividing by zero.
    for (const auto& [earned, consumed, percent] :
         {std::tuple{0.0, 5.0, 100.0}, {10.0, -1.0, 100.0}, {10.0, 5.0, 100.0}, {10.0, 15.0, 150.0}})
        EXPECT_EQ(Simulator::IntegrityPercent(earned, consumed), percent) << earned << " " << consumed;
    EXPECT_EQ(Simulator::GetBaseValueForStat(StatType::Defence), 0);
}

TEST_F(EconomyModelTest, PotentialHealthRisesARankAtEachThreshold) {
    // The cap climbs from 400 to 10000 in 19 equal ranks of 9600 / 19, about 505.3; the first
    // starts at minute 511, not 510. The eat percent fits 1 + 0.5 a rank up to 10 at rank 18, and
    // the last rank keeps 10 rather than reaching 10.5.
    for (const auto& [minute, cap, eat] : {std::tuple{510, 400.0, 1.0},
                                           {511, 400 + 9600.0 / 19, 1.5},
                                           {8080, 400 + 9600.0 * 18 / 19, 10.0},
                                           {8500, 10000.0, 10.0}}) {
        EXPECT_DOUBLE_EQ(Simulator::GetPotentialHpPerFightCapByMinute(minute), cap) << minute;
        EXPECT_EQ(Simulator::GetPotentialHpEatPercentByMinute(minute), eat) << minute;
    }
}

} // namespace
