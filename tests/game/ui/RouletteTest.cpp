/*
 * Lays out a bar of stripes from their shares and sends a pointer across it to a given winner. A
 * test loads the bar, sets its stripes and only then starts a run, whose callback adds to a
 * counter that the checks read. Small fixed steps move the pointer, so its place can be read at an
 * exact moment.
 */
#include "engine/base/Random.h"
#include "game/ui/roulette/VariationStripes.h"
#include "support/WidgetTest.h"

namespace {

using testing::FloatNear;

/// A bar of 600 by 60, with gaps of 10.
class RouletteTest : public WidgetTest {
protected:
    void Load(std::string_view settings = {}) {
        roulette = Show<VariationStripes>(fmt::format(
            "prefab: windows/roulette/Roulette, Rect: {{width: 612, height: 72}}, VariationStripes: {{{}}}, "
            "overrides: {{Stripes: {{Row: {{spacing: 10}}}}}}",
            settings));
        // With the random value held at 0.5, the pointer aims at the middle of the winning stripe.
        Random::Inject([] { return 0.5; });
    }

    void LayOut(const std::vector<float>& fractions) {
        std::vector<StripeData> data;
        // Stripes are named by their index, so the texts on the bar and the chosen stripe's name
        // tell which one it is.
        for (const float fraction : fractions)
            data.push_back({Color(), std::to_string(data.size()), fraction});
        roulette->SetData(data);
    }

    void Start(int winner, bool skipAnimation = false) {
        roulette->StartPointer(winner, skipAnimation, {roulette, [this] { ++results; }});
    }

    /// Where its own motion has taken it just before that time is up.
    float PointerAfter(int seconds) {
        // Stops one step short: 3 seconds make 299 steps of 0.01, or 2.99 seconds, when the run
        // has not reported yet.
        Step(100 * seconds - 1, 0.01f);
        return Get<Rect>("Pointer")->Offset().x;
    }

    Ref<VariationStripes> roulette;
    int results = 0;
};

TEST_F(RouletteTest, StripesAndGapsFillTheBarAndNarrowOnesDropTheirNames) {
    Load();
    LayOut({0.5f, 0.3f, 0.14f, 0.06f});
    Step();
    std::vector<float> widths;
    for (const Ref<Stripe>& stripe : Object("Stripes")->GetAllInChildren<Stripe>())
        widths.push_back(stripe->GetRect().Width());
    // Three gaps take 30, shared equally by four stripes: each gives up 7.5, so the first is 0.5 *
    // 600 - 7.5 = 292.5.
    EXPECT_THAT(widths, testing::Pointwise(FloatNear(0.01f), {292.5f, 172.5f, 76.5f, 28.5f}));
    EXPECT_EQ(VisibleTexts(), (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(RouletteTest, ThePointerBouncesToTheWinnerWhateverWasLaidOutBefore) {
    Load();
    LayOut({0.1f, 0.1f, 0.1f, 0.4f, 0.3f});
    LayOut({0.5f, 0.3f, 0.2f});
    Start(1);
    // The winner spans 0.5 to 0.8 of the bar, so its middle is 0.65 * 600 = 390. By the shares
    // laid out first it would be 90.
    EXPECT_NEAR(PointerAfter(3), 390, 1);
    EXPECT_EQ(results, 0);
    Run(0.4);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(Audio::TimesPlayed("variationstripes"), 4) << "the start, two edges out and one back";
    EXPECT_EQ(Get<Stripe>("Chosen")->Name(), "1");
    EXPECT_EQ(Get<Rect>("Chosen")->ScreenBounds(), Get<Rect>("Bar")->ScreenBounds());
}

TEST_F(RouletteTest, WithoutBouncingItWraps) {
    Load("isBouncing: false");
    LayOut({0.5f, 0.3f, 0.2f});
    Start(0);
    EXPECT_NEAR(PointerAfter(3), 150, 1);
}

TEST_F(RouletteTest, EachRunReportsOnceHoweverItEnds) {
    Load();
    LayOut({0.5f, 0.5f});
    Start(1, true);
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(IsVisible("Chosen"));

    Start(0);
    Run(1);
    EXPECT_EQ(results, 1) << "the skipped run's overlay must not report for this one";
    // Clearing a run that is under way reports it at once, and a second clear has nothing left to
    // report.
    roulette->Clear();
    EXPECT_EQ(results, 2);
    roulette->Clear();
    Run(4);
    EXPECT_EQ(results, 2);
    EXPECT_FALSE(IsVisible("Chosen") || IsVisible("Pointer"));
    EXPECT_THROW(Start(2), std::out_of_range);
}

} // namespace
