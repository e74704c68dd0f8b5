/*
 * Runs ToolRunner on small YAML scenes built around a Gauge component and compares the files it
 * writes back. A run opens the scene, applies the assignments, makes the calls in order and, if
 * asked, writes the changed values. Whole texts are compared because comments, spacing and
 * untouched lines have to survive. A call is addressed as an optional object path, a component and
 * an operation, followed by its arguments. Run reports a failure by returning false and logging
 * it, while Call throws an OperationError for a call it cannot make.
 */
#include "game/devtools/tools/ToolRunner.h"

#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/data/Operations.h"
#include "engine/scene/Register.h"
#include "support/EngineTest.h"

namespace {

NAMED_ENUM(Dial, Low, High);

/// A component with a few fields and operations for the tools to work on.
class Gauge : public Component {
public:
    static void Describe(Fields<Gauge>& fields);

    void Scale(float factor) { strength *= factor; }
    std::string Label() const { return label; }
    // Returns the count after the change, so High on a count of 3 gives 4. The name goes into the
    // label, which lets one call change two fields.
    int Turn(Dial dial, std::string name) {
        label = name;
        return dial == Dial::High ? ++count : --count;
    }
    static int Twice(int value) { return 2 * value; }
    void Fail() { throw std::runtime_error("the gauge broke"); }
    void Mark(std::string name, int value) { marks.Set(name, value); }
    void Unmark(std::string name) { marks.Remove(name); }

    float strength = 0;
    int count = 0;
    std::string label;
    OrderedMap<std::string, int> marks;
};

// The fields are optional, so a scene may leave one out and the initial value in the class stands.
REGISTER_COMPONENT(Gauge) {
    fields.Optional("strength", &Gauge::strength);
    fields.Optional("count", &Gauge::count);
    fields.Optional("label", &Gauge::label);
    fields.Optional("marks", &Gauge::marks);
}

// The parameter names listed here appear in the help text, and their number is what a call's
// arguments are counted against.
REGISTER_OPERATIONS(Gauge) {
    operations.Add("Scale", &Gauge::Scale, {"factor"});
    operations.Add("Label", &Gauge::Label);
    operations.Add("Turn", &Gauge::Turn, {"dial", "name"});
    operations.Add("Twice", &Gauge::Twice, {"value"});
    operations.Add("Fail", &Gauge::Fail);
    operations.Add("Mark", &Gauge::Mark, {"name", "value"});
    operations.Add("Unmark", &Gauge::Unmark, {"name"});
}

// Strength comes from a parameter that a scene can give, while count is fixed in the prefab. That
// makes two different places for a changed value to be written to.
constexpr std::string_view prefab = R"(params: {strength: 5}
Gauge: {strength: $strength, count: 2}
children:
  - {name: Inner, Gauge: {count: 1}}
)";

// The objects differ in how they give their values: inline, through a prefab parameter, by the
// prefab's default, as a block, or not at all. The comments and odd spacing are part of the check.
constexpr std::string_view scene = R"(# The gauges of the test.
- name: Plain # by itself
  Gauge: {strength: 1, count: 4}
- name: Given
  prefab: prefabs/TestGauge
  with: {strength: 7}   # given here
- {name: Defaulted, prefab: prefabs/TestGauge}
- name: Block
  Gauge:
    strength: 2
    count: 3   # three
- {name: Tail}
)";

class ToolRunnerTest : public EngineTest {
protected:
    ToolRunnerTest() {
        AddAsset("prefabs/TestGauge", std::string(prefab));
        AddAsset("scenes/Tools", std::string(scene));
    }

    static std::string SceneText() { return Assets::ReadFile("scenes/Tools.yaml"); }
};

