#pragma once

#include "support/EngineTest.h"

/// An EngineTest with what most game components need and no world: saves, the real texts and the managers.
class CoreTest : public EngineTest {
protected:
    CoreTest() { LoadManagers(); }

    /// Brings the managers back; the test loads its own scene text again.
    void Relaunch(Ticks away = 0) override {
        EngineTest::Relaunch(away);
        LoadManagers();
    }

private:
    void LoadManagers() {
        LoadScene(R"(
- name: CoreManagers
  SavesManager:
  LocalizationInitializer: {localizationDataTable: data/Localization}
  HeroStats: {playerStats: data/PlayerStats, boatStats: data/BoatStats}
  DataManager:
    researchesConfig: data/ResearchesConfig
  Bag:
  Squire:
  DPSCalculator: {elementCounterToData: data/ElementCounterToData}
- {name: CoreInventory, Inventory: {elementCounterToData: data/ElementCounterToData}}
- name: CoreUpgrades
  ElementalUpgrades: {catalogue: data/ElementalUpgradesCatalogue, config: data/ElementalUpgradesConfig}
)");
    }
};
