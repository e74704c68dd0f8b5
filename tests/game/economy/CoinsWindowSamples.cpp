/*
 * Prepares the two coin exchange windows as samples, putting coins in the inventory before giving
 * the window its kind or its exchange.
 */
#include "game/economy/coins/CoinsExchanger.h"
#include "game/economy/inventory/Inventory.h"
#include "support/WindowSample.h"

WINDOW_SAMPLE(CoinsExchangerWindow, Combined) {
    Inventory::Instance()->AddCurrency(KorvCurrencies::FireCoin, 12);
    Inventory::Instance()->AddCurrency(KorvCurrencies::WaterCoin, 4);
    Inventory::Instance()->AddCurrency(KorvCurrencies::UniversalGen2, 1500);
    window.SetupCoinParentsType(CoinParentsType::Gen1CoinsAndGen2UniCoins);
}

// Unequal balances make one parent the limit: at two of each per coin, 12 Fire pay for six and 40
// Water for twenty.
WINDOW_SAMPLE(CoinsExchangeWindow, Boil) {
    Inventory::Instance()->AddCurrency(KorvCurrencies::FireCoin, 12);
    Inventory::Instance()->AddCurrency(KorvCurrencies::WaterCoin, 40);
    window.SetData(ElementType::Boil, {.child = KorvCurrencies::BoilCoin,
                                       .parentCoin1 = KorvCurrencies::FireCoin,
                                       .parentCoin2 = KorvCurrencies::WaterCoin});
}
