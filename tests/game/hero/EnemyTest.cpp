/*
 * Spawns enemies from short scene descriptions and follows them through patrol, chase, attack,
 * retreat, death and reward. A test loads its spawners, moves or strikes units directly, and lets
 * simulated time run until a state or a wound appears. Most numbers rest on a hero with 100 health
 * and a plain unit with 30 health that takes 3 per blow. Drop tables are checked apart from any
 * scene, with the random source replaced by a fixed roll.
 */
#include "support/EnemyTest.h"

#include "engine/audio/Haptics.h"
#include "engine/base/Random.h"
#include "engine/data/Assets.h"
#include "engine/navigation/NavAgent.h"
#include "game/core/DataManager.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/enemies/EnemyLoot.h"
#include "game/hero/spawners/WorldManager.h"
#include "game/shop/vip/VipManager.h"
#include "game/ui/effects/BezierLineFollower.h"
#include "support/Interface.h"
#include "support/LogWatch.h"

#include <gmock/gmock.h>

namespace {

using testing::Contains;

class EnemyUnitTest : public EnemyTest {
protected:
    [[nodiscard]] bool Reaches(Ref<Enemy> unit, EnemyState state, double seconds = 10) {
        // A timeout returns false after the given time has been played, so a negative check also
        // moves the scene forward.
        return RunUntil([&] { return unit->State() == state; }, seconds);
    }
    /// What the next hit on the hero takes.
    double NextWound() {
        // The comparison is with the health at the time of the call. Blows that land between two
        // checks count as one wound, and healing before the blow makes the result smaller. On a
        // timeout the expectation fails and the result is zero or less.
        const double before = Hero().CurrentHealth();
        EXPECT_TRUE(RunUntil([&] { return Hero().CurrentHealth() < before; }));
        return before - Hero().CurrentHealth();
    }
};

TEST_F(EnemyUnitTest, StrollsAndRestsInItsZoneThenChasesAndHitsOnceACycle) {
    Load(SpawnerAt("Boars", 9, "zone: 3", "attackSpeed: 50"));
    const Ref<Enemy> boar = Unit("Boars");
    ASSERT_TRUE(Reaches(boar, EnemyState::Idle));
    EXPECT_LT(glm::distance(boar->Object().Position(), Vec3(0, 0, 9)), 2.5);
    EXPECT_FALSE(Reaches(boar, EnemyState::FreePatrolling, 2.9));
    // The rest went on for the 2.9 seconds already played and must end within 3.2 more.
    ASSERT_TRUE(Reaches(boar, EnemyState::FreePatrolling, 3.2));

    Hero().PlaceAt(boar->Object().Position() - Vec3(0, 0, 3));
    ASSERT_TRUE(Reaches(boar, EnemyState::Chasing, 0.1));
    EXPECT_EQ(NextWound(), 3);
    Run(6.5);
    // At attack speed 50 a cycle lasts two seconds, so 6.5 seconds hold three more blows, at about
    // 2, 4 and 6. With the first that makes four, and 100 - 12 = 88.
    EXPECT_EQ(Hero().CurrentHealth(), 100 - 4 * 3);

    Hero().PlaceAt(boar->Object().Position() - Vec3(0, 0, 5));
    Step(2);
    EXPECT_EQ(boar->State(), EnemyState::Attacking) << "a running cycle is finished first";
    EXPECT_TRUE(Reaches(boar, EnemyState::Chasing, 2));
}

TEST_F(EnemyUnitTest, EveryKindOnLandLandsItsHitsAndPaysOut) {
    Load(SpawnerAt("Any", 1.5f, "zone: 0, color: Ice", "doNotSpawn: true"));
    int kinds = 0, fighters = 0;
    for (const std::string& kind : Assets::List("prefabs/enemies")) {
        if (kind.starts_with("prefabs/enemies/parts/"))
            continue;
        SCOPED_TRACE(kind);
        // The spawner does not spawn by itself, so its prefab can be swapped before each forced
        // spawn. The unit must be killed before the next turn, because the kill both pays the
        // reward and clears the place for the next kind.
        Spawner("Any").enemyPrefab = Prefab<Enemy>(kind);
        Spawner("Any").ForceSpawnAll();
        // Obstacles stand rooted and do not fight, and swimmers are fought from the boat elsewhere; all pay.
        const Ref<NavAgent> agent = Unit("Any")->Object().Get<NavAgent>();
        // A kind without an agent gives a null reference here and goes straight to the kill.
        if (agent && agent->Medium() == NavMedium::Land) {
            EXPECT_EQ(NextWound(), 3);
            ++fighters;
        }
        Kill("Any");
        ++kinds;
    }
    EXPECT_GE(fighters, 10);
    // Each kind pays 3 food, so the total also shows that none was skipped or paid twice.
    EXPECT_EQ(Owned(Currency::Food), 3 * kinds);
}

TEST_F(EnemyUnitTest, AFaultyUnitIsLoggedAtItsPathWhileTheOthersStillFight) {
    Load(SpawnerAt("Pair", 4, "zone: 1, preset: Duo"));
    const std::vector<Ref<Enemy>> units = Spawner("Pair").CurrentEnemies();
    ASSERT_EQ(units.size(), 2u);
    // With this part of its health bar gone, the second unit fails while it updates; at least two
    // errors are expected from three frames.
    units[1]->Object().Find("HealthBar/Frame/Lost")->Destroy();
    Step(3);
    EXPECT_GE(LogWatch::TakeErrors(units[1]->Object().Path()), 2);
    EXPECT_GT(NextWound(), 0);
    // The faulty unit can go on logging while the wound is awaited, so its errors are taken a
    // second time.
    LogWatch::TakeErrors(units[1]->Object().Path());
}

TEST_F(EnemyUnitTest, GivesUpBeyondItsLeashAndHeals) {
    Load(SpawnerAt("Boars", 4, "zone: 1"));
    const Ref<Enemy> boar = Unit("Boars");
    Hit(boar, 20);
    EXPECT_EQ(boar->State(), EnemyState::Chasing);
    Run(0.5);
    // The hit left 10 of 30, and half a second of chasing has healed nothing. Healing begins with
    // the retreat.
    EXPECT_EQ(boar->CurrentHealth(), 10);

    // This is 8.5 away from the spawner at z = 4.
    Hero().PlaceAt({0, 0, -4.5f});
    ASSERT_TRUE(Reaches(boar, EnemyState::FreePatrolling, 2));
    Run(2);
    // It regains 7.5 a second, a quarter of its 30, so two seconds bring it from 10 to about 25.
    // The tolerance covers a few frames of difference.
    EXPECT_NEAR(boar->CurrentHealth(), 10 + 2 * 7.5, 0.6);
}

TEST_F(EnemyUnitTest, OneThatWasCutShortInMidCycleAttacksAgain) {
    Load(SpawnerAt("Boars", 1, "zone: 0", "attackSpeed: 30"));
    const Ref<Enemy> boar = Unit("Boars");
    ASSERT_TRUE(Reaches(boar, EnemyState::Attacking));
    // The change comes while an attack cycle is running, which leaves the unit without its target
    // halfway through.
    PCM::Instance()->ChangeController<BoatPlayer>();
    PCM::Instance()->Current()->Object().SetPosition({0, 0, 0});
    Get<BoatPlayer>("Boat")->NavMeshAgent()->SetEnabled(false);
    ASSERT_TRUE(Reaches(boar, EnemyState::FreePatrolling, 3));
    // A unit off the screen is reset after a second. Being on screen rules that out as the reason
    // for its return to patrol.
    EXPECT_TRUE(boar->IsOnScreen());
    EXPECT_TRUE(PCM::Instance()->Current()->CurrentHealth() == PCM::Instance()->Current()->MaxHealth());

    PCM::Instance()->ChangeController<Player>();
    Hero().PlaceAt({0, 0, 0});
    // A cycle still marked as running from before the change would keep this blow from coming.
    EXPECT_EQ(NextWound(), 3);
}

TEST_F(EnemyUnitTest, TheOneThatKillsTheHeroGoesBackWhole) {
    Load(SpawnerAt("Boars", 1, "zone: 1, damage: 500"));
    const Ref<Enemy> boar = Unit("Boars");
    Hit(boar, 20);
    // The result is not needed; the call waits for the blow, whose 500 damage exceeds the hero's
    // 100 health.
    NextWound();
    EXPECT_EQ(boar->State(), EnemyState::FreePatrolling);
    // Full health is expected at once, whereas a unit that merely gives up heals by degrees.
    EXPECT_EQ(boar->CurrentHealth(), 30);
}

TEST_F(EnemyUnitTest, ABossGrowsInALongFight) {
    // A damage of 1 lets the hero last through the 27 seconds. The checks fall at 4.5 seconds with
    // the reach unchanged, at 15 with double speed, and at 27 with double reach and triple speed.
    Load(SpawnerAt("Boss", 1, "preset: Boss, damage: 1, zone: 1"));
    const Ref<Enemy> boss = Unit("Boss");
    const float reach = boss->AttackRadius(), speed = boss->MoveSpeed();
    Run(4.5);
    EXPECT_EQ(boss->AttackRadius(), reach);
    Run(10.5);
    EXPECT_NEAR(boss->MoveSpeed(), 2 * speed, 0.1);
    Run(12);
    EXPECT_FLOAT_EQ(boss->AttackRadius(), 2 * reach);
    EXPECT_FLOAT_EQ(boss->MoveSpeed(), 3 * speed);
}

TEST_F(EnemyUnitTest, VampiresHealPastTheirMaximumAndCritGuysHitHarder) {
    Load(SpawnerAt("Vampire", 1, "preset: Vampire, zone: 0")
         + SpawnerAt("Crit", -1, "preset: CritGuy, zone: 0, damage: 10", "doNotSpawn: true"));
    NextWound();
    EXPECT_DOUBLE_EQ(Unit("Vampire")->CurrentHealth(), Unit("Vampire")->MaxHealth() * 1.05);
    Kill("Vampire");

    Spawner("Crit").ResumeSpawning();
    // The two rolls lie on either side of a quarter. At 0.245 the blow is critical and takes 18,
    // at 0.255 it is plain and takes 9.
    for (const auto& [roll, wound] : {std::pair(0.245, 18), std::pair(0.255, 9)}) {
        // The roll is captured by value, since the injected function is still in place after the
        // loop variable has gone.
        Random::Inject([roll] { return roll; });
        EXPECT_EQ(NextWound(), wound);
    }
}

TEST_F(EnemyUnitTest, AMammothRegeneratesInAFightButNotOutOfDeath) {
    Load(SpawnerAt("Mammoth", 1, "preset: Mammoth, health: 50, zone: 1"));
    const Ref<Enemy> mammoth = Unit("Mammoth");
    // The unit outlives a hit as large as the health given in its scene text, so the preset must
    // raise that figure.
    Hit(mammoth, 50);
    Run(2);
    EXPECT_NEAR(mammoth->CurrentHealth(), 60, 0.4);
    Kill("Mammoth");
    EXPECT_EQ(Owned(Currency::Food), 30);
}

TEST_F(EnemyUnitTest, AGuardedObstacleAndAVipChestRefuseHits) {
    Load(SpawnerAt("Guard", 10, "zone: 2") + SpawnerAt("Tree", 5, "", "protectorsSpawners: [/Guard]", "Obstacle")
         + SpawnerAt("Chest", -4, "enemy: Chest", "IsVipChest: true, VipLevel: 2", "Obstacle"));
    double applied = 0;
    // Damage from every enemy goes into one sum, so refused hits on either obstacle would show in
    // it.
    Enemy::DamageApplied->Subscribe(Lifetime::OfRun(), [&](double damage) { applied += damage; });
    Hit(Unit("Tree"), 5);
    Hit(Unit("Chest"), 5);
    // The hit on the tree was refused, yet it draws the guard into the chase from its own post.
    EXPECT_EQ(Unit("Guard")->State(), EnemyState::Chasing);
    EXPECT_TRUE(Spawner("Guard").IsDefender());
    Step(3);
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"Guard is nearby", "Reach [Vip] 2"}));
    // The refusals speak the player's language.
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    Step(3);
    Hit(Unit("Tree"), 5);
    Hit(Unit("Chest"), 5);
    Step(3);
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"Wache in der Nähe", "Erreiche [Vip] 2"}));
    // The language is set through a static call, so it is put back before the test goes on.
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::English);
    EXPECT_EQ(applied, 0);

    Kill("Guard");
    Hit(Unit("Tree"), 30);
    Step();
    // The guard's 30 and the tree's 30 make 60. The tree accepts the hit now that its protector is
    // dead.
    EXPECT_EQ(applied, 60);
    EXPECT_EQ(Owned(Currency::Wood), 5) << "an obstacle pays at once";
    Run(2);
    EXPECT_FALSE(Object("Tree")->Find("Body") || Object("Tree")->Find("Puff")) << "its remains go in the end";

    VipManager::Instance()->AddExp(VipManager::GetExpToLevel(2), "test");
    Hit(Unit("Chest"), 5);
    // With level 2 reached, the chest takes the 5 it refused before: 60 + 5 = 65.
    EXPECT_EQ(applied, 65);
}

