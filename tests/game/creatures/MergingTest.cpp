/*
 * Plays merging and combining of elementies and items through the real windows: cards are tapped
 * onto a bench, its button is pressed, and the wallet, the refund and the rewards are compared.
 * The wallet changes at the press, while the reward windows that follow only present what is
 * already owned. Several tests crash or relaunch the game around that moment to prove that
 * parents, child and refund are saved together. Pointers taken before a restart belong to the
 * earlier session, so the tests look things up again afterwards.
 */
#include "engine/platform/Display.h"
#include "engine/platform/Preferences.h"
#include "game/balance/hero/ElementieBalance.h"
#include "game/creatures/merging/ElementieMerging.h"
#include "game/creatures/merging/ItemMerging.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/team/ElementieHolder.h"
#include "support/AnalyticsLog.h"
#include "support/ElementiesTest.h"
#include "support/Interface.h"

#include <filesystem>

namespace {

using enum ElementType;
using Tier = PolyhedronTier;
using State = ElementieInventoryItemCard::State;
using ItemState = ItemSmallCard::State;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Elementie and item windows share one layout of Bench, Slots and List, so the helpers take a
// window name and serve both kinds.
class MergingTest : public ElementiesTest {
protected:
    static std::shared_ptr<AEquipmentItem> Glove(ElementType element, ItemRarity rarity = ItemRarity::Rare) {
        return Item(KorvathItemType::Glove, element, rarity);
    }

