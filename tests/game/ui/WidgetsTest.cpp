/*
 * Checks how single widgets answer clicks, new values, passing time and being hidden. The usual
 * path is to show a widget from its prefab, change it directly or through the bag, the inventory
 * or the age, step some frames, and read the visible texts, sizes, colours or angles. Where no
 * step stands between a change and its check, the widget has to follow at once.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Slider.h"
#include "game/core/DataManager.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/views/ResourceViews.h"
#include "game/ui/UIData.h"
#include "game/ui/effects/Decorations.h"
#include "game/ui/views/CountdownTimer.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/SegmentsProgressBar.h"
#include "game/ui/widgets/SortButton.h"
#include "game/ui/widgets/WasteButton.h"
#include "support/WidgetTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using WidgetsTest = WidgetTest;

TEST_F(WidgetsTest, QuickClicksRestartThePunchEvenWhileTheGameStandsStill) {
    const Ref<SceneObject> button = &Show<Button>("prefab: windows/parts/Button")->Object();
    // The game's time stands still from here on, so the punch has to run on time that the scale
    // does not touch.
    Time::SetScale(0);
    float largest = 0;
    for (int click = 0; click < 3; ++click) {
        Tap("Part");
        for (int frame = 0; frame < 3; ++frame, Step())
            largest = std::max(largest, button->LocalScale().x);
    }
    Run(0.5);
    // A restarted punch peaks at 1.2 at most. Punches that added up over the three clicks would go
    // beyond it, and one that never got going would stay below 1.1.
    EXPECT_THAT(largest, testing::AllOf(testing::Gt(1.1f), testing::Le(1.2001f)));
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1);
    EXPECT_EQ(Audio::TimesPlayed("uigenericbutton"), 3);
    EXPECT_EQ(Haptics::TimesPlayed(HapticPreset::Selection), 3);
}

TEST_F(WidgetsTest, APriceThatIsTooHighLooksGreyButCanBeClicked) {
    const auto button = Show<WasteButton>("prefab: windows/parts/PriceButton");
    const Color affordable = Get<Panel>("Part")->GetColor();
    int clicks = 0;
    button->OnClick().Subscribe(button, [&] { ++clicks; });
    // The state only changes the look: the click below still reaches the subscriber.
    button->SetState(false);
    Tap("Part");
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(Get<Panel>("Part")->GetColor(), affordable);
    button->SetState(true);
    EXPECT_EQ(Get<Panel>("Part")->GetColor(), affordable);
}

TEST_F(WidgetsTest, ABarShowsItsChangesInTurnUntilAJumpDropsThem) {
    const auto bar = Show<ProgressBar>("prefab: windows/parts/ProgressBar");
    const auto fill = Get<ScrollBar>("Fill");
    std::vector<float> arrivals;
    // The three changes are queued, and each callback notes the fill at its own arrival.
    for (const double value : {300, 1500, 2400})
        bar->SetData(value, 3000, true, {bar, [&] { arrivals.push_back(fill->Size()); }});
    EXPECT_THAT(VisibleTexts(), ElementsAre("300/3K"));
    Run(0.3);
    EXPECT_THAT(VisibleTexts(), ElementsAre("1.5K/3K"));

    // A change without animation jumps there and empties the queue. The 1500 already on show is
    // dropped along with the waiting 2400, so neither callback runs and the only arrival is 300 /
    // 3000 = 0.1.
    bar->SetData(1, 4, false);
    Run(1);
    EXPECT_THAT(arrivals, ElementsAre(0.1f));
    EXPECT_FLOAT_EQ(fill->Size(), 0.25f);
    // A maximum of 0 has no share to show, and the bar ends up empty.
    bar->SetData(5, 0);
    Run(1);
    EXPECT_EQ(fill->Size(), 0);
}

TEST_F(WidgetsTest, ACallbackThatSetsTheBarDoesNotReorderWhatWaits) {
    const auto bar = Show<ProgressBar>("prefab: windows/parts/ProgressBar");
    // The callback jumps while another change is waiting, so the queue is emptied in the middle of
    // an arrival. The bar must still take the changes that follow.
    bar->SetData(9, 9, true, {bar, [&] { bar->SetData(0, 9, false); }});
    bar->SetData(9, 9);
    Run(1);
    // The 2 is asked for when the 1 arrives, with 3 and 4 already waiting. It must not end up
    // behind them, or the bar would finish at 2/9.
    bar->SetData(1, 9, true, {bar, [&] { bar->SetData(2, 9); }});
    bar->SetData(3, 9);
    bar->SetData(4, 9);
    Run(2);
    EXPECT_THAT(VisibleTexts(), ElementsAre("4/9"));
}

TEST_F(WidgetsTest, TheLastLitSegmentFlickersAndGetsItsColourBack) {
    const auto bar = Show<SegmentsProgressBar>("prefab: windows/parts/SegmentsBar, with: {segments: 8}");
    const Color normal = Get<Panel>("Lit")->GetColor();
    // Rebuilding replaces the eight segments of the prefab's settings, so the segments are
    // collected only after it.
    bar->RebuildSegments(4);
    const auto segments = bar->Object().GetAllInChildren<PBSegment>();
    ASSERT_EQ(segments.size(), 4);
    // Pairs of a value and the index that flickers, which is value - 1 kept within 0 to 3: 2 marks
    // 1, 9 marks the last one, and 0 marks the first although nothing is lit. Each round also
    // checks that the segment marked before is back to its normal colour.
    for (const auto [value, marked] : {std::pair(0, 0), {2, 1}, {9, 3}, {1, 0}}) {
        bar->SetValue(value);
        bar->EnableFlicking();
        Run(0.5);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(segments[i]->State(), i < value);
            EXPECT_EQ(segments[i]->Object().Find("Lit")->Get<Panel>()->GetColor() != normal, i == marked) << value;
        }
    }
}

TEST_F(WidgetsTest, ACountdownStepsOneNumberAFrameAndEndsOnce) {
    const auto timer = Show<CountdownTimer>("prefab: windows/Countdown");
    EXPECT_THAT(VisibleTexts(), IsEmpty());
    std::vector<std::string> ends;
    timer->Setup(1, {timer, [&] { ends.emplace_back("replaced"); }});
    // A second setup takes the place of the first, whose callback must never run.
    timer->Setup(3, {timer, [&] { ends.emplace_back("fight"); }});
    Run(0.9);
    EXPECT_THAT(VisibleTexts(), ElementsAre("3"));
    // This one frame lasts longer than a number does. The text still goes only from 3 to 2, and
    // the 1 follows in the next frame instead of the 2 being skipped.
    Time::SetScale(45);
    Step();
    Time::SetScale(1);
    EXPECT_THAT(VisibleTexts(), ElementsAre("2"));
    Step();
    EXPECT_THAT(VisibleTexts(), ElementsAre("1"));
    Run(2);
    EXPECT_THAT(VisibleTexts(), IsEmpty());
    EXPECT_THAT(ends, ElementsAre("fight"));
}

TEST_F(WidgetsTest, ACounterOfAnAgesCurrencyShowsFromItsAgeUntilTheNextAndFollowsTheBag) {
    Show<Rect>("prefab: windows/parts/CurrencyCounter, with: {currency: Iron}, CurrencyTrackView: {shownFromAge: "
               "IronAge, shownUntilAge: DiscoveriesAge}");
    DataManager::Instance()->SetAge(Age::BronzeAge);
    Step();
    EXPECT_FALSE(IsVisible("Part"));
    Bag::Instance()->AddCurrency(Currency::Iron, 30);
    EXPECT_FALSE(IsVisible("Part")) << "paid before its age, it waits in the coins list";

    // The first age of the range is included. The 30 paid while the counter was hidden is there as
    // soon as it shows, with no step in between.
    DataManager::Instance()->SetAge(Age::IronAge);
    EXPECT_THAT(VisibleTexts("Amount"), ElementsAre("30"));
    // 30 + 1170 = 1200, which is shortened to 1.2K.
    Bag::Instance()->AddCurrency(Currency::Iron, 1170);
    EXPECT_THAT(VisibleTexts("Amount"), ElementsAre("1.2K"));
    DataManager::Instance()->SetAge(Age::DiscoveriesAge);
    EXPECT_FALSE(IsVisible("Part")) << "the next age's currency takes its place";
}

TEST_F(WidgetsTest, TheSharedArtCoversEveryElementAndEssence) {
    const UIData& art = *UIData::Get();
    // Values from Error on stand for no element with art of its own, so they are left out.
    for (const ElementType element : EnumValues<ElementType>())
        if (element < ElementType::Error)
            EXPECT_TRUE(art.GetPetPicture(element) && art.GetElementButtonPicture(element)
                        && art.GetElementWhitePicture(element));
    for (const KorvCurrencies currency : EnumValues<KorvCurrencies>())
        if (EnumName(currency).ends_with("Essence"))
            EXPECT_TRUE(art.GetEssencePicture(currency));
    // A currency that is no essence is refused with an exception rather than given an empty
    // picture.
    EXPECT_ANY_THROW(art.GetEssencePicture(KorvCurrencies::Gem));
}

TEST_F(WidgetsTest, AFlowWrapsCentresAndShrinksOnce) {
    const auto flow = Show<Rect>(R"(Rect: {size: [500, 300]}, AdaptiveFlowLayout: , children: [
        {name: A, Rect: {size: [200, 100], minSize: [100, 50]}, Row: {align: Left}, children: [{name: Inner}]},
        {name: B, Rect: {size: [200, 100], minSize: [100, 50]}},
        {name: C, Rect: {size: [200, 100], minSize: [100, 50]}},
        {name: Sizeless, active: false}])");
    // In hundredths, from the top left: x, y, width and height.
    const auto place = [&](const char* name) {
        // Sizes set just before are laid out only as frames pass. The vertical place is taken from
        // the upper edges because y grows upwards on the screen.
        Step(2);
        const Box2 box = Get<Rect>(name)->ScreenBounds(), outer = flow->ScreenBounds();
        return std::vector<int>{Math::RoundToInt(100 * (box.min.x - outer.min.x)),
                                Math::RoundToInt(100 * (outer.max.y - box.max.y)), Math::RoundToInt(100 * box.Size().x),
                                Math::RoundToInt(100 * box.Size().y)};
    };
    // A and B share a row with a gap of 10: (500 - 410) / 2 = 45 from the left. Two rows take 210
    // of the 300, which leaves 45 above. C is alone in the second row, at (500 - 200) / 2 = 150
    // and 45 + 100 + 10 = 155.
    EXPECT_THAT(place("A"), ElementsAre(45'00, 45'00, 200'00, 100'00));
    EXPECT_THAT(place("C"), ElementsAre(150'00, 155'00, 200'00, 100'00));
    flow->SetHeight(150);
    // Both sides shrink by the same 0.8125. The rows then take 2 * 81.25 + 10 = 172.5, still more
    // than 150, but there is no second pass: they start at the top edge, so C stands at 81.25 + 10
    // = 91.25.
    EXPECT_THAT(place("C"), ElementsAre(168'75, 91'25, 162'50, 81'25));
    // The row inside A is laid out with the width that A has after shrinking, not with its
    // original 200.
    EXPECT_FLOAT_EQ(Get<Rect>("Inner")->Width(), 162.5f);
    flow->SetHeight(40);
    Object("Sizeless")->SetActive(true);
    // At their minimum of 100 by 50, all four fit in one row of 430, which starts at 35 and puts C
    // at 35 + 2 * 110 = 255. Sizeless keeps 100 by 100 and sets the row's height, in which C is
    // centred at 25.
    EXPECT_THAT(place("C"), ElementsAre(255'00, 25'00, 100'00, 50'00));
    EXPECT_THAT(place("Sizeless"), ElementsAre(365'00, 0, 100'00, 100'00));
}

TEST_F(WidgetsTest, AWalletItemFollowsTheWalletButABagViewWaitsToBeAsked) {
    Bag::Instance()->AddCurrency(Currency::Food, 12.5);
    Show<Rect>(R"(Rect: , Column: , children: [{name: View, prefab: windows/parts/ResourceView},
                                               {name: Item, prefab: windows/parts/ResourceListItem}])");
    Get<ResourceListItem>("Item")->SetData(KorvCurrencies::FireCoin);
    Step();
    Inventory::Instance()->AddCurrency(KorvCurrencies::FireCoin, 2500);
    Bag::Instance()->AddCurrency(Currency::Food, 1);
    Step();
    // The bag holds 13.5 by now, but the view still shows the 12.5 it started with, as 12. The
    // item has followed its wallet to 2.5K.
    EXPECT_THAT(VisibleTexts(), ElementsAre("[Food]", "12", "2.5K[FireCoin]"));
    Get<ResourceView>("View")->Initialize(true);
    // Halves go to the even neighbour: 13.5 shows as 14, while 12.5 showed as 12.
    EXPECT_THAT(VisibleTexts(), testing::Contains("14[Food]"));
}

TEST_F(WidgetsTest, AGlareThatIsShownAgainStartsOver) {
    const auto glare = Show<Glare>("prefab: windows/parts/Glare, with: {active: true}");
    for (int showing = 0; showing < 2; ++showing) {
        Step(30);
        // Both showings must reach the same place after 30 frames, so the shine may neither go on
        // while hidden nor resume where it stopped.
        EXPECT_NEAR(Get<Rect>("Shine")->Offset().x, 500, 20);
        glare->Object().SetActive(false);
        Step(30);
        glare->Object().SetActive(true);
    }
}

TEST_F(WidgetsTest, ASpinnerChangesItsPaceWithoutAJump) {
    LoadScene("- {name: Top, Crootilka: }");
    Step(15);
    Get<Crootilka>("Top")->SetDuration(2.5f);
    Step(15);
    // The first 15 frames turn it by 36 degrees, and the faster pace adds 72 to that. An angle
    // worked out anew from the whole time at the new pace would be 144.
    EXPECT_NEAR(Math::ToEuler(Object("Top")->LocalRotation()).y, 36 + 72, 0.1);
}

TEST_F(WidgetsTest, SignsTurnAsTheCameraOnlyOnce) {
    // One sign stands before the camera in the scene and one after it, so the order in which they
    // start must not matter.
    LoadScene(R"(
- {name: Early, CameraRotationApplier: }
- {name: Camera, rotation: [0, 40, 0], Camera: }
- {name: Sign, WorldCanvas: })");
    Step();
    Object("Camera")->SetRotation(Math::noRotation);
    Step();
    for (const char* name : {"Early", "Sign"})
        EXPECT_NEAR(Math::ToEuler(Object(name)->Rotation()).y, 40, 0.01) << name;
}

TEST_F(WidgetsTest, ASortButtonLeavesItsStateToItsOwner) {
    const auto button = Show<SortButton>("prefab: windows/parts/SortButton, active: false");
    int clicks = 0;
    button->Clicked.Subscribe(button, [&] { ++clicks; });
    // The state is set while the button is still inactive, so waking up must not reset it. The
    // click is only reported: choosing the next state is up to the subscriber.
    button->SetBackwardState();
    button->Object().SetActive(true);
    Tap("Part");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(IsVisible("Backward"));
    EXPECT_FALSE(IsVisible("Forward") || IsVisible("Unsorted"));
}

} // namespace
