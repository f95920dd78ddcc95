// Agents and obstacles fitting themselves to their game object's mesh bounds through the bridge.
#include <gtest/gtest.h>

#include "engine/bridges/ModuleBridges.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "tests/support/RenderContent.h"

namespace {

TEST(NavLocalBoundsTest, AgentsAndObstaclesFitTheMeshBoundsOrTakeTheDefaults) {
    // The navigation module is started before the bridges are installed, so the components made
    // below find both in place.
    EnsureNavigationModuleStarted();
    InstallModuleBridges();
    // A cube of half size 1.5 raised by 0.5: centre (0, 0.5, 0), extents 1.5.
    Mesh* mesh = RenderContent::MakeCubeMesh(1.5f);
    mesh->SetBounds(AABB(Vector3f(0, 0.5f, 0), Vector3f(1.5f, 1.5f, 1.5f)));
    GameObject* agentObject = CreateGameObject("Agent", {"Transform", "MeshFilter", "NavMeshAgent"});
    GameObject* obstacleObject = CreateGameObject("Obstacle", {"Transform", "MeshFilter", "NavMeshObstacle"});
    auto* agent = agentObject->QueryComponent<NavMeshAgent>();
    auto* obstacle = obstacleObject->QueryComponent<NavMeshObstacle>();
    // Neither a default nor a fitted value, so the radius checks pass only if ResetToFit really
    // writes the field.
    agent->m_Radius = obstacle->m_Radius = 7;

    // No mesh yet: the defaults.
    agent->ResetToFit();
    obstacle->ResetToFit();
    EXPECT_FLOAT_EQ(agent->m_Radius, 0.5f);
    EXPECT_FLOAT_EQ(agent->m_Height, 2.0f);
    EXPECT_FLOAT_EQ(agent->m_BaseOffset, 0.0f);
    EXPECT_FLOAT_EQ(obstacle->m_Radius, 0.5f);
    EXPECT_FLOAT_EQ(obstacle->m_Height, 2.0f);

    agentObject->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
    obstacleObject->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
    agent->ResetToFit();
    obstacle->ResetToFit();
    EXPECT_FLOAT_EQ(agent->m_Radius, 1.5f);
    // The top of the bounds is 0.5 + 1.5 = 2, which gives a height of 4. Using the extents alone
    // would give 3, so the raised centre has to be counted.
    EXPECT_FLOAT_EQ(agent->m_Height, 4.0f) << "twice the top of the bounds";
    EXPECT_FLOAT_EQ(agent->m_BaseOffset, 2.0f);
    EXPECT_FLOAT_EQ(obstacle->m_Radius, 1.5f);
    EXPECT_FLOAT_EQ(obstacle->m_Height, 4.0f);

    // The mesh filter still holds the mesh, so falling back to the default radius shows that the
    // bounds arrive only through the bridge.
    UninstallModuleBridges();
    agent->ResetToFit();
    EXPECT_FLOAT_EQ(agent->m_Radius, 0.5f) << "without the bridge there are no bounds";
    // Put back because the bridges are global and the objects are destroyed with them in place, as
    // they were created.
    InstallModuleBridges();
    DestroyObjectImmediate(agentObject);
    DestroyObjectImmediate(obstacleObject);
    // The mesh goes last, after both objects whose filters refer to it.
    DestroySingleObject(mesh);
}

} // namespace
