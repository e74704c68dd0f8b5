/*
 * Dresses the hero in equipment prefabs and checks which slots are filled, what survives a change
 * of skin and how shots reach or lose their target. Slots are read from the skin currently shown,
 * so the same query works after each change of age. Shots are aimed at a dummy, and a callback
 * passed with the attack counts the arrivals. Projectiles are looked up in the whole scene, which
 * also exposes any that are left over.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/Register.h"
#include "game/core/DataManager.h"
#include "game/hero/combat/RangedWeapon.h"
#include "game/hero/skins/Skins.h"
#include "support/HeroTest.h"

using testing::ElementsAre;
using testing::IsEmpty;
using enum EquipmentSlotType;

namespace {

/// Something to shoot at.
class Dummy : public Component, public IAttackTarget {
public:
    bool IsAlive() const override { return isAlive; }
    Ref<SceneObject> AttackDestinationPoint() const override { return &Object(); }
    // Damage is ignored, because hits are counted through the callback given to the weapon.
    void GetDamage(AttackSource, double, bool, bool, Ref<IAttackTarget>) override {}

    bool isAlive = true;
};

/// Arms the hero before its first frame, as restoring a save does.
class EarlyArmourer : public Component {
public:
    static void Describe(Fields<EarlyArmourer>& fields);

private:
    void OnCreate() override {
        Player::Instance()->SetEquipment(Bow, Prefab<EquipmentObject>("prefabs/equipment/Bow"));
    }
};

// Registration lets the scene text below add this component by name.
REGISTER_COMPONENT(EarlyArmourer) {}

using HeroStart = HeroTest;

TEST_F(HeroStart, WhatIsEquippedBeforeTheFirstSkinIsShownStaysOn) {
    LoadLocation("- {name: Armourer, EarlyArmourer: }");
    EXPECT_EQ(Hero().AttackAnimationState(), AttackAnimationState::Bow);
    DataManager::Instance()->SetAge(Age::IronAge);
    Relaunch();
    EXPECT_EQ(Hero().AttackAnimationState(), AttackAnimationState::Bow);
    // The armourer equips the bow again on the second start, yet a single arrow may exist.
    EXPECT_EQ(Scenes::FindAll<AProjectile>().size(), 1u);
}

class HeroEquipment : public HeroTest {
protected:
    void SetUp() override { LoadLocation(); }

    static void Equip(const std::string& name) {
        const Prefab<EquipmentObject> piece("prefabs/equipment/" + name);
        // The slot is read from the prefab itself, so no copy has to be made to find it.
        Hero().SetEquipment(piece.Original().SlotType(), piece);
    }
    static std::vector<EquipmentSlotType> BusySlots() {
        // It starts with all slot types and removes the free ones. The result therefore keeps the
        // order of the enum, which the ordered matchers below depend on.
        auto busy = EnumValues<EquipmentSlotType>();
        std::erase_if(busy, [](auto type) { return !Hero().Skins()->CurrentSkin()->Slot(type)->IsBusy(); });
        return busy;
    }
    static std::vector<Ref<AProjectile>> Projectiles() { return Scenes::FindAll<AProjectile>(); }

    Ref<Dummy> Shoot(Ref<Weapon> weapon, Vec3 place) {
        const Ref<Dummy> dummy = SceneObject::Create("Dummy", {.position = place})->Add<Dummy>();
        weapon->Attack(dummy, {weapon, [this](Ref<IAttackTarget>) { ++hits; }});
        return dummy;
    }

    int hits = 0;
};

TEST_F(HeroEquipment, TheShieldGoesOnTheBackWhileBothHandsAreNeeded) {
    Equip("RoundShield");
    Equip("Bow");
    EXPECT_THAT(BusySlots(), ElementsAre(Bow, BackShield));
    Hero().ClearEquipment(Bow);
    // Once the bow is gone a hand is free, and the shield returns from the back without being
    // equipped again.
    EXPECT_THAT(BusySlots(), ElementsAre(Shield));
    EXPECT_FALSE(Hero().CurrentWeapon());

    Equip("Hammer");
    Hero().ClearEquipment(Shield);
    EXPECT_THAT(BusySlots(), ElementsAre(Hammer));
    Step();
    EXPECT_EQ(Hero().CurrentAnimator()->CurrentState(), "Hammer Idle");

    Equip("Backpack");
    Hero().ClearEquipment(Hammer);
    EXPECT_THAT(BusySlots(), ElementsAre(BackShield)) << "what is made for the back stays there";
}

TEST_F(HeroEquipment, EquipmentMovesToEachAgesSkinAndSurvivesTheSameAgeAgain) {
    Equip("Bow");
    Equip("RoundShield");
    for (const Age age : EnumValues<Age>()) {
        DataManager::Instance()->SetAge(age);
        Step();
        EXPECT_EQ(Hero().Skins()->CurrentSkin()->Object().Name(), EnumName(age));
        EXPECT_THAT(BusySlots(), ElementsAre(Bow, BackShield));
        EXPECT_EQ(Hero().AttackAnimationState(), AttackAnimationState::Bow);
        EXPECT_EQ(Projectiles().size(), 1u) << "one arrow on the string";
        // Inactive objects are counted too, so a piece left behind on a hidden skin would raise
        // the number above two.
        EXPECT_EQ(Hero().Object().GetAllInChildren<EquipmentObject>(Search::IncludeInactive).size(), 2u);
    }
    // The loop has ended on the last age, at index 11, so 12 is the first index past the end. A
    // refused index must leave the current skin in place.
    for (const int index : {-2, 12, 13})
        EXPECT_THROW(Hero().Skins()->SetSkin(index), std::exception);
    EXPECT_EQ(Hero().Skins()->CurrentSkinIndex(), 11);
}

TEST_F(HeroEquipment, AShotHitsOnceOnArrivalHoweverFastOrNear) {
    for (const char* name : {"Bow", "Rifle", "ThrowingAxe"}) {
        Equip(name);
        for (const float distance : {0.f, 3.f, 7.3f}) {
            hits = 0;
            const Vec3 muzzle = Hero().CurrentWeapon()->Object().Find("Muzzle")->Position();
            // The muzzle's position is flattened and then moved sideways, so a distance of 0 puts
            // the target level with the muzzle. That shot must arrive within the first frame, and
            // the longer ones must not.
            Shoot(Hero().CurrentWeapon(), Math::Flatten(muzzle) + Math::right * distance);
            Step();
            EXPECT_EQ(hits, distance == 0 ? 1 : 0) << name << distance;
            Run(1);
            // After a second the count is still one, so a projectile that has arrived must not
            // report again.
            EXPECT_EQ(hits, 1) << name << distance;
            EXPECT_THAT(Projectiles(), IsEmpty());
        }
    }
}

TEST_F(HeroEquipment, ACannonballFliesInAnArc) {
    const Ref<Weapon> gun = Get<BoatSkins>("Boat/Skins")->CurrentWeapon();
    Shoot(gun, gun->Object().Position() + Vec3(10, 0, 0));
    const SceneObject& ball = Projectiles().at(0)->Object();
    const float start = ball.Position().y;
    float top = start;
    // The comma expression updates the highest point at every check before it tests for the hit,
    // so the peak covers the flight up to its end.
    ASSERT_TRUE(RunUntil([&] { return top = std::max(top, ball.Position().y), hits > 0; }, 2));
    EXPECT_NEAR(top - start, 2.5, 0.5);
    // It comes down again: the end lies less than 1 above the start, while the peak is about 2.5
    // above.
    EXPECT_LT(ball.Position().y - start, 1);
}

TEST_F(HeroEquipment, AShotIsLostWithItsTargetItsOwnerOrTheHero) {
    // The hero's death stands last, since every other round needs him alive to shoot.
    const std::function<void(Dummy&)> mishaps[] = {
        [](Dummy& target) { target.isAlive = false; },
        [](Dummy& target) { target.Object().Destroy(); },
        [](Dummy& target) { target.Object().SetActive(false); },
        [](Dummy&) { Hero().ClearEquipment(Handgun); },
        [](Dummy&) { Hero().SetCurrentHealth(0); },
    };
    for (const auto& mishap : mishaps) {
        // The pistol is equipped anew in each round because one of the mishaps takes it away.
        Equip("Pistol");
        const Ref<Dummy> target = Shoot(Hero().CurrentWeapon(), {9, 0, 0});
        Step();
        // The shot must be in flight before the mishap, otherwise an empty scene at the end would
        // prove nothing.
        ASSERT_EQ(Projectiles().size(), 1u);
        mishap(*target);
        Run(1);
        // The counter is not reset between rounds, so a hit in any of them would show up here.
        EXPECT_EQ(hits, 0);
        EXPECT_THAT(Projectiles(), IsEmpty());
    }
}

} // namespace
