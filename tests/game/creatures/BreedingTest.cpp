/*
 * Drives breeding through its window as a player would: two parents are picked from the list, gold
 * or boosts are paid, and the child is offered and collected. The child enters the wallet before
 * its offer, while PetBreeded is raised only when it is collected or bred by a boost. Several
 * tests quit, relaunch or restore saved states in between, to show that price and child stay
 * together. The last group covers the altar, where coins buy better chances for an element.
 */
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/saves/SavedVar.h"
#include "game/core/tools/Formatting.h"
#include "game/creatures/SkipBoostWindow.h"
#include "game/creatures/breeding/BreederBuilding.h"
#include "game/creatures/breeding/BreedingBlock.h"
#include "game/creatures/breeding/BreedingWindow.h"
#include "game/devtools/tools/ToolRunner.h"
#include "game/economy/elementies/ElementieListUI.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/elemental/BreedChanceAltar.h"
#include "game/shop/store/ShopWindows.h"
#include "support/Interface.h"
#include "support/OfferFlowTest.h"

using testing::Contains, testing::HasSubstr;

namespace {

// Starts each test with a male Fire and a female Wind of tier A in the wallet, a pair that makes
// Scorch. It also counts the PetBreeded events and notes whether the block had already let go of
// its parents at the latest one.
class Breeding : public OfferFlowTest {
protected:
    void SetUp() override {
        OfferFlowTest::SetUp();
        LoadLocation(spots);
        Run(0.3);
        BreedingBlock::PetBreeded->Subscribe(Lifetime::OfRun(), [this](auto) {
            ++bred;
            // Read inside the handler because the order matters: after a plain collect the slots
            // are empty by now, while a repeat keeps the pair in them.
            wereParentsBack = Block().LeftParent() == nullptr;
        });
        fire = Wallet().CreateElementy(ElementType::Fire, PolyhedronTier::A, Gender::Male);
        wind = Wallet().CreateElementy(ElementType::Wind, PolyhedronTier::A, Gender::Female);
    }

    // Looked up through the window's instance on each call, so these helpers still reach the
    // current objects after a relaunch.
    static BreedingTab& Tab() { return BreedingWindow::Instance()->Breeding(); }
    // Blocks count from 0 here but from 1 in the scene, so Block(0) is the one that taps reach as
    // Block1.
    static BreedingBlock& Block() { return Tab().Block(0); }
    static int Id(const std::shared_ptr<ElementieItem>& elementie) { return elementie->petId; }
    void Open(double gold) {
        // Sets the balance and does not add to it, so a test knows exactly what is left after
        // paying.
        Wallet().SetCurrency(KorvCurrencies::Gold, gold);
        BreedingWindow::Instance()->Open();
        Run(0.5);
    }
    void OpenWithPair(double gold) {
        Open(gold);
        Tab().OnCardClicked(Id(fire));
        Tab().OnCardClicked(Id(wind));
    }