    static void OpenWindow(const std::string& name) {
        Object(name)->Require<AWindow>()->Open();
        // Waits in real time, so the opening finishes even if game time is slowed or stopped.
        Perform([]() -> Async<> { co_await WaitSeconds(0.5, TimeKind::Real); }());
    }
    /// Taps the card of that id in the window's list. Cards share a name, so it is found by its place.
    static void TapCard(const std::string& window, int id) {
        // Both kinds of list are searched, since the caller passes a bare id. A window is expected
        // to hold one kind: if both had a card of that id, the item would win.
        Ref<SceneObject> card;
        for (const auto& list : Object(window)->GetAllInChildren<ElementieListUI>())
            if (const auto found = list->GetCard(id))
                card = &found->Object();
        for (const auto& list : Object(window)->GetAllInChildren<ItemsListUI>())
            if (const auto found = list->GetCard(id))
                card = &found->Object();
        // A fatal assertion leaves just this helper, not the test that called it, so a missing
        // card also shows up as later failures in the test.
        ASSERT_TRUE(card && card->IsActive()) << "no card " << id;
        // Counts from 1 and skips hidden siblings, as the tap path numbers visible cards. With one
        // hidden and two visible cards ahead, the place is 3.
        int place = 1;
        for (const Ref<SceneObject>& sibling : card->Parent()->Children()) {
            if (sibling == card)
                break;
            place += sibling->IsActive() ? 1 : 0;
        }
        Tap(fmt::format("{}/List/{}#{}", window, card->Name(), place));
    }
    // The elementie must have a card in the window's first list; GetCard's result is used without
    // a check. The overload below does the same for items, by itemId.
    static State StateOf(const std::string& window, const std::shared_ptr<ElementieItem>& elementie) {
        return Object(window)->GetInChildren<ElementieListUI>()->GetCard(elementie->petId)->CardState();
    }
    static ItemState StateOf(const std::string& window, const std::shared_ptr<AEquipmentItem>& item) {
        return Object(window)->GetInChildren<ItemsListUI>()->GetCard(item->itemId)->CardState();
    }
    // Writes each elementie as "element tier level", for example "Fire A 3", in the order of the
    // wallet's ids. A new child has the highest id and therefore stands last.
    static std::vector<std::string> Elementies() {
        std::vector<std::string> all;
        for (const auto& [id, elementie] : Wallet().ElementieItemList())
            all.push_back(fmt::format("{} {} {}", elementie->elementType, elementie->tier, elementie->Level()));
        return all;
    }
    static std::vector<std::string> Items() {
        std::vector<std::string> all;
        for (const auto& [id, item] : Wallet().EquipmentItemList())
            all.push_back(
                fmt::format("{} {} {} {}", item->elementType, item->rarity, item->korvathItemType, item->Level()));
        return all;
    }
    void Collect() { Tap("RewardWindow/Collect"); }
    void CollectAll() {
        // Ends when no Collect button turns up within 1 second. The fade is waited out after each
        // tap, so the closing window is not taken for the next reward.
        while (RunUntil([] { return IsVisible("RewardWindow/Collect"); }, 1)) {
            Collect();
            Run(AWindow::FadeDuration);
        }
    }
};

TEST_F(MergingTest, MergingMakesTheNextTierPaysTheLevelsBackOnceAndAQuitAtAnyStepKeepsOneOfEach) {
    // Levels 1, 3 and 2 make the refund tell: the level 1 parent returns nothing, so the 315 gold
    // checked below comes from the other two.
    const std::vector parents{Elementie(Fire, Tier::A, 1), Elementie(Fire, Tier::A, 3), Elementie(Fire, Tier::A, 2)};
    Elementie(Water, Tier::A);
    const std::string window = "MergeElementiesWindow";
    OpenWindow(window);
    for (const auto& parent : parents)
        TapCard(window, parent->petId);

    // Placed, nothing has changed yet.
    CrashAndRestart();
    EXPECT_THAT(Elementies(), ElementsAre("Fire A 1", "Fire A 3", "Fire A 2", "Water A 1"));

    OpenWindow(window);
    // The parents vector still points at the elementies from before the crash, so the ids are
    // taken from the reloaded wallet. Tapping during the loop is fine because placing a card
    // leaves the wallet's list as it is.
    for (const auto& [id, elementie] : Wallet().ElementieItemList())
        if (elementie->elementType == Fire)
            TapCard(window, id);
    const double gold = Wallet().GetCurrency(KorvCurrencies::Gold);
    const auto analytics = AnalyticsLog::Install();
    // The analytics event is expected right after the press, with no reward collected yet.
    Tap(window + "/Bench/Merge");
    EXPECT_THAT(analytics->events,
                testing::Contains(HasSubstr(R"("Elementies":{"Total Elementies Mergings":{"0":{"B":""}}})")));

    // Paid, made and taken at once, before the reward is collected.
    AwaitCommit();
    CrashAndRestart();
    EXPECT_THAT(Elementies(), ElementsAre("Water A 1", "Fire B 1"));
    EXPECT_DOUBLE_EQ(Wallet().GetCurrency(KorvCurrencies::Gold), gold + 315);
    // The merge counter is read after the crash too, so it has to be saved along with the child.
    EXPECT_EQ(Preferences::GetInt("Total Merging Elementies Amount"), 1);
}

TEST_F(MergingTest, AKillAfterAnyCommitOfAMergeOrACombineKeepsEitherTheParentsOrTheChildAndItsRefund) {
    const std::vector parents{Elementie(Fire, Tier::A, 2), Elementie(Fire, Tier::A), Elementie(Fire, Tier::A)};
    const auto water = Elementie(Water, Tier::C, 2);
    const auto fire = Elementie(Fire, Tier::C);
    const double gold = Wallet().GetCurrency(KorvCurrencies::Gold);
    // One parent of each pair of operations is at level 2 and the rest at level 1, so each refund
    // is the price of a single level. That keeps the gold difference readable: zero, the merge's
    // refund, or both refunds added.
    const double mergeRefund = KorvathBalance::GetElementieLevelUpCost(Tier::A, 2);
    const double combineRefund = KorvathBalance::GetElementieLevelUpCost(Tier::C, 2);
    OpenWindow("MergeElementiesWindow");
    for (const auto& parent : parents)
        TapCard("MergeElementiesWindow", parent->petId);
    // Writes out the setup first, so that the remains recorded from here on come from the merge
    // and not from creating the parents.
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap("MergeElementiesWindow/Bench/Merge");
    Step();
    CollectAll();
    Object("MergeElementiesWindow")->Require<AWindow>()->Close();
    // Marks where the merge's commits end. With merged at 3, remains 0, 1 and 2 are judged by the
    // merge's rule and those from 3 on by the combine's.
    const std::size_t merged = remains.size();
    OpenWindow("CombineElementiesWindow");
    TapCard("CombineElementiesWindow", water->petId);
    TapCard("CombineElementiesWindow", fire->petId);
    Tap("CombineElementiesWindow/Bench/Combine");
    // The combined child is never collected here, so its presence in the remains cannot depend on
    // the reward window.
    Step();
    // Without these two checks the loop below could pass having tried too few remains, or none
    // from the combine.
    ASSERT_GE(merged, 2u);
    ASSERT_GT(remains.size(), merged);

    std::size_t relaunched = 0;
    RelaunchFromRemains([&] {
        SCOPED_TRACE(relaunched);
        // Measured against the gold before both operations, so in the combine's remains the
        // merge's refund is already included.
        const double refunds = Wallet().GetCurrency(KorvCurrencies::Gold) - gold;
        const std::vector<std::string> all = Elementies();
        const auto count = [&](const char* what) { return std::ranges::count(all, std::string(what)); };
        // The counter rises after the comparison, so the trace above shows the index of the
        // remains being judged. No refund demands three A parents and no child; the exact refund
        // demands one B child and no level 1 parent. Gold without the child, or the child without
        // gold, fails both.
        if (relaunched++ < merged) {
            EXPECT_TRUE(refunds == 0 ? count("Fire A 2") + count("Fire A 1") == 3 && count("Fire B 1") == 0
                                     : refunds == mergeRefund && count("Fire B 1") == 1 && count("Fire A 1") == 0)
                << refunds << " " << testing::PrintToString(all);
        } else {
            // Once the merge is over its child must be in every later save, whichever way the
            // combine went.
            EXPECT_EQ(count("Fire B 1"), 1);
            EXPECT_TRUE(refunds == mergeRefund ? count("Water C 2") == 1 && count("Boil C 1") == 0
                                               : refunds == mergeRefund + combineRefund && count("Boil C 1") == 1
                                                     && count("Water C 2") == 0 && count("Fire C 1") == 0)
                << refunds << " " << testing::PrintToString(all);
        }
    });
}

TEST_F(MergingTest, TheChildComesBeforeItsRefundAndCollectingFreesTheBench) {
    // The level 2 parent is what gives this merge a refund. With three level 1 parents there would
    // be no second reward to collect.
    const std::vector parents{Elementie(Wind, Tier::C, 2), Elementie(Wind, Tier::C), Elementie(Wind, Tier::C)};
    const std::string window = "MergeElementiesWindow";
    OpenWindow(window);
    for (const auto& parent : parents)
        TapCard(window, parent->petId);
    Tap(window + "/Bench/Merge");
    // Checked before any Collect: the wallet already holds the child and none of the three
    // parents.
    EXPECT_THAT(Elementies(), ElementsAre("Wind D 1"));

    Collect();
    // The second reward window has to come up by itself once the first is collected.
    EXPECT_TRUE(RunUntil([] { return IsVisible("RewardWindow"); }));
    Collect();
    EXPECT_TRUE(RunUntil([] { return !IsVisible("RewardWindow"); }));
    for (const char* slot : {"Left", "Middle", "Right"})
        EXPECT_FALSE(Object(window + "/Bench/Slots/" + slot + "/Card")->IsActive()) << slot;
    EXPECT_TRUE(
        Object(window)->GetInChildren<ElementieListUI>()->GetCard(Wallet().ElementieItemList().rbegin()->first));
}

TEST_F(MergingTest, TheMergeListLocksWhatCannotJoin) {
    // Two of a kind are one short of the three a merge takes, so both stay locked.
    const auto lonePair = Elementie(Fire, Tier::A);
    Elementie(Fire, Tier::A);
    std::vector<std::shared_ptr<ElementieItem>> tierE, tierF;
    for (int i = 0; i < 3; ++i) {
        // Having three is not enough by itself: the tier E trio is expected locked while the tier
        // F trio is open.
        tierE.push_back(Elementie(Earth, Tier::E));
        tierF.push_back(Elementie(Earth, Tier::F));
    }
    const auto other = Elementie(Water, Tier::F);
    Elementie(Water, Tier::F);
    Elementie(Water, Tier::F);
    const std::string window = "MergeElementiesWindow";
    OpenWindow(window);
    EXPECT_EQ(StateOf(window, lonePair), State::Locked);
    EXPECT_EQ(StateOf(window, tierE[0]), State::Locked);
    EXPECT_EQ(StateOf(window, tierF[0]), State::Default);
    EXPECT_EQ(StateOf(window, other), State::Default);

    TapCard(window, tierF[0]->petId);
    EXPECT_EQ(StateOf(window, tierF[1]), State::Default);
    // Water has three of tier F as well, and was open a moment ago. It locks only because the
    // first parent on the bench fixes the element.
    EXPECT_EQ(StateOf(window, other), State::Locked);
    // A tap on the filled slot sends the parent back.
    Tap(window + "/Bench/Slots/Left/Card");
    EXPECT_EQ(StateOf(window, other), State::Default);
    // A card is hidden in the list while its parent sits on the bench, so its return is checked by
    // the object being active again.
    EXPECT_TRUE(Object(window)->GetInChildren<ElementieListUI>()->GetCard(tierF[0]->petId)->Object().IsActive());
}

TEST_F(MergingTest, CombiningTakesOnlyPartnersOfTheLeftParentAndMakesTheirElement) {
    // Water is the left parent throughout. Fire and earth are its partners, lightning and wind
    // fail by element, the tier B fire fails by tier, and boil, being a combined element, is
    // locked even with an empty bench.
    const auto water = Elementie(Water, Tier::C, 2);
    const auto fire = Elementie(Fire, Tier::C);
    const auto earth = Elementie(Earth, Tier::C);
    const auto lightning = Elementie(Lightning, Tier::C);
    const auto wind = Elementie(Wind, Tier::C);
    const auto fireOfB = Elementie(Fire, Tier::B);
    const auto boil = Elementie(Boil, Tier::C);
    const std::string window = "CombineElementiesWindow";
    OpenWindow(window);
    EXPECT_EQ(StateOf(window, boil), State::Locked);
    TapCard(window, water->petId);
    EXPECT_EQ(StateOf(window, fire), State::Default);
    EXPECT_EQ(StateOf(window, earth), State::Default);
    for (const auto& refused : {lightning, wind, fireOfB, boil})
        EXPECT_EQ(StateOf(window, refused), State::Locked) << EnumName(refused->elementType) << EnumName(refused->tier);

    TapCard(window, fire->petId);
    const double gold = Wallet().GetCurrency(KorvCurrencies::Gold);
    Tap(window + "/Bench/Combine");
    // The parents leave with the child's making, not at its collection.
    EXPECT_FALSE(Wallet().ElementieItemList().contains(water->petId));
    EXPECT_FALSE(Wallet().ElementieItemList().contains(fire->petId));
    // The child has the highest id, so rbegin() finds it without knowing the id.
    EXPECT_EQ(Wallet().ElementieItemList().rbegin()->second->elementType, Boil);
    // Only water was above level 1, so its one bought level is the whole refund, already in the
    // wallet at the press.
    EXPECT_DOUBLE_EQ(Wallet().GetCurrency(KorvCurrencies::Gold),
                     gold + KorvathBalance::GetElementieLevelUpCost(Tier::C, 2));

    // Closing the window during the reveal still offers the child.
    Object(window)->Require<AWindow>()->Close();
    EXPECT_TRUE(RunUntil([] { return IsVisible("RewardWindow"); }, 3));
}

TEST_F(MergingTest, ItemsMergeByKindAndCombineOnlyWithTheirOwnType) {
    for (int i = 0; i < 2; ++i)
        Glove(Fire);
    const auto ring = Item(KorvathItemType::Ring, Fire, ItemRarity::Rare);
    const auto gloveWindow = Object("MergeItemsWindow")->Require<MergeItemsWindow>();
    gloveWindow->OpenByType(KorvathItemType::Glove);
    Run(0.5);
    // The wallet also holds a ring, so 2 proves that the window filters by the type it was opened
    // with. Opening it again for rings refills the same window without closing it.
    EXPECT_EQ(gloveWindow->Object().GetInChildren<ItemsListUI>()->Count(), 2);
    EXPECT_EQ(StateOf("MergeItemsWindow", Wallet().EquipmentItemList().begin()->second), ItemState::Locked);
    gloveWindow->OpenByType(KorvathItemType::Ring);
    EXPECT_EQ(gloveWindow->Object().GetInChildren<ItemsListUI>()->Count(), 1);
    gloveWindow->Close();
    Run(0.5);

    const auto fireGlove = Glove(Fire);
    // Wind is fire's partner, so the wind ring differs from the wind glove in type alone, and the
    // water glove is refused for its rarity. Each refusal below thus has its own cause.
    const auto windGlove = Glove(Wind);
    const auto windRing = Item(KorvathItemType::Ring, Wind, ItemRarity::Rare);
    const auto waterEpic = Glove(Water, ItemRarity::Epic);
    const std::string window = "CombineItemsWindow";
    OpenWindow(window);
    TapCard(window, fireGlove->itemId);
    // The bench writes the level in capitals, the list in small letters.
    EXPECT_THAT(VisibleTexts(window + "/Bench/Slots/Left"), testing::Contains("1 LVL"));
    EXPECT_THAT(VisibleTexts(window + "/List"), testing::Contains("1 lvl"));
    EXPECT_EQ(StateOf(window, windGlove), ItemState::Default);
    for (const auto& refused : {windRing, waterEpic, ring})
        EXPECT_EQ(StateOf(window, refused), ItemState::Locked)
            << EnumName(refused->korvathItemType) << EnumName(refused->rarity);

    // With the glove on the right alone, a ring of a partner element still cannot join it.
    TapCard(window, windGlove->itemId);
    // Empties the left slot while the wind glove stays on the right, so the rules must also work
    // from the right parent.
    Tap(window + "/Bench/Slots/Left/Card");
    EXPECT_EQ(StateOf(window, windRing), ItemState::Locked);
    EXPECT_EQ(StateOf(window, fireGlove), ItemState::Default);

    TapCard(window, fireGlove->itemId);
    Tap(window + "/Bench/Combine");
    // Combining keeps the rarity and starts the child at level 1, whereas a merge raises the
    // rarity.
    EXPECT_EQ(Items().back(), "Scorch Rare Glove 1");
}

// The benches' lists take the room a tall screen has for their gloves, and still fit a landscape one.
TEST_F(MergingTest, TheItemBenchesShowMoreOfTheirListOnATallScreen) {
    // Thirty gloves are more than the lists can show at once, so the number of visible cards
    // depends on the room and not on the supply.
    for (int i = 0; i < 30; ++i)
        Glove(Fire);
    for (const std::string window : {"MergeItemsWindow", "CombineItemsWindow"}) {
        // Whole cards counted per screen height; the three heights differ, so each serves as a
        // key. The map is new for each window.
        std::map<int, int> whole;
        for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720)}) {
            SCOPED_TRACE(fmt::format("{} at {} x {}", window, size.x, size.y));
            Display::Resize(size);
            if (window == "MergeItemsWindow")
                Object(window)->Require<MergeItemsWindow>()->OpenByType(KorvathItemType::Glove);
            else
                OpenWindow(window);
            Run(0.5);
            // The bigger list must not push other parts of the window out of place at any of the
            // sizes.
            EXPECT_THAT(AuditInterface(), IsEmpty());
            const Box2 list = Object(window + "/List/Cards/Grid")->Require<Rect>()->ScreenBounds();
            for (const Ref<ItemsListUI>& each : Object(window)->GetAllInChildren<ItemsListUI>())
                for (const auto& card : each->Cards())
                    if (const Box2 bounds = card->Object().Require<Rect>()->ScreenBounds();
                        card->Object().IsActive() && bounds.Intersection(list) == bounds)
                        ++whole[size.y];
            // Closed before the next size, so each layout is made by a fresh opening on the
            // resized screen.
            Object(window)->Require<AWindow>()->Close();
            Run(0.5);
        }
        // Four cards make one row, so the tall screen has to gain at least a full row over the 960
        // one.
        EXPECT_GE(whole[2400], whole[960] + 4) << "a tall screen shows no more of " << window << "'s cards";
        EXPECT_GE(whole[720], 4) << "a landscape screen shows less than a row";
    }
}

