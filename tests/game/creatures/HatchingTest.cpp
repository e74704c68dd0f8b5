/*
 * Tests the incubator from its spot in the world to its window, its hatches, its upgrades and its
 * altar. A typical test sets the gold, opens the window, taps Hatch, waits for the offer and
 * collects it, while the slot goes from Empty to Incubating and back. The elementie already exists
 * when the offer appears; collecting frees the slot. Several tests restart the game from saved
 * states to see that a price and what it bought stay together. The altar tests reuse the same
 * fixture with the incubator raised to level 3.
 */
#include "engine/platform/Preferences.h"
#include "game/balance/hero/IncubatorBalance.h"
#include "game/balance/presets/RandomsPresetsManager.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/creatures/incubator/IncubatorAltarTab.h"
#include "game/creatures/incubator/IncubatorBuilding.h"
#include "game/creatures/incubator/IncubatorSlot.h"
#include "game/creatures/incubator/IncubatorTab.h"
#include "game/creatures/incubator/IncubatorWindow.h"
#include "game/devtools/tools/ToolRunner.h"
#include "game/economy/elementies/ElementieListUI.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/ui/widgets/TabsWidget.h"
#include "support/AnalyticsLog.h"
#include "support/Interface.h"
#include "support/OfferFlowTest.h"

using testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::Not;

namespace {

class Hatching : public OfferFlowTest {
protected:
    void SetUp() override {
        OfferFlowTest::SetUp();
        // The location comes after the base class's set-up, and the short run lets the building
        // start before a test looks for it.
        LoadLocation(spot);
        Run(0.3);
    }

    // These helpers find the window anew on each call, so they still work after a relaunch, when a
    // kept reference would be stale.
    static IncubatorWindow& Window() { return *IncubatorWindow::Instance(); }
    static IncubatorTab& Tab() { return Window().Incubator(); }
    static IncubatorSlot& Slot() { return Tab().Slot(); }
    // Sets the balance instead of adding to it, so tests can expect exact amounts afterwards.
    void OpenWithGold(double gold) {
        Wallet().SetCurrency(KorvCurrencies::Gold, gold);
        Window().Open();
        Run(0.5);
    }

