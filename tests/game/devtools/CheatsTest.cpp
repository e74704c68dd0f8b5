/*
 * Tests the developer console's actions and variables, mostly by name through Console, and checks
 * what they change in the bag, the tasks, the hero's stats, the offers and the inventory. Several
 * cheats are run twice or past their limit, because repeating one must not pay, add or buy again.
 * The Cheats component supplies them, so SetUp puts it in a loaded scene first, and destroying it
 * takes the actions away while the variables stay. The last test covers the money buttons and the
 * debug panel.
 */
#include "game/devtools/console/Cheats.h"

#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
#include "game/devtools/console/DebugPanel.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/EquipmentConfig.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/loot/DropManager.h"
#include "game/hero/stats/AStats.h"
#include "game/shop/starter/StarterPacks.h"
#include "support/TaskTest.h"

namespace {

/// A small location with the cheats in it, as the developer tools bring them, and a chain of two tasks and a prestige.
class CheatsTest : public TaskTest {
protected:
    void SetUp() override {
        // The two empty entries are plain tasks paying 10 gems each; the prestige pays nothing, so
        // the gems counted later come from the first two.
        LoadChain({"", "", "type: FinishPrestigeTaskObjective, reward: {type: CoinsReward, amount: 0}"},
                  "- {name: Cheats, Cheats: }\n");
        Step();
    }

