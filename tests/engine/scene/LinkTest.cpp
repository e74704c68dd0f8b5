/*
 * Checks links, which hold a component by the path of its object and look it up when asked, beside
 * plain references, which are bound to an object. Keeper has one field of each kind, and Lantern
 * is the empty component that both point at. The tests load, unload and destroy scenes around a
 * link, then check which fields may reach into places that load apart.
 */
#include "engine/base/ScopeExit.h"
#include "engine/scene/Register.h"
#include "support/EngineTest.h"

namespace {

struct Lantern : Component {
    static void Describe(Fields<Lantern>& fields);
};

REGISTER_COMPONENT(Lantern) {}

/// Holds a far lantern by its path, as a task holds a spawner on another island.
struct Keeper : Component {
    static void Describe(Fields<Keeper>& fields);
    Link<Lantern> lantern;
    Ref<Lantern> lamp;
};

REGISTER_COMPONENT(Keeper) {
    fields.Optional("lantern", &Keeper::lantern);
    fields.Optional("lamp", &Keeper::lamp);
}

class LinkTest : public EngineTest {
protected:
    LinkTest() {
        // The engine starts again on the test's own folder, so the assets added by a test are the
        // ones it finds.
        options.assetsDir = dataFolder.Path();
        Relaunch();
    }
};

TEST_F(LinkTest, FindsItsTargetInWhicheverSceneHoldsThatPathAndLosesItWithTheScene) {
    const Ref<Scene> home =
        LoadScene("[{name: Keeper, Keeper: {lantern: Cape/Lantern}}, "
                  "{name: Cape, position: [2, 0, 3], children: [{name: Lantern, position: [1, 0, 0], Lantern: }]}]");
    const Link<Lantern>& link = Get<Keeper>("Keeper")->lantern;
    EXPECT_EQ(link.Path(), "/Cape/Lantern");
    // The positions of Cape and its child add up to (2 + 1, 0, 3).
    EXPECT_EQ(link.Position(), Vec3(3, 0, 3)) << "where its saved keys hang, known while it is away";
    EXPECT_EQ(Codec<Link<Lantern>>::Write(link).Text(), "/Cape/Lantern");
    EXPECT_TRUE(link.Is(Get<Lantern>("Cape/Lantern").Get()));

    Object("Cape")->Destroy();
    // A destroyed object goes at the end of the frame, so the link can lose it only after a step.
    Step();
    EXPECT_FALSE(link.Get()) << "its scene no longer has it";

    // Another scene with the same place brings it back; a same-named object elsewhere does not.
    LoadScene("[{name: Shore, children: [{name: Lantern, Lantern: }]}]");
    // The lantern here is at /Shore/Lantern: the whole path counts, not the object's name.
    EXPECT_FALSE(link.Get());
    LoadScene("[{name: Cape, children: [{name: Lantern, Lantern: }]}]");
    ASSERT_TRUE(link.Get());
    EXPECT_EQ(link.Get()->Object().Path(), "/Cape/Lantern");
    EXPECT_NE(link.Get()->Object().GetScene().Path(), home->Path());
}

TEST_F(LinkTest, IsCheckedAsAReferenceIs) {
    LoadScene("[{name: Keeper, Keeper: {lantern: Nowhere}}, {name: Post, Keeper: {lantern: Keeper}}]");
    EXPECT_EQ(LogWatch::TakeErrors("there is no object 'Nowhere'"), 1);
    EXPECT_EQ(LogWatch::TakeErrors("'Keeper' has no"), 1);
    // A path that leads nowhere leaves the link unset. The second one finds its object, but no
    // lantern on it.
    EXPECT_FALSE(Get<Keeper>("Keeper")->lantern.IsSet());
    EXPECT_FALSE(Get<Keeper>("Post")->lantern.Get());
}

TEST_F(LinkTest, OnlyALinkMayReachIntoAPlaceThatLoadsApart) {
    const References::ApartRule game = References::Apart();
    References::SetApart([](const SceneObject& top) { return top.Name().starts_with("Isle"); });
    // The rule is shared by the whole program, so it is put back however the test ends.
    const ScopeExit restore([game] { References::SetApart(game); });
    AddAsset("scenes/Coast", R"(
- {name: Keeper, Keeper: {lantern: Isle/Lantern, lamp: Cape/Lantern}}
- {name: Post, Keeper: {lamp: Isle/Lantern}}
- {name: Cape, children: [{name: Lantern, Lantern: }]}
- name: Isle
  Keeper: {lamp: ./Lantern}
  children: [{name: Lantern, Lantern: }, {name: Hut, Keeper: {lamp: ../Lantern}}]
- {name: IsleFar, children: [{name: Guard, Keeper: {lamp: /Isle/Lantern}}]}
)");
    Checker::CheckAll();
    EXPECT_EQ(LogWatch::TakeErrors("scenes/Coast.yaml:3: 'Isle/Lantern' lies in Isle, which loads apart"), 1);
    EXPECT_EQ(LogWatch::TakeErrors("scenes/Coast.yaml:8: '/Isle/Lantern' lies in Isle, which loads apart"), 1);
    // The two checks above have taken their errors out, so anything left here would be a report
    // too many.
    EXPECT_EQ(LogWatch::TakeErrors("loads apart"), 0) << "a place's own references, links and other parts pass";
    LogWatch::TakeErrors("there is no readable file");
}

TEST_F(LinkTest, ReachesIntoASceneThatLoadsApartByItsFileWhichFindsTheOneItLoadsWithin) {
    AddAsset("scenes/isles/Cape",
             "[{name: Cape, position: [2, 0, 3], rotation: [0, 90, 0], scale: 2, "
             "children: [{name: Lantern, position: [1, 0, 0], Lantern: , Keeper: {lamp: /Keeper}}]}]");
    AddAsset("scenes/Coast",
             "[{name: Keeper, Keeper: {lantern: Cape/Lantern}, Lantern: }, {apart: scenes/isles/Cape}]");
    const Ref<Scene> coast = Scenes::Load("scenes/Coast");
    // The coast only names the other scene and does not load it.
    EXPECT_EQ(coast->Apart(), std::vector<std::string>{"scenes/isles/Cape"});
    const Link<Lantern>& link = Get<Keeper>("Keeper")->lantern;
    EXPECT_EQ(link.Path(), "/Cape/Lantern");
    EXPECT_FALSE(link.Get()) << "its scene is not loaded";

    // Passing the coast as the outer scene lets the cape's references search it too.
    const Ref<Scene> cape = Scenes::Load("scenes/isles/Cape", coast);
    ASSERT_TRUE(link.Get());
    // Worked out from the file, with scale and turn: the child's (1, 0, 0) becomes (0, 0, -2), so
    // the lantern is at (2, 0, 1).
    EXPECT_LT(glm::distance(link.Position(), link.Get()->Object().Position()), 1e-4f) << "its place, from the file";
    EXPECT_EQ(Get<Keeper>("Cape/Lantern")->lamp, Get<Lantern>("Keeper")) << "what its file lacks is in the other";

    Scenes::UnloadInBackground("scenes/Coast");
    Step();
    EXPECT_FALSE(cape) << "it goes first, with the scene that it was loaded within";
    EXPECT_FALSE(coast);
}

} // namespace
