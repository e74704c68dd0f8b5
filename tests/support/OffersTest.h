#pragma once

#include "engine/platform/Preferences.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/ui/windows/WindowsController.h"
#include "support/GameTest.h"
#include "support/Interface.h"

/// A new game with nothing in the way of the head-up display.
class OffersTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        CloseAll();
    }
    void Relaunch(Ticks away = 0) override {
        GameTest::Relaunch(away);
        CloseAll();
    }

    void CloseAll() {
        for (const Ref<AWindow>& window : WindowsController::Instance()->Windows())
            window->Close();
        Run(0.5);
    }
    /// Comes back with only what had reached the disk.
    void CrashAndRelaunch() {
        KillAndLaunch();
        Boot();
        CloseAll();
    }
    void CollectRewards() {
        while (RewardWindow::Instance()->IsVisible())
            Play("wait 0.3\ntap RewardWindow/Collect");
    }

    static double Held(KorvCurrencies currency) { return Inventory::Instance()->GetCurrency(currency); }
};
