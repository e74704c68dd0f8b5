/*
 * Checks the colour and mesh helpers on small inputs whose results can be worked out by hand.
 */
#include "game/core/tools/ColorsHelper.h"
#include "game/core/tools/MeshExtension.h"

#include <gtest/gtest.h>

TEST(ColorsHelperTest, APalerColourKeepsItsHue) {
    EXPECT_EQ(ColorsHelper::GetLessSaturatedColor({1, 0, 0}), (Color{1, 0.5f, 0.5f}));
    // The colour is brightened to (0, 0.5, 1) and then goes halfway to white, which gives (0.5,
    // 0.75, 1).
    EXPECT_EQ(ColorsHelper::GetLessSaturatedColor({0, 0.25f, 0.5f, 0.5f}), (Color{0.5f, 0.75f, 1}));
    EXPECT_EQ(ColorsHelper::GetLessSaturatedColor({0, 0, 0}), Color());
}

TEST(MeshExtensionTest, ASubmeshTakesOnlyTheVerticesItUses) {
    const MeshExtension::IndexedMesh mesh{{.verts = {Vec3(0), Vec3(1), Vec3(2)}, .uv1 = {Vec2(5), Vec2(6), Vec2(7)}},
                                          {{0, 1, 2}, {2, 1, 2}}};
    const auto part = MeshExtension::GetSubmesh(mesh, 1).value();
    // Vertices are renumbered by first use: 2 becomes 0 and 1 stays 1, so {2, 1, 2} turns into {0,
    // 1, 0}.
    EXPECT_EQ(part.submeshes.at(0), (std::vector<std::uint32_t>{0, 1, 0}));
    EXPECT_EQ(part.vertices.verts, (std::vector{Vec3(2), Vec3(1)}));
    EXPECT_EQ(part.vertices.uv1, (std::vector{Vec2(7), Vec2(6)}));
    EXPECT_TRUE(part.vertices.normals.empty());
    EXPECT_FALSE(MeshExtension::GetSubmesh(mesh, 2) || MeshExtension::GetSubmesh(mesh, -1));
}
