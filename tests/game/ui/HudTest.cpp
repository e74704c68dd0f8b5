#include "engine/effects/DamageNumber.h"
#include "engine/platform/Display.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "game/core/DataManager.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/CurrencyTrackView.h"
#include "game/economy/coins/CoinsList.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/display/ClearOfLabels.h"
#include "game/hero/display/PlayerHealthBar.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/research/Research.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/windows/WindowOpenButton.h"
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"
#include "game/world/islands/IslandsConfig.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

#include <fmt/format.h>

namespace {

using testing::Contains, testing::IsEmpty;

Box2 ShownBox(SceneObject& label);

/// The head-up display of the real game, with nothing walking about.
class HudTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>())
            spawner->PauseSpawning();
        Run(1);
    }

    /// The second task, a stat's levels, played to its claim with the spawners back at work: the task in hand.
    Ref<ATaskObjective> FinishTheSecondTask() {
        for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>())
            spawner->ResumeSpawning();
        PlayFirstTask();
        const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
        Stat& upgraded = HeroStats::OnFoot()[StatType::Attack];
        while (!task->IsFinished())
            upgraded.SetLevel(upgraded.Level() + 1);
        return task;
    }

    /// A price of the world that reads `text`, at rest beside the hero, and how far aside of its place it shows.
    struct PriceBeside {
        Ref<SceneObject> board, label;
        Vec3 beside;
        Vec2 offset;
    };
    PriceBeside PlacePriceBesideTheHero(const std::string& text) {
        const Ref<SceneObject> board =
            &LoadSample<Canvas>("- {name: Price, prefab: prefabs/world/PriceLabel}")->Object();
        Object("Price/Text")->Require<Label>()->SetText(text);
        const Vec3 beside = Player::Instance()->Object().Position() + Vec3(-5, 0, 0);
        board->Parent()->SetPosition(beside);
        Run(0.5);
        return {board, board->Parent(), beside, ShownBox(*board).Center() - *Screen::FromWorld(beside)};
    }

    /// A player of the First World War with the squire at work, whose button the coins list hangs under on a landscape
    /// screen, given each currency that the list holds in that age. Their arrival opens the list.
    void HoldEveryListedCurrency() {
        DataManager& data = *DataManager::Instance();
        data.SetAge(Age::WW1Age);
        data.researchesConfig->researches.At("bronze_food_income")->SetLevel(1);
        Step();
        Clock::Shift(121 * Clock::second);
        Run(0.5);
        ASSERT_TRUE(IsVisible("Squire/Offer"));
        for (const Currency currency : {Currency::Stone, Currency::Scroll, Currency::Copper, Currency::Iron,
                                        Currency::Gold, Currency::Coal, Currency::Oil})
            Bag::Instance()->AddCurrency(currency, 9'500);
    }

    /// The first of the hub's first boars, sent out at once; none if they would not come.
    Ref<Enemy> SendOutABoar() {
        Object("Boar1")->Require<EnemySpawner>()->ForceSpawnAll();
        Run(0.5);
        const std::vector<Ref<Enemy>> units = Scenes::FindAll<Enemy>();
        return units.empty() ? nullptr : units.front();
    }
};

TEST_F(HudTest, TheHerosCoinsAreCountedAndTheirRewardFliesThere) {
    EXPECT_THAT(VisibleTexts("CoinsCounter"), Contains("0[Gold]"));
    EXPECT_FALSE(IsVisible("GoldCounter")) << "the bag's Gold, which the road seldom pays, waits for its age";

    Inventory::Instance()->AddCurrency(KorvCurrencies::Gold, 160);
    Run(0.1);
    EXPECT_THAT(VisibleTexts("CoinsCounter"), Contains("160[Gold]"));

    using Target = FlyingRewardTargetType;
    EXPECT_EQ(CoinsRewardInfo(50).FlyingRewardTarget(), Target::CoinsCounter);
    EXPECT_EQ(&FlyingRewardTarget::GetTarget(Target::CoinsCounter)->Object(), Object("CoinsCounter").Get());
    EXPECT_EQ(CurrencyRewardInfo(Price(Currency::Gold, 40)).FlyingRewardTarget(), Target::GoldCounter);
    // Before its own age the bag's Gold arrives in the coins list, which opens to show it.
    Bag::Instance()->AddCurrency(Currency::Gold, 40);
    Run(0.6);
    EXPECT_FALSE(IsVisible("GoldCounter"));
    EXPECT_THAT(VisibleTexts("CoinsList"), testing::IsSupersetOf({"[GoldIngot]", "40"}));
    DataManager::Instance()->SetAge(Age::MedievalAge);
    Run(0.1);
    EXPECT_TRUE(IsVisible("GoldCounter"));
    // Side by side, the bag's Gold and the hero's coins must not look alike.
    EXPECT_THAT(VisibleTexts("GoldCounter"), Contains("[GoldIngot]"));
    EXPECT_THAT(VisibleTexts("CoinsCounter"), Contains("160[Gold]"));
    EXPECT_TRUE(FlyingRewardTarget::GetTarget(Target::GoldCounter)->Object().IsUnder(*Object("GoldCounter")));
}

// The Renaissance's mint pays Gold and Coal: both are counted in the strip, where the Coal waited in the coins list
// until the next age.
TEST_F(HudTest, TheRenaissanceCountsTheGoldAndTheCoalOfItsMint) {
    DataManager::Instance()->SetAge(Age::RenaissanceAge);
    Run(0.6);
    EXPECT_TRUE(IsVisible("GoldCounter"));
    EXPECT_TRUE(IsVisible("CoalCounter"));
}

/// The strip holds the location's coins, the gems, food, wood, the age's own currency and what is on sale asks for
/// while six fit, all in view and readable at every shape a player may hold, also with the widest amounts; the rest of
/// the bag is in the coins list.
TEST_F(HudTest, TheCountersKeepToOneRowAndNothingLeavesTheScreen) {
    using enum Currency;
    struct Holding {
        Age age;
        std::vector<Currency> currencies;
        double amount;
        int counters;
        bool isAllInView;
    };
    const std::vector<Holding> holdings{
        // The Bronze Age's Copper; the religion's crits, which ask for Iron, wait for the Iron Age.
        {Age::BronzeAge, {Food, Wood, Gold, Gem, Stone, Scroll, Copper, Iron}, 9'500, 5, true},
        {Age::WW1Age, {Food, Wood, Gold, Gem, Stone, Scroll, Copper, Iron, Coal, Oil}, 999'950, 6, true}};
    for (const Holding& holding : holdings) {
        DataManager::Instance()->SetAge(holding.age);
        Inventory::Instance()->AddCurrency(KorvCurrencies::Gold,
                                           holding.amount - Inventory::Instance()->GetCurrency(KorvCurrencies::Gold));
        for (const Currency currency : holding.currencies)
            Bag::Instance()->AddCurrency(currency, holding.amount - Bag::Instance()->GetCurrency(currency));
        for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720),
                                      glm::ivec2(1920, 1080), glm::ivec2(1024, 768)}) {
            SCOPED_TRACE(fmt::format("{} at {} x {}", holding.age, size.x, size.y));
            Display::Resize(size);
            Run(0.5);
            EXPECT_THAT(AuditInterface(), IsEmpty());
            const float row = Object("FoodCounter")->Position().y;
            const Box2 strip = Object("CounterStrip")->Require<Rect>()->ScreenBounds();
            int shown = 0;
            for (const Ref<SceneObject>& counter : Object("Counters")->Children()) {
                if (!counter->IsActive())
                    continue;
                ++shown;
                EXPECT_NEAR(counter->Position().y, row, 1) << counter->Name() << " wraps to a second row";
                const Box2 box = counter->Require<Rect>()->ScreenBounds();
                if (holding.isAllInView)
                    EXPECT_LE(box.max.x, strip.max.x + 1) << counter->Name() << " is out of view";
            }
            EXPECT_EQ(shown, holding.counters);
        }
        // Each of the others is a tap away, in the coins list, which their arrival may have opened already.
        CoinsList& list = *Object("CoinsList")->Require<CoinsList>();
        if (!list.IsExpanded())
            Tap("CoinsList/Expand");
        Run(0.6);
        for (const Currency currency : holding.currencies) {
            const auto shows = [&](const Ref<CurrencyTrackView>& view) {
                return view->GetCurrency() == currency && view->Object().IsActive();
            };
            EXPECT_TRUE(std::ranges::any_of(Scenes::FindAll<CurrencyTrackView>(), shows))
                << fmt::format("{} in the {}", currency, holding.age);
        }
        Tap("CoinsList/Expand");
        Run(0.6);
    }
}

