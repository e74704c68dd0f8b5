/*
 * Drives the upgrade and stat windows the way a player does, by taps, and compares what they show
 * with the stat tables and the bag. The samples at the top put the game into a state worth showing
 * a window in. Most tests then follow one path: grant currency or set levels, open a window, tap,
 * and read levels, texts or the badge. Windows are closed and opened again between changes of age
 * or level, so each reading is of a freshly opened one. The last test runs in the full game
 * instead of a bare location, because it needs the task sequence.
 */
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
#include "game/core/targets/TaskTarget.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/upgrades/StatsWindow.h"
#include "game/hero/upgrades/UpgradeWindow.h"
#include "game/progression/tasks/ATaskObjective.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/widgets/NotificationTag.h"
#include "game/ui/widgets/WasteButton.h"
#include "support/GameTest.h"
#include "support/HeroTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

#include <map>

namespace {

using enum StatType;
using testing::Contains;
using testing::ElementsAre;

WINDOW_SAMPLE(UpgradeWindow, Start) {
    Bag::Instance()->AddCurrency(Currency::Food, 40);
}

// Attack gets level 400 and the other three 240, so the cards have to fit large numbers.
WINDOW_SAMPLE(UpgradeWindow, Late) {
    DataManager::Instance()->SetAge(Age::IronAge);
    for (const StatType type : {Attack, Health, HealthRegeneration, Defence})
        HeroStats::OnFoot()[type].SetLevel(type == Attack ? 400 : 240);
    HeroStats::OnFoot()[MoveSpeed].SetLevel(20);
    Bag::Instance()->AddCurrency(Currency::VelkarGem2, 1);
}

WINDOW_SAMPLE(SingleStatWindow, Health) {
    window.SetupAnOpen(HeroStats::OnFoot()[Health]);
}

class UpgradeWindowsTest : public HeroTest {
protected:
    void SetUp() override { LoadLocation(); }

    // Any state other than Disabled counts as a badge, whichever kind it is.
    bool HasBadge() { return Object("UpgradeButton/Badge")->Require<NotificationTag>()->State() != disabled; }
    static Stat& OnFoot(StatType type) { return HeroStats::OnFoot()[type]; }
    // Names come in child order, and a card counts whether or not it is unlocked: DefenceCard is
    // listed while its stat is still locked.
    std::vector<std::string> CardsOf(const std::string& window) {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& card : Object(window + "/Cards")->Children())
            names.push_back(card->Name());
        return names;
    }

    static constexpr auto disabled = NotificationTag::TagState::Disabled;
};

TEST_F(UpgradeWindowsTest, LevelsAreBoughtByTapsWhileTheFoodLasts) {
    EXPECT_FALSE(HasBadge());
    const double attack = OnFoot(Attack).GetValueByCurrentLevel();
    // The bag gets exactly the prices of levels 1 and 2, so two taps bring the food to 0 and the
    // badge has to go out.
    Bag::Instance()->RewardPrice(OnFoot(Attack).GetPriceByLevel(1));
    Bag::Instance()->RewardPrice(OnFoot(Attack).GetPriceByLevel(2));
    EXPECT_TRUE(HasBadge());

    Tap("UpgradeButton");
    EXPECT_THAT(CardsOf("UpgradeWindow"),
                ElementsAre("AttackCard", "HealthCard", "HealthRegenerationCard", "MoveSpeedCard", "DefenceCard"));
    EXPECT_EQ(Get<Label>("UpgradeWindow/AttackCard/Buy/Text")->Text(),
              Tools::FormatNumber(OnFoot(Attack).GetPriceByLevel(1)[Currency::Food]) + R"(<sprite="Food" index=0> )");
    Tap("AttackCard/Buy");
    Tap("AttackCard/Buy");
    EXPECT_TRUE(IsVisible("AttackCard/Level 2"));
    EXPECT_GT(OnFoot(Attack).GetValueByCurrentLevel(), attack);
    EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Food), 0);
    EXPECT_FALSE(Object("UpgradeWindow/AttackCard/Buy")->Require<WasteButton>()->State());
    EXPECT_FALSE(HasBadge());

    DataManager::Instance()->GetResIncomeBy1Min(Currency::Food, 10);
    // With no food left, the tap must lead to the window for missing resources and leave both the
    // level and the bag alone.
    Tap("AttackCard/Buy");
    Play("wait-visible ShopNotEnoughWindow 1");
    EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Food), 0);
    // Reading the level after a new launch shows that the two purchases were saved and the refused
    // third was not.
    Relaunch();
    EXPECT_EQ(OnFoot(Attack).Level(), 2);
}