TEST_F(EnemyUnitTest, AnAuraReachesNewcomersAndEndsWithItsSource) {
    Load(SpawnerAt("Shaman", 12, "zone: 1", "auraType: AttackBuff, auraAffectedSpawners: [/Pack]")
         + SpawnerAt("Pack", 8, "preset: Duo, zone: 1"));
    const auto lines = [] { return Scenes::FindAll<BezierLineFollower>().size(); };
    // One line is drawn for each affected unit, and the preset spawns two.
    EXPECT_EQ(lines(), 2u);
    Hit(Unit("Pack"), 1);
    // The buffed blow takes 100 / 5 / 2 = 10, where a plain unit takes 3.
    EXPECT_EQ(NextWound(), 100.0 / 5 / 2);
    // Each call fells one unit, so the pair needs two.
    Kill("Pack");
    Kill("Pack");
    EXPECT_EQ(lines(), 0u);
    Pass(20 * Clock::second);
    // This unit was spawned after the aura began and must still receive it. A single line shows
    // that one of the two is back so far.
    EXPECT_EQ(Unit("Pack")->Aura(), AuraType::AttackBuff);
    EXPECT_EQ(lines(), 1u);

    Hit(Unit("Shaman"), 30);
    Step();
    // Newcomers spawned after the source has died must come without the aura, and no line may be
    // left behind.
    Spawner("Pack").ForceSpawnAll();
    Step();
    for (const Ref<Enemy>& unit : Spawner("Pack").CurrentEnemies())
        EXPECT_EQ(unit->Aura(), AuraType::None);
    EXPECT_EQ(lines(), 0u);
}