/// A portrait screen that cannot give five counters their full width narrows them and keeps each icon at its size
/// beside its amount while the amounts are short; only amounts too wide for that stack their icons over them.
TEST_F(HudTest, ShortAmountsKeepTheirIconsBesideThemOnANarrowScreen) {
    DataManager::Instance()->SetAge(Age::StoneAge);
    for (const auto& [amount, isBeside] : {std::pair{63.0, true}, std::pair{999'950.0, false}}) {
        Inventory::Instance()->AddCurrency(KorvCurrencies::Gold,
                                           amount - Inventory::Instance()->GetCurrency(KorvCurrencies::Gold));
        for (const Currency currency : {Currency::Food, Currency::Wood, Currency::Gem, Currency::Stone})
            Bag::Instance()->AddCurrency(currency, amount - Bag::Instance()->GetCurrency(currency));
        for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400)}) {
            SCOPED_TRACE(fmt::format("{} at {} x {}", amount, size.x, size.y));
            Display::Resize(size);
            Run(0.5);
            EXPECT_THAT(AuditInterface(), IsEmpty());
            int shown = 0;
            for (const Ref<SceneObject>& counter : Object("Counters")->Children()) {
                const Ref<SceneObject> icon = counter->Find("Icon");
                if (!counter->IsActive() || !icon || !icon->IsActive())
                    continue;
                ++shown;
                const Box2 row = Rect::Of(*counter).ScreenBounds();
                const Box2 picture = Rect::Of(*icon).ScreenBounds();
                const Box2 text = ShownBox(*counter->Find("Amount"));
                const float rise = text.Center().y - picture.Center().y;
                if (isBeside) {
                    EXPECT_GE(picture.Size().y, row.Size().y) << counter->Name() << "'s icon shrank";
                    EXPECT_NEAR(rise, 0, 2) << counter->Name() << "'s icon left its amount's side";
                    EXPECT_LE(picture.max.x, text.min.x + 1) << counter->Name() << "'s icon covers its amount";
                } else {
                    EXPECT_GT(std::abs(rise), picture.Size().y / 3) << counter->Name() << "'s icon is not over it";
                }
            }
            EXPECT_EQ(shown, 4) << "Food, Wood, Gems and Stone, beside the hero's Gold";
        }
    }
}

/// In landscape, with the squire's button up in the left column, the coins list opened ends above the bottom row and
/// scrolls what it cannot show.
TEST_F(HudTest, TheOpenCoinsListEndsAboveTheBottomRow) {
    Display::Resize({1280, 720});
    HoldEveryListedCurrency();
    Run(0.6);
    if (!Object("CoinsList")->Require<CoinsList>()->IsExpanded())
        Tap("CoinsList/Expand");
    Run(0.6);
    EXPECT_THAT(AuditInterface(), IsEmpty());
}

/// Turned while open, the list lays itself out again for the new screen: it ends above the bottom row on its side, and
/// upright again it takes back the rows that room gives. The petball stands above it too, as for a player back from
/// the hero mode.
TEST_F(HudTest, TheOpenCoinsListFitsTheScreenAgainWhenItTurns) {
    Display::Resize({540, 960});
    PetsFusionMachineBuilding::PanelCompleted->Raise(2);
    HoldEveryListedCurrency();
    Run(4); // their arrival opens the list for a while; the player's tap keeps it open
    ASSERT_FALSE(Object("CoinsList")->Require<CoinsList>()->IsExpanded());
    Tap("CoinsList/Expand");
    Run(1.5);
    const Rect& panel = Rect::Of(*Object("CoinsList/Panel"));
    const float upright = panel.Height();

    Display::Resize({1280, 720});
    Run(1.5);
    EXPECT_THAT(AuditInterface(), IsEmpty());
    EXPECT_LT(panel.Height(), upright);

    Display::Resize({540, 960});
    Run(1.5);
    EXPECT_EQ(panel.Height(), upright);
    EXPECT_THAT(AuditInterface(), IsEmpty());
}

/// In landscape the squire's offer joins the column above the list, which then fits the room left: the offer comes in
/// while the list stands open, or with a row whose arrival opens it.
TEST_F(HudTest, TheOpenCoinsListEndsAboveTheBottomRowWhenTheColumnAboveItGrows) {
    Display::Resize({1280, 720});
    DataManager& data = *DataManager::Instance();
    data.SetAge(Age::WW1Age);
    for (const Currency currency : {Currency::Stone, Currency::Scroll, Currency::Copper, Currency::Iron, Currency::Gold,
                                    Currency::Coal, Currency::Oil})
        Bag::Instance()->AddCurrency(currency, 9'500);
    Run(4); // their arrival opens the list for a while
    const CoinsList& list = *Object("CoinsList")->Require<CoinsList>();
    Research& squire = *data.researchesConfig->researches.At("bronze_food_income");
    for (const auto& [name, isOpen] :
         {std::pair{"open as the offer comes", true}, std::pair{"opened by a row that comes with the offer", false}}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(list.IsExpanded());
        ASSERT_FALSE(IsVisible("Squire/Offer"));
        if (isOpen) {
            Tap("CoinsList/Expand");
            Run(1.5);
        }
        squire.SetLevel(1);
        if (!isOpen)
            Bag::Instance()->AddCurrency(Currency::Coal, 100);
        Step();
        Clock::Shift(121 * Clock::second);
        Run(1.5);
        ASSERT_TRUE(IsVisible("Squire/Offer"));
        ASSERT_TRUE(list.IsExpanded());
        EXPECT_THAT(AuditInterface(), IsEmpty());
        EXPECT_GE(Rect::Of(*Object("CoinsList/Panel")).ScreenBounds().min.y,
                  Rect::Of(*Object("Hud/BottomRow")).ScreenBounds().max.y);

        Tap("CoinsList/Expand");
        squire.SetLevel(0);
        Run(1.5);
    }
}

/// Every currency that a stat on sale asks for has its counter beside the age's own, while the strip holds six; the
/// rest wait in the coins list. Location 2 from a fresh save stays in the Mammal Age, and from the road in the Iron
/// Age, which is not its own.
TEST_F(HudTest, ACurrencyThatAStatOnSaleAsksForHasItsCounterWhileTheStripHasRoom) {
    Preferences::SetInt("Prestige", 2);
    Relaunch();
    Run(0.5);
    const auto setLevel = [](StatType type, int level) { HeroStats::OnFoot()[type].SetLevel(level); };
    setLevel(StatType::Health, 64); // the next level asks for Stone
    setLevel(StatType::Attack, 70); // and Copper
    Run(0.1);
    EXPECT_FALSE(IsVisible("StoneCounter")) << "the stats' window is not open to him yet";
    Preferences::SetString(std::string(WindowOpenButton::ButtonUnlockedSaveKey) + "UpgradeButton", "True");
    Relaunch();
    Run(0.5);
    EXPECT_TRUE(IsVisible("StoneCounter"));
    EXPECT_TRUE(IsVisible("CopperCounter"));
    EXPECT_FALSE(IsVisible("IronCounter"));
    using Target = FlyingRewardTargetType;
    EXPECT_TRUE(FlyingRewardTarget::GetTarget(Target::StoneCounter)->Object().IsUnder(*Object("StoneCounter")));
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        Run(0.5);
        EXPECT_THAT(AuditInterface(), IsEmpty());
        const Box2 strip = Rect::Of(*Object("CounterStrip")).ScreenBounds();
        for (const char* counter : {"StoneCounter", "CopperCounter"})
            EXPECT_LE(Rect::Of(*Object(counter)).ScreenBounds().max.x, strip.max.x + 1) << counter << " is out of view";
    }
    setLevel(StatType::Health, 50); // below the Stone
    Run(0.1);
    EXPECT_FALSE(IsVisible("StoneCounter"));
    EXPECT_TRUE(IsVisible("CopperCounter"));

    // A road player comes in the Iron Age, whose Iron the location neither pays nor asks for: Stone, which Defence asks
    // for at every level, and Copper keep their places.
    DataManager::Instance()->SetAge(Age::IronAge);
    Run(0.6);
    EXPECT_FALSE(IsVisible("IronCounter"));
    EXPECT_TRUE(IsVisible("StoneCounter"));
    EXPECT_TRUE(IsVisible("CopperCounter"));

    // In the age mode the Iron Age's counter takes the sixth place, and Stone comes first in the row, so Copper waits
    // in the coins list.
    Preferences::SetInt("Prestige", 1);
    Relaunch();
    DataManager::Instance()->SetAge(Age::IronAge);
    setLevel(StatType::Attack, 70);
    Bag::Instance()->AddCurrency(Currency::Copper, 5);
    Run(0.6);
    EXPECT_TRUE(IsVisible("IronCounter"));
    EXPECT_TRUE(IsVisible("StoneCounter"));
    EXPECT_FALSE(IsVisible("CopperCounter"));
    EXPECT_THAT(VisibleTexts("CoinsList"), Contains("[Copper]"));
}