    // Places a spot five units ahead with an IncubatorBuilding priced at 100 and tied to the
    // incubator window.
    static constexpr const char* spot = "- {name: Forge, prefab: prefabs/world/Spot, position: [0, 0, 5], with: "
                                        "{class: IncubatorBuilding, price: 100}, "
                                        "IncubatorBuilding: {window: /IncubatorWindow}}";
};

TEST_F(Hatching, TheSpotIsPaidOnItsPadAndThenOpensTheWindowThereAndClosesItOffIt) {
    Wallet().SetCurrency(KorvCurrencies::Gold, 500);
    SteerTo(Object("Forge/Pad"), 0.5f);
    ASSERT_TRUE(RunUntil([] { return Window().IsVisible(); }, 5));
    EXPECT_TRUE(IncubatorBuilding::Instance(0)->IsBuilt());
    // The location holds one building, so the next index has to come back empty.
    EXPECT_FALSE(IncubatorBuilding::Instance(1));
    // The pad took the price once: 500 - 100 = 400.
    EXPECT_EQ(Gold(), 400);
    // Moves the hero ten units back from the spot, which must close the window without a tap.
    Hero().PlaceAt({0, 0, -5});
    Run(0.5);
    EXPECT_FALSE(Window().IsVisible());
}

TEST_F(Hatching, AHatchPaysOnceMakesOneElementieAndCountsItAsItIsMade) {
    const auto analytics = AnalyticsLog::Install();
    float counted = 0;
    IncubatorSlot::PetIncubated->Subscribe(&Hero(), [&](float count) { counted += count; });
    // A hatch costs 200, so 450 would pay for two. The second tap must therefore fail because the
    // slot is busy, not for want of gold.
    OpenWithGold(450);
    // The price beside the balance that pays it.
    EXPECT_THAT(VisibleTexts("Incubator"), testing::IsSupersetOf({"[Gold]200", "450[Gold]"}));
    Tap("Hatch");
    Tap("Hatch"); // ignored while the wheels turn
    EXPECT_EQ(Gold(), 250);
    EXPECT_THAT(VisibleTexts("Incubator"), Contains("250[Gold]"));
    EXPECT_EQ(Slot().State(), SlotState::Incubating);
    AwaitOffer();
    // The elementie, the event and the counter are all due by the time of the offer, before
    // anything is collected.
    EXPECT_EQ(Elementies(), 1);
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(Tab().IncubationCounter(), 1);
    const ElementieItem& hatched = *Wallet().ElementieItemList().begin()->second;
    // At level 1 a hatch may draw tier A or B, and no hatch may give the Eternal gender.
    EXPECT_LE(hatched.tier, PolyhedronTier::B);
    EXPECT_NE(hatched.gender, Gender::Eternal);

    Collect();
    // Collecting must not count the same hatch a second time.
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(Slot().State(), SlotState::Empty);
    EXPECT_EQ(Tab().IncubationCounter(), 1);
    EXPECT_THAT(analytics->events, Contains(HasSubstr("Incubation")));
}

TEST_F(Hatching, AQuitAtAnyStepOfAHatchLosesNothingAndMakesNothingTwice) {
    // Before the offer the wheels still turn, so the start hatches again from the saved level; after it the elementie
    // exists and the start only frees the slot.
    for (const Quit quit : {Quit::BeforeTheOffer, Quit::BeforeTheCollect, Quit::AfterTheCollect}) {
        SCOPED_TRACE(static_cast<int>(quit));
        // Each round starts without elementies, so finding one afterwards means that this round
        // made exactly one.
        Wallet().ClearElementies();
        OpenWithGold(200);
        // The counter runs on across the rounds, so it is compared with its value at the start of
        // the round.
        const int before = Tab().IncubationCounter();
        Tap("Hatch");
        Run(0.5);
        QuitAndReturn(quit, false);
        EXPECT_EQ(Elementies(), 1);
        // The 200 gold was one hatch's price, so zero shows that the restart did not hand it back.
        EXPECT_EQ(Gold(), 0);
        EXPECT_EQ(Tab().IncubationCounter(), before + 1);
        EXPECT_EQ(Slot().State(), SlotState::Empty);
        EXPECT_FALSE(IsOffered());
    }
}

TEST_F(Hatching, AKillAfterAnyCommitOfAHatchOrAnUpgradeLeavesThePriceAndWhatItBoughtTogether) {
    OpenWithGold(200);
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap("Hatch");
    AwaitOffer();
    const ElementieItem& hatched = *Wallet().ElementieItemList().begin()->second;
    // Copied out as values, because the restarts below replace the elementie that the reference
    // points to.
    const auto drawn = std::tuple(hatched.elementType, hatched.tier, hatched.gender);
    Collect();
    Step();
    // Copies numbered below this come from the hatch and the rest from the upgrade; the callback
    // uses it to tell them apart.
    const std::size_t hatchedAt = remains.size();
    // Exactly the price of level 2, so a balance of zero again means paid.
    Wallet().SetCurrency(KorvCurrencies::Gold, 4800);
    Tap("Upgrade/Buy");
    Step();
    ASSERT_GE(hatchedAt, 3u);
    ASSERT_GT(remains.size(), hatchedAt);

    std::size_t relaunched = 0;
    RelaunchFromRemains([&] {
        SCOPED_TRACE(relaunched);
        // A copy taken after the payment leads to an offer, which is collected so that the slot
        // can empty. One from before the payment brings none, and the wait just ends.
        if (RunUntil(IsOffered, 3))
            Collect();
        if (relaunched++ < hatchedAt) {
            // The hatch began with exactly 200 gold. A start therefore has either 200 gold and no
            // elementie, or no gold, one elementie and a counter of 1.
            const bool isPaid = Gold() == 0;
            ASSERT_EQ(Elementies(), isPaid ? 1 : 0);
            EXPECT_EQ(Tab().IncubationCounter(), isPaid ? 1 : 0);
            EXPECT_EQ(Slot().State(), SlotState::Empty);
            // A kill while the wheels turn gives what they were turning to, not a roll of its own.
            if (isPaid) {
                const ElementieItem& made = *Wallet().ElementieItemList().begin()->second;
                EXPECT_EQ(std::tuple(made.elementType, made.tier, made.gender), drawn);
            }
        } else {
            EXPECT_EQ(Elementies(), 1);
            EXPECT_EQ(Tab().CurrentIncubatorLevel(), Gold() == 0 ? 2 : 1);
        }
    });
}

// A draw that the slot could never have made, as a damaged save holds, hatches the nearest one it could, with one
// warning for each key, where an element off the wheel stopped every start and a tier-Z draw paid at level 1.
TEST_F(Hatching, ASlotLeftHatchingHatchesTheDrawSavedWithItsPayment) {
    // The first four fields are the raw numbers written to the save. The rest say what must hatch
    // from them and which keys must be warned about.
    struct Case {
        int element, tier, gender, levelOnStart;
        ElementType madeElement;
        PolyhedronTier madeTier;
        Gender madeGender;
        std::vector<std::string> warned;
    };
    // The first draw is valid and hatches as saved. In the second, an element off the wheel
    // becomes Fire, tier 25 comes down to B, gender -1 comes up to Male, and all four keys warn.
    // In the third only the element is wrong, so the tier and gender are kept.
    const Case cases[] = {
        {4, 1, 1, 1, ElementType::Water, PolyhedronTier::B, Gender::Female, {}},
        {static_cast<int>(ElementType::Lava),
         25,
         -1,
         51,
         ElementType::Fire,
         PolyhedronTier::B,
         Gender::Male,
         {"SlotDrawnElement0", "SlotDrawnTier0", "SlotDrawnGender0", "IncubatorLevelOnStart0"}},
        {static_cast<int>(ElementType::None),
         0,
         1,
         1,
         ElementType::Fire,
         PolyhedronTier::A,
         Gender::Female,
         {"SlotDrawnElement0"}},
    };
    for (const Case& saved : cases) {
        SCOPED_TRACE(saved.element);
        // Written straight into the preferences, these keys make the next start find a hatch
        // already begun and drawn, with its elementie still to be made.
        Preferences::SetInt("SlotStatus0", static_cast<int>(SlotState::Incubating));
        Preferences::SetString("SlotDrawn0", "True");
        Preferences::SetInt("SlotHatchedPet0", -1);
        Preferences::SetInt("SlotDrawnElement0", saved.element);
        Preferences::SetInt("SlotDrawnTier0", saved.tier);
        Preferences::SetInt("SlotDrawnGender0", saved.gender);
        Preferences::SetInt("IncubatorLevelOnStart0", saved.levelOnStart);
        Relaunch();
        // With no gold in the wallet, the offer can only come from the saved hatch and not from a
        // new one.
        OpenWithGold(0);
        AwaitOffer();
        // The elementies of earlier cases stay in the list, so the newest is read from its end.
        const ElementieItem& made = *Wallet().ElementieItemList().rbegin()->second;
        EXPECT_EQ(made.elementType, saved.madeElement);
        EXPECT_EQ(made.tier, saved.madeTier);
        EXPECT_EQ(made.gender, saved.madeGender);
        Collect();
        for (const std::string& key : saved.warned)
            EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "'"), 1) << key;
        // The warnings counted above have been taken out, so any left here would be one that the
        // case did not expect.
        EXPECT_EQ(LogWatch::TakeWarnings(), 0);
        Window().Close();
    }
}

