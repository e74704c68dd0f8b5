/*
 * Buys religion perks through their cards and compares the card, the bag and the hero's stat after
 * each step. Cards are reached by scene path and levels through the stats of the hero on foot, so
 * a card that shows something other than the stat holds is noticed. An age must be set before the
 * window opens, which OpenAt takes care of. The last test replays a purchase from each saved
 * state, to see that price and level are stored together.
 */
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/religion/ReligionPerksWindow.h"
#include "game/shop/store/ShopWindows.h"
#include "game/ui/widgets/NotificationTag.h"
#include "game/ui/widgets/WasteButton.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

WINDOW_SAMPLE(ReligionPerksWindow, IceAge) {
    DataManager::Instance()->SetAge(Age::IceAge);
}

WINDOW_SAMPLE(ReligionPerksWindow, BronzeAge) {
    DataManager::Instance()->SetAge(Age::BronzeAge);
    Bag::Instance()->AddCurrency(Currency::Food, 900);
}

namespace {

using enum Currency;
using enum StatType;

class ReligionTest : public GameTest {
protected:
    // A reference to the hero's own stat, so a level set through it counts for the game at once.
    static Stat& Perk(StatType type) { return HeroStats::OnFoot()[type]; }
    // Cards are named after the stat: CritChance gives "ReligionPerksWindow/Cards/CritChanceCard".
    static std::string Card(StatType type) { return fmt::format("ReligionPerksWindow/Cards/{}Card", EnumName(type)); }
    static std::string TextOf(const std::string& path) { return Get<Label>(path)->Text(); }
    static void Give(const Price& price) {
        for (const auto& [currency, amount] : price)
            Bag::Instance()->AddCurrency(currency, amount);
    }
    // Counts every state of the tag but Disabled as a badge.
    static bool HasBadge() {
        return Object("ReligionButton/Badge")->Require<NotificationTag>()->State()
               != NotificationTag::TagState::Disabled;
    }
    // Closing first makes the Open that follows a real one, so the cards are filled for the new
    // age. It also serves to redraw them when the age stays the same.
    void OpenAt(Age age) {
        ReligionPerksWindow::Instance()->Close();
        DataManager::Instance()->SetAge(age);
        ReligionPerksWindow::Instance()->Open();
        Run(0.5);
    }
};

TEST_F(ReligionTest, ACardStaysLockedUntilItsAgeAndItsLockTakesTheTaps) {
    // A million of each currency, so that only the age can hold back a purchase or the badge.
    Give({{Food, 1e6}, {Iron, 1e6}});
    OpenAt(Age::IceAge);
    ASSERT_TRUE(IsVisible(Card(CritChance) + "/Locked"));
    EXPECT_EQ(TextOf(Card(CritChance) + "/Locked/Reason"),
              "Unlocks at <sprite=\"BronzeAge\" index=0><color=#FFCA0B>Bronze Age</color>");
    Tap(Card(CritChance) + "/Locked");
    EXPECT_EQ(Perk(CritChance).Level(), 0) << "the lock lies over the button";
    EXPECT_FALSE(HasBadge()) << "nothing can be bought yet";

    OpenAt(Age::BronzeAge);
    EXPECT_FALSE(IsVisible(Card(CritChance) + "/Locked"));
    EXPECT_FALSE(HasBadge()) << "its button waits for the Iron Age, the first that pays the Iron of every rank";
    OpenAt(Age::IronAge);
    EXPECT_TRUE(HasBadge());
    Tap(Card(CritChance) + "/Buy");
    EXPECT_EQ(Perk(CritChance).Level(), 1);
}

TEST_F(ReligionTest, ALevelIsPaidFromTheBagUpToTheCapAndOneThatCannotBePaidAsksForMore) {
    OpenAt(Age::BronzeAge);
    DataManager::Instance()->GetResIncomeBy1Min(Food, 10); // the shop sells what the age has earned
    Stat& crit = Perk(CritDamage);
    // Kept by value before the purchase, because the stat answers with the price of the following
    // level afterwards.
    const Price first = crit.GetPriceByNextLevel();
    Tap(Card(CritDamage) + "/Buy");
    EXPECT_TRUE(ShopNotEnoughWindow::Instance()->IsVisible());
    EXPECT_EQ(crit.Level(), 0);
    ShopNotEnoughWindow::Instance()->Close();
    Run(0.5);

    // Exactly the price is given, so each currency in it must drop to 0.
    Give(first);
    Tap(Card(CritDamage) + "/Buy");
    EXPECT_EQ(crit.Level(), 1);
    for (const auto& [currency, amount] : first)
        EXPECT_EQ(Bag::Instance()->GetCurrency(currency), 0) << EnumName(currency);
    EXPECT_EQ(TextOf(Card(CritDamage) + "/Level"), "Level 1");
    EXPECT_EQ(TextOf(Card(CritDamage) + "/Gain"), crit.GetDescription("", true));
    EXPECT_EQ(TextOf(Card(CritDamage) + "/Buy/Text"), crit.GetPriceByNextLevel().ToString());
    EXPECT_FALSE(crit.GetPriceByNextLevel() == first) << "the next level costs more";

    // Set directly, without paying for the levels between, and then reopened so that the card
    // shows it.
    crit.SetLevel(crit.MaxLevel());
    OpenAt(Age::BronzeAge);
    const std::string max = TMPLocalizeTextStyle::GetLocalizedString("ui.max_level");
    EXPECT_EQ(TextOf(Card(CritDamage) + "/Level"), max);
    EXPECT_EQ(TextOf(Card(CritDamage) + "/Buy/Text"), max);
    EXPECT_FALSE(Get<WasteButton>(Card(CritDamage) + "/Buy")->IsInteractable());
}

TEST_F(ReligionTest, AKillAfterAnyCommitOfAPurchaseLeavesThePriceAndTheLevelTogether) {
    OpenAt(Age::BronzeAge);
    Stat& crit = Perk(CritChance);
    const Price price = crit.GetPriceByNextLevel();
    Give(price);
    // The gift is written out before copies are kept, so that each copy belongs to the purchase
    // and already holds the money.
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap(Card(CritChance) + "/Buy");
    Step();
    ASSERT_GE(remains.size(), 1u);

    int level = 0;
    // Runs the check on each kept copy: either level 1 with nothing left, or level 0 with the full
    // price. `level` lives outside and so ends with the value of the last copy, which must hold
    // the finished purchase.
    RelaunchFromRemains([&] {
        level = Perk(CritChance).Level();
        for (const auto& [currency, amount] : price)
            EXPECT_EQ(Bag::Instance()->GetCurrency(currency), level == 1 ? 0 : amount)
                << EnumName(currency) << " at level " << level;
    });
    EXPECT_EQ(level, 1) << "the last copy holds the purchase";
}

} // namespace
