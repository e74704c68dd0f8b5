/*
 * Drives the reward window from queued rewards to the cards that fly to their counters.
 * SetRewardInfo queues a card and leaves opening to the caller, Show brings the window up by
 * itself, and ShowWhenFree waits until no other window is open. Tapping Collect runs the card's
 * callback, sends a copy of the card on its flight and puts the next card in its place. The tests
 * log callbacks in a shared list of events and trace flights frame by frame. Samples of the
 * windows with different rewards come first.
 */
#include "game/economy/rewards/RewardWindow.h"

#include "engine/audio/Haptics.h"
#include "engine/data/Assets.h"
#include "engine/ui/Graphics.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/elementies/ElementieInfoCard.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/progression/elemental/ElementalUpgradeReward.h"
#include "game/progression/elemental/ElementalUpgradeRewardWindow.h"
#include "game/types/StatModifier.h"
#include "game/ui/windows/WindowsController.h"
#include "support/HeroTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

#include <cmath>
#include <map>

namespace {

using std::make_shared;
using testing::Contains, testing::ElementsAre, testing::IsEmpty, testing::Not;
using Target = FlyingRewardTargetType;

// Stands in for a task that grants a reward. The window shows its description and counts up to its
// destination, here to "5/5".
struct BoarTask : Owner, IRewardedTask {
    std::string GetDescription() const override { return "Defeat the boars"; }
    float Destination() const override { return 5; }
};

std::shared_ptr<IRewardInfo> Food(double amount) {
    return make_shared<CurrencyRewardInfo>(Price(Currency::Food, amount));
}

// Builds children that differ from each other: the element repeats after 15, the gender runs
// through -1, 0 and 1, and the tier rises by one each time. Child 0 is Fire, A, Eternal and child
// 1 is Wind, B, Male. The tier does not wrap, so the count must stay within the tiers there are.
std::shared_ptr<IRewardInfo> Litter(int count) {
    std::vector<std::shared_ptr<ElementieItem>> pets;
    for (int i = 0; i < count; ++i)
        pets.emplace_back(make_shared<ElementieItem>())
            ->SetItemData(ElementType(i % 15), PolyhedronTier(i), Gender(i % 3 - 1), 1);
    return make_shared<MultiplePetsRewardInfo>(pets);
}

// Its level of 11 reads "Lv. 12/21" on a card.
std::shared_ptr<Item> Axe() {
    return make_shared<Item>(-1, ItemType::Weapon, Age::EarlyMedievalAge, ItemSetTag::Battle, 11, 0);
}

WINDOW_SAMPLE(RewardWindow, Coins) {
    window.SetRewardInfo(make_shared<CoinsRewardInfo>(200));
}
WINDOW_SAMPLE(RewardWindow, Task) {
    BoarTask task;
    window.SetRewardInfo(Food(40), {}, &task);
}
WINDOW_SAMPLE(RewardWindow, Elementie) {
    // The one sample that fills in the repeat part: the flag that it can be afforded, the price
    // text with its sprite, and a callback that does nothing.
    window.SetRewardInfo(make_shared<ElementieRewardInfo>(ElementType::Water, PolyhedronTier::C, Gender::Eternal), {},
                         {}, true, "<sprite=\"Gold\" index=0>1.5K", {&window, [] {}});
}
WINDOW_SAMPLE(RewardWindow, Litter) {
    window.SetRewardInfo(Litter(18));
}
WINDOW_SAMPLE(RewardWindow, Items) {
    window.SetRewardInfo(make_shared<MultipleItemRewardInfo>(Axe(), 3));
}
WINDOW_SAMPLE(RewardWindow, Pet) {
    window.SetRewardInfo(make_shared<PetRewardInfo>(ElementType::Earth, PetPerk::EarthPerk, PetRarity::Rare, 0));
}
WINDOW_SAMPLE(RewardWindow, Glove) {
    window.SetRewardInfo(
        make_shared<KorvathItemRewardInfo>(KorvathItemType::Glove, ElementType::Fire, ItemRarity::Epic, 1));
}
WINDOW_SAMPLE(RewardWindow, UndecidedRing) {
    // With element, rarity and level left open, the card has question marks in their place.
    window.SetRewardInfo(
        make_shared<KorvathItemRewardInfo>(KorvathItemType::Ring, std::nullopt, std::nullopt, std::nullopt));
}
WINDOW_SAMPLE(RewardWindow, HeroCurrency) {
    window.SetRewardInfo(make_shared<KorvCurrenciesRewardInfo>(KorvCurrencies::WaterEssence, 1250));
}
WINDOW_SAMPLE(RewardWindow, Bonus) {
    window.SetRewardInfo(make_shared<StatModifierRewardInfo>(
        make_shared<StatModifier>(StatType::GoldIncome, ModifierType::PercentAdd, 25, "")));
}
WINDOW_SAMPLE(RewardWindow, Generic) {
    window.SetRewardInfo(make_shared<GenericRewardInfo>("A new island"));
}
WINDOW_SAMPLE(RewardWindow, ElementalUpgrade) {
    window.SetRewardInfo(make_shared<ElementalUpgradeRewardInfo>("water_shield"));
}
WINDOW_SAMPLE(ElementalUpgradeRewardWindow, Choice) {
    window.SetData({"water_shield", "fire_mantle", "lightning_fist"}, {}, {});
}

class RewardsOnScreen : public HeroTest {
protected:
    // Adds a target for the inventory button, so that flights to the bag have somewhere to land,
    // and an inactive Slip that the flight tests send off directly.
    RewardsOnScreen() {
        LoadLocation(R"(
- name: Extra
  Canvas:
  children:
    - {name: Backpack, Rect: {size: 100, offset: [400, -800]}, FlyingRewardTarget: {type: InventoryButton}}
    - {name: Slip, active: false, Rect: {size: 100}}
)");
        Run(0.3);
    }