    // A failed ASSERT leaves only this helper; the test itself goes on.
    static void Cheat(std::string_view action) { ASSERT_TRUE(Console::Run(action)) << action; }
    static Bag& TheBag() { return *Bag::Instance(); }
    static int TheAge() { return static_cast<int>(DataManager::Instance()->Age()); }
};

TEST_F(CheatsTest, AllCurrenciesReachEveryMemberButTheCashbackPool) {
    Cheat("All currencies 1B");
    // A sample taken across the currencies, not the full list.
    for (const Currency currency : {Currency::Food, Currency::Vip, Currency::Vip_Rune, Currency::VelkarGem1})
        EXPECT_EQ(TheBag().GetCurrency(currency), 1'000'000'000) << EnumName(currency);
    for (const auto& [currency, pooled] : TheBag().GetCashback())
        EXPECT_EQ(pooled.Value(), 0) << EnumName(currency);

    Cheat("6/7 bolts");
    EXPECT_EQ(TheBag().GetCurrency(Currency::VelkarGem1), 1'000'000'000);
    // The cheat adds 1 to the billion already there.
    EXPECT_EQ(TheBag().GetCurrency(Currency::VelkarGem7), 1'000'000'001);
}

TEST_F(CheatsTest, TheAgeActionsStopAtTheFirstAndTheLastAge) {
    for (int step = 0; step < 20; ++step)
        Cheat("Age Up");
    EXPECT_EQ(TheAge(), Cheats::highestAge);
    for (int step = 0; step < 20; ++step)
        Cheat("Age Down");
    EXPECT_EQ(TheAge(), Cheats::lowestAge);
}

TEST_F(CheatsTest, TheSixteenItemsAllHaveTheirLook) {
    const std::size_t before = TheBag().GetAllItems().size();
    Cheat("Create Items");
    const auto& items = TheBag().GetAllItems();
    ASSERT_EQ(items.size(), before + 16);
    // Starts behind the items the bag already had, so only the sixteen new ones are judged.
    for (auto item = items.begin() + before; item != items.end(); ++item) {
        const auto look = EquipmentConfig::Get()->IsExistObject((*item)->Type(), (*item)->Age(), (*item)->SetTag());
        // Must stop here when no look is found, since the next line reads through it.
        ASSERT_TRUE(look) << EnumName((*item)->Age());
        EXPECT_TRUE(look->model) << EnumName((*item)->Age());
    }
}

TEST_F(CheatsTest, SkippingThePrestigeQuestsPaysEachTaskOnceAndLeavesThePrestige) {
    // The player has collected the first one already.
    Spin();
    Claim();
    // 10 gems for the first task; the cheat may add only the second one's 10, and a further run
    // nothing.
    ASSERT_EQ(Gems(), 10);

    Cheats::SkipPrestigeQuests();
    Step();
    EXPECT_EQ(Gems(), 20);
    EXPECT_TRUE(TaskOf("02").IsCollected());
    EXPECT_FALSE(TaskOf("03").IsCollected());

    Cheats::SkipPrestigeQuests();
    Step();
    EXPECT_EQ(Gems(), 20);
}

TEST_F(CheatsTest, TheCashbackCheatAddsTenPercentOnceHoweverOftenItRuns) {
    const Stat& cashback = Hero().Stats()[StatType::Cashback];
    const double before = cashback.GetValueByCurrentLevel();
    Cheat("VIP Cashback Enable 10%");
    Cheat("VIP Cashback Enable 10%");
    // Two runs that stacked would give before + 20.
    EXPECT_DOUBLE_EQ(cashback.GetValueByCurrentLevel(), before + 10);
}

TEST_F(CheatsTest, OpeningTheCashbackNowPaysThePoolOnceAndEmptiesIt) {
    Cheat("VIP Cashback Enable 10%");
    TheBag().ResetCashbackIfNeed();
    // 10 percent of 100 gold puts 10 in the pool.
    TheBag().AddCurrency(Currency::Gold, 100, true);
    ASSERT_EQ(TheBag().GetCashback().At(Currency::Gold).Value(), 10);
    ASSERT_FALSE(TheBag().HasCashback());

    Cheat("VIP Cashback Open Window Now");
    EXPECT_EQ(Preferences::GetString(Cheats::CashbackTimeKey), "0");
    EXPECT_TRUE(TheBag().HasCashback());
    // What closing the window does, twice: the bag's own copy of the time must have gone too.
    TheBag().ClaimCashback();
    TheBag().ClaimCashback();
    // 100 gold and 10 from the pool; the second claim found it empty.
    EXPECT_EQ(TheBag().GetCurrency(Currency::Gold), 110);
    EXPECT_EQ(TheBag().GetCashback().At(Currency::Gold).Value(), 0);
    Step(10);
    EXPECT_TRUE(IsVisible("CashbackWindow"));
}

TEST_F(CheatsTest, TheOffersStartAgainAfterAResetButNeverTheMedievalOne) {
    StarterPacksController& offers = *StarterPacksController::Instance();
    // An age may have no pack, which counts as not started.
    const auto isStarted = [&](Age age) { return offers.Pack(age) && offers.Pack(age)->isStartedOffer.Value(); };
    Cheat("Start All Offers");
    EXPECT_TRUE(isStarted(Age::StoneAge));
    EXPECT_FALSE(isStarted(Age::MedievalAge));

    Cheat("Reset All Offers");
    EXPECT_FALSE(isStarted(Age::StoneAge));
    EXPECT_TRUE(offers.ActivePacks().empty());
    DataManager::Instance()->SetAge(Age::StoneAge);
    Cheat("Start Offer for Age");
    EXPECT_TRUE(isStarted(Age::StoneAge));
    EXPECT_FALSE(isStarted(Age::IceAge));
}

TEST_F(CheatsTest, TheVariablesActOnlyWhenEdited) {
    const Stat& reach = Hero().Stats()[StatType::AttackRadius];
    const double configured = reach.BaseValue();
    const int level = reach.Level();
    // The variable has its own starting value of 2, which must not reach the stat until somebody
    // edits it.
    EXPECT_EQ(Console::Get("Attack Radius"), 2);
    EXPECT_EQ(reach.BaseValue(), configured);

    ASSERT_TRUE(Console::Set("Attack Radius", 5));
    EXPECT_EQ(reach.BaseValue(), 5);
    EXPECT_EQ(reach.Level(), level);

    ASSERT_TRUE(Console::Set("rewardCoed", 25.7));
    // The fraction is cut off, not rounded: 25.7 becomes 25.
    EXPECT_EQ(DataManager::Instance()->GetRewardCoef(), 25);
    // A negative scale is held at 0 once a step has passed.
    ASSERT_TRUE(Console::Set("Time Scale", -3));
    Step();
    EXPECT_EQ(Time::Scale(), 0);
    // Time would stand still for whatever runs next if the scale stayed at 0.
    ASSERT_TRUE(Console::Set("Time Scale", 1));
}

TEST_F(CheatsTest, TheAutomaticUpgradeBuysNothingItCannotPay) {
    std::vector<int> levels;
    for (const auto& [type, stat] : Hero().Stats())
        levels.push_back(stat->Level());
    Cheat("Auto Upgrade Stats&Researches");
    std::vector<int> after;
    for (const auto& [type, stat] : Hero().Stats())
        after.push_back(stat->Level());
    // Comparing the levels of all the stats catches a purchase in any of them, made before there
    // is Food to pay for it.
    EXPECT_EQ(after, levels);

    TheBag().AddCurrency(Currency::Food, 1'000'000);
    Cheat("Auto Upgrade Stats&Researches");
    EXPECT_GT(Hero().Stats()[StatType::Attack].Level(), 0);
    EXPECT_LT(TheBag().GetCurrency(Currency::Food), 1'000'000);
}

TEST_F(CheatsTest, TheActionsAndTheCallbacksGoWithTheComponent) {
    const int age = TheAge();
    const double reach = Hero().Stats()[StatType::AttackRadius].BaseValue();
    Object("Cheats")->Destroy();
    // Lets the destruction take effect before the console is asked.
    Step();
    EXPECT_FALSE(Console::Run("Age Up"));
    EXPECT_EQ(TheAge(), age);
    // The variable outlives the component; editing it reaches nothing.
    ASSERT_TRUE(Console::Set("Attack Radius", reach + 3));
    EXPECT_EQ(Hero().Stats()[StatType::AttackRadius].BaseValue(), reach);
}

TEST_F(CheatsTest, AMergeBuildingIsBoughtOnceAndOnlyWithTheMoney) {
    Inventory& wallet = *Inventory::Instance();
    const std::size_t items = wallet.EquipmentItemList().size();
    Cheat("Buy Gloves Merge Building");
    EXPECT_EQ(LogWatch::TakeErrors("No money for the gloves merge building"), 1);
    EXPECT_FALSE(DropManager::Instance()->IsGlovesDropOpen());

    // 6 pays for two buildings at 3 each, so the refusal further down comes from the building
    // being bought already, not from a lack of money.
    wallet.AddCurrency(KorvCurrencies::UniversalGen1, 6);
    Cheat("Buy Gloves Merge Building");
    EXPECT_EQ(wallet.GetCurrency(KorvCurrencies::UniversalGen1), 3);
    EXPECT_TRUE(DropManager::Instance()->IsGlovesDropOpen());
    EXPECT_EQ(wallet.EquipmentItemList().size(), items + 1);
    Step(10);
    EXPECT_TRUE(IsVisible("RewardWindow"));

    Cheat("Buy Gloves Merge Building");
    EXPECT_EQ(LogWatch::TakeErrors("or its drop is open already"), 1);
    EXPECT_EQ(wallet.GetCurrency(KorvCurrencies::UniversalGen1), 3);
}

TEST_F(CheatsTest, TheMoneyButtonsWriteTheSaveWithoutAWord) {
    LoadScene(R"(
- {name: TestPlus, PlusButton: {amount: 1000}}
- {name: TestClear, PlusButton: {clearInstead: true, amount: 5}}
- {name: TestTickets, PlusButton1: {clearInstead: true}}
- name: TestPanel
  DebugPanel: {row1: Row1, row2: Row2, row3: Row3, row4: Row4}
  children:
    - {name: Row1, Label: {text: left by the editor}}
    - {name: Row2, Label: }
    - {name: Row3, Label: }
    - {name: Row4, Label: }
)");
    Step();
    int changes = 0;
    // Counts the notices of a change, which the buttons must not send although they alter
    // balances.
    Inventory::Instance()->WalletChanged.Subscribe(Lifetime::OfRun(), [&] { ++changes; });

    // One press gives the same amount to the emblems and to the gems.
    Get<PlusButton>("TestPlus")->GiveSomeMoney();
    EXPECT_EQ(Inventory::Instance()->GetCurrency(KorvCurrencies::FireEmblem), 1000);
    EXPECT_EQ(Gems(), 1000);
    Get<PlusButton1>("TestTickets")->GiveSomeMoney();
    // PlusButton1 gives its tickets even with clearInstead set, and leaves the gems alone.
    EXPECT_EQ(Inventory::Instance()->GetCurrency(KorvCurrencies::RollTicket2Gen), 1008);
    EXPECT_EQ(Gems(), 1000);
    // With clearInstead the amount of 5 is not added; all the balances go to zero.
    Get<PlusButton>("TestClear")->GiveSomeMoney();
    for (const auto& [currency, balance] : Inventory::Instance()->currenciesData)
        EXPECT_EQ(balance.Value(), 0) << EnumName(currency);
    EXPECT_EQ(changes, 0);
    // The panel has emptied the text the row held when the scene loaded.
    EXPECT_EQ(Get<Label>("TestPanel/Row1")->Text(), "");
}

} // namespace
