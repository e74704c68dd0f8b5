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
};

REGISTER_COMPONENT(Keeper) {
    fields.Optional("lantern", &Keeper::lantern);
}

class LinkTest : public EngineTest {};

TEST_F(LinkTest, FindsItsTargetInWhicheverSceneHoldsThatPathAndLosesItWithTheScene) {
    const Ref<Scene> home = LoadScene(
        "[{name: Keeper, Keeper: {lantern: Cape/Lantern}}, {name: Cape, children: [{name: Lantern, Lantern: }]}]");
    const Link<Lantern>& link = Get<Keeper>("Keeper")->lantern;
    EXPECT_EQ(link.Path(), "/Cape/Lantern");
    EXPECT_EQ(Codec<Link<Lantern>>::Write(link).Text(), "/Cape/Lantern");
    EXPECT_TRUE(link.Is(Get<Lantern>("Cape/Lantern").Get()));

    Object("Cape")->Destroy();
    Step();
    EXPECT_FALSE(link.Get()) << "its scene no longer has it";

    // Another scene with the same place brings it back; a same-named object elsewhere does not.
    LoadScene("[{name: Shore, children: [{name: Lantern, Lantern: }]}]");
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
    EXPECT_FALSE(Get<Keeper>("Keeper")->lantern.IsSet());
    EXPECT_FALSE(Get<Keeper>("Post")->lantern.Get());
}

} // namespace