    static RewardWindow& Window() { return *RewardWindow::Instance(); }
    // Returns a callback that adds the given name to events when it runs. The window is its owner,
    // and the name is copied into it, so the argument need not outlive the call.
    OwnedCallback Note(std::string event) {
        return {&Window(), [=, this] { events.push_back(event); }};
    }
    // Takes the layer's last child as the latest flight and returns null when it is inactive,
    // meaning that nothing is in the air. The layer must have at least one child.
    static Ref<SceneObject> Flyer() {
        SceneObject& layer = FlyingRewards::Instance()->Object();
        SceneObject& last = layer.Child(layer.ChildCount() - 1);
        return last.IsActive() ? &last : nullptr;
    }
    static float DistanceTo(Vec3 point, Target type) {
        return glm::distance(point, FlyingRewardTarget::GetTarget(type)->Object().Position());
    }
    /// Where the last flight is at each frame, until it has landed.
    std::vector<Vec3> Follow() {
        // Holds on to one flight, notes its position and steps a frame, until the Ref turns empty
        // because the flyer is gone. A later flight does not replace it. The limit of 100 frames
        // ends the loop if a flight never lands. The path is empty when nothing flies, so callers
        // that use back() need a flight under way.
        std::vector<Vec3> path;
        for (const Ref<SceneObject> flyer = Flyer(); flyer && path.size() < 100; Step())
            path.push_back(flyer->Position());
        return path;
    }

