#include "game/hero/spawners/EnemySpawner.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonRecord.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "game/balance/age/CurrencyLists.h"
#include "game/core/DataManager.h"
#include "game/core/locations/LocationHooks.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/hero/controllers/APlayerController.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/DifficultyLabel.h"
#include "game/hero/spawners/WorldManager.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"
#include "game/shop/vip/VipManager.h"
#include "game/types/HumanNumbers.h"

namespace {

/// A little slower than its units stroll, so that they keep up.
constexpr float patrolSpeedFactor = 0.4f;
constexpr double healthPerReward = 10;
/// A smaller amount of Food in an authored reward is dropped.
constexpr double leastExtraFood = 10;
/// Of the first units of a location's spawners, those that each frame makes; a spawner's group is not split.
constexpr int firstUnitsPerFrame = 2;

} // namespace

namespace {

/// After the position key.
constexpr const char* killedOnceKey = " boss isKilledOnce";
/// Before the position key.
constexpr std::string_view incomeKeyPrefix = "obstacleincome";

/// A beaten spawner's income as the save keeps it.
struct SavedIncome {
    struct Amount {
        JSON_FIELDS(currency, perMinute);
        void Fit(FieldFit& fit) { fit("perMinute", perMinute, Within(0, DataManager::mostIncomeOfAMinute)); }
        Currency currency{};
        double perMinute = 0;
    };

    JSON_FIELDS(name, isObstacle, amounts);
    void Fit(FieldFit& fit) {
        for (Amount& amount : amounts)
            fit.Part("amounts", amount);
    }
    std::string name;
    bool isObstacle = false;
    std::vector<Amount> amounts;
};

} // namespace

[[maybe_unused]] static const bool restores =
    LocationHooks::Add(LocationHook::Created, &EnemySpawner::RestoreKilledObstacles);
// What the hold leaves of the first units comes behind the full bar, so that none pops in after it.
[[maybe_unused]] static const bool makesTheRest =
    LocationHooks::Add(LocationHook::Shown, &EnemySpawner::MakeAllFirstUnits);

void EnemySpawner::RestoreKilledObstacles() {
    KilledObstacles->Clear();
    for (const std::string& key : Preferences::KeysStartingWith(incomeKeyPrefix)) {
        // Made a saved variable, so that a prestige forgets it with the rest of the location.
        const std::string text = SavedString(key, {}, Record<SavedIncome>()).Value();
        if (text.empty())
            continue;
        try {
            const auto saved = FromJsonText<SavedIncome>(text);
            Price perMinute;
            for (const SavedIncome::Amount& amount : saved.amounts)
                perMinute.Set(amount.currency, amount.perMinute);
            KilledObstacles->Add(key.substr(incomeKeyPrefix.size()),
                                 std::make_shared<ObstacleIncome>(saved.name, perMinute, saved.isObstacle));
        } catch (const JsonError& error) {
            // The spawner writes it again when it is next loaded.
            Log::Warning("The saved income '{}' is unreadable: {}", key, error.what());
        }
    }
}

REGISTER_COMPONENT(EnemySpawner) {
    fields.Base<TaskTarget>();
    fields.Base<SpawnerSettings>();
    fields.Optional("isLocked", &EnemySpawner::isLocked);
    fields.Optional("unlockConditions", &EnemySpawner::unlockConditions);
    fields.Optional("panels", &EnemySpawner::panels);
    fields.Rule(&EnemySpawner::Check);
}

void EnemySpawner::Check(const Checker& checker) const {
    if (!checker.IsInScene())
        return;
    checker.Unique("spawner position", Text::PositionKey(Object().Position()));
    if (isObstacle && (!statsPreset || reward.IsEmpty()))
        checker.Fault("an obstacle needs a stats preset and a reward");
    if (isPatrollingGroup && std::ssize(groupOffsets) < UnitAmount())
        checker.Fault(fmt::format("a patrol of {} needs as many group offsets", UnitAmount()));
    if (isPatrollingGroup && patrollingWaypoints.empty())
        checker.Fault("a patrol needs waypoints");
    if (isItemDrop && age < Age::StoneAge)
        checker.Fault("item drops need an age, and there are no items before the Stone Age");
    if (spawnDelay <= 0)
        checker.Fault("spawnDelay must be above 0, since the spawner's income is divided by it");
}

