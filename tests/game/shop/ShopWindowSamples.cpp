#include "game/balance/hero/LiveBalance.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/shop/ads/RewardAdApplyWindow.h"
#include "game/shop/exchanger/ExchangeWindow.h"
#include "game/shop/market/GoblinsMarketWindow.h"
#include "game/shop/starter/StarterPacks.h"
#include "game/shop/vip/CashbackWindow.h"
#include "game/shop/vip/VipManager.h"
#include "game/shop/vip/VipPerksWindow.h"
#include "game/shop/vip/VipWindow.h"
#include "support/WindowSample.h"

// The offer of an age with both products, as its bridge starts it.
WINDOW_SAMPLE(StarterPackWindow, IceAge) {
    StarterPacksController::Instance()->TryStartStarterPackForAge(Age::IceAge);
}

// A VIP whose daily chest waits.
WINDOW_SAMPLE(VipWindow, Level2) {
    VipManager::Instance()->AddExp(80, "sample");
}

WINDOW_SAMPLE(VipPerksWindow, Level4) {
    VipManager::Instance()->AddExp(350, "sample");
    Bag::Instance()->AddCurrency(Currency::Vip_Rune, 250);
}

WINDOW_SAMPLE(CashbackWindow, Pool) {
    VipManager::Instance()->AddExp(200, "sample");
    Bag::Instance()->AddCurrency(Currency::Food, 1250, true);
    Bag::Instance()->AddCurrency(Currency::Wood, 480, true);
}

WINDOW_SAMPLE(RewardAdApplyWindow, Roulette) {
    window.SetData(true, KorvathBalance::GetRewardedGoldChances());
}

WINDOW_SAMPLE(ExchangeWindow, Tickets) {
    Inventory::Instance()->AddCurrency(KorvCurrencies::RollTicket2Gen, 3);
}

// One glove within the own doubloons, one with the universal ones, and the emblems that open the rest.
WINDOW_SAMPLE(GoblinsMarketWindow, Doubloons) {
    Inventory::Instance()->AddCurrency(KorvCurrencies::WaterDoubloon, 20);
    Inventory::Instance()->AddCurrency(KorvCurrencies::UniversalGen1Doubloon, 15);
    Inventory::Instance()->AddCurrency(KorvCurrencies::WaterEmblem, 7);
    Inventory::Instance()->AddCurrency(KorvCurrencies::FireEmblem, 1);
}