    /// Scene text for the location's spots: none unless a test walks to one.
    std::string spots;
    // After a relaunch use these only for their petId, which the saves keep, and not to compare
    // pointers.
    std::shared_ptr<ElementieItem> fire, wind;
    int bred = 0;
    bool wereParentsBack = false;
};

TEST_F(Breeding, APairShowsItsChildAndItsPriceAndLocksTheCardsThatCannotJoinIt) {
    // Has the gender that fits the male Fire but the same element, which is what locks its card.
    const auto femaleFire = Wallet().CreateElementy(ElementType::Fire, PolyhedronTier::B, Gender::Female);
    const auto secondMale = Wallet().CreateElementy(ElementType::Earth, PolyhedronTier::A, Gender::Male);
    Open(1000);
    Tab().OnCardClicked(Id(fire));
    const ElementieListUI& list = *Object("Elementies")->GetInChildren<ElementieListUI>();
    EXPECT_EQ(list.GetCard(Id(femaleFire))->CardState(), ElementieListUI::Card::State::Locked);
    Tab().OnCardClicked(Id(femaleFire)); // a locked card only explains itself
    EXPECT_EQ(Block().RightParent(), nullptr);

    // A second male does not lock: he takes the left slot, and the Fire he replaces goes back to
    // the list. The next click on Fire swaps them again, so the pair is Fire and Wind when the
    // price is read.
    Tab().OnCardClicked(Id(secondMale));
    EXPECT_EQ(Block().LeftParent(), secondMale);
    EXPECT_TRUE(list.GetCard(Id(fire))->Object().IsActive());
    Tab().OnCardClicked(Id(fire));
    Tab().OnCardClicked(Id(wind));
    EXPECT_EQ(Block().BreedPrice(), 200);
    EXPECT_THAT(VisibleTexts("Breeding"), testing::IsSupersetOf({"[Gold]200", "1K[Gold]"}));
    EXPECT_THAT(VisibleTexts(), Contains("[Scorch]"));
}

// Puts the male Fire on the first bench and a female Fire on the second. The list is shared, so
// its locks have to be worked out anew whenever the bench tab changes.
TEST_F(Breeding, EachBenchLocksTheSharedListForItsOwnPair) {
    const auto femaleFire = Wallet().CreateElementy(ElementType::Fire, PolyhedronTier::B, Gender::Female);
    const auto secondFemaleFire = Wallet().CreateElementy(ElementType::Fire, PolyhedronTier::A, Gender::Female);
    // Written before the relaunch, so that the game starts with this prestige count and has a
    // second bench to switch to.
    Preferences::SetInt("Prestige", 5);
    Relaunch();
    Run(0.3);
    Open(0);
    Tab().OnCardClicked(Id(fire));
    const ElementieListUI& list = *Object("Elementies")->GetInChildren<ElementieListUI>();
    ASSERT_EQ(list.GetCard(Id(femaleFire))->CardState(), ElementieListUI::Card::State::Locked);
    Tap("BlockTab2");
    Run(0.3);
    EXPECT_EQ(list.GetCard(Id(femaleFire))->CardState(), ElementieListUI::Card::State::Default);
    Tab().OnCardClicked(Id(femaleFire));
    ASSERT_TRUE(Tab().Block(1).RightParent());
    EXPECT_EQ(Tab().Block(1).RightParent()->petId, Id(femaleFire));
    ASSERT_TRUE(Block().LeftParent());
    EXPECT_EQ(Block().LeftParent()->petId, Id(fire));
    // Open here, since the second bench holds a female and another one may replace her. Back on
    // the first bench the male Fire locks the same card.
    EXPECT_EQ(list.GetCard(Id(secondFemaleFire))->CardState(), ElementieListUI::Card::State::Default);
    Tap("BlockTab1");
    Run(0.3);
    EXPECT_EQ(list.GetCard(Id(secondFemaleFire))->CardState(), ElementieListUI::Card::State::Locked);
}

TEST_F(Breeding, TheOddsPopupListsEachTierOfThePairInWholePercents) {
    const auto earth = Wallet().CreateElementy(ElementType::Earth, PolyhedronTier::D, Gender::Female);
    Open(0);
    Tab().OnCardClicked(Id(fire));
    Tab().OnCardClicked(Id(earth));
    Tap("Block1/TierOdds/Chances");
    Run(0.3);
    // The parents are of tiers A and D, so the tiers between them are listed too. The shares are
    // symmetric and add up to 100: 15 + 35 + 35 + 15.
    EXPECT_THAT(VisibleTexts("ChancesInfoWindow/Content"),
                testing::ElementsAre("Tiers", "A", "15%", "B", "35%", "C", "35%", "D", "15%"));
}

TEST_F(Breeding, ABreedingPaysOnceMakesTheChildOfThePairAndKeepsTheParents) {
    // 450 would cover two breedings of 200, so the second tap is refused because the block is busy
    // and not for lack of gold: 250 stays.
    OpenWithPair(450);
    // A started breeding is announced by nothing: only its end and its collection are.
    int started = 0;
    Block().BreedingStarted.Subscribe(Lifetime::OfRun(), [&](auto) { ++started; });
    Tap("Block1/Buttons/Breed");
    Tap("Block1/Buttons/Breed");
    EXPECT_EQ(Gold(), 250);
    AwaitOffer();
    EXPECT_EQ(Elementies(), 3);
    // The list is ordered by id and the newest has the highest, so its last entry is the child.
    EXPECT_EQ(Wallet().ElementieItemList().rbegin()->second->elementType, ElementType::Scorch);
    // The child is in the wallet by now, yet the event waits for the collect.
    EXPECT_EQ(bred, 0);
    Collect();
    EXPECT_EQ(bred, 1);
    EXPECT_TRUE(wereParentsBack);
    EXPECT_EQ(Block().TotalBreedingAmount(), 1);
    EXPECT_EQ(Block().LeftParent(), nullptr);
    EXPECT_TRUE(Wallet().ElementieItemList().contains(Id(fire)));
    EXPECT_EQ(started, 0);
}

TEST_F(Breeding, TheRepeatButtonPaysAgainAndBreedsTheSamePairAtOnce) {
    // Exactly two breedings' worth, so a balance of 0 after the repeat shows that it paid a second
    // time.
    OpenWithPair(400);
    Tap("Block1/Buttons/Breed");
    AwaitOffer();
    Tap("RewardWindow/Repeat");
    EXPECT_EQ(Gold(), 0);
    // The repeat also collects the first child, hence one event, but the parents stay in their
    // slots for the next round.
    EXPECT_EQ(bred, 1);
    EXPECT_FALSE(wereParentsBack);
    EXPECT_EQ(Elementies(), 4); // no wheel turns first
    AwaitOffer();
    Collect();
    EXPECT_EQ(Elementies(), 4);
    EXPECT_EQ(bred, 2);
}

TEST_F(Breeding, WithTheWheelSkippedTheRepeatOffersTheNextChildAndFreesTheBlock) {
    OpenWithPair(400);
    // Turns the wheel off, so the repeat goes straight on to the next offer.
    Tap("BreederSkip/Switch");
    Tap("Block1/Buttons/Breed");
    AwaitOffer();
    Tap("RewardWindow/Repeat");
    Run(0.3);
    EXPECT_EQ(Elementies(), 4);
    AwaitOffer();
    Collect();
    EXPECT_EQ(bred, 2);
    // Collecting without another repeat has to end the round, or the block would stay busy with
    // the old pair.
    EXPECT_FALSE(Block().IsBusy());
    EXPECT_EQ(Block().LeftParent(), nullptr);
}

TEST_F(Breeding, AQuitAtAnyStepOfABreedingLosesNothingAndMakesNothingTwice) {
    // Before the offer, the wheel turns or the child is already revealed.
    const std::pair<Quit, bool> steps[] = {{Quit::BeforeTheOffer, false},
                                           {Quit::BeforeTheOffer, true},
                                           {Quit::BeforeTheCollect, false},
                                           {Quit::AfterTheCollect, false}};
    for (const auto& [quit, isRevealed] : steps) {
        SCOPED_TRACE(fmt::format("{} {}", static_cast<int>(quit), isRevealed));
        // The rounds share one wallet and one block, so each is measured against the counts it
        // started with.
        const int before = Elementies(), total = Block().TotalBreedingAmount();
        OpenWithPair(200);
        Tap("Block1/Buttons/Breed");
        Run(0.3);
        // The child reaches the wallet before its offer opens, and this wait stops in that gap.
        if (isRevealed)
            ASSERT_TRUE(RunUntil([&] { return Elementies() > before; }));
        QuitAndReturn(quit);
        EXPECT_EQ(Elementies(), before + 1);
        EXPECT_EQ(Gold(), 0);
        EXPECT_EQ(Block().TotalBreedingAmount(), total + 1);
        EXPECT_FALSE(Block().IsBusy());
        // The child was settled on the way back, so a second offer would hand it out again.
        EXPECT_FALSE(IsOffered());
    }
}

// A child owed at a start that the pair could never make, as a damaged save holds, is made as the pair makes it, with
// one warning for each key, where two first-tier parents made a tier-Z Eternal Lava.
TEST_F(Breeding, AChildOwedAtTheStartIsOneThePairCanMake) {
    const auto water = Wallet().CreateElementy(ElementType::Water, PolyhedronTier::A, Gender::Male);
    const auto lightning = Wallet().CreateElementy(ElementType::Lightning, PolyhedronTier::A, Gender::Female);
    // Writes the saved state of a breeding under way in the block with index 0, the digit that
    // ends each key. It has to be in place before the relaunch, which reads it.
    Preferences::SetString("Breeder_IsBreeding0", "True");
    Preferences::SetInt("Breeder_LeftSlot0", Id(water));
    Preferences::SetInt("Breeder_RightSlot0", Id(lightning));
    Preferences::SetInt("Breeder_ChildElement0", static_cast<int>(ElementType::Lava));
    Preferences::SetInt("Breeder_ChildTier0", static_cast<int>(PolyhedronTier::Z));
    Preferences::SetInt("Breeder_ChildGender0", static_cast<int>(Gender::Eternal));
    const int before = Elementies();
    Relaunch();
    AwaitOffer();
    ASSERT_EQ(Elementies(), before + 1);
    const ElementieItem& child = *Wallet().ElementieItemList().rbegin()->second;
    // Water and Lightning make Storm, so the saved Lava is dropped, and two parents of tier A give
    // tier A.
    EXPECT_EQ(child.elementType, ElementType::Storm);
    EXPECT_EQ(child.tier, PolyhedronTier::A);
    EXPECT_EQ(child.gender, Gender::Male);
    for (const char* key : {"'Breeder_ChildElement0'", "'Breeder_ChildTier0'", "'Breeder_ChildGender0'"})
        EXPECT_EQ(LogWatch::TakeWarnings(key), 1) << key;
    // The loop above took the three expected warnings, so one left over here would come from
    // something else.
    EXPECT_EQ(LogWatch::TakeWarnings(), 0);
    Collect();
}

// Keeps a copy of the saves at each commit of a gold breeding and then of a boosted one, and
// starts the game from every copy. Whatever the moment, either the price is still there and no
// child, or the price is gone and the children are there.
TEST_F(Breeding, AKillAfterAnyCommitOfABreedingOrABoostLeavesThePriceAndTheChildrenTogether) {
    Wallet().SetCurrency(KorvCurrencies::BreederBoost, 7);
    OpenWithPair(200);
    // Writes the starting state first, so that even the earliest copy holds the parents, the gold
    // and the boosts.
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap("Block1/Buttons/Breed");
    AwaitOffer();
    Collect();
    Step();
    // Splits the copies: those before this index come from the gold breeding, the later ones from
    // the boosts.
    const std::size_t bredOnce = remains.size();
    Tab().OnCardClicked(Id(fire));
    Tab().OnCardClicked(Id(wind));
    Tap("Block1/Buttons/Boost");
    Run(0.5);
    Tap("SkipBoostWindow/Use");
    Step();
    // With too few copies the loop below would pass without having tested the steps between.
    ASSERT_GE(bredOnce, 3u);
    ASSERT_GT(remains.size(), bredOnce);

    std::size_t relaunched = 0;
    RelaunchFromRemains([&] {
        SCOPED_TRACE(relaunched);
        // Some copies hold a child still to be offered, others have nothing open, so no offer
        // within the wait is fine too.
        if (RunUntil(IsOffered, 3))
            Collect();
        EXPECT_FALSE(Block().IsBusy());
        // The pair costs 200 and the wallet held 200, so an empty balance means the price was paid
        // and one child is due.
        const int bredByGold = Gold() == 0 ? 1 : 0;
        if (relaunched++ < bredOnce) {
            EXPECT_EQ(Elementies(), 2 + bredByGold);
            EXPECT_EQ(Block().TotalBreedingAmount(), bredByGold);
        } else {
            // One use takes 4 of the 7 boosts, so a balance of 3 goes with four more children: 3 +
            // 4 = 7 in the wallet.
            const int bredByBoosts = Wallet().GetCurrency(KorvCurrencies::BreederBoost) == 3 ? 4 : 0;
            EXPECT_EQ(Elementies(), 3 + bredByBoosts);
            EXPECT_EQ(Block().TotalBreedingAmount(), 1 + bredByBoosts);
        }
    });
}

TEST_F(Breeding, ClosingTheWindowDuringTheRevealOffersTheChildOnce) {
    OpenWithPair(200);
    Tap("BreederSkip/Switch");
    Tap("Block1/Buttons/Breed");
    // With the wheel skipped, two steps are enough to make the child, while its reveal is still
    // running when the window closes.
    Step(2);
    EXPECT_EQ(Elementies(), 3);
    BreedingWindow::Instance()->Close();
    BreedingWindow::Instance()->Open();
    // The pair waits in its slots, not also in the list.
    const ElementieListUI& list = *Object("Elementies")->GetInChildren<ElementieListUI>();
    for (const auto& parent : {fire, wind}) {
        const auto card = list.GetCard(Id(parent));
        EXPECT_TRUE(!card || !card->Object().IsActive());
    }
    BreedingWindow::Instance()->Close();
    AwaitOffer();
    Collect();
    // A second offer could come from the reopened window as well as from the reveal that was cut
    // short.
    EXPECT_FALSE(IsOffered());
    EXPECT_EQ(bred, 1);
}

TEST_F(Breeding, BoostsBreedOneChildEachAtOnce) {
    Wallet().SetCurrency(KorvCurrencies::BreederBoost, 7);
    OpenWithPair(0);
    Tap("Block1/Buttons/Boost");
    Run(0.5);
    // The window offers to spend 4 of the 7 boosts, one for each child of this pair.
    EXPECT_THAT(VisibleTexts(), Contains("4/7"));
    Tap("SkipBoostWindow/Use");
    EXPECT_EQ(Wallet().GetCurrency(KorvCurrencies::BreederBoost), 3);
    EXPECT_EQ(Elementies(), 6);
    // Boosted children raise their events at once, without waiting for the reward window to be
    // collected.
    EXPECT_EQ(bred, 4);
    EXPECT_EQ(Block().TotalBreedingAmount(), 4);
    EXPECT_EQ(Block().LeftParent(), nullptr);
    AwaitOffer();
}

} // namespace

