/*
 * Builds the fixed table of researches in code and checks the data file's display entries against
 * it. The constructor drives a TableBuilder through the ages in order; the builder pairs each row
 * with a function for what a level gives and one for what it costs, and stores it under its id.
 * Since the table keeps the order of insertion, moving a row here moves it on screen. Loaded
 * entries add an icon and a text for some ids, and FindPerk goes from a perk's name through its id
 * to the research.
 */
#include "game/progression/research/ResearchesConfig.h"

#include "engine/data/Fields.h"

namespace {

using enum Age;
using enum Currency;
using enum ModifierType;
using enum StatType;

using Researches = ResearchesConfig::Researches;

// What a level gives.

double Proportional(double base, int level) {
    // Gives 0 at level 0. With a base of 20, levels 1 to 3 give 20, 40 and 60.
    return level * base;
}

/// The only one that gives something at level 0.
double BasePlusTwoALevel(double base, int level) {
    // With a base of 5, level 0 gives 5 and level 10 gives 25.
    return base + 2.0 * level;
}

// The first level already carries one factor of 1.5: a base of 100 gives 150 at level 1 and 225 at
// level 2. Without the test, level 0 would give the whole base, as any number to the power 0 is 1.
double HalfAgainALevel(double base, int level) {
    return level == 0 ? 0 : base * std::pow(1.5, level);
}

// The first level gives the base and one step together: base 10 and step 1 give 0, 11, 12 for
// levels 0, 1, 2. The step is captured by value, so the function can outlive this call.
StatModifier::Progression BaseThenSteps(double step) {
    return [step](double base, int level) { return level == 0 ? 0 : base + step * level; };
}

// The base is ignored, so changing it in a row that uses this function does not change the gain.
double OneALevel(double, int level) {
    return level;
}

// What a level costs.

/// The scrolls and the other currency each grow at their own rate.
IResearch::PriceFunc TwoRates(double scrollRate, double otherRate) {
    // A base of 50 scrolls and 50 copper at rates 3 and 5 comes to 50 and 50 at level 0, 150 and
    // 250 at level 1, and 450 and 1250 at level 2.
    return [=](const Price& base, int level) {
        Price price;
        for (const auto& [currency, amount] : base)
            price = price + Price(currency, amount * std::pow(currency == Scroll ? scrollRate : otherRate, level));
        return price;
    };
}

// Compounds, so a base of 100 comes to about 163 at level 10.
Price FivePercentALevel(const Price& base, int level) {
    return base * std::pow(1.05, level);
}

// Depends on the level alone, not on the row's base price. The clamp makes level 0 cost the same
// as level 1: 710 scrolls, 710 iron and 284 copper once doubled.
Price StorekeeperPrice(const Price&, int level) {
    const double steps = std::clamp(level, 1, 50);
    return Price{{Scroll, 345 + 10 * steps}, {Iron, 345 + 10 * steps}, {Copper, 138 + 4 * steps}} * 2;
}

/// Makes the rows of the table, one age after another.
class TableBuilder {
public:
    explicit TableBuilder(Researches& table) : table(table) {}

    // Holds for the rows added after it until the next call, so it must come before the first row
    // of an age.
    void BeginAge(Age unlockAge) { age = unlockAge; }

    // A perk has a single level, hence one price and no growth function.
    void Perk(const ResearchID& id, std::string name, Price price) {
        Add(id, 1, std::make_unique<GenericPerkResearch>(std::move(price), std::move(name)));
    }

    void Modifier(const ResearchID& id, int maxLevel, StatType stat, ModifierType type, std::string postfix,
                  float baseValue, StatModifier::Progression value, Price basePrice, IResearch::PriceFunc price) {
        Add(id, maxLevel,
            std::make_unique<StatModifierResearch>(stat, type, baseValue, std::move(value), std::move(basePrice),
                                                   std::move(price), "+", std::move(postfix),
                                                   StatModifierResearch::researchSource));
    }

    /// A percentage on each of the four combat stats.
    void PercentSet(const std::string& prefix, int maxLevel, float baseValue, double step, const Price& basePrice) {
        // The prefix and suffix make the id, as in "iron_%_attack". Data files refer to these ids,
        // so changing either part breaks their entries.
        for (const CombatStat& stat : combatStats)
            Modifier(prefix + "_%_" + stat.suffix, maxLevel, stat.type, PercentAdd, "%", baseValue,
                     BaseThenSteps(step * stat.stepFactor), basePrice, FivePercentALevel);
    }

    /// A flat amount on each of them.
    void FlatSet(const std::string& prefix, float attack, const Price& basePrice) {
        // With an attack of 400 the bases are 4000 health, 40 regeneration and 200 defence, each
        // multiplied by the level.
        for (const CombatStat& stat : combatStats)
            Modifier(prefix + "_flat_" + stat.suffix, 100, stat.type, FlatAddBefore, "", attack * stat.flatFactor,
                     Proportional, basePrice, FivePercentALevel);
    }

private:
    /// The factors compare it with the attack.
    struct CombatStat {
        const char* suffix;
        StatType type;
        float flatFactor;
        // Scales the step but not the base: with base 10 and step 1, regeneration gives 11.2 at
        // level 1 where attack gives 11.
        double stepFactor;
    };
    static constexpr CombatStat combatStats[] = {{"attack", Attack, 1, 1},
                                                 {"hp", Health, 10, 1},
                                                 {"regen", HealthRegeneration, 0.1f, 1.2},
                                                 {"def", Defence, 0.5f, 1}};