/// Two buttons that read alike would leave a player guessing which window each opens.
TEST_F(HudTest, NoTwoMenuButtonsShareACaptionInAnyLanguage) {
    using enum SystemLanguage;
    for (const SystemLanguage language :
         {English, Russian, German, French, Japanese, Korean, Spanish, Italian, Turkish, Chinese, Ukrainian}) {
        SCOPED_TRACE(fmt::format("{}", language));
        LocalizationDataTable::SetCurrentLanguage(language);
        Run(0.1);
        std::map<std::string, std::string> owners;
        for (const Ref<WindowOpenButton>& button :
             Object("Hud")->GetAllInChildren<WindowOpenButton>(Search::IncludeInactive)) {
            const Ref<SceneObject> caption = button->Object().Find("Text");
            if (!caption || !caption->Get<Label>() || caption->Get<Label>()->Text().empty())
                continue;
            const auto [owner, isNew] = owners.emplace(caption->Get<Label>()->Text(), button->Object().Name());
            EXPECT_TRUE(isNew) << button->Object().Name() << " and " << owner->second << " both read \"" << owner->first
                               << '"';
        }
        EXPECT_GE(owners.size(), 10);
    }
}

/// Upright, the menu buttons take two rows; on its side, one.
TEST_F(HudTest, TheFirstLessonsStandAboveTheMenuButtons) {
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        Run(0.5);
        for (const char* hint : {"MoveHint", "ArrowHint"}) {
            const Box2 box = Rect::Of(*Object(hint)).ScreenBounds();
            EXPECT_TRUE(Screen::Bounds().Contains(box.min) && Screen::Bounds().Contains(box.max)) << hint;
            for (const Ref<WindowOpenButton>& button : Object("BottomRow")->GetAllInChildren<WindowOpenButton>())
                if (button->Object().IsActive())
                    EXPECT_TRUE(box.Intersection(Rect::Of(button->Object()).ScreenBounds()).IsEmpty())
                        << hint << " is under " << button->Object().Name();
        }
    }
}

/// The ring of the lesson to walk keeps below the hero's feet at every shape, and back again after a turn of the
/// screen; on a screen on its side it once came up to them.
TEST_F(HudTest, TheLessonToWalkKeepsItsRingBelowTheHero) {
    for (const glm::ivec2 size :
         {glm::ivec2(1280, 720), glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        Run(1);
        ASSERT_TRUE(IsVisible("MoveHint/Ring"));
        const std::optional<Vec2> feet = Screen::FromWorld(Player::Instance()->Object().Position());
        ASSERT_TRUE(feet);
        const Box2 ring = Rect::Of(*Object("MoveHint/Ring")).ScreenBounds();
        EXPECT_LT(ring.max.y, feet->y - 40);
        EXPECT_THAT(AuditInterface(), IsEmpty());
    }
}

/// A newcomer whose boar came to him collects the first task before he ever walks: the arrow hint then comes where the
/// lesson to walk stands, whose words its panel covered, so the lesson steps aside until the arrow hint goes.
TEST_F(HudTest, TheLessonToWalkStepsAsideWhileTheArrowHintShows) {
    const Ref<CanvasGroup> arrowHint = Object("ArrowHint")->Get<CanvasGroup>();
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        arrowHint->SetAlpha(1);
        Run(1);
        EXPECT_TRUE(IsVisible("ArrowHint/Text"));
        EXPECT_FALSE(IsVisible("MoveHint/Text"));
        arrowHint->SetAlpha(0);
        Run(1);
        EXPECT_TRUE(IsVisible("MoveHint/Text"));
    }
}

/// The lesson to walk stands clear of the arrow that the second task bobs over the stats button, for a newcomer whose
/// boar came to him before he ever walked, where the arrow hid its words.
TEST_F(HudTest, TheLessonToWalkStandsAboveTheSecondTasksArrow) {
    Preferences::SetInt("TaskCollected01", 1);
    Relaunch();
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        Run(1);
        ASSERT_TRUE(IsVisible("MoveHint/Text"));
        ASSERT_TRUE(IsVisible("UpgradeButton/Pointer"));
        EXPECT_THAT(AuditInterface(), IsEmpty());
    }
}

/// A camera tour's Skip stands clear of the menu buttons, which stay in sight under it.
TEST_F(HudTest, TheTourSkipButtonLeavesTheMenuButtonsFree) {
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        Run(0.5);
        CameraStateController::Instance()->FocusOnIgnoring(Object("Boar1"), {}, 4, false, true);
        Run(1.5);
        ASSERT_TRUE(IsVisible("SkipTour"));
        const Box2 skip = Rect::Of(*Object("SkipTour/Face")).ScreenBounds();
        EXPECT_TRUE(Screen::Bounds().Contains(skip.min) && Screen::Bounds().Contains(skip.max));
        for (const Ref<WindowOpenButton>& button : Object("BottomRow")->GetAllInChildren<WindowOpenButton>())
            if (button->Object().IsActive())
                for (const char* part : {"Icon", "Text"})
                    EXPECT_TRUE(skip.Intersection(Rect::Of(*button->Object().Find(part)).ScreenBounds()).IsEmpty())
                        << "Skip covers " << button->Object().Name();
        Run(4);
        ASSERT_FALSE(CameraStateController::Instance()->IsFocused());
    }
}

