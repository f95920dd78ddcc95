// The navmesh's height query over a real terrain: where a terrain lies under the mesh, heights come from it.
#include <gtest/gtest.h>

#include <limits>

#include "engine/bridges/ModuleBridges.h"
#include "engine/bridges/NavTerrainHeight.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/runtime/dtNavMeshQuery.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainModule.h"
#include "tests/support/NavMeshFixtures.h"
#include "tests/support/terrain/TerrainFixtures.h"

namespace {

TEST(NavTerrainHeightTest, HeightQueryOverATerrainAnswersTheTerrainsHeight) {
    EnsureTerrainModuleStarted();
    EnsureNavigationModuleStarted();
    InstallModuleBridges();
    // 17 x 17 samples one unit apart, one sample unit one world unit high: height x + 2 z over the terrain's corner.
    // Placed at (5, 1, 0), it covers x 5..21 of the flat 10 x 10 tile at y = 0.
    TerrainData* data = terrain_fixtures::MakeTerrainData("ground", 0, Vector3f(1, 32766, 1),
                                                          [](int x, int z) { return int16_t(x + 2 * z); });
    auto* mesh =
        static_cast<NavMesh*>(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    mesh->m_MeshData = navfixture::GridSet(1, 1, 2);
    mesh->m_Heightmaps.resize(2);
    mesh->m_Heightmaps[0].position = Vector3f(5, 1, 0);
    mesh->m_Heightmaps[0].terrainData = PPtr<Object>(data);
    // An entry naming nothing loaded gives no height.
    mesh->m_Heightmaps[1].position = Vector3f(0, 0, 0);
    mesh->m_Heightmaps[1].terrainData = PPtr<Object>::FromInstanceID(987654);
    mesh->CreateRuntime();
    dtNavMeshQuery* query = mesh->GetQuery();
    ASSERT_NE(query, nullptr);
    ASSERT_NE(mesh->GetHeightQuery(), nullptr);

    struct Case {
        float x, y, z;
        float height;
    } cases[] = {
        {7.5f, 7.0f, 2.0f, 1.0f + 2.5f + 4.0f}, // on the terrain, between samples
        {5.0f, 1.0f, 0.0f, 1.0f},               // its first sample
        {2.0f, 0.2f, 2.0f, 0.0f},               // off the terrain: the mesh
    };
    dtQueryFilter filter;
    const float extents[3] = {1.0f, 20.0f, 1.0f};
    for (const Case& c : cases) {
        const float p[3] = {c.x, c.y, c.z};
        dtNavRef ref = 0;
        float nearest[3];
        ASSERT_EQ(query->findNearestPoly(p, extents, &filter, &ref, nearest), kNavSuccess);
        ASSERT_NE(ref, 0u);
        float h = -100.0f;
        EXPECT_EQ(query->surfaceHeight(ref, p, &h), kNavSuccess) << c.x << " " << c.z;
        EXPECT_NEAR(h, c.height, 1e-4f) << c.x << " " << c.z;
    }

    // A broken agent position asks with NaN: no terrain height rather than a sample index made from NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float h = -100.0f;
    EXPECT_FALSE(NavTerrainHeight(data->GetInstanceID(), Vector3f(5, 1, 0), Vector3f(nan, 3, 2), &h));
    EXPECT_FALSE(NavTerrainHeight(data->GetInstanceID(), Vector3f(5, nan, 0), Vector3f(7, 3, 2), &h));
    EXPECT_EQ(h, -100.0f);

    DestroyObjectImmediate(mesh);
    DestroyObjectImmediate(data);
    UninstallModuleBridges();
}

} // namespace
