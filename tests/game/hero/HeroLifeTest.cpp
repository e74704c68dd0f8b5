/*
 * Plays the hero through its life and checks what a player would notice: walking, being hit,
 * healing, dying, coming back and changing between foot, boat and horse. Each test loads its
 * location first, then sets the stats its numbers depend on, and drives the hero with short key
 * scripts or direct calls. Results are read from the hero, its health bar, the camera and the
 * counters of sounds and vibrations. Relaunch closes and starts the game, so whatever is checked
 * after it must have come through the saves.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/Haptics.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/CameraRig.h"
#include "engine/render/ModelRenderer.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/skins/Skins.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/types/StatModifier.h"
#include "game/world/TriggerArea.h"
#include "game/world/bridges/Bridge.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The helpers speak to whichever form is in play, so the same line works on foot, at sea or on
// horseback. Hero() stays the one on foot, even while another form is current.
class HeroLife : public HeroTest {
protected:
    // Looked up on each call, because a change of form or a relaunch puts another controller in
    // its place.
    static APlayerController& Current() { return *PCM::Instance()->Current(); }
    static std::string Form() { return PCM::NameOf(Current()); }
    static float DistanceTo(Vec3 point) { return glm::distance(Current().Object().Position(), point); }
    static void Hurt(double damage, bool ignoreDefence = false) {
        Current().GetDamage(AttackSource::Enemy, damage, false, ignoreDefence, nullptr);
    }
    static void LearnHorse() { DataManager::Instance()->researchesConfig->researches.At("horse")->SetLevel(1); }
    // The health is set to 0 without a hit, so armour plays no part. The one second that follows
    // has to cover both the dying and the coming back.
    void DieAndComeBack() {
        Current().SetCurrentHealth(0);
        Run(1);
    }
};

TEST_F(HeroLife, WalksAtItsSpeedAndResumesWhereItStopped) {
    LoadLocation();
    SetStat(StatType::MoveSpeed, 4);
    Play("key D 2");
    Run(0.5);
    // A speed of 4 held for 2 s gives the 8 units along x.
    EXPECT_NEAR(DistanceTo({8, 0, 0}), 0, 0.3);
    EXPECT_NEAR(Hero().Object().Forward().x, 1, 0.01);
    EXPECT_EQ(Hero().State(), PlayerState::Idle);
    EXPECT_GT(Audio::TimesPlayed("footstep"), 3);

    Hero().SetMovementLocked(true);
    Play("key W 1");
    EXPECT_LT(DistanceTo({8, 0, 0}), 0.3);
    Hero().SetMovementLocked(false);

    // With this override off, the second walk must not reach the saves: after the relaunch the
    // hero stands near (8, 0, 0) again, not 4 units further on.
    Hero().SetPositionSaveOverridingState(false);
    Play("key W 1");
    Relaunch();
    EXPECT_LT(DistanceTo({8, 0, 0}), 0.5);
}

TEST_F(HeroLife, StrideFollowsSpeed) {
    LoadLocation();
    // Each row is a speed, the blend and the pace of the animation. The pace is not simply
    // proportional: a speed of 1 is less than a third of 3.5, yet its pace is half.
    for (const auto [speed, blend, pace] : {std::array{1.f, 0.f, 0.5f}, {3.5f, 0.5f, 1.f}, {10.f, 1.f, 2.f}}) {
        SetStat(StatType::MoveSpeed, speed);
        Play("key W 0.2");
        EXPECT_FLOAT_EQ(Hero().CurrentAnimator()->GetFloat("SpeedBlend"), blend) << speed;
        EXPECT_FLOAT_EQ(Hero().CurrentAnimator()->GetFloat("MoveSpeedMul"), pace) << speed;
    }
}

TEST_F(HeroLife, ArmourStopsAtMostThreeQuartersAndOnlySmallHitsPierceIt) {
    LoadLocation();
    struct Case {
        double defence, raw;
        bool ignoresDefence;
        double taken;
    };
    double announced = 0;
    Hero().DamageTaken.Subscribe(&Hero(), [&](Ref<IAttackTarget>, double damage) { announced = damage; });
    // Against 10 damage, 8 defence may stop only 7.5, so 2.5 gets through; against 30 it stops its
    // full 8. A hit that ignores defence lands whole at 20, but at 40 the defence of 10 counts all
    // the same and 30 is taken.
    for (const Case hit : {Case{8, 10, false, 2.5}, {8, 30, false, 22}, {10, 20, true, 20}, {10, 40, true, 30}}) {
        SetStat(StatType::Defence, hit.defence);
        // Each case starts from full health again, or the losses would add up and 100 minus the
        // damage would not hold.
        Hero().ForceFullRegen();
        Hurt(hit.raw, hit.ignoresDefence);
        EXPECT_DOUBLE_EQ(Hero().CurrentHealth(), 100 - hit.taken) << hit.raw;
        EXPECT_DOUBLE_EQ(announced, hit.taken);
    }
    // An immune hero keeps the 70 health of the last case, and no damage is announced either: the
    // 30 is left over from that case.
    Hero().SetImmune(true);
    Hurt(50);
    EXPECT_EQ(Hero().CurrentHealth(), 70);
    EXPECT_EQ(announced, 30);
}

TEST_F(HeroLife, AHitFlashesSoundsAndDrainsTheBar) {
    LoadLocation();
    Step();
    const auto tint = [] { return Hero().Skins()->CurrentRenderer()->Tint(); };
    Hurt(50);
    Run(0.15);
    EXPECT_LT(tint().g, 0.5);
    EXPECT_EQ(Audio::TimesPlayed("enemyhit"), 1);
    EXPECT_EQ(Get<Label>("Hero/HealthBar/Amount")->Text(), "50");
    EXPECT_EQ(Get<Panel>("Hero/HealthBar/Health")->FillAmount(), 0.5);
    // One second after the hit the tint is back to normal, while the lost part of the bar is still
    // on its way down: 0.75 lies halfway between the full bar and the 0.5 that is left.
    Run(0.85);
    EXPECT_EQ(tint(), Color());
    EXPECT_NEAR(Get<Panel>("Hero/HealthBar/Lost")->FillAmount(), 0.75, 0.02);
}

TEST_F(HeroLife, RegeneratesOnceASecondWithinItsMaximum) {
    LoadLocation();
    SetStat(StatType::HealthRegeneration, 5);
    Hurt(50);
    // Healing comes in whole ticks, so 3.3 s give three of 5 and 50 becomes 65; the last 0.3 s add
    // nothing.
    Run(3.3);
    EXPECT_EQ(Hero().CurrentHealth(), 65);
    Hero().Heal(500);
    EXPECT_EQ(Hero().CurrentHealth(), 100);
    // Lowering the maximum below the current health pulls the current health down with it.
    SetStat(StatType::Health, 40);
    EXPECT_EQ(Hero().CurrentHealth(), 40);
    EXPECT_EQ(Hero().MaxHealth(), 40);
}

TEST_F(HeroLife, ARegenAreaHealsAFifteenthButAtLeastTen) {
    LoadLocation("- {name: Spring, SphereCollider: {radius: 2, isTrigger: true}, TriggerArea: , RegenArea: {area: .}}");
    SetStat(StatType::HealthRegeneration, 0);
    // A fifteenth of 120 is 8, so the minimum of 10 applies; a fifteenth of 1500 is 100.
    for (const auto [maxHealth, step] : {std::pair{120.0, 10.0}, {1500.0, 100.0}}) {
        SetStat(StatType::Health, maxHealth);
        Hero().SetCurrentHealth(1);
        ASSERT_TRUE(RunUntil([] { return Hero().CurrentHealth() > 1; }));
        // The wait above ends on the first tick, so one more second brings exactly the second: 1 +
        // 2 x 10 = 21, then 1 + 2 x 100 = 201.
        Run(1);
        EXPECT_EQ(Hero().CurrentHealth(), 1 + 2 * step);
    }
    Hero().PlaceAt({0, 0, 6});
    Run(0.5);
    Hero().SetCurrentHealth(1);
    Run(2);
    EXPECT_EQ(Hero().CurrentHealth(), 1) << "only while the hero is on it";
}

TEST_F(HeroLife, QuestGoodsShowOverItsHeadWhileItCarriesAny) {
    LoadLocation();
    const auto counters = [] { return Object("Hero/HealthBar/QuestGoods")->GetAllInChildren<Label>(); };
    Bag::Instance()->AddCurrency(Currency::Food, 5);
    Bag::Instance()->AddCurrency(Currency::Meat, 3);
    ASSERT_EQ(counters().size(), 1u);
    EXPECT_EQ(counters()[0]->Text(), "<color=green>?</color><sprite=\"Meat\" index=0>3");
    // 0.4 Meat is left, which is less than one whole piece, so the counter has to go although the
    // amount is not zero.
    Bag::Instance()->SubCurrency(Currency::Meat, 2.6);
    Step();
    EXPECT_TRUE(counters().empty());
}

TEST_F(HeroLife, DiesAndComesBackWholeAtTheLastBridgeAlsoAfterARestart) {
    // The bridge stands at a height of 3 and its deck is no walking ground, so the hero is
    // expected below it, at height 0.
    LoadLocation("- {name: Crossing, prefab: prefabs/world/Bridge, position: [10, 3, 5], with: {to: Fire1}, "
                 "Bridge: {unlockedByDefault: true}, overrides: {Deck: {NavGround: none}}}");
    std::vector<PlayerState> states;
    Hero().StateChanged.Subscribe(&Hero(), [&](PlayerState, PlayerState next) { states.push_back(next); });
    int deaths = 0;
    Hero().Killed.Subscribe(&Hero(), [&] { ++deaths; });
    Hero().SetLastBridge(Get<Bridge>("Crossing"));

    DieAndComeBack();
    EXPECT_THAT(states, ElementsAre(PlayerState::Death, PlayerState::Spawning, PlayerState::Idle));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Haptics::TimesPlayed(HapticPreset::Failure), 1);
    EXPECT_EQ(Hero().CurrentHealth(), 100);
    EXPECT_EQ(Hero().Object().LocalScale(), Vec3(1));
    EXPECT_LT(DistanceTo({10, 0, 5}), 0.2);

    // The hero walks away before the restart, so finding it at the bridge again shows that the
    // bridge was remembered, not merely where the hero stood.
    Play("key A 2");
    Relaunch();
    DieAndComeBack();
    EXPECT_LT(DistanceTo({10, 0, 5}), 0.2);

    Hero().SetSpawnPoint({200, 0, 0});
    DieAndComeBack();
    EXPECT_LT(DistanceTo(Hero().DefaultPosition()), 0.2) << "a spawn point far out at sea is no use";
}

TEST_F(HeroLife, TheBoatIsRememberedAndSinkingOrTheRespawnButtonEndsOnFoot) {
    LoadLocation();
    // The boat is put on the water before it becomes the current form.
    const auto setSail = [] {
        BoatPlayer::Instance()->PlaceAt({0, -1.2, -40});
        PCM::Instance()->ChangeController<BoatPlayer>();
    };
    // Away from the default position first, so that the return to it further down means something.
    Play("key D 1");
    setSail();
    SteerTo(Vec3(8, 0, -40));
    Relaunch();
    EXPECT_EQ(Form(), "BoatPlayer");
    EXPECT_LT(DistanceTo({8, -1.2, -40}), 1);
    EXPECT_EQ(Get<VirtualCamera>("DefaultCamera")->Follow(), Object("Boat"));
    EXPECT_EQ(Object("Hero/Skins")->Layer(), "Invisible");
    EXPECT_FALSE(Hero().IsActive());

    // The boat is the current form here, so it is the boat that sinks. It must be alive again
    // afterwards, since the same instance sets sail once more below.
    DieAndComeBack();
    EXPECT_EQ(Form(), "Player");
    EXPECT_LT(DistanceTo(Hero().DefaultPosition()), 0.2);
    EXPECT_TRUE(BoatPlayer::Instance()->IsAlive());

    Play("key D 1");
    setSail();
    Play("tap SettingsButton\ntap SettingsWindow/Respawn");
    EXPECT_EQ(Form(), "Player");
    EXPECT_LT(DistanceTo(Hero().DefaultPosition()), 0.2);
    // An unknown form is refused with an exception, and the hero on foot must stay active after
    // it.
    EXPECT_THROW(PCM::Instance()->ChangeController("Submarine"), std::exception);
    EXPECT_TRUE(Hero().IsActive());
}

TEST_F(HeroLife, TheHorseComesAfterAPeacefulWhileAndCarriesTheHeroAlong) {
    LoadLocation("- {name: OnFootOnly, PCGameObjectSwitcher: }");
    SetStat(StatType::HealthRegeneration, 0);
    // Longer than the wait for the horse, which stays away because it is not learned yet. Once it
    // is, a single step is enough, as the peaceful time has already passed and the hit in between
    // does not undo it.
    Run(3);
    EXPECT_EQ(Form(), "Player");
    Hurt(30);
    LearnHorse();
    Step();
    EXPECT_EQ(Form(), "MountPlayer");
    EXPECT_EQ(Current().CurrentHealth(), 70);
    EXPECT_EQ(Player::Instance(), Object("Hero")->Get<Player>());
    EXPECT_FALSE(Object("OnFootOnly")->IsActive());

    SetStat(StatType::MoveSpeed, 3);
    SetStat(StatType::HorseSpeed, 2);
    // On horseback both speeds add up: 3 + 2 = 5, which over 2 s makes 10 units.
    Play("key D 2");
    Hurt(20);
    // Going back on foot keeps the place the horse reached and the health lost on it: 70 - 20 =
    // 50.
    MountPlayer::Instance()->CallPlayer();
    EXPECT_LT(DistanceTo({10, 0, 0}), 0.4);
    EXPECT_EQ(Hero().CurrentHealth(), 50);
    EXPECT_TRUE(Object("OnFootOnly")->IsActive());

    // Every change of state starts the wait again.
    Play("key W 2");
    // Two seconds are still too short, 2.4 are enough; meanwhile the health bar shows that the
    // horse is coming.
    Run(2);
    EXPECT_EQ(Form(), "Player");
    EXPECT_TRUE(Object("Hero/HealthBar/Mounting")->IsActive());
    Run(0.4);
    EXPECT_EQ(Form(), "MountPlayer");

    Relaunch();
    EXPECT_EQ(Form(), "MountPlayer");
    // This last walk was on foot, so only the speed of 3 counted: 2 s make 6 units.
    EXPECT_LT(DistanceTo({10, 0, 6}), 0.6);
    PCM::Instance()->ChangeController<Player>();
    EXPECT_TRUE(Hero().NavMeshAgent()->IsEnabled());
}

TEST_F(HeroLife, APadSeesOneHeroWhateverItsForm) {
    LoadLocation("- {name: Pad, position: [5, 0, 0], SphereCollider: {radius: 1, isTrigger: true}, TriggerArea: }");
    std::string events;
    Get<TriggerArea>("Pad")->Entered.Subscribe(&Hero(), [&] { events += "in "; });
    Get<TriggerArea>("Pad")->Exited.Subscribe(&Hero(), [&] { events += "out "; });
    SteerTo(Object("Pad"));
    // The form changes while the hero stands on the pad. That must raise neither an exit nor a
    // second entry, or whatever the pad starts would start twice.
    LearnHorse();
    Run(1);
    EXPECT_EQ(Form(), "MountPlayer");
    EXPECT_EQ(events, "in ");
    SteerTo(Vec3(0));
    SteerTo(Object("Pad"));
    EXPECT_EQ(events, "in out in ");
}

TEST_F(HeroLife, AHorseLearnedAtSeaOrWhileDeadWaits) {
    LoadLocation();
    BoatPlayer::Instance()->PlaceAt({0, -1.2, -40});
    PCM::Instance()->ChangeController<BoatPlayer>();
    LearnHorse();
    // Longer than the wait on foot, so it is the boat that holds the horse back.
    Run(3);
    EXPECT_EQ(Form(), "BoatPlayer");

    PCM::Instance()->ChangeController<Player>();
    Hero().SetCurrentHealth(0);
    // Half a second in, the hero is not mounted yet; by the end of the full second it has risen
    // with full health and sits on the horse.
    Run(0.5);
    EXPECT_EQ(Form(), "Player");
    Run(0.5);
    EXPECT_EQ(Form(), "MountPlayer");
    EXPECT_EQ(Current().CurrentHealth(), 100);
}

TEST_F(HeroLife, ExplainsAStatToDevelopers) {
    LoadLocation();
    const auto add = [](ModifierType type, float value, const char* source) {
        HeroStats::OnFoot().AddModifier(std::make_shared<StatModifier>(StatType::Attack, type, value, source));
    };
    // The research of the fixture is taken out first, so the 50% added here is the only percentage
    // from that source.
    HeroStats::OnFoot()[StatType::Attack].RemoveModifiersOf("research");
    add(ModifierType::PercentAdd, 50, "research");
    add(ModifierType::FlatAddBefore, -2, "curse");
    const std::string report = Hero().GetDebugFormulaColored(StatType::Attack);
    EXPECT_THAT(report, HasSubstr("\n[FlatAddBefore]\n <color=#FFFFFF>-2</color> from <color=#FFFFFF>curse</color>\n"
                                  "\n[PercentAdd]\n <color=#00FF99>+50%</color> from "));
    // The flat part goes in before the percentage: (10 - 2) x 1.5 = 12. The other way round it
    // would be 10 x 1.5 - 2 = 13.
    EXPECT_THAT(report, testing::EndsWith("= <color=lime>12</color>"));
}

} // namespace
