#pragma once

#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Prefab.h"
#include "game/types/Elements.h"

class ElementAttackPool;
class IAttackAnimation;
class Polyhedron;

/// How the elementies of one element attack.
struct AttackData {
    static void Describe(Fields<AttackData>& fields);

    /// Seconds from one attack to the next, and so also the factor on its damage.
    float attackCooldown = 1;
    /// Each cooldown is drawn within this share of it.
    float attackCooldownDeviationRatio = 0.05f;
    /// Each slot waits this much longer than the one before it to open on a new target.
    float firstAttackDelay = 0.1f;
    /// The share of the cooldown that the animation takes.
    float preparingTimeRatio = 0.5f;
    std::shared_ptr<IAttackAnimation> attackAnimation;
    Asset<ElementAttackPool> attackPool;
};

/// The data asset of each element's attack.
class ElementsAttackData : public Owner {
public:
    static void Describe(Fields<ElementsAttackData>& fields);

    OrderedMap<ElementType, AttackData> table;
};

/// The data asset of the colour of each element's shape, aura, trail and attacks.
class ElementColorData : public Owner {
public:
    static void Describe(Fields<ElementColorData>& fields);

    OrderedMap<ElementType, Color> colorsData;
};

/// The data asset of the surface that each element gives a model.
class ElementMaterialData : public Owner {
public:
    struct Material {
        static void Describe(Fields<Material>& fields);

        Color color;
        float glow = 0;
    };

    static void Describe(Fields<ElementMaterialData>& fields);

    /// For artists: works `shadow` and `specular` out from `main`.
    void DeriveShadeColors();

    OrderedMap<ElementType, Material> materialsData;
    Color main{0, 1, 1, 1};
    Color shadow, specular;
};

/// The data asset of the shape that each tier takes.
class TierFormData : public Owner {
public:
    static void Describe(Fields<TierFormData>& fields);

    /// A tier without a row keeps the shape of the nearest one below it.
    const Prefab<Polyhedron>& FormOf(PolyhedronTier tier) const;

private:
    /// In rising order.
    OrderedMap<PolyhedronTier, Prefab<Polyhedron>> formsData;
};
