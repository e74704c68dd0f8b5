/*
 * Drives the camera rig through short scripted scenes and measures where its targets land in the
 * picture and how far the camera travels per frame. The fixture loads three objects to look at,
 * the rig following Hero and a second virtual camera on Gate, then runs one frame so that the rig
 * is in place. Each test changes a target or a virtual camera, steps time on and asks IsCentered
 * or LongestStepWithin.
 */
#include "engine/render/CameraRig.h"

#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace {

class CameraRigTest : public EngineTest {
protected:
    CameraRigTest() {
        LoadScene(R"(
- {name: Hero, position: [5, 0, 5]}
- {name: Mill, position: [45, 0, 5]}
- {name: Gate, position: [-35, 0, 5]}
- {name: Rig, prefab: prefabs/CameraRig, with: {follow: Hero}}
- {name: GateCamera, rotation: [30, 90, 0], VirtualCamera: {follow: Gate, priority: 0}}
)");
        Step();
    }

    /// From the middle of the picture, as shares of it.
    static Vec2 OffCenter(std::string_view name) {
        // Aims one unit above the object's position, the point that the rig centres on. The
        // viewport runs from 0 to 1, so after taking off 0.5 the middle is zero and an edge is
        // 0.5.
        return Vec2(Camera::Main()->WorldToViewport(Object(name)->Position() + Math::up)) - 0.5f;
    }
    static bool IsCentered(std::string_view name) { return glm::length(OffCenter(name)) < 0.002f; }

    /// The longest way that the camera goes in one frame.
    float LongestStepWithin(float seconds) {
        float longest = 0;
        for (float time = 0; time < seconds; time += frameTime) {
            const Vec3 before = Object("Camera")->Position();
            Step();
            longest = std::max(longest, glm::distance(before, Object("Camera")->Position()));
        }
        return longest;
    }
};

TEST_F(CameraRigTest, ARunningTargetLeadsButStaysInTheSoftZone) {
    EXPECT_TRUE(IsCentered("Hero"));
    for (const float width : {0.1f, 0.2f}) {
        Get<VirtualCamera>("DefaultCamera")->SetSoftZone({width, 0.05f});
        for (int i = 0; i < 30; ++i) {
            Object("Hero")->SetPosition(Object("Hero")->Position() + Math::right * 0.4f);
            Step();
        }
        // The zone's width counts both sides of the middle, so 0.1 lets the runner lead by 0.05
        // and 0.2 by 0.1.
        EXPECT_NEAR(OffCenter("Hero").x, width / 2, 0.001f);
    }
    Get<VirtualCamera>("DefaultCamera")->SetDistance(42);
    Run(2);
    EXPECT_TRUE(IsCentered("Hero"));
    EXPECT_NEAR(glm::distance(Object("Camera")->Position(), Object("Hero")->Position() + Math::up), 42, 0.01f);
}

TEST_F(CameraRigTest, BlendsByPriorityWhileGameTimeIsStopped) {
    // With the scale at zero, the blends below can only advance on time that ignores it.
    Time::SetScale(0);
    const float blendTime = Get<CameraRig>("Camera")->BlendTime();
    Get<VirtualCamera>("FocusCamera")->SetFollow(Object("Mill"));
    Get<VirtualCamera>("FocusCamera")->SetEnabled(true);
    Run(blendTime / 2);
    // Half way between Hero at x 5 and Mill at x 45.
    EXPECT_NEAR(Object("Camera")->Position().x, 25, 2.5f);
    Run(blendTime / 2 + frameTime);
    EXPECT_TRUE(IsCentered("Mill"));

    Get<VirtualCamera>("GateCamera")->SetPriority(2);
    Run(blendTime + frameTime);
    EXPECT_TRUE(IsCentered("Gate"));

    Object("GateCamera")->Destroy();
    Run(blendTime / 2);
    // Falls in the middle of the blend from Gate back to Mill, so the last blend has to start from
    // a point between cameras.
    Get<VirtualCamera>("FocusCamera")->SetEnabled(false);
    EXPECT_LT(LongestStepWithin(blendTime + frameTime), 4) << "an interrupted blend goes on from where it was";
    EXPECT_TRUE(IsCentered("Hero"));
}

TEST_F(CameraRigTest, GlidesToANewTargetAndAfterALeapUnlessCut) {
    Get<VirtualCamera>("DefaultCamera")->SetFollow(Object("Mill"));
    // Mill is 40 units from Hero, so a cut would show as one step of about 40.
    EXPECT_LT(LongestStepWithin(1.1f), 2.5f);
    EXPECT_TRUE(IsCentered("Mill"));

    Object("Mill")->SetPosition({5, 0, 5});
    EXPECT_LT(LongestStepWithin(1.1f), 2.5f);
    EXPECT_TRUE(IsCentered("Mill"));

    Object("Mill")->SetPosition({200, 0, 5});
    Get<CameraRig>("Camera")->Cut();
    Step();
    EXPECT_TRUE(IsCentered("Mill"));

    Object("Mill")->Destroy();
    // Without its target the camera must stay where it is.
    EXPECT_LT(LongestStepWithin(0.5f), 0.001f);
}

TEST_F(CameraRigTest, EveryShapeOfScreenShowsTheGroundAroundTheTarget) {
    for (const glm::ivec2 size : {glm::ivec2(540, 960), {1080, 2400}, {1024, 768}, {2400, 1080}}) {
        Display::Resize(size);
        Step();
        for (const Vec3 way : {Vec3(6.5f, 0, 0), Vec3(0, 0, 8), Vec3(0, 0, -8)}) {
            Object("Mill")->SetPosition(Object("Hero")->Position() + way);
            const Vec2 off = glm::abs(OffCenter("Mill"));
            EXPECT_LT(std::max(off.x, off.y), 0.5f) << size.x << " by " << size.y;
        }
    }
}

} // namespace
