#pragma once

#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardWindow.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

/// A paid flow at a creature spot of a small location, which ends in the reward window.
class OfferFlowTest : public HeroTest {
protected:
    static Inventory& Wallet() { return *Inventory::Instance(); }
    static double Gold() { return Wallet().GetCurrency(KorvCurrencies::Gold); }
    static int Elementies() { return static_cast<int>(Wallet().ElementieItemList().size()); }
    static bool IsOffered() { return RewardWindow::Instance()->IsVisible(); }
    void AwaitOffer() { ASSERT_TRUE(RunUntil(IsOffered, 8)); }
    void Collect() {
        Tap("RewardWindow/Collect");
        Run(0.5);
    }

    /// How far the flow had come when the player quit.
    enum class Quit { BeforeTheOffer, BeforeTheCollect, AfterTheCollect };
    /// Quits there and comes back, then collects whatever the start offers again: a flow whose result was made before
    /// the offer offers it again only if `offersMadeAgain`.
    void QuitAndReturn(Quit quit, bool offersMadeAgain = true) {
        if (quit != Quit::BeforeTheOffer)
            AwaitOffer();
        if (quit == Quit::AfterTheCollect)
            Collect();
        Relaunch();
        Run(0.5);
        if (quit == Quit::BeforeTheOffer || (quit == Quit::BeforeTheCollect && offersMadeAgain)) {
            AwaitOffer();
            Collect();
        }
    }
};
