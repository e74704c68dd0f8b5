/*
 * Checks the hero's perks one by one, and in a few pairs, against numbers small enough to work out
 * by hand. A test loads a scene with its stats, provokes the perk by a hit, a heal, a kill or
 * plain waiting, and then reads health, shield, sounds and the effect shown on the hero. Chances
 * are set to 0 or 100, so that the outcome does not depend on luck. Most waits stop a little
 * before and a little after a limit, so a change to a perk's timing shows up here as a failure.
 */
#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "game/balance/vip/LiveVip.h"
#include "game/balance/vip/VipBenefits.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/perks/HealingPerks.h"
#include "game/hero/perks/SoulHarvestPerk.h"
#include "game/progression/research/Research.h"
#include "game/shop/vip/VipManager.h"
#include "support/EnemyTest.h"
#include "support/LogWatch.h"

using namespace Features::Perks;
using enum StatType;

namespace {

/// A hero with 100 health, an attack of 10 and no armour, among units that stand still and never strike.
class HeroPerks : public EnemyTest {
protected:
    // The high health keeps a unit alive through the damage being measured. The extra fields go
    // into the settings of the unit, after the two that hold it still.
    static std::string Post(std::string_view name, float z, std::string_view fields = "") {
        return SpawnerAt(name, z, "health: 1000, zone: 0", fmt::format("moveSpeed: 0, attackRadius: 0, {}", fields));
    }
    // The order matters: the common values go in first, so that those of the test can replace
    // them, and the refill comes last, because the maximum may have changed.
    void LoadWith(std::initializer_list<std::pair<StatType, double>> stats, std::string sceneText = {}) {
        Load(std::move(sceneText));
        SetStats({{Health, 100}, {Attack, 10}, {Defence, 0}, {CritChance, 0}});
        SetStats(stats);
        Hero().ForceFullRegen();
    }
    static void SetStats(std::initializer_list<std::pair<StatType, double>> stats) {
        for (const auto& [type, value] : stats)
            SetStat(type, value);
    }

