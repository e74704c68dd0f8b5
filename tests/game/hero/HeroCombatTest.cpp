/*
 * Puts the hero, the rider and the boat in front of nearly indestructible targets and measures
 * whom they fight, how hard and how often. Each hit is recorded with its time by a listener on the
 * damage event that the enemies share. Tests of rhythm first wait for the start of a fresh cycle,
 * which also empties the record, and then count within a known span. Stats are set after loading,
 * so that the figures follow from the few values a test names.
 */
#include "game/core/DataManager.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/research/ResearchesConfig.h"
#include "support/HeroTest.h"

using testing::DoubleNear;
using testing::ElementsAre;
using testing::SizeIs;

namespace {

/// A spawner of one tough and harmless unit that stays where it is put.
std::string Post(std::string_view name, Vec3 at, std::string_view fields = "", std::string_view enemy = "Boar") {
    // Extra fields go into the same block as the speed, which is how callers turn a post into an
    // obstacle or a swimmer. With none given a trailing comma remains, which YAML allows in such a
    // block.
    return fmt::format(R"(
- name: {}
  prefab: prefabs/spawners/Spawner
  position: [{}, {}, {}]
  with: {{enemy: {}, health: 100000, damage: 0, zone: 0, reward: {{Wood: 5}}}}
  EnemySpawner: {{moveSpeed: 0, {}}}
)",
                       name, at.x, at.y, at.z, enemy, fields);
}

class HeroCombat : public HeroTest {
protected:
    void LoadFight(std::string sceneText) {
        LoadLocation(std::move(sceneText));
        // Without chance hits and regeneration, a plain blow is exactly 10 and the hero's health
        // changes by the fight alone.
        SetStat(StatType::CritChance, 0);
        SetStat(StatType::HealthRegeneration, 0);
        Enemy::DamageApplied->Subscribe(&Hero(), [this](double damage) {
            hits.push_back(damage);
            hitTimes.push_back(Time::Now());
        });
    }
    static std::string TargetOf(const PlayerController& form) {
        // No target gives an empty string, so tests can compare names without a null check of
        // their own.
        return form.NearestEnemy() ? form.NearestEnemy()->Spawner()->Object().Name() : "";
    }
    /// Forgets the hits so far, at the start of that form's next cycle.
    void AwaitCycle(PlayerController& form) {
        bool hasStarted = false;
        Subscription watch = form.AttackStarted.Subscribe(&form, [&] { hasStarted = true; });
        EXPECT_TRUE(RunUntil([&] { return hasStarted; }));
        // The handler refers to a local variable, so the subscription has to end before this
        // method returns.
        watch.Cancel();
        // Clearing after the start drops any hit that still belonged to the cycle before.
        hits.clear();
        hitTimes.clear();
    }

    std::vector<double> hits, hitTimes;
};

TEST_F(HeroCombat, WalksIntoReachTurnsAndFightsUntilTheJoystickCallsItAway) {
    LoadFight(Post("Near", {2.8, 0, 0}) + Post("Far", {0, 0, 2.9}));
    std::vector<PlayerState> states;
    Hero().StateChanged.Subscribe(&Hero(), [&](PlayerState, PlayerState next) { states.push_back(next); });
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }));
    EXPECT_EQ(TargetOf(Hero()), "Near");
    // He stops 1.6 short of the target: 2.8 - 1.6 = 1.2. The other post is just 0.1 farther away,
    // so the choice rests on a small difference.
    EXPECT_NEAR(Hero().Object().Position().x, 2.8 - 1.6, 0.15);
    EXPECT_GT(Hero().Object().Forward().x, 0.99);

    Play("key A 2");
    Step();
    using enum PlayerState;
    EXPECT_THAT(states, ElementsAre(GoingToEnemy, Attacking, Running, Idle));
    EXPECT_EQ(TargetOf(Hero()), "");
    // One blow landed before he was called away, and the cycle he broke off adds no other.
    EXPECT_THAT(hits, ElementsAre(10));
}

TEST_F(HeroCombat, ChoosesGuardsBeforeObstaclesAndPassesOverWhatItCannotFight) {
    const std::string tree = Post("Tree", {1.5, 0, 0}, "isObstacle: true, protectorsSpawners: [/Guard]", "Tree");
    const std::string guard = Post("Guard", {0, 0, 2.5});
    const std::string bystander = Post("Bystander", {-2.5, 0, 0});
    // The guard is farther off than the tree and must still be chosen, in either order of the
    // scene text. The fish and the chest are nearer than the bystander but cannot be fought. The
    // last post stands just outside the range in which he picks a target.
    const std::pair<std::string, std::string> cases[] = {
        {tree + guard, "Guard"},
        {guard + tree, "Guard"},
        {Post("Fish", {1, 0, 0}, "isWaterEnemy: true") + bystander, "Bystander"},
        {Post("Chest", {1.5, 0, 0}, "isObstacle: true, IsVipChest: true, VipLevel: 3", "Chest") + bystander,
         "Bystander"},
        {Post("JustTooFar", {0, 0, 3.05}), ""},
    };
    for (const auto& [scene, target] : cases) {
        LoadLocation(scene);
        Run(1.5);
        EXPECT_EQ(TargetOf(Hero()), target);
        EngineTest::Relaunch();
    }
}

