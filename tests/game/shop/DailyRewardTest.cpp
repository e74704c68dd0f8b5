#include "engine/platform/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/shop/daily/DailyRewardWindow.h"
#include "game/ui/windows/AWindow.h"
#include "support/OffersTest.h"

#include <fmt/format.h>

using enum KorvCurrencies;
using testing::Contains;

namespace {

class DailyRewardTest : public OffersTest {
protected:
    static DailyRewardWindow& Window() { return *DailyRewardWindow::Instance(); }
    static bool CanClaim() { return Get<Button>("DailyRewardWindow/Claim")->IsInteractable(); }
    static int Count() { return Preferences::GetInt("daily_reward_count"); }
};

TEST_F(DailyRewardTest, ClaimsOncePerUtcDayAndWalksThroughTheCurrencies) {
    Play("wait-visible DailyRewardButton/Badge\ntap DailyRewardButton\nwait-visible DailyRewardWindow");
    ASSERT_EQ(Window().OfferedCurrency(), UniversalGen2);
    const int amount = Window().OfferedAmount();
    EXPECT_THAT(amount, testing::AllOf(testing::Ge(2), testing::Le(14)));
    // The large picture names the currency; its number stands alone.
    EXPECT_THAT(VisibleTexts("DailyRewardWindow/Reward/Value"), testing::ElementsAre(std::to_string(amount)));
    const double before = Held(UniversalGen2);
    Play("tap DailyRewardWindow/Claim\nwait-visible RewardWindow");
    EXPECT_EQ(Held(UniversalGen2), before + amount);
    CollectRewards();
    EXPECT_FALSE(CanClaim());
    EXPECT_EQ(Window().OfferedCurrency(), ScorchCoin);
    Play("expect-text \"Come back in: 11h 59m\" DailyRewardWindow/Timer\nwait-hidden DailyRewardButton/Badge");
    EXPECT_EQ(DailyRewardWindow::TimerText(3 * 3600 + 5 * 60 + 59), "Come back in: 03h 05m");

    // Still locked later that day, open from midnight UTC.
    Relaunch(11 * Clock::hour);
    Run(1.1);
    EXPECT_FALSE(CanClaim());
    Clock::Shift(Clock::hour - 11 * Clock::second);
    Run(1.1);
    EXPECT_FALSE(CanClaim());
    Clock::Shift(10 * Clock::second);
    Run(1.1);
    EXPECT_TRUE(CanClaim());
    EXPECT_EQ(Window().OfferedCurrency(), ScorchCoin);
}

TEST_F(DailyRewardTest, EachGiftFliesBesideTheWindowAndTheCoinsListShowsItOnceTheWindowCloses) {
    // The coins list sits at the left of the display, where a wide window has its words: a narrow and a tall screen,
    // and a wide one whose window leaves it clear; a window as wide as the screen leaves room only above or below.
    struct Case {
        glm::ivec2 size;
        bool isScreenWide;
    };
    for (const auto& [size, isScreenWide] :
         {Case{{540, 960}, false}, Case{{1080, 2400}, false}, Case{{1280, 720}, false}, Case{{540, 960}, true}}) {
        SCOPED_TRACE(fmt::format("{} x {}{}", size.x, size.y, isScreenWide ? ", screen-wide" : ""));
        Display::Resize(size);
        Clock::Shift(Clock::day);
        Run(1.1);
        const KorvCurrencies currency = Window().OfferedCurrency();
        Play("tap DailyRewardButton\nwait-settled DailyRewardWindow");
        Rect& frameRect = *Object("DailyRewardWindow/Frame")->Require<Rect>();
        const float width = frameRect.Width();
        if (isScreenWide)
            frameRect.SetWidth(4 * size.x);
        Play("tap DailyRewardWindow/Claim\nwait-visible RewardWindow/Collect\ntap RewardWindow/Collect");
        // The display is hidden behind the window, so the gift flies to a stand-in for the list's button.
        const Ref<Image> standIn = Object("ResourcesButtonOverlay")->Require<Image>();
        ASSERT_TRUE(RunUntil([&] { return standIn->IsEnabled(); }, 2));
        EXPECT_EQ(standIn->GetSprite().Name(), EnumName(currency)) << "the stand-in wears another coin than the list's";
        const Box2 frame = frameRect.ScreenBounds();
        const Box2 landing = standIn->Object().Require<Rect>()->ScreenBounds();
        EXPECT_TRUE(landing.Intersection(frame).IsEmpty()) << "the stand-in covers the window";
        EXPECT_TRUE(landing.Intersection(Screen::Bounds().Grown(1)) == landing) << "the stand-in leaves the screen";
        EXPECT_TRUE(RunUntil([&] { return !standIn->IsEnabled(); }, 3));

        frameRect.SetWidth(width);
        Play("tap DailyRewardWindow/Close\nwait 1");
        EXPECT_THAT(VisibleTexts("CoinsList/Panel"),
                    Contains(fmt::format("{}[{}]", Held(currency), EnumName(currency))));
    }
}

// The window's card is smaller than the reward window's, and its coin must still stand clear above its number.
TEST_F(DailyRewardTest, TheGiftsPictureStandsClearAboveItsAmount) {
    // On the screen, in canvas units: the lowest edge of the picture, and the top of the digits.
    const auto inkEdge = [](const char* path, bool isPicture) {
        Label& label = *Get<Label>(path);
        const Vec2 origin = label.Object().Require<Rect>()->Bounds().At({0, 1});
        std::optional<float> edge;
        for (const TextLayout::Piece& piece : label.Typeset().Pieces()) {
            if (piece.size <= 0 || bool(piece.sprite) != isPicture)
                continue;
            const Vec2 point = origin + piece.position + Vec2(0, isPicture ? 0 : piece.size * 0.7f);
            const float y = Screen::BoxAround({point, point}, label.Object(), false).min.y;
            edge = !edge ? y : isPicture ? std::min(*edge, y) : std::max(*edge, y);
        }
        return edge;
    };
    Play("tap DailyRewardButton\nwait-settled DailyRewardWindow");
    for (const glm::ivec2 size : {glm::ivec2{540, 960}, {1080, 2400}, {1280, 720}}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        Run(0.5);
        const std::optional<float> picture = inkEdge("DailyRewardWindow/Reward/Type", true);
        const std::optional<float> amount = inkEdge("DailyRewardWindow/Reward/Value", false);
        ASSERT_TRUE(picture && amount);
        EXPECT_GT(*picture, *amount + 10) << "clear by more than the digits' outline";
    }
}

TEST_F(DailyRewardTest, ADamagedTimerOpensOrHoldsTheClaimWithoutOverflowing) {
    for (const auto& [saved, open] : {std::pair{"-9223372036854775808", true}, {"9223372036854775807", false}}) {
        Preferences::SetString("daily_reward_timer", saved);
        Relaunch();
        Run(1.1);
        EXPECT_EQ(CanClaim(), open) << saved;
    }
}

TEST_F(DailyRewardTest, TheThirtySecondClaimStartsTheTurnAgain) {
    Preferences::SetInt("daily_reward_count", 31);
    Relaunch();
    ASSERT_EQ(Window().OfferedCurrency(), BreederBoost);
    Window().Open();
    Play("tap DailyRewardWindow/Claim");
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Window().OfferedCurrency(), UniversalGen2);
    // A fresh turn may be claimed at once, until the timer is next checked.
    Relaunch();
    EXPECT_TRUE(CanClaim());
    Run(1.1);
    EXPECT_FALSE(CanClaim());
}

TEST_F(DailyRewardTest, AKillAfterAnyCommitOfAClaimKeepsTheRewardAndTheLockTogether) {
    Clock::Shift(Clock::day);
    Run(1.1);
    ASSERT_TRUE(CanClaim());
    const KorvCurrencies currency = Window().OfferedCurrency();
    const double before = Held(currency);
    const int count = Count();
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Get<Button>("DailyRewardWindow/Claim")->Clicked.Raise();
    Run(1);
    CollectRewards();
    Step();
    const double amount = Held(currency) - before;
    ASSERT_GT(amount, 0);
    ASSERT_GE(remains.size(), 1u);

    RelaunchFromRemains([&] {
        CollectRewards();
        const bool isClaimed = Count() == count + 1;
        EXPECT_EQ(Held(currency) - before, isClaimed ? amount : 0);
        Run(1.1);
        EXPECT_EQ(CanClaim(), !isClaimed);
    });
}

} // namespace