bool EnemySpawner::IsKilledOnceAt(Vec3 position) {
    const std::string key = Text::PositionKey(position) + killedOnceKey;
    return SavedVar::Exist(key) && SavedBool(key).Value();
}

// Setting up

void EnemySpawner::OnCreate() {
    TaskTarget::OnCreate();
    // Its unit's file is parsed on another thread meanwhile, before the first units are made.
    if (enemyPrefab)
        Assets::Preload(enemyPrefab.Path());
    const Price income = reward + Price(MainCur(), RewardForHealth()) / (RespawnDelay() / 60.0);
    // The squire pays only for what it works: a cache of arms that stands again pays its breaker.
    obstacleIncome = std::make_shared<ObstacleIncome>(income, spawnDelay, Object().Name(), IsForSquire());

    positionKey = Text::PositionKey(Object().Position());
    enemyCurrentCount = SavedInt("enemyCurrentCount, Spawn " + positionKey, 0, Within(0, UnitAmount()));
    unitKilledTime = SavedLong("unitKilledTime, Spawn " + positionKey, 0, Stamp(0));
    isKilledOnce = SavedBool(positionKey + killedOnceKey);
    if (isLocked)
        wasUnlocked = SavedBool("enemyspawner" + positionKey + "wasunlocked");
}

void EnemySpawner::OnFirstFrame() {
    if (!IsUnlocked())
        WatchUnlockConditions();
    if (isPatrollingGroup)
        route.emplace(Object().Position(), patrollingWaypoints);
    if (IsNeededForIncomeCalculations() && IsRespawn())
        wasKilled = SavedBool("waskilledimportantspawner" + positionKey).Persistent();
    if (WasKilled())
        JoinIncome();
    OpenDailyCounter();
    if (!isObstacle)
        CompleteReward();
    for (const Ref<EnemySpawner>& protector : protectorsSpawners)
        protector->MarkAsProtector();
    if (IsUnlocked() && !doNotSpawn)
        SpawnOnStart();

    panels.SetUp(*this);
    panels.SetCapReached(IsCapReached());
    UpdateSquireVisuals();
    panels.SetShown(firstUnitPlaces.empty() && IsUnlocked() && !doNotSpawn && !doNotRespawn);
    if (!firstUnitPlaces.empty())
        AwaitFirstUnits();
    isAwake = false;
}

void EnemySpawner::AwaitFirstUnits() {
    FirstUnits& line = *firstUnits;
    // Behind the loading screen a whole location starts at once; an island that comes into reach later starts alone.
    const Ref<LocationsHandler> locations = LocationsHandler::Instance();
    const bool isLoading = locations && locations->IsLoadingShown();
    if (line.waiting.empty() && (!isLoading || line.HasRoom())) {
        line.made += MakeFirstUnits();
        return;
    }
    line.waiting.emplace_back(this);
    if (!line.making.IsRunning())
        line.making = StartRoutine(Lifetime::OfRun(), MakeWaitingFirstUnits());
}

bool EnemySpawner::FirstUnits::HasRoom() {
    if (const std::int64_t now = Time::FrameCount(); frame != now) {
        frame = now;
        made = 0;
    }
    return made < firstUnitsPerFrame;
}

Async<> EnemySpawner::MakeWaitingFirstUnits() {
    while (!firstUnits->waiting.empty()) {
        co_await NextFrame();
        while (!firstUnits->waiting.empty() && firstUnits->HasRoom())
            MakeNextWaitingFirstUnits();
    }
}

void EnemySpawner::MakeAllFirstUnits() {
    while (!firstUnits->waiting.empty())
        MakeNextWaitingFirstUnits();
}

void EnemySpawner::MakeNextWaitingFirstUnits() {
    const Ref<EnemySpawner> spawner = firstUnits->waiting.front();
    firstUnits->waiting.pop_front();
    // Gone with its island, or a spawner that cannot start leaves the others to theirs.
    if (spawner)
        Log::Guard([&] { firstUnits->made += spawner->MakeFirstUnits(); }, [&] { return spawner->Object().Path(); });
}

