#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/match/FigureBuilder.hpp"

namespace {

// The renderer passes over a coarser mesh that does not match the full one
// (other sub-meshes, no bones, more bones than the renderer has): such a
// level would silently draw the full mesh at every distance, or the far one
// cast. Each level must also be coarser than the one before, and the shadow's
// than the far one, or it costs without saving; the far level, without a shirt
// number, keeps to its nearest at every quality.
TEST(FigureBuilder, EveryDetailLevelDrawsAndIsCoarserThanTheOneBefore) {
    const std::vector<sk::Color> fans = {sk::Color::White(), {0.8f, 0.1f, 0.1f, 1.f}};
    scenes::FigureLook outfield = scenes::OutfieldLook(fans, 1, 0, "Outfield");
    outfield.number = 17;  // two digits: the most parts on the shirt
    const scenes::FigureLook keeper = scenes::KeeperLook(fans, 1, 0, "Keeper");
    const scenes::FigureDetail details[] = {{}, {2.f, 4.f, 8.f}, {6.f, 12.f, 30.f, 20.f}};
    for (const scenes::FigureLook& look : {outfield, keeper}) {
        for (const scenes::FigureDetail& detail : details) {
            sk::World world;
            sk::GameObject& root = world.Create("Figure");
            scenes::BuildFigure(root, look, detail);
            const auto* r = root.GetComponent<sk::MeshRenderer>();
            ASSERT_NE(r, nullptr);
            ASSERT_EQ(r->coarserMeshes.size(), 3u);
            const std::string where = std::string(look.keeper ? "keeper" : "outfield") +
                                      " at medium distance " +
                                      std::to_string(detail.mediumDistance);
            const float distances[3] = {detail.mediumDistance, detail.lowDistance,
                                        detail.farDistance};
            const float nearest[3] = {0.f, 0.f, detail.farNearest};
            const sk::Mesh* finer = r->mesh.get();
            ASSERT_GT(finer->boneCount(), 0u) << where;
            for (size_t i = 0; i < 3; ++i) {
                const sk::MeshRenderer::DetailLevel& level = r->coarserMeshes[i];
                ASSERT_NE(level.mesh, nullptr) << where << ", level " << i;
                EXPECT_EQ(level.distance, distances[i]) << where << ", level " << i;
                EXPECT_EQ(level.nearest, nearest[i]) << where << ", level " << i;
                EXPECT_EQ(level.mesh->subMeshes().size(), r->mesh->subMeshes().size())
                    << where << ", level " << i;
                EXPECT_GT(level.mesh->boneCount(), 0u) << where << ", level " << i;
                EXPECT_LE(level.mesh->boneCount(), r->bones.size()) << where << ", level " << i;
                EXPECT_LT(level.mesh->triangleCount(), finer->triangleCount())
                    << where << ", level " << i;
                finer = level.mesh.get();
            }
            const sk::Mesh* shadow = r->shadowMesh.get();
            ASSERT_NE(shadow, nullptr) << where;
            EXPECT_EQ(shadow->subMeshes().size(), r->mesh->subMeshes().size()) << where;
            EXPECT_GT(shadow->boneCount(), 0u) << where;
            EXPECT_LE(shadow->boneCount(), r->bones.size()) << where;
            EXPECT_LT(shadow->triangleCount(), finer->triangleCount()) << where;
        }
    }
}

}  // namespace
