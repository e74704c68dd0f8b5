/*
 * Binds a location's saved values on creation: age, install date, session counter and best
 * incomes. It then takes the optional researches through three phases: Initialize with their ids,
 * PostInitialize on the first frame, and Update on each frame after that setup. SetAge and
 * GetResIncomeBy1Min write to the saves, while the respawn records stay in memory.
 */
#include "game/core/DataManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "game/balance/age/CurrencyLists.h"
#include "game/core/locations/LocationHooks.h"
#include "game/progression/research/ResearchesConfig.h"

REGISTER_COMPONENT(DataManager) {
    fields.Optional("researchesConfig", &DataManager::researchesConfig);
}

void DataManager::OnCreate() {
    Service<DataManager>::Replace(this);
    // The tasks raise a damaged age again to the one that they have reached.
    const auto ages = EnumValues<::Age>();
    age = SavedInt("Age", static_cast<int>(::Age::MammalAge),
                   Within(static_cast<int>(ages.front()), static_cast<int>(ages.back())))
              .Persistent();
    CreateIncomeRecords();
    LocationHooks::Run(LocationHook::Created);

    installDate = SavedLong("installdate", 0, Stamp(Clock::day)).Persistent();
    // Zero marks a save without a date. The date is written once, and later loads keep it.
    if (installDate.Value() == 0)
        installDate.SetValue(Clock::LocalNow());
    sessionNumber = SavedInt("dm_sessionnumber", 0, Within(0, mostOfACount)).Persistent();
    // Added on each creation, so the first session reads 1.
    sessionNumber.Add(1);

    if (researchesConfig)
        for (const auto& [id, research] : researchesConfig->researches)
            research->Initialize(id);
}

void DataManager::OnFirstFrame() {
    // A separate pass, so that each research already has its id from OnCreate before the first
    // PostInitialize runs.
    if (researchesConfig)
        for (const auto& [id, research] : researchesConfig->researches)
            research->PostInitialize();
}

void DataManager::OnFrame() {
    if (researchesConfig)
        for (const auto& [id, research] : researchesConfig->researches)
            research->Update();
}

void DataManager::CreateIncomeRecords() {
    const auto create = [this](Currency currency) {
        // The currency's text is part of the save key, so a change in how it prints would leave
        // the old record behind.
        maxIncomeBy1Min.Set(currency,
                            SavedDouble(fmt::format("max{}RewardBy1Min", currency), 0, Within(0, mostIncomeOfAMinute)));
    };
    std::ranges::for_each(Balance::GDStuff::importantCurrencies, create);
    create(Currency::Food);
}

void DataManager::SetAge(::Age value) {
    // An age task collected in the last age has no age to give.
    value = std::min(value, EnumValues<::Age>().back());
    // Saved before the event is raised, so that a listener calling Age() reads the new age.
    age.SetValue(static_cast<int>(value));
    AgeChanged.Raise(value);
}

void DataManager::SetLastBridge(Ref<Bridge> bridge, Vec3 position) {
    lastBridgeRecord = {.position = position, .timestampTicks = Clock::UtcNow(), .bridgeRef = bridge};
}

void DataManager::SetLastPort(Ref<PortBuilding> port, Vec3 position) {
    lastPortRecord = {.position = position, .timestampTicks = Clock::UtcNow(), .portRef = port};
}

double DataManager::GetResIncomeBy1Min(Currency currency, double value) {
    SavedDouble& record = maxIncomeBy1Min.At(currency);
    // With a record of 8, a value of 5 returns 8, and 12 is stored and returned. 2e10 is stored as
    // 1e10, which keeps the record inside the range it was created with.
    if (value > record.Value())
        record.SetValue(std::min(value, mostIncomeOfAMinute));
    return record.Value();
}

bool DataManager::HasSquirePerk() const {
    const Research* squire = researchesConfig ? researchesConfig->FindPerk("squire") : nullptr;
    // A missing config, an unlisted perk and level 0 all count as not having it.
    return squire && squire->Level() > 0;
}

bool SquirePerk::IsActive() {
    return DataManager::Instance()->HasSquirePerk();
}
