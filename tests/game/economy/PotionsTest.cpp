#include "engine/data/Codec.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/potions/PotionWidget.h"
#include "game/economy/potions/PotionsWindow.h"
#include "support/GameTest.h"
#include "support/Interface.h"

namespace {

using enum KorvCurrencies;
using testing::Contains;

class PotionsTest : public GameTest {
protected:
    static Inventory& Wallet() { return *Inventory::Instance(); }
    void OpenPotions() {
        Get<AWindow>("PotionsWindow")->Open();
        Run(0.5);
    }
    void ClosePotions() {
        Get<AWindow>("PotionsWindow")->Close();
        Run(0.5);
    }
};

TEST_F(PotionsTest, TheHudMarksThePotionAtWorkAndNothingWhileThereIsNone) {
    const std::string widget = "Hud/Top/Below/LeftColumn/Potion";
    EXPECT_FALSE(IsVisible(widget + "/Timer"));
    Get<PotionWidget>(widget)->OnPotionChanged(ElementType::Water);
    Run(0.2);
    EXPECT_TRUE(IsVisible(widget + "/Timer"));
    EXPECT_THAT(VisibleTexts(widget), Contains("[Water]"));
    Get<PotionWidget>(widget)->OnPotionChanged(ElementType::None);
    Run(0.2);
    EXPECT_FALSE(IsVisible(widget + "/Timer"));
}

TEST_F(PotionsTest, AReopenedWindowPricesTheBalanceAsItIsNow) {
    Wallet().AddCurrency(FireEssence, 250);
    OpenPotions();
    EXPECT_THAT(VisibleTexts("PotionsWindow"), Contains("[FireEssence]125"));
    ClosePotions();
    Wallet().SubCurrency(FireEssence, 150);
    OpenPotions();
    EXPECT_THAT(VisibleTexts("PotionsWindow"), Contains("[FireEssence]50"));
    std::vector<double> spent;
    PotionsWindow::PotionBought->Subscribe(&*Object("PotionsWindow"),
                                           [&](ElementType, double amount) { spent.push_back(amount); });
    Tap("PotionsWindow/Buy");
    EXPECT_THAT(spent, testing::ElementsAre(50));
    EXPECT_EQ(Wallet().GetCurrency(FireEssence), 50);
}

TEST_F(PotionsTest, AHalfOfTheBalanceRoundsToEvenAndNothingToPayBuysNothingOnAGreyButton) {
    for (const auto [balance, price] : {std::pair(1.0, 0.0), {3.0, 2.0}, {5.0, 2.0}, {0.0, 0.0}}) {
        Wallet().SetCurrency(FireEssence, balance);
        OpenPotions();
        EXPECT_EQ(PotionsWindow::Instance()->Amount(), price) << balance;
        EXPECT_EQ(Get<Button>("PotionsWindow/Buy")->IsInteractable(), price >= 1) << balance;
        // A button that takes no tap looks it.
        EXPECT_EQ(Get<Panel>("PotionsWindow/Buy")->GetColor(), Palette::Get(price >= 1 ? "green" : "grey")) << balance;
        ClosePotions();
    }
}

} // namespace
