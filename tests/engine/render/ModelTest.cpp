/*
 * Builds models from short texts and checks their geometry, colours and error reports. Build
 * parses a text straight into a model, while the tests of colours and faults go through named
 * assets and, for colours, through renderers in a scene. Volume and ColorsOf boil a model down to
 * a number or a set that can be compared.
 */
#include "engine/render/ModelRenderer.h"
#include "support/EngineTest.h"

using testing::ElementsAre;

namespace {

class ModelTest : public EngineTest {
protected:
    static std::shared_ptr<const Model> Build(const std::string& text) {
        return Model::Load(Node::Parse(text, "test"));
    }

    /// Right only for closed shapes whose faces all look outward.
    static float Volume(const Model& model) {
        float sum = 0;
        for (const auto& triangle : model.triangles) {
            const auto [a, b, c] = triangle.corners;
            // Adds the signed volume of the tetrahedron between each triangle and one fixed point.
            // A closed shape gives the same sum for any such point; shifting by 3 keeps faces that
            // pass through the origin from counting as zero, so that a missing one shows.
            sum += glm::dot(a + 3.f, glm::cross(b + 3.f, c + 3.f)) / 6;
        }
        return sum;
    }

    static std::set<std::string> ColorsOf(std::string_view object) {
        std::set<std::string> colors;
        for (const Triangle& triangle : Get<ModelRenderer>(object)->GetModel()->triangles)
            colors.insert(triangle.color.ToHex());
        return colors;
    }
};

TEST_F(ModelTest, ShapesAreClosedAndFaceOutward) {
    // The four-sided cylinder has a square base of area 2 and a height of 2, hence 4, and the cone
    // a third of 2 * 3. The L shape has area 3 and is given in both winding directions, the second
    // time with an extra point on a straight edge. A negative scale turns faces inside out unless
    // their winding is turned too, which would make the volume negative.
    const std::pair<const char*, float> volumes[] = {
        {"{box: [1, 2, 3]}", 6},
        {"{box: [2, 3, 2], taper: 0}", 4},
        {"{box: 2, bevel: 0.1}", 7.885f},
        {"{cylinder: [1, 2], sides: 4}", 4},
        {"{cone: [1, 3], sides: 4}", 2},
        {"{ball: 1, sides: 48}", 4.16f},
        {"{extrude: [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], depth: 2}", 6},
        {"{extrude: [[0, 2], [1, 2], [1, 1], [2, 1], [2, 0], [1, 0], [0, 0]], depth: 2}", 6},
        {"{box: 1, position: [2, 0, 0], mirror: X}", 2},
        {"{box: 1, scale: [-2, 1, 1], repeat: {count: 3, move: [0, 2, 0]}}", 6},
    };
    for (const auto& [text, volume] : volumes)
        EXPECT_NEAR(Volume(*Build(text)), volume, 0.02) << text;
}

TEST_F(ModelTest, PartsArePlacedThenRepeatedThenMirrored) {
    // The copies stand at x 1, 2 and 3 and reach 3.5, which the mirror takes to -3.5. Mirroring
    // first would end at -1.5.
    const Bounds bounds =
        Build("{box: 1, position: [1, 0, 0], repeat: {count: 3, move: [1, 0, 1]}, mirror: X}")->bounds;
    EXPECT_EQ(bounds.min, Vec3(-3.5, -0.5, -0.5));
    EXPECT_EQ(bounds.max, Vec3(3.5, 0.5, 2.5));
}

TEST_F(ModelTest, AnIslandIsSolidOnlyOnItsFlatTopAndScattersStayOnIt) {
    const auto island = Build(R"(
island: {outline: [[0, 0], [20, 0], [20, 10], [10, 10], [10, 20], [0, 20]]}
parts: [{cone: [0.1, 5], solid: false, scatter: {count: 50, inset: [1, 99], avoid: [[5, 5, 3]]}}]
)");
    float area = 0;
    int copies = 0;
    for (const Triangle& triangle : island->triangles) {
        const auto [a, b, c] = triangle.corners;
        if (triangle.isSolid) {
            EXPECT_EQ(Vec3(a.y, b.y, c.y), Vec3(0));
            // The y part of the cross product is twice the area seen from above, and negative for
            // a triangle that faces down. The outline covers 20 * 10 + 10 * 10 = 300.
            area += glm::cross(b - a, c - a).y / 2;
        } else if (c.y > 1) {
            ++copies;
            EXPECT_TRUE(c.x > 0 && c.z > 0 && std::min(c.x, c.z) < 10 && glm::distance(Vec2(c.x, c.z), Vec2(5)) >= 3);
        }
    }
    EXPECT_NEAR(area, 305, 15);
    // Counts the triangles that have their third corner at a cone's tip, eight to a cone.
    EXPECT_EQ(copies, 50 * 8);
    ASSERT_EQ(island->shores.size(), 1u);
    EXPECT_GT(Outlines::Depth(island->shores[0], {10, 0}), 1);
}

TEST_F(ModelTest, ColoursReachThroughUsedModelsAndDownToLimbs) {
    AddAsset("models/Horn", "{colors: {tip: '#111111'}, cone: 1, color: tip}");
    AddAsset("models/Head", R"(
colors: {skin: "#FF0000"}
parts: [{box: 1, color: skin}, {box: 1, color: "#222222"}, {model: models/Horn, colors: {tip: skin}}]
)");
    LoadScene(R"(
- {name: Plain, ModelRenderer: {model: models/Head}}
- name: Beast
  ModelRenderer: {colors: {skin: "#00FF00"}}
  children: [{name: Head, ModelRenderer: {model: models/Head}}]
)");
    EXPECT_THAT(ColorsOf("Plain"), ElementsAre("222222", "FF0000"));
    EXPECT_THAT(ColorsOf("Head"), ElementsAre("00FF00", "222222"));

    Get<ModelRenderer>("Beast")->SetColor("skin", {1, 0, 0});
    // Equal pointers show that the same asset with the same colours yields one shared model.
    EXPECT_EQ(Get<ModelRenderer>("Head")->GetModel(), Model::Load(Node::Scalar("models/Head"), {{"skin", {1, 0, 0}}}));
    EXPECT_THAT(ColorsOf("Head"), ElementsAre("222222", "FF0000"));

    Get<ModelRenderer>("Beast")->SetColor(ModelRenderer::baseColor, {0, 0, 1});
    EXPECT_EQ(Get<ModelRenderer>("Head")->Tint(), (Color{0, 0, 1}));
    EXPECT_EQ(Get<ModelRenderer>("Plain")->Tint(), Color());
}

TEST_F(ModelTest, FaultsAreReported) {
    const std::pair<const char*, const char*> faults[] = {
        {"{box: 1, colour: red}", "unknown key 'colour'"},
        {"{box: 1, color: nothing}", "expected a colour"},
        {"{box: 1, parts: [{model: models/Bad}]}", "a part of itself"},
        {"{model: models/Missing}", "no readable file"},
    };
    for (const auto& [text, message] : faults) {
        AddAsset("models/Bad", text);
        // The asset's name is the same in each round, so a fresh engine keeps the model of the
        // round before out of this one.
        Relaunch();
        Model::Load(Node::Scalar("models/Bad"));
        EXPECT_EQ(LogWatch::TakeErrors(message), 1) << text;
    }
}

} // namespace