TEST_F(ToolRunnerTest, WritesOnlyTheChangedValuesWhereTheyWereGiven) {
    // What --set gives is an input of the run and is not written back by itself.
    const ToolRun run{.scene = "scenes/Tools",
                      .assignments = {"Gauge.count=9", "/Block:Gauge.label=new words"},
                      .calls = {"Gauge.Scale 2", "/Given:Gauge.Scale 3", "/Defaulted:Gauge.Scale 2",
                                "/Defaulted/Inner:Gauge.Turn High x", "/Block:Gauge.Turn High \"two words\""},
                      .wantsWrite = true};
    ASSERT_TRUE(ToolRunner::Run(run));

    // Plain keeps count 4, as the 9 was just an assignment. Given had its strength from a
    // parameter, so 7 * 3 = 21 goes there. Defaulted gives nothing itself, so 5 * 2 = 10 becomes a
    // Gauge entry of its own, and the change to its child goes under overrides. Block gets its
    // label written because the call changed it after the assignment.
    EXPECT_EQ(SceneText(), R"(# The gauges of the test.
- name: Plain # by itself
  Gauge: {strength: 2, count: 4}
- name: Given
  prefab: prefabs/TestGauge
  with: {strength: 21}   # given here
- {name: Defaulted, prefab: prefabs/TestGauge, Gauge: {strength: 10}, overrides: {Inner: {Gauge: {count: 2, label: x}}}}
- name: Block
  Gauge:
    strength: 2
    count: 4   # three
    label: "two words"
- {name: Tail}
)");
    // The prefab is shared, so a change to one object that uses it must not end up in it.
    EXPECT_EQ(Assets::ReadFile("prefabs/TestGauge.yaml"), prefab);

    // What was written reads back as it was left, so the same run again changes nothing more.
    Scenes::UnloadAll();
    const std::string written = SceneText();
    ASSERT_TRUE(ToolRunner::Run({.scene = "scenes/Tools", .calls = {"/Block:Gauge.Label"}, .wantsWrite = true}));
    Scenes::UnloadAll();
    EXPECT_EQ(SceneText(), written);
    ASSERT_TRUE(ToolRunner::Run({.scene = "scenes/Tools",
                                 .assignments = {"/Defaulted/Inner:Gauge.count=5"},
                                 .calls = {"/Block:Gauge.Label"},
                                 .wantsWrite = true}));
    EXPECT_EQ(SceneText(), written);
}

TEST_F(ToolRunnerTest, AMapKeepsTheLinesOfTheEntriesThatDidNotChange) {
    AddAsset("scenes/Marks", R"(- name: Marked
  Gauge:
    marks:
      # the first two
      a: 1 # one
      b: 2
    label: x
- {name: Flow, Gauge: {marks: {a: 1}}}
)");
    ASSERT_TRUE(ToolRunner::Run({.scene = "scenes/Marks",
                                 .calls = {"/Marked:Gauge.Mark b 5", "/Marked:Gauge.Mark c 3", "/Flow:Gauge.Mark d 4"},
                                 .wantsWrite = true}));
    // The changed b and the new c touch their own lines alone, and the comments around a stay. A
    // map written inline gets its new entry inline.
    EXPECT_EQ(Assets::ReadFile("scenes/Marks.yaml"), R"(- name: Marked
  Gauge:
    marks:
      # the first two
      a: 1 # one
      b: 5
      c: 3
    label: x
- {name: Flow, Gauge: {marks: {a: 1, d: 4}}}
)");
    // A map that loses an entry is written whole.
    Scenes::UnloadAll();
    ASSERT_TRUE(ToolRunner::Run({.scene = "scenes/Marks", .calls = {"/Marked:Gauge.Unmark a"}, .wantsWrite = true}));
    EXPECT_THAT(Assets::ReadFile("scenes/Marks.yaml"), testing::HasSubstr("{b: 5, c: 3}\n    label: x"));
}

TEST_F(ToolRunnerTest, AValueThatSeveralFieldsShareIsOverriddenWhereOnlyOneChanges) {
    AddAsset("prefabs/TwinGauge", "params: {both: 3}\nGauge: {strength: $both, count: $both}\n");
    AddAsset("scenes/Twins", "- {name: Twin, prefab: prefabs/TwinGauge, with: {both: 6}}\n");
    // Strength and count both read the parameter, so writing 3 into it would change count from 6
    // as well. An entry for strength alone overrides it instead.
    ASSERT_TRUE(ToolRunner::Run({.scene = "scenes/Twins", .calls = {"Gauge.Scale 0.5"}, .wantsWrite = true}));
    EXPECT_EQ(Assets::ReadFile("scenes/Twins.yaml"),
              "- {name: Twin, prefab: prefabs/TwinGauge, with: {both: 6}, Gauge: {strength: 3}}\n");
}