/// At sea the boat's button joins the menu, one more than two rows hold upright; the right column's last button, the
/// advertisement's offer, stays clear of them, with room for its caption.
TEST_F(HudTest, AtSeaTheMenuButtonsLeaveTheRightColumnFree) {
    PCM::Instance()->ChangeController<BoatPlayer>();
    for (const glm::ivec2 size :
         {glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        Run(0.5);
        ASSERT_TRUE(IsVisible("BoatUpgradeButton"));
        for (const Ref<WindowOpenButton>& button : Object("BottomRow")->GetAllInChildren<WindowOpenButton>()) {
            if (!button->Object().IsActive())
                continue;
            const Box2 box = Rect::Of(button->Object()).ScreenBounds();
            for (const Ref<SceneObject>& right : Object("RightColumn")->Children())
                if (right->IsActive())
                    EXPECT_TRUE(box.Intersection(Rect::Of(*right).ScreenBounds()).IsEmpty())
                        << button->Object().Name() << " stands over " << right->Name();
        }
        EXPECT_THAT(AuditInterface(), IsEmpty());
    }
}

/// A task's arrow over a button of the lower row keeps off the caption of the one above, which it would hide as it
/// bobs.
TEST_F(HudTest, AnArrowOverALowerButtonLeavesTheCaptionAboveIt) {
    // The buttons of the second location, in two rows.
    for (const char* name :
         {"RoadmapButton", "IncubatorButton", "BreedingButton", "HeroInventoryButton", "PetsButton", "ExchangerButton"})
        Object(name)->SetActive(true);
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        Run(0.5);
        Ref<WindowOpenButton> below;
        Ref<SceneObject> above;
        for (const Ref<WindowOpenButton>& lower : Object("BottomRow")->GetAllInChildren<WindowOpenButton>())
            for (const Ref<WindowOpenButton>& upper : Object("BottomRow")->GetAllInChildren<WindowOpenButton>()) {
                const Box2 low = Rect::Of(lower->Object()).ScreenBounds(),
                           high = Rect::Of(upper->Object()).ScreenBounds();
                if (low.max.y < high.min.y && low.min.x < high.max.x && high.min.x < low.max.x) {
                    below = lower;
                    above = &upper->Object();
                }
            }
        ASSERT_TRUE(below) << "the buttons take two rows";
        below->TryShowPointer();
        const Ref<SceneObject> arrow = below->Object().Find("Pointer");
        const Box2 caption = Rect::Of(*above->Find("Text")).ScreenBounds();
        for (int look = 0; look < 6; ++look) {
            Run(0.25);
            ASSERT_TRUE(arrow->IsActive());
            EXPECT_TRUE(Rect::Of(*arrow).ScreenBounds().Intersection(caption).IsEmpty()) << "over the caption above";
        }
        EXPECT_THAT(AuditInterface(), IsEmpty());
        below->HidePointer();
    }
}

/// Where a caption's text lies on the screen, as it is laid out in its box: centred across, from the top down.
Box2 TextOf(SceneObject& caption) {
    Label& label = *caption.Require<Label>();
    const Box2 box = Rect::Of(caption).ScreenBounds();
    const Vec2 text = label.Typeset().Size() * (box.Width() / Rect::Of(caption).Width());
    return {Vec2(box.Center().x - text.x / 2, box.max.y - text.y), Vec2(box.Center().x + text.x / 2, box.max.y)};
}

/// Long German and Russian names take a second line, upright and on its side, and the words of neighbours read apart
/// in every language: full-width Japanese, Chinese and Korean letters have no blank at their sides to part them. A
/// second line, as the VIP perks' lock takes, keeps off the button below it.
TEST_F(HudTest, CaptionsKeepOffTheirPicturesAndApartFromEachOther) {
    constexpr float leastGap = 10, leastTextGap = 20;
    for (const char* name : {"VipButton", "VipPerksButton", "NoAdsButton"})
        Object(name)->SetActive(true);
    using enum SystemLanguage;
    for (const SystemLanguage language :
         {English, Russian, German, French, Japanese, Korean, Spanish, Italian, Turkish, Chinese, Ukrainian})
        for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
            SCOPED_TRACE(fmt::format("{} at {} x {}", language, size.x, size.y));
            LocalizationDataTable::SetCurrentLanguage(language);
            Display::Resize(size);
            Run(0.5);
            struct Caption {
                std::string button;
                Box2 box, text;
            };
            std::vector<Caption> captions;
            std::vector<std::pair<std::string, Box2>> buttons;
            for (const Ref<WindowOpenButton>& button : Object("Hud")->GetAllInChildren<WindowOpenButton>()) {
                const Ref<SceneObject> caption = button->Object().Find("Text");
                if (!button->Object().IsActive() || !caption)
                    continue;
                const Box2 box = Rect::Of(*caption).ScreenBounds();
                EXPECT_LE(box.max.y, Rect::Of(*button->Object().Find("Icon")).ScreenBounds().min.y + 0.5f)
                    << button->Object().Name() << "'s caption covers its picture";
                captions.push_back({button->Object().Name(), box, TextOf(*caption)});
                buttons.emplace_back(button->Object().Name(), Rect::Of(button->Object()).ScreenBounds());
            }
            EXPECT_GE(captions.size(), 7);
            for (const Caption& caption : captions)
                for (const auto& [name, box] : buttons)
                    if (name != caption.button) {
                        EXPECT_TRUE(caption.text.Grown(leastGap).Intersection(box).IsEmpty())
                            << caption.button << "'s words run onto " << name;
                    }
            for (std::size_t a = 0; a < captions.size(); ++a)
                for (std::size_t b = a + 1; b < captions.size(); ++b) {
                    EXPECT_TRUE(captions[a].box.Grown(leastGap).Intersection(captions[b].box).IsEmpty())
                        << captions[a].button << " and " << captions[b].button << " touch";
                    EXPECT_TRUE(captions[a].text.Grown(leastTextGap).Intersection(captions[b].text).IsEmpty())
                        << captions[a].button << "'s and " << captions[b].button << "'s words run together";
                }
        }
    EXPECT_THAT(AuditInterface(), IsEmpty());
}

TEST_F(HudTest, AFinishedTaskPulsesAndPaysWithinTheScreen) {
    // The hub's first boar, as a newcomer meets it, with a coins reward in its card.
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>())
        spawner->ResumeSpawning();
    Play("steer Boar1 1.6\nwait-visible TaskPanel/Claim 30");
    for (double waited = 0; waited < 1.2; waited += 0.1) {
        Run(0.1);
        ASSERT_THAT(AuditInterface(), IsEmpty());
    }
    Tap("TaskPanel");
    for (double waited = 0; waited < 1.2; waited += 0.1) {
        Run(0.1);
        ASSERT_THAT(AuditInterface(), IsEmpty());
    }
    EXPECT_NE(TasksManager::Instance()->GetCurrentTask(), task);
}

/// The warning before an ad break comes after half an hour of play, often while a finished task points at its panel
/// and an advertised offer stands in the right column: it keeps off the arrow and the pill as they bob, and off every
/// button and sign of the display's columns and bottom rows, at every shape. The first lessons' hints are over long
/// before it comes.
TEST_F(HudTest, TheAdWarningKeepsClearOfTheDisplay) {
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>())
        spawner->ResumeSpawning();
    Play("steer Boar1 1.6\nwait-visible TaskPanel/Pointer 30");
    // The second location's buttons make two bottom rows.
    for (const char* name :
         {"RoadmapButton", "IncubatorButton", "BreedingButton", "HeroInventoryButton", "PetsButton", "ExchangerButton"})
        Object(name)->SetActive(true);
    const Ref<SceneObject> warning = Object("InterstitialPanel/Warning"), hints = Object("BottomRow/Hints");
    warning->SetActive(true);
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        for (int look = 0; look < 8; ++look) {
            Run(0.25);
            const Box2 panel = Rect::Of(*warning).ScreenBounds();
            for (const char* part : {"LeftColumn", "RightColumn", "BottomRow"})
                for (const Ref<Graphic>& graphic : Object(part)->GetAllInChildren<Graphic>()) {
                    const Ref<Label> label = graphic->Object().Get<Label>();
                    if (!graphic->IsEnabled() || (label && label->Text().empty()) || graphic->Object().IsUnder(*hints))
                        continue;
                    ASSERT_TRUE(panel.Intersection(Rect::Of(graphic->Object()).ScreenBounds()).IsEmpty())
                        << graphic->Object().Path();
                }
        }
    }
}

