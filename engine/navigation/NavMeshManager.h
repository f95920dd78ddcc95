#pragma once

#include <vector>

#include "engine/navigation/runtime/dtContext.h"
#include "engine/navigation/runtime/dtNavMesh.h"

class CrowdManager;
class NavMeshCarving;
class NavMeshAgent;
class NavMeshObstacle;
class OffMeshLink;
class dtNavMeshQuery;

// The spine of navigation: one manager while the engine runs (created and destroyed by the NavMeshSettings class
// callbacks). It keeps the registered agents and obstacles, owns the crowd and switches it between having no
// navmesh and having one when the scene's settings hand it a tile mesh, and runs the per-frame work from the player
// loop's navigation slot: the crowd step, then every agent's post-step and transform write. Main thread only.
//
// Registered components keep their index into the manager's lists; removal moves the last one into the hole.
class CrowdProfiler : public dtContext {};

class NavMeshManager {
public:
    NavMeshManager();
    virtual ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // The player loop's navigation slot: Step with the time manager's delta time.
    virtual void Update();
    // One frame with delta time dt: nothing when dt is exactly 0; otherwise the crowd steps, then every agent runs
    // its post-step and then its transform write.
    void Step(float dt);

    void RegisterAgent(NavMeshAgent* agent, int* index);
    void UnregisterAgent(int* index);
    void RegisterObstacle(NavMeshObstacle* obstacle, int* index);
    void UnregisterObstacle(int* index);
    void RegisterOffMeshLink(OffMeshLink* link, int* index);
    void UnregisterOffMeshLink(int* index);

    void LoadNavMesh(dtNavMesh* tileMesh, const dtHeightQuery* heightQuery);
    void UnloadNavMesh();
    void OnTileMeshDestroyed(const dtNavMesh* tileMesh);
    dtNavMeshQuery* GetCrowdQuery() const;
    const dtNavMesh* GetTileMesh() const;
    CrowdManager* GetCrowd() const { return m_Crowd; }
    NavMeshCarving* GetCarving() const { return m_Carving; }
    int GetAgentCount() const { return static_cast<int>(m_Agents.size()); }
    NavMeshAgent* GetAgent(int index) const { return m_Agents[static_cast<size_t>(index)]; }

private:
    std::vector<NavMeshAgent*> m_Agents;
    std::vector<NavMeshObstacle*> m_Obstacles;
    std::vector<int*> m_AgentIndexFields;
    std::vector<int*> m_ObstacleIndexFields;
    std::vector<OffMeshLink*> m_OffMeshLinks;
    std::vector<int*> m_OffMeshLinkIndexFields;
    NavMeshCarving* m_Carving = nullptr;
    CrowdManager* m_Crowd = nullptr;
    CrowdProfiler* m_Profiler = nullptr;
};

void RegisterNavigationClasses();
void CreateNavMeshManager();
void DestroyNavMeshManager();
NavMeshManager* GetNavMeshManager();
// Registers and initialises the navigation classes once when the engine's start-up has not (headless tools, tests).
void EnsureNavigationModuleStarted();