void EnemySpawner::OnDestroy() {
    // Its income stays: its island may only have gone out of reach.
    TaskTarget::OnDestroy();
}

void EnemySpawner::WatchUnlockConditions() {
    Unlocks::Initialize(unlockConditions, "enemyspawner" + positionKey);
    for (const auto& condition : unlockConditions)
        condition->Completed.Subscribe(this, &EnemySpawner::OnUnlockCompleted);
    OnUnlockCompleted();
}

void EnemySpawner::OnUnlockCompleted() {
    if (!Unlocks::FirstIncomplete(unlockConditions))
        wasUnlocked.SetValue(true);
}

void EnemySpawner::OpenDailyCounter() {
    const std::string midnightKey = "obstacleLastRefresh, Spawn" + positionKey;
    if (HasDailyCap())
        farmedPerDay = {"farmedPerDay, Spawn " + positionKey, midnightKey};
    if (IsBoss())
        itemsGainedPerDay = {"itemsGainedPerDay, Spawn " + positionKey, midnightKey};
}

double EnemySpawner::RewardForHealth() const {
    return Math::Round(UnitHealth() / healthPerReward * UnitRewardCoef());
}

void EnemySpawner::CompleteReward() {
    if (reward.Contains(Currency::Food) && reward[Currency::Food] < leastExtraFood)
        reward.Set(Currency::Food, 0);
    // The income stat counts here and once more at the pay-out; the game's numbers are tuned to that.
    const double income = HeroStats::OnFoot()[Balance::GDStuff::GetIncomeStat(MainCur())].GetValueByCurrentLevel();
    reward = reward + Price::Entry(MainCur(), Balance::GDStuff::HumanNumbers::MakeNatural(RewardForHealth()) * income);
}

// Spawning

void EnemySpawner::OnFrame() {
    if (!IsUnlocked())
        return;
    if (farmedPerDay.TurnOver())
        panels.SetCapReached(IsCapReached());
    itemsGainedPerDay.TurnOver();
    // Until then what the save owes would be made twice.
    if (!firstUnitPlaces.empty())
        return;

    // Backwards and by index: a unit that dies leaves the list, and whoever hears of it may empty the list. A faulty
    // unit is logged at its path, and the others still move.
    if (!IsEnemiesHidden())
        for (std::size_t i = currentEnemies.size(); i-- > 0;)
            if (i < currentEnemies.size()) {
                const Ref<Enemy> unit = currentEnemies[i];
                Log::Guard([&] { unit->CoolUpdate(); }, [&] { return (unit ? unit->Object() : Object()).Path(); });
            }
    if (doNotSpawn)
        return;
    if (route)
        route->Advance(patrolSpeedFactor * UnitMoveSpeed(), Time::Delta());
    if (EnemyCurrentCount() < UnitAmount())
        UpdateRespawn();
    else
        UpdateSquireVisuals();
}

bool EnemySpawner::IsRespawn() const {
    return !doNotRespawn || !IsKilledOnce() || KillSpawnTaskObjective::IsWanted(*this);
}

float EnemySpawner::PassedTimeFromKill() const {
    return static_cast<float>(Clock::SecondsBetween(UnitKilledTime(), Clock::UtcNow()));
}

void EnemySpawner::SpawnOnStart() {
    // Their places are drawn now, as if they were made now, so that the luck of the fights does not hang on when.
    isPlanningFirstUnits = true;
    // The group may have been made smaller since, or the save damaged. A squired obstacle's units are the squire's:
    // none stands or counts, so it stands again once a task asks for it.
    enemyCurrentCount.SetValue(IsSquired() ? 0 : Math::Clamp(EnemyCurrentCount(), 0, UnitAmount()));
    for (int i = 0; i < EnemyCurrentCount(); ++i)
        SpawnAnEnemy(false);
    SpawnOwedUnits();
    isPlanningFirstUnits = false;
}

int EnemySpawner::MakeFirstUnits() {
    const std::vector<Vec3> places = std::exchange(firstUnitPlaces, {});
    if (places.empty() || doNotSpawn)
        return 0;
    for (const Vec3 place : places)
        MakeUnit(place);
    panels.SetShown(currentEnemies.empty() && !doNotRespawn);
    return static_cast<int>(places.size());
}

