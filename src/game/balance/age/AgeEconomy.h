#pragma once

#include "engine/base/OrderedMap.h"
#include "game/types/Ages.h"
#include "game/types/Currencies.h"
#include "game/types/Items.h"
#include "game/types/Shop.h"
#include "game/types/Stats.h"

#include <array>
#include <string>

/// The design tables of the age economy as a whole.
namespace Balance::GDStuff {

/// The share of play time spent farming.
inline constexpr double farmingShare = 0.25;

// How a starter pack's currency value is divided.
inline constexpr double GDResShareFood = 0.4;
inline constexpr double GDResShareScroll = 0.3;
inline constexpr double GDResShareEpoch = 0.3;
/// Items earned per minute, by which a starter pack's item value is turned into a count.
inline constexpr double GDEpochItemRPM = 0.5;
inline constexpr int GDStarterPackItemsPerPack = 4;

inline constexpr std::array baseStatList = {StatType::Attack, StatType::Health, StatType::HealthRegeneration,
                                            StatType::Defence};

/// How a starter pack's value is divided between items and currencies.
struct GDPackSplit {
    double itemShare;
    double currencyShare;
};

/// What the designers' playthrough earns per minute at one minute of play.
struct GDRpmSnapshot {
    int minute;
    OrderedMap<Currency, double> rpm;
};

template <class Value>
using ByAgeItem = OrderedMap<std::pair<Age, ItemType>, Value>;

// The ages before the Stone Age and the Viking Age have no items, and no rows in these two.
extern const ByAgeItem<float> baseValues;
extern const ByAgeItem<double> baseFoodPrices;

extern const OrderedMap<Age, std::string> AgeNames;
/// The resource that an age introduces.
extern const OrderedMap<Age, Currency> GDAgeFirstResource;
extern const OrderedMap<Age, OrderedMap<OfferType, double>> GDAgeStarterPackPricesUSD;
extern const OrderedMap<OfferType, GDPackSplit> GDStarterPackSplit;
extern const OrderedMap<Age, GDRpmSnapshot> GDAgeRpm;

/// The newest resource introduced by `age`; Food before the first.
Currency GetEpochResourceOrPrevious(Age age);
bool IsBaseStat(StatType modifierStatType);

} // namespace Balance::GDStuff
