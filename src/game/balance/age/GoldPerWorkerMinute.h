#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/data/Assets.h"

template <class T>
class Fields;

/// What labour costs in one age.
struct AgeInfo {
    static void Describe(Fields<AgeInfo>& fields);

    int goldPerWorkerMinute = 0;
    int totalAmountWorkerMinutes = 0;
};

/// The data asset of what one worker costs a minute, by age number.
class GoldPerWorkerMinute : public Owner {
public:
    using GoldPerWorkerMinuteDict = OrderedMap<int, AgeInfo>;

    /// Farms pay this age's wages in every age, so its entry must exist.
    static constexpr int farmAgeNumber = 1;

    static void Describe(Fields<GoldPerWorkerMinute>& fields);
    /// The one table, which every location shares.
    static Asset<GoldPerWorkerMinute> Get() { return Asset<GoldPerWorkerMinute>("data/GoldPerWorkerMinute"); }

    GoldPerWorkerMinuteDict dict;
};
