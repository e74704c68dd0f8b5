#include "game/balance/age/GoldPerWorkerMinute.h"

#include "engine/data/Fields.h"

namespace {

/// Far beyond any age's wage, and within the whole numbers that a farm deal multiplies.
constexpr int mostOfAWage = 1'000'000;
constexpr int mostWorkerMinutes = 100'000'000;

} // namespace

void AgeInfo::Describe(Fields<AgeInfo>& fields) {
    // A wage of nothing would give farm deals for free.
    fields.Required("goldPerWorkerMinute", &AgeInfo::goldPerWorkerMinute, Within(1, mostOfAWage));
    fields.Optional("totalAmountWorkerMinutes", &AgeInfo::totalAmountWorkerMinutes, Within(0, mostWorkerMinutes));
}

REGISTER_TYPE(GoldPerWorkerMinute) {
    fields.Required("dict", &GoldPerWorkerMinute::dict);
    fields.RuleOnEveryRead([](const GoldPerWorkerMinute& wages, const Checker& checker) {
        if (!wages.dict.Contains(farmAgeNumber))
            checker.Fault(fmt::format("Farms need an entry for age number {}", farmAgeNumber));
    });
}