    std::vector<std::string> events;
};

TEST_F(RewardsOnScreen, ShowsOneAtATimeAndATapFliesItHome) {
    // The count may already stand above zero, so the end of the test compares against this start.
    const int buzzes = Haptics::TimesPlayed(HapticPreset::Success);
    RewardWindow::Show(make_shared<CoinsRewardInfo>(200), Note("coins"));
    RewardWindow::Show(Food(40), Note("food"));
    // Hiding every window right after the two calls must not lose the queued rewards: the coins
    // still have to show.
    WindowsController::Instance()->HideAllWindows();
    Run(0.6);
    // The card's picture names the currency once; the number stands alone.
    EXPECT_THAT(VisibleTexts("RewardWindow/Card"), testing::UnorderedElementsAre("[Gold]", "200"));
    EXPECT_EQ(Audio::TimesPlayed("rewardwindow"), 1);

    Tap("RewardWindow/Collect");
    EXPECT_THAT(events, ElementsAre("coins"));
    EXPECT_THAT(VisibleTexts("RewardWindow/Card"), testing::UnorderedElementsAre("[Food]", "40"));
    // While the window covers the real counter, this image takes its place at the same spot. It is
    // on during the flight and goes off shortly after the landing.
    const Ref<Image> overlay = Get<Image>("CoinsCounterOverlay");
    EXPECT_TRUE(overlay->IsEnabled());
    EXPECT_LT(DistanceTo(overlay->Object().Position(), Target::CoinsCounter), 1);
    EXPECT_LT(DistanceTo(Follow().back(), Target::CoinsCounter), 150);
    EXPECT_EQ(Audio::TimesPlayed("collectcoin"), 1);
    Run(0.4);
    EXPECT_FALSE(overlay->IsEnabled());

    // A tap away from the button collects too.
    Play("tap-at -400 -800");
    EXPECT_THAT(events, ElementsAre("coins", "food"));
    EXPECT_FALSE(Window().IsVisible());
    EXPECT_EQ(Haptics::TimesPlayed(HapticPreset::Success), buzzes + 2);
}

TEST_F(RewardsOnScreen, EachGoodOfARewardHasACardThatFliesToItsCounterAndTheLastCarriesWhatFollows) {
    BoarTask task;
    // Two goods in one price make two cards. The callback belongs to the whole reward, so it runs
    // with the second card and not with the first.
    Window().SetRewardInfo(make_shared<CurrencyRewardInfo>(Price{{Currency::Food, 400}, {Currency::Wood, 30}}),
                           Note("collected"), &task);
    RewardWindow::Show(Food(7));
    Run(0.6);
    EXPECT_THAT(VisibleTexts("RewardWindow/Card"), testing::UnorderedElementsAre("[Food]", "400"));
    Tap("RewardWindow/Collect");
    EXPECT_LT(DistanceTo(Follow().back(), Target::FoodCounter), 150);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(VisibleTexts("RewardWindow/Card"), testing::UnorderedElementsAre("[Wood]", "30"));
    EXPECT_THAT(VisibleTexts(), Contains("Defeat the boars")) << "every card of a task shows the task";
    Tap("RewardWindow/Collect");
    EXPECT_LT(DistanceTo(Follow().back(), Target::WoodCounter), 150);
    EXPECT_THAT(events, ElementsAre("collected"));
    EXPECT_THAT(VisibleTexts("RewardWindow/Card"), Contains("7")) << "then the next reward";
}

TEST_F(RewardsOnScreen, AFoundItemFliesToTheBagsButtonClearOfTheWindow) {
    RewardWindow::Show(make_shared<ItemRewardInfo>(Axe()), Note("found"));
    Run(0.6);
    Tap("RewardWindow/Collect");
    const std::vector<Vec3> path = Follow();
    // back() below needs a path with at least one position.
    ASSERT_FALSE(path.empty());
    EXPECT_LT(DistanceTo(path.back(), Target::InventoryButton), 150);
    EXPECT_THAT(events, ElementsAre("found"));
}

TEST_F(RewardsOnScreen, ACurrencyFliesToItsCounterInAnOpenWindowRatherThanToAStandIn) {
    Object("PotionsWindow")->Require<AWindow>()->Open();
    Run(0.5);
    RewardWindow::Show(make_shared<KorvCurrenciesRewardInfo>(KorvCurrencies::FireEssence, 5));
    Run(0.6);
    Tap("RewardWindow/Collect");
    EXPECT_FALSE(Get<Image>("ResourcesButtonOverlay")->IsEnabled()) << "a stand-in";
    EXPECT_LT(glm::distance(Follow().back(), Object("PotionsWindow/Fire/Balance")->Position()), 150);
}

// A combine pays both refunds into the wallet before their cards show, and the list's button wears the last coin to
// arrive: behind a window, its stand-in wears each card's own coin until that one has landed.
TEST_F(RewardsOnScreen, EachCoinPaidAtOnceHasTheStandInWearItUntilItLands) {
    Object("SettingsWindow")->Require<AWindow>()->Open();
    Run(0.5);
    const KorvCurrencies coins[] = {KorvCurrencies::FireEssence, KorvCurrencies::WaterEssence};
    for (const KorvCurrencies coin : coins)
        Inventory::Instance()->AddCurrency(coin, 5);
    for (const KorvCurrencies coin : coins)
        Window().SetRewardInfo(make_shared<KorvCurrenciesRewardInfo>(coin, 5));
    // Queuing the cards does not show them, so the window is opened by hand once both are in.
    Window().Open();
    Run(0.6);
    const Ref<Image> standIn = Get<Image>("ResourcesButtonOverlay");
    // What it wears at each frame, in a row of its own for each change.
    std::vector<std::string> worn;
    const auto note = [&] {
        const std::string now = standIn->IsEnabled() ? standIn->GetSprite().Name() : "";
        if (!now.empty() && (worn.empty() || worn.back() != now))
            worn.push_back(now);
    };
    Tap("RewardWindow/Collect");
    // Ten frames are too few for the first flight to land, so the two flights overlap.
    for (int frame = 0; frame < 10; ++frame, Step())
        note();
    // The second sets off while the first is still on its way.
    Tap("RewardWindow/Collect");
    for (int frame = 0; frame < 200 && (frame == 0 || standIn->IsEnabled()); ++frame, Step())
        note();
    EXPECT_FALSE(standIn->IsEnabled());
    EXPECT_THAT(worn, ElementsAre("FireEssence", "WaterEssence"));
}

TEST_F(RewardsOnScreen, AFindWaitsUntilNoOtherWindowIsOpenWhileABoughtRewardShowsAtOnce) {
    const Ref<AWindow> settings = Object("SettingsWindow")->Get<AWindow>();
    settings->Open();
    // Two seconds pass with the settings open and the find stays back. It appears after they
    // close, whereas Show further down does not wait for them.
    RewardWindow::ShowWhenFree(Food(5), Note("found"));
    Run(2);
    EXPECT_FALSE(Window().IsVisible()) << "it would cover the window in use";
    Tap("SettingsWindow/Close");
    Run(0.6);
    EXPECT_TRUE(Window().IsVisible());
    Tap("RewardWindow/Collect");
    EXPECT_THAT(events, ElementsAre("found"));

    settings->Open();
    RewardWindow::Show(Food(9));
    Run(0.6);
    EXPECT_TRUE(Window().IsVisible());
}

TEST_F(RewardsOnScreen, TheCollectedCardFliesEvenIfItsCallbackQueuesAnother) {
    // The callback queues a new card in the middle of the collecting. The flyer must still carry
    // the 40 that was collected, while the window already shows the 7.
    RewardWindow::Show(Food(40), {&Window(), [] { RewardWindow::Show(Food(7)); }});
    Tap("RewardWindow/Collect");
    EXPECT_THAT(Flyer()->Find("Currency/Value")->Get<Label>()->Text(), testing::EndsWith("40"));
    EXPECT_THAT(VisibleTexts("RewardWindow/Card"), Contains("7"));
    EXPECT_TRUE(Window().IsVisible());
}

TEST_F(RewardsOnScreen, RepeatTakesThePlaceOfCollectingWhenItIsAffordable) {
    // The fourth argument says whether a repeat can be afforded. Card 1 can be repeated, so its
    // tap logs "repeat 1" without collecting or flying. Card 2 cannot, so the tap on Repeat leaves
    // it there and Collect then takes it. Card 3 has no repeat, so the button is hidden.
    Window().SetRewardInfo(Food(1), Note("collect 1"), {}, true, "5", Note("repeat 1"));
    Window().SetRewardInfo(Food(2), Note("collect 2"), {}, false, "6", Note("repeat 2"));
    Window().SetRewardInfo(Food(3));
    Window().Open();
    Tap("RewardWindow/Repeat");
    EXPECT_FALSE(Flyer());
    EXPECT_THAT(VisibleTexts(), Contains("6"));
    Tap("RewardWindow/Repeat");
    Tap("RewardWindow/Collect");
    EXPECT_THAT(events, ElementsAre("repeat 1", "collect 2"));
    EXPECT_FALSE(IsVisible("RewardWindow/Repeat"));
}

TEST_F(RewardsOnScreen, EitherButtonClosesAnEmptyQueue) {
    Window().SetRewardInfo(Food(1), {}, {}, true, "5", Note("repeat"));
    // The first Collect uses up the only card. The next two rounds open the window with nothing
    // queued, and either button must simply close it. The repeat callback went with its card and
    // must not run.
    for (const char* button : {"Collect", "Repeat", "Collect"}) {
        Window().Open();
        Tap(std::string("RewardWindow/") + button);
        EXPECT_FALSE(Window().IsVisible()) << button;
    }
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(RewardsOnScreen, ATaskShowsWithABarThatFills) {
    BoarTask task;
    Window().SetRewardInfo(Food(1), {}, &task);
    Window().Open();
    // Read before any time has passed, so the count still stands at its start. Half a second later
    // it has reached 5.
    EXPECT_EQ(Get<Label>("RewardWindow/Progress/Text")->Text(), "0/5");
    Run(0.5);
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"Defeat the boars", "5/5"}));
    EXPECT_THAT(VisibleTexts(), Not(Contains("Reward")));
}