TEST_F(EnemyUnitTest, OffTheScreenItIsPutBackWholeAfterASecond) {
    Load(SpawnerAt("Boars", 6, "zone: 0"));
    const Ref<Enemy> boar = Unit("Boars");
    const auto& visible = WorldManager::Instance()->VisibleEnemies();
    Hit(boar, 20);
    // Half a second out of sight is less than the second allowed, so the unit stays in the visible
    // list and keeps its wound.
    boar->Object().SetPosition({28, 0, 0});
    Run(0.5);
    boar->Object().SetPosition({0, 0, 5});
    Step(2);
    EXPECT_EQ(visible.size(), 1u);
    EXPECT_LT(boar->CurrentHealth(), 20);

    Hero().PlaceAt({-28, 0, -28});
    // The count starts when the unit leaves the screen, so that moment is awaited first. Then 0.8
    // seconds are too short, and 0.3 more make 1.1, which is enough.
    ASSERT_TRUE(RunUntil([&] { return !boar->IsOnScreen(); }));
    Run(0.8);
    EXPECT_EQ(visible.size(), 1u);
    Run(0.3);
    EXPECT_TRUE(visible.empty());
    EXPECT_EQ(boar->CurrentHealth(), 30);
    EXPECT_LT(glm::distance(boar->Object().Position(), Vec3(0, 0, 6)), 0.2);
}

