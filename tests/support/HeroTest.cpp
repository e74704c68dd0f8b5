/*
 * Builds a small location around a test's lines of scene text, and loads it anew after a relaunch
 * from the text it kept.
 */
#include "support/HeroTest.h"

#include "game/types/StatModifier.h"

namespace {

constexpr const char* boot = R"(
- name: Boot
  SavesManager:
  LocalizationInitializer: {localizationDataTable: data/Localization}
)";

// The ground's box is 1 high with its middle at -0.5, so its top lies at height 0.
constexpr const char* beforeText = R"(
- include: scenes/shared/Managers
- include: scenes/shared/Hero
- {name: TestGround, position: [0, -0.5, 0], BoxCollider: {size: [60, 1, 60]}, NavGround: }
- {name: TestSea, position: [0, -1.2, 0], NavSea: }
)";

constexpr const char* afterText = R"(
- include: scenes/shared/Hud
- include: scenes/shared/Windows
)";

} // namespace

void HeroTest::LoadLocation(std::string sceneText) {
    // The parameter is a copy, so Relaunch can pass `locationText` itself.
    locationText = std::move(sceneText);
    LoadScene(boot);
    Scenes::SetActive(LoadScene(beforeText + locationText + afterText));
    Step();
}

void HeroTest::Relaunch(Ticks away) {
    EngineTest::Relaunch(away);
    LoadLocation(locationText);
}

void HeroTest::SetStat(StatType type, double value, const AStats& table) {
    const auto modifier = std::make_shared<StatModifier>(type, ModifierType::FlatAddAfter, 0, "SetStat");
    // For a stat at 120, a value of 50 adds -70. A later call starts from the changed value and
    // adds another modifier.
    modifier->SetValue(value - table[type].GetValueByCurrentLevel());
    table.AddModifier(modifier);
}