TEST_F(RewardsOnScreen, FlightsSagWaitAndGoOnWhileTheGameIsStopped) {
    // Stops game time, so a flight that depended on it would never leave its start.
    Time::SetScale(0);
    FlyingRewards& flying = *FlyingRewards::Instance();
    // Neither of these two pushes may put a flight in the air.
    flying.PushReward(Target::None, *Object("Slip"));
    flying.PushReward(Target::FarmBuildingButton, *Object("Slip"));
    EXPECT_FALSE(Flyer());

    const Vec3 home = FlyingRewardTarget::GetTarget(Target::InventoryButton)->Object().Position();
    // Starts level with the target, once from the left and once from the right. Each path has to
    // dip 100 below that height on its way and take about 0.75 seconds.
    for (const float side : {-400.f, 400.f}) {
        flying.PushReward(true, Target::InventoryButton, *Object("Slip"), {home.x + side, home.y});
        const std::vector<Vec3> path = Follow();
        EXPECT_NEAR(path.size() * frameTime, 0.75, 0.07);
        EXPECT_NEAR(std::ranges::min(path, {}, &Vec3::y).y, home.y - 100, 5);
    }

    flying.PushRewardWithPause(false, Target::GemsCounter, *Object("Slip"), {0, 0});
    const std::vector<Vec3> path = Follow();
    // The frames spent at the start point are the pause, about 0.55 seconds. With the 0.75 of the
    // flight itself that makes 1.3, within the tolerance of the 1.35 checked next.
    EXPECT_NEAR(std::ranges::count(path, Vec3(0)) * frameTime, 0.55, 0.07);
    EXPECT_NEAR(path.size() * frameTime, 1.35, 0.07);
    EXPECT_EQ(Audio::TimesPlayed("collectgem"), 1);

    // What the roadmap button catches lands there, and in the inventory where the display has none.
    flying.PushReward(Target::RoadmapButton, *Object("Slip"));
    EXPECT_LT(DistanceTo(Follow().back(), Target::RoadmapButton), 150);
    Object("RoadmapButton")->Destroy();
    // Lets the removal take effect before the next flight looks for its target.
    Step();
    flying.PushReward(Target::RoadmapButton, *Object("Slip"));
    EXPECT_LT(DistanceTo(Follow().back(), Target::InventoryButton), 150);
}

