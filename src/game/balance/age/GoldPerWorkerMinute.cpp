#include "game/balance/age/GoldPerWorkerMinute.h"

#include "engine/data/Fields.h"

void AgeInfo::Describe(Fields<AgeInfo>& fields) {
    fields.Required("goldPerWorkerMinute", &AgeInfo::goldPerWorkerMinute);
    fields.Optional("totalAmountWorkerMinutes", &AgeInfo::totalAmountWorkerMinutes);
}

REGISTER_TYPE(GoldPerWorkerMinute) {
    fields.Required("dict", &GoldPerWorkerMinute::dict);
    fields.Rule([](const GoldPerWorkerMinute& wages, const Checker& checker) {
        if (!wages.dict.Contains(farmAgeNumber))
            checker.Fault(fmt::format("Farms need an entry for age number {}", farmAgeNumber));
    });
}
