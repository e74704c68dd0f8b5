#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Time.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Ages.h"
#include "game/types/Currencies.h"

#include <optional>

class Bridge;
class PortBuilding;
class ResearchesConfig;

/// What many features of a location share: the age, the install date, income records, respawn points and research.
/// Every location has its own, which replaces the one before.
class DataManager : public Component, public Singleton<DataManager> {
public:
    /// Where the hero may respawn, and the bridge or the port that said so. Not saved.
    struct RespawnRecord {
        Vec3 position{};
        Ticks timestampTicks = 0;
        Ref<Bridge> bridgeRef;
        Ref<PortBuilding> portRef;
    };

    static void Describe(Fields<DataManager>& fields);

    ::Age Age() const { return static_cast<::Age>(age.Value()); }
    /// Raises AgeChanged even when the age stays the same.
    void SetAge(::Age value);
    Event<::Age> AgeChanged;

    /// The first start, in local time.
    Ticks InstallDate() const { return installDate.Value(); }
    /// Counts location loads: starts of the game and prestiges.
    int SessionNumber() const { return sessionNumber.Value(); }

    /// What rewards are multiplied by; only developer tools change it.
    double GetRewardCoef() const { return rewardCoef; }
    void SetRewardCoef(double newCoef) { rewardCoef = newCoef; }

    const std::optional<RespawnRecord>& LastBridgeRecord() const { return lastBridgeRecord; }
    const std::optional<RespawnRecord>& LastPortRecord() const { return lastPortRecord; }
    void SetLastBridge(Ref<Bridge> bridge, Vec3 position);
    void SetLastPort(Ref<PortBuilding> port, Vec3 position);

    /// A hundred times the most that a minute of play brings in the design, the last age's farming (some 1.1e8 Food a
    /// minute for the economy simulator's hero), so that a saved rate beyond it is damage and multiplies no reward.
    static constexpr double mostIncomeOfAMinute = 1e10;

    bool HasIncomeRecord(Currency currency) const { return maxIncomeBy1Min.Contains(currency); }
    /// The best income a minute since the last prestige, `value` included. Throws for a currency without a record.
    double GetResIncomeBy1Min(Currency currency, double value);

    bool HasSquirePerk() const;

    Asset<ResearchesConfig> researchesConfig;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void CreateIncomeRecords();

    std::optional<RespawnRecord> lastBridgeRecord;
    std::optional<RespawnRecord> lastPortRecord;
    SavedInt age;
    SavedLong installDate;
    SavedInt sessionNumber;
    OrderedMap<Currency, SavedDouble> maxIncomeBy1Min;
    double rewardCoef = 1;
};

namespace SquirePerk {

bool IsActive();

} // namespace SquirePerk