TEST_F(UpgradeWindowsTest, LockedAndMaxedCardsSellNothing) {
    // With this much of each currency, a refusal below cannot come from a lack of money.
    Bag::Instance()->RewardPrice({{Currency::Food, 1e12}, {Currency::Wood, 1e12}, {Currency::Stone, 1e12}});
    OnFoot(MoveSpeed).SetLevel(19);
    Tap("UpgradeButton");
    // The first tap buys level 20, the last one; the second must change nothing.
    Tap("MoveSpeedCard/Buy");
    Tap("MoveSpeedCard/Buy");
    EXPECT_EQ(OnFoot(MoveSpeed).Level(), 20);
    EXPECT_TRUE(IsVisible("MoveSpeedCard/Buy/MAX"));
    for (const std::string& text : VisibleTexts("MoveSpeedCard"))
        EXPECT_EQ(text.find(" > "), std::string::npos) << text << ": no level comes after the last";

    EXPECT_THAT(VisibleTexts(), Contains("Unlocks in the Stone Age"));
    // The tap goes to the bare screen position of the button, so it tests what a finger on the
    // locked card would do.
    const Vec3 button = Object("DefenceCard/Buy")->Position();
    Play(fmt::format("tap-at {} {}", button.x, button.y));
    EXPECT_EQ(OnFoot(Defence).Level(), 0);

    Tap("UpgradeWindow/Close");
    // The age changes while the window is closed, and the card is unlocked when it opens again.
    DataManager::Instance()->SetAge(Age::StoneAge);
    Tap("UpgradeButton");
    Tap("DefenceCard/Buy");
    EXPECT_EQ(OnFoot(Defence).Level(), 1);
}

TEST_F(UpgradeWindowsTest, TheBoatHasItsOwnWindowAtSea) {
    Bag::Instance()->RewardPrice({{Currency::Food, 1e12}, {Currency::Wood, 1e12}, {Currency::Stone, 1e12}});
    EXPECT_FALSE(IsVisible("BoatUpgradeButton"));
    // The boat's button is hidden on foot. Switching the controller and the age comes before the
    // tap that needs it.
    PCM::Instance()->ChangeController<BoatPlayer>();
    DataManager::Instance()->SetAge(Age::BronzeAge);
    Tap("BoatUpgradeButton");
    EXPECT_THAT(CardsOf("UpgradeBoatWindow"),
                ElementsAre("AttackCard", "HealthCard", "MoveSpeedCard", "GunsAmountCard"));
    // Both windows have an AttackCard, so the path names the window. The purchase must raise the
    // boat's level and leave the hero's at 0.
    Tap("UpgradeBoatWindow/AttackCard/Buy");
    EXPECT_EQ(HeroStats::Boat()[Attack].Level(), 1);
    EXPECT_EQ(OnFoot(Attack).Level(), 0);
}

TEST_F(UpgradeWindowsTest, TheListFollowsTheStatsAndOpensOne) {
    StatsWindow::Instance()->Open();
    const std::size_t lines = Object("StatsWindow/Items")->Children().size();
    Tap("StatsWindow/Close");
    SetStat(Health, 1234.5);
    StatsWindow::Instance()->Open();
    // Opening a second time must refill the lines already there; if it added new ones, the count
    // would grow.
    EXPECT_EQ(Object("StatsWindow/Items")->Children().size(), lines);

    // The line is found by its shortened text, 1.2K for 1234.5, while the single window gives the
    // value in full.
    Tap("StatsWindow/1.2K");
    Play("wait 0.5\nexpect-text \"VALUE: 1234.5\" SingleStatWindow");
}

