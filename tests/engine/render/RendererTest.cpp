/*
 * Draws small scenes with the real renderer and compares single pixels, draw counts and triangle
 * counts. ColorAt captures a new picture for each call, so a change to a renderer can be checked
 * in the next line without stepping a frame. The scenes add to the eye and the light that the
 * fixture loads, and flat tops at height 0 keep world positions and pixels in step.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/RenderTexture.h"
#include "support/DrawingTest.h"

namespace {

/// Draws with the real renderer, looking straight down: 10 pixels to the metre at ground level.
class RendererTest : public DrawingTest {
protected:
    // Half of 11.42 degrees at a height of 120 reaches 12 units, so the picture shows 24 units of
    // ground from bottom to top. So narrow an angle from so far up keeps perspective small. The
    // light falls at 45 degrees towards positive x.
    RendererTest() {
        LoadScene(R"(
- {name: Eye, position: [0, 120, 0], rotation: [90, 0, 0], Camera: {fieldOfView: 11.42, background: "#000000"}}
- {name: Light, rotation: [45, 90, 0], Sun: {shadow: "#808080"}}
)");
    }

    static std::string ColorAt(float x, float z) {
        const Screenshot shot = Renderer::Capture();
        const glm::ivec2 point(Camera::Main()->WorldToScreen({x, 0, z}));
        // Rows of the capture run from the top, while screen points count from the bottom, hence
        // the flipped y.
        return Hex(shot.pixels.at((shot.size.y - 1 - point.y) * shot.size.x + point.x));
    }

    void LoadTiles(int count, std::string_view fields = {}) {
        AddAsset("models/Tile", "{box: [2, 0.1, 2], color: '#C8C800'}");
        std::string scene;
        // A tile is 0.1 thick and centred at -0.05, so its top lies at height 0. Tiles are 2 wide
        // and 3 apart, which leaves a gap of 1 between them.
        for (int i = 0; i < count; ++i)
            scene +=
                fmt::format("- {{name: Tile{}, position: [{}, -0.05, 6], ModelRenderer: {{model: models/Tile, {}}}}}\n",
                            i, i * 3, fields);
        LoadScene(scene);
    }
};

TEST_F(RendererTest, LooseInstancedAndStaticModelsFollowTheirRendererAlike) {
    for (const auto& [count, fields] : {std::pair(1, ""), std::pair(4, ""), std::pair(4, "static: true")}) {
        SCOPED_TRACE(fmt::format("{} {}", count, fields));
        LoadTiles(count, fields);
        const auto tile = Get<ModelRenderer>("Tile0");
        EXPECT_EQ(ColorAt(0, 6), "C8C800");
        tile->SetColor(ModelRenderer::baseColor, {1, 0.5f, 1});
        // The base colour multiplies: C8 times 0.5 is 64, and only in green.
        EXPECT_EQ(ColorAt(0, 6), "C86400");
        tile->SetFloat(ModelRenderer::flashAmount, 1);
        EXPECT_EQ(ColorAt(0, 6), "FFFFFF");
        tile->SetColor(ModelRenderer::baseColor, Color().WithAlpha(0.4f));
        // The flash has made the tile white, and 0.4 of 255 over the black background is 102, or
        // 66 in hex.
        EXPECT_EQ(ColorAt(0, 6), "666666");
        tile->SetColor(ModelRenderer::baseColor, {});
        EXPECT_EQ(ColorAt(0, 6), "FFFFFF");
        tile->Object().SetPosition({0, -0.05f, 2});
        // The negative scale mirrors the tile, which must not make its top face vanish as if seen
        // from behind.
        tile->Object().SetLocalScale({-1, 1, 1});
        EXPECT_EQ(ColorAt(0, 6) + ColorAt(0, 2), "000000FFFFFF");
        tile->SetEnabled(false);
        EXPECT_EQ(ColorAt(0, 2), "000000");

        // Removes this round's tiles, so that the next round finds just its own at the same places
        // and names.
        Scenes::UnloadInBackground(tile->Object().GetScene().Path());
        Step();
    }
}

TEST_F(RendererTest, ManyModelsTakeFewCallsAndThoseOutOfViewNone) {
    LoadTiles(4);
    // The figures belong to the last picture drawn, so each reading needs a capture before it.
    Renderer::Capture();
    const Renderer::FrameStats few = Renderer::Stats();
    LoadTiles(100);
    Renderer::Capture();
    EXPECT_EQ(Renderer::Stats().drawCalls, few.drawCalls);
    // A hundred tiles reach to x 297, far beyond the picture, so most of them must add no
    // triangles.
    EXPECT_LT(Renderer::Stats().triangles, few.triangles * 3);
}

TEST_F(RendererTest, ALargeStaticModelIsDrawnWithoutGapsButOnlyNearTheView) {
    LoadScene(R"(
- name: Road
  position: [-200, -0.5, 0]
  ModelRenderer: {static: true, shadow: false, model: {box: 1, repeat: {count: 400, move: [1, 0, 0]}}}
)");
    const Screenshot shot = Renderer::Capture();
    // The boxes touch edge to edge along the middle row, so a piece wrongly left out would show as
    // a black pixel.
    for (int x = 0; x < shot.size.x; ++x)
        ASSERT_EQ(Hex(shot.pixels[shot.size.y / 2 * shot.size.x + x]), "FFFFFF") << x;
    // All 400 boxes have 4800 triangles; fewer than 960 may be drawn.
    EXPECT_LT(Renderer::Stats().triangles, 400 * 12 / 5);
}

TEST_F(RendererTest, ShadowsDarkenOnceReachInFromOutsideAndSwitchOff) {
    LoadScene(R"(
- {name: Ground, position: [0, -0.5, 0], ModelRenderer: {model: {box: [30, 1, 30], color: "#C8C8C8"}}}
- {name: Tower, position: [-15, 4, 0], ModelRenderer: {model: {box: [2, 8, 2], repeat: {count: 2}}}}
)");
    // The tower is 8 high and ends at x -14, so its shadow reaches x -6 and covers -9. Two towers
    // stand in the same place, yet the ground is halved just once, from C8 to 64. At z 3 the
    // ground lies beside the shadow.
    EXPECT_EQ(ColorAt(-9, 0) + ColorAt(-9, 3), "646464C8C8C8");
    Renderer::SetShadows(false);
    EXPECT_EQ(ColorAt(-9, 0), "C8C8C8");
}

TEST_F(RendererTest, ASilhouetteShowsOnlyWhereSomethingElseHidesItsModel) {
    LoadScene(R"(
- {name: Roof, position: [0, 5, 0], ModelRenderer: {shadow: false, model: {box: [4, 0.1, 4], color: "#0000C8"}}}
- {name: Crate, position: [-1, 0, -1], ModelRenderer: {model: {box: 1, color: "#C8C8C8"}}}
- name: Hero
  ModelRenderer: {silhouette: "#FF0000"}
  children:
    - {name: Under, position: [0, -0.05, 0], ModelRenderer: {model: {box: [1, 0.1, 1], color: "#C8C800"}}}
    - {name: Out, position: [4, -0.05, 0], ModelRenderer: {model: {box: [1, 0.1, 1], color: "#C8C800"}}}
    - {name: Hand, position: [4, 1, 0], ModelRenderer: {model: {box: [0.5, 0.1, 0.5], color: "#00C800"}}}
)");
    EXPECT_EQ(ColorAt(0, 0), "FF0000");
    EXPECT_EQ(ColorAt(-1, -1), "0000C8") << "only a model that has a silhouette shows through";
    // The hand reaches 0.25 from its middle, so at 0.4 the body beneath is seen directly.
    EXPECT_EQ(ColorAt(4, 0.4f), "C8C800");
    EXPECT_EQ(ColorAt(4, 0), "00C800") << "a hand before its own body hides no silhouette";
}

TEST_F(RendererTest, ACameraDrawsItsOwnLayersIntoATexture) {
    LoadScene(R"(
- {name: Spy, position: [0, 0, -5], RenderTexture: {width: 8, height: 8}, Camera: {targetTexture: ., layers: [Stage]}}
- {name: Actor, layer: Stage, ModelRenderer: {model: {box: 2, color: "#FF0000", glow: 1}}}
- {name: Curtain, position: [0, 0, -2], ModelRenderer: {model: {box: 1, color: "#0000FF"}}}
)");
    // The curtain stands between the spy and the actor. The main picture shows it, but the spy
    // draws only the Stage layer and must see the actor behind it.
    EXPECT_EQ(ColorAt(0, -2), "0000FF");
    Get<RenderTexture>("Spy")->Drawn()->Bind();
    glm::u8vec4 middle;
    Gl::ReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &middle);
    EXPECT_EQ(Hex(middle), "FF0000");
}

TEST_F(RendererTest, TheSeaLapsAtAnIslandAndMoves) {
    // Shallow water and foam get the same colour, so the pixel beside the shore does not depend on
    // where the foam is at that moment.
    LoadScene(R"(
- {name: Sea, prefab: prefabs/scenery/Sea, Water: {shallowColor: "#00FFFF", foamColor: "#00FFFF"}}
- {name: Isle, ModelRenderer: {model: {island: {radius: 3}}, colors: {grass: "#00FF00"}}}
)");
    EXPECT_EQ(ColorAt(0, 0), "00FF00");
    // Takes a corner of the shore and moves outward by 0.4, just into the water.
    const Vec2 surf = Outlines::Grown(Get<ModelRenderer>("Isle")->GetModel()->shores.at(0), 0.4f)[0];
    EXPECT_EQ(ColorAt(surf.x, surf.y), "00FFFF");

    const Screenshot before = Renderer::Capture();
    Run(1);
    EXPECT_FALSE(Renderer::Capture().pixels == before.pixels);
    EXPECT_EQ(Gl::GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