/// On a phone's narrow screen the panel's growth at a claim reaches under none of the buttons beside it.
TEST_F(HudTest, TheTaskPanelGrowsAtAClaimUnderNoButton) {
    Display::Resize({540, 960});
    const Ref<ATaskObjective> task = FinishTheSecondTask();
    Run(0.5);
    Tap("TaskPanel");
    float grown = 1;
    for (double waited = 0; waited < 2; waited += 0.05) {
        Run(0.05);
        grown = std::max(grown, Object("TaskPanel")->LocalScale().x);
        const Box2 panel = Rect::Of(*Object("TaskPanel")).ScreenBounds();
        for (const char* button : {"SettingsButton", "ShopButton"})
            ASSERT_TRUE(panel.Intersection(Rect::Of(*Object(button)).ScreenBounds()).IsEmpty()) << button;
    }
    EXPECT_GT(grown, 1.02f) << "it did not grow";
    EXPECT_NE(TasksManager::Instance()->GetCurrentTask(), task);
}

/// However many lines the task takes, the button of the next tasks hangs at the panel's lower corner, clear of its
/// target: it once stood at the depth of a panel of two lines, over the target of one of five.
TEST_F(HudTest, TheNextTasksButtonHangsAtTheTaskPanelsCornerHoweverTallItGrows) {
    Label& words = *Get<Label>("TaskPanel/Description");
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
        Display::Resize(size);
        float shortHeight = 0;
        for (const char* text : {"Take down the boar", "Restore the pet fusion machine on Gale Downs: it wakes the "
                                                       "petball, whose charge makes a foe leave an elementie"}) {
            SCOPED_TRACE(fmt::format("{} x {}: {}", size.x, size.y, text));
            words.SetText(text);
            Run(0.2);
            const Box2 panel = Rect::Of(*Object("TaskPanel")).ScreenBounds();
            const Box2 button = Rect::Of(*Object("NextTasks")).ScreenBounds();
            EXPECT_TRUE(button.Intersection(Rect::Of(*Object("TaskPanel/Icon")).ScreenBounds()).IsEmpty());
            EXPECT_LT(button.min.y, panel.min.y) << "above the panel's foot";
            EXPECT_GT(button.max.y, panel.min.y) << "below the panel";
            EXPECT_GT(button.Center().x, panel.min.x) << "off the panel's corner";
            if (shortHeight == 0)
                shortHeight = panel.Height();
            else
                EXPECT_GT(panel.Height(), 1.3f * shortHeight) << "the panel did not grow";
        }
    }
}

/// A finished task of several steps, whose full bar stays in sight under the pulsing pill, which keeps off the zone.
TEST_F(HudTest, TheClaimPillLeavesTheBarAndTheZoneName) {
    const Ref<ATaskObjective> task = FinishTheSecondTask();
    ASSERT_GT(task->Destination(), 1);
    ASSERT_TRUE(IsVisible("TaskPanel/Claim"));
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        for (double waited = 0; waited < 1; waited += 0.05) { // a whole pulse
            Run(0.05);
            const Box2 pill = Rect::Of(*Object("TaskPanel/Claim")).ScreenBounds();
            EXPECT_TRUE(Screen::Bounds().Contains(pill.min) && Screen::Bounds().Contains(pill.max));
            for (const char* other : {"TaskPanel/Progress", "TaskPanel/Reward", "ZoneNamePanel/Back"})
                EXPECT_TRUE(pill.Intersection(Rect::Of(*Object(other)).ScreenBounds()).IsEmpty())
                    << "the pill covers " << other;
        }
    }
}

/// The pill's words once ran past its ends in five languages.
TEST_F(HudTest, TheClaimPillSaysItsWordsWhole) {
    FinishTheSecondTask();
    ASSERT_TRUE(IsVisible("TaskPanel/Claim"));
    Label& words = *Get<Label>("TaskPanel/Claim/Text");
    for (const SystemLanguage language :
         {SystemLanguage::English, SystemLanguage::Russian, SystemLanguage::German, SystemLanguage::French,
          SystemLanguage::Japanese, SystemLanguage::Korean, SystemLanguage::Spanish, SystemLanguage::Italian,
          SystemLanguage::Turkish, SystemLanguage::Chinese, SystemLanguage::Ukrainian}) {
        LocalizationDataTable::SetCurrentLanguage(language);
        Run(0.1);
        const TextLayout& layout = words.Typeset();
        EXPECT_FALSE(layout.Overflows()) << words.Text();
        EXPECT_GE(layout.FontSize(), Label::smallestReadableSize) << words.Text();
    }
}

/// Names over a dozen letters once shrank below the readable size in a panel that kept to one line. German names
/// that are one long word are written with a hyphen, where the line may break.
TEST_F(HudTest, EveryIslandsNameReadsAtFullSizeInEveryLanguageClearOfTheClaimPill) {
    FinishTheSecondTask();
    ASSERT_TRUE(IsVisible("TaskPanel/Claim"));
    Object("ZoneNamePanel/Back")->SetActive(true);
    Label& name = *Get<Label>("ZoneNamePanel/Name");
    const Asset<IslandsConfig> islands(IslandsConfig::assetPath);
    const float pillHeight = Rect::Of(*Object("TaskPanel/Claim")).Height();
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
        Display::Resize(size);
        for (const auto& [id, island] : islands->Islands())
            for (const SystemLanguage language :
                 {SystemLanguage::English, SystemLanguage::Russian, SystemLanguage::German, SystemLanguage::French,
                  SystemLanguage::Japanese, SystemLanguage::Korean, SystemLanguage::Spanish, SystemLanguage::Italian,
                  SystemLanguage::Turkish, SystemLanguage::Chinese, SystemLanguage::Ukrainian}) {
                const std::string& text = island.name.texts.GetText(language);
                name.SetText(text);
                Rect::Of(name.Object()).RebuildLayout();
                const TextLayout& layout = name.Typeset();
                EXPECT_GE(layout.FontSize(), Label::smallestReadableSize) << text;
                EXPECT_FALSE(layout.Overflows() || layout.SplitsWord()) << text << " " << layout.Size().x;
                EXPECT_LE(layout.Size().y, 3.5f * layout.FontSize()) << text << " takes more than three lines";
                // The pill pulses by a tenth or so; a little more room is kept.
                const Box2 pill = Rect::Of(*Object("TaskPanel/Claim")).ScreenBounds().Grown(0.1f * pillHeight);
                EXPECT_TRUE(pill.Intersection(Rect::Of(*Object("ZoneNamePanel/Back")).ScreenBounds()).IsEmpty())
                    << text << " at " << size.x << " x " << size.y;
            }
    }
}

/// Where a label's words lie on the screen, centred in its box.
Box2 WordsOf(Label& label) {
    const Box2 box = Rect::Of(label.Object()).ScreenBounds();
    const Vec2 half = label.Typeset().Size() * (box.Width() / Rect::Of(label.Object()).Width()) / 2.f;
    return {box.Center() - half, box.Center() + half};
}

/// The box of a label with whatever of it is shown: the words of its texts, and its pictures.
Box2 ShownBox(SceneObject& label) {
    Box2 box = Rect::Of(label).ScreenBounds();
    for (const Ref<Graphic>& part : label.GetAllInChildren<Graphic>()) {
        if (!part->Object().IsActive() || !part->IsEnabled())
            continue;
        const Ref<Label> text = part->Object().Get<Label>();
        if (text && text->Text().empty())
            continue;
        const Box2 shown = text ? WordsOf(*text) : Rect::Of(part->Object()).ScreenBounds();
        if (!shown.IsEmpty())
            box = {glm::min(box.min, shown.min), glm::max(box.max, shown.max)};
    }
    return box;
}

