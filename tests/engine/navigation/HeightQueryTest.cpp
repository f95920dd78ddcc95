#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshManager.h"
#include "tests/engine/navigation/NavTestHelpers.h"
#include "tests/support/NavMeshFixtures.h"

namespace {

// A stand-in terrain: flat, 1 unit above its position, over x and z from 0 to 5 of its position.
bool FlatTerrainHeight(int32_t, const Vector3f& position, const Vector3f& probe, float* height) {
    if (probe.x < position.x || probe.x > position.x + 5.0f || probe.z < position.z || probe.z > position.z + 5.0f)
        return false;
    *height = position.y + 1.0f;
    return true;
}

TEST(HeightQueryTest, DetailAndTerrainHeightsTakeTheNearerOneAndTiesGoToTheTerrain) {
    // One flat tile at y = 0 (its detail triangles) and a terrain at y = 1 over its corner.
    LoadedNavMesh m(navfixture::GridSet(1, 1, 1));
    ASSERT_EQ(m.status, kNavSuccess);
    SetNavTerrainHeightFunction(&FlatTerrainHeight);
    std::vector<HeightmapData> terrains(1);
    terrains[0].position = Vector3f(0, 0, 0);
    HeightMeshQuery query;
    const dtMeshTile* tile = m.mesh->tileSlot(0);
    const dtNavPoly* poly = &tile->polygons[0];
    struct Case {
        float lift, x, y, z;
        float height;
    } cases[] = {
        {0.0f, 2.0f, 0.2f, 2.0f, 0.0f}, // nearer the mesh
        {0.0f, 2.0f, 0.8f, 2.0f, 1.0f}, // nearer the terrain
        {0.0f, 2.0f, 0.5f, 2.0f, 1.0f}, // equally near: the terrain
        {0.0f, 8.0f, 0.8f, 8.0f, 0.0f}, // no terrain there
        {0.3f, 2.0f, 0.3f, 2.0f, 1.0f}, // measured from the lifted probe
    };
    for (const Case& c : cases) {
        query.Init(&terrains, c.lift);
        const float p[3] = {c.x, c.y, c.z};
        float h = -1.0f;
        EXPECT_EQ(query.getHeight(tile, poly, p, &h), kNavSuccess) << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(h, c.height) << c.x << " " << c.y;
    }
    // Outside every triangle and terrain: the position's own height and failure.
    const float away[3] = {50.0f, 3.0f, 50.0f};
    float h = 0.0f;
    EXPECT_EQ(query.getHeight(tile, poly, away, &h), kNavFailure);
    EXPECT_EQ(h, 3.0f);
    SetNavTerrainHeightFunction(nullptr);
}

TEST(HeightQueryTest, AssetsBuildAHeightQueryOnlyWhenTheyNeedOne) {
    EnsureNavigationModuleStarted();
    auto make = [] {
        return static_cast<NavMesh*>(
            Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    };
    NavMesh* plain = make();
    plain->m_MeshData = navfixture::GridSet(1, 1);
    plain->CreateRuntime();
    EXPECT_NE(plain->GetQuery(), nullptr);
    EXPECT_EQ(plain->GetHeightQuery(), nullptr);

    navfixture::TileDesc desc = navfixture::GridTile(0, 0, 10.0f, 2);
    desc.heightMesh = true;
    NavMesh* heights = make();
    heights->m_MeshData = navfixture::BuildTileSet(
        navfixture::GridParams(10.0f), {{navfixture::TileRefFor(0, 256, 1024), navfixture::BuildTile(desc)}});
    heights->CreateRuntime();
    ASSERT_NE(heights->GetHeightQuery(), nullptr);
    EXPECT_EQ(heights->GetQuery()->heightQuery(), heights->GetHeightQuery());
    DestroyObjectImmediate(plain);
    DestroyObjectImmediate(heights);
}

} // namespace
