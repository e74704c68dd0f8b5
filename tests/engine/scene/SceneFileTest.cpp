/*
 * Loads scenes and prefabs written as text and checks that their values, parameters and references
 * end up in the right components. A small family of types, with Dog at its centre, has a field of
 * nearly every kind that a file can fill, and the fixture writes a palette, a breed and a Dog
 * prefab for them. The tests then build instances, clones and rewritten copies of it, and end with
 * a table of faulty files and the messages they must cause.
 */
#include "engine/scene/Register.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <fstream>

namespace {

NAMED_ENUM(Mood, Calm, Angry);

// The base of an owned, typed list: a file names the concrete kind of each entry, and DogBreed
// serves as one that does not fit.
struct Trick : Owner {};

struct FetchTrick : Trick {
    static void Describe(Fields<FetchTrick>& fields);
    Ref<SceneObject> toy;
};

REGISTER_TYPE(FetchTrick) {
    fields.Required("toy", &FetchTrick::toy);
}

struct DogBreed : Owner {
    static void Describe(Fields<DogBreed>& fields);
    // Keeps the order in which the file gives its keys, not that of the enum.
    OrderedMap<Mood, float> speeds;
};

REGISTER_TYPE(DogBreed) {
    fields.Required("speeds", &DogBreed::speeds);
}

// Is described but not registered, so files cannot name it; Dog and Tabby take over its field and
// action through Base.
struct Animal : Component {
    static void Describe(Fields<Animal>& fields) {
        fields.Optional("says", &Animal::says);
        // Makes the name callable from a list of actions in a file, as .Hush on the object itself.
        fields.Action("Hush", [](Animal& animal) { animal.says.clear(); });
    }
    std::string says;
};

struct Dog : Animal {
    static void Describe(Fields<Dog>& fields);

    int age = 1;
    Mood mood = Mood::Calm;
    Color coat;
    // Points at a component through its base class, so any registered kind of animal will do.
    Ref<Animal> mate;
    Ref<SceneObject> bowl;
    // Holds a prefab without creating an instance, which lets the Dog prefab name itself here
    // without end-less nesting.
    Prefab<Dog> puppy;
    Asset<DogBreed> breed;
    // The dog owns its tricks, and the pointers let entries of different kinds stand in one list.
    std::vector<std::unique_ptr<Trick>> tricks;
    Actions onWhistle;
};

REGISTER_COMPONENT(Dog) {
    fields.Base<Animal>();
    fields.Optional("age", &Dog::age);
    fields.Optional("mood", &Dog::mood);
    fields.Optional("coat", &Dog::coat);
    fields.Optional("mate", &Dog::mate);
    fields.Optional("bowl", &Dog::bowl);
    fields.Optional("puppy", &Dog::puppy);
    fields.Optional("breed", &Dog::breed);
    fields.Optional("tricks", &Dog::tricks);
    fields.Optional("onWhistle", &Dog::onWhistle);
    // Runs during a check, not on loading, and fails when two dogs in the checked scene share a
    // name.
    fields.Rule([](const Dog& dog, const Checker& checker) { checker.Unique("dog name", dog.Object().Name()); });
}

// A second kind beside Dog with no fields of its own, for telling a search by class from one by
// base class.
struct Tabby : Animal {
    static void Describe(Fields<Tabby>& fields);
};

REGISTER_COMPONENT(Tabby) {
    fields.Base<Animal>();
}

class SceneFileTest : public EngineTest {
protected:
    SceneFileTest() {
        options.assetsDir = dataFolder.Path();
        Relaunch();
        AddAsset("theme/Palette", "{rust: '#FF0000'}");
        AddAsset("data/Hound", "{type: DogBreed, speeds: {Angry: 9, Calm: 2}}");
        // Covers the ways in which a prefab takes values: $mate is replaced as a whole, while the
        // one in braces is put into a longer text. The slot names the part that receives children
        // added by an instance. Bowl, Ball and Basket are names of the prefab's own parts, which
        // each instance has to find within itself.
        AddAsset("prefabs/Dog", R"(
params: {word: woof, mate: ~}
slot: Basket
Dog:
  says: "${word}!"
  age: 3
  mate: $mate
  bowl: Bowl
  breed: data/Hound
  puppy: prefabs/Dog
  tricks: [{type: FetchTrick, toy: Ball}]
  onWhistle: [.Hush, Ball.Hide]
children:
  - {name: Kennel, children: [{name: Bowl}, {name: Basket}]}
  - {name: Ball}
)");
    }