    // The builder gives up the action here; the new research owns it, and the table owns the
    // research.
    void Add(const ResearchID& id, int maxLevel, std::unique_ptr<IResearch> action) {
        const auto instantly = [](int) { return 0.0; };
        table.Set(id, std::make_unique<Research>(age, 0, maxLevel, instantly, std::move(action)));
    }

    Researches& table;
    Age age{};
};

} // namespace

void ResearchData::Describe(Fields<ResearchData>& fields) {
    fields.Required("icon", &ResearchData::icon);
    fields.Optional("name", &ResearchData::name);
    fields.Required("overrideDescription", &ResearchData::overrideDescription);
}

REGISTER_TYPE(ResearchesConfig) {
    // Given, if only as {}, so that a file cut short is told from one that shows every research as its stat.
    fields.Required("researchesData", &ResearchesConfig::researchesData);
    // The constructor has filled the table before any file is read into it, so a misspelt id is
    // reported as a fault here.
    fields.Rule([](const ResearchesConfig& config, const Checker& checker) {
        for (const auto& [id, data] : config.researchesData)
            if (!config.researches.Contains(id))
                checker.Fault(fmt::format("There is no research '{}'", id));
    });
}

ResearchesConfig::ResearchesConfig() {
    // One base for each flat set, in the order of their ages.
    constexpr float baseFlatValueForAttack[] = {400, 2000, 10'000};
    TableBuilder rows(researches);

    rows.BeginAge(BronzeAge);
    rows.Perk("sailing", "Sailing", Price(Copper, 2000));
    rows.Perk("horse", "Horse", {{Scroll, 200}, {Copper, 1000}});
    rows.Modifier("bronze_food_income", 3, FoodIncome, PercentAdd, "%", 20, Proportional, {{Scroll, 50}, {Copper, 50}},
                  TwoRates(3, 5));
    // The squire rides with the first income research, so it comes with the settlement's first harvests.
    perks.Set("squire", "bronze_food_income");
    rows.Modifier("bronze_crit_chance", 10, CritChance, FlatAddBefore, "%", 5, BasePlusTwoALevel,
                  {{Scroll, 1}, {Copper, 1}}, TwoRates(2, 3));
    // Both costs grow more slowly than those of the critical chance, but start ten times higher.
    rows.Modifier("bronze_life_steal", 10, LifeSteal, FlatAddBefore, "", 100, HalfAgainALevel,
                  {{Scroll, 10}, {Copper, 10}}, TwoRates(1.5, 1.7));

    rows.BeginAge(IronAge);
    rows.PercentSet("iron", 200, 10, 1, {{Scroll, 20}, {Iron, 20}});
    rows.Modifier("iron_crit_chance", 25, CritChance, FlatAddBefore, "%", 1, OneALevel, {{Scroll, 100}, {Iron, 100}},
                  TwoRates(1.5, 1.8));

    rows.BeginAge(MedievalAge);
    // Reaches 500% at level 50, the level at which its price function stops rising too.
    rows.Modifier("storekeeper", 50, Storekeeper, PercentAdd, "%", 10, Proportional, Price(Copper, 142),
                  StorekeeperPrice);
    rows.FlatSet("me", baseFlatValueForAttack[0], {{Scroll, 100}, {Gold, 20}});

    rows.BeginAge(RenaissanceAge);
    rows.PercentSet("re", 300, 20, 2, {{Scroll, 150}, {Gold, 40}});

    rows.BeginAge(DiscoveriesAge);
    rows.FlatSet("ja", baseFlatValueForAttack[1], {{Scroll, 100}, {Coal, 20}});

    rows.BeginAge(IndustrialAge);
    rows.PercentSet("w", 100, 30, 3, {{Scroll, 200}, {Coal, 40}});

    rows.BeginAge(WW1Age);
    rows.Perk("aviation", "Aviation", Price(Oil, 150'000));
    rows.FlatSet("ww1", baseFlatValueForAttack[2], {{Scroll, 100}, {Oil, 20}});

    rows.BeginAge(WW2Age);
    rows.PercentSet("ww2", 100, 50, 5, {{Scroll, 200}, {Oil, 40}});
}

// The table keeps ownership of the result. A name must have been entered in perks to be found:
// "squire" leads to "bronze_food_income", and an unknown name gives null.
const Research* ResearchesConfig::FindPerk(std::string_view perk) const {
    const ResearchID* id = perks.Find(std::string(perk));
    const auto* research = id ? researches.Find(*id) : nullptr;
    return research ? research->get() : nullptr;
}
