/*
 * Plays out the hero's team of elementies: filling and saving slots, orbiting the hero, timing
 * attacks and dealing damage. Fight tests start with LoadFight, which silences the hero's own
 * attack and records positive damage in hits; Engage then opens or closes the attack radius, and
 * AwaitShot measures time by the attack sound. Expected damage is an elementie's DPS times the
 * cooldown of its element, times any bonus. After disengaging, tests keep running for a while so
 * that blows already released can land before hits is read.
 */
#include "engine/platform/Preferences.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/hero/team/ElementieHolder.h"
#include "game/hero/team/Polyhedron.h"
#include "game/hero/team/PolyhedronAttacks.h"
#include "game/types/StatModifier.h"
#include "support/EnemyTest.h"

#include <numbers>

using enum ElementType;
using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;

namespace {

class Team : public EnemyTest {
protected:
    static ElementieHolder& Holder() { return *ElementieHolder::Instance(); }
    // The item exists in the inventory before a slot is sought. With the three slots taken it
    // stays there unequipped, yet it is still returned.
    static std::shared_ptr<ElementieItem> Recruit(ElementType element, PolyhedronTier tier = PolyhedronTier::A) {
        const auto item = Inventory::Instance()->CreateElementy(element, tier, Gender::Male);
        Holder().AddPetToSlot(item);
        return item;
    }
    static std::vector<std::string> Shapes() {
        std::vector<std::string> names;
        for (const Ref<Polyhedron>& shape : Holder().Object().GetAllInChildren<Polyhedron>())
            names.push_back(shape->Object().Name());
        return names;
    }

    /// A tough boar ahead of a hero whose own blows do nothing, and who leaves it alone until Engage.
    void LoadFight() {
        Load(SpawnerAt("Boar", 4, "health: 1e9, zone: 0", "moveSpeed: 0, attackRadius: 0"));
        SetStat(StatType::Attack, 0);
        Enemy::DamageApplied->Subscribe(&Hero(), [this](double damage) {
            if (damage > 0)
                hits.push_back(damage);
        });
    }
    // The boar stands 4 away, so a radius of 8 reaches it, while a negative one reaches nothing.
    static void Engage(bool isEngaged = true) { SetStat(StatType::AttackRadius, isEngaged ? 8 : -1); }
    /// The seconds until the next attack is released.
    double AwaitShot() {
        // The count is taken before running, so sounds from earlier shots do not end the wait.
        const int before = Audio::TimesPlayed("petattack");
        const double start = Time::Now();
        EXPECT_TRUE(RunUntil([&] { return Audio::TimesPlayed("petattack") > before; }));
        return Time::Now() - start;
    }

