#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Slider.h"
#include "game/core/DataManager.h"
#include "game/economy/bag/Bag.h"
#include "game/ui/UIData.h"
#include "game/ui/views/CountdownTimer.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/SegmentsProgressBar.h"
#include "game/ui/widgets/WasteButton.h"
#include "support/CoreTest.h"
#include "support/Interface.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class WidgetsTest : public CoreTest {
protected:
    /// Puts one object, named Part, on the screen.
    template <class T>
    Ref<T> Show(std::string_view fields) {
        LoadScene(fmt::format("- {{name: Screen, Canvas: , children: [{{name: Part, {}}}]}}", fields));
        return Get<T>("Part");
    }
};

TEST_F(WidgetsTest, QuickClicksRestartThePunchEvenWhileTheGameStandsStill) {
    const Ref<SceneObject> button = &Show<Button>("prefab: windows/parts/Button")->Object();
    Time::SetScale(0);
    float largest = 0;
    for (int click = 0; click < 3; ++click) {
        Tap("Part");
        for (int frame = 0; frame < 3; ++frame, Step())
            largest = std::max(largest, button->LocalScale().x);
    }
    Run(0.5);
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
    for (const double value : {300, 1500, 2400})
        bar->SetData(value, 3000, true, [&] { arrivals.push_back(fill->Size()); });
    EXPECT_THAT(VisibleTexts(), ElementsAre("300/3K"));
    Run(0.3);
    EXPECT_THAT(VisibleTexts(), ElementsAre("1.5K/3K"));

    bar->SetData(1, 4, false);
    Run(1);
    EXPECT_THAT(arrivals, ElementsAre(0.1f));
    EXPECT_FLOAT_EQ(fill->Size(), 0.25f);
    bar->SetData(5, 0);
    Run(1);
    EXPECT_EQ(fill->Size(), 0);
}

TEST_F(WidgetsTest, ACallbackThatSetsTheBarDoesNotReorderWhatWaits) {
    const auto bar = Show<ProgressBar>("prefab: windows/parts/ProgressBar");
    bar->SetData(9, 9, true, [&] { bar->SetData(0, 9, false); });
    bar->SetData(9, 9);
    Run(1);
    bar->SetData(1, 9, true, [&] { bar->SetData(2, 9); });
    bar->SetData(3, 9);
    bar->SetData(4, 9);
    Run(2);
    EXPECT_THAT(VisibleTexts(), ElementsAre("4/9"));
}

TEST_F(WidgetsTest, TheLastLitSegmentFlickersAndGetsItsColourBack) {
    const auto bar = Show<SegmentsProgressBar>("prefab: windows/parts/SegmentsBar, with: {segments: 8}");
    const Color normal = Get<Panel>("Lit")->GetColor();
    bar->RebuildSegments(4);
    const auto segments = bar->Object().GetAllInChildren<PBSegment>();
    ASSERT_EQ(segments.size(), 4);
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
    timer->Setup(1, [&] { ends.emplace_back("replaced"); });
    timer->Setup(3, [&] { ends.emplace_back("fight"); });
    Run(0.9);
    EXPECT_THAT(VisibleTexts(), ElementsAre("3"));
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

TEST_F(WidgetsTest, ACounterOfALaterAgeAppearsWithItsAgeAndFollowsTheBag) {
    Show<Rect>(
        "prefab: windows/parts/CurrencyCounter, with: {currency: Stone}, AgeGameObjectSwitcher: {age: StoneAge}");
    DataManager::Instance()->SetAge(Age::PrimalAge);
    Step();
    EXPECT_FALSE(IsVisible("Part"));
    Bag::Instance()->AddCurrency(Currency::Stone, 1200);
    DataManager::Instance()->SetAge(Age::IceAge);
    Step();
    EXPECT_THAT(VisibleTexts("Amount"), ElementsAre("1.2K"));
    Bag::Instance()->SubCurrency(Currency::Stone, 1150);
    EXPECT_THAT(VisibleTexts("Amount"), ElementsAre("50"));
}

TEST_F(WidgetsTest, TheSharedArtCoversEveryElementAndEssence) {
    const UIData& art = *DataManager::Instance()->uiData;
    for (const ElementType element : EnumValues<ElementType>())
        if (element < ElementType::Error)
            EXPECT_TRUE(art.GetPetPicture(element) && art.GetElementButtonPicture(element)
                        && art.GetElementWhitePicture(element));
    for (const KorvCurrencies currency : EnumValues<KorvCurrencies>())
        if (EnumName(currency).ends_with("Essence"))
            EXPECT_TRUE(art.GetEssencePicture(currency));
    EXPECT_ANY_THROW(art.GetEssencePicture(KorvCurrencies::Gem));
}

} // namespace