/// The ground near the hero that the screen shows nearest to a point, within 12 canvas units.
Vec3 GroundShowing(Vec2 point) {
    const Vec3 hero = Player::Instance()->Object().Position();
    std::optional<Vec3> nearest;
    float best = 12;
    for (float x = -30; x <= 30; x += 0.2f)
        for (float z = -30; z <= 45; z += 0.2f)
            if (const auto shown = Screen::FromWorld(hero + Vec3(x, 0, z));
                shown && glm::distance(*shown, point) < best) {
                best = glm::distance(*shown, point);
                nearest = hero + Vec3(x, 0, z);
            }
    EXPECT_TRUE(nearest) << "nothing of the ground shows at " << point.x << ", " << point.y;
    return nearest.value_or(hero);
}

/// A price over a place slides aside where its edge would pass under a button, and fades out where it would be
/// under it all; it comes back when the camera carries it out.
TEST_F(HudTest, ALabelOfTheWorldKeepsOutFromUnderTheButtons) {
    const Ref<SceneObject> board = &LoadSample<Canvas>("- {name: Price, prefab: prefabs/world/PriceLabel}")->Object();
    const Ref<SceneObject> label = board->Parent();
    const auto alpha = [&] {
        const Ref<CanvasGroup> fade = board->Get<CanvasGroup>();
        return fade ? fade->Alpha() : 1.f;
    };
    // Beside the hero, whose bar it keeps off too.
    const Vec3 beside = Player::Instance()->Object().Position() + Vec3(-5, 0, 0);
    const auto placeShowing = [&](Vec2 point) {
        label->SetPosition(GroundShowing(point));
        Run(0.5);
    };
    label->SetPosition(beside);
    Run(0.5);
    EXPECT_EQ(alpha(), 1) << "in the open";
    const Box2 open = ShownBox(*board);
    const Vec2 tip = *Screen::FromWorld(beside);

    const Box2 button = Rect::Of(*Object("ShopButton")).ScreenBounds();
    placeShowing(button.Center() - (open.Center() - tip));
    EXPECT_EQ(alpha(), 0) << "under the shop's button";

    placeShowing(Vec2(button.min.x + 30 - (open.max.x - tip.x), button.Center().y - (open.Center().y - tip.y)));
    EXPECT_EQ(alpha(), 1) << "its edge under the button";
    EXPECT_TRUE(ShownBox(*board).Intersection(button).IsEmpty()) << "moved aside";

    label->SetPosition(beside);
    Run(0.5);
    EXPECT_EQ(alpha(), 1) << "out again";
    EXPECT_LT(glm::distance(*Screen::FromWorld(board->Position()), tip), 1) << "back in its place";
}

/// A lock or a price over a place where the hero stands slides off his bar, both readable, as a bridge's lock must be
/// read by the hero who comes to it, with a stem back to its place; and comes back once he walks on.
TEST_F(HudTest, ALabelOfTheWorldSlidesOffTheHerosBar) {
    const auto [board, label, beside, offset] = PlacePriceBesideTheHero("12,345");
    const Ref<SceneObject> barObject = &Player::Instance()->HealthBar()->Object();
    const Box2 bar = Rect::Of(*barObject).ScreenBounds();
    const Ref<SceneObject> stem = label->Find("Stem/Line");
    ASSERT_TRUE(stem);
    for (const float across : {0.f, 0.4f, -0.4f}) {
        SCOPED_TRACE(across);
        label->SetPosition(GroundShowing(bar.Center() + Vec2(bar.Width() * across, 0) - offset));
        Step(2);
        const Vec2 onTheWay = ShownBox(*board).Center();
        Run(0.5);
        const Ref<CanvasGroup> fade = board->Get<CanvasGroup>();
        EXPECT_TRUE(!fade || fade->Alpha() == 1) << "the price shows";
        EXPECT_TRUE(barObject->IsActive()) << "and so does the bar";
        const Box2 price = ShownBox(*board);
        EXPECT_TRUE(price.Intersection(bar).IsEmpty()) << "the price lies over the bar";
        if (across == 0) // from its place beside the hero
            EXPECT_GT(glm::distance(onTheWay, price.Center()), 10) << "it jumped there rather than slid";
        // A stem runs from its place to the price.
        ASSERT_TRUE(stem->IsActive());
        const Vec2 place = *Screen::FromWorld(label->Position());
        const Box2 line = Rect::Of(*stem).ScreenBounds();
        EXPECT_LT(glm::distance(glm::clamp(place, line.min, line.max), place), 3) << "the stem leaves its place";
        EXPECT_FALSE(line.Intersection(price.Grown(8)).IsEmpty()) << "the stem falls short of the price";
    }

    // Nor onto another label where it would have gone.
    const Vec3 over = label->Position();
    const Box2 lifted = ShownBox(*board);
    label->SetPosition(beside);
    Run(0.5);
    const Ref<SceneObject> other = &LoadSample<Canvas>("- {name: Other, prefab: prefabs/world/PriceLabel}")->Object();
    other->Parent()->SetPosition(GroundShowing(lifted.Center() - offset));
    label->SetPosition(over);
    Run(0.5);
    EXPECT_TRUE(ShownBox(*board).Intersection(ShownBox(*other)).IsEmpty()) << "the price lies over the other";
    EXPECT_TRUE(ShownBox(*board).Intersection(bar).IsEmpty()) << "the price lies over the bar";
    other->Parent()->Destroy();

    // Nor onto the arrow that shows the way, where a way clear of both is left.
    label->SetPosition(beside);
    Run(0.5);
    const Ref<ClearOfLabels> arrow =
        LoadSample<ClearOfLabels>("- {name: Arrow, ClearOfLabels: , ModelRenderer: {model: models/tasks/Compass}}");
    // Its model stands up from where it is, so it goes where its middle shows over the middle of where the price went.
    arrow->Object().SetPosition(GroundShowing(lifted.Center()));
    ASSERT_TRUE(arrow->ScreenBox());
    arrow->Object().SetPosition(GroundShowing(2.f * lifted.Center() - arrow->ScreenBox()->Center()));
    label->SetPosition(over);
    Run(0.5);
    ASSERT_FALSE(lifted.Intersection(*arrow->ScreenBox()).IsEmpty()) << "the arrow is not where the price went";
    EXPECT_TRUE(ShownBox(*board).Intersection(*arrow->ScreenBox()).IsEmpty()) << "the price lies over the arrow";
    EXPECT_TRUE(ShownBox(*board).Intersection(bar).IsEmpty()) << "the price lies over the bar";
    arrow->Object().Destroy();

    label->SetPosition(beside);
    Run(0.5);
    EXPECT_LT(glm::distance(ShownBox(*board).Center() - offset, *Screen::FromWorld(beside)), 1) << "back in its place";
    EXPECT_FALSE(stem->IsActive()) << "a stem beside a price in its place";
}

/// A price whose place lies under the hero, right of his middle, goes off him above, below or to his right, never to
/// his left, where its stem would run across him, as a lock did beside location 2's arrival on a wide screen: with
/// those ways taken by other labels, it fades.
TEST_F(HudTest, ALabelOfTheWorldNeverGoesOffTheHeroAcrossFromItsPlace) {
    Display::Resize({1280, 720});
    const auto [board, label, beside, offset] = PlacePriceBesideTheHero("12,345");
    const Box2 bar = Rect::Of(Player::Instance()->HealthBar()->Object()).ScreenBounds();
    const Vec3 over = GroundShowing(bar.Center() + Vec2(bar.Width() * 0.3f, 0) - offset);
    for (int taken = 0; taken < 4; ++taken) {
        SCOPED_TRACE(taken);
        label->SetPosition(beside);
        Run(0.5);
        label->SetPosition(over);
        Run(1);
        const Ref<CanvasGroup> fade = board->Get<CanvasGroup>();
        if (fade && fade->Alpha() < 0.5f)
            return;
        const Box2 price = ShownBox(*board);
        ASSERT_GT(price.max.x, bar.Center().x) << "it went off the hero to his left";
        // That way taken by another label, for the next round.
        const Ref<SceneObject> other =
            &LoadSample<Canvas>(fmt::format("- {{name: Other{}, prefab: prefabs/world/PriceLabel}}", taken))->Object();
        Object(fmt::format("Other{}/Text", taken))->Require<Label>()->SetText("12,345");
        label->SetPosition(beside);
        Run(0.5);
        other->Parent()->SetPosition(GroundShowing(price.Center() - offset));
    }
}