void EnemySpawner::UpdateRespawn() {
    const float passed = PassedTimeFromKill();
    // After the clock was turned back, the wait would last until it had caught up.
    if (passed < 0)
        SetUnitKilledTime(Clock::UtcNow());
    if (EnemyCurrentCount() <= 0 && !doNotRespawn)
        panels.SetProgress(IsCapReached() ? 0 : passed / RespawnDelay());
    if (passed >= RespawnDelay())
        SpawnOwedUnits();
}

void EnemySpawner::SpawnOwedUnits() {
    const int due = Math::FloorToInt(PassedTimeFromKill() / RespawnDelay());
    const int owed = std::min(due, UnitAmount() - EnemyCurrentCount());
    if (owed <= 0 || !IsRespawn())
        return;
    for (int i = 0; i < owed; ++i)
        SpawnAnEnemy(true);
    SetUnitKilledTime(Clock::UtcNow());
}

void EnemySpawner::SpawnAnEnemy(bool isCounted) {
    if (IsCapReached())
        return;
    if (IsSquired())
        return UpdateSquireVisuals();

    const Vec3 place = GetSpawnPosition();
    if (isCounted)
        SetEnemyCurrentCount(EnemyCurrentCount() + 1);
    if (isPlanningFirstUnits)
        firstUnitPlaces.push_back(place);
    else
        MakeUnit(place);
}

void EnemySpawner::MakeUnit(Vec3 place) {
    const Ref<Enemy> unit =
        enemyPrefab.Instantiate({.parent = &Object(), .position = place, .rotation = Object().Rotation()});
    unit->Object().SetLocalScale(UnitMeshScale());
    unit->Init(this);
    unit->SetTypeData(typeColor, typeName);
    currentEnemies.push_back(unit);
    panels.SetShown(false);
    UnitSpawned.Raise(this);
}

void EnemySpawner::ForceSpawnAll() {
    MakeFirstUnits();
    for (int i = 0; i < UnitAmount(); ++i)
        SpawnAnEnemy(false);
    SetUnitKilledTime(Clock::UtcNow());
}

void EnemySpawner::PauseSpawning() {
    panels.SetShown(false);
    doNotSpawn = true;
    enemyCurrentCount.SetValue(0);
    // Units planned for the start are no longer owed: a resume before their turn respawns by the count.
    firstUnitPlaces.clear();
    for (const Ref<Enemy>& unit : std::exchange(currentEnemies, {})) {
        RemoveVisibleEnemy(unit);
        unit->Object().Destroy();
    }
}

void EnemySpawner::ResumeSpawning() {
    if (EnemyCurrentCount() <= 0)
        panels.SetShown(true);
    doNotSpawn = false;
}

void EnemySpawner::Refresh() {
    SetUnitKilledTime(0);
    (IsBoss() ? itemsGainedPerDay : farmedPerDay).SetValue(0);
    panels.SetCapReached(false);
}

// Kills

void EnemySpawner::CountDeath(Ref<Enemy> unit) {
    std::erase(currentEnemies, unit);
    SetEnemyCurrentCount(EnemyCurrentCount() - 1);
}

void EnemySpawner::SetEnemyCurrentCount(int value) {
    const bool isKill = !isAwake && value < EnemyCurrentCount();
    if (isKill)
        RecordKill();
    enemyCurrentCount.SetValue(std::max(value, 0));
    if (isKill) {
        UnitKilled.Raise(this);
        SpawnUnitKilled->Raise(this);
    }
    if (value > 0 || isAwake)
        return;
    panels.SetShown(!doNotRespawn);
    panels.SetProgress(0);
    Killed.Raise(this);
    SpawnKilled->Raise(this);
}