TEST_F(RewardsOnScreen, EveryInfoFillsOnePanelInBothSizes) {
    const auto power = make_shared<StatModifier>(StatType::HealthRegeneration, ModifierType::PercentAdd, 15, "");
    const auto none = std::nullopt;
    // Each row pairs an info with the exact texts of the big card, in order. An info with two
    // goods shows its first, so Wood 120 appears and Food 5 does not. An elementie whose three
    // flags are false hides its element, tier and gender but still shows its number.
    const std::pair<std::shared_ptr<IRewardInfo>, std::vector<std::string>> cases[] = {
        {make_shared<KorvCurrenciesRewardInfo>(KorvCurrencies::FireCoin, 1500), {"[FireCoin]", "[FireCoin]1.5K"}},
        {make_shared<PetRewardInfo>(ElementType::Ice, PetPerk::IcePerk, PetRarity::Epic, 0), {"0 lvl"}},
        {make_shared<CurrencyRewardInfo>(Price{{Currency::Wood, 120}, {Currency::Food, 5}}, true),
         {"[Wood]", "[Wood]120"}},
        {make_shared<ElementalUpgradeRewardInfo>("fire_mantle"), {"Fire Mantle"}},
        {make_shared<CurrencyRewardInfo>(Price()), {}},
        {make_shared<ElementieRewardInfo>(ElementType::Fire, PolyhedronTier::A, Gender::Male, false, false, false),
         {"?", "?", "?", "50"}},
        {make_shared<ElementieRewardInfo>(ElementType::Wind, PolyhedronTier::H, Gender::Female, false, false, false),
         {"?", "?", "?", "36K"}},
        {make_shared<ElementieRewardInfo>(ElementType::Wind, PolyhedronTier::H, Gender::Female),
         {"[Wind]", "H", "[Female]", "36K"}},
        {make_shared<MultipleItemRewardInfo>(Axe(), 3), {"Lv. 12/21", "x3"}},
        {make_shared<KorvathItemRewardInfo>(KorvathItemType::Ring, none, none, none), {"?", "? lvl", "?"}},
        {make_shared<ItemRewardInfo>(Axe()), {"Lv. 12/21"}},
        {make_shared<StatModifierRewardInfo>(power), {"[HealthRegeneration]", "Regeneration", "+15%"}},
        {make_shared<GenericRewardInfo>("New island"), {"New island"}},
        {Litter(2), {"[Fire]", "A", "[Eternal]", "50", "[Wind]", "B", "[Male]", "50"}},
        {Litter(1), {"[Fire]", "A", "[Eternal]", "50"}},
    };
    LoadScene(R"(
- name: Cards
  Canvas:
  children:
    - {name: Big, prefab: windows/rewards/RewardWidget}
    - {name: Small, prefab: windows/rewards/SmallRewardWidget, Rect: {offset: [0, -500]}}
)");
    for (const auto& [info, texts] : cases) {
        // The same two widgets serve all the rows, so a part left on from the previous info would
        // turn up in the next list of texts. The small card's texts are not compared, but the
        // audit covers both.
        info->SetupWidget(*Get<RewardWidget>("Big"));
        info->SetupWidget(*Get<RewardWidget>("Small"));
        Step();
        EXPECT_THAT(AuditInterface(), IsEmpty());
        EXPECT_EQ(VisibleTexts("Big"), texts);
    }
}