// A hero who is behind his age needs many blows for a chest, and it must not heal between them while he stands at it.
TEST_F(HeroCombat, BreaksAnObstacleThatTakesManyBlows) {
    LoadFight("- {name: Chest, prefab: prefabs/spawners/Obstacle, position: [1.5, 0, 0], "
              "with: {enemy: Chest, health: 300, reward: {Food: 10}}}\n");
    SetStat(StatType::Attack, 36);
    Run(0.5);
    // The half second before this gives the spawner time to produce its unit; with an empty list,
    // at() throws.
    const Ref<Enemy> chest = Get<EnemySpawner>("Chest")->CurrentEnemies().at(0);
    const double health = chest->MaxHealth();
    // The reference turns empty when the chest is gone, which ends the wait.
    ASSERT_TRUE(RunUntil([&] { return !chest; }, 30)) << "left at " << chest->CurrentHealth() << " of " << health;
    // The last blow may exceed what is left, so the count is rounded up. For a health of 300, 300
    // / 36 = 8.33 makes 9 blows. Healing in between would add to that.
    EXPECT_EQ(hits.size(), static_cast<std::size_t>(std::ceil(health / 36)));
}

TEST_F(HeroCombat, ACycleHasTwoHitsInTheFirstAgeAndOneLaterWhateverTheWeapon) {
    LoadFight(Post("Post", {1.8, 0, 0}));
    SetStat(StatType::AttackSpeed, 50);
    AwaitCycle(Hero());
    Run(4);
    ASSERT_THAT(hits, SizeIs(2));
    // At attack speed 50 the two hits of the first age lie two seconds apart, spread over the four
    // that are played.
    EXPECT_NEAR(hitTimes[1] - hitTimes[0], 2, 0.2) << "the clip is stretched over the cycle";

    DataManager::Instance()->SetAge(Age::PrimalAge);
    AwaitCycle(Hero());
    // From this age on, two seconds at the same attack speed hold a single hit.
    Run(2);
    EXPECT_THAT(hits, SizeIs(1));

    for (const char* name : {"Sword", "Thrown", "Bow", "Pistol", "Hammer", "ThrowingAxe", "Rapier", "Naginata", "Kunai",
                             "DoublePistol", "Rifle", "AssaultRifle"}) {
        const Prefab<EquipmentObject> weapon(std::string("prefabs/equipment/") + name);
        Hero().SetEquipment(weapon.Original().SlotType(), weapon);
        AwaitCycle(Hero());
        Run(2);
        EXPECT_THAT(hits, SizeIs(1)) << name;
        // The slot is emptied so that the next weapon is not held together with this one.
        Hero().ClearEquipment(weapon.Original().SlotType());
    }
}

TEST_F(HeroCombat, CriticalHitsAndLifeSteal) {
    LoadFight(Post("Post", {1.8, 0, 0}));
    // A chance above 100 makes every blow critical, whatever the roll.
    SetStat(StatType::CritChance, 101);
    SetStat(StatType::CritDamage, 150);
    SetStat(StatType::LifeSteal, 4);
    Hero().SetCurrentHealth(50);
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }));
    // Critical damage of 150 per cent turns 10 into 15. Life steal then gives back 4 points, from
    // 50 to 54, and not 4 per cent of the 15 dealt, which would be 0.6.
    EXPECT_THAT(hits, ElementsAre(15));
    EXPECT_EQ(Hero().CurrentHealth(), 54);
}

TEST_F(HeroCombat, AWornGloveAddsItsPointsBelowRareAndMultipliesTheAttackFromRare) {
    LoadFight(Post("Post", {1.8, 0, 0}));
    ItemsHolder& holder = *ItemsHolder::Instance();
    holder.Unlock(KorvathItemType::Glove);
    using enum ItemRarity;
    // Common adds 20 for 30, uncommon adds 35 for 45, and rare multiplies by 1.2 for 12. With so
    // low a base attack, the rare glove yields the smallest hit of the three.
    for (const auto& [rarity, hit] : {std::pair{Common, 10 + 20.0}, {Uncommon, 10 + 35.0}, {Rare, 10 * 1.2}}) {
        holder.SetItem(Inventory::Instance()->CreateItem(KorvathItemType::Glove, ElementType::Fire, rarity, 5));
        // A blow already under way may still carry the previous glove, so the measurement starts
        // with a new cycle.
        AwaitCycle(Hero());
        ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }));
        EXPECT_DOUBLE_EQ(hits.front(), hit) << EnumName(rarity);
    }
    holder.ClearItem(KorvathItemType::Glove);
    AwaitCycle(Hero());
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }));
    EXPECT_EQ(hits.front(), 10);
}

