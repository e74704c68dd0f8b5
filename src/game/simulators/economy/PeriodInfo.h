#pragma once

#include "engine/base/OrderedMap.h"
#include "game/types/Ages.h"
#include "game/types/Currencies.h"
#include "game/types/Items.h"
#include "game/types/Stats.h"

#include <array>
#include <string>
#include <vector>

class WalletSim;

/// The ten ages that the per-minute report lists items of, in its order; the Early Medieval Age has no column.
inline constexpr std::array<Age, 10> reportAges = {
    Age::StoneAge,       Age::IceAge,         Age::BronzeAge,     Age::IronAge, Age::MedievalAge,
    Age::RenaissanceAge, Age::DiscoveriesAge, Age::IndustrialAge, Age::WW1Age,  Age::WW2Age};
/// One value for each of `reportAges`.
using PerReportAge = std::array<double, reportAges.size()>;

/// One stat of the simulated hero at one minute.
struct SimStatInfo {
    StatType type = StatType::Attack;
    /// At its level with every modifier.
    double value = 0;
    /// At its level without modifiers.
    double cleanValue = 0;
    int level = 0;
    /// Its share of the damage per second, a fraction.
    double impact = 0;
};

/// One research with a simulated level at one minute.
struct SimResearchInfo {
    /// Its id, such as "iron_%_attack".
    std::string name;
    int level = 0;
    /// Its share of the damage per second, for researches of attack and critical hits; 0 for the others.
    double impact = 0;
    bool isPercent = false;
    double value = 0;
    Age age = Age::PrimalAge;
    StatType statType = StatType::Attack;
};

/// An item kind that the simulated hero owns at one minute.
struct SimOwnedItem {
    ItemType type = ItemType::Weapon;
    Age age = Age::PrimalAge;
    ItemSetTag tag = ItemSetTag::Battle;
    int level = 0, merged = 0;
    /// Whole copies in stock beside the item, waiting to be merged into it.
    int copies = 0;
    bool isWorn = false;
};

/// A mine that the simulated run has open at one minute.
struct SimMineInfo {
    Currency currency = Currency::Food;
    /// From 1, as the game's mine window counts it.
    int level = 1;
    /// The income rank within the level, from 0.
    int step = 0;
};

/// The state of a simulated run at one minute, for the per-minute report and for a save that starts there.
struct PeriodInfo {
    /// The wallet as it stood, which later spending does not change.
    struct WalletSnapshot {
        WalletSnapshot() = default;
        explicit WalletSnapshot(const WalletSim& wallet);

        /// 0 for a currency without entry.
        double Amount(Currency currency) const { return amount.GetOr(currency, 0); }
        double Total(Currency currency) const { return total.GetOr(currency, 0); }

        OrderedMap<Currency, double> amount, total;
    };

    /// "Ничего", the text of no item or no project.
    static constexpr const char* nothing = "Ничего";

    int minute = 0;
    double dps = 0;
    WalletSnapshot wallet;
    std::string currentProjectName = nothing;
    /// Attack, CritChance, CritDamage, Health, Defence and HealthRegeneration.
    std::vector<SimStatInfo> stats;
    std::vector<SimResearchInfo> researches;
    /// Such as "StoneAge-Battle: 3".
    std::string currentArmor = nothing, currentWeapon = nothing, currentShield = nothing, currentShoes = nothing;
    /// -1 without a weapon.
    double currentWeaponAttackBonus = -1;
    /// A fraction.
    double weaponFlatAttackImpact = 0;
    double hpRegenRatio = 0, hpDefRatio = 0;
    /// The key-stat value of the Battle item of each age, -1 for one not owned; the Ice Age weapon is the
    /// Economical one, which the gifts hand out.
    PerReportAge weapon{}, shield{}, armor{};
    /// Items of each age earned, and consumed by merges, since the run began.
    PerReportAge ageItems{}, itemsConsumed{};
    /// The age number of the minute, as `Simulator::GetAgeByMin` gives it.
    int age = 0;
    /// The level of every land and boat stat that the run keeps, the income stats too.
    std::vector<std::pair<StatType, int>> statLevels, waterStatLevels;
    /// Every research above its first level, by its id in the table.
    std::vector<std::pair<std::string, int>> researchLevels;
    std::vector<SimOwnedItem> items;
    /// The mines open at that minute, which pay every minute; one the run has not opened yet is not listed.
    std::vector<SimMineInfo> mines;
    /// The kills a minute that the open rows of spawners stand for; the built-in rows name none.
    double killsPerMinute = 0;
    double attackWater = 0, healthWater = 0, regenWater = 0, critChanceWater = 0, critDamageWater = 0, defenceWater = 0;
};
