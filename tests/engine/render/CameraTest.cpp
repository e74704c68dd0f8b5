/*
 * Checks the camera's mapping between world and screen, and the component that reports whether an
 * object's models are in view. The mapping tests place an eye 10 units up, looking straight down,
 * and compare points before and after a change. The visibility test collects the reports of one
 * event and takes them out after each change.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Display.h"
#include "engine/render/RendererVisibility.h"
#include "support/EngineTest.h"

using testing::ElementsAre;

namespace {

using CameraTest = EngineTest;

TEST_F(CameraTest, ScreenPointsRunFromTheBottomLeftAndRaysLeadBack) {
    LoadScene("- {name: Eye, position: [0, 10, 0], rotation: [90, 0, 0], Camera: {fieldOfView: 90}}");
    Display::Resize({400, 200});
    const Ref<Camera> camera = Camera::Main();

    // At a depth of 10 a 90 degree view reaches 10 units up from its middle, which are 100 pixels
    // here, so one unit is 10 pixels. That gives x 200 + 100, y 100 + 50 and the depth as z.
    EXPECT_LT(glm::distance(camera->WorldToScreen({10, 0, 5}), Vec3(300, 150, 10)), 0.01);
    // A point above an eye that looks down lies behind it, which a negative depth tells.
    EXPECT_LT(camera->WorldToScreen({0, 12, 0}).z, 0);
    // From (0, 10, 0) to (10, 0, 5) is the root of 100 + 100 + 25, which is 15.
    EXPECT_LT(glm::distance(camera->ScreenToRay({300, 150}).At(15), Vec3(10, 0, 5)), 0.01);
}

// The view is kept between calls, so each way of changing it must show at once.
TEST_F(CameraTest, ScreenPointsFollowTheCameraItsParentItsLensAndTheScreen) {
    LoadScene("- {name: Rig, children: [{name: Eye, position: [0, 10, 0], rotation: [90, 0, 0], Camera: {}}]}");
    Display::Resize({400, 200});
    const Ref<Camera> camera = Camera::Main();
    const Vec3 point{3, 0, 2};
    Vec3 seen = camera->WorldToScreen(point);
    const auto changes = [&] {
        const Vec3 now = camera->WorldToScreen(point);
        // The exchange stores the new point and hands back the old one, so each call compares with
        // the call before it.
        return glm::distance(std::exchange(seen, now), now) > 0.01f;
    };

    EXPECT_FALSE(changes());
    Object("Rig")->SetPosition({1, 0, 0});
    EXPECT_TRUE(changes()) << "the parent moved";
    Object("Rig/Eye")->SetRotation(Math::FromEuler({80, 0, 0}));
    EXPECT_TRUE(changes()) << "the camera turned";
    camera->SetFieldOfView(60);
    EXPECT_TRUE(changes()) << "the lens widened";
    Display::Resize({200, 400});
    EXPECT_TRUE(changes()) << "the screen turned";
}

TEST_F(CameraTest, VisibilityStartsFalseAndReportsEachChangeOnce) {
    LoadScene(R"(
- {name: Eye, position: [0, 0, -10], Camera: {hiddenLayers: [Hidden]}}
- name: Beast
  RendererVisibility:
  children: [{name: Tail, position: [-4, 0, 0], ModelRenderer: {model: {box: 1}}}]
)");
    const Ref<SceneObject> beast = Object("Beast");
    const auto visibility = beast->Require<RendererVisibility>();
    std::vector<bool> reports;
    visibility->VisibilityChanged.Subscribe(Lifetime::OfRun(), [&](bool isVisible) { reports.push_back(isVisible); });
    const auto reportsAfter = [&](auto change) {
        change();
        Step(2);
        return std::exchange(reports, {});
    };

    // The tail starts 4 units to the side, out of view, and that first state is not reported.
    EXPECT_THAT(reportsAfter([] {}), ElementsAre());
    EXPECT_THAT(reportsAfter([&] { beast->SetPosition({4, 0, 0}); }), ElementsAre(true));
    EXPECT_THAT(reportsAfter([&] { beast->SetLayer("Hidden"); }), ElementsAre(false));
    EXPECT_THAT(reportsAfter([&] { beast->SetLayer("Default"); }), ElementsAre(true));
    EXPECT_THAT(reportsAfter([&] { beast->SetActive(false); }), ElementsAre(false));
    EXPECT_THAT(reportsAfter([&] { beast->SetActive(true); }), ElementsAre(true));
    EXPECT_THAT(reportsAfter([&] { Object("Eye")->SetPosition({0, 0, 10}); }), ElementsAre(false));
    // The eye has its back to the beast, so the state set here by hand is what gets reported;
    // turning up the real view afterwards changes nothing and stays silent.
    EXPECT_THAT(reportsAfter([&] { visibility->TrySetVisibilityState(true); }), ElementsAre(true));
    EXPECT_THAT(reportsAfter([&] { Object("Eye")->SetPosition({0, 0, -10}); }), ElementsAre());
    EXPECT_THAT(reportsAfter([&] { beast->Destroy(); }), ElementsAre(false));
}

} // namespace
