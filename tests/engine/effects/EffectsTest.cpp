/*
 * Checks particle effects, lines, trails, billboards, damage numbers and videos. EffectsTest looks
 * at lifetimes, clocks and texts, while DrawnEffectsTest adds a camera from above so that ColorAt
 * can read the pixel at a point on the ground. The tests load a small scene, move time on with Run
 * or Step, and compare counts, colours or whether a reference still holds. Several set the time
 * scale to 0 to tell real time from game time.
 */
#include "engine/base/Random.h"
#include "engine/effects/DamageNumber.h"
#include "engine/effects/Lines.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/VideoPlayer.h"
#include "engine/render/Camera.h"
#include "support/DrawingTest.h"
#include "support/Interface.h"

namespace {

using EffectsTest = EngineTest;

/// Looks straight down on a black ground: 10 pixels to the metre.
class DrawnEffectsTest : public DrawingTest {
protected:
    // From 120 metres up, 11.42 degrees take in 2 * 120 * tan(5.71°), about 24 metres, so the view
    // reaches some 12 metres from the origin each way. Positions in the tests depend on this: x =
    // 10 is in sight and x = 500 is not.
    DrawnEffectsTest() {
        LoadScene(R"(
- {name: Eye, position: [0, 120, 0], rotation: [90, 0, 0], Camera: {fieldOfView: 11.42, background: "#000000"}}
)");
    }