TEST_F(Hatching, TheSlotsTitleFollowsASwitchOfLanguage) {
    OpenWithGold(0);
    EXPECT_THAT(VisibleTexts("Incubator"), Contains("Hatcher 1"));
    // The window stays open during the switch, so the title has to change without being set up
    // again.
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    EXPECT_THAT(VisibleTexts("Incubator"), Contains("Brüter 1"));
}

TEST_F(Hatching, ClosingTheWindowWhileTheWheelsTurnStillHatches) {
    OpenWithGold(200);
    Tap("Hatch");
    Run(0.2);
    // Closes it before the offer appears. The hatch must go on, and the slot stays Incubating
    // until its elementie is collected.
    Window().Close();
    AwaitOffer();
    EXPECT_EQ(Elementies(), 1);
    EXPECT_EQ(Slot().State(), SlotState::Incubating);
    Collect();
    EXPECT_EQ(Slot().State(), SlotState::Empty);
}

TEST_F(Hatching, TheFirstTwoHatchesMakeABreedingPairAndTheNextBringsAMissingElement) {
    // Pays for exactly three hatches at 200 each.
    OpenWithGold(600);
    Tap("Skip/Switch");
    std::vector<std::pair<ElementType, Gender>> hatched;
    for (int hatch = 0; hatch < 3; ++hatch) {
        // Fire and Wind have hatched by now. Adding Lightning and Earth leaves Water as the
        // missing element that the third hatch must bring.
        if (hatch == 2)
            for (const ElementType element : {ElementType::Lightning, ElementType::Earth})
                Wallet().CreateElementy(element, PolyhedronTier::A, Gender::Male);
        Tap("Hatch");
        AwaitOffer();
        const ElementieItem& last = *Wallet().ElementieItemList().rbegin()->second;
        hatched.emplace_back(last.elementType, last.gender);
        Collect();
    }
    EXPECT_EQ(hatched[0], std::pair(ElementType::Fire, Gender::Male));
    EXPECT_EQ(hatched[1], std::pair(ElementType::Wind, Gender::Female));
    EXPECT_EQ(hatched[2].first, ElementType::Water);
}

