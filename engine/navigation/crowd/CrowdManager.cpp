/*
 * Moves a crowd of agents over a navigation mesh, one stepCrowd call at a time. A step lists the
 * active slots, serves move orders through the path queue, fills a neighbour grid and then runs
 * phases over slices of the active list: look around, steer, plan a velocity, integrate and settle
 * back onto the corridor. Phases may run in parallel, so they write only their own slice's agents;
 * claiming links and resolving overlaps happen in serial calls between them. initCrowd and
 * bindNavMesh come first: without a query, admitAgent refuses and stepCrowd does nothing.
 */
#include "engine/navigation/crowd/CrowdManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/threads/JobScheduler.h"
#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/dtContext.h"
#include "engine/navigation/runtime/dtNavMesh.h"

namespace {

// Stands for a remaining distance that is not known, such as when the planned corners stop short
// of the target or the agent is on a link.
constexpr float kCrowdInfinity = std::numeric_limits<float>::infinity();
constexpr int kCrowdCorridorCapacity = 256;
constexpr int kTimerOrders = 6;
constexpr int kTimerGrid = 4;

float lengthXZ(const float* v) { return std::sqrt(v[0] * v[0] + v[2] * v[2]); }

int32_t runCrowdSliceJob(void* userData);

// One slice and the phase to run on it. runPhase keeps these on its stack, so a job may use its
// SliceJob only until WaitForGroup has returned.
struct SliceJob {
    CrowdManager::Slice slice;
    void (CrowdManager::*phase)(const CrowdManager::Slice&);
};

// Adapts a member function to the plain function pointer the scheduler takes; the slice carries
// the crowd pointer the call needs.
int32_t runCrowdSliceJob(void* userData) {
    SliceJob* job = static_cast<SliceJob*>(userData);
    (job->slice.crowd->*job->phase)(job->slice);
    return 0;
}

} // namespace

CrowdManager::CrowdManager() = default;

CrowdManager::~CrowdManager() { clearCrowd(); }

// Serves both the destructor and initCrowd. The query pointers are set to null after being
// destroyed because admitAgent, stepCrowd and tileMesh use a null m_Query as the sign that no mesh
// is bound.
void CrowdManager::clearCrowd() {
    m_Agents.clear();
    m_Traversals.clear();
    m_Filters.clear();
    m_Grid.reset();
    m_PathBuffer.clear();
    m_OccupiedLinks.clear();
    m_ActiveAgents.clear();
    m_ActiveObstacles.clear();
    m_ObstacleUsed.clear();
    m_Obstacles.clear();
    m_Orders.clear();
    m_PathQueue.release();
    destroyNavMeshQuery(m_Query);
    m_Query = nullptr;
    for (dtNavMeshQuery*& q : m_JobQueries) {
        destroyNavMeshQuery(q);
        q = nullptr;
    }
    m_AgentCapacity = m_FreeAgentHead = 0;
    m_ActiveAgentCount = m_ActiveObstacleCount = 0;
    m_ObstacleCapacity = m_ObstacleCount = 0;
}

// Drops all agents, obstacles, orders and the mesh binding first, so bindNavMesh has to be called
// again after a second initCrowd. A capacity of 0 or less still gives one agent slot and one
// obstacle slot.
bool CrowdManager::initCrowd(int agentCapacity, int pathIterationBudget) {
    clearCrowd();
    m_PathIterationBudget = pathIterationBudget;
    for (AvoidancePreset& p : m_Presets)
        p = AvoidancePreset();
    m_Grid = std::make_unique<NeighbourHashGrid>();
    if (!growAgents(std::max(agentCapacity, 1)) || !growObstacles(std::max(agentCapacity, 1)))
        return false;
    m_PathBuffer.assign(kPathBufferSize, 0);
    return true;
}

// The new grid replaces the old one only once its init succeeded. Nothing is copied over, since
// buildNeighbourGrid refills the grid in every step. With 16 agent and 16 obstacle slots, init is
// asked for (16 + 16) * 4 = 128.
bool CrowdManager::recreateGrid() {
    auto grid = std::make_unique<NeighbourHashGrid>();
    if (!grid->init((m_AgentCapacity + m_ObstacleCapacity) * 4))
        return false;
    m_Grid = std::move(grid);
    return true;
}

// Adds slots and makes them the free list. Call it only when that list is empty, because the head
// is overwritten with the first new slot and older free slots would be lost. The records are held
// by pointer, so they keep their address when the vector grows.
bool CrowdManager::growAgents(int capacity) {
    if (capacity <= m_AgentCapacity)
        return true;
    const int old = m_AgentCapacity;
    m_Agents.reserve(static_cast<size_t>(capacity));
    for (int i = old; i < capacity; ++i) {
        auto record = std::make_unique<CrowdAgentRecord>();
        record->walls.clearWalls();
        // While a slot is free, neighbourCount holds the index of the next free slot. Growing from
        // 0 to 4 stores 1, 2, 3, 4; the last value equals the capacity, which marks the end of the
        // list.
        record->neighbourCount = i + 1;
        m_Agents.push_back(std::move(record));
    }
    m_Filters.resize(static_cast<size_t>(capacity));
    m_Traversals.resize(static_cast<size_t>(capacity));
    m_ActiveAgents.reserve(static_cast<size_t>(capacity));
    m_Orders.reserve(static_cast<size_t>(capacity));
    m_FreeAgentHead = old;
    m_AgentCapacity = capacity;
    recreateGrid();
    return true;
}

// Obstacles have no free list: a byte per slot tells whether it is taken, and new slots start as
// 0.
bool CrowdManager::growObstacles(int capacity) {
    if (capacity <= m_ObstacleCapacity)
        return true;
    m_ObstacleUsed.resize(static_cast<size_t>(capacity), 0);
    m_Obstacles.resize(static_cast<size_t>(capacity));
    m_ActiveObstacles.reserve(static_cast<size_t>(capacity));
    m_ObstacleCapacity = capacity;
    recreateGrid();
    return true;
}

// Can be called again to switch to another mesh: the old queries are destroyed before new ones are
// made. After a false return the crowd may be only partly bound, for instance with m_Query set but
// some job queries null.
bool CrowdManager::bindNavMesh(const dtNavMesh* mesh, float extentBase) {
    if (!m_PathQueue.init(mesh, kPathBufferSize, 4096))
        return false;
    destroyNavMeshQuery(m_Query);
    m_Query = createNavMeshQuery(mesh, 512);
    if (m_Query == nullptr)
        return false;
    // Each job slot gets its own query, so slices running at the same time do not share one.
    // Serial code uses m_Query.
    for (dtNavMeshQuery*& q : m_JobQueries) {
        destroyNavMeshQuery(q);
        q = createNavMeshQuery(mesh, 0);
        if (q == nullptr)
            return false;
    }
    // Half size of the box searched for a polygon near a point. An extentBase of 0.5 gives 1.0
    // sideways and 0.75 up and down.
    navVset(m_HalfExtents, 2.0f * extentBase, 1.5f * extentBase, 2.0f * extentBase);
    // The queries were just created, so the height query stored earlier has to be handed to them
    // again.
    setHeightQuery(m_HeightQuery);
    return true;
}

// The pointer is kept and passed to every query that exists now, including the path queue's, so
// the object must live as long as they use it. It may be set before a mesh is bound, since
// bindNavMesh passes it on.
void CrowdManager::setHeightQuery(const dtHeightQuery* heightQuery) {
    m_HeightQuery = heightQuery;
    if (m_Query != nullptr)
        m_Query->setHeightQuery(heightQuery);
    for (dtNavMeshQuery* q : m_JobQueries)
        if (q != nullptr)
            q->setHeightQuery(heightQuery);
    if (m_PathQueue.query() != nullptr)
        m_PathQueue.query()->setHeightQuery(heightQuery);
}

