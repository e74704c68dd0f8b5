/*
 * Loads the authored body prefabs, advances their animators frame by frame and checks which clip
 * events fire and in what order. Show puts a body into the scene and collects its events in one
 * string; EventsWithin clears that string, lets time pass and returns what came in, and EventsOf
 * does the same for one named state. Show has to come first, as the other helpers work on the
 * animator it finds.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

namespace {

/// Plays the authored bodies as the game does, since a missing state or event would only show as a fight that stalls.
class BodiesTest : public EngineTest {
protected:
    static std::vector<std::string> BodiesIn(const std::string& folder) {
        const auto paths = Assets::List("prefabs/bodies/" + folder);
        // Without this check an empty folder would let the loops over its bodies pass with nothing
        // tested.
        EXPECT_FALSE(paths.empty()) << folder;
        return paths;
    }

    void Show(const std::string& prefab) {
        // A new name for each body, Shown1, then Shown2, so that the lookup below finds the one
        // just loaded.
        const std::string name = fmt::format("Shown{}", ++shownCount);
        LoadScene(fmt::format("[{{name: {}, prefab: {}}}]", name, prefab));
        animator = Get<Animator>(name);
        // A space follows each event, so two of them read "A B ", and the expected strings end in
        // a space as well.
        animator->ClipEvent.Subscribe(animator, [this](const std::string& event) { events += event + " "; });
    }

    std::string EventsWithin(float seconds) {
        events.clear();
        for (float time = 0; time < seconds; time += frameTime)
            animator->Advance(frameTime);
        return events;
    }

    std::string EventsOf(const std::string& state) {
        animator->Play(state);
        // One frame more than the clip lasts, so that an event at its very end still fires.
        return EventsWithin(animator->CurrentClip().length + frameTime);
    }

    Ref<Animator> animator;

private:
    std::string events;
    int shownCount = 0;
};

TEST_F(BodiesTest, EveryHeroAttackHitsAndFinishesAtTheSpeedItIsGiven) {
    // The number tells how many attack states the family has, counted from 1: "Sword Attack 1" to
    // "Sword Attack 3".
    const std::pair<std::string, int> families[] = {
        {"Unarmed", 3},      {"Sword", 3},       {"Throwing", 1},    {"Bow", 1},      {"Handgun", 1},
        {"Hammer", 2},       {"ThrowingAxe", 1}, {"Rapier", 2},      {"Naginata", 3}, {"Kunai", 1},
        {"DoublePistol", 1}, {"Rifle", 1},       {"AssaultRifle", 1}};
    for (const std::string& body : BodiesIn("hero")) {
        Show(body);
        for (const auto& [family, count] : families) {
            for (int number = 1; number <= count; ++number) {
                animator->Play(fmt::format("{} Attack {}", family, number));
                // Play has to come first, as the speed is derived from the clip it selects. A clip
                // of 1.25 seconds gets 1.25 / 0.5 = 2.5 and so ends after half a second.
                animator->SetFloat("AtkSpeedMul", animator->CurrentClip().length / 0.5f);
                // The match is exact: Unarmed fires PushAttackEvent twice and the others once, and
                // PushFinishedEvent has to fall within the half second.
                EXPECT_EQ(EventsWithin(0.5f), std::string(family == "Unarmed" ? "PushAttackEvent " : "")
                                                  + "PushAttackEvent PushAttackPrepareEvent PushFinishedEvent ")
                    << body << ": " << animator->CurrentState();
            }
        }
        for (const std::string stance : {"Basic", "Hammer", "Naginata", "Rifle", "AssaultRifle"}) {
            EXPECT_EQ(EventsOf(stance + " Idle"), "");
            EXPECT_TRUE(EventsOf(stance + " Locomotion").starts_with("WalkFootstep WalkFootstep")) << stance;
        }
        animator->Play("DieRecovery");
        EXPECT_EQ(animator->CurrentClip().length, 1.5f);
    }
}

TEST_F(BodiesTest, AStanceHoldsTheArmWhileTheLegsWalk) {
    Show("prefabs/bodies/hero/IronAge");
    // The events are not needed here; the call plays the stance for one clip length before the
    // rotations are read.
    EventsOf("Rifle Locomotion");
    const Quat arm = Object("RightArm")->LocalRotation(), leg = Object("RightLeg")->LocalRotation();
    EventsWithin(0.2f);
    EXPECT_EQ(Object("RightArm")->LocalRotation(), arm);
    EXPECT_NE(Object("RightLeg")->LocalRotation(), leg);
}

TEST_F(BodiesTest, EveryEnemySpawnsMovesStrikesAndDies) {
    for (const std::string& body : BodiesIn("enemies")) {
        SCOPED_TRACE(body);
        Show(body);
        // No state is played by name, so a shown enemy has to start spawning by itself.
        EXPECT_EQ(EventsWithin(0.5f), "PushSpawnedEvent ");
        animator->SetInteger("AnimationState", 1);
        EventsWithin(0.5f);
        EXPECT_EQ(animator->CurrentState(), "Move");

        animator->SetInteger("AnimationState", 2);
        animator->SetTrigger("AttackTrigger");
        // Two frames are enough for the transition to begin but must not complete it, or there
        // would be no next clip to read.
        EventsWithin(2 * frameTime);
        ASSERT_NE(animator->NextClip(), nullptr) << "the attack speed is read while the clip fades in";
        const std::string attack = EventsWithin(1.5f);
        EXPECT_NE(attack.find("PushAttackPrepareEvent"), std::string::npos) << attack;
        // The blow has to be the last event, after the preparation, and the body must then find
        // its own way back to Idle.
        EXPECT_TRUE(attack.ends_with("PushAttackEvent ")) << attack;
        EXPECT_EQ(animator->CurrentState(), "Idle");

        animator->SetInteger("AnimationState", 3);
        EXPECT_EQ(EventsWithin(1.4f), "PushDiedEvent ");
    }
}

TEST_F(BodiesTest, ObstaclesFallAndTheGoblinAndTheHorseHaveTheirStates) {
    for (const std::string& body : BodiesIn("obstacles")) {
        Show(body);
        animator->SetInteger("AnimationState", 3);
        // The exact match also rules out a spawn event, unlike with the enemies.
        EXPECT_EQ(EventsWithin(1), "PushDiedEvent ") << body;
    }
    Show("prefabs/bodies/Goblin");
    EXPECT_EQ(EventsOf("Spawn"), "PushSpawnedEvent ");
    EXPECT_TRUE(animator->HasState("Run"));
    EXPECT_EQ(EventsOf("Death"), "PushDiedEvent ");

    Show("prefabs/bodies/Horse");
    EXPECT_TRUE(animator->HasState("Basic Idle"));
    EXPECT_TRUE(EventsOf("Basic Locomotion").starts_with("WalkFootstep"));
}

} // namespace