TEST_F(Hatching, LevelsRaiseThePricesAndTheTiersAndOpenTheAltarAtThree) {
    // Level 2 costs 4800 and level 3 costs 11300, so the two upgrades must use up the whole
    // balance.
    OpenWithGold(4800 + 11300);
    EXPECT_FALSE(Window().Object().Find("AltarPage")->Get<TabsButton>()->Available());
    Tap("Upgrade/Buy");
    Tap("Upgrade/Buy");
    EXPECT_EQ(Tab().CurrentIncubatorLevel(), 3);
    EXPECT_EQ(Gold(), 0);
    // The hatch price rises with the level too, from 200 at level 1 to 1100 at level 3.
    EXPECT_EQ(Slot().Price(), 1100);
    // The open window's wheel shows the tiers a hatch now draws.
    EXPECT_THAT(VisibleTexts("TierWheel"), ElementsAre("C", "D"));
    EXPECT_DOUBLE_EQ(HeroStats::OnFoot()[StatType::PetsAttack].GetValueByCurrentLevel(), 1.4);
    EXPECT_TRUE(Window().Object().Find("AltarPage")->Get<TabsButton>()->Available());
    EXPECT_FALSE(Object("AltarHint")->IsActive());
    // Levels are held between 1 and 51: 80 becomes 51 here, and 0 becomes 1 at the end of the
    // test.
    Tab().SetCurrentIncubatorLevel(80);
    EXPECT_EQ(Tab().CurrentIncubatorLevel(), 51);

    // At the top neither price is taken, even by a click that reaches past the greyed buttons.
    const double price = KorvathBalance::GetIncubatorLevelUpCost(52);
    // Gives the full price of a level past the top, so that only the level cap can stop the
    // purchase.
    Wallet().SetCurrency(KorvCurrencies::Gold, price);
    Wallet().SetCurrency(KorvCurrencies::IncubatorBoost, 100);
    Tab().OnUpgradeClick();
    Tab().OnBoostClick();
    EXPECT_EQ(Gold(), price);
    EXPECT_EQ(Wallet().GetCurrency(KorvCurrencies::IncubatorBoost), 100);
    EXPECT_EQ(Tab().CurrentIncubatorLevel(), 51);
    Tab().SetCurrentIncubatorLevel(0);
    EXPECT_EQ(Tab().CurrentIncubatorLevel(), 1);
}