    // Throws if the dog has no trick or its first one is not a FetchTrick, so a wrong load fails
    // the test instead of reading a wrong object.
    static Ref<SceneObject> ToyOf(const Dog& dog) { return dynamic_cast<FetchTrick&>(*dog.tricks.at(0)).toy; }
};

TEST_F(SceneFileTest, InstancesTakeParametersOverridesAndChildrenAndKeepTheirOwnNames) {
    // Lays one prefab on another: it sets a parameter of the inner one, replaces the age and adds
    // a coat.
    AddAsset("prefabs/OldDog", "{prefab: prefabs/Dog, with: {word: wuff}, Dog: {age: 12, coat: rust 0.5}}");
    AddAsset("scenes/yard/Guests", "[{name: Rex, prefab: prefabs/Dog, with: {mate: Bella}, Dog: {bowl: Bowl}}, "
                                   "{name: Bowl}]");
    LoadScene(R"(
- name: Bella
  prefab: prefabs/OldDog
  Dog: {mood: Angry}
  overrides: {Ball: {scale: 2}}
  children: [{name: Bone}]
- include: scenes/yard/Guests
)");
    const Dog& bella = *Get<Dog>("Bella");
    // Three layers meet here: the text uses OldDog's parameter, the age is OldDog's own 12 over
    // the inner 3, and the mood comes from the scene.
    EXPECT_EQ(std::tuple(bella.says, bella.age, bella.mood), std::tuple("wuff!", 12, Mood::Angry));
    EXPECT_EQ(bella.coat, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(bella.breed->speeds.Keys(), std::vector({Mood::Angry, Mood::Calm}));
    // The scene has a Bowl at its top as well, but a name written in the prefab finds the prefab's
    // own part.
    EXPECT_EQ(bella.bowl->Path(), "/Bella/Kennel/Bowl");
    EXPECT_EQ(ToyOf(bella)->LocalScale(), Vec3(2));
    // The bone was given as a child of Bella and hangs in the slot.
    EXPECT_EQ(Object("Bone")->Path(), "/Bella/Kennel/Basket/Bone");

    const Dog& rex = *Get<Dog>("Rex");
    EXPECT_EQ(rex.mate, &bella);
    // The override is written in the scene's file, so its Bowl is the scene's, while the toy named
    // in the prefab's file is still Rex's own ball.
    EXPECT_EQ(rex.bowl->Path(), "/Bowl");
    EXPECT_EQ(ToyOf(rex)->Path(), "/Rex/Ball");
}

// Instances of one prefab share what their file gives, and each still takes its own changes and finds its own parts.
TEST_F(SceneFileTest, ManyInstancesOfOnePrefabEachKeepTheirOwnPartsAndChanges) {
    // Reaches out of the prefab to the object it is placed under, so each pole must be tagged by
    // its own flag.
    AddAsset("prefabs/Flag", R"({overrides: {"..": {tag: Flagged}}, children: [{name: Cloth}]})");
    LoadScene(R"(
- {name: A, prefab: prefabs/Dog}
- {name: B, prefab: prefabs/Dog}
- {name: C, prefab: prefabs/Dog, overrides: {Ball: {scale: 2}}}
- {name: D, prefab: prefabs/Dog, children: [{name: Bone}]}
- {name: E, prefab: prefabs/Dog, Dog: {age: 7}}
- {name: Poles, children: [{name: P1, children: [prefab: prefabs/Flag]}, {name: P2, children: [prefab: prefabs/Flag]},
                           {name: P3, children: [prefab: prefabs/Flag]}]}
)");
    for (const std::string name : {"A", "B", "C", "D", "E"}) {
        const Dog& dog = *Get<Dog>(name);
        EXPECT_EQ(dog.bowl->Path(), "/" + name + "/Kennel/Bowl");
        EXPECT_EQ(ToyOf(dog)->Path(), "/" + name + "/Ball");
        // Only C enlarges its ball; a change that leaked into the shared parts would show on the
        // others.
        EXPECT_EQ(ToyOf(dog)->LocalScale(), Vec3(name == "C" ? 2 : 1)) << name;
        EXPECT_EQ(dog.age, name == "E" ? 7 : 3) << name;
    }
    EXPECT_EQ(Object("Bone")->Path(), "/D/Kennel/Basket/Bone");
    for (const char* pole : {"Poles/P1", "Poles/P2", "Poles/P3"})
        EXPECT_EQ(Object(pole)->Tag(), "Flagged") << pole;
}

TEST_F(SceneFileTest, AParameterStandsInForAComponentsNameAndDeepInListsOfMaps) {
    // The component's name is itself a parameter here, so an instance can choose its class. The
    // toy's path is put together inside a map in a list, and leads from Collar up to its
    // neighbours.
    AddAsset("prefabs/Pet", R"(
params: {kind: Dog, toy: Ball}
$kind: {says: "${kind}!"}
children:
  - {name: Ball}
  - {name: Bone}
  - {name: Collar, Dog: {tricks: [{type: FetchTrick, toy: "../${toy}"}]}}
)");
    LoadScene(
        "[{name: Rex, prefab: prefabs/Pet, with: {toy: Bone}}, {name: Tom, prefab: prefabs/Pet, with: {kind: Tabby}}]");
    EXPECT_EQ(Get<Dog>("Rex")->says, "Dog!");
    EXPECT_EQ(Get<Tabby>("Tom")->says, "Tabby!");
    EXPECT_EQ(ToyOf(*Get<Dog>("Rex/Collar"))->Path(), "/Rex/Bone");
    EXPECT_EQ(ToyOf(*Get<Dog>("Tom/Collar"))->Path(), "/Tom/Ball");
}

// The search for one class remembers the classes that it turned away, which another search may still want.
TEST_F(SceneFileTest, AComponentPassedOverInASearchForOneClassIsFoundByASearchForItsBase) {
    LoadScene("[{name: Tom, Tabby: }, {name: Rex, Dog: }]");
    // The second round searches again with whatever the first has left remembered, and must find
    // the same.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Scenes::FindAll<Dog>(), std::vector({Get<Dog>("Rex")}));
        EXPECT_EQ(Scenes::FindAll<Animal>().size(), 2);
        EXPECT_EQ(Object("Tom")->Get<Animal>(), Get<Tabby>("Tom"));
        EXPECT_FALSE(Object("Tom")->Get<Dog>());
    }
}

TEST_F(SceneFileTest, ClonesPointAtTheirOwnPartsAndShareTheRest) {
    LoadScene("[{name: Rex, prefab: prefabs/Dog, with: {mate: Bella}}, {name: Bella, Dog: }]");
    const Ref<Dog> rex = Get<Dog>("Rex");
    // Changed after loading, so the clone shows whether it copies the live values or the file's.
    rex->age = 4;
    const Ref<Dog> twin = Clone(rex, {.position = Vec3(1, 2, 3)});
    EXPECT_EQ(twin->age, 4);
    // Bella lies outside the cloned tree, so both dogs keep pointing at her.
    EXPECT_EQ(twin->mate, rex->mate);
    // The ball has no position of its own and sits where its dog does, so it shows that the toy is
    // the clone's.
    EXPECT_EQ(ToyOf(*twin)->Position(), Vec3(1, 2, 3));

    twin->onWhistle.Invoke();
    // Only the clone falls silent: its empty text and Rex's untouched one add up to a single woof.
    EXPECT_EQ(twin->says + rex->says, "woof!");
    EXPECT_FALSE(ToyOf(*twin)->IsActive());
    EXPECT_TRUE(ToyOf(*rex)->IsActive());

    const Ref<Dog> puppy = rex->puppy.Instantiate({.parent = rex->bowl});
    EXPECT_TRUE(puppy->IsActiveAndEnabled());
    // The prefab's original is kept inactive, while an instance made from it starts active.
    EXPECT_FALSE(rex->puppy.Original().IsActiveAndEnabled());
    // The puppy takes the prefab's name and finds the bowl among its own parts, although it stands
    // within another bowl of that name.
    EXPECT_EQ(puppy->bowl->Path(), "/Rex/Kennel/Bowl/Dog/Kennel/Bowl");
}

TEST_F(SceneFileTest, WrittenFieldsReadBackTheSame) {
    // The quotes and the colon have meaning in the file format, so writing has to escape them.
    LoadScene("[{name: Rex, prefab: prefabs/Dog, with: {word: 'a: \"b\"'}}]");
    const std::string written = Codec<Dog>::Write(*Get<Dog>("Rex")).ToText();
    Relaunch();
    // The written references are paths, so the plain scene must offer a Ball and a Bowl for them
    // to find.
    LoadScene("[{name: Rex, Dog: " + written + ", children: [{name: Ball}, {name: Kennel, children: [name: Bowl]}]}]");
    EXPECT_EQ(Get<Dog>("Rex")->says, "a: \"b\"!");
    EXPECT_EQ(Codec<Dog>::Write(*Get<Dog>("Rex")).ToText(), written);
}

TEST_F(SceneFileTest, APrefabRemovedFromDiskWhileTheGameRunsIsMissedAtOnce) {
    const std::filesystem::path file = std::filesystem::path(dataFolder.Path()) / "prefabs/Stray.yaml";
    std::filesystem::create_directories(file.parent_path());
    const auto write = [&] { std::ofstream(file) << "{Dog: }"; };
    write();
    // Loading a scene that uses the prefab makes sure that it has been read once before it
    // disappears.
    LoadScene("[{name: Rex, Dog: {puppy: prefabs/Stray}}]");
    ASSERT_TRUE(Assets::Exists("prefabs/Stray"));
    std::filesystem::remove(file);
    EXPECT_THROW(Assets::ReadFile("prefabs/Stray.yaml"), AssetError);
    // The failed read must correct what was known about the file, without waiting for the next
    // frame.
    EXPECT_FALSE(Assets::Exists("prefabs/Stray")) << "after the failed read";

    // Removed by the editor between two frames, it is not there in the next.
    write();
    ASSERT_TRUE(Assets::Exists("prefabs/Stray"));
    std::filesystem::remove(file);
    // Nothing has tried to read the file since it went, so here it is the new frame that must
    // notice.
    Step();
    LoadScene("[{name: Max, Dog: {puppy: prefabs/Stray}}]");
    EXPECT_EQ(LogWatch::TakeErrors("there is no prefab 'prefabs/Stray'"), 1);
}

TEST_F(SceneFileTest, TheCheckNamesEachFaultWithItsFileAndLine) {
    AddAsset("prefabs/Loop", "{children: [{prefab: prefabs/Loop}]}");
    AddAsset("prefabs/Cat", "{}");
    // Puts the parameter inside an asset's path, so a wrong value comes to light only once the
    // path is complete. The error must then name the scene that gave the value, not this prefab.
    AddAsset("prefabs/Pup", "{params: {breed: Hound}, Dog: {breed: 'data/${breed}'}}");
    const std::pair<const char*, const char*> cases[] = {
        {"{Cat: }", "unknown component or key 'Cat'"},
        {"{Dog: {colour: 1}}", "unknown key 'colour'"},
        {"{Dog: {age: 1.5}}", "expected a whole number"},
        {"{Dog: {mood: Sad}}", "expected one of Calm, Angry"},
        {"{Dog: {tricks: [FetchTrick]}}", "the field 'toy' is missing"},
        {"{Dog: {tricks: [DogBreed]}}", "DogBreed is not a kind of"},
        {"{Dog: {bowl: Nowhere}}", "there is no object 'Nowhere'"},
        {"{Dog: {bowl: X}, children: [name: X, name: X]}", "'X' could be"},
        {"{Dog: {mate: X}, children: [name: X]}", "'X' has no"},
        {"{Dog: {puppy: prefabs/Cat}}", "'prefabs/Cat' has no"},
        {"{Dog: {breed: data/Poodle}}", "there is no readable file"},
        {"{Dog: {onWhistle: .Sit}}", "'' has no action 'Sit'"},
        {"{prefab: prefabs/Dog, with: {size: 1}}", "assets/prefabs/Dog.yaml has no parameter 'size'"},
        {"{prefab: prefabs/Pup, with: {breed: Poodle}}", "there is no readable file assets/data/Poodle"},
        {"{name: X, Dog: , children: [{name: X, Dog: }]}", "the dog name 'X' is already used"},
        {"{position: [1, 2]}", "expected 3 numbers"},
        {"{a: 1, a: 2}", "the key 'a' stands twice"},
        {"{name: [}", "did not find expected"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        AddAsset(fmt::format("scenes/Case{}", i), fmt::format("# line 1\n- {}", cases[i].first));

    Checker::CheckAll();
    // Each case must raise its message exactly once, with its own file and line.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(LogWatch::TakeErrors(fmt::format("scenes/Case{}.yaml:2: {}", i, cases[i].second)), 1) << i;
    // The circle is reported once and ends there, instead of being followed for ever.
    EXPECT_EQ(LogWatch::TakeErrors("Loop.yaml:1: assets/prefabs/Loop.yaml contains itself"), 1);
    // This assets folder holds nothing else, which the checks of other kinds of file may point out.
    LogWatch::TakeErrors("there is no readable file");
}

} // namespace
