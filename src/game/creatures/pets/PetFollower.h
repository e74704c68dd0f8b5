#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "game/types/Elements.h"

#include <memory>
#include <string>
#include <vector>

class NavAgent;
class Pet;

/// A pet in the world: it wanders around the hero while the hero stands, runs to a spot behind the hero's shoulder
/// while the hero moves, and jumps to the hero when it falls far behind.
class PetController : public Component {
public:
    NESTED_ENUM(PetState, Chilling, Chasing);

    static void Describe(Fields<PetController>& fields);

    PetState State() const { return state; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void Chill();
    void Chase();
    void DrawTimer();

    Ref<NavAgent> agent;
    Vec3 leftOffset{-1.5f, 0, -2};
    Vec3 rightOffset{1.5f, 0, -2};
    float chillInnerRadius = 2.5f;
    float chillOuterRadius = 6;
    float chillMoveDelay = 5;
    float chillMoveDelayDeviation = 1;
    float chillMoveSpeed = 3.5f;
    float minMoveSpeed = 1;
    float teleportDistance = 25;

    PetState state = PetState::Chasing;
    float timer = 0;
};

/// The follower template of each element.
class PetsConfig : public Owner {
public:
    static void Describe(Fields<PetsConfig>& fields);

    /// Throws for an element that the asset lacks.
    const Prefab<PetController>& Template(ElementType element) const { return petsData.At(element); }
    /// What the table lacks: an element of the pets without a follower, or one that names no prefab.
    std::vector<std::string> Faults() const;

private:
    OrderedMap<ElementType, Prefab<PetController>> petsData;
};

/// Puts the current pet beside the hero, and takes it away when it stops being the current one.
class PetFollower : public Component {
public:
    static void Describe(Fields<PetFollower>& fields);

    const Ref<PetController>& Follower() const { return follower; }

private:
    void OnFirstFrame() override;
    void Show(const std::shared_ptr<Pet>& pet);

    Asset<PetsConfig> petsConfig;
    Ref<PetController> follower;
};
