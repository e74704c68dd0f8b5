/*
 * Checks two world effects by stepping time by hand: gain texts that rise over a canvas, and a
 * line drawn from an enemy to its target. The gain tests load a formatter with a hidden prototype
 * label, push amounts through the static Push and then read back the labels found in the scene.
 * Steps are 0.125 s long, so the expected heights hold for those exact counts of steps.
 */
#include "engine/effects/Lines.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "game/ui/effects/BezierLineFollower.h"
#include "game/ui/effects/ResourceTextFlowFormatter.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class GainTextsTest : public EngineTest {
protected:
    // The amounts run from 1 up to the number of gains and are pushed before a step is taken, so a
    // text's number also tells its place in the queue.
    void LoadAndPush(std::string_view mode, int gains) {
        LoadScene(fmt::format(R"(
- name: Gains
  Canvas:
  ResourceTextFlowFormatter: {{uiSpace: ., resourceTextPrototype: Gain, queueMode: {}}}
  children: [{{name: Gain, active: false, Rect: {{size: 200}}, Label: }}]
)",
                              mode));
        for (int amount = 1; amount <= gains; ++amount)
            ResourceTextFlowFormatter::Push(Currency::Food, amount, "");
    }

    /// Each text's amount and height.
    static std::vector<std::string> Lines() {
        // Two characters keep the sign and one digit, as in "+1", and drop the currency sprite, so
        // a test may push amounts up to 9 at most.
        std::vector<std::string> lines;
        for (const Ref<Label>& label : Scenes::FindAll<Label>())
            lines.push_back(
                fmt::format("{} at {}", label->Text().substr(0, 2), std::lround(label->GetRect().Offset().y)));
        return lines;
    }
};

TEST_F(GainTextsTest, LeaveOneASecondWhileTheRestWaitEvenWhenTheGameIsStopped) {
    Time::SetScale(0);
    LoadAndPush("SequentialFill", 5);
    Step(3, 0.125f);
    // Five were pushed but three show: the other two wait for a free place.
    EXPECT_THAT(Lines(), ElementsAre("+1 at 0", "+2 at -28", "+3 at -56"));
    Step(3, 0.125f);
    EXPECT_THAT(Lines(), ElementsAre("+1 at 47", "+2 at -28", "+3 at -56"));
    // At 0.75 s the leading text, "+1", has risen to 47 and is half faded.
    EXPECT_NEAR(Scenes::FindFirst<Label>()->Alpha(), 0.5, 0.01);
    Step(4, 0.125f);
    EXPECT_THAT(Lines(), ElementsAre("+2 at 0", "+3 at -28", "+4 at -56"));
    // This makes 41 steps, or 5.125 s, enough for five texts that leave a second apart. Time that
    // followed the zero scale would leave them all standing.
    Step(31, 0.125f);
    EXPECT_THAT(Lines(), ElementsAre());

    ResourceTextFlowFormatter::Push(Currency::Gold, 1500, "", true);
    EXPECT_EQ(Scenes::FindFirst<Label>()->Text(), R"(<color=#FFAA00>+1.5K<sprite="GoldIngot" index=0></color>)");
}

TEST_F(GainTextsTest, PushedAtOnceTheOldestMakesWay) {
    LoadAndPush("ImmediatePush", 4);
    Step(2, 0.125f);
    EXPECT_THAT(Lines(), ElementsAre("+1 at 103", "+2 at 56", "+3 at 28", "+4 at 0"));
    // After 0.625 s the first text is gone and three are left.
    Step(3, 0.125f);
    EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(GainTextsTest, StandBesideTheHeroOrByTheMiddleWhenTheCameraLooksAway) {
    LoadScene(R"(
- {name: Eye, position: [0, 10, 0], rotation: [90, 0, 0], Camera: {fieldOfView: 90}}
- {name: Hero}
- name: Gains
  Canvas:
  ResourceTextFlowFormatter: {player: Hero, uiSpace: ., resourceTextPrototype: Gain, queueMode: ImmediatePush}
  children: [{name: Gain, active: false, Rect: {size: 200}, Label: }]
)");
    const auto pushedAt = [this](Vec3 place) {
        Scenes::FindObject("Hero")->SetPosition(place);
        ResourceTextFlowFormatter::Push(Currency::Food, 1, "");
        Step(1, 0.125f);
        return Scenes::FindAll<Label>().back()->GetRect().Offset();
    };
    // The camera hangs 10 m up, looks straight down and sees 90 degrees, so a hero 500 m to the
    // side is far out of view.
    const Vec2 away = pushedAt(Vec3(500, 0, 0));
    EXPECT_TRUE(Screen::Bounds().Contains(away)) << away.x << ", " << away.y;
    const Vec2 near = pushedAt(Vec3(2, 0, 0));
    EXPECT_GT(near.x, away.x + 100) << "beside the hero, two metres right of the middle";
}

using BezierLineFollowerTest = EngineTest;

TEST_F(BezierLineFollowerTest, EndsAMetreAboveItsTargetAtAnyScale) {
    LoadScene(R"(
- {name: Line, prefab: prefabs/enemies/parts/AuraLine, scale: 2, BezierLineFollower: {followTarget: /Target}}
- {name: Target, position: [6, -1, 0]}
)");
    Step();
    // The target stands at height -1, so a metre above it is height 0. The line's scale of 2 must
    // not stretch that offset.
    EXPECT_LT(glm::distance(Get<LineRenderer>("Line")->PointAt(1), Vec3(6, 0, 0)), 0.01);
    EXPECT_FLOAT_EQ(Get<LineRenderer>("Line")->TextureScale(), 1.5f);
}

} // namespace