TEST_F(HeroCombat, ADeathNamesTheSpawnerThatWasFought) {
    LoadFight(Post("Post", {6, 0, 0}));
    std::vector<std::string> killers;
    Player::KilledBySpawn->Subscribe(&Hero(), [&](Ref<EnemySpawner> by) { killers.push_back(by->Object().Name()); });
    // At x = -10 he is 16 away from the post and dies without a fight, which must report nobody.
    // At 4.5 he stands 1.5 away and is fighting, so the single name comes from the second death.
    for (const float x : {-10.f, 4.5f}) {
        Hero().PlaceAt({x, 0, 0});
        Run(2);
        Hero().SetCurrentHealth(0);
        Run(1);
    }
    EXPECT_THAT(killers, ElementsAre("Post"));
}

TEST_F(HeroCombat, TheRiderDismountsToFightEachTime) {
    LoadFight(Post("Post", {6, 0, 0}));
    // The horse has to be researched before it can be called.
    DataManager::Instance()->researchesConfig->researches.At("horse")->SetLevel(1);
    Play("steer-to 4.6 0 0.2\nwait 3");
    EXPECT_TRUE(Hero().IsActive());
    EXPECT_FALSE(hits.empty());

    // He calls the horse while still beside the post, so one frame later he must be on foot again.
    MountPlayer::Instance()->CallHorse();
    Step();
    EXPECT_TRUE(Hero().IsActive());
}

TEST_F(HeroCombat, TheBoatSpreadsItsGunsOverTheCycleAndTurnsBroadside) {
    LoadFight(Post("Shark", {0, -1.2, -44}, "isWaterEnemy: true", "Shark") + Post("Ashore", {0, 0, -35}));
    BoatPlayer& boat = *BoatPlayer::Instance();
    DataManager::Instance()->SetAge(Age::PrimalAge);
    // An attack speed of 100 / 3 makes the cycle three seconds long.
    SetStat(StatType::AttackSpeed, 100 / 3.0, HeroStats::Boat());
    boat.PlaceAt({0, -1.2, -38});
    PCM::Instance()->ChangeController<BoatPlayer>();

    std::vector<double> shots;
    double cycleStart = 0;
    boat.Attacked.Subscribe(&boat, [&] { shots.push_back(Time::Now() - cycleStart); });
    const auto volleyOf = [&](double guns) {
        SetStat(StatType::GunsAmount, guns, HeroStats::Boat());
        // The number of guns is set before the wait, so the cycle that is measured starts with it.
        AwaitCycle(boat);
        cycleStart = Time::Now();
        shots.clear();
        // The small surplus over three seconds lets in the shot that falls on the very end of the
        // cycle.
        Run(3.04);
        return shots;
    };
    const auto at = [](double seconds) { return DoubleNear(seconds, 0.05); };
    EXPECT_THAT(volleyOf(3), ElementsAre(at(1), at(2), at(3)));
    // Three shots but two hits: the last ball left at the end of the cycle and is still in the
    // air.
    EXPECT_THAT(hits, ElementsAre(10, 10));
    // The spacing is 3 / 2.5 = 1.2 seconds, counted back from the end of the cycle: 3, then 1.8.
    // The half gun adds no shot of its own.
    EXPECT_THAT(volleyOf(2.5), ElementsAre(at(1.8), at(3)));
    EXPECT_THAT(volleyOf(0), SizeIs(0));
    // The post ashore is 3 away and the shark 6, so the boat passes over the nearer target on
    // land.
    EXPECT_EQ(TargetOf(boat), "Shark");
    // The shark lies straight along z, so a heading with no z part turns the boat's side to it.
    EXPECT_NEAR(boat.Object().Forward().z, 0, 0.03);

    SetStat(StatType::GunsAmount, 3, HeroStats::Boat());
    // At half a unit per second, five seconds move the boat about 2.5, which keeps the shark
    // close.
    SetStat(StatType::MoveSpeed, 0.5, HeroStats::Boat());
    Play("key D 5");
    // The volley without guns left this list empty, so anything in it was fired while the boat was
    // moving.
    EXPECT_FALSE(shots.empty()) << "it fires under way too";
}

} // namespace