namespace {

class BreedingAtTheSpot : public Breeding {
protected:
    // The text is set in the constructor because SetUp, which runs after it, already loads the
    // location from it.
    BreedingAtTheSpot() {
        spots = "- {name: Breeder, prefab: prefabs/world/Spot, position: [0, 0, 5], with: {class: BreederBuilding, "
                "price: 100}, BreederBuilding: {window: /BreedingWindow}}";
    }
};

TEST_F(BreedingAtTheSpot, WalkingOffWithTheBoostsOpenSpendsNone) {
    // Just the price of the spot, so walking onto the pad builds the breeder and opens its window.
    Wallet().SetCurrency(KorvCurrencies::Gold, 100);
    Wallet().SetCurrency(KorvCurrencies::BreederBoost, 7);
    SteerTo(Object("Breeder/Pad"), 0.5f);
    ASSERT_TRUE(RunUntil([] { return BreedingWindow::Instance()->IsVisible(); }, 5));
    Tab().OnCardClicked(Id(fire));
    Tab().OnCardClicked(Id(wind));
    Tap("Block1/Buttons/Boost");
    Run(0.5);
    // Holding the key for a second walks the hero off the pad, which closes the breeding window
    // and has to take the boost window with it.
    Perform(Hand::PressKey(Key::S, 1));
    Run(0.5);
    ASSERT_FALSE(BreedingWindow::Instance()->IsVisible());
    EXPECT_FALSE(SkipBoostWindow::Instance()->IsVisible());
    // Should the window have stayed open, this tap shows whether it could still spend, and the two
    // checks below would catch it.
    if (SkipBoostWindow::Instance()->IsVisible())
        Tap("SkipBoostWindow/Use");
    EXPECT_EQ(Wallet().GetCurrency(KorvCurrencies::BreederBoost), 7);
    EXPECT_EQ(Elementies(), 2);
}

// With no boosts in the wallet, the use button opens the shop's window for missing currency and
// leaves the parents as they are.
TEST_F(Breeding, WithoutBoostsTheUseButtonLeadsToTheShopAndBreedsNothing) {
    OpenWithPair(0);
    Tap("Block1/Buttons/Boost");
    Run(0.5);
    Tap("SkipBoostWindow/Use");
    Run(0.3);
    EXPECT_TRUE(ShopNotEnoughWindow::Instance()->IsVisible());
    EXPECT_EQ(Elementies(), 2);
    EXPECT_EQ(bred, 0);
}

} // namespace

