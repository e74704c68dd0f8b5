/*
 * Turns pets into saved text and back, and keeps their bonuses in step with their levels. A record
 * is parsed and checked before a Pet is built from it, and the modifiers exist only after
 * Initialize, which therefore has to run before a stat is levelled or grown. From then on a stat's
 * SetLevel or SetRank raises an event that the pet turns into experience, pet levels and a new
 * power bonus.
 */
#include "game/economy/inventory/Pet.h"

#include "engine/data/JsonRecord.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/PetBalance.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/StatModifier.h"

namespace {

/// More levels than a lifetime's essence buys, since each costs more than the one before; beyond it, damaged.
constexpr int mostLevel = 1'000'000;

struct StatRecord {
    JSON_FIELDS(type, rank, level, isAvailable);

    bool IsSound() const { return KorvathBalance::PetStatsUpgradeCurrencies.Contains(type) && IsEnumMember(rank); }
    void Fit(FieldFit& fit) { fit("level", level, Within(0, mostLevel)); }

    StatType type{};
    PetRank rank{};
    int level = 0;
    bool isAvailable = false;
};

struct PetRecord {
    JSON_FIELDS(id, elementType, rarity, perkType, rank, level, experience, wasGrown, stats);

    // A bad enum value or an absent stats list rejects the whole record, while a number out of
    // range is left to Fit. An empty stats list passes.
    bool IsSound() const {
        return IsEnumMember(elementType) && IsEnumMember(rarity) && IsEnumMember(perkType) && IsEnumMember(rank)
               && stats && std::ranges::all_of(*stats, &StatRecord::IsSound);
    }

    void Fit(FieldFit& fit) {
        fit("level", level, Within(0, mostLevel));
        // The limit depends on the rank, so the rank has to be a sound one by now.
        fit("experience", experience, Within(0, KorvathBalance::GetPetExperienceNeededByRank(rank)));
        if (stats)
            for (StatRecord& stat : *stats)
                fit.Part("stats", stat);
    }

    // Written for the record only: FromRecord takes the id from its caller.
    int id = 0;
    ElementType elementType{};
    PetRarity rarity{};
    PetPerk perkType{};
    PetRank rank{};
    int level = 0;
    int experience = 0;
    bool wasGrown = false;
    std::optional<std::vector<StatRecord>> stats;
};

std::shared_ptr<StatModifier> Percent(StatType type, double value) {
    return std::make_shared<StatModifier>(type, ModifierType::PercentAdd, static_cast<float>(value), "");
}

} // namespace

void PetStat::Initialize() {
    modifier = Percent(type, CurrentValue());
}

void PetStat::SetRank(PetRank newRank) {
    // Has to be summed before the rank changes, as the price of each level depends on it.
    const double paid = CumulativePrice();
    rank = newRank;
    int levelsGained = 0;
    // The level stays put during the loop, so each gained level counts at the price of the next
    // one, and a remainder gives a whole level. With 100 paid, a worth of 70 and a next price of
    // 20, worth runs 70, 90, 110 and 2 levels are gained. A rank that is no cheaper gives 0, and
    // Grown is raised all the same.
    for (double worth = CumulativePrice(); worth < paid; worth += UpgradePrice())
        ++levelsGained;
    level += levelsGained;
    modifier->SetValue(CurrentValue());
    Grown.Raise(levelsGained);
}

bool PetStat::IsMaxRank() const {
    return rank == KorvathBalance::PetStatMaxRank();
}

void PetStat::SetLevel(int newLevel) {
    level = newLevel;
    modifier->SetValue(CurrentValue());
    Upgraded.Raise();
}

double PetStat::CurrentValue() const {
    return KorvathBalance::GetPetStatValue(type, level);
}

double PetStat::NextValue() const {
    return KorvathBalance::GetPetStatValue(type, level + 1);
}

double PetStat::UpgradePrice() const {
    // Costs are looked up by the level being bought: at level 4 this is the price of level 5,
    // while CumulativePrice adds those of levels 1 to 4.
    return KorvathBalance::GetPetStatLVLUPCost(level + 1, rank);
}

double PetStat::CumulativePrice() const {
    double total = 0;
    for (int paidLevel = 1; paidLevel <= level; ++paidLevel)
        total += KorvathBalance::GetPetStatLVLUPCost(paidLevel, rank);
    return total;
}

