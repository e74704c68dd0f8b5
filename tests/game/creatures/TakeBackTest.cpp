/*
 * Tests taking back an elementie or an item: a reset repays its levels, a combined one is split
 * into its parts, and a base one is sold for doubloons. Confirm opens the window that suits the
 * subject, presses its button and collects the rewards, after which the tests compare the wallet
 * with short text lines for what is owned. Some tests restart the game, from the latest save or
 * from several kept along the way, to see that nothing is lost or gained twice.
 */
#include "engine/platform/Preferences.h"
#include "game/core/abtests/ABTestsManager.h"
#include "game/creatures/dismantle/DismantleWindows.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "support/AnalyticsLog.h"
#include "support/ElementiesTest.h"
#include "support/Interface.h"

#include <filesystem>

namespace {

using enum ElementType;
using enum KorvCurrencies;
using Tier = PolyhedronTier;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class TakeBackTest : public ElementiesTest {
protected:
    static std::vector<std::string> Elementies() {
        std::vector<std::string> all;
        for (const auto& [id, elementie] : Wallet().ElementieItemList())
            all.push_back(fmt::format("{} {} {} {}", EnumName(elementie->elementType), EnumName(elementie->tier),
                                      EnumName(elementie->gender), elementie->Level()));
        return all;
    }
    static std::vector<std::string> Items() {
        std::vector<std::string> all;
        for (const auto& [id, item] : Wallet().EquipmentItemList())
            all.push_back(fmt::format("{} {} {} {}", EnumName(item->elementType), EnumName(item->rarity),
                                      EnumName(item->korvathItemType), item->Level()));
        return all;
    }
    /// Through the window that the subject's refund button would choose, and the rewards that follow.
    template <class Thing>
    void Confirm(const std::shared_ptr<Thing>& subject) {
        OpenTakeBackWindow(subject, {}, {});
        Run(0.5);
        const Ref<AWindow> shown = ShownWindow();
        ASSERT_TRUE(shown);
        const std::string name = shown->Object().Name();
        // The reset windows and the dismantle windows name their button differently, so the path
        // follows from the window's name.
        Tap(name + (name.starts_with("Reset") ? "/Reset" : "/Dismantle"));
        // Rewards can come one after another; the loop ends when none has appeared for a second.
        while (RunUntil([] { return IsVisible("RewardWindow/Collect"); }, 1)) {
            Tap("RewardWindow/Collect");
            // Waits out the fade, so the same reward is not tapped twice.
            Run(AWindow::FadeDuration);
        }
    }
    static Ref<AWindow> ShownWindow() {
        for (const char* name : {"ResetElementyWindow", "ResetItemWindow", "DismantleBaseElementyWindow",
                                 "DismantleBaseItemWindow", "DismantleElementyWindow", "DismantleItemWindow"})
            if (const Ref<AWindow> window = Get<AWindow>(name); window->IsVisible())
                return window;
        return nullptr;
    }
};

TEST_F(TakeBackTest, AResetRepaysTheLevelsAndADismantleSplitsACombinedOneEvenAcrossAKill) {
    const auto levelled = Elementie(Fire, Tier::B, 4);
    Confirm(levelled);
    // Each level costs 1.15 times the one before: 300, 345 and 396.75 for the three from level 1
    // to 4, 1041.75 in all.
    EXPECT_DOUBLE_EQ(Wallet().GetCurrency(Gold), 300 + 345 + 396.75);
    EXPECT_EQ(levelled->Level(), 1);

    const auto analytics = AnalyticsLog::Install();
    Confirm(Elementie(Scorch, Tier::B));
    EXPECT_THAT(analytics->events, Contains(HasSubstr(R"("Dismantled":{"Scorch|Uncommon":""})")));
    Confirm(Item(KorvathItemType::Glove, Lava, ItemRarity::Epic));
    AwaitCommit();
    CrashAndRestart();
    // Scorch has split into Fire and Wind and the Lava glove into Fire and Earth, the parts
    // keeping the tier or the rarity.
    EXPECT_THAT(Elementies(), ElementsAre("Fire B Female 1", "Fire B Male 1", "Wind B Male 1"));
    EXPECT_THAT(Items(), ElementsAre("Fire Epic Glove 1", "Earth Epic Glove 1"));
    EXPECT_DOUBLE_EQ(Wallet().GetCurrency(Gold), 1041.75);
}

TEST_F(TakeBackTest, AKillAtAnyStepOfAResetOrADismantleKeepsEitherTheSubjectOrWhatItGaveBack) {
    const auto levelled = Elementie(Fire, Tier::B, 4);
    Elementie(Scorch, Tier::B);
    Preferences::Flush();
    // Remains are taken at each wallet change, in the midst of a step, where a save holding only
    // half of it would show.
    Wallet().WalletChanged.Subscribe(Lifetime::OfRun(), [this] { KeepRemains(); });
    Confirm(levelled);
    KeepRemains();
    // Marks where the reset's remains end: those below this index are judged by one rule, the
    // later ones by another.
    const std::size_t reset = remains.size();
    Confirm(Wallet().ElementieItemList().rbegin()->second);
    KeepRemains();
    ASSERT_GE(reset, 2u);

    std::size_t relaunched = 0;
    RelaunchFromRemains([&] {
        SCOPED_TRACE(relaunched);
        const double gold = Wallet().GetCurrency(Gold);
        const std::vector<std::string> all = Elementies();
        if (relaunched++ < reset) {
            // Without gold the level must still be 4; with it the level must be 1.
            EXPECT_EQ(all.front(), gold == 0 ? "Fire B Female 4" : "Fire B Female 1");
            EXPECT_TRUE(gold == 0 || gold == 1041.75) << gold;
        } else {
            EXPECT_EQ(gold, 1041.75);
            // Either the Scorch is whole or all its parts stand in its place; a mix of both fails.
            const std::vector<std::string> kept{"Fire B Female 1", "Scorch B Female 1"},
                split{"Fire B Female 1", "Fire B Male 1", "Wind B Male 1"};
            EXPECT_TRUE(all == kept || all == split) << testing::PrintToString(all);
        }
    });
}

TEST_F(TakeBackTest, ABaseOneIsSoldForItsElementsDoubloonsAndLeavesTheHerosSlot) {
    const auto analytics = AnalyticsLog::Install();
    // In variant A each element has its own doubloon; otherwise the universal one is paid.
    const bool hasOwnCoins = ABTestsManager::GetTestVariant(ABTestsKeys::ElementalCoins) == ABTestsVariants::A;
    Confirm(Elementie(Fire, Tier::C));
    EXPECT_EQ(Wallet().GetCurrency(hasOwnCoins ? FireDoubloon : UniversalGen1Doubloon), 90);
    EXPECT_THAT(analytics->events, Contains(HasSubstr(R"("Dismantled":{"Fire|Rare":""})")));

    const Ref<ItemsHolder> holder = ItemsHolder::Instance();
    holder->Unlock(KorvathItemType::Glove);
    const auto worn = Item(KorvathItemType::Glove, Water, ItemRarity::Rare);
    holder->SetItem(worn);
    Confirm(worn);
    EXPECT_TRUE(Wallet().EquipmentItemList().empty());
    EXPECT_FALSE(holder->IsActiveItem(KorvathItemType::Glove));
    EXPECT_EQ(Preferences::GetInt("itemsholderactiveitemid0"), -1);
}

TEST_F(TakeBackTest, TheResetAndTheSaleShowTheElementieWithoutItsGender) {
    // Level 3 leads to the reset window, and the second one, still at level 1, to the dismantle
    // window.
    for (const auto& subject : {Elementie(Fire, Tier::B, 3), Elementie(Fire, Tier::B)}) {
        OpenTakeBackWindow(subject, {}, {});
        Run(0.5);
        const Ref<AWindow> shown = ShownWindow();
        ASSERT_TRUE(shown);
        EXPECT_THAT(VisibleTexts(shown->Object().Name()), Not(Contains(HasSubstr("Female")))) << shown->Object().Name();
        shown->Close();
        // ShownWindow takes the first visible name, so a window still fading would be mistaken for
        // the next one.
        Run(AWindow::FadeDuration);
    }
}

} // namespace