TEST_F(EnemyUnitTest, AKillIsSeenAndHeardAndPaysOnceByIncomeAndCoefficient) {
    Load(SpawnerAt(
        "Boars", 6, "health: 100, zone: 1",
        "isItemDrop: true, itemDropPreset: OnlyWeapon, age: StoneAge, typeName: Very Hard, isSideBoss: true"));
    SetStat(StatType::FoodIncome, 1.5);
    DataManager::Instance()->SetRewardCoef(3);
    const std::size_t items = Bag::Instance()->GetAllItems().size();
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"[Food]10", "Very Hard"}));

    // The third argument marks the hit as critical, which puts the sign in the floating text. The
    // health left is 100 - 42 = 58.
    Unit("Boars")->GetDamage(AttackSource::Player, 42, true, false, nullptr);
    Step(3);
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"42[CritSign]", "58"}));
    EXPECT_EQ(Haptics::TimesPlayed(HapticPreset::MediumImpact), 1);

    Kill("Boars");
    Run(0.3);
    EXPECT_THAT(VisibleTexts(), Contains("+15[Food]"));
    Run(2);
    // The floating text shows the base reward times income, 10 x 1.5 = 15. What the hero owns also
    // includes the coefficient, 15 x 3 = 45.
    EXPECT_EQ(Owned(Currency::Food), 45);
    EXPECT_EQ(Bag::Instance()->GetAllItems().size(), items + 3);
    EXPECT_EQ(Audio::TimesPlayed("enemydeathpoof"), 1);
    EXPECT_TRUE(WorldManager::Instance()->VisibleEnemies().empty());
}

