#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/navigation/crowd/NeighbourHashGrid.h"
#include "engine/navigation/crowd/PathRequestQueue.h"
#include "engine/navigation/crowd/PolygonCorridor.h"
#include "engine/navigation/crowd/VelocitySampler.h"
#include "engine/navigation/runtime/dtNavMeshQuery.h"

class dtContext;
class dtHeightQuery;
class dtNavMesh;
class JobScheduler;

// The crowd: moves every navigation agent of a scene over one tile mesh together.
//
// Each agent follows its corridor toward its target, perceives the agents, obstacles and walls around it, steers to
// its next corner, picks a collision-free velocity by sampling, is pushed apart from agents it overlaps, and crosses
// off-mesh links one agent at a time. Long path searches run in a shared queue spread over frames.
//
// The navigation manager creates the crowd when a navmesh loads, binds it to the tile mesh and steps it once per
// frame on the main thread. Agents and obstacles are slots addressed by index; the agent and obstacle components own
// them. Only stepCrowd uses other threads: each per-slice phase is one job group on the engine's job scheduler, each
// job with its own query and sampler, and the main thread waits for every group. A job writes only its own agents.

enum MotionState : uint8_t { kMotionIdle = 0, kMotionMoving = 1, kMotionOnLink = 2, kMotionWaitingAtLink = 3 };

enum CrowdUpdateFlags : uint8_t { kCrowdAvoidObstacles = 1, kCrowdTraverseLinks = 2, kCrowdAutoBrake = 4 };

struct CrowdAgentSettings {
    float radius = 0.5f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    int32_t priority = 49;
    uint8_t updateFlags = kCrowdAvoidObstacles | kCrowdTraverseLinks | kCrowdAutoBrake;
    uint8_t avoidancePreset = 4;
    uint32_t walkableMask = 0xFFFFFFFFu;
};

struct NeighbourEntry {
    int32_t id;
    float time;
};

struct CrowdAgentRecord {
    static constexpr int kMaxNeighbours = 8;
    static constexpr int kMaxCorners = 4;

    PolygonCorridor corridor;
    NearbyWalls walls;
    CrowdAgentSettings settings;
    NeighbourEntry neighbours[kMaxNeighbours];
    int32_t neighbourCount = 0; // in a free slot: the next free slot
    dtNavRef cornerRefs[kMaxCorners] = {};
    float cornerPoints[kMaxCorners * 3] = {};
    uint8_t cornerFlags[kMaxCorners] = {};
    int32_t cornerCount = 0;
    float position[3] = {};
    float displacement[3] = {};
    float desiredVelocity[3] = {};
    float velocity[3] = {};
    float plannedVelocity[3] = {};
    float remainingDistance = -1.0f;
    float shortcutTimer = 0.0f;
    float desiredSpeed = 0.0f;
    uint8_t motionState = kMotionIdle;
    uint8_t active = 0;
    uint8_t stopped = 0;
    uint8_t braking = 0;
    uint8_t hasOrder = 0;
    // Set by braking when the agent snapped onto its goal; the position is written in the integration phase, since
    // other slices read positions while steering runs.
    uint8_t snapPending = 0;
};

struct CrowdObstacle {
    float position[3] = {};
    float velocity[3] = {};
    float radius = 0.0f;
    float height = 0.0f;
};

struct LinkTraversal {
    float startPosition[3] = {};
    float linkStart[3] = {};
    float linkEnd[3] = {};
    dtNavRef ref = 0;
    float t = 0.0f;
    float duration = 0.0f;
};

enum MoveOrderState : uint8_t {
    kOrderNone = 0,
    kOrderDone = 1,
    kOrderPending = 2,
    kOrderQueued = 3,
    kOrderAdjustOnly = 4
};

struct MoveOrder {
    static constexpr int kTargetCorridorCapacity = 32;
    uint8_t state = kOrderNone;
    int32_t agentIndex = -1;
    dtNavRef targetRef = 0;
    float targetPoint[3] = {};
    uint32_t queueHandle = 0;
    dtNavRef adjustRef = 0;
    float adjustPoint[3] = {};
    dtNavRef targetCorridor[kTargetCorridorCapacity] = {};
    int32_t targetCorridorCount = 0;
};

class CrowdManager {
public:
    static constexpr int kMaxJobs = 16;
    static constexpr int kPresetCount = 5;
    static constexpr int kPathBufferSize = 256;

    CrowdManager();
    ~CrowdManager();
    CrowdManager(const CrowdManager&) = delete;
    CrowdManager& operator=(const CrowdManager&) = delete;

    bool initCrowd(int agentCapacity, int pathIterationBudget);
    bool bindNavMesh(const dtNavMesh* mesh, float extentBase);
    void setHeightQuery(const dtHeightQuery* heightQuery);
    void setAvoidancePreset(int index, const AvoidancePreset& preset);
    AvoidancePreset getAvoidancePreset(int index) const;
    // The scheduler the step splits its phases over (null: the engine's, when it exists).
    void setJobScheduler(JobScheduler* scheduler) { m_Scheduler = scheduler; }
    void setPathIterationBudget(int budget) { m_PathIterationBudget = budget; }