TEST_F(ToolRunnerTest, CallsByNameWithTypedArgumentsAndReturnsTheResult) {
    Scenes::Open("scenes/Tools");
    EXPECT_EQ(ToolRunner::Call("/Block:Gauge.Turn High gauge"), "4");
    EXPECT_EQ(ToolRunner::Call("/Block:Gauge.Label"), "gauge");
    EXPECT_EQ(ToolRunner::Call("Gauge.Twice 21"), "42");
    // An operation that returns nothing gives no value rather than an empty text. Without an
    // object path the call went to Plain, the first Gauge in the scene, as the next line shows.
    EXPECT_EQ(ToolRunner::Call("Gauge.Scale 2"), std::nullopt);
    EXPECT_EQ(Get<Gauge>("Plain")->strength, 2);
    EXPECT_THAT(ToolRunner::Help(), testing::HasSubstr(", name: text)\n")) << "a text parameter reads as one";

    struct Case {
        std::string_view call, problem;
    };
    for (const auto& [call, problem] : {
             Case{"/Block:Gauge.Turn Middle gauge", "'Middle' is none of Low, High"},
             Case{"/Block:Gauge.Turn High", "Turn takes 2 arguments, not 1"},
             Case{"Gauge.Scale twice", "'twice' is not a number"},
             Case{"Gauge.Spin", "Gauge has no operation Spin"},
             Case{"Meter.Scale 2", "nothing loaded is a Meter"},
             Case{"/Nowhere:Gauge.Scale 2", "no loaded scene has the object '/Nowhere'"},
         }) {
        // Names the failing case in the output, since the cases share one expectation.
        SCOPED_TRACE(call);
        EXPECT_THAT([&] { ToolRunner::Call(call); },
                    testing::ThrowsMessage<OperationError>(testing::HasSubstr(std::string(problem))));
    }
    // A wrong argument stops the call before it changes anything.
    EXPECT_EQ(Get<Gauge>("Block")->count, 4);
}

TEST_F(ToolRunnerTest, AFailureStopsTheRunAndWritesNothing) {
    const ToolRun run{
        .scene = "scenes/Tools", .calls = {"Gauge.Scale 2", "Gauge.Fail", "Gauge.Scale 2"}, .wantsWrite = true};
    EXPECT_FALSE(ToolRunner::Run(run));
    EXPECT_EQ(LogWatch::TakeErrors("Gauge.Fail: the gauge broke"), 1);
    // The first call took effect, 1 * 2 = 2, and stays in memory. The third did not run, or this
    // would be 4; the file keeps its old text in spite of wantsWrite.
    EXPECT_EQ(Get<Gauge>("Plain")->strength, 2);
    EXPECT_EQ(SceneText(), scene);
}

TEST_F(ToolRunnerTest, APlayScriptCallsAnOperationOfTheRunningGame) {
    LoadScene("- {name: Live, Gauge: {strength: 2}}\n");
    Play("call /Live:Gauge.Scale 4");
    EXPECT_EQ(Get<Gauge>("Live")->strength, 8);
    EXPECT_ANY_THROW(Play("call Gauge.Spin"));
}

TEST_F(ToolRunnerTest, AnEditedSceneRunsNoHookAndIsFoundBySearches) {
    AddAsset("scenes/Counting", "- {name: Counter, Gauge: {count: 1}}\n");
    const Ref<Scene> opened = Scenes::Open("scenes/Counting");
    // Three steps would be enough to start a running scene's components; an opened one stays
    // still, yet its objects can be found.
    Step(3);
    EXPECT_FALSE(opened->IsRunning());
    EXPECT_FALSE(Get<Gauge>("Counter")->IsActiveAndEnabled());
    EXPECT_EQ(Scenes::FindAll<Gauge>().size(), 1);
}

} // namespace