void CrowdManager::setAvoidancePreset(int index, const AvoidancePreset& preset) {
    if (index >= 0 && index < kPresetCount)
        m_Presets[index] = preset;
}

// An index out of range gives a default preset, just as setAvoidancePreset ignores such an index.
AvoidancePreset CrowdManager::getAvoidancePreset(int index) const {
    return (index >= 0 && index < kPresetCount) ? m_Presets[index] : AvoidancePreset();
}

const dtNavMesh* CrowdManager::tileMesh() const { return m_Query ? m_Query->mesh() : nullptr; }

// ---- agents ----

bool CrowdManager::admitAgent(int* index, const float* position, const CrowdAgentSettings& settings) {
    *index = -1;
    // A head equal to the capacity means the free list is empty, which is what growAgents
    // requires. Doubling keeps growth rare.
    if (m_FreeAgentHead == m_AgentCapacity && !growAgents(std::max(m_AgentCapacity * 2, 1)))
        return false;
    if (m_Query == nullptr)
        return false;
    const int s = m_FreeAgentHead;
    CrowdAgentRecord& a = agent(s);
    // The slot's own filter is not set up until applyAgentSettings below, so the lookup uses a
    // temporary one with the new agent's mask.
    dtQueryFilter lookup;
    lookup.includeMask = settings.walkableMask;
    dtNavRef ref = 0;
    float nearest[3];
    m_Query->findNearestPoly(position, m_HalfExtents, &lookup, &ref, nearest);
    // A refused agent leaves its slot on the free list.
    if (ref == 0 || !a.corridor.init(m_Query->mesh(), kCrowdCorridorCapacity))
        return false;
    // Takes the slot off the free list. This has to come before neighbourCount is reset below,
    // because until then the field still holds the link to the next free slot.
    m_FreeAgentHead = a.neighbourCount;
    *index = s;
    a.corridor.resetCorridor(ref, nearest);
    a.walls.clearWalls();
    applyAgentSettings(s, settings);
    a.neighbourCount = 0;
    a.cornerCount = 0;
    navVset(a.displacement, 0, 0, 0);
    navVset(a.desiredVelocity, 0, 0, 0);
    navVset(a.velocity, 0, 0, 0);
    navVset(a.plannedVelocity, 0, 0, 0);
    navVcopy(a.position, nearest);
    // A negative value means not computed yet; remainingDistance() then works it out on demand.
    a.remainingDistance = -1.0f;
    a.shortcutTimer = 0.0f;
    a.desiredSpeed = 0.0f;
    a.motionState = kMotionIdle;
    a.active = 1;
    a.stopped = a.braking = a.hasOrder = a.snapPending = 0;
    return true;
}

// Puts the slot at the head of the free list, so it is the next one handed out. An order the agent
// still has is not removed here; processMoveOrders drops it when it finds the agent inactive or
// without hasOrder.
void CrowdManager::dismissAgent(int* index) {
    const int i = *index;
    // Ends a crossing first. Otherwise the traversal's ref would stay set and the next agent given
    // this slot would be carried along the old link.
    finishLinkTraversal(i);
    CrowdAgentRecord& a = agent(i);
    a.active = 0;
    a.corridor.release();
    a.neighbourCount = m_FreeAgentHead;
    m_FreeAgentHead = i;
    *index = -1;
}

void CrowdManager::applyAgentSettings(int index, const CrowdAgentSettings& settings) {
    CrowdAgentRecord& a = agent(index);
    a.settings = settings;
    // Preset indices outside the five presets are clamped rather than used to index them.
    a.settings.avoidancePreset = std::min<uint8_t>(settings.avoidancePreset, kPresetCount - 1);
    dtQueryFilter& filter = m_Filters[index];
    // Only a changed mask makes earlier results doubtful. The corridor is marked stale if it holds
    // a real path, and so is a search already in the queue, because both were made with the old
    // mask.
    if (settings.walkableMask != filter.includeMask) {
        filter.includeMask = settings.walkableMask;
        if (a.cornerCount > 0 || a.corridor.count() > 1 || a.corridor.partial())
            a.corridor.markStale();
        if (a.hasOrder)
            if (MoveOrder* order = orderOf(index))
                m_PathQueue.markPathStale(order->queueHandle);
    }
}

// Copies at most 32 costs; areas beyond `count` keep the cost they had.
void CrowdManager::setAgentLayerCosts(int index, const float* costs, int count) {
    const int n = std::min(count, 32);
    for (int i = 0; i < n; ++i)
        m_Filters[index].areaCost[i] = costs[i];
}

// For an idle agent the corridor follows the point and the agent ends up where the corridor
// allows, which may differ from the request. In any other motion state only the position changes
// here, and phaseFinish later slides the corridor after it.
void CrowdManager::placeAgentAt(int index, const float* point) {
    CrowdAgentRecord& a = agent(index);
    navVcopy(a.position, point);
    a.remainingDistance = -1.0f;
    if (a.motionState != kMotionIdle)
        return;
    a.corridor.slideCorridorStart(point, m_Query, &m_Filters[index]);
    a.corridor.resetCorridor(a.corridor.firstPoly(), a.corridor.position());
    navVcopy(a.position, a.corridor.position());
    a.cornerCount = 0;
}

// Puts an agent back on the mesh near its corridor position when its polygons can no longer be
// relied on. Returns false, with the order cancelled and the corridor invalid, if no polygon is in
// reach. On success the corridor is marked stale and partial, so it counts as a stopgap and not as
// the full path.
bool CrowdManager::reattachAgent(int index) {
    CrowdAgentRecord& a = agent(index);
    dtNavRef ref = 0;
    float nearest[3];
    m_Query->findNearestPoly(a.corridor.position(), m_HalfExtents, &m_Filters[index], &ref, nearest);
    if (ref == 0) {
        cancelMove(index);
        a.corridor.setValid(false);
        a.cornerCount = 0;
        return false;
    }
    navVcopy(a.position, nearest);
    a.corridor.resetCorridor(ref, nearest);
    a.corridor.markStale();
    a.corridor.setPartial(true);
    if (a.cornerCount == 0)
        return true;
    // Only the first corner is kept. The ray towards it rebuilds a short straight corridor, so the
    // agent can go on in its old direction.
    a.cornerCount = 1;
    float t, hit[3], normal[3];
    dtNavRef visited[32];
    int nv = 0;
    m_Query->castRay(ref, nearest, a.cornerPoints, &m_Filters[index], &t, hit, normal, visited, &nv, 32);
    if (nv == 0) {
        a.cornerFlags[0] = kNavCornerEnd;
        a.cornerRefs[0] = ref;
        navVcopy(a.cornerPoints, nearest);
        return true;
    }
    float p[3], dir[3];
    navVsub(dir, a.cornerPoints, nearest);
    // The ray parameter is limited to 1 so the end never lies beyond the old corner. A ray stopped
    // at t = 0.4 puts the new corridor end 40% of the way there.
    navVmad(p, nearest, dir, std::min(t, 1.0f));
    a.corridor.assignCorridor(p, visited, nv, true, m_Query);
    a.cornerFlags[0] = kNavCornerEnd;
    a.cornerRefs[0] = visited[nv - 1];
    navVcopy(a.cornerPoints, p);
    return true;
}

// Frees the link and places the agent at its far end; does nothing if no link is being crossed. It
// leaves the agent moving, so a caller that wants another state must set it afterwards, as
// cancelMove does.
void CrowdManager::finishLinkTraversal(int index) {
    LinkTraversal& tr = m_Traversals[index];
    if (tr.ref == 0)
        return;
    removeOccupied(tr.ref);
    tr.ref = 0;
    CrowdAgentRecord& a = agent(index);
    a.motionState = kMotionMoving;
    navVcopy(a.position, tr.linkEnd);
}

