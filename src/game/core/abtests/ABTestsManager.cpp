/*
 * Binds one saved ABTest to each listed key on creation, then starts Fetch, which waits for the
 * connection and the service before it asks for the environment's values. Apply passes each test's
 * offer to Assign, which either keeps the saved variant or lets Draw pick a letter, save it and
 * report it to analytics.
 */
#include "game/core/abtests/ABTestsManager.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Register.h"
#include "game/core/analytics/Analytics.h"

namespace {

// Seconds between the polls in Fetch, counted in real time.
constexpr double offlinePause = 2;
constexpr double initializingPause = 1;

// An empty name, as a test has before its first draw, and a letter outside the enum both read as
// A.
ABTestsVariants VariantNamed(std::string_view name) {
    return ParseEnum<ABTestsVariants>(name).value_or(ABTestsVariants::A);
}

/// What a test saves: a variant's name, or nothing before its first draw.
std::vector<std::string> VariantNames() {
    std::vector<std::string> names{""};
    for (const ABTestsVariants variant : EnumValues<ABTestsVariants>())
        names.emplace_back(EnumName(variant));
    return names;
}

void Draw(const std::string& key, ABTest& test, const std::string& offer) {
    std::string candidates = offer;
    // Only capital letters are candidates, which drops the "+" and "*" markers. Repeated letters
    // stay and act as weights: "+AAB" leaves "AAB", where A holds two of the three places.
    std::erase_if(candidates, [](char letter) { return letter < 'A' || letter > 'Z'; });
    if (candidates.empty())
        return Log::Error("[AB] {} has zero variants!", key);

    // Must come before SetVariant, which makes IsInitialized true. In the other order a first draw
    // would count as a replacement.
    if (test.IsInitialized())
        test.SetChangedTimes(test.ChangedTimes() + 1);
    const std::string letter = candidates.substr(Random::Range(0, static_cast<int>(candidates.size())), 1);
    Log::Info("[AB] Test \"{}\" initialized as \"{}\"", key, letter);
    test.SetVariant(VariantNamed(letter));
    // The offer is sent with its marker: a first draw of B from "+AB" reports "+AB_B_0".
    Analytics::SendEvent({"ab_variant", {fmt::format("{}_{}_{}", offer, letter, test.ChangedTimes())}});
}

} // namespace

REGISTER_TYPE(ABTestsConfig) {
    fields.Required("testTargetsIds", &ABTestsConfig::testTargetsIds);
}

// The test key is part of both save keys, so a renamed test starts without an assignment.
ABTest::ABTest(const std::string& key)
    : variant("abtest_" + key + "_variant", {}, OneOf(VariantNames())),
      changedTimes("abtest_" + key + "_changedtimes", 0, Within(0, mostOfACount)) {}

ABTestsVariants ABTest::Variant() const {
    return VariantNamed(variant.Value());
}

REGISTER_COMPONENT(ABTestsManager) {
    fields.Required("abTestsConfig", &ABTestsManager::abTestsConfig);
    fields.Optional("target", &ABTestsManager::target);
    fields.Required("testsKeys", &ABTestsManager::testsKeys);
}

ABTestsVariants ABTestsManager::GetTestVariant(const std::string& testKey) {
    const ABTest* test = Instance() ? Instance()->abTests.Find(testKey) : nullptr;
    return test ? test->Variant() : ABTestsVariants::A;
}

void ABTestsManager::OnCreate() {
    Service<ABTestsManager>::Replace(this);
    isOldUser = SavedBool("abtestmanager_isolduser");
    for (const std::string& key : testsKeys) {
        // A second entry would tie two ABTest objects to the same saved values.
        if (abTests.Contains(key))
            throw std::invalid_argument(fmt::format("The test '{}' is listed twice", key));
        abTests.Set(key, ABTest(key));
    }
    StartRoutine(this, Fetch());
}

Async<> ABTestsManager::Fetch() {
    using enum IRemoteConfig::State;
    const auto service = RemoteConfig::Get();
    while (!service->HasInternetConnection())
        co_await WaitSeconds(offlinePause, TimeKind::Real);
    // Asks again for as long as the state stays Uninitialized, so a failed start is retried.
    while (service->GetState() == Uninitialized)
        co_await service->Initialize();
    while (service->GetState() == Initializing)
        co_await WaitSeconds(initializingPause, TimeKind::Real);
    // Without values Apply does not run: Initialized is not raised, and a new player still counts
    // as new at the next load.
    if (const auto config = co_await service->Fetch(abTestsConfig->GetTargetEnvironmentId(target)))
        Apply(*config);
}

void ABTestsManager::Apply(const IRemoteConfig::Values& config) {
    for (auto& [key, test] : abTests) {
        if (const std::string* offer = config.Find(key))
            Assign(key, test, *offer);
        else
            Log::Error("[AB] No {} in config", key);
    }
    // Set after the loop, because Assign reads it: set earlier, it would shut new players out of
    // offers without a marker. Listeners of Initialized find every test already handled.
    isOldUser.SetValue(true);
    isInitialized = true;
    Initialized.Raise();
}

void ABTestsManager::Assign(const std::string& key, ABTest& test, const std::string& offer) {
    const bool isAdmitted = !isOldUser.Value() || offer.starts_with('+');
    // For an old user without an assignment, "AB" draws nothing, "+AB" draws once and "*AB" draws
    // at each Apply. The markers count only as the first character.
    if (offer.starts_with('*') || (isAdmitted && !test.IsInitialized()))
        return Draw(key, test, offer);
    Log::Info("[AB] {} {}", key, test.IsInitialized() ? "already exists" : "is not allowed to old users");
    Log::Info("[AB] Test \"{}\" is \"{}\"", key, test.Variant());
}