/// A price that the hero walks under keeps to one side of him while its place is under him, as the forge's does when
/// he comes to build it, where it changed its way off him and slid across his bar.
TEST_F(HudTest, ALabelOfTheWorldKeepsToOneSideOfTheHeroWhoWalksUnderIt) {
    const Ref<SceneObject> board = &LoadSample<Canvas>("- {name: Price, prefab: prefabs/world/PriceLabel}")->Object();
    Object("Price/Text")->Require<Label>()->SetText("300");
    const Ref<SceneObject> label = board->Parent();
    const Vec3 beside = Player::Instance()->Object().Position() + Vec3(-5, 0, 0);
    label->SetPosition(beside);
    Run(0.5);
    const Box2 atRest = ShownBox(*board);
    const Vec2 offset = atRest.Center() - *Screen::FromWorld(beside);
    const Box2 bar = Rect::Of(Player::Instance()->HealthBar()->Object()).ScreenBounds();
    const Vec3 right = GroundShowing(bar.Center() + Vec2(bar.Width(), 0) - offset);
    const Vec3 left = GroundShowing(bar.Center() - Vec2(bar.Width(), 0) - offset);
    for (const auto& [from, to] : {std::pair(right, left), std::pair(left, right)}) {
        label->SetPosition(from);
        Run(0.5);
        // In about a second, as he walks.
        constexpr int frames = 60;
        for (int frame = 0; frame <= frames; ++frame) {
            label->SetPosition(glm::mix(from, to, static_cast<float>(frame) / frames));
            Step(1);
            const Vec2 place = *Screen::FromWorld(label->Position()) + offset - atRest.Center();
            const bool isUnder = atRest.min.x + place.x < bar.max.x && atRest.max.x + place.x > bar.min.x;
            const Ref<CanvasGroup> fade = board->Get<CanvasGroup>();
            if (isUnder && (!fade || fade->Alpha() > 0))
                ASSERT_TRUE(ShownBox(*board).Intersection(bar).IsEmpty()) << "over the bar at frame " << frame;
        }
    }
}

/// A label whose place is on the screen shows whole, as the merger's lock at the left edge of a phone's screen when the
/// hero stands by the forge; and goes out with its place.
TEST_F(HudTest, ALabelOfTheWorldKeepsWithinTheScreensEdges) {
    const Ref<SceneObject> board = &LoadSample<Canvas>("- {name: Price, prefab: prefabs/world/PriceLabel}")->Object();
    Object("Price/Text")->Require<Label>()->SetText("12,345");
    const Ref<SceneObject> label = board->Parent();
    // Clear of the side columns, at either edge.
    const struct {
        glm::ivec2 size;
        float side;
    } cases[] = {{{540, 960}, -1}, {{1080, 2400}, 1}, {{1280, 720}, -1}};
    for (const auto& [size, side] : cases) {
        SCOPED_TRACE(fmt::format("{} x {}, side {}", size.x, size.y, side));
        Display::Resize(size);
        Run(0.5);
        const Box2 screen = Screen::Bounds();
        const Vec2 edge(side < 0 ? screen.min.x + 15 : screen.max.x - 15, screen.Center().y - screen.Height() * 0.15f);
        const Vec3 place = GroundShowing(edge);
        label->SetPosition(place);
        Run(0.5);
        const Ref<CanvasGroup> fade = board->Get<CanvasGroup>();
        EXPECT_TRUE(!fade || fade->Alpha() == 1) << "the price shows";
        const Box2 price = ShownBox(*board);
        EXPECT_GE(price.min.x, screen.min.x - 1) << "off the left edge";
        EXPECT_LE(price.max.x, screen.max.x + 1) << "off the right edge";
        const float over = Screen::FromWorld(place)->x;
        EXPECT_TRUE(price.min.x < over && over < price.max.x) << "it still stands over its place";

        label->SetPosition(GroundShowing(edge + Vec2(side * 60, 0)));
        Run(0.5);
        EXPECT_GT(side < 0 ? screen.min.x - ShownBox(*board).min.x : ShownBox(*board).max.x - screen.max.x, 20)
            << "out with its place";
        EXPECT_EQ(board->Require<CanvasGroup>()->Alpha(), 0) << "gone, not cut by the edge";
    }
}

/// The box of a unit's bar with its level and reward, where it is shown.
std::optional<Box2> LabelOf(const Enemy& unit) {
    const Ref<Canvas> canvas = unit.BarCanvas();
    const Ref<CanvasGroup> fade = canvas ? canvas->Object().Get<CanvasGroup>() : nullptr;
    if (!canvas || !canvas->IsEnabled() || !canvas->Object().IsActive() || (fade && fade->Alpha() < 0.5f))
        return std::nullopt;
    return ShownBox(canvas->Object());
}