using EnemyLootTest = EngineTest;

TEST_F(EnemyLootTest, DropTablesFollowTheirWeights) {
    using enum ItemType;
    using enum ItemSetTag;
    using Kind = ItemDropPresetKind;
    // Rows with neighbouring rolls enclose a boundary: the stone boss gives shoes at 0.78 and a
    // weapon at 0.82. An empty list means that the roll yields nothing.
    const struct {
        Kind kind;
        bool isKilledOnce;
        float spawnDelay;
        double roll;
        std::vector<EnemyLoot::Drop> drops;
    } cases[] = {
        {Kind::StoneBoss, false, 20, 0.9, {{Armor, Battle}}},
        {Kind::StoneBoss, true, 20, 0.78, {{Shoes, Battle}}},
        {Kind::StoneBoss, true, 20, 0.82, {{Weapon, Economical}}},
        {Kind::IceAgeBoss, true, 20, 0.1, {}},
        {Kind::IceAgeBoss, true, 20, 0.78, {{Weapon, Economical}, {Shield, Battle}}},
        {Kind::OnlyWeapon, true, 1500, 0.5, {{Weapon, Economical}, {Weapon, Economical}}},
        {Kind::EqualThreeNoShieldBattle, true, 300, 0.99, {{Shoes, Economical}}},
        {Kind::EqualFourBattle, true, 300, 0.99, {{Shield, Economical}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", test.kind, test.roll));
        // Every draw gets this same number, so a single roll decides each choice made within one
        // call.
        Random::Inject([&] { return test.roll; });
        SpawnerSettings spawner{.spawnDelay = test.spawnDelay,
                                .isItemDrop = true,
                                .itemDropPreset = test.kind,
                                .itemDropSetTag = Economical};
        EXPECT_TRUE(EnemyLoot::RollDrops(spawner, test.isKilledOnce) == test.drops);
        spawner.itemDropOnce = true;
        // With single drops switched on, a spawner that was killed before must give nothing. The
        // one row not yet killed has a drop, so comparing emptiness with the flag holds for the
        // whole table.
        EXPECT_EQ(EnemyLoot::RollDrops(spawner, test.isKilledOnce).empty(), test.isKilledOnce);
    }
}

} // namespace