// Children bred or hatched at once stand in the middle of the window, also those of a row that is not full.
TEST_F(RewardsOnScreen, ALitterStandsInTheMiddleRowByRow) {
    // One and three children fit in a single row, while seven need a second one that is not full.
    for (const int count : {1, 3, 7}) {
        SCOPED_TRACE(count);
        Window().SetRewardInfo(Litter(count));
        Window().Open();
        // The positions are measured only once the layout has stopped moving.
        Play("wait-settled RewardWindow/Collect");
        float middle = 0;
        std::map<float, std::pair<float, float>> rows;
        for (const Ref<ElementieInfoCard>& card : Object("RewardWindow")->GetAllInChildren<ElementieInfoCard>()) {
            // The window can hold cards that are not in use, and their bounds would distort a row.
            if (!card->Object().IsActive())
                continue;
            middle = card->Object().Parent()->Require<Rect>()->ScreenBounds().Center().x;
            const Box2 bounds = card->Object().Require<Rect>()->ScreenBounds();
            // Rounding the lower edge gives the cards of one row the same key. The first card sets
            // the row's left and right ends and each later one can only widen them, so their
            // middle is the middle of the row.
            const auto [row, isNew] = rows.try_emplace(std::round(bounds.min.y), bounds.min.x, bounds.max.x);
            row->second = {std::min(row->second.first, bounds.min.x), std::max(row->second.second, bounds.max.x)};
        }
        EXPECT_EQ(rows.size(), count > 5 ? 2u : 1u);
        for (const auto& [top, sides] : rows)
            EXPECT_NEAR((sides.first + sides.second) / 2, middle, 1) << "the row at " << top;
        // Empties the queue so that the next count starts with its own litter.
        Tap("RewardWindow/Collect");
        Run(0.6);
    }
}

TEST_F(RewardsOnScreen, AnElementalUpgradeIsChosenInItsWindow) {
    AddAsset("data/Offer", "{type: ElementalUpgradeReward, upgradeForChoose: [wind_surge, fire_mantle]}");
    // Works on a copy, so what is chosen does not end up in the loaded asset.
    ElementalUpgradeReward reward = *Asset<ElementalUpgradeReward>("data/Offer");
    // A preview goes through the same choice but hands out nothing, so the inventory must still be
    // empty after it.
    EXPECT_TRUE(reward.TryPreview());
    Tap("Fire Mantle");
    Tap("Got it");
    EXPECT_THAT(Inventory::Instance()->ElementieItemList(), IsEmpty());

    // Selecting an upgrade is not yet taking it: the callback and the elementie come with Apply.
    reward.Get(Note("chosen"));
    Tap("Fire Mantle");
    EXPECT_THAT(events, IsEmpty());
    Tap("Apply");
    EXPECT_THAT(events, ElementsAre("chosen"));
    EXPECT_EQ(Inventory::Instance()->ElementieItemList().size(), 1);
    // The result exists once a choice has been made. It fills two cards, first the Fire elementie
    // and, after a tap, the upgrade itself.
    Window().SetRewardInfo(reward.GetResultInfo());
    Run(0.5);
    EXPECT_THAT(VisibleTexts(), Contains("[Fire]"));
    Tap("RewardWindow/Collect");
    EXPECT_THAT(VisibleTexts(), Contains("Fire Mantle"));
}

} // namespace
