#pragma once

#include "engine/base/Color.h"
#include "game/core/pools/ScriptablePool.h"
#include "game/types/Elements.h"

class ElementAttackPool;
class Enemy;

/// What a polyhedron sends at an enemy. It is pooled, and takes the colour of whichever element uses it.
class APolyhedronAttack : public Component {
public:
    /// All that is settled when it is released.
    struct Data {
        Ref<const ElementAttackPool> pool;
        double damage = 0;
        float duration = 0;
        Ref<SceneObject> polyhedron;
        Ref<Enemy> targetEnemy;
        Color elementDamageColor;
        ElementType damageType = ElementType::None;
        bool isCritical = false;
    };

    virtual void SetData(const Data& newData);

protected:
    /// Also returns it to its pool.
    void ApplyDamage();
    void ReturnToPool();
    /// From here to the target, on the ground.
    Vec3 FlatOffset() const;

    Data data;
    Vec3 initPos{};
    float initFlatDistSqr = 0;
};

/// A data asset that holds the attacks of one prefab.
class ElementAttackPool : public ScriptablePool<APolyhedronAttack> {
public:
    static void Describe(Fields<ElementAttackPool>& fields);
};
