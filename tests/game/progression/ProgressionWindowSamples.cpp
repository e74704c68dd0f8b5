#include "game/economy/inventory/Inventory.h"
#include "game/progression/elemental/ElementalUpgradeWindows.h"
#include "game/progression/roadmap/RoadmapWindow.h"
#include "support/WindowSample.h"

WINDOW_SAMPLE(ElementalUpgradeWindow, Fire) {
    Inventory::Instance()->AddCurrency(KorvCurrencies::FireCoin, 30);
    Inventory::Instance()->AddCurrency(KorvCurrencies::UniversalGen1, 12);
    window.SetData(ElementType::Fire, true, {});
}

WINDOW_SAMPLE(RoadmapWindow, Combined) {
    Inventory::Instance()->CreateElementy(ElementType::Fire, PolyhedronTier::A, Gender::Male);
    Inventory::Instance()->CreateElementy(ElementType::Scorch, PolyhedronTier::A, Gender::Male);
    window.Open();
    Tap("RoadmapWindow/Map/Content/Scorch");
}