/// On a tall screen, and on a wide one, the island above shows over the counters: neither a unit's bar nor a price of
/// it may hang there, between the counters and the screen's top edge.
TEST_F(HudTest, NoLabelOfTheWorldShowsAboveTheCounters) {
    Object("Boar1")->Require<EnemySpawner>()->ForceSpawnAll();
    const Ref<SceneObject> board = &LoadSample<Canvas>("- {name: Price, prefab: prefabs/world/PriceLabel}")->Object();
    for (const glm::ivec2 size : {glm::ivec2(1080, 2400), glm::ivec2(1920, 1080)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        Run(0.5);
        const Box2 strip = Rect::Of(*Object("CounterStrip")).ScreenBounds();
        const Vec2 overCounters(strip.Center().x, (strip.max.y + Screen::Bounds().max.y) / 2);
        const auto isAboveTheCounters = [&](const Box2& box) { return box.max.y > strip.min.y; };

        board->Parent()->SetPosition(GroundShowing(overCounters));
        Run(0.5);
        const Ref<CanvasGroup> fade = board->Get<CanvasGroup>();
        EXPECT_TRUE((fade && fade->Alpha() == 0) || !isAboveTheCounters(ShownBox(*board))) << "a price";

        const std::vector<Ref<Enemy>> units = Scenes::FindAll<Enemy>();
        ASSERT_FALSE(units.empty());
        for (const Ref<Enemy>& unit : units)
            unit->Object().SetPosition(GroundShowing(overCounters));
        Run(0.5);
        for (const Ref<Enemy>& unit : units) {
            const auto bar = LabelOf(*unit);
            EXPECT_TRUE(!bar || !isAboveTheCounters(*bar)) << "a unit's bar";
        }
    }
}

/// A unit's bar that would lie over a price of the world rises clear of it or fades, and comes back once the price has
/// gone; the price stays where it is.
TEST_F(HudTest, AUnitsBarKeepsOffAPriceOfTheWorld) {
    const Ref<Enemy> unit = SendOutABoar();
    ASSERT_TRUE(unit);
    const auto bar = LabelOf(*unit);
    ASSERT_TRUE(bar);
    const Ref<SceneObject> board = &LoadSample<Canvas>("- {name: Price, prefab: prefabs/world/PriceLabel}")->Object();
    const Vec3 at = unit->Object().Position();
    board->Parent()->SetPosition(at);
    Run(0.1);
    const Vec2 offset = ShownBox(*board).Center() - *Screen::FromWorld(at);
    board->Parent()->SetPosition(GroundShowing(bar->Center() - offset));
    for (int look = 0; look < 8; ++look) {
        Run(0.25);
        const Ref<CanvasGroup> fade = board->Get<CanvasGroup>();
        ASSERT_TRUE(!fade || fade->Alpha() == 1) << "the price is in the open";
        const Box2 price = ShownBox(*board);
        ASSERT_FALSE(price.Intersection(*bar).IsEmpty()) << "the price stands where the bar was";
        if (const auto shown = LabelOf(*unit))
            EXPECT_TRUE(shown->Intersection(price).IsEmpty()) << "the bar lies over the price";
    }
    board->Parent()->SetPosition(at + Vec3(500, 0, 500));
    Run(0.5);
    EXPECT_TRUE(LabelOf(*unit)) << "the bar is back";
}

/// An open window dims the world behind it: a unit's bar and a price of the world fade out with the display, as on a
/// wide screen they showed bright over the dimming beside the window, and come back once it closes.
TEST_F(HudTest, TheWorldsLabelsFadeBehindAnOpenWindow) {
    Display::Resize({1280, 720});
    const Ref<Enemy> unit = SendOutABoar();
    ASSERT_TRUE(unit);
    const Ref<SceneObject> board = &LoadSample<Canvas>("- {name: Price, prefab: prefabs/world/PriceLabel}")->Object();
    board->Parent()->SetPosition(Player::Instance()->Object().Position() + Vec3(-5, 0, 0));
    const auto priceShows = [&] {
        const Ref<CanvasGroup> fade = board->Get<CanvasGroup>();
        return !fade || fade->Alpha() > 0.5f;
    };
    Run(0.5);
    ASSERT_TRUE(LabelOf(*unit));
    ASSERT_TRUE(priceShows());
    Tap("SettingsButton");
    Run(0.5);
    EXPECT_FALSE(LabelOf(*unit)) << "the bar shows over the dimming";
    EXPECT_FALSE(priceShows()) << "the price shows over the dimming";
    Tap("SettingsWindow/Close");
    Run(1);
    EXPECT_TRUE(LabelOf(*unit)) << "the bar is back";
    EXPECT_TRUE(priceShows()) << "the price is back";
}

/// On a phone a unit a little below the task panel keeps its bar: what the bar shows keeps off the display, not the
/// room of a line above it that says nothing.
TEST_F(HudTest, AUnitJustBelowTheTaskPanelKeepsItsBar) {
    Display::Resize({540, 960});
    const Ref<Enemy> unit = SendOutABoar();
    ASSERT_TRUE(unit);
    const auto open = LabelOf(*unit);
    ASSERT_TRUE(open);
    const Vec2 offset = open->Center() - *Screen::FromWorld(unit->Object().Position());
    const Box2 panel = Rect::Of(*Object("TaskPanel")).ScreenBounds();
    const Vec2 below(panel.Center().x, panel.min.y - 30 - open->Height() / 2);
    unit->Object().SetPosition(GroundShowing(below - offset));
    Run(0.5);
    const auto bar = LabelOf(*unit);
    ASSERT_TRUE(bar) << "the bar faded out";
    EXPECT_TRUE(bar->Intersection(panel).IsEmpty());
}

/// Units that stand on one spot show their bars one over another, each a whole number of the bar's steps above where
/// it rests, the target's at rest; a bar with no room left fades out and goes back to rest.
TEST_F(HudTest, BarsOfAStackRiseByWholeStepsClearOfEachOther) {
    for (const char* spawner : {"Boar1", "Boar2", "Imps"})
        Object(spawner)->Require<EnemySpawner>()->ForceSpawnAll();
    // Where each bar rests, as its prefab made it.
    std::vector<std::pair<Ref<Enemy>, Vec3>> units;
    for (const Ref<Enemy>& unit : Scenes::FindAll<Enemy>())
        units.emplace_back(unit, unit->BarCanvas()->Object().LocalPosition());
    ASSERT_GE(units.size(), 3u);
    const Vec3 spot = GroundShowing(Vec2(200, -250));
    for (int frame = 0; frame < 20; ++frame) {
        for (const auto& [unit, rest] : units)
            unit->Object().SetPosition(spot);
        Run(1.0 / 30);
    }
    std::vector<Box2> shown;
    int lifted = 0;
    for (const auto& [unit, rest] : units) {
        SceneObject& bar = unit->BarCanvas()->Object();
        const Vec3 at = bar.LocalPosition();
        const float step = Rect::Of(bar).Height() * 2 * std::abs(bar.LocalScale().y);
        const float steps = (at.y - rest.y) / step;
        EXPECT_EQ(Vec2(at.x, at.z), Vec2(rest.x, rest.z));
        EXPECT_NEAR(steps, std::round(steps), 1e-3f);
        EXPECT_TRUE(steps > -0.5f && steps < 3.5f) << steps << " steps up";
        if (unit == Player::Instance()->NearestEnemy())
            EXPECT_EQ(at, rest) << "the target's bar";
        if (const auto box = LabelOf(*unit)) {
            for (const Box2& other : shown)
                EXPECT_TRUE(box->Intersection(other).IsEmpty()) << "two bars overlap";
            shown.push_back(*box);
            lifted += steps > 0.5f;
        } else if (bar.Require<CanvasGroup>()->Alpha() == 0)
            EXPECT_EQ(at, rest) << "a hidden bar";
    }
    EXPECT_GE(lifted, 1);
    EXPECT_LT(shown.size(), units.size()) << "some had no room";
}

using FightLabelsTest = GameTest;

TEST_F(FightLabelsTest, KeepClearOfEachOtherTheHeroAndTheDisplay) {
    const Box2 top = Rect::Of(*Object("TaskPanel")).ScreenBounds();
    int crowded = 0;
    for (const char* group : {"Imps", "Boar2", "OldTusk"}) {
        Play(fmt::format("steer {} 2", group));
        for (int look = 0; look < 8; ++look) {
            Run(0.25);
            std::vector<Box2> shown;
            for (const Ref<Enemy>& unit : Scenes::FindAll<Enemy>())
                if (const auto box = LabelOf(*unit); box && !box->Intersection(Screen::Bounds()).IsEmpty())
                    shown.push_back(*box);
            shown.push_back(Rect::Of(Player::Instance()->HealthBar()->Object()).ScreenBounds());
            crowded += shown.size() > 2;
            for (std::size_t a = 0; a < shown.size(); ++a) {
                EXPECT_TRUE(shown[a].Intersection(top).IsEmpty()) << "a label over the task panel";
                for (std::size_t b = a + 1; b < shown.size(); ++b)
                    EXPECT_TRUE(shown[a].Intersection(shown[b]).IsEmpty()) << "two labels overlap";
            }
        }
    }
    EXPECT_GT(crowded, 4) << "too few fights were seen";
}

/// The numbers of a boss fight float up from above the bars, so that none covers the health a player watches.
TEST_F(FightLabelsTest, ADamageNumberNeverCoversABar) {
    Play("steer OldTusk 2");
    int seen = 0;
    for (int look = 0; look < 120; ++look) {
        Run(0.05);
        Player::Instance()->SetCurrentHealth(Player::Instance()->MaxHealth());
        std::vector<Box2> bars;
        for (const Ref<Enemy>& unit : Scenes::FindAll<Enemy>())
            if (const auto box = LabelOf(*unit))
                bars.push_back(*box);
        for (const Ref<DamageNumber>& number : Scenes::FindAll<DamageNumber>()) {
            Label& label = *number->Object().Find("Text")->Require<Label>();
            if (label.Alpha() < 0.3f)
                continue;
            ++seen;
            const Box2 words = WordsOf(label);
            for (const Box2& bar : bars)
                EXPECT_TRUE(words.Intersection(bar).IsEmpty()) << '"' << label.Text() << "\" covers a bar";
        }
    }
    EXPECT_GT(seen, 10);
}

TEST_F(HudTest, TheHerosBarReadsWholePoints) {
    Player::Instance()->SetCurrentHealth(6.4);
    Run(0.2);
    EXPECT_THAT(VisibleTexts("Hero/HealthBar"), Contains("7"));
}

} // namespace