    // Hits whichever form is current, which lets the same call test the boat and the horse.
    // Without an attacker there is nobody for a perk to answer.
    static void Hurt(double damage, Ref<IAttackTarget> attacker = {}) {
        PCM::Instance()->Current()->GetDamage(AttackSource::Enemy, damage, false, false, attacker);
    }
    static double Lost(std::string_view spawner) { return Unit(spawner)->MaxHealth() - Unit(spawner)->CurrentHealth(); }
    static double Shield() { return OverhealShieldPerk::Instance()->CurrentShield(); }
    /// Whether the hero carries that effect where the camera sees it.
    static bool Shows(std::string_view effect) {
        // The layer is checked as well as the active flag, because an effect may be running on a
        // hero who is hidden while another form is in play.
        const Ref<SceneObject> found = Hero().Object().Find(effect);
        return found && found->IsActive() && found->Layer() == PCM::shownLayer;
    }
    void Mount() {
        MountPlayer::Horse().SetLevel(1);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(RunUntil([] { return MountPlayer::Instance()->IsActive(); }));
    }
};

TEST_F(HeroPerks, BerserkSpeedsUpAWoundedHeroForItsTimeAndThenRests) {
    LoadWith({{BerserkHpThreshold, 25}, {BerserkAttackSpeedBonus, 50}, {BerserkDuration, 2}});
    const double calm = Hero().StatValue(AttackSpeed);
    const auto isRaging = [&] { return Hero().StatValue(AttackSpeed) != calm; };
    Hurt(75);
    Step(2);
    EXPECT_FALSE(isRaging()) << "exactly at the threshold";
    // This takes the health from 25 to 24, just below the threshold. After 1.9 of its 2 s the rage
    // must still be on.
    Hurt(1);
    Run(1.9);
    EXPECT_DOUBLE_EQ(Hero().StatValue(AttackSpeed), 1.5 * calm);
    EXPECT_TRUE(Shows("Berserk"));

    PCM::Instance()->ChangeController<BoatPlayer>();
    Run(1);
    EXPECT_TRUE(isRaging()) << "its time stands still at sea";
    EXPECT_FALSE(Shows("Berserk"));
    PCM::Instance()->ChangeController<Player>();
    // Only 0.1 s of the rage was left when the hero went to sea, so it runs out within this time.
    Run(0.3);
    EXPECT_FALSE(isRaging());
    EXPECT_FALSE(Shows("Berserk"));

    // 116 frames of a quarter second make 29 s. The rest is not over yet, but must be within the
    // next 1.2 s.
    Step(116, 0.25f);
    EXPECT_FALSE(isRaging());
    ASSERT_TRUE(RunUntil(isRaging, 1.2));
    // One point brings the health back to 25, where the rage ends at once instead of lasting its 2
    // s.
    Hero().Heal(1);
    Step();
    EXPECT_FALSE(isRaging());
}

TEST_F(HeroPerks, EachHitComesBackAsADaggerToItsOwnAttacker) {
    // A dagger carries half of the 40 defence, which is 20, however small the hit was; the cap of
    // 15 cuts it down.
    LoadWith({{Defence, 40}, {DaggerPercent, 50}, {DaggerCap, 15}}, Post("A", 3) + Post("B", -3) + Post("Gone", 5));
    Hurt(1, Unit("A"));
    Hurt(1, Unit("Gone"));
    Hurt(1);
    // This attacker disappears before its dagger arrives, which must do no harm to the rest.
    Unit("Gone")->Object().Destroy();
    Run(0.4);
    // Raised while the first dagger is still on its way. A loses only 15, so the cap in force at
    // the hit is the one that counts.
    SetStat(DaggerCap, 100);
    Hurt(1, Unit("B"));
    Hurt(1, Unit("B"));
    // 0.7 s after the hit on behalf of A nothing has landed, 0.2 s later it has. The two daggers
    // for B come in their own time and do 2 x 20.
    Run(0.3);
    EXPECT_EQ(Lost("A"), 0);
    Run(0.2);
    EXPECT_EQ(Lost("A"), 15);
    EXPECT_EQ(Lost("B"), 0);
    Run(0.4);
    EXPECT_EQ(Lost("B"), 40);

    SetStat(DaggerCap, 0);
    Hurt(1, Unit("A"));
    // One sound for A, one for Gone and two for B. The hit without an attacker and the one under a
    // cap of 0 throw nothing.
    EXPECT_EQ(Audio::TimesPlayed("perkdagger"), 4);
}

TEST_F(HeroPerks, TheFlashHurtsLandEnemiesInRangeAtMostEveryThreeSeconds) {
    // The two land units stand on either side of the reach: 2.8 is inside, 3.3 is outside. Half of
    // the attack of 10 gives the 5 damage.
    LoadWith({{FlashChance, 100}, {FlashDamagePercent, 50}, {FlashDamageCap, 0}},
             Post("Near", 2.8f) + Post("Far", -3.3f) + Post("Water", 1.5f, "isWaterEnemy: true"));
    // Put well within reach, so that only its being a water enemy can spare it.
    Unit("Water")->Object().SetPosition({0, 0, 1.5f});
    Hurt(1);
    SetStat(FlashDamageCap, 100);
    Hurt(1);
    EXPECT_EQ(Lost("Near"), 5) << "a flash without damage starts no cooldown";
    EXPECT_EQ(Lost("Far"), 0);
    EXPECT_EQ(Lost("Water"), 0);
    EXPECT_TRUE(Shows("Flash"));
    Run(2.8);
    EXPECT_FALSE(Shows("Flash"));
    Hurt(1);
    EXPECT_EQ(Audio::TimesPlayed("perkflash"), 1);
    // 3.1 s since the flash that hurt, so the next one is due.
    Run(0.3);
    Hurt(1);
    EXPECT_EQ(Audio::TimesPlayed("perkflash"), 2);
}

TEST_F(HeroPerks, PerksAnswerHitsOnTheMountButNotOnTheBoat) {
    LoadWith({{FlashChance, 100},
              {FlashDamagePercent, 50},
              {FlashDamageCap, 9},
              {OverHealShieldPercent, 10},
              {OverHealShieldCap, 99}});
    Hero().Heal(10);
    PCM::Instance()->ChangeController<BoatPlayer>();
    Hurt(1);
    EXPECT_EQ(Audio::TimesPlayed("perkflash"), 0);
    // The hit on the boat leaves the shield alone; the same hit on the horse takes one point off
    // it.
    EXPECT_EQ(Shield(), 10);
    PCM::Instance()->ChangeController<Player>();
    Mount();
    Hurt(1);
    EXPECT_EQ(Shield(), 9);
    EXPECT_TRUE(Shows("Flash"));
    EXPECT_TRUE(Shows("Bubble"));
}

TEST_F(HeroPerks, OneTotemAtATimeTicksThreeTimesWithinTheReachItWasRaisedWith) {
    LoadWith({{TotemChance, 100}, {TotemDamagePercent, 70}, {TotemDamageCap, 99}}, Post("Near", 2) + Post("Far", 8));
    for (const double lost : {21, 42}) {
        SetStat(AttackRadius, 4);
        Hurt(1);
        // A radius of -1 would reach nobody, so the later ticks can only hit with the reach stored
        // when the totem was raised.
        SetStat(AttackRadius, -1);
        Step();
        // The first tick comes at once: 70% of 10 is 7, and two more ticks are still to come. The
        // hit on the next line falls while the totem stands and must not raise another.
        EXPECT_EQ(Lost("Near"), lost - 14);
        Hurt(1);
        Run(3.2);
        EXPECT_EQ(Lost("Near"), lost);
    }
    EXPECT_EQ(Lost("Far"), 0);
}

TEST_F(HeroPerks, AHitHealsAndCallsDownLightningWhichHealsAgain) {
    LoadWith({{LifeSteal, 1}, {BloodMagicPercent, 10}, {BloodMagicCap, 4}}, Post("Boar", 3));
    Hurt(50);
    Hero().MakeDamage(Unit("Boar"));
    // Life steal gives 1 and blood magic its cap of 4.
    EXPECT_EQ(Hero().CurrentHealth(), 55);
    EXPECT_EQ(Lost("Boar"), 10);
    EXPECT_TRUE(Shows("BloodMagic"));

    SetStats({{LightningStrikeChance, 100}, {CritChance, 100}, {CritDamage, 300}});
    Hero().MakeDamage(Unit("Boar"));
    // The critical hit does 30 and the lightning 30 more, so the loss goes from 10 to 70. The hero
    // gains 5 for the hit but only 4 for the lightning, which heals by blood magic without life
    // steal.
    EXPECT_EQ(Hero().CurrentHealth(), 64);
    EXPECT_EQ(Lost("Boar"), 70);
    EXPECT_TRUE(Unit("Boar")->Object().Find("Lightning"));

    // The hit itself kills the boar, so no lightning follows, and none follows a hit on nothing.
    Unit("Boar")->SetCurrentHealth(1);
    Hero().MakeDamage(Unit("Boar"));
    Hero().MakeDamage(nullptr);
    EXPECT_EQ(Audio::TimesPlayed("perklightning"), 1) << "only the living are struck";
}

TEST_F(HeroPerks, OverhealingFillsAShieldThatTakesDamageFirst) {
    LoadWith({{OverHealShieldPercent, 50}, {OverHealShieldCap, 30}});
    Hurt(10);
    // From 90 the heal goes 20 past the maximum, and all of that becomes shield. The next one
    // would make it 50, but the cap holds it at 30.
    Hero().Heal(30);
    EXPECT_EQ(Shield(), 20);
    Hero().Heal(30);
    Step();
    EXPECT_EQ(Get<Label>("/Hero/Amount")->Text(), "100 / 30");
    EXPECT_TRUE(Shows("Bubble"));

    double announced = 0;
    Hero().DamageTaken.Subscribe(&Hero(), [&](Ref<IAttackTarget>, double damage) { announced += damage; });
    Hurt(5);
    EXPECT_EQ(Hero().CurrentHealth(), 100);
    // The shield has 25 left after the first hit, so 20 of these 45 reach the health. The
    // announced damage still counts what the shield took.
    Hurt(45);
    EXPECT_EQ(Hero().CurrentHealth(), 80);
    EXPECT_EQ(Shield(), 0);
    EXPECT_EQ(announced, 50);
    EXPECT_FALSE(Shows("Bubble"));
}

TEST_F(HeroPerks, ALearnedShieldStopsHitsFromHealingAndMeditationOnceItIsFull) {
    LoadWith({{OverHealShieldPercent, 10}, {MeditationRegenMultiplier, 3}, {LifeSteal, 5}});
    HeroStats::OnFoot()[OverHealShieldCap].SetLevel(1);
    Run(2.2);
    EXPECT_TRUE(MeditationPerk::Instance()->IsActive()) << "even at full health";
    Hero().Heal(10);
    // Set directly, so the full shield is not touched. The hero is now badly hurt, and still
    // neither the hit nor the rest may heal it.
    Hero().SetCurrentHealth(50);
    Hero().MakeDamage(nullptr);
    Step();
    EXPECT_EQ(Hero().CurrentHealth(), 50);
    EXPECT_FALSE(MeditationPerk::Instance()->IsActive());
}

TEST_F(HeroPerks, MeditationMultipliesRegenerationWhileTheHeroRests) {
    LoadWith({{MeditationRegenMultiplier, 5}});
    const auto isMeditating = [] { return MeditationPerk::Instance()->IsActive(); };
    Hurt(0.5);
    Run(2.2);
    EXPECT_FALSE(isMeditating()) << "not for a scratch";
    Hurt(19.5);
    Run(1.8);
    Play("key D 0.2");
    Run(1.8);
    EXPECT_FALSE(isMeditating()) << "a step starts the wait over";
    ASSERT_TRUE(RunUntil(isMeditating, 0.5));
    EXPECT_TRUE(Shows("Meditation"));

    // Five times 1.98 is 9.9 a tick, so two ticks lift 80 to 99.8. That is less than the scratch
    // refused above, yet a meditation already begun goes on until the next tick fills the health.
    SetStat(HealthRegeneration, 1.98);
    ASSERT_TRUE(RunUntil([] { return Hero().CurrentHealth() > 99; }, 2.2));
    Step(2);
    EXPECT_TRUE(isMeditating()) << "it goes on up to full health";
    Run(1.1);
    EXPECT_FALSE(isMeditating());

    Mount();
    Run(2.2);
    EXPECT_TRUE(Shows("Meditation")) << "a standing horse is enough";
}

TEST_F(HeroPerks, RebirthRaisesTheHeroOncePerCooldown) {
    LoadWith({{RebirthHpPercent, 30}, {RebirthCooldown, 2.8}, {AttackRadius, 2}}, Post("Boar", 1.5f));
    Hurt(500);
    EXPECT_EQ(Hero().CurrentHealth(), 30);
    const Vec3 grave = Hero().Object().Position();
    // The hero is still rising from its first death, so this hit and the steps that follow must
    // change nothing.
    Hurt(500);
    Play("key S 0.5");
    Run(1.2);
    EXPECT_EQ(Hero().CurrentHealth(), 30);
    EXPECT_LT(glm::distance(Hero().Object().Position(), grave), 0.01);
    EXPECT_EQ(Hero().CurrentAnimator()->CurrentState(), "DieRecovery");
    Run(0.5);
    EXPECT_THAT(Hero().CurrentAnimator()->CurrentState(), testing::HasSubstr("Attack"));

    // About 2.6 s after the rebirth, still short of the 2.8 s cooldown, so this time the hero
    // dies.
    Run(0.4);
    Hurt(500);
    Step();
    EXPECT_EQ(Hero().State(), PlayerState::Death);
    Run(0.3);
    Hurt(500);
    EXPECT_EQ(Audio::TimesPlayed("perkrebirth"), 1) << "not in the middle of a death";
    ASSERT_TRUE(RunUntil([] { return Hero().IsAlive(); }));
    // The perk must also answer health that runs out without a hit.
    Hero().SetCurrentHealth(0);
    Step();
    EXPECT_EQ(Hero().CurrentHealth(), 30);
}

TEST_F(HeroPerks, HarvestedSoulsAddHealthForGood) {
    Load(SpawnerAt("Boars", 5, "health: 200, count: 4") + SpawnerAt("Tree", -4, "", "", "Obstacle"));
    const double base = Hero().MaxHealth();
    SetStats({{SoulHarvestPercent, 2}, {SoulHarvestCap, 99}});
    Kill("Tree");
    Kill("Boars");
    // One boar of 200 health gives 2%, which is 4; the tree, an obstacle, gives nothing.
    EXPECT_EQ(Hero().MaxHealth(), base + 4);

    SetStat(SoulHarvestCap, 3);
    VipManager::Instance()->AddExp(VipManager::GetExpToLevel(VipManager::MaxLevel()), "test");
    // With the dice fixed, the multiplier rolled here equals the one rolled by the kill below. The
    // injection must be taken back before anything else draws a number.
    Random::Inject([] { return 0; });
    const double lucky = 3 * Balance::GDStuff::RollVandrelMultiplier();
    Kill("Boars");
    Random::Inject({});
    EXPECT_GT(lucky, 3);
    EXPECT_EQ(SoulHarvestPerk::Instance()->TotalHarvestedHP(), 4 + lucky);

    PCM::Instance()->ChangeController<BoatPlayer>();
    // A kill at sea is reported by hand and must add nothing, neither to the health nor to the
    // saved count, which stays at 2.
    SoulHarvestPerk::Instance()->OnEnemyKilled(*Unit("Boars"));
    Relaunch();
    EXPECT_EQ(Hero().MaxHealth(), base + 4 + lucky);
    Play("expect-saved SoulHarvestEnemiesCount 2");

    // A garbled total past what the most kills could ever harvest is damage, not a hero whom nothing fells.
    Preferences::SetString("SoulHarvestTotalHP", "1e30");
    Relaunch();
    EXPECT_EQ(LogWatch::TakeWarnings("'SoulHarvestTotalHP'"), 1);
    EXPECT_LT(Hero().MaxHealth(), 1e13);
}

} // namespace