TEST_F(MergingTest, WornPartsThatAMergeConsumesLeaveTheHerosSlots) {
    const Ref<ItemsHolder> holder = ItemsHolder::Instance();
    // The glove slot is unlocked before a glove is put in it.
    holder->Unlock(KorvathItemType::Glove);
    const std::vector gloves{Glove(Earth), Glove(Earth), Glove(Earth)};
    // The middle glove and the last elementie are worn, so the slots must be cleared for whichever
    // parent is worn, not just the first.
    holder->SetItem(gloves[1]);
    const std::vector elementies{Elementie(Fire, Tier::B), Elementie(Fire, Tier::B), Elementie(Fire, Tier::B)};
    ASSERT_TRUE(ElementieHolder::Instance()->AddPetToSlot(elementies[2]));

    Object("MergeItemsWindow")->Require<MergeItemsWindow>()->OpenByType(KorvathItemType::Glove);
    Run(0.5);
    for (const auto& glove : gloves)
        TapCard("MergeItemsWindow", glove->itemId);
    Tap("MergeItemsWindow/Bench/Merge");
    // Clears the item rewards so they do not cover the next window. The elementie merge further
    // down is left uncollected: the slot must be free from the press on.
    CollectAll();
    Object("MergeItemsWindow")->Require<AWindow>()->Close();
    const std::string window = "MergeElementiesWindow";
    OpenWindow(window);
    for (const auto& elementie : elementies)
        TapCard(window, elementie->petId);
    Tap(window + "/Bench/Merge");

    EXPECT_FALSE(holder->IsActiveItem(KorvathItemType::Glove));
    EXPECT_FALSE(ElementieHolder::Instance()->IsPetAlreadyInActiveSlot(elementies[2]->petId));
    Relaunch();
    // An empty item slot is saved as -1. Reading it after the relaunch proves that the clearing
    // reached storage and did not just happen in memory.
    EXPECT_EQ(Preferences::GetInt("itemsholderactiveitemid0"), -1);
    // Equal counts mean that no available elementie slot is still taken by the consumed parent.
    EXPECT_EQ(ElementieHolder::Instance()->EmptySlotsCount(),
              ElementieHolder::Instance()->GetActiveSlotAmountAvailable());
}

} // namespace