    bool admitAgent(int* index, const float* position, const CrowdAgentSettings& settings);
    void dismissAgent(int* index);
    void applyAgentSettings(int index, const CrowdAgentSettings& settings);
    void setAgentLayerCosts(int index, const float* costs, int count);
    bool orderMove(int index, dtNavRef ref, const float* point);
    bool nudgeMoveTarget(int index, dtNavRef ref, const float* point);
    void cancelMove(int index);
    void placeAgentAt(int index, const float* point);
    bool reattachAgent(int index);
    void finishLinkTraversal(int index);
    void holdAgent(int index) { agent(index).stopped = 1; }
    void releaseAgent(int index) { agent(index).stopped = 0; }
    float remainingDistance(int index);
    dtNavRef linkInUse(int index) const { return m_Traversals[index].ref; }
    void setLinkInUse(int index, dtNavRef ref) { m_Traversals[index].ref = ref; }
    CrowdAgentRecord& agentRecord(int index) { return agent(index); }
    const CrowdAgentRecord& agentRecord(int index) const { return *m_Agents[index]; }
    dtQueryFilter& agentFilter(int index) { return m_Filters[index]; }
    const LinkTraversal& traversal(int index) const { return m_Traversals[index]; }

    bool admitObstacle(int* index);
    void dismissObstacle(int* index);
    CrowdObstacle& obstacleRecord(int index) { return m_Obstacles[index]; }

    void stepCrowd(float dt, dtContext* profiler);
    void clearCrowd();

    int agentCapacity() const { return m_AgentCapacity; }
    int obstacleCapacity() const { return m_ObstacleCapacity; }
    int activeAgentCount() const { return m_ActiveAgentCount; }
    int orderCount() const { return static_cast<int>(m_Orders.size()); }
    const MoveOrder* findOrder(int index) const;
    dtNavMeshQuery* query() const { return m_Query; }
    const dtNavMesh* tileMesh() const;
    const NeighbourHashGrid* grid() const { return m_Grid.get(); }
    PathRequestQueue& pathQueue() { return m_PathQueue; }
    const float* halfExtents() const { return m_HalfExtents; }
    // The number of jobs the last step split its phases into.
    int lastJobCount() const { return m_LastJobCount; }
    // Priority of neighbour entry `id` of the current frame (obstacles count as 255).
    int neighbourPriority(int id) const;
    const float* neighbourPosition(int id) const;
    const float* neighbourVelocity(int id) const;
    float neighbourRadius(int id) const;

    // Phases, public for the job trampolines.
    struct Slice {
        CrowdManager* crowd;
        const int* agents;
        int count;
        int job;
        float dt;
    };
    void phasePerceiveAndFollow(const Slice& slice);
    void phaseSteer(const Slice& slice);
    void phasePlan(const Slice& slice);
    void phaseIntegrate(const Slice& slice);
    void phaseFinish(const Slice& slice);

private:
    CrowdAgentRecord& agent(int index) { return *m_Agents[index]; }
    bool growAgents(int capacity);
    bool growObstacles(int capacity);
    bool recreateGrid();
    MoveOrder* orderOf(int index);
    void processMoveOrders();
    void trimPathsBySearch(float dt);
    void buildNeighbourGrid();
    void gatherNeighbours(int agentIndex);
    void triggerLinks();
    void crossLinks(float dt);
    void resolveCollisions();
    float distanceFromCorners(const CrowdAgentRecord& a, const float* points, const uint8_t* flags, int count) const;
    void runPhase(void (CrowdManager::*phase)(const Slice&), float dt);
    bool occupied(dtNavRef ref) const;
    void addOccupied(dtNavRef ref);
    void removeOccupied(dtNavRef ref);

    int m_AgentCapacity = 0;
    int m_FreeAgentHead = 0;
    int m_PathIterationBudget = 100;
    std::vector<std::unique_ptr<CrowdAgentRecord>> m_Agents;
    std::vector<LinkTraversal> m_Traversals;
    std::vector<dtQueryFilter> m_Filters;
    PathRequestQueue m_PathQueue;
    AvoidancePreset m_Presets[kPresetCount];
    std::unique_ptr<NeighbourHashGrid> m_Grid;
    std::vector<dtNavRef> m_PathBuffer;
    std::vector<dtNavRef> m_OccupiedLinks;
    std::vector<int> m_ActiveAgents;
    std::vector<int> m_ActiveObstacles;
    int m_ActiveAgentCount = 0;
    int m_ActiveObstacleCount = 0;
    int m_ObstacleCapacity = 0;
    int m_ObstacleCount = 0;
    std::vector<uint8_t> m_ObstacleUsed;
    std::vector<CrowdObstacle> m_Obstacles;
    float m_HalfExtents[3] = {1, 1, 1};
    std::vector<MoveOrder> m_Orders;
    dtNavMeshQuery* m_Query = nullptr;
    dtNavMeshQuery* m_JobQueries[kMaxJobs] = {};
    const dtHeightQuery* m_HeightQuery = nullptr;
    JobScheduler* m_Scheduler = nullptr;
    int m_LastJobCount = 0;
    int m_JobCount = 1;
};