// Adds the leg from the agent to the first corner and the legs between corners. Corners 3 and then
// 4 units apart give 7. The sum counts only if the last corner is the path's end; otherwise more
// path follows and the result is infinity.
float CrowdManager::distanceFromCorners(const CrowdAgentRecord& a, const float* points, const uint8_t* flags,
                                        int count) const {
    if (count > 0) {
        if (!(flags[count - 1] & kNavCornerEnd))
            return kCrowdInfinity;
        float d = navVdist(a.position, points);
        for (int i = 1; i < count; ++i)
            d += navVdist(&points[(i - 1) * 3], &points[i * 3]);
        return d;
    }
    // With no corners but a single polygon in the corridor, agent and target share that polygon,
    // so the straight distance is used.
    if (a.corridor.count() == 1)
        return navVdist(a.position, a.corridor.target());
    return kCrowdInfinity;
}

// Returns the value phaseFinish stored if there is one. After admission, placement or a cancelled
// move the field is negative, and fresh corners are planned into local arrays, leaving the agent's
// own corners untouched.
float CrowdManager::remainingDistance(int index) {
    CrowdAgentRecord& a = agent(index);
    if (a.remainingDistance >= 0.0f)
        return a.remainingDistance;
    if (a.motionState == kMotionOnLink)
        return kCrowdInfinity;
    float points[CrowdAgentRecord::kMaxCorners * 3];
    uint8_t flags[CrowdAgentRecord::kMaxCorners];
    dtNavRef refs[CrowdAgentRecord::kMaxCorners];
    int n = 0;
    a.corridor.planCorners(points, flags, refs, &n, CrowdAgentRecord::kMaxCorners, m_Query);
    return distanceFromCorners(a, points, flags, n);
}

// ---- obstacles ----

bool CrowdManager::admitObstacle(int* index) {
    *index = -1;
    int slot = -1;
    // When all slots are taken, the first slot added by the growth is free, so no search is
    // needed. Otherwise the lowest free slot is used.
    if (m_ObstacleCount >= m_ObstacleCapacity) {
        const int old = m_ObstacleCapacity;
        if (!growObstacles(std::max(old * 2, 1)))
            return false;
        slot = old;
    } else {
        for (int i = 0; i < m_ObstacleCapacity; ++i)
            if (!m_ObstacleUsed[i]) {
                slot = i;
                break;
            }
    }
    m_ObstacleUsed[slot] = 1;
    m_Obstacles[slot] = CrowdObstacle();
    ++m_ObstacleCount;
    *index = slot;
    return true;
}

void CrowdManager::dismissObstacle(int* index) {
    m_ObstacleUsed[*index] = 0;
    --m_ObstacleCount;
    *index = -1;
}

// ---- move orders ----

MoveOrder* CrowdManager::orderOf(int index) {
    // An agent has at most one order. The result points into m_Orders, so it is valid only until
    // an order is added or erased.
    for (MoveOrder& o : m_Orders)
        if (o.agentIndex == index)
            return &o;
    return nullptr;
}

const MoveOrder* CrowdManager::findOrder(int index) const {
    for (const MoveOrder& o : m_Orders)
        if (o.agentIndex == index)
            return &o;
    return nullptr;
}

// Starts a new move or overwrites the agent's current order in place. No path is searched here:
// processMoveOrders queues the search in the next step. False means the order list is full.
bool CrowdManager::orderMove(int index, dtNavRef ref, const float* point) {
    MoveOrder* order = orderOf(index);
    if (order == nullptr) {
        if (static_cast<int>(m_Orders.size()) >= m_AgentCapacity)
            return false;
        m_Orders.emplace_back();
        order = &m_Orders.back();
        order->agentIndex = index;
    }
    order->targetRef = ref;
    navVcopy(order->targetPoint, point);
    order->queueHandle = 0;
    order->state = kOrderPending;
    // This short list tracks the polygons the target passes through if it is nudged while the
    // search is still running; it begins with the target's own polygon.
    order->targetCorridor[0] = ref;
    order->targetCorridorCount = 1;
    CrowdAgentRecord& a = agent(index);
    // An agent on a link keeps that state, since switching it to moving would break off the
    // crossing halfway. Its order stays in the list all the same.
    if (a.motionState != kMotionOnLink)
        a.motionState = kMotionMoving;
    a.hasOrder = 1;
    return true;
}

// Shifts the target without a new search. If an order is under way, the shift is added to it;
// otherwise an adjust-only order is made, which slides the end of the existing corridor in the
// next step.
bool CrowdManager::nudgeMoveTarget(int index, dtNavRef ref, const float* point) {
    MoveOrder* order = orderOf(index);
    if (order == nullptr) {
        if (static_cast<int>(m_Orders.size()) >= m_AgentCapacity)
            return false;
        m_Orders.emplace_back();
        order = &m_Orders.back();
        order->agentIndex = index;
        order->state = kOrderAdjustOnly;
    }
    order->adjustRef = ref;
    navVcopy(order->adjustPoint, point);
    CrowdAgentRecord& a = agent(index);
    if (a.motionState != kMotionOnLink)
        a.motionState = kMotionMoving;
    a.hasOrder = 1;
    return true;
}

// The order record stays in the list until processMoveOrders sees that hasOrder is 0. The corridor
// shrinks to the agent's current polygon and position, and idle is set only after
// finishLinkTraversal, which would otherwise leave the agent moving.
void CrowdManager::cancelMove(int index) {
    finishLinkTraversal(index);
    CrowdAgentRecord& a = agent(index);
    a.cornerCount = 0;
    a.hasOrder = 0;
    float p[3];
    navVcopy(p, a.corridor.position());
    a.corridor.resetCorridor(a.corridor.firstPoly(), p);
    a.motionState = kMotionIdle;
    a.remainingDistance = -1.0f;
    navVset(a.desiredVelocity, 0, 0, 0);
}