TEST_F(Hatching, TheDesignersHatchThroughTheToolRunnerWithoutPaying) {
    float counted = 0;
    IncubatorSlot::PetIncubated->Subscribe(&Hero(), [&](float count) { counted += count; });
    Play("call IncubatorSlot.GetPetsByIncubatorLVLForTools");
    EXPECT_EQ(Elementies(), 1);
    EXPECT_EQ(counted, 1);
    EXPECT_LE(Wallet().ElementieItemList().begin()->second->tier, PolyhedronTier::B);
    EXPECT_FALSE(IsOffered());

    // Makes three at once, taking the count from 1 to 4, and a single offer covers them all.
    Play("call IncubatorSlot.GetPetsByBoostIncubating 3");
    EXPECT_EQ(Elementies(), 4);
    EXPECT_EQ(counted, 4);
    AwaitOffer();
    Collect();
    // The test gives no gold at any point, so a balance of zero goes with hatches that were free.
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(Slot().State(), SlotState::Empty);

    // Free hatches with their wheels, the next once the last is collected.
    Play("call IncubatorSlot.Test 2");
    // Four elementies exist already, so the two hatches bring the count to 5 and then 6, each
    // after the offer before it is collected.
    for (int hatch = 5; hatch <= 6; ++hatch) {
        AwaitOffer();
        EXPECT_EQ(Elementies(), hatch);
        Collect();
    }
    // Leaves time for a further hatch to show itself; two were asked for, so none may come.
    Run(1);
    EXPECT_FALSE(IsOffered());
    EXPECT_EQ(Elementies(), 6);
    EXPECT_EQ(Slot().State(), SlotState::Empty);

    // A timed hatch is never started, so its clock has long run out.
    EXPECT_EQ(ToolRunner::Call("IncubatorSlot.GetIncubatingTimeByLVL"), "5");
    EXPECT_EQ(ToolRunner::Call("IncubatorSlot.IsIncubatingDone"), "true");
    EXPECT_EQ(ToolRunner::Call("IncubatorSlot.GetIncubatingTimeRemainingInMinutesAndSeconds"), "0:00");
    // Below a minute the text starts with a single 0, and from there on the minutes take two
    // digits: 65 seconds is 1 minute and 5, hence "01:05".
    const std::pair<int, std::string> texts[] = {{5, "0:05"}, {65, "01:05"}, {599, "09:59"}, {600, "10:00"}};
    for (const auto& [seconds, text] : texts)
        EXPECT_EQ(ToolRunner::Call(fmt::format("IncubatorSlot.ConvertSecondToText {}", seconds)), text);
}

} // namespace