    static std::string ColorAt(float x, float z) {
        const glm::ivec2 point(Camera::Main()->WorldToScreen({x, 0, z}));
        // Screen points count upward from the bottom but captured rows run downward from the top,
        // so the row is turned over.
        return Hex(Renderer::Capture().pixels.at((screenSide - 1 - point.y) * screenSide + point.x));
    }
};

TEST_F(EffectsTest, HeadlessAnEffectMakesNoParticlesButEndsOnTimeOnItsOwnClock) {
    LoadScene(R"(
- name: OnGameTime
  ParticleEffect: {autoPlay: true, destroyWhenDone: true, duration: 0.5, emitters: [{sprite: Disc, rate: 30, life: 1}]}
- name: OnRealTime
  ParticleEffect: {autoPlay: true, destroyWhenDone: true, clock: Real, emitters: [{sprite: Disc, burst: 5, life: 1}]}
- name: Loop
  ParticleEffect: {autoPlay: true, destroyWhenDone: true, loop: true, emitters: [{sprite: Disc, rate: 30, life: 1}]}
)");
    const auto game = Get<ParticleEffect>("OnGameTime"), real = Get<ParticleEffect>("OnRealTime");
    const auto loop = Get<ParticleEffect>("Loop");
    // Game time stands still from here, so only the effect on the real clock can end: its burst
    // lives 1 second, and it is still there at 0.9 and gone at 1.9.
    Time::SetScale(0);
    Run(0.9);
    EXPECT_EQ(real->ParticleCount(), 0);
    Run(1);
    EXPECT_FALSE(real);

    Time::SetScale(1);
    // 0.5 seconds of emitting plus 1 of particle life make 1.5 seconds, so the effect is there at
    // 1.4 and gone at 1.7.
    Run(1.4);
    EXPECT_TRUE(game->IsPlaying());
    Run(0.3);
    EXPECT_FALSE(game);

    // A loop ends only when told to, and its object then stays for the 1 second that the last
    // particles would live.
    loop->Stop();
    Run(0.9);
    EXPECT_FALSE(loop->IsPlaying());
    Run(0.3);
    EXPECT_FALSE(loop);
}

TEST_F(DrawnEffectsTest, BurstsAndStreamsMakeTheirParticlesWithoutTheGamesChance) {
    // Effects must use a random source of their own, or showing them would change the game's
    // sequence; any draw from this one fails the test.
    Random::Inject([] {
        ADD_FAILURE() << "an effect drew from the game's random source";
        return 0.0;
    });
    LoadScene(R"(
- {name: Burst, ParticleEffect: {emitters: [{sprite: Disc, burst: 5, delay: 0.2, life: 2, speed: [1, 2]}]}}
- {name: Stream, ParticleEffect: {autoPlay: true, loop: true, emitters: [{sprite: Disc, rate: 10, life: 1}]}}
- {name: Dust, ParticleEffect: {autoPlay: true, loop: true, emitters: [{sprite: Disc, perMetre: 2, life: 9}]}}
)");
    const auto burst = Get<ParticleEffect>("Burst"), stream = Get<ParticleEffect>("Stream");
    burst->Play();
    Run(0.1);
    EXPECT_EQ(burst->ParticleCount(), 0);
    Run(0.5);
    // The second Play comes at 0.6 seconds, while the first burst, which began at 0.2 and lives 2,
    // is still in the air. It must add its 5 without clearing those.
    burst->Play();
    Run(0.6);
    EXPECT_EQ(burst->ParticleCount(), 10);
    // 10 a second living 1 second level off at 10; the margin covers particles born or gone at the
    // edge of a frame.
    EXPECT_NEAR(stream->ParticleCount(), 10, 1);

    stream->Stop();
    Run(0.5);
    EXPECT_NEAR(stream->ParticleCount(), 5, 1);
    // Switching the object off drops its particles, and switching it on starts the effect anew
    // because of autoPlay, even after Stop.
    Object("Stream")->SetActive(false);
    Object("Stream")->SetActive(true);
    EXPECT_EQ(stream->ParticleCount(), 0);
    EXPECT_TRUE(stream->IsPlaying());

    // Walking 2 metres at 2 per metre makes 4. The leap of 8 metres would make 16 more but counts
    // as a jump and adds none.
    for (const auto& [x, count] : {std::pair(2.f, 4), {10.f, 4}, {500.f, 0}}) {
        Object("Dust")->SetPosition({x, 0, 0});
        Step();
        EXPECT_EQ(Get<ParticleEffect>("Dust")->ParticleCount(), count) << "walking, leaping, out of sight: " << x;
    }
}

TEST_F(DrawnEffectsTest, AForceFieldSwallowsOnlyParticlesWithinItsRange) {
    LoadScene(R"(
- {name: Field, position: [6, 0, 0], ForceField: {endRange: 5}}
- {name: Blood, ParticleEffect: {autoPlay: true, forceField: Field, emitters: [{sprite: Disc, burst: 5, life: 9}]}}
)");
    Run(1.5);
    EXPECT_EQ(Get<ParticleEffect>("Blood")->ParticleCount(), 5);
    // The field stands 6 metres from the effect, so a range of 5 falls short and 9 covers it. By
    // then the particles have lived 3 of their 9 seconds, so it is the field that ends them.
    Get<ForceField>("Field")->SetEndRange(9);
    Run(1.5);
    EXPECT_EQ(Get<ParticleEffect>("Blood")->ParticleCount(), 0);
}

TEST_F(DrawnEffectsTest, AllKindsAreDrawnInTheirPlacesAndColorsInOneCall) {
    // Draws the scene without effects, to learn how many calls it takes by itself; all the effects
    // together may add one.
    Renderer::Capture();
    const int callsWithout = Renderer::Stats().drawCalls;
    LoadScene(R"(
- {name: Puff, position: [-8, 0, 8], ParticleEffect: {autoPlay: true, emitters: [{sprite: Disc, burst: 1, size: 3, life: 9}]}}
- {name: Sign, position: [8, 0, 8], Billboard: {sprite: Disc, size: 3, color: "#00FF00"}}
- {name: Beam, LineRenderer: {points: [[-9, 0, -9], [9, 0, -9]], width: 1, color: "#0000FF"}}
- {name: Comet, position: [-9, 0, -5], Trail: {width: 2, life: 1, color: "#FFFF00"}}
- name: Arc
  LineRenderer: {curve: [A, B, C, D], width: 1, color: "#FF00FF"}
  children:
    - {name: A, position: [-4, 0, 0]}
    - {name: B, position: [-4, 0, 8]}
    - {name: C, position: [4, 0, 8]}
    - {name: D, position: [4, 0, 0]}
)");
    Get<ParticleEffect>("Puff")->SetStartColor({1, 0, 0});
    // A trail grows from movement, so the object is led along in steps instead of being placed at
    // the end.
    for (int x = -9; x <= 0; x += 3) {
        Object("Comet")->SetPosition({x, 0, -5});
        Step();
    }
    EXPECT_EQ(ColorAt(-8, 8), "FF0000");
    EXPECT_EQ(ColorAt(8, 8), "00FF00");
    EXPECT_EQ(ColorAt(5, -9), "0000FF");
    EXPECT_EQ(ColorAt(-1, -5), "FFFF00");
    // The arc is a cubic curve through its control points' pull: at its middle z is 3/4 of 8,
    // which is 6, and x is 0. The straight line from A to D stays black.
    EXPECT_EQ(ColorAt(0, 6), "FF00FF");
    EXPECT_EQ(ColorAt(0, 0), "000000");
    EXPECT_EQ(Renderer::Stats().drawCalls, callsWithout + 1);

    Run(1.1);
    EXPECT_EQ(ColorAt(-1, -5), "000000") << "a trail fades behind an object that has stopped";
}

TEST_F(EffectsTest, ADamageNumberShowsItsTextFloatsUpAndGoesEvenWhileGameTimeIsStopped) {
    LoadScene("- {name: Eye, position: [0, 2, -30], Camera: }");
    Time::SetScale(0);
    const Prefab<DamageNumber> prefab("prefabs/effects/DamageNumber");
    const auto plain = DamageNumber::Spawn(prefab, {0, 2, 0}, "14");
    const auto critical = DamageNumber::Spawn(prefab, {0, 2, 0}, "28");
    critical->Append("<sprite=\"CritSign\" index=0>");
    critical->SetScale(1.35f);
    // Game time is stopped, so rising and vanishing must go by real time.
    Run(0.4);
    EXPECT_THAT(VisibleTexts(), testing::UnorderedElementsAre("14", "28[CritSign]"));
    EXPECT_GT(plain->Object().Position().y, 3);
    // Both were spawned at the same place and have to drift apart to stay readable.
    EXPECT_GT(glm::distance(plain->Object().Position(), critical->Object().Position()), 0.5f);
    EXPECT_FLOAT_EQ(critical->Object().LocalScale().x, plain->Object().LocalScale().x * 1.35f);
    Run(1);
    EXPECT_FALSE(plain || critical);
}

TEST_F(DrawnEffectsTest, AVideoHoldsAThumbnailThenPlaysAndLoopsOnRealTime) {
    // Two drawn frames with one in-between after each make four pictures: 0 with the disc low, 1
    // in the middle, 2 high, and 3 in the middle on the way back to 0.
    AddAsset("data/Flag", R"(
type: VideoClip
framesPerSecond: 2
inBetweens: 1
frames:
  - [{sprite: Disc, position: [0, -0.4], color: "#FF0000"}]
  - [{sprite: Disc, position: [0, 0.4], color: "#FF0000"}]
)");
    LoadScene(R"(
- name: Window
  Canvas:
  children:
    - {name: Video, RenderTexture: , VideoPlayer: {targetTexture: .}, Image: {texture: ., stretch: true}}
)");
    Time::SetScale(0);
    const auto player = Get<VideoPlayer>("Video");
    int timesPrepared = 0;
    // Picture 1 is set and held as the thumbnail, which is why the centre is red below. Prepared
    // may be raised only once, and only when there is a clip.
    player->Prepared.Subscribe(player.Get(), [&] {
        ++timesPrepared;
        player->Play();
        player->SetFrame(1);
        player->Pause();
    });
    player->Prepare();
    Step();
    EXPECT_EQ(timesPrepared, 0) << "it has no clip";

    player->SetClip(Asset<VideoClip>("data/Flag"));
    player->Prepare();
    Run(1);
    EXPECT_EQ(timesPrepared, 1);
    EXPECT_EQ(ColorAt(0, 0), "FF0000");

    player->Play();
    // At two pictures a second, 0.7 seconds lead from picture 1 to 2, with the disc high. After
    // 1.7 seconds it has passed 3 and come round to 0, with the disc low.
    Run(0.7);
    EXPECT_EQ(ColorAt(0, 0), "000000");
    EXPECT_EQ(ColorAt(0, 9), "FF0000");
    Run(1);
    EXPECT_EQ(player->CurrentFrame(), 0);
    EXPECT_EQ(ColorAt(0, -9), "FF0000");
}

} // namespace
