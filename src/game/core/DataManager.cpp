#include "game/core/DataManager.h"

#include "engine/base/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "game/balance/age/CurrencyLists.h"
#include "game/balance/age/GoldPerWorkerMinute.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/EquipmentConfig.h"
#include "game/economy/inventory/RarityColorData.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/ages/AgesConfig.h"
#include "game/progression/elemental/ElementalUpgradesConfig.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/ui/UIData.h"

namespace {

constexpr int squireMinutes = 2;
/// A coefficient this close to 1 leaves the squire's reward as it is.
constexpr double unitCoefTolerance = 1e-6;

} // namespace

REGISTER_COMPONENT(DataManager) {
    fields.Optional("agesConfig", &DataManager::agesConfig);
    fields.Optional("elementalUpgradesConfig", &DataManager::elementalUpgradesConfig);
    fields.Optional("equipmentConfig", &DataManager::equipmentConfig);
    fields.Optional("goldPerWorkerMinute", &DataManager::goldPerWorkerMinute);
    fields.Optional("rarityColorData", &DataManager::rarityColorData);
    fields.Optional("researchesConfig", &DataManager::researchesConfig);
    fields.Optional("uiData", &DataManager::uiData);
}

void DataManager::OnCreate() {
    Service<DataManager>::Replace(this);
    // The tasks raise a damaged age again to the one that they have reached.
    const auto ages = EnumValues<::Age>();
    age = SavedInt("Age", static_cast<int>(::Age::MammalAge))
              .Persistent()
              .Within(static_cast<int>(ages.front()), static_cast<int>(ages.back()));
    CreateIncomeRecords();
    EnemySpawner::RestoreKilledObstacles();

    installDate = SavedLong("installdate").Persistent();
    if (installDate.Value() == 0)
        installDate.SetValue(Clock::LocalNow());
    sessionNumber = SavedInt("dm_sessionnumber").Persistent();
    sessionNumber.Add(1);

    squireLastPayoutTicks = SavedLong("squire_last_payout_ticks").Persistent();
    squireLocalCooldownUntilTicks = SavedLong("squire_local_cooldown_until_ticks").Persistent();

    if (researchesConfig)
        for (const auto& [id, research] : researchesConfig->researches)
            research->Initialize(id);
}

void DataManager::OnFirstFrame() {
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
        maxIncomeBy1Min.Set(currency,
                            SavedDouble(fmt::format("max{}RewardBy1Min", currency)).Within(0, mostOfACurrency));
    };
    std::ranges::for_each(Balance::GDStuff::importantCurrencies, create);
    create(Currency::Food);
}

void DataManager::SetAge(::Age value) {
    // An age task collected in the last age has no age to give.
    value = std::min(value, EnumValues<::Age>().back());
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
    if (value > record.Value())
        record.SetValue(value);
    return record.Value();
}

bool DataManager::HasSquirePerk() const {
    const Research* squire = researchesConfig ? researchesConfig->FindPerk("squire") : nullptr;
    return squire && squire->Level() > 0;
}

bool SquirePerk::IsActive() {
    return DataManager::Instance()->HasSquirePerk();
}

Price DataManager::ComputeSquireReward2Minutes() const {
    Price reward;
    for (const auto& entry : *EnemySpawner::KilledObstacles)
        if (entry->isObstacle)
            reward = reward + entry->incomePerMin * squireMinutes;
    return std::abs(rewardCoef - 1) > unitCoefTolerance ? reward * rewardCoef : reward;
}

bool DataManager::TrySquirePayout() {
    if (!HasSquirePerk() || GetSecondsSinceSquireLastPayout() < squireMinutes * 60)
        return false;
    const Price reward = ComputeSquireReward2Minutes();
    if (reward.IsEmpty())
        return false;
    // The reward and its time go together, so a quit can neither lose nor repeat a payout.
    const Preferences::Batch together;
    Bag::Instance()->RewardPrice(reward);
    squireLastPayoutTicks.SetValue(Clock::UtcNow());
    return true;
}

float DataManager::GetSecondsSinceSquireLastPayout() {
    const Ticks now = Clock::UtcNow();
    // A payout ahead of the clock was made before the clock was set back: counted from now, the squire stays away two
    // minutes rather than until the clock is there again.
    if (squireLastPayoutTicks.Value() == 0 || squireLastPayoutTicks.Value() > now)
        squireLastPayoutTicks.SetValue(now);
    return static_cast<float>(Clock::SecondsBetween(squireLastPayoutTicks.Value(), now));
}

bool DataManager::IsSquireLocalCooldownReady() const {
    // An end further off than any cooldown lasts was set before the clock was set back.
    const Ticks now = Clock::UtcNow(), until = squireLocalCooldownUntilTicks.Value();
    return now >= until || until - now > longestSquireCooldownSeconds * Clock::second;
}

void DataManager::StartSquireLocalCooldownSeconds(int seconds) {
    seconds = std::min(seconds, longestSquireCooldownSeconds);
    squireLocalCooldownUntilTicks.SetValue(Clock::UtcNow() + seconds * Clock::second);
}