Pet::Pet(int id, ::ElementType elementType, PetRarity rarity, PetPerk perkType, PetRank rank, StatList stats,
         bool wasGrown)
    : id(id),
      elementType(elementType),
      rarity(rarity),
      perkType(perkType),
      rank(rank),
      wasGrown(wasGrown),
      stats(std::move(stats)) {}

std::shared_ptr<Pet> Pet::FromRecord(int id, std::string_view text) {
    const Json json = Json::Parse(text);
    const auto record = FromJson<PetRecord>(json);
    if (!record.IsSound())
        throw JsonError("there is no such pet");

    StatList stats;
    for (const StatRecord& stat : *record.stats)
        stats.push_back(std::make_shared<PetStat>(stat.type, stat.rank, stat.level, stat.isAvailable));
    // Older saves have another name for wasGrown.
    const bool wasGrown = record.wasGrown || json["wasEvolved"] == Json(true);
    const auto pet = std::make_shared<Pet>(id, record.elementType, record.rarity, record.perkType, record.rank,
                                           std::move(stats), wasGrown);
    // Set directly, because SetExperience would raise Updated and could turn the stored experience
    // into a level.
    pet->level = record.level;
    pet->experience = record.experience;
    return pet;
}

std::optional<std::string> Pet::FitRecord(int, std::string_view text) {
    return FittedRecord<PetRecord>(text);
}

std::string Pet::ToRecord() const {
    std::vector<StatRecord> statRecords;
    for (const auto& stat : stats)
        statRecords.push_back({stat->Type(), stat->Rank(), stat->Level(), stat->IsAvailable()});
    return ToJsonText(PetRecord{id, elementType, rarity, perkType, rank, level, experience, wasGrown, statRecords});
}

void Pet::Initialize() {
    for (const auto& stat : stats) {
        stat->Initialize();
        stat->Upgraded.Subscribe(this, &Pet::OnStatUpgraded);
        stat->Grown.Subscribe(this, &Pet::OnStatGrown);
    }
    // Computed from the present level and stars, so a restored level has to be in place before
    // this.
    powerModifier = Percent(StatType::BonusPowerCoef, CurrentPowerBonus());
}

void Pet::Dispose() {
    for (const auto& stat : stats) {
        stat->Upgraded.Unsubscribe(this);
        stat->Grown.Unsubscribe(this);
    }
}

void Pet::SetExperience(int value) {
    experience = value;
    // One call gives at most one level and drops the surplus: with 10 needed, a value of 13 leaves
    // one more level and 0 experience.
    if (experience >= ExperienceNeeded()) {
        ++level;
        experience = 0;
    }
    Updated.Raise(shared_from_this());
}

int Pet::ExperienceNeeded() const {
    return KorvathBalance::GetPetExperienceNeededByRank(rank);
}

void Pet::OnStatUpgraded() {
    SetExperience(experience + 1);
    powerModifier->SetValue(CurrentPowerBonus());
}

void Pet::OnStatGrown(int levelsGained) {
    // Added point by point so that no surplus is lost. With 10 needed, 5 levels gained at 8
    // experience give one pet level and leave 3.
    for (int i = 0; i < levelsGained; ++i)
        SetExperience(experience + 1);
    powerModifier->SetValue(CurrentPowerBonus());
    wasGrown = true;
    // Raised once more because the bonus and wasGrown change after the loop, which does not run at
    // all for 0 levels.
    Updated.Raise(shared_from_this());
}

std::shared_ptr<PetStat> Pet::MostDevelopedStat() const {
    return stats.empty() ? nullptr : *std::ranges::max_element(stats, {}, &PetStat::Level);
}

// For 0, 1, 2, 3 and 4 stats at the top rank the integer division gives 0, 1, 1, 2 and 2 stars.
int Pet::StarsCount() const {
    // A star for the first stat at the top rank, and another for every second one after it.
    return static_cast<int>(std::ranges::count_if(stats, &PetStat::IsMaxRank) + 1) / 2;
}

int Pet::StarsPowerBonus() const {
    return KorvathBalance::GetPetStarsPowerBonus(StarsCount());
}

double Pet::PowerBonusAt(int atLevel) const {
    return static_cast<double>(KorvathBalance::GetPetPowerBonusPercent(atLevel)) + StarsPowerBonus();
}