/// On a fresh save and after some levels. Regeneration's curve heals 0.1 a second before its first level and its base,
/// 1.5, from it on, so a fresh card reads "0.1 > 1.5".
TEST_F(UpgradeWindowsTest, EveryWindowReadsAStatAsItsCardDoes) {
    // The fresh round has to come first, because the levels set in the second one stay.
    for (const bool isLevelled : {false, true}) {
        SCOPED_TRACE(isLevelled ? "levelled" : "fresh");
        if (isLevelled) {
            OnFoot(HealthRegeneration).SetLevel(1);
            OnFoot(Attack).SetLevel(12);
        }
        Tap("UpgradeButton");
        std::vector<std::string> onCards;
        // The order matters below, where onCards is read by index: 0 and 1 are attack and health,
        // 3 is speed.
        for (const StatType type : {Attack, Health, HealthRegeneration, MoveSpeed}) {
            const std::string gain = VisibleTexts(fmt::format("{}Card/Gain", EnumName(type))).at(0);
            if (type == HealthRegeneration)
                EXPECT_EQ(gain, isLevelled ? "1.5 > 3.6" : "0.1 > 1.5");
            // Keeps the current value, so "1.5 > 3.6" becomes "1.5". With no separator, find gives
            // npos and the whole text is kept.
            onCards.push_back(gain.substr(0, gain.find(" > ")));
        }
        EXPECT_EQ(onCards.at(3), "100%");
        Tap("UpgradeWindow/Close");

        StatsWindow::Instance()->Open();
        Run(0.5);
        const std::vector<std::string> listed = VisibleTexts("StatsWindow/Items");
        for (const std::string& value : onCards)
            EXPECT_THAT(listed, Contains(value));
        EXPECT_THAT(listed, Contains("200%")) << "crit damage, with its unit";
        Tap("StatsWindow/Close");

        Tap("InventoryButton");
        // The inventory totals are compared for attack and health alone.
        EXPECT_THAT(VisibleTexts("InventoryWindow/Totals"), testing::IsSupersetOf({onCards.at(0), onCards.at(1)}));
        Tap("InventoryWindow/Close");
    }
}

/// Each stat with its unit, and none that the hero has not got yet.
TEST_F(UpgradeWindowsTest, TheListGivesUnitsAndLeavesOutWhatTheHeroLacks) {
    // Maps each shown line's name to its value. Lines that are switched off still exist as
    // children, so they are skipped here; otherwise a missing stat would look present.
    const auto listed = [] {
        StatsWindow::Instance()->Open();
        std::map<std::string, std::string> values;
        for (const Ref<SceneObject>& line : Object("StatsWindow/Items")->Children())
            if (line->IsActiveSelf())
                values[line->Find("Name")->Require<Label>()->Text()] = line->Find("Value")->Require<Label>()->Text();
        StatsWindow::Instance()->Close();
        return values;
    };
    const auto fresh = listed();
    for (const auto& [name, value] : std::map<std::string, std::string>{
             {"Attack speed", "100%"}, {"Crit damage", "200%"}, {"Move speed", "100%"}, {"Food income", "100%"}})
        EXPECT_EQ(fresh.at(name), value) << name;
    for (const char* lacking : {"Defence", "Life steal", "Berserk duration", "Rebirth cooldown"})
        EXPECT_FALSE(fresh.contains(lacking)) << lacking << " before the hero has any";
    // A stat worth a bare 0 should be left out of the list, not shown.
    EXPECT_THAT(fresh, testing::Each(testing::Pair(testing::_, testing::Ne("0"))));

    // One perk may bring in lines of other stats: a level of BerserkHpThreshold makes the duration
    // appear as 2s. Nothing is given for rebirth, so its cooldown stays out.
    for (const StatType perk : {LifeSteal, BerserkHpThreshold, MeditationRegenMultiplier})
        OnFoot(perk).SetLevel(1);
    const auto later = listed();
    EXPECT_EQ(later.at("Life steal"), "1%");
    EXPECT_EQ(later.at("Berserk duration"), "2s") << "with its perk";
    EXPECT_EQ(later.at("Meditation healing"), "200%") << "as the perks window reads it";
    EXPECT_FALSE(later.contains("Rebirth cooldown"));
}

} // namespace

namespace {

using UpgradeLessonTest = GameTest;

/// A newcomer buys the second lesson's levels in the real game; its end must not take the window away.
TEST_F(UpgradeLessonTest, TheWindowStaysOpenWhileItsLessonEnds) {
    PlayFirstTask();
    // The task is held by reference, so it can still be asked whether it is finished after the
    // manager has moved on.
    const Ref<ATaskObjective> lesson = TasksManager::Instance()->GetCurrentTask();
    // Stops the test here if another task is current, as buying attack levels might never finish
    // that one and the loop below would not end.
    ASSERT_EQ(lesson->UITarget(), TaskTarget::GetUITarget(TaskTargetType::UpgradeUI));
    Bag::Instance()->AddCurrency(Currency::Food, 1e6);
    Tap("UpgradeButton");
    while (!lesson->IsFinished())
        Tap("AttackCard/Buy");
    // Gives the end of the lesson time to play out, since a late close would otherwise go unseen.
    Run(3);
    EXPECT_TRUE(IsVisible("UpgradeWindow/AttackCard"));
}

} // namespace
