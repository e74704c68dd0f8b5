#pragma once

#include "game/types/Currencies.h"
#include "game/types/Stats.h"

#include <array>
#include <set>

/// The lists of age currencies that several features draw from.
namespace Balance::GDStuff {

/// What the daily VIP chest draws from.
inline constexpr std::array dailyRewardCurrencies = {Currency::Food,   Currency::Stone, Currency::Wood,
                                                     Currency::Copper, Currency::Iron,  Currency::Gold,
                                                     Currency::Coal,   Currency::Oil,   Currency::Scroll};

/// What the rewarded-advertisement button may offer.
inline constexpr std::array rewardedCurrencies = {Currency::Food,   Currency::Wood, Currency::Stone,
                                                  Currency::Copper, Currency::Iron, Currency::Coal,
                                                  Currency::Oil,    Currency::Gold, Currency::Gem};

/// The currencies that make a spawner count as income. These and Food have a record of their best income.
inline constexpr std::array importantCurrencies = {Currency::Wood, Currency::Stone,  Currency::Copper,
                                                   Currency::Iron, Currency::Scroll, Currency::Gold,
                                                   Currency::Coal, Currency::Oil,    Currency::Gem};

/// The hero's stat that scales the income of a currency; `BonusPowerCoef` stands for none.
constexpr StatType GetIncomeStat(Currency currency) {
    switch (currency) {
    case Currency::Gold: return StatType::GoldIncome;
    case Currency::Food: return StatType::FoodIncome;
    case Currency::Wood: return StatType::WoodIncome;
    case Currency::Stone: return StatType::StoneIncome;
    case Currency::Copper: return StatType::CopperIncome;
    case Currency::Iron: return StatType::IronIncome;
    case Currency::Coal: return StatType::CoalIncome;
    case Currency::Oil: return StatType::OilIncome;
    case Currency::Scroll: return StatType::ScrollIncome;
    default: return StatType::BonusPowerCoef;
    }
}

} // namespace Balance::GDStuff

namespace Balance::Velkar {

/// The goods that the Velkar quest givers ask for.
inline std::set<Currency> QuestCurrencies() {
    using enum Currency;
    return {Meat, Firewood, Medallion, SheetMusic, FirewoodViking, Nail, Bandages};
}

} // namespace Balance::Velkar
