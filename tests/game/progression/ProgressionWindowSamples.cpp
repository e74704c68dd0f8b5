/*
 * Prepares windows in telling states for samples, one state for each WINDOW_SAMPLE. A body fills
 * the inventory, levels or boss chains first and then tells the window what to show, so the window
 * is set up from the finished state.
 */
#include "game/economy/inventory/Inventory.h"
#include "game/hero/bosses/BossChains.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/progression/elemental/AltarWindow.h"
#include "game/progression/elemental/ElementalUpgrade.h"
#include "game/progression/elemental/ElementalUpgradeWindows.h"
#include "game/progression/roadmap/RoadmapWindow.h"
#include "support/WindowSample.h"

// The element, the unlocked flag and the coins are all set by hand, so this page depends on no
// boss chain.
WINDOW_SAMPLE(ElementalUpgradeWindow, Fire) {
    Inventory::Instance()->AddCurrency(KorvCurrencies::FireCoin, 30);
    Inventory::Instance()->AddCurrency(KorvCurrencies::UniversalGen1, 12);
    window.SetData(ElementType::Fire, true, {});
}

// The location's own chain has one Fire boss down at most, so the Fire page is veiled.
WINDOW_SAMPLE(AltarWindow, Veiled) {
    window.SetGeneration(ElementGeneration::First);
}

WINDOW_SAMPLE(AltarWindow, Open) {
    // Goes over all the chains in the location, so each page whose chain stands there loses its
    // veil and not just the Fire one.
    for (const Ref<EmblemBosses>& chain : EmblemBossManager::Instance()->EmblemBossesList())
        chain->CheatDefeatAllBosses();
    Inventory::Instance()->AddCurrency(KorvCurrencies::FireCoin, 30);
    window.SetGeneration(ElementGeneration::First);
}

// Levels bought, one upgrade at its last, and the universal coin needed for the next level of another.
WINDOW_SAMPLE(AltarWindow, Levelled) {
    for (const Ref<EmblemBosses>& chain : EmblemBossManager::Instance()->EmblemBossesList())
        chain->CheatDefeatAllBosses();
    ElementalUpgrades::Instance()->Find("fire_attack_flat_boost")->SetLevel(25);
    ElementalUpgrades::Instance()->Find("fire_attack_percent_boost")->SetLevel(4);
    Inventory::Instance()->AddCurrency(KorvCurrencies::FireCoin, 60);
    Inventory::Instance()->AddCurrency(KorvCurrencies::UniversalGen1, 90);
    window.SetGeneration(ElementGeneration::First);
}

// The second generation has a universal coin of its own, so UniversalGen1 would not help here.
WINDOW_SAMPLE(AltarWindow, SecondGeneration) {
    Inventory::Instance()->AddCurrency(KorvCurrencies::UniversalGen2, 40);
    window.SetGeneration(ElementGeneration::Second);
}

WINDOW_SAMPLE(RoadmapWindow, Combined) {
    Inventory::Instance()->CreateElementy(ElementType::Fire, PolyhedronTier::A, Gender::Male);
    Inventory::Instance()->CreateElementy(ElementType::Scorch, PolyhedronTier::A, Gender::Male);
    // The map must be open before its Scorch entry can be tapped. Owning a Fire and a Scorch one
    // gives the map creatures of both generations.
    window.Open();
    Tap("RoadmapWindow/Map/Content/Scorch");
}
