#pragma once

#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/core/abtests/RemoteConfig.h"
#include "game/core/saves/SavedVar.h"

NAMED_ENUM(ABTestsVariants, A, B, C, D, E);
/// Which environment of the remote configuration to read.
NAMED_ENUM(ABTestTarget, AndroidProd, IosProd, Development);

namespace ABTestsKeys {
inline constexpr const char* RewardedAdValue = "RewardedAdValue";
inline constexpr const char* ElementalCoins = "ElementalCoins";
} // namespace ABTestsKeys

/// The ids of the remote configuration's environments.
class ABTestsConfig : public Owner {
public:
    static void Describe(Fields<ABTestsConfig>& fields);

    const std::string& GetTargetEnvironmentId(ABTestTarget target) const { return testTargetsIds.At(target); }

private:
    OrderedMap<ABTestTarget, std::string> testTargetsIds;
};

/// The player's saved assignment in one test.
class ABTest {
public:
    explicit ABTest(const std::string& key);

    bool IsInitialized() const { return !variant.Value().empty(); }
    /// A while there is no assignment.
    ABTestsVariants Variant() const;
    void SetVariant(ABTestsVariants value) { variant.SetValue(EnumName(value)); }

    /// How often an assignment was replaced.
    int ChangedTimes() const { return changedTimes.Value(); }
    void SetChangedTimes(int value) { changedTimes.SetValue(value); }

private:
    SavedString variant;
    SavedInt changedTimes;
};

/// Assigns the player a variant of each test, drawn from the letters that the remote configuration offers.
/// A leading "+" there also admits players who had their tests assigned before; a leading "*" draws again every time.
class ABTestsManager : public Component, public Singleton<ABTestsManager> {
public:
    static void Describe(Fields<ABTestsManager>& fields);

    /// Answers from the save, so it does not wait for the configuration. A where there is no assignment.
    static ABTestsVariants GetTestVariant(const std::string& testKey);

    /// Whether this manager has applied a configuration.
    bool IsInitialized() const { return isInitialized; }
    Event<> Initialized;

private:
    void OnCreate() override;
    Async<> Fetch();
    void Apply(const IRemoteConfig::Values& config);
    void Assign(const std::string& key, ABTest& test, const std::string& offer);

    Asset<ABTestsConfig> abTestsConfig;
    ABTestTarget target = ABTestTarget::Development;
    std::vector<std::string> testsKeys;

    OrderedMap<std::string, ABTest> abTests;
    SavedBool isOldUser;
    bool isInitialized = false;
};
