#include "game/balance/age/GoldPerWorkerMinute.h"

#include "engine/data/Fields.h"

void AgeInfo::Describe(Fields<AgeInfo>& fields) {
    fields.Required("goldPerWorkerMinute", &AgeInfo::goldPerWorkerMinute);
    fields.Optional("totalAmountWorkerMinutes", &AgeInfo::totalAmountWorkerMinutes);
}

REGISTER_TYPE(GoldPerWorkerMinute) {
    fields.Required("dict", &GoldPerWorkerMinute::dict);
    fields.RuleOnEveryRead([](const GoldPerWorkerMinute& wages, const Checker& checker) {
        if (!wages.dict.Contains(farmAgeNumber))
            checker.Fault(fmt::format("Farms need an entry for age number {}", farmAgeNumber));
        // A wage of nothing would give farm deals for free.
        for (const auto& [number, age] : wages.dict)
            if (age.goldPerWorkerMinute <= 0 || age.totalAmountWorkerMinutes < 0)
                checker.Fault(fmt::format("age number {} pays no wage", number));
    });
}