namespace {

TEST_F(Breeding, EveryChildOfAPairIsOfThePairsElement) {
    const auto water = Wallet().CreateElementy(ElementType::Water, PolyhedronTier::A, Gender::Male);
    const auto lightning = Wallet().CreateElementy(ElementType::Lightning, PolyhedronTier::A, Gender::Female);
    Open(200);
    Tab().OnCardClicked(Id(water));
    Tab().OnCardClicked(Id(lightning));
    Tap("Block1/Buttons/Breed");
    AwaitOffer();
    EXPECT_EQ(Wallet().ElementieItemList().rbegin()->second->elementType, ElementType::Storm);
    Collect();
    // Collecting handed the parents back, so the pair has to be picked again before the boosts can
    // breed it.
    Tab().OnCardClicked(Id(water));
    Tab().OnCardClicked(Id(lightning));
    // One child could come out right by luck, so thirty more are made: 1 + 30 gives 31 Storms, and
    // the only Water is the parent.
    Block().CollectBoost(30);
    std::map<ElementType, int> children;
    for (const auto& [id, elementie] : Wallet().ElementieItemList())
        ++children[elementie->elementType];
    EXPECT_EQ(children[ElementType::Storm], 31);
    EXPECT_EQ(children[ElementType::Water], 1);
}

// Calls the block's steps by name through the tool runner, moving the start and the duration by
// hand to put the breeding before or after its end.
TEST_F(Breeding, ATimedBreedingsStepsAnswerTheToolRunner) {
    int finished = 0;
    Block().BreedingFinished.Subscribe(Lifetime::OfRun(), [&](auto) { ++finished; });
    Open(0);
    // Breeding is immediate, so the saved duration has always run out.
    EXPECT_EQ(ToolRunner::Call("BreedingBlock.IsFinished"), "true");
    Play("call BreedingBlock.UpdateProgressView");
    EXPECT_THAT(VisibleTexts("Block1"), Contains(" 00: 00: 00"));
    // Each part of the time left stands after a blank.
    Block().SetBreedingStartTime(Clock::UtcNow());
    // The extra half second keeps the display at 09 while a little time passes between setting the
    // start and drawing the view.
    Block().SetBreedingDuration(3 * Clock::hour + 7 * Clock::minute + 9 * Clock::second + Clock::second / 2);
    EXPECT_EQ(ToolRunner::Call("BreedingBlock.IsFinished"), "false");
    Play("call BreedingBlock.UpdateProgressView");
    EXPECT_THAT(VisibleTexts("Block1"), Contains(" 03: 07: 09"));
    // A start and a duration of 0 put the end far in the past, so the next progress step finishes
    // the breeding.
    Block().SetBreedingStartTime(0);
    Block().SetBreedingDuration(0);
    Play("call BreedingBlock.ProgressBreeding");
    EXPECT_THAT(VisibleTexts("Block1"), Contains("Collect"));
    EXPECT_EQ(finished, 1);
    // The button already collects.
    Play("call BreedingBlock.ProgressBreeding");
    EXPECT_EQ(finished, 1);
}

TEST_F(Breeding, ATimedBreedingsLengthInHoursIsKeptAcrossARestart) {
    Open(0);
    // The relaunch keeps only what was saved, so reading the same three hours afterwards shows
    // that the setter stores the duration.
    Block().SetBreedingDuration(3 * Clock::hour);
    Relaunch();
    Open(0);
    EXPECT_EQ(Block().BreedingDuration(), 3 * Clock::hour);
}

// Gives the altar a slot for Ice and one for Scorch, each tied to a stat of the hero, so that
// buying a rank can be read from that stat.
class BreedingAltar : public Breeding {
protected:
    /// The design names no breed-chance stat, so the test lends the altar two of the hero's others.
    void SetUp() override {
        Breeding::SetUp();
        // The base setup has to come first, as it loads the window that owns the altar. Ice is
        // listed first on purpose: the slots must sort themselves.
        Altar().BuildSlots({{ElementType::Ice, StatType::FlashChance}, {ElementType::Scorch, StatType::TotemChance}});
    }
    static AltarTab& Altar() { return BreedingWindow::Instance()->Altar(); }
    // Returns a reference to the live stat, so each read shows the level as it is now.
    static Stat& ScorchChance() { return HeroStats::OnFoot()[StatType::TotemChance]; }
    // The price of the next level, which changes with each purchase: read it before buying if the
    // old one is needed.
    static double ScorchPrice() { return ScorchChance().GetPriceByNextLevel().begin()->second; }
    static double Coins(KorvCurrencies currency) { return Wallet().GetCurrency(currency); }
    void OpenAltar() {
        Open(0);
        Tap("AltarPage");
        Run(0.3);
    }
    // The path names no element. It reaches the Scorch slot because that one stands first.
    static constexpr const char* scorch = "Altar/AltarSlot";
};

// Uses the plain fixture, which adds no slots of its own, so the altar is as the design leaves it.
TEST_F(Breeding, WithoutABreedChanceInTheDesignTheAltarHasNoSlotsAndItsPageStaysOut) {
    Open(0);
    EXPECT_TRUE(BreedingWindow::Instance()->Altar().Slots().empty());
    EXPECT_FALSE(Object("AltarPage")->IsActive());
}

TEST_F(BreedingAltar, ATableOfChancesGivesEachOfItsElementsASlotThatSellsALevelForTheElementsCoins) {
    int upgraded = 0;
    const double first = ScorchPrice();
    // Exactly one rank's price: the first purchase empties the coins and the second has nothing to
    // pay with.
    Wallet().SetCurrency(KorvCurrencies::ScorchCoin, first);
    OpenWithPair(0);
    Tap("AltarPage");
    Run(0.3);
    // Leaving the benches' page hands the pair back.
    EXPECT_EQ(Block().LeftParent(), nullptr);
    const auto& slots = Altar().Slots();
    ASSERT_EQ(slots.size(), 2);
    // The second generation's first, whatever the table's order.
    EXPECT_EQ(slots.front()->Element(), ElementType::Scorch);
    EXPECT_EQ(slots.back()->Element(), ElementType::Ice);
    slots.front()->Upgraded.Subscribe(Lifetime::OfRun(), [&] { ++upgraded; });
    // A function and not a string, since both percentages move on with the purchase and the text
    // is compared again afterwards.
    const auto description = [] {
        return fmt::format("Increase chances to get [Scorch] from {}% to {}%",
                           Tools::FormatNumber(ScorchChance().GetValueByCurrentLevel()),
                           Tools::FormatNumber(ScorchChance().GetValueByNextLevel()));
    };
    const std::string price = Tools::FormatNumber(first);
    EXPECT_THAT(VisibleTexts(scorch),
                testing::IsSupersetOf(std::vector<std::string>{"[Fire]", "[Wind]", "[Scorch]", "Rank 0", description(),
                                                               "[ScorchCoin]" + price + "/" + price}));
    EXPECT_THAT(VisibleTexts("Ribbon/Title"), Contains("Altar"));
    // The main notice shows that the element's own coins are enough. Once they are spent both
    // notices go out.
    EXPECT_TRUE(Altar().IsMainNotified());

    Tap(std::string(scorch) + "/Buy");
    EXPECT_EQ(ScorchChance().Level(), 1);
    EXPECT_EQ(Coins(KorvCurrencies::ScorchCoin), 0);
    EXPECT_EQ(upgraded, 1);
    EXPECT_THAT(VisibleTexts(scorch), testing::IsSupersetOf(std::vector<std::string>{"Rank 1", description()}));
    EXPECT_FALSE(Altar().IsMainNotified() || Altar().IsReminderNotified());
    // Short of both coins, the button leads to the shop.
    Tap(std::string(scorch) + "/Buy");
    Run(0.3);
    EXPECT_TRUE(ShopNotEnoughWindow::Instance()->IsVisible());
    EXPECT_EQ(ScorchChance().Level(), 1);
}

// Buys a rank with 20 coins of its own and the rest in universal ones. Copies of the saves are
// kept around each change, and every copy must hold either the full purchase or none of it.
TEST_F(BreedingAltar, TheUniversalCoinCoversAShortfallOnlyWithConsentAndAKillKeepsTheRankWithItsPrice) {
    const double price = ScorchPrice();
    Wallet().SetCurrency(KorvCurrencies::ScorchCoin, 20);
    Wallet().SetCurrency(KorvCurrencies::UniversalGen2, price);
    OpenAltar();
    EXPECT_THAT(VisibleTexts(scorch), Contains("[ScorchCoin]20/" + Tools::FormatNumber(price)));
    // The reminder, unlike the main notice, lights up when only the universal coin makes the rank
    // affordable.
    EXPECT_TRUE(Altar().IsReminderNotified());
    Preferences::Flush();
    // Copies the saves in the middle of the purchase, when one balance may have changed and the
    // other or the rank has not.
    Wallet().WalletChanged.Subscribe(Lifetime::OfRun(), [this] { KeepRemains(); });
    Stat::StatUpgradedStatic->Subscribe(Lifetime::OfRun(), [this](StatType) { KeepRemains(); });
    Tap(std::string(scorch) + "/Buy");
    Run(0.5);
    // The buy button alone only asks: the rank does not move until the conversion is confirmed.
    EXPECT_EQ(ScorchChance().Level(), 0);
    KeepRemains();
    Tap("ConvertCoinsWindow/Use");
    EXPECT_EQ(ScorchChance().Level(), 1);
    EXPECT_EQ(Coins(KorvCurrencies::ScorchCoin), 0);
    // The slot's own 20 go first and the universal coin pays price - 20, so 20 of it are left.
    EXPECT_EQ(Coins(KorvCurrencies::UniversalGen2), 20);
    KeepRemains();

    RelaunchFromRemains([price] {
        // The saved rank decides which balances are right: 0 and 20 after the purchase, 20 and the
        // full price before it.
        const bool bought = ScorchChance().Level() == 1;
        EXPECT_EQ(Coins(KorvCurrencies::ScorchCoin), bought ? 0 : 20);
        EXPECT_EQ(Coins(KorvCurrencies::UniversalGen2), bought ? 20 : price);
    });
}

TEST_F(BreedingAltar, AtItsLastRankASlotShowsItsWholeChanceAndSellsNoMore) {
    const int top = ScorchChance().MaxLevel();
    ScorchChance().SetLevel(top);
    // Far more than a rank needs, so a refusal can only come from the level being the last.
    Wallet().SetCurrency(KorvCurrencies::ScorchCoin, 1e9);
    OpenAltar();
    EXPECT_THAT(VisibleTexts(scorch), testing::IsSupersetOf(std::vector<std::string>{
                                          fmt::format("Rank {}", top), "Max Lvl",
                                          fmt::format("Chance to get [Scorch]: {}%",
                                                      Tools::FormatNumber(ScorchChance().GetValueByCurrentLevel()))}));
    AltarSlot& slot = *Altar().Slots().front();
    EXPECT_TRUE(slot.IsMaxLevel());
    // Calls the handler directly, so the slot itself must refuse, whatever the button shows.
    slot.OnBuyClicked();
    EXPECT_EQ(ScorchChance().Level(), top);
    EXPECT_EQ(Coins(KorvCurrencies::ScorchCoin), 1e9);
    EXPECT_FALSE(Altar().IsMainNotified() || Altar().IsReminderNotified());
}

} // namespace
