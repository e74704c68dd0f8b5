/*
 * Checks that returned objects are handed out again, through free functions whose pool lives in
 * the scene and through a pool held as an asset. The fixture adds the prefab and an asset pool
 * capped at two, then loads a scene with Hand, whose offset and scale would show in a wrongly
 * reset dart.
 */
#include "engine/scene/Register.h"
#include "game/core/pools/GameObjectPool.h"
#include "game/core/pools/ScriptablePool.h"
#include "support/EngineTest.h"

namespace {

namespace GameObjectPool = Vandrel::Pools::GameObjectPool;

struct TestDart : Component {
    static void Describe(Fields<TestDart>& fields);
};
REGISTER_COMPONENT(TestDart) {}

struct TestDartPool : ScriptablePool<TestDart> {
    static void Describe(Fields<TestDartPool>& fields);
};
REGISTER_TYPE(TestDartPool) {
    fields.Base<ScriptablePool>();
}

class PoolsTest : public EngineTest {
protected:
    PoolsTest() {
        AddAsset("prefabs/Dart", "TestDart:");
        AddAsset("data/Darts", "{type: TestDartPool, prefab: prefabs/Dart, maxSize: 2}");
        ChangeScene();
    }

    void ChangeScene() {
        Scenes::UnloadAll();
        LoadScene("- {name: Hand, position: [5, 0, 0], scale: 2}");
    }
    static Ref<SceneObject> Throw(Ref<SceneObject> parent = {}) {
        return GameObjectPool::Instantiate(&PrefabRoot("prefabs/Dart"), {1, 2, 3}, Math::noRotation, parent);
    }
};

TEST_F(PoolsTest, AReturnedObjectIsHandedOutOnceMoreAsGoodAsNew) {
    const auto dart = Throw(Object("Hand"));
    GameObjectPool::Destroy(dart);
    // The repeated return must not queue the dart twice, or the second throw below would hand it
    // out again while in use.
    GameObjectPool::Destroy(dart);
    EXPECT_FALSE(dart->IsActive());

    EXPECT_EQ(Throw(), dart);
    EXPECT_TRUE(dart->IsActive());
    EXPECT_EQ(dart->Position(), Vec3(1, 2, 3));
    // The dart was last under Hand, so a scale of 2 here would be left over from that parent.
    EXPECT_EQ(dart->WorldScale(), Vec3(1));
    EXPECT_NE(Throw(), dart);
}

TEST_F(PoolsTest, APoolGoesWithItsSceneAndStrangersAreDestroyed) {
    GameObjectPool::Destroy(Throw());
    ChangeScene();
    const auto dart = Throw();
    Object("Pool")->Destroy();
    Step();
    GameObjectPool::Destroy(dart);
    EXPECT_TRUE(dart->IsActive());

    GameObjectPool::Destroy(Object("Hand"));
    Step();
    // Hand came from no pool: the return logs one error, yet still destroys it.
    EXPECT_EQ(LogWatch::TakeErrors("PoolID component not attached"), 1);
    EXPECT_FALSE(Scenes::FindObject("Hand"));
}

TEST_F(PoolsTest, AnAssetPoolReusesInOrderAndTakesOverAtItsCap) {
    const Asset<TestDartPool> pool("data/Darts");
    const auto first = pool->Create(Object("Hand")), second = pool->Create(Object("Hand"));
    // Both darts are out and the cap is 2, so the one handed out earliest is taken over and moved.
    EXPECT_EQ(pool->Create({0, 4, 0}, Math::noRotation), first);
    EXPECT_EQ(first->Object().Position(), Vec3(0, 4, 0));

    // Second is returned twice but must queue once: the next two calls give second, then first.
    for (const auto& dart : {second, second, first})
        pool->Destroy(dart);
    EXPECT_FALSE(second->Object().IsActive());
    EXPECT_EQ(pool->Create(Object("Hand")), second);
    EXPECT_EQ(pool->Create(Object("Hand")), first);

    pool->Destroy(first);
    ChangeScene();
    // The asset outlives the scene, so the dart returned before the change must not come back
    // dead.
    EXPECT_TRUE(pool->Create(Object("Hand"))->Object().IsActive());
}

} // namespace