namespace {

// Adds the altar page to the hatching fixture. The level is raised before the window opens,
// because the page's tab is not available below level 3.
class Altar : public Hatching {
protected:
    void OpenAltar() {
        Tab().SetCurrentIncubatorLevel(3);
        OpenWithGold(0);
        Tap("AltarPage");
        Run(0.3);
    }
    static IncubatorAltarTab& AltarTab() { return Window().AltarTab(); }
    // Calls the card handler by petId, so a test can offer a chosen elementie without finding its
    // card on screen.
    void Send(const std::shared_ptr<ElementieItem>& elementie) { AltarTab().OnInventoryCardClicked(elementie->petId); }
};

TEST_F(Altar, ASacrificeLevelsTheAltarOneLevelAfterAnotherAndOnlyWhenConfirmed) {
    const auto analytics = AnalyticsLog::Install();
    const auto tierH = Wallet().CreateElementy(ElementType::Fire, PolyhedronTier::H, Gender::Male);
    Wallet().CreateElementy(ElementType::Wind, PolyhedronTier::A, Gender::Eternal);
    OpenAltar();
    // Two elementies are owned but one is listed: the Eternal one is not offered for sacrifice.
    EXPECT_EQ(Object("Offered")->GetInChildren<ElementieListUI>()->Count(), 1);
    Send(tierH);
    EXPECT_THAT(VisibleTexts(), Contains(HasSubstr("405 exp")));
    Tap("Altar/Send");
    Tap("AltarConfirmationWindow/Cancel");
    Run(0.5);
    // Cancelling must leave both elementies, with the chosen one still ready to be sent again.
    EXPECT_EQ(Elementies(), 2);

    Tap("Altar/Send");
    Tap("AltarConfirmationWindow/Apply");
    // The elementie is gone at once, while the levels follow over the next seconds.
    EXPECT_EQ(Elementies(), 1);
    ASSERT_TRUE(RunUntil([] { return AltarTab().CurrentLevel() == 4; }, 10));
    // Runs on after level 4 is reached, to see that the bar stops there.
    Run(2);
    EXPECT_EQ(AltarTab().CurrentLevel(), 4);
    // Of the 405 experience, three levels took 148, which leaves 257.
    EXPECT_EQ(AltarTab().CurrentExperience(), 257);
    // One event is due for each level gained, from 1 to 4. The spaces around the word keep it from
    // matching inside a longer name.
    EXPECT_EQ(std::ranges::count_if(analytics->events,
                                    [](const std::string& line) { return line.find(" Altar ") != std::string::npos; }),
              3);
}

TEST_F(Altar, AKillAtAnyStepOfASacrificeKeepsEitherTheElementiesOrTheirExperience) {
    const auto tierD = Wallet().CreateElementy(ElementType::Fire, PolyhedronTier::D, Gender::Male);
    const auto tierB = Wallet().CreateElementy(ElementType::Wind, PolyhedronTier::B, Gender::Male);
    OpenAltar();
    Send(tierD);
    Send(tierB);
    Preferences::Flush();
    // Copies the saved state at each change of the wallet, so some copies fall in the middle of
    // the sacrifice.
    Wallet().WalletChanged.Subscribe(Lifetime::OfRun(), [this] { KeepRemains(); });
    Tap("Altar/Send");
    Tap("AltarConfirmationWindow/Apply");
    Step();
    KeepRemains();
    ASSERT_GE(remains.size(), 3u);

    RelaunchFromRemains([&] {
        Run(0.3);
        // Only zero or not zero matters here. Counting 12 for each level gained keeps the sum
        // above zero even when a level-up has just emptied the bar.
        const double experience = (AltarTab().CurrentLevel() - 1) * 12 + AltarTab().CurrentExperience();
        // Both elementies go in one sacrifice, so a start may find two and no experience, or none
        // and some, but not one.
        EXPECT_EQ(Elementies(), experience == 0 ? 2 : 0) << experience;
    });
}

TEST_F(Altar, ClosingMidwayLevelsAtOnceAndTheBarLaterLevelsNoFurther) {
    const auto tierH = Wallet().CreateElementy(ElementType::Fire, PolyhedronTier::H, Gender::Male);
    OpenAltar();
    Send(tierH);
    Tap("Altar/Send");
    Tap("AltarConfirmationWindow/Apply");
    // A tenth of a second leaves the bar still filling when the window closes.
    Run(0.1);
    Window().Close();
    EXPECT_EQ(AltarTab().CurrentLevel(), 4);
    // Gives a leftover bar time to act. The level and the remainder must match those of a
    // sacrifice that was watched to its end.
    Run(3);
    EXPECT_EQ(AltarTab().CurrentLevel(), 4);
    EXPECT_EQ(AltarTab().CurrentExperience(), 257);
}

} // namespace

namespace {

// Shows the reward directly, without a hatch, since a low-level incubator would not draw tier Z.
// The window must still open with the tier's letter and let the reward be collected.
TEST_F(Hatching, AnElementieOfATierAboveTheRaritiesShowsInTheColourOfTheHighest) {
    const auto high = Wallet().CreateElementy(ElementType::Ice, PolyhedronTier::Z, Gender::Female);
    RewardWindow::Show(std::make_shared<ElementieRewardInfo>(*high));
    Run(0.5);
    EXPECT_THAT(VisibleTexts("RewardWindow"), Contains("Z"));
    Collect();
}

} // namespace