    // Grows through the whole test; a test that fights several rounds has to clear it between
    // them.
    std::vector<double> hits;
};

TEST_F(Team, SlotsFillInOrderAreSavedAndEmptyWithTheirElementie) {
    Load("- {name: Sign, prefab: prefabs/team/Sign, position: [3, 0, 0], with: {countering: Water, countered: Fire}}");
    std::vector<ElementType> equipped;
    ElementieSlot::ElementTypeEquipped->Subscribe(&Hero(), [&](ElementType element) { equipped.push_back(element); });
    const int fire = Recruit(Fire)->petId;
    Recruit(Wind, PolyhedronTier::F);
    Recruit(Ice, PolyhedronTier{40});
    // Fire, Wind and Ice hold all three slots, so this fourth recruit is equipped nowhere and
    // raises no event.
    EXPECT_FALSE(Holder().IsPetAlreadyInActiveSlot(Recruit(Water)->petId));
    EXPECT_THAT(equipped, ElementsAre(Fire, Wind, Ice));

    Relaunch();
    Step(15);
    EXPECT_THAT(Shapes(), ElementsAre("Tetrahedron", "Jewel", "Crown"));
    EXPECT_TRUE(Object("Countered/Shine")->IsActive());
    EXPECT_FALSE(Object("Countering/Shine")->IsActive());

    // Taking the item out of the inventory also frees slot 0. The others keep their places, so the
    // next recruit appears first in the list of shapes.
    Inventory::Instance()->RemoveElementy(Inventory::Instance()->ElementieItemList().at(fire));
    EXPECT_EQ(Holder().GetFirstEmptySlot(), 0);
    Recruit(Water, PolyhedronTier::B);
    Step(15);
    EXPECT_THAT(Shapes(), ElementsAre("Cube", "Jewel", "Crown"));
    EXPECT_FALSE(Object("Countered/Shine")->IsActive());
    EXPECT_TRUE(Object("Countering/Shine")->IsActive());

    // Slot numbers in the key start at 0, so this is the Jewel's slot. No item has the id 999, and
    // the slot loads as empty instead of breaking the rest.
    Preferences::SetInt("Pet index in active slot_1", 999);
    Relaunch();
    EXPECT_THAT(Shapes(), ElementsAre("Cube", "Crown"));
    EXPECT_EQ(Holder().EmptySlotsCount(), 1);
}

TEST_F(Team, ItWheelsBehindTheHeroWhereverThatGoes) {
    Load("");
    Recruit(Fire);
    Recruit(Water);
    Play("key D 1");
    Run(2);
    const auto used = Holder().GetActivePetsGO();
    const Vec3 one = used[0]->Position(), other = used[1]->Position();
    // The two ride at opposite ends of a circle, so their midpoint is its centre: 1.5 behind the
    // hero and 2 up. A distance of 2.4 makes the radius 1.2.
    EXPECT_LT(glm::distance((one + other) / 2.f, Hero().Object().Position() + Vec3(-1.5f, 2, 0)), 0.1);
    EXPECT_NEAR(glm::distance(one, other), 2.4, 0.1);
    // Pi seconds bring the first to where the second was, which is half a turn at one radian a
    // second. The earlier positions are copies and stay put meanwhile.
    Run(std::numbers::pi);
    EXPECT_LT(glm::distance(used[0]->Position(), other), 0.1);
}

TEST_F(Team, EachKindOfAttackStrikesAtItsMomentAndDealsTheDamageOfItsCooldown) {
    struct Case {
        ElementType element;
        double cooldown, strikeShare;
    };
    LoadFight();
    // The list's type is deduced from the first entry, which therefore has to name Case; the
    // others can be bare braces.
    for (const auto [element, cooldown, strikeShare] : {Case{Water, 0.8, 0.25}, {Earth, 1.6, 0.5}, {Magnet, 1.4, 0}}) {
        SCOPED_TRACE(EnumName(element));
        const auto item = Recruit(element);
        Run(0.5);
        hits.clear();
        Engage();
        // The first strike comes after its share of the cooldown, the next a full cooldown later.
        // For Earth that is 1.6 * 0.5 = 0.8 seconds and then 1.6, each plus a frame.
        EXPECT_NEAR(AwaitShot(), cooldown * strikeShare + frameTime, 1.1 * frameTime);
        EXPECT_NEAR(AwaitShot(), cooldown + frameTime, 0.05 * cooldown + frameTime);
        Engage(false);
        Run(1.5);
        EXPECT_THAT(hits, testing::AllOf(SizeIs(2), Each(DoubleNear(item->DPS() * cooldown, 1e-4))));
        const SceneObject& shape = Holder().GetGOByPetItem(*item)->Child(0);
        // Offset and scale error are added up, so one small bound shows that the shape is back at
        // its origin and at full size.
        EXPECT_LT(glm::length(shape.LocalPosition()) + glm::distance(shape.LocalScale(), Vec3(1)), 1e-3);
        // Frees the slot, or this elementie would strike along with the next case's and spoil its
        // times and hits.
        Holder().RemoveElementieFromSlot(*item);
    }
}

TEST_F(Team, SlotsOpenOneAfterAnotherAndNotWhileTheHeroRuns) {
    LoadFight();
    for (int slot = 0; slot < 3; ++slot)
        Recruit(Lightning);
    SetStat(StatType::MoveSpeed, 0.5);
    Engage();
    AwaitShot();
    // The first wait ends with the first slot's shot; the two that follow take 0.2 seconds
    // together.
    EXPECT_NEAR(AwaitShot() + AwaitShot(), 0.2, 1.1 * frameTime);
    int shotsAtHalt = 0;
    // Each change of state overwrites the count, so what remains is the count at the halt. It is
    // still 3, as nobody fired on the run, and the 0.2 seconds after it fit three more.
    Hero().StateChanged.Subscribe(&Hero(), [&] { shotsAtHalt = Audio::TimesPlayed("petattack"); });
    Play("key D 2\nwait 0.2");
    EXPECT_EQ(shotsAtHalt, 3);
    EXPECT_EQ(Audio::TimesPlayed("petattack"), 6);
}

TEST_F(Team, AnInterruptedWindUpLeavesTheShapeWhereItBelongs) {
    LoadFight();
    const SceneObject& shape = Holder().GetGOByPetItem(*Recruit(Earth))->Child(0);
    // Earth strikes 0.8 seconds in, so stopping after 0.3 cuts the wind-up short. With three
    // rounds, any displacement left by one could pile up in the next.
    for (int target = 0; target < 3; ++target) {
        Engage();
        Run(0.3);
        Engage(false);
        Step(2);
    }
    Run(1.5);
    EXPECT_THAT(hits, SizeIs(0));
    EXPECT_LT(glm::length(shape.LocalPosition()) + glm::distance(shape.LocalScale(), Vec3(1)), 1e-3);
}

TEST_F(Team, AnAttackFromRightAboveHitsAtOnceAndOneWithoutATargetEnds) {
    LoadFight();
    const auto release = [](const char* path, Vec3 offset) {
        const Asset<ElementAttackPool> pool(path);
        const auto attack = pool->Create(Unit("Boar")->Object().Position() + offset, Math::noRotation);
        attack->SetData({&*pool, 7, 1, &Hero().Object(), Unit("Boar"), Color()});
        return attack;
    };
    // Straight above the boar there is no sideways distance to cover, and a single step has to be
    // enough for the hit.
    release("data/team/Comet", {0, 3, 0});
    Step();
    EXPECT_THAT(hits, ElementsAre(7));

    const auto shot = release("data/team/Comet", {9, 0, 0}), beam = release("data/team/Laser", {});
    // The target goes before either attack has had a step. Both must switch themselves off, and
    // hits keeps just the earlier 7.
    Unit("Boar")->Object().Destroy();
    Step(2);
    EXPECT_FALSE(shot->Object().IsActive());
    EXPECT_FALSE(beam->Object().IsActive());
    EXPECT_THAT(hits, SizeIs(1));
}

TEST_F(Team, TheElementiesAttackBonusRaisesEveryBlow) {
    LoadFight();
    const auto item = Recruit(Water);
    HeroStats::OnFoot()[StatType::PetsAttack].AddModifier(
        std::make_shared<StatModifier>(StatType::PetsAttack, ModifierType::PercentAdd, 40, "forge"));
    Engage();
    AwaitShot();
    Engage(false);
    Run(1);
    ASSERT_THAT(hits, SizeIs(1));
    // Water's cooldown of 0.8 gives the plain blow, and the 40 percent modifier multiplies it by
    // 1.4.
    EXPECT_NEAR(hits[0], item->DPS() * 0.8 * 1.4, 1e-4);
}

// The ring says it makes the elementies of its element stronger: their blows take its factor, the others' do not.
TEST_F(Team, AWornRingRaisesTheBlowsOfTheElementiesOfItsElement) {
    LoadFight();
    const auto water = Recruit(Water), fire = Recruit(Fire);
    ItemsHolder& holder = *ItemsHolder::Instance();
    holder.Unlock(KorvathItemType::Ring);
    // A Rare ring of level 5 of a base element: 1 + (15 + 5) / 100.
    holder.SetItem(Inventory::Instance()->CreateItem(KorvathItemType::Ring, Water, ItemRarity::Rare, 5));
    Engage();
    AwaitShot();
    AwaitShot();
    Engage(false);
    Run(2);
    ASSERT_THAT(hits, SizeIs(2));
    // Sorting makes the order of the shots irrelevant. Water comes first because 0.8 * 1.2 = 0.96
    // of its DPS is below fire's full DPS.
    std::ranges::sort(hits);
    EXPECT_THAT(hits, ElementsAre(DoubleNear(water->DPS() * 0.8 * 1.2, 1e-4), DoubleNear(fire->DPS() * 1, 1e-4)));
}

} // namespace
