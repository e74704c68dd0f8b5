/*
 * Checks how recipes with tables expand into sprites, which faults the checker reports, and that
 * each name listed by the recipes gives a picture with at least one clearly visible pixel.
 */
#include "engine/ui/paint/Recipes.h"

#include "engine/ui/paint/Rasteriser.h"
#include "support/EngineTest.h"

namespace {

using RecipesTest = EngineTest;

TEST_F(RecipesTest, AFamilyHasAMemberForEachCombinationOfRows) {
    AddAsset("sprites/Test", R"(
tables:
  hue: {Warm: {color: "#F00"}, Cold: {color: "#00F"}}
  rank: {1: , 2: }
sprites:
  "{hue}Medal{rank}": {text: "{rank}", tint: "{hue.color}"}
)");
    EXPECT_TRUE(Sprite::Exists("WarmMedal1"));
    // The name picks Cold and 2, so {rank} becomes the text and {hue.color} the blue of that row.
    const auto layers = Recipes::Layers("ColdMedal2");
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].text, "2");
    EXPECT_EQ(layers[0].tint, (Color{0, 0, 1}));
}

TEST_F(RecipesTest, TheCheckFindsFaultyRecipesAndUnknownNames) {
    AddAsset("sprites/Zest", R"(
sprites:
  Gold: {text: G}
  Loop: {sprite: Loop}
  Blank: {scale: 2}
  Letter: {emoji: A}
  "{nothing}Coin": {text: x}
)");
    AddAsset("scenes/Picture", R"(- {name: Picture, Image: {sprite: Nope}, Label: {text: <sprite="Gone" index=0>}})");
    Checker::CheckAll();
    // Each fault must be logged exactly once. Blank fails for having a scale but nothing to draw,
    // and Letter because A is no emoji.
    for (const char* fault : {"'Gold' is already", "contains itself", "exactly one", "emoji font", "names a table",
                              "Picture.yaml:1: there is no sprite 'Nope'", "no sprite 'Gone'"})
        EXPECT_EQ(LogWatch::TakeErrors(fault), 1) << fault;
}

TEST_F(RecipesTest, EverySpriteOfTheGameShowsSomething) {
    for (const std::string& name : Recipes::Names()) {
        Bitmap bitmap = Rasteriser::MakeSprite(name, 12);
        EXPECT_TRUE(std::ranges::any_of(bitmap.Pixels(), [](Vec4 pixel) { return pixel.a > 0.2f; })) << name;
    }
}

} // namespace