void EnemySpawner::RecordKill() {
    farmedPerDay.SetValue(Math::Truncate(FarmedPerDay() + 1.0));
    panels.SetCapReached(IsCapReached());

    // The first death of a full group starts the wait, unless the squire takes over from here.
    const bool goesToSquire = IsForSquire() && !WasKilled() && DataManager::Instance()->HasSquirePerk();
    if (EnemyCurrentCount() == UnitAmount() && !goesToSquire)
        SetUnitKilledTime(Clock::UtcNow());

    if (wasKilled.IsCreated() && !wasKilled.Value() && statsPreset) {
        wasKilled.SetValue(true);
        JoinIncome();
        UpdateSquireVisuals();
    }
}

void EnemySpawner::JoinIncome() const {
    if (isFake)
        return;
    KilledObstacles->Add(positionKey, obstacleIncome);
    SavedIncome saved{.name = obstacleIncome->name, .isObstacle = obstacleIncome->isObstacle};
    for (const auto& [currency, perMinute] : obstacleIncome->incomePerMin)
        saved.amounts.push_back({.currency = currency, .perMinute = perMinute});
    SavedString(std::string(incomeKeyPrefix) + positionKey, {}, Record<SavedIncome>()).SetValue(ToJsonText(saved));
}

bool EnemySpawner::IsSquired() const {
    // One that the current task asks the hero to break stands for him, or the task could never be done.
    return IsForSquire() && WasKilled() && DataManager::Instance()->HasSquirePerk()
           && !KillSpawnTaskObjective::IsWanted(*this);
}

// The group

bool EnemySpawner::IsGuarded() const {
    return std::ranges::any_of(protectorsSpawners, [](const Ref<EnemySpawner>& protector) {
        return protector && !protector->currentEnemies.empty();
    });
}

bool EnemySpawner::IsLockedByVip() const {
    return IsVipChest && VipManager::Instance() && VipManager::Instance()->CurrentLevel() < VipLevel;
}

void EnemySpawner::AggroAll() {
    std::vector<const EnemySpawner*> visited;
    AggroGroup(visited);
}

void EnemySpawner::AggroGroup(std::vector<const EnemySpawner*>& visited) {
    if (std::ranges::find(visited, this) != visited.end())
        return;
    visited.push_back(this);
    for (const Ref<Enemy>& unit : currentEnemies)
        unit->ForceAggro();

    const auto isCalm = [](const Ref<Enemy>& unit) { return !unit->IsFighting(); };
    for (const Ref<EnemySpawner>& protector : protectorsSpawners)
        if (protector && std::ranges::any_of(protector->currentEnemies, isCalm))
            protector->AggroGroup(visited);
}

void EnemySpawner::Adapt() {
    for (const Ref<Enemy>& unit : currentEnemies)
        unit->Adapt();
}

Color EnemySpawner::ChooseTypeColor(std::string& name) const {
    const DifficultyLabel label = DifficultyLabel::Rate(*this, PCM::Instance()->Current()->Stats());
    name = label.typeName;
    return label.color;
}

Vec3 EnemySpawner::GetSpawnPosition() const {
    if (isObstacle)
        return Object().Position();
    const float x = Random::Range(-TotalZoneSizeX() / 2, TotalZoneSizeX() / 2);
    const float z = Random::Range(-TotalZoneSizeZ() / 2, TotalZoneSizeZ() / 2);
    return Object().Position() + Vec3(x, 0, z);
}

Vec3 EnemySpawner::GetPatrollingUnitPosition(const Enemy& unit) const {
    const auto isUnit = [&](const Ref<Enemy>& entry) { return entry.Get() == &unit; };
    const std::size_t index = std::ranges::find_if(currentEnemies, isUnit) - currentEnemies.begin();
    // A forced spawn can make more units than the formation has places.
    return route.value().Slot(index < groupOffsets.size() ? groupOffsets[index] : Vec3{});
}

void EnemySpawner::AddVisibleEnemy(Ref<Enemy> unit) {
    if (std::ranges::find(visibleEnemies, unit) != visibleEnemies.end())
        return;
    unit->SetTypeData(typeColor, typeName);
    visibleEnemies.push_back(unit);
    WorldManager::Instance()->AddVisibleEnemy(unit);
}

void EnemySpawner::RemoveVisibleEnemy(Ref<Enemy> unit) {
    if (std::erase(visibleEnemies, unit) > 0 && WorldManager::Instance())
        WorldManager::Instance()->RemoveVisibleEnemy(unit);
}