// Takes orders from pending to queued to done. The first loop applies nudges and queues searches,
// then the queue gets its iteration budget, and the second loop collects finished paths and
// removes closed orders. A long search can therefore span several steps while its order stays
// queued.
void CrowdManager::processMoveOrders() {
    for (MoveOrder& o : m_Orders) {
        CrowdAgentRecord& a = agent(o.agentIndex);
        if (!a.active || !a.hasOrder) {
            o.state = kOrderNone;
            continue;
        }
        const dtQueryFilter* filter = &m_Filters[o.agentIndex];
        if (o.adjustRef != 0) {
            if (o.state == kOrderAdjustOnly) {
                a.corridor.slideCorridorEnd(o.adjustPoint, m_Query, filter);
                o.state = kOrderDone;
            } else {
                float q[3];
                dtNavRef visited[16];
                int nv = 0;
                // The target slides over the surface from its old point to the nudged one, and the
                // polygons crossed are added to targetCorridor. They are joined to the found path
                // later, so the running search need not start again.
                m_Query->slideAlongSurface(o.targetCorridor[o.targetCorridorCount - 1], o.targetPoint, o.adjustPoint,
                                           filter, q, visited, &nv, 16);
                o.targetCorridorCount = spliceVisitedBack(o.targetCorridor, o.targetCorridorCount,
                                                          MoveOrder::kTargetCorridorCapacity, visited, nv);
                navVcopy(o.targetPoint, q);
                o.adjustRef = 0;
                navVset(o.adjustPoint, 0, 0, 0);
            }
        }
        if (o.state == kOrderPending) {
            o.queueHandle = m_PathQueue.enqueuePath(a.corridor.firstPoly(), o.targetRef, a.corridor.position(),
                                                    o.targetPoint, filter);
            // A handle of 0 means the queue did not take the request; the order stays pending and
            // is tried again in the next step.
            if (o.queueHandle != 0) {
                // The corridor is cut down to the polygon the search starts from. The join below
                // requires the corridor's last polygon to be the path's first when the result
                // arrives.
                const dtNavRef first = a.corridor.firstPoly();
                float here[3];
                navVcopy(here, a.corridor.position());
                a.corridor.assignCorridor(here, &first, 1, false, m_Query);
                o.state = kOrderQueued;
            }
        }
    }
    m_PathQueue.pumpPathQueue(m_PathIterationBudget);
    for (size_t i = 0; i < m_Orders.size();) {
        MoveOrder& o = m_Orders[i];
        CrowdAgentRecord& a = agent(o.agentIndex);
        if (o.state == kOrderQueued) {
            const NavStatus s = m_PathQueue.requestStatus(o.queueHandle);
            // A failed search closes the order and marks the corridor invalid.
            if (navFailed(s)) {
                o.queueHandle = 0;
                o.state = kOrderNone;
                a.corridor.setValid(false);
            } else if (navSucceeded(s)) {
                const int k = a.corridor.count();
                const dtNavRef* old = a.corridor.path();
                dtNavRef* buffer = m_PathBuffer.data();
                int n = 0;
                uint32_t stamp = 0;
                const NavStatus r = m_PathQueue.takePathResult(o.queueHandle, buffer, &n, &stamp, kPathBufferSize);
                a.corridor.setRevisionStamp(stamp);
                // The path leads to the target as it was when the search was queued; the polygons
                // of later nudges extend it to where the target is now.
                if (o.targetCorridorCount >= 2)
                    n = spliceVisitedBack(buffer, n, kPathBufferSize, o.targetCorridor, o.targetCorridorCount);
                o.state = kOrderNone;
                // The path is used only if it begins where the corridor ends. If not, the order
                // closes as kOrderNone and the corridor's polygons stay as they were.
                if (navSucceeded(r) && n > 0 && k > 0 && buffer[0] == old[k - 1]) {
                    if (k >= 2) {
                        // The shared polygon is kept once. A corridor {A, B} and a path {B, C, D}
                        // have front = 1: the path moves up one place, A goes in front, and the
                        // result is {A, B, C, D}.
                        const int front = k - 1;
                        // If both parts do not fit, the far end of the path is cut off, so the
                        // agent's side stays connected.
                        if (n + front > kPathBufferSize)
                            n = kPathBufferSize - front;
                        std::memmove(buffer + front, buffer, sizeof(dtNavRef) * static_cast<size_t>(n));
                        std::memcpy(buffer, old, sizeof(dtNavRef) * static_cast<size_t>(front));
                        n += front;
                    }
                    float target[3];
                    navVcopy(target, o.targetPoint);
                    bool ok = true;
                    // The path may stop short of the target polygon, because it is partial or was
                    // cut. The target is then moved to the nearest point in the last polygon
                    // reached.
                    if (buffer[n - 1] != o.targetRef)
                        ok = navSucceeded(m_Query->nearestPointInPoly(buffer[n - 1], o.targetPoint, target));
                    if (ok) {
                        a.corridor.assignCorridor(target, buffer, n, (s & kNavPartialResult) != 0, m_Query);
                        o.state = kOrderDone;
                    }
                }
            }
        }
        // Closed orders are erased in place, and the index does not advance because the next order
        // has moved into this position.
        if (o.state == kOrderNone || o.state == kOrderDone) {
            a.hasOrder = 0;
            m_Orders.erase(m_Orders.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// Spends one search per step on shortening a path. Agents with corridors of three or more polygons
// collect waiting time, and the one that has waited longest, once past 0.5, gets the search and
// starts again from 0. The others keep their time, so each gets its turn.
void CrowdManager::trimPathsBySearch(float dt) {
    int best = -1;
    float bestTimer = 0.5f;
    for (int i = 0; i < m_ActiveAgentCount; ++i) {
        CrowdAgentRecord& a = agent(m_ActiveAgents[i]);
        if (a.motionState != kMotionMoving || a.corridor.count() < 3)
            continue;
        a.shortcutTimer += dt;
        if (a.shortcutTimer > bestTimer) {
            bestTimer = a.shortcutTimer;
            best = m_ActiveAgents[i];
        }
    }
    if (best < 0)
        return;
    agent(best).corridor.shortcutBySearch(m_Query, &m_Filters[best]);
    agent(best).shortcutTimer = 0.0f;
}

// ---- neighbours ----

int CrowdManager::neighbourPriority(int id) const {
    // Neighbour ids below the active agent count are positions in m_ActiveAgents; higher ones are
    // obstacles. Obstacles rank as 255, and a larger number is the one others give way to.
    return id < m_ActiveAgentCount ? m_Agents[m_ActiveAgents[id]]->settings.priority : 255;
}

const float* CrowdManager::neighbourPosition(int id) const {
    return id < m_ActiveAgentCount ? m_Agents[m_ActiveAgents[id]]->position
                                   : m_Obstacles[m_ActiveObstacles[id - m_ActiveAgentCount]].position;
}

const float* CrowdManager::neighbourVelocity(int id) const {
    return id < m_ActiveAgentCount ? m_Agents[m_ActiveAgents[id]]->velocity
                                   : m_Obstacles[m_ActiveObstacles[id - m_ActiveAgentCount]].velocity;
}

float CrowdManager::neighbourRadius(int id) const {
    return id < m_ActiveAgentCount ? m_Agents[m_ActiveAgents[id]]->settings.radius
                                   : m_Obstacles[m_ActiveObstacles[id - m_ActiveAgentCount]].radius;
}

// Inserts each agent and obstacle as the box it sweeps in the next two time units. The ids follow
// the numbering of the neighbour functions above and stay valid only as long as the active lists
// do.
void CrowdManager::buildNeighbourGrid() {
    // Ids are 16 bits wide, so at most 65535 entries go in. Agents come first and obstacles share
    // what is left: 60000 agents leave room for 5535 obstacles.
    const int na = std::min(m_ActiveAgentCount, 65535);
    const int no = std::min(m_ActiveObstacleCount, 65535 - na);
    float cellX = 0.0f, cellZ = 0.0f;
    // Makes a cell at least as wide as the widest swept box. A radius of 0.5 and a speed of 3
    // along x need 2 * 0.5 + 2 * 3 = 7.
    auto widen = [&](const float* v, float r) {
        cellX = std::max(cellX, 2.0f * r + 2.0f * std::fabs(v[0]));
        cellZ = std::max(cellZ, 2.0f * r + 2.0f * std::fabs(v[2]));
    };
    for (int i = 0; i < na; ++i)
        widen(agent(m_ActiveAgents[i]).velocity, agent(m_ActiveAgents[i]).settings.radius);
    for (int j = 0; j < no; ++j)
        widen(m_Obstacles[m_ActiveObstacles[j]].velocity, m_Obstacles[m_ActiveObstacles[j]].radius);
    m_Grid->gridReset(cellX, cellZ);
    auto insert = [&](uint16_t id, const float* p, const float* v, float r) {
        m_Grid->gridInsert(id, std::min(p[0], p[0] + 2.0f * v[0]) - r, std::min(p[2], p[2] + 2.0f * v[2]) - r,
                           std::max(p[0], p[0] + 2.0f * v[0]) + r, std::max(p[2], p[2] + 2.0f * v[2]) + r);
    };
    for (int i = 0; i < na; ++i) {
        const CrowdAgentRecord& a = agent(m_ActiveAgents[i]);
        insert(static_cast<uint16_t>(i), a.position, a.velocity, a.settings.radius);
    }
    for (int j = 0; j < no; ++j) {
        const CrowdObstacle& o = m_Obstacles[m_ActiveObstacles[j]];
        insert(static_cast<uint16_t>(na + j), o.position, o.velocity, o.radius);
    }
}

// Collects the neighbours the agent may touch within two time units and stores them with the
// soonest first. The query box is built exactly as in buildNeighbourGrid, so two boxes that meet
// can be found from either side. Reads other agents but writes only this one.
void CrowdManager::gatherNeighbours(int agentIndex) {
    CrowdAgentRecord& a = agent(agentIndex);
    const float* p = a.position;
    const float* v = a.velocity;
    const float r = a.settings.radius;
    uint16_t ids[64];
    const int flags = (v[0] < 0.0f ? 1 : 0) | (v[2] < 0.0f ? 2 : 0);
    const int n = m_Grid->gridCollect(std::min(p[0], p[0] + 2.0f * v[0]) - r, std::min(p[2], p[2] + 2.0f * v[2]) - r,
                                      std::max(p[0], p[0] + 2.0f * v[0]) + r, std::max(p[2], p[2] + 2.0f * v[2]) + r,
                                      ids, 64, flags);
    NeighbourEntry heap[CrowdAgentRecord::kMaxNeighbours];
    int count = 0;
    // Ordering by smaller time makes heap[0] the latest contact, the one to give up when the heap
    // is full. sort_heap later turns the heap into ascending order.
    auto later = [](const NeighbourEntry& x, const NeighbourEntry& y) { return x.time < y.time; };
    for (int k = 0; k < n; ++k) {
        const int id = ids[k];
        float otherY, otherHeight, otherR;
        const float* op;
        const float* ov;
        if (id < m_ActiveAgentCount) {
            const int other = m_ActiveAgents[id];
            if (other == agentIndex)
                continue;
            const CrowdAgentRecord& b = agent(other);
            // Agents with a smaller priority number are ignored: an agent at 60 does not see one
            // at 50, while the one at 50 sees it and does all the avoiding.
            if (b.settings.priority < a.settings.priority)
                continue;
            op = b.position;
            ov = b.velocity;
            otherY = b.position[1];
            otherHeight = b.settings.height;
            otherR = b.settings.radius;
        } else {
            const CrowdObstacle& o = m_Obstacles[m_ActiveObstacles[id - m_ActiveAgentCount]];
            op = o.position;
            ov = o.velocity;
            otherY = o.position[1];
            otherHeight = o.height;
            otherR = o.radius;
        }
        // Skips neighbours whose height ranges do not meet, such as agents on another floor.
        if (p[1] + a.settings.height < otherY || otherY + otherHeight < p[1])
            continue;
        const float dist = navVdist2D(p, op);
        const float gap = dist - otherR - r;
        float time = 0.0f;
        // Neighbours that already touch keep time 0 and so come first.
        if (gap > 0.00001f) {
            const float d[2] = {op[0] - p[0], op[2] - p[2]};
            const float w[2] = {v[0] - ov[0], v[2] - ov[2]};
            // The gap divided by the closing speed. With dist = 5, radii of 0.5 each and a closing
            // speed of 2, gap is 4 and w . d is 10, so time = 5 * 4 / 10 = 2. Moving apart gives a
            // negative time and no relative motion an infinite one; the test below rejects both,
            // and NaN too.
            time = dist * gap / (w[0] * d[0] + w[1] * d[1]);
            if (!(time >= 0.0f && time <= 2.0f))
                continue;
        }
        const NeighbourEntry entry{id, time};
        if (count < CrowdAgentRecord::kMaxNeighbours) {
            heap[count++] = entry;
            std::push_heap(heap, heap + count, later);
        } else if (time < heap[0].time) {
            std::pop_heap(heap, heap + count, later);
            heap[count - 1] = entry;
            std::push_heap(heap, heap + count, later);
        }
    }
    std::sort_heap(heap, heap + count, later);
    std::copy(heap, heap + count, a.neighbours);
    a.neighbourCount = count;
}

// ---- phases ----

void CrowdManager::phasePerceiveAndFollow(const Slice& slice) {
    // Works in separate loops over the slice: neighbours, walls, corners, then corridor checks.
    // Positions and velocities are only read here, so other slices can look at these agents
    // meanwhile.
    dtNavMeshQuery* query = m_JobQueries[slice.job];
    for (int k = 0; k < slice.count; ++k) {
        const int i = slice.agents[k];
        CrowdAgentRecord& a = agent(i);
        // Agents that do not avoid others get an empty list, so the later loops over neighbours
        // skip them without a test of their own.
        if (a.motionState == kMotionOnLink || !(a.settings.updateFlags & kCrowdAvoidObstacles)) {
            a.neighbourCount = 0;
            continue;
        }
        gatherNeighbours(i);
    }
    for (int k = 0; k < slice.count; ++k) {
        const int i = slice.agents[k];
        CrowdAgentRecord& a = agent(i);
        if (a.motionState == kMotionOnLink || !(a.settings.updateFlags & kCrowdAvoidObstacles))
            continue;
        const PolygonCorridor& c = a.corridor;
        // On the last stretch, or just before a link, walls are left out so phasePlan does not
        // steer the agent away from a point close to an edge.
        if (c.count() == 0 || c.firstPoly() == c.lastPoly() ||
            (a.cornerCount > 0 && (a.cornerFlags[0] & (kNavCornerEnd | kNavCornerOffMesh)))) {
            a.walls.clearWalls();
            continue;
        }
        // Walls are gathered as far as the agent can get in two time units and refreshed only
        // after it has moved a quarter of that. A radius of 0.5 and a speed of 3 give a range of
        // 6.5 and a refresh every 1.625 units.
        const float range = a.settings.radius + 2.0f * navVlen(a.velocity);
        const float dx = a.walls.centre[0] - a.position[0], dz = a.walls.centre[2] - a.position[2];
        if (dx * dx + dz * dz >= (0.25f * range) * (0.25f * range))
            a.walls.refreshWalls(c.firstPoly(), a.position, range, query, &m_Filters[i]);
    }
    for (int k = 0; k < slice.count; ++k) {
        const int i = slice.agents[k];
        CrowdAgentRecord& a = agent(i);
        if (a.motionState != kMotionMoving)
            continue;
        const dtQueryFilter* filter = &m_Filters[i];
        int n = 0;
        const NavStatus s = a.corridor.planCorners(a.cornerPoints, a.cornerFlags, a.cornerRefs, &n, 3, query);
        a.cornerCount = n;
        if (n == 0)
            continue;
        // A single corner may be cut towards directly by a ray, unless it is within 0.01 units and
        // nothing is left to gain. A partial result here marks the corridor as invalid.
        if (n == 1) {
            if (s & kNavPartialResult)
                a.corridor.setValid(false);
            else if (navVdist2DSq(a.position, a.cornerPoints) >= 0.0001f)
                a.corridor.shortcutByRay(a.cornerPoints, query, filter);
            continue;
        }
        if (navVdist2DSq(a.position, &a.cornerPoints[3]) < 0.0001f)
            continue;
        // Decides whether to skip the first corner. The direct ray to the second corner must reach
        // it (t is 1) and cost less than going by way of the first. With costs 5 direct against 3
        // + 4, the corridor is shortened.
        float t, c01, c0, c1;
        uint32_t stop;
        const dtNavRef start = a.corridor.firstPoly();
        query->castRayWithCost(start, a.position, &a.cornerPoints[3], filter, &t, nullptr, &stop, &c01, nullptr);
        if (t != 1.0f)
            continue;
        query->castRayWithCost(start, a.position, a.cornerPoints, filter, &t, nullptr, &stop, &c0, nullptr);
        // If the first corner has no polygon, its second leg cannot be measured and counts as the
        // largest float, so the direct way wins.
        c1 = kNavFloatMax;
        if (a.cornerRefs[0] != 0)
            query->castRayWithCost(a.cornerRefs[0], a.cornerPoints, &a.cornerPoints[3], filter, &t, nullptr, &stop,
                                   &c1, nullptr);
        if (c01 < c0 + c1)
            a.corridor.shortcutByRay(&a.cornerPoints[3], query, filter);
    }
    for (int k = 0; k < slice.count; ++k) {
        const int i = slice.agents[k];
        CrowdAgentRecord& a = agent(i);
        a.corridor.validateCorridor(a.cornerRefs, a.cornerCount, query, &m_Filters[i]);
    }
}

void CrowdManager::triggerLinks() {
    // Runs serially, because agents compete for the shared list of occupied links. The first in
    // the active list claims a free link; the others wait in front of it and try again in the next
    // step.
    for (int k = 0; k < m_ActiveAgentCount; ++k) {
        const int i = m_ActiveAgents[k];
        CrowdAgentRecord& a = agent(i);
        if (a.motionState == kMotionOnLink)
            continue;
        // Only the last planned corner can be a link entry. An agent with a radius of 0.5 counts
        // as arrived when it is less than 1.125 units away.
        const int last = a.cornerCount - 1;
        const bool nearLink = a.cornerCount > 0 && (a.cornerFlags[last] & kNavCornerOffMesh) &&
                              navVdist2D(a.position, &a.cornerPoints[last * 3]) < 2.25f * a.settings.radius;
        if (!nearLink) {
            // The path no longer leads to a link close by, so a waiting agent goes back to
            // following its corridor.
            if (a.motionState == kMotionWaitingAtLink)
                a.motionState = kMotionMoving;
            continue;
        }
        a.motionState = kMotionWaitingAtLink;
        const dtNavRef link = a.cornerRefs[last];
        if (occupied(link))
            continue;
        LinkTraversal& tr = m_Traversals[i];
        float start[3], end[3];
        if (!a.corridor.takeLink(link, start, end, m_Query)) {
            a.corridor.setValid(false);
            continue;
        }
        addOccupied(link);
        // The crossing begins where the agent really stands, which may be up to 2.25 radii from
        // the link start; crossLinks blends that distance away.
        navVcopy(tr.startPosition, a.position);
        navVcopy(tr.linkStart, start);
        navVcopy(tr.linkEnd, end);
        tr.ref = link;
        tr.t = 0.0f;
        // Despite the name this is a horizontal distance, and tr.t is advanced in the same unit.
        tr.duration = navVdist2D(start, end);
        a.motionState = kMotionOnLink;
        a.cornerCount = 0;
        a.neighbourCount = 0;
    }
}

void CrowdManager::phaseSteer(const Slice& slice) {
    // Sets the velocity the agent would like, before avoidance: towards the next corner, slowed
    // near the goal and pushed away from close agents. Other slices read positions meanwhile, so
    // none is changed here. It must finish for all agents before phasePlan, which reads the
    // neighbours' desiredVelocity.
    const float dt = slice.dt;
    for (int k = 0; k < slice.count; ++k) {
        const int i = slice.agents[k];
        CrowdAgentRecord& a = agent(i);
        a.braking = 0;
        if (a.motionState == kMotionIdle || a.motionState == kMotionOnLink) {
            a.desiredSpeed = 0.0f;
            navVset(a.desiredVelocity, 0, 0, 0);
            continue;
        }
        float dir[3] = {0, 0, 0};
        if (a.motionState == kMotionMoving && a.cornerCount > 0)
            navVsub(dir, a.cornerPoints, a.position);
        else if (a.motionState == kMotionMoving && a.corridor.count() > 0)
            navVsub(dir, a.corridor.target(), a.position);
        // Steering is horizontal. If the agent already stands on its corner, the length is 0 and
        // the direction stays zero instead of being divided by 0.
        dir[1] = 0.0f;
        const float len = lengthXZ(dir);
        if (len > 0.0f)
            navVscale(dir, dir, 1.0f / len);
        a.desiredSpeed = (a.stopped || a.motionState == kMotionWaitingAtLink) ? 0.0f : a.settings.maxSpeed;

        if (a.settings.updateFlags & kCrowdAutoBrake) {
            const float speed = navVlen(a.velocity);
            // Braking concerns only the last two radii before the goal. A goal further off, or one
            // not yet in sight, is clamped to this distance, and the tests on d < cap then fail.
            const float cap = 2.0f * a.settings.radius;
            float goal = kCrowdInfinity;
            if (a.cornerCount == 0)
                goal = navVdist2D(a.position, a.corridor.target());
            else if (a.cornerFlags[a.cornerCount - 1] & kNavCornerEnd)
                goal = navVdist2D(a.position, &a.cornerPoints[(a.cornerCount - 1) * 3]);
            const float d = std::min(goal, cap);
            const float stepLength = speed * dt;
            // Reached means that the next step would cover the rest of the way. The second half is
            // for steps longer than cap, where d is clamped and cannot show how close the goal is.
            const bool reached = (d < stepLength + 0.0001f && d < cap) || (cap < stepLength && goal < stepLength);
            if (reached) {
                a.desiredSpeed = 0.0f;
                a.corridor.collapseCorridorToEnd();
                // The position is snapped later, in phaseIntegrate, since other slices may be
                // reading it now.
                a.snapPending = 1;
                navVset(a.velocity, 0, 0, 0);
                a.walls.clearWalls();
                a.braking = 1;
            } else if (d < cap && d * a.settings.maxSpeed < cap * speed) {
                // Slows at speed^2 / (2 d), the constant rate that stops in exactly d. With speed
                // 2, d = 0.5 and dt = 0.1 the rate is 4, so the new speed is 2 - 0.4 = 1.6.
                a.desiredSpeed = speed - speed * speed * dt / (2.0f * d);
                a.walls.clearWalls();
                a.braking = 1;
            }
        }
        navVscale(a.desiredVelocity, dir, a.desiredSpeed);
        a.desiredVelocity[1] = 0.0f;

        float sum[3] = {0, 0, 0};
        float count = 0.0f;
        // Separation acts on agents closer than 2.5 radii and fades to nothing at that distance.
        // With radius 0.5, reach is 1.25; at half of it, an equal neighbour pushes with 0.7 * (1 -
        // 0.25) = 0.525. Obstacles are left to phasePlan.
        const float reach = 2.5f * a.settings.radius;
        for (int n = 0; n < a.neighbourCount; ++n) {
            const int id = a.neighbours[n].id;
            if (id >= m_ActiveAgentCount)
                continue;
            const float* op = neighbourPosition(id);
            const float diff[3] = {a.position[0] - op[0], 0.0f, a.position[2] - op[2]};
            const float distSq = diff[0] * diff[0] + diff[2] * diff[2];
            if (distSq < 0.00001f || distSq > reach * reach)
                continue;
            const float dist = std::sqrt(distSq);
            const int op2 = neighbourPriority(id);
            const float f = op2 == a.settings.priority ? 1.0f : (op2 > a.settings.priority ? 2.0f : 0.0f);
            const float w = 0.7f * (1.0f - (dist / reach) * (dist / reach)) * f;
            sum[0] += diff[0] * w / dist;
            sum[2] += diff[2] * w / dist;
            count += 1.0f;
        }
        if (count > 0.0001f) {
            a.desiredVelocity[0] += sum[0] / count;
            a.desiredVelocity[2] += sum[2] / count;
            // The push may turn the agent but not make it faster than desiredSpeed. An agent
            // waiting at a link has speed 0, so its push is scaled away entirely.
            const float lenSq = a.desiredVelocity[0] * a.desiredVelocity[0] + a.desiredVelocity[2] * a.desiredVelocity[2];
            const float want = a.desiredSpeed * a.desiredSpeed;
            if (lenSq > want) {
                a.desiredVelocity[0] *= want / lenSq;
                a.desiredVelocity[2] *= want / lenSq;
            }
        }
    }
}

void CrowdManager::phasePlan(const Slice& slice) {
    // The sampler is local to the call, so slices share nothing, and reset() clears it before each
    // agent. Only plannedVelocity is written, because other slices read the desired and current
    // velocities of these agents.
    VelocitySampler sampler;
    for (int k = 0; k < slice.count; ++k) {
        const int i = slice.agents[k];
        CrowdAgentRecord& a = agent(i);
        if (a.motionState == kMotionOnLink)
            continue;
        if (!(a.settings.updateFlags & kCrowdAvoidObstacles)) {
            navVcopy(a.plannedVelocity, a.desiredVelocity);
            continue;
        }
        sampler.reset();
        for (int n = 0; n < a.neighbourCount; ++n) {
            const int id = a.neighbours[n].id;
            if (id < m_ActiveAgentCount) {
                const CrowdAgentRecord& b = agent(m_ActiveAgents[id]);
                // Equal agents share the avoiding, half each. An agent takes all of it for a
                // neighbour with a larger priority number.
                const float weight = b.settings.priority == a.settings.priority
                                         ? 0.5f
                                         : (b.settings.priority > a.settings.priority ? 1.0f : 0.0f);
                sampler.addDisc(b.position, b.settings.radius, weight, b.velocity, b.desiredVelocity);
            } else {
                const CrowdObstacle& o = m_Obstacles[m_ActiveObstacles[id - m_ActiveAgentCount]];
                sampler.addDisc(o.position, o.radius, 1.0f, o.velocity, o.velocity);
            }
        }
        for (int w = 0; w < a.walls.count; ++w) {
            const float* p = a.walls.segments[w].start;
            const float* q = a.walls.segments[w].end;
            const float* s = a.position;
            // Adds only walls that have the agent on their inner side, by the sign of a 2D cross
            // product. For an agent at the origin, a wall from (-1, 1) to (1, 1) in x and z gives
            // 2 and is added; the reverse direction gives -2 and is skipped.
            if ((p[2] - s[2]) * (q[0] - s[0]) - (p[0] - s[0]) * (q[2] - s[2]) >= 0.0f)
                sampler.addWall(p, q);
        }
        sampler.sampleVelocity(a.position, a.settings.radius, a.desiredSpeed, a.velocity, a.desiredVelocity,
                               a.plannedVelocity, m_Presets[a.settings.avoidancePreset]);
    }
}

namespace {
// Moves a velocity towards its target by at most maxDelta. From 0 to 4 with maxDelta 1.5 it
// becomes 1.5; once the rest is within maxDelta, the target is taken exactly, so it never
// overshoots.
void approachVelocity(float* velocity, const float* target, float maxDelta) {
    float d[3];
    navVsub(d, target, velocity);
    const float len = navVlen(d);
    if (len > maxDelta)
        navVmad(velocity, velocity, d, maxDelta / len);
    else
        navVcopy(velocity, target);
}
} // namespace

void CrowdManager::phaseIntegrate(const Slice& slice) {
    // Runs as its own phase after phasePlan, because it changes the positions and velocities that
    // the planning of other agents reads.
    const float dt = slice.dt;
    for (int k = 0; k < slice.count; ++k) {
        CrowdAgentRecord& a = agent(slice.agents[k]);
        // Carries out the arrival noted in phaseSteer, which has already collapsed the corridor to
        // its end.
        if (a.snapPending) {
            navVcopy(a.position, a.corridor.position());
            a.snapPending = 0;
        }
        if (a.motionState == kMotionOnLink)
            continue;
        // The position advances with the velocity of the previous step; the new velocity takes
        // effect from the next one.
        navVmad(a.position, a.position, a.velocity, dt);
        const float maxDelta = a.settings.maxAcceleration * dt;
        if (a.braking) {
            // Braking to a lower speed ignores the acceleration limit, or the agent could run past
            // its goal. Speeding up still obeys it.
            if (navVlenSq(a.desiredVelocity) <= navVlenSq(a.velocity))
                navVcopy(a.velocity, a.desiredVelocity);
            else
                approachVelocity(a.velocity, a.desiredVelocity, maxDelta);
            // Avoidance is not applied while braking, so both other velocities are brought in line
            // with the real one.
            navVcopy(a.desiredVelocity, a.velocity);
            navVcopy(a.plannedVelocity, a.velocity);
        } else {
            approachVelocity(a.velocity, a.plannedVelocity, maxDelta);
        }
    }
}

void CrowdManager::resolveCollisions() {
    // Four passes, because pushing one pair apart can press either agent into a third. In each
    // pass all displacements are computed before any is applied, so the result does not depend on
    // the order of the agents. Neighbour lists come from the start of the step and are not
    // gathered again.
    for (int pass = 0; pass < 4; ++pass) {
        for (int k = 0; k < m_ActiveAgentCount; ++k) {
            CrowdAgentRecord& a = agent(m_ActiveAgents[k]);
            if (a.motionState == kMotionOnLink)
                continue;
            navVset(a.displacement, 0, 0, 0);
            float count = 0.0f;
            for (int n = 0; n < a.neighbourCount; ++n) {
                const int id = a.neighbours[n].id;
                if (id < m_ActiveAgentCount && agent(m_ActiveAgents[id]).motionState == kMotionOnLink)
                    continue;
                const float* op = neighbourPosition(id);
                float diff[3] = {a.position[0] - op[0], 0.0f, a.position[2] - op[2]};
                const float distSq = diff[0] * diff[0] + diff[2] * diff[2];
                const float r = a.settings.radius + neighbourRadius(id);
                if (distSq > r * r)
                    continue;
                const float dist = std::sqrt(distSq);
                float factor;
                if (dist < 0.0001f) {
                    // With nearly equal positions there is no direction to push in, so the agent
                    // steps sideways to its desired velocity. The slot order picks the side: two
                    // agents heading the same way go to opposite sides.
                    const int otherIndex = id < m_ActiveAgentCount ? m_ActiveAgents[id] : m_ActiveAgentCount;
                    if (m_ActiveAgents[k] > otherIndex)
                        navVset(diff, -a.desiredVelocity[2], 0.0f, a.desiredVelocity[0]);
                    else
                        navVset(diff, a.desiredVelocity[2], 0.0f, -a.desiredVelocity[0]);
                    factor = 0.01f;
                } else {
                    const int op2 = neighbourPriority(id);
                    // An equal pair splits the overlap, and 0.7 softens each pass. With radii of
                    // 0.5 and dist = 0.8, factor is 0.2 * 0.5 * 0.7 / 0.8 = 0.0875, so each agent
                    // moves 0.07 and 0.06 of overlap remains for the next pass.
                    const float f = op2 == a.settings.priority ? 0.5f : (op2 > a.settings.priority ? 1.0f : 0.0f);
                    factor = (r - dist) * f * 0.7f / dist;
                }
                a.displacement[0] += diff[0] * factor;
                a.displacement[2] += diff[2] * factor;
                count += 1.0f;
            }
            // The average is used so that an agent in a dense group is not thrown out by the sum
            // of many pushes.
            if (count > 0.0001f) {
                a.displacement[0] /= count;
                a.displacement[2] /= count;
            }
        }
        for (int k = 0; k < m_ActiveAgentCount; ++k) {
            CrowdAgentRecord& a = agent(m_ActiveAgents[k]);
            if (a.motionState != kMotionOnLink)
                navVadd(a.position, a.position, a.displacement);
        }
    }
}

void CrowdManager::crossLinks(float dt) {
    // Moves agents along their links outside the normal integration. Without kCrowdTraverseLinks,
    // or while stopped, the agent stays put and keeps the link occupied until something else ends
    // the crossing.
    for (int k = 0; k < m_ActiveAgentCount; ++k) {
        const int i = m_ActiveAgents[k];
        CrowdAgentRecord& a = agent(i);
        LinkTraversal& tr = m_Traversals[i];
        if (a.stopped || tr.ref == 0 || !(a.settings.updateFlags & kCrowdTraverseLinks))
            continue;
        tr.t += 2.0f * a.settings.maxSpeed * dt;
        const float t = tr.t;
        if (t > tr.duration)
            finishLinkTraversal(i);
        // The first part of the crossing leads from where the agent stood to the link start. With
        // radius 0.5 and a duration of 4 it takes min(1.125, 0.6) = 0.6, and the remaining 3.4
        // lead across.
        const float ta = std::min(2.25f * a.settings.radius, 0.15f * tr.duration);
        float dir[3];
        if (t < ta) {
            navVlerp(a.position, tr.startPosition, tr.linkStart, t / ta);
            navVsub(dir, tr.linkStart, tr.startPosition);
        } else {
            // A link straight up or down has a duration of 0, so both ta and span are 0; the agent
            // then goes directly to the link end without a division by 0.
            const float span = tr.duration - ta;
            navVlerp(a.position, tr.linkStart, tr.linkEnd, span > 0.0f ? (t - ta) / span : 1.0f);
            navVsub(dir, tr.linkEnd, tr.linkStart);
        }
        dir[1] = 0.0f;
        const float len = lengthXZ(dir);
        if (len > 0.0f)
            navVscale(dir, dir, 1.0f / len);
        // Gives the agent a plausible velocity for readers and for the moment it steps off the
        // link, since this motion does not come from integration.
        navVscale(a.velocity, dir, a.settings.maxSpeed);
        a.velocity[1] = 0.0f;
    }
}

void CrowdManager::phaseFinish(const Slice& slice) {
    // Integration and collisions move agents freely; here the corridor start slides to the new
    // position and the agent takes the point the corridor allows, which brings it back onto the
    // mesh. The corners and the remaining distance are then computed for the final position.
    dtNavMeshQuery* query = m_JobQueries[slice.job];
    for (int k = 0; k < slice.count; ++k) {
        const int i = slice.agents[k];
        CrowdAgentRecord& a = agent(i);
        if (a.motionState == kMotionOnLink) {
            a.remainingDistance = kCrowdInfinity;
            continue;
        }
        a.corridor.slideCorridorStart(a.position, query, &m_Filters[i]);
        navVcopy(a.position, a.corridor.position());
        int n = 0;
        a.corridor.planCorners(a.cornerPoints, a.cornerFlags, a.cornerRefs, &n, CrowdAgentRecord::kMaxCorners, query);
        a.cornerCount = n;
        a.remainingDistance = distanceFromCorners(a, a.cornerPoints, a.cornerFlags, n);
    }
}

// ---- occupied links ----

bool CrowdManager::occupied(dtNavRef ref) const {
    return std::find(m_OccupiedLinks.begin(), m_OccupiedLinks.end(), ref) != m_OccupiedLinks.end();
}

// Keeps each link in the list once, so a single removeOccupied frees it.
void CrowdManager::addOccupied(dtNavRef ref) {
    if (!occupied(ref))
        m_OccupiedLinks.push_back(ref);
}

// The order of the list has no meaning, so the last entry fills the gap. A link that is not listed
// is ignored.
void CrowdManager::removeOccupied(dtNavRef ref) {
    auto it = std::find(m_OccupiedLinks.begin(), m_OccupiedLinks.end(), ref);
    if (it != m_OccupiedLinks.end()) {
        *it = m_OccupiedLinks.back();
        m_OccupiedLinks.pop_back();
    }
}

// ---- the step ----

void CrowdManager::runPhase(void (CrowdManager::*phase)(const Slice&), float dt) {
    // Splits the active agents into m_JobCount slices and returns only when all are done, so the
    // next phase sees finished results. If there is no scheduler, or it gives no group, the slices
    // run here one after another.
    const int jobs = m_JobCount;
    SliceJob work[kMaxJobs];
    int start = 0;
    for (int k = 0; k < jobs; ++k) {
        const int remaining = m_ActiveAgentCount - start;
        // Dividing what remains by the jobs left spreads the remainder, and the last job takes all
        // that is left: 103 agents in two jobs give 51 and 52.
        const int take = remaining / (jobs - k);
        work[k] = {{this, m_ActiveAgents.data() + start, take, k, dt}, phase};
        start += take;
    }
    JobScheduler* scheduler = m_Scheduler ? m_Scheduler : GetJobScheduler();
    if (jobs == 1 || scheduler == nullptr) {
        for (int k = 0; k < jobs; ++k)
            (this->*phase)(work[k].slice);
        return;
    }
    const int group = scheduler->BeginGroup(jobs);
    if (group < 0) {
        for (int k = 0; k < jobs; ++k)
            (this->*phase)(work[k].slice);
        return;
    }
    // A job the scheduler refuses is run at once on this thread, so no slice is lost. The wait
    // must come before the return, because the jobs point into `work` and `results` on this stack.
    int32_t results[kMaxJobs];
    for (int k = 0; k < jobs; ++k)
        if (!scheduler->SubmitJob(group, runCrowdSliceJob, &work[k], &results[k]))
            (this->*phase)(work[k].slice);
    scheduler->WaitForGroup(group);
}

void CrowdManager::stepCrowd(float dt, dtContext* profiler) {
    if (m_Query == nullptr)
        return;
    // The active list is rebuilt in slot order for each step. Slices and neighbour ids refer to
    // positions in it, so agents must not be admitted or dismissed while a step runs.
    m_ActiveAgents.clear();
    for (int i = 0; i < m_AgentCapacity; ++i)
        if (m_Agents[i]->active)
            m_ActiveAgents.push_back(i);
    m_ActiveAgentCount = static_cast<int>(m_ActiveAgents.size());
    // With no active agents the step ends here, so orders and queued searches wait as well.
    if (m_ActiveAgentCount == 0)
        return;
    m_ActiveObstacles.clear();
    for (int i = 0; i < m_ObstacleCapacity; ++i)
        if (m_ObstacleUsed[i])
            m_ActiveObstacles.push_back(i);
    m_ActiveObstacleCount = static_cast<int>(m_ActiveObstacles.size());
    // Derived anew from the crossings of active agents, so a link cannot stay blocked by an agent
    // that is gone.
    m_OccupiedLinks.clear();
    m_OccupiedLinks.reserve(static_cast<size_t>(m_ActiveAgentCount));
    for (int i : m_ActiveAgents)
        if (m_Traversals[i].ref != 0)
            addOccupied(m_Traversals[i].ref);

    const bool timing = profiler != nullptr && profiler->timingOn;
    if (timing)
        profiler->beginTimer(kTimerOrders);
    // Orders come first, so a path finished in this step is already followed by the phases below.
    processMoveOrders();
    trimPathsBySearch(dt);
    if (timing) {
        profiler->endTimer(kTimerOrders);
        profiler->beginTimer(kTimerGrid);
    }
    buildNeighbourGrid();
    if (timing)
        profiler->endTimer(kTimerGrid);

    JobScheduler* scheduler = m_Scheduler ? m_Scheduler : GetJobScheduler();
    const int workers = scheduler ? scheduler->GetWorkerCount() : 0;
    // Small crowds stay on this thread. From 50 agents on, a job gets at least 50 of them: 120
    // agents with 3 workers give at most min(16, 2) = 2 jobs. kMaxJobs also bounds the arrays in
    // runPhase.
    m_JobCount = 1;
    if (workers > 0 && m_ActiveAgentCount >= 50)
        m_JobCount = std::max(1, std::min({4 * workers + 4, kMaxJobs, m_ActiveAgentCount / 50}));
    m_LastJobCount = m_JobCount;

    // The order matters: links are claimed with the corners just planned, steering then sees who
    // is crossing, and phaseFinish comes last because collisions and link motion have moved the
    // agents again.
    runPhase(&CrowdManager::phasePerceiveAndFollow, dt);
    triggerLinks();
    runPhase(&CrowdManager::phaseSteer, dt);
    runPhase(&CrowdManager::phasePlan, dt);
    runPhase(&CrowdManager::phaseIntegrate, dt);
    resolveCollisions();
    crossLinks(dt);
    runPhase(&CrowdManager::phaseFinish, dt);
}
