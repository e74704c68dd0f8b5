/*
 * Plays the VIP window, its daily chest and the cashback window as a player would, and checks that
 * what is shown agrees with what the VIP manager and the bag hold. The fixture's helpers read the
 * live scene, so they have to be called again after a step that may change it. Animations are
 * followed by running short stretches of time, cooldowns by shifting the clock, and saved state by
 * relaunching, in one test from the state left behind by each commit. The last test leaves the
 * windows aside and compares the MicroVIP level with the VIP level.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/vip/LiveVip.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/shop/vip/CashbackWindow.h"
#include "game/shop/vip/MicroVIPManager.h"
#include "game/shop/vip/VipManager.h"
#include "game/shop/vip/VipWindow.h"
#include "support/OffersTest.h"

using enum Currency;
using enum VipChestType;

namespace {

class VipWindowsTest : public OffersTest {
protected:
    static VipManager& Vip() { return *VipManager::Instance(); }
    static double Bagged(Currency currency) { return Bag::Instance()->GetCurrency(currency); }
    // Asks the button and not the manager's cooldown, so the tests see what a player could tap.
    static bool CanClaim() { return Get<Button>("VipWindow/Chest/Open")->IsInteractable(); }
    // Counts active rows, because the list can also hold hidden ones.
    static int BenefitRows() {
        int shown = 0;
        for (const Ref<SceneObject>& row : Object("VipWindow/Benefits/Items")->Children())
            shown += row->IsActive();
        return shown;
    }
    // Counts the rewards in the air at this moment: children named "Flight" that are active.
    static int Flights() {
        int flying = 0;
        for (const Ref<SceneObject>& child : FlyingRewards::Instance()->Object().Children())
            flying += child->IsActive() && child->Name() == "Flight";
        return flying;
    }
};

TEST_F(VipWindowsTest, WithoutVipTheWindowBrowsesFromLevelOneAndTheChestStaysShut) {
    Play("tap VipButton\nwait-settled VipWindow\nexpect-text \"VIP 1\" VipWindow/Switcher/Title\n"
         "expect-text 0/20 VipWindow/Header\naudit");
    // Both the level looked at and the goal are VIP 1: the goal's caption says where the player is.
    EXPECT_THAT(VisibleTexts("VipWindow/Header/Texts/Goal"), testing::ElementsAre("You: VIP\u00A00 · next", "VIP 1"));
    EXPECT_FALSE(IsVisible("VipWindow/Chest/Open/Badge"));
    EXPECT_FALSE(IsVisible("VipWindow/Chest/Texts/Timer"));
    EXPECT_FALSE(CanClaim());
    EXPECT_FALSE(IsVisible("VipButton/Badge/Mark"));

    // Browsing stops at either end of the levels.
    Play("tap VipWindow/Switcher/Previous\nexpect-text \"VIP 1\" VipWindow/Switcher/Title");
    // The loop taps Next MaxLevel() times, while the way up from level 1 takes one tap less. The
    // last tap therefore has to change nothing.
    for (int level = 2; level <= VipManager::MaxLevel() + 1; ++level)
        Play("tap VipWindow/Switcher/Next");
    EXPECT_EQ(VipWindow::Instance()->BrowsedLevel(), VipManager::MaxLevel());
    EXPECT_EQ(BenefitRows(), std::ssize(VipManager::GetBenefitsForLevel(VipManager::MaxLevel(), true)));
}

TEST_F(VipWindowsTest, BrowsingListsEveryBenefitUpToTheLevelTheNewOnesFirst) {
    Vip().AddExp(80, "test");
    ASSERT_EQ(Vip().CurrentLevel(), 2);
    Play("tap VipButton\nwait-settled VipWindow\nexpect-text \"VIP 2\" VipWindow/Header/Texts/Level\n"
         "expect-text \"VIP 3\" VipWindow/Header/Texts/Next\nexpect-text \"VIP\u00A02 ·\" VipWindow/Header/Texts/Goal");
    // Three taps lead from the current level 2 to level 5, the level whose benefits are compared
    // below.
    for (int i = 0; i < 3; ++i)
        Play("tap VipWindow/Switcher/Next");
    const auto benefits = VipManager::GetBenefitsForLevel(5, true);
    EXPECT_EQ(BenefitRows(), std::ssize(benefits));
    // The search for the word "New" below needs a new benefit at the head of the list.
    ASSERT_EQ(benefits.front().type, VipBenefitType::New);
    Play("wait 1\nexpect-text New VipWindow/Benefits/Items\naudit");
}

TEST_F(VipWindowsTest, TheDailyChestGrantsOnceAndThenCoolsDown) {
    // Exactly the 20 experience that VIP 1 asks for, the lowest level at which this chest can be
    // claimed.
    Vip().AddExp(20, "test");
    Play("wait-visible VipButton/Badge/Mark\ntap VipButton\nwait-settled VipWindow\nwait-visible "
         "VipWindow/Chest/Open/Badge\n"
         "tap VipWindow/Chest/Info\nwait-visible VipWindow/ChestInfo\nexpect-text \"Lvl 10\"\naudit\n"
         "tap VipWindow/ChestInfo/Close\nwait-hidden VipWindow/ChestInfo");
    // The Food is in the bag as soon as the chest opens, before Claim is tapped.
    const double food = Bagged(Food);
    Play("tap VipWindow/Chest/Open\nwait-visible VipWindow/ChestRewards\naudit");
    EXPECT_GT(Bagged(Food), food);
    // Read before the tap on Claim and compared again after the relaunch, so neither that tap nor
    // the restart may grant the Food a second time.
    const double claimed = Bagged(Food);
    EXPECT_FALSE(CanClaim());
    Play("tap VipWindow/ChestRewards/Claim");
    EXPECT_GT(Flights(), 0) << "the rewards fly to their counters";
    Play("wait-hidden VipWindow/ChestRewards\nwait-visible VipWindow/Chest/Texts/Timer\nwait-hidden "
         "VipButton/Badge/Mark");
    // The tolerance of 2 seconds covers the time that the script itself took since the chest was
    // opened.
    EXPECT_NEAR(Vip().GetChestCooldownRemaining(Regular), 24 * 3600, 2);

    Relaunch(23 * Clock::hour);
    VipWindow::Instance()->Open();
    Run(0.5);
    EXPECT_FALSE(CanClaim());
    EXPECT_EQ(Bagged(Food), claimed);
    VipWindow::Instance()->Close();
    // The 23 hours away and this hour make up the full day, and the badge has to come back with
    // the window closed.
    Clock::Shift(Clock::hour);
    Play("wait-visible VipButton/Badge/Mark");
}

TEST_F(VipWindowsTest, TheWindowSlidesUpIntoPlaceItsRowsRiseAndItsHeaderShinesOnAndOn) {
    Vip().AddExp(20, "test");
    const Ref<Rect> frame = Get<Rect>("VipWindow/Frame");
    const Ref<Rect> strip = Get<Rect>("VipWindow/Header/Shine/First");
    // The resting place is read before the window opens, as the goal that the slide must reach
    // exactly.
    const Vec2 place = frame->Offset();
    Play("tap VipButton\nwait 0.2");
    EXPECT_FALSE(VipWindow::Instance()->IsSettled());
    EXPECT_LT(frame->Offset().y, place.y - 50) << "it comes from below";
    EXPECT_EQ(strip->Offset().x, -strip->Width()) << "the strip waits out of sight";

    Play("wait-settled VipWindow 2");
    EXPECT_EQ(frame->Offset(), place);
    Play("wait 1");
    const float halfWay = strip->Offset().x;
    EXPECT_GT(halfWay, -strip->Width());
    // One strip width to the left is where the strip waits, so a place between that and two widths
    // to the right is in the middle of its run.
    EXPECT_LT(halfWay, 2 * strip->Width());
    // Each row has risen into place, the last one too.
    Play("wait 2\naudit");
    for (const Ref<SceneObject>& row : Object("VipWindow/Benefits/Items")->Children()) {
        if (!row->IsActive())
            continue;
        EXPECT_EQ(row->Get<CanvasGroup>()->Shift(), Vec2(0));
        EXPECT_EQ(row->Get<CanvasGroup>()->Alpha(), 1);
    }
}

TEST_F(VipWindowsTest, ANewBenefitIsSweptAfterEachPauseOfThreeSecondsUntilItsRowIsHidden) {
    // This second counts towards the first pause, and the sweeps are timed from here on.
    Play("tap VipButton\nwait 1");
    std::vector<Ref<SceneObject>> swept;
    for (const Ref<SceneObject>& row : Object("VipWindow/Benefits/Items")->Children())
        if (row->IsActive()) {
            const bool isNew = row->Find("Shine/Sweep")->IsActive();
            // The sweep object and the view's own state must agree on every visible row, whether
            // its benefit is new or not.
            EXPECT_EQ(row->Get<VipBenefitItemView>()->IsSweeping(), isNew);
            if (isNew)
                swept.push_back(row->Find("Shine/Sweep"));
        }
    ASSERT_THAT(swept, testing::Not(testing::IsEmpty()));
    const Ref<Rect> mask = swept.front()->Get<Rect>();
    EXPECT_EQ(mask->Offset().x, 0) << "it waits beyond the left edge";
    // About 3.12 seconds have passed since the tap, so the three-second pause is over and the
    // sweep is on its way. A quarter of a second later it must be back at 0.
    Play("wait 2.12");
    EXPECT_GT(mask->Offset().x, 0);
    // At the mask's own width plus that of its parent the sweep would have left the row on the
    // right.
    EXPECT_LT(mask->Offset().x, mask->Width() + mask->Object().Parent()->Get<Rect>()->Width());
    Play("wait 0.25");
    EXPECT_EQ(mask->Offset().x, 0) << "and from there it starts again";

    // Two steps up from the sweep, past "Shine", is the row that carries the view.
    const Ref<VipBenefitItemView> row = swept.front()->Parent()->Parent()->Get<VipBenefitItemView>();
    VipWindow::Instance()->Close();
    Play("wait 1");
    EXPECT_FALSE(row->IsSweeping());
}

TEST_F(VipWindowsTest, RowsRiseOnlyTheFirstTimeTheirLevelIsShown) {
    // Looks the row up anew at each call, so the check reads whichever row stands first after a
    // tap or a reopening.
    const auto firstRow = [] { return Object("VipWindow/Benefits/Items")->Children().front()->Get<CanvasGroup>(); };
    Play("tap VipButton\nwait-settled VipWindow\nwait 2\ntap VipWindow/Switcher/Next");
    EXPECT_EQ(firstRow()->Alpha(), 0) << "a level not seen yet rises";
    Play("wait 2\ntap VipWindow/Switcher/Previous");
    // Checked right after the tap without a wait, since a row that rose again would still be
    // transparent here.
    EXPECT_EQ(firstRow()->Alpha(), 1);
    EXPECT_EQ(firstRow()->Shift(), Vec2(0));

    VipWindow::Instance()->Close();
    Play("wait 1\ntap VipButton\nwait-settled VipWindow");
    EXPECT_EQ(firstRow()->Alpha(), 1) << "nor on opening again";
}

TEST_F(VipWindowsTest, AChestCoolsDownForItsDayAlsoPastTheYear2038) {
    Vip().AddExp(20, "test");
    // A signed 32-bit count of seconds since 1970 ends in January 2038. A cooldown kept in one
    // would wrap around here and come out far from 24 hours.
    Clock::Shift(13 * 365 * Clock::day);
    Vip().ClaimChest(Regular);
    EXPECT_NEAR(Vip().GetChestCooldownRemaining(Regular), 24 * 3600, 2);
    // One second more than the day keeps the check off the exact moment at which the cooldown
    // ends.
    Relaunch(Clock::day + Clock::second);
    EXPECT_FALSE(Vip().ClaimedChestToday(Regular));
}

TEST_F(VipWindowsTest, AKillAfterAnyCommitOfAChestClaimKeepsTheRewardsAndTheCooldownTogether) {
    Vip().AddExp(20, "test");
    VipWindow::Instance()->Open();
    Run(0.5);
    ASSERT_TRUE(CanClaim());
    const double food = Bagged(Food);
    // Writes from the setup go out before the recording starts, so the commits kept below belong
    // to the claim.
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Get<Button>("VipWindow/Chest/Open")->Clicked.Raise();
    Run(1);
    CollectRewards();
    Step();
    // The uninterrupted run gives the full reward, the measure for the interrupted ones.
    const double reward = Bagged(Food) - food;
    ASSERT_GT(reward, 0);
    // Without a kept commit the replay below would have nothing to check.
    ASSERT_GE(remains.size(), 1u);

    RelaunchFromRemains([&] {
        CollectRewards();
        const bool isClaimed = Vip().ClaimedChestToday(Regular);
        // Either the chest counts as claimed and the whole reward is there, or neither. A part of
        // the reward, or a cooldown without it, fails.
        EXPECT_EQ(Bagged(Food) - food, isClaimed ? reward : 0);
    });
}

TEST_F(VipWindowsTest, YesterdaysCashbackShowsOnceAndIsClaimedByClosingTheWindowAnyWay) {
    Vip().AddExp(200, "test");
    // The third argument makes this gain count towards cashback: 10% of 125 is 12.5. The Wood
    // below is added without it and must stay out of the pool.
    Bag::Instance()->AddCurrency(Food, 125, true);
    Bag::Instance()->AddCurrency(Wood, 1);
    ASSERT_EQ(Bag::Instance()->GetCashback().At(Food).Value(), 12.5);
    Relaunch();
    EXPECT_FALSE(CashbackWindow::Instance()->IsVisible()) << "today's pool waits for tomorrow";

    // The qualified call bypasses overrides closer to this test, so booting is a step of its own
    // and the window can be awaited from the start.
    EngineTest::Relaunch(Clock::day);
    Boot();
    ASSERT_TRUE(RunUntil([] { return CashbackWindow::Instance()->IsVisible(); }));
    Run(0.5);
    EXPECT_EQ(Object("CashbackWindow/Pool/Rewards")->Children().size(), 1u);
    const double food = Bagged(Food), wood = Bagged(Wood);
    // The window shows 12.5 rounded to 13, while the bag later receives the exact 12.5.
    Play("expect-text 13 CashbackWindow\naudit");
    EXPECT_EQ(Bagged(Food), food) << "opening grants nothing";
    CashbackWindow::Instance()->Close(); // as the dimmer does
    EXPECT_EQ(Bagged(Food), food + 12.5);
    EXPECT_EQ(Flights(), 1) << "the Food flies to its counter";
    EXPECT_EQ(Bagged(Wood), wood);
    EXPECT_FALSE(Bag::Instance()->HasCashback());
    // A second start on the same day must not grant the pool again.
    Relaunch();
    EXPECT_EQ(Bagged(Food), food + 12.5);
}

TEST_F(VipWindowsTest, AnOpenMicroVipHaulCountsAtItsLevelAboveTheVipLevel) {
    MicroVIPManager& micro = *MicroVIPManager::Instance();
    EXPECT_FALSE(Balance::GDStuff::TryGetVandrelInfo());
    // A level above the range is held at MaxLevel.
    micro.SetVandrelLevel(40);
    EXPECT_EQ(micro.VandrelLevel(), MicroVIPManager::MaxLevel);
    // Setting a level does not open the haul. The info stays empty until EnableVandrel is called.
    micro.SetVandrelLevel(3);
    EXPECT_FALSE(Balance::GDStuff::TryGetVandrelInfo()) << "closed";
    micro.EnableVandrel();
    const auto atThree = Balance::GDStuff::TryGetVandrelInfo();
    ASSERT_TRUE(atThree);
    EXPECT_EQ(atThree->multiplier, Balance::GDStuff::TryGetVandrelInfo(3)->multiplier);

    Relaunch();
    EXPECT_TRUE(MicroVIPManager::IsVandrelOpen());
    // This much experience lifts the VIP level past the 3 set above, and from then on the VIP
    // level decides. The higher of the two levels counts.
    Vip().AddExp(2500, "test");
    EXPECT_EQ(Balance::GDStuff::TryGetVandrelInfo()->chancePercent,
              Balance::GDStuff::TryGetVandrelInfo(Vip().CurrentLevel())->chancePercent);
}

} // namespace
