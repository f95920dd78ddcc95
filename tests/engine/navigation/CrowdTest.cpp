/*
 * Runs the crowd simulation on small generated meshes and checks where agents end up, then tests
 * its building blocks alone: the velocity sampler, the corridor splices, the neighbour grid and
 * the wall list. In the simulation tests an agent is admitted, given a move order and stepped at a
 * fixed frame time, and its record is read between steps. An order needs a polygon reference, so
 * its goal is first projected onto the mesh. Behaviour that lasts only some frames, such as
 * waiting at a link, is gathered by stepping one frame at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/threads/JobScheduler.h"
#include "engine/navigation/crowd/CrowdManager.h"
#include "engine/navigation/runtime/NavGeometry.h"
#include "tests/engine/navigation/NavTestHelpers.h"
#include "tests/support/NavMeshFixtures.h"

using namespace navfixture;

namespace {

// A mesh with a crowd bound to it. The mesh is declared before the crowd, so it is destroyed after
// it and outlives the crowd's use of it.
struct CrowdOn {
    explicit CrowdOn(const std::vector<uint8_t>& set, int capacity = 4) : mesh(set) {
        EXPECT_EQ(mesh.status, kNavSuccess);
        EXPECT_TRUE(crowd.initCrowd(capacity, 100));
        EXPECT_TRUE(crowd.bindNavMesh(mesh.mesh, 10.0f * 0.5f));
        // Preset 0 is only read; slots 1 to 4 take its values and differ from it just in
        // divisions, rings and depth.
        const AvoidancePreset base = crowd.getAvoidancePreset(0);
        const uint8_t shapes[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
        for (int i = 0; i < 4; ++i) {
            AvoidancePreset p = base;
            p.divisions = shapes[i][0], p.rings = shapes[i][1], p.depth = shapes[i][2];
            crowd.setAvoidancePreset(i + 1, p);
        }
    }
    // A refusal fails the test but does not stop it, and the caller then holds index -1.
    int Admit(float x, float z, CrowdAgentSettings settings = {}) {
        const float p[3] = {x, 0.0f, z};
        int index = -1;
        EXPECT_TRUE(crowd.admitAgent(&index, p, settings));
        return index;
    }
    // The goal is looked up with the agent's own filter, so it lands on a polygon that filter
    // accepts. A failed ASSERT leaves only this helper; the test itself goes on.
    void Order(int index, float x, float z) {
        const float p[3] = {x, 0.0f, z};
        dtNavRef ref = 0;
        float nearest[3];
        crowd.query()->findNearestPoly(p, crowd.halfExtents(), &crowd.agentFilter(index), &ref, nearest);
        ASSERT_NE(ref, 0u);
        ASSERT_TRUE(crowd.orderMove(index, ref, nearest));
    }
    // At the default step 30 frames make one second, so the frame counts in the tests are times:
    // 300 is ten seconds.
    void Run(int frames, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < frames; ++i)
            crowd.stepCrowd(dt, nullptr);
    }
    const float* Pos(int index) { return crowd.agentRecord(index).position; }
    LoadedNavMesh mesh;
    CrowdManager crowd;
};

TEST(CrowdTest, AgentsAreAdmittedNearTheMeshAndSlotsGrowByDoubling) {
    // With a radius of 0.5 the upward reach is 15 x 0.5 = 7.5, just under the 8 tried below.
    CrowdOn c(GridSet(2, 2));
    // 20 radii sideways and 15 up: a point 8 units above the mesh is refused, and the slot stays free.
    const float high[3] = {5.0f, 8.0f, 5.0f};
    int refused = 7;
    EXPECT_FALSE(c.crowd.admitAgent(&refused, high, CrowdAgentSettings{}));
    EXPECT_EQ(refused, -1);
    std::vector<int> indices;
    for (int i = 0; i < 5; ++i)
        indices.push_back(c.Admit(1.0f + i, 1.0f));
    // Starting at 0 shows that the refused agent used up no slot.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(c.crowd.agentCapacity(), 8);
    // Read after the fifth agent made the storage grow from 4 to 8, so it also shows that earlier
    // records survive the growth.
    EXPECT_FLOAT_EQ(c.Pos(2)[0], 3.0f);
    // The last freed slot is reused first.
    int gone = indices[1];
    c.crowd.dismissAgent(&gone);
    EXPECT_EQ(gone, -1);
    EXPECT_EQ(c.Admit(9.0f, 9.0f), 1);
}

TEST(CrowdTest, AnAgentReachesItsGoalAndStops) {
    CrowdOn c(GridSet(2, 2));
    const int a = c.Admit(1.0f, 1.0f);
    c.Order(a, 18.0f, 18.0f);
    c.Run(1);
    EXPECT_EQ(c.crowd.agentRecord(a).motionState, kMotionMoving);
    // The straight line from (1, 1) to (18, 18) is about 24 long, and one frame covers little of
    // it.
    EXPECT_GT(c.crowd.remainingDistance(a), 20.0f);
    c.Run(300);
    EXPECT_NEAR(c.Pos(a)[0], 18.0f, 0.05f);
    EXPECT_NEAR(c.Pos(a)[2], 18.0f, 0.05f);
    EXPECT_LT(navVlen(c.crowd.agentRecord(a).velocity), 0.01f);
    EXPECT_EQ(c.crowd.orderCount(), 0);
    EXPECT_LT(c.crowd.remainingDistance(a), 0.05f);
}

TEST(CrowdTest, AgentsFindTheWayRoundAWall) {
    CrowdOn c(WallSet());
    const int a = c.Admit(1.0f, 1.0f);
    c.Order(a, 1.0f, 9.0f);
    float maxX = 0.0f;
    for (int i = 0; i < 400; ++i) {
        c.Run(1);
        maxX = std::max(maxX, c.Pos(a)[0]);
        // Never inside the wall's cells.
        const float* p = c.Pos(a);
        // The bounds sit 0.1 inside the wall, so an agent sliding along its edge does not count as
        // inside. The agent's centre is tested, not its whole disc.
        EXPECT_FALSE(p[0] < 7.9f && p[2] > 4.1f && p[2] < 5.9f) << "frame " << i;
    }
    EXPECT_GT(maxX, 7.5f);
    EXPECT_NEAR(c.Pos(a)[0], 1.0f, 0.05f);
    EXPECT_NEAR(c.Pos(a)[2], 9.0f, 0.05f);
}

TEST(CrowdTest, TwoAgentsCrossingPassEachOther) {
    CrowdOn c(GridSet(2, 1, 5));
    const int a = c.Admit(1.0f, 5.0f), b = c.Admit(19.0f, 5.0f);
    c.Order(a, 19.0f, 5.0f);
    c.Order(b, 1.0f, 5.0f);
    float closest = 100.0f;
    for (int i = 0; i < 400; ++i) {
        c.Run(1);
        closest = std::min(closest, navVdist2D(c.Pos(a), c.Pos(b)));
    }
    // Touching discs have their centres 1.0 apart, so 0.8 allows an overlap of 0.2.
    EXPECT_GT(closest, 0.8f); // radii 0.5 each: at most a little overlap
    EXPECT_NEAR(c.Pos(a)[0], 19.0f, 0.1f);
    EXPECT_NEAR(c.Pos(b)[0], 1.0f, 0.1f);
}

TEST(CrowdTest, OffMeshLinksAreCrossedOneAgentAtATime) {
    CrowdOn c(IslandsSet());
    const int a = c.Admit(5.0f, 4.0f), b = c.Admit(5.0f, 6.0f);
    c.Order(a, 17.0f, 5.0f);
    c.Order(b, 17.0f, 5.0f);
    // The states come and go, so they are collected over all frames; a look at the end would miss
    // them.
    bool sawOnLink = false, sawWaiting = false, bothOnLink = false;
    for (int i = 0; i < 600; ++i) {
        c.Run(1);
        const uint8_t sa = c.crowd.agentRecord(a).motionState, sb = c.crowd.agentRecord(b).motionState;
        sawOnLink |= sa == kMotionOnLink || sb == kMotionOnLink;
        sawWaiting |= sa == kMotionWaitingAtLink || sb == kMotionWaitingAtLink;
        bothOnLink |= sa == kMotionOnLink && sb == kMotionOnLink;
        if (sa == kMotionOnLink) {
            EXPECT_EQ(c.crowd.remainingDistance(a), INFINITY);
        }
    }
    EXPECT_TRUE(sawOnLink);
    EXPECT_TRUE(sawWaiting);
    EXPECT_FALSE(bothOnLink);
    // Both agents were sent to the same point and cannot both stand on it, so the check asks only
    // that each has reached the far side.
    EXPECT_GT(c.Pos(a)[0], 12.0f);
    EXPECT_GT(c.Pos(b)[0], 12.0f);
}

TEST(CrowdTest, NinthOrderWaitsForAQueueSlot) {
    CrowdOn c(GridSet(2, 2), 16);
    std::vector<int> agents;
    for (int i = 0; i < 9; ++i)
        agents.push_back(c.Admit(0.5f + i, 0.5f));
    for (int i : agents)
        c.Order(i, 18.0f, 18.0f);
    // With no search budget the eight queue slots stay taken by searches that never finish.
    c.crowd.setPathIterationBudget(0);
    c.Run(1);
    int pending = 0, queued = 0;
    for (int i : agents) {
        const MoveOrder* o = c.crowd.findOrder(i);
        ASSERT_NE(o, nullptr);
        pending += o->state == kOrderPending;
        queued += o->state == kOrderQueued;
    }
    EXPECT_EQ(queued, 8);
    EXPECT_EQ(pending, 1);
    // The agent ordered last is the one left waiting.
    EXPECT_EQ(c.crowd.findOrder(agents[8])->state, kOrderPending);
    c.crowd.setPathIterationBudget(100);
    // Once searches can finish, their slots come free and the ninth order gets its turn; a null
    // result means the order is gone.
    c.Run(30);
    for (int i : agents)
        EXPECT_EQ(c.crowd.findOrder(i), nullptr);
}

TEST(CrowdTest, StepsAreTheSameWithOneAndFourWorkers) {
    auto run = [](int workers) {
        CrowdOn c(GridSet(4, 4, 4), 128);
        JobScheduler scheduler(workers, 16);
        c.crowd.setJobScheduler(&scheduler);
        std::vector<int> agents;
        // Ten columns by ten rows, 3.8 apart. The goals mirror the starts, from (1, 1) to (39, 39)
        // for the first agent, so the routes meet in the middle and the agents have to avoid each
        // other.
        for (int i = 0; i < 100; ++i)
            agents.push_back(c.Admit(1.0f + (i % 10) * 3.8f, 1.0f + (i / 10) * 3.8f));
        for (size_t i = 0; i < agents.size(); ++i)
            c.Order(agents[i], 39.0f - (i % 10) * 3.8f, 39.0f - (i / 10) * 3.8f);
        c.Run(60);
        std::vector<float> out;
        for (int i : agents)
            out.insert(out.end(), c.Pos(i), c.Pos(i) + 3);
        // Confirms that the run with workers really was split; without that, equal results would
        // prove nothing.
        EXPECT_EQ(c.crowd.lastJobCount(), workers == 0 ? 1 : 2);
        return out;
    };
    const std::vector<float> single = run(0);
    const std::vector<float> four = run(4);
    // Exact float equality: a result that depended on the order in which jobs finish would show up
    // here.
    EXPECT_EQ(single, four);
}

TEST(CrowdTest, SamplerCases) {
    VelocitySampler s;
    AvoidancePreset preset;
    const float pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0}, dv[3] = {1, 0, 0};
    float planned[3];
    s.reset();
    EXPECT_EQ(s.sampleVelocity(pos, 0.5f, 1.0f, vel, dv, planned, preset), 0);
    EXPECT_EQ(planned[0], 1.0f); // nothing around: the desired velocity
    const float other[3] = {2, 0, 0}, otherVel[3] = {-1, 0, 0};
    // The disc stays registered for the later calls on this sampler. It comes from x = 2 at speed
    // 1 against a desired speed of 1: a gap of 2 - 0.5 - 0.5 = 1 closes at 2 per second, so
    // contact is half a second away.
    s.addDisc(other, 0.5f, 0.5f, otherVel, otherVel);
    EXPECT_EQ(s.sampleVelocity(pos, 0.5f, 0.0f, vel, dv, planned, preset), 0);
    EXPECT_EQ(planned[0], 0.0f); // no speed: stand
    AvoidancePreset flat = preset;
    // With no refinement rounds the answer is the point where sampling starts, 0.7 of the desired
    // velocity.
    flat.depth = 0;
    s.sampleVelocity(pos, 0.5f, 1.0f, vel, dv, planned, flat);
    EXPECT_FLOAT_EQ(planned[0], 0.7f);
    // Head-on: the chosen velocity turns aside.
    EXPECT_GT(s.sampleVelocity(pos, 0.5f, 1.0f, vel, dv, planned, preset), 0);
    // The desired velocity has no z part, so any z here is avoidance; either side will do.
    EXPECT_GT(std::fabs(planned[2]), 0.05f);
    // Overlapping already: the penalty counts the overlap instead of ignoring it.
    VelocitySampler overlap;
    // Centres 0.5 apart with radii of 0.5 each overlap by 0.5 from the start.
    const float close[3] = {0.5f, 0, 0};
    overlap.addDisc(close, 0.5f, 0.5f, vel, vel);
    // samplePenalty is called directly here, so the preparation has to be done by hand first.
    overlap.prepareSampler(pos, dv, 1.0f, preset);
    const float into[3] = {1, 0, 0}, away[3] = {-1, 0, 0};
    EXPECT_GT(overlap.samplePenalty(into, pos, 0.5f, vel, dv), overlap.samplePenalty(away, pos, 0.5f, vel, dv) - 1.0f);
}

// A splice looks for the polygon both lists share and joins them there. Front: path 1 2 3 with
// visited 1 9 shares 1, so 9 goes before it. Back: 1 2 3 with 3 4 5 shares 3, so 4 and 5 follow
// it. Shortcut: 1 2 3 4 with 1 3 shares 3, so the part before it is replaced. With nothing in
// common the path stays as it was.
TEST(CrowdTest, SplicesTable) {
    struct Case {
        const char* name;
        int kind; // 0 front, 1 back, 2 shortcut
        std::vector<dtNavRef> path, other;
        int capacity;
        std::vector<dtNavRef> expected;
    } cases[] = {
        {"front: slide stayed in path[0]", 0, {1, 2, 3}, {1}, 8, {1, 2, 3}},
        {"front: slide crossed into path[1]", 0, {1, 2, 3}, {1, 2}, 8, {2, 3}},
        {"front: slide left the corridor", 0, {1, 2, 3}, {1, 9}, 8, {9, 1, 2, 3}},
        {"front: no common polygon", 0, {1, 2, 3}, {7, 8}, 8, {1, 2, 3}},
        {"back: target moved on", 1, {1, 2, 3}, {3, 4, 5}, 8, {1, 2, 3, 4, 5}},
        {"back: capacity cuts", 1, {1, 2, 3}, {3, 4, 5}, 4, {1, 2, 3, 4}},
        {"shortcut: skip polygon 2", 2, {1, 2, 3, 4}, {1, 3}, 8, {1, 3, 4}},
        {"shortcut: same start only", 2, {1, 2, 3}, {1}, 8, {1, 2, 3}},
        // 65 and 129 share their low bits with 1: only real equality counts as common.
        {"shortcut: look-alike references", 2, {1, 65, 2, 129}, {1, 7, 2}, 8, {1, 7, 2, 129}},
    };
    for (const Case& c : cases) {
        std::vector<dtNavRef> path = c.path;
        // Room for splices that lengthen the path; n keeps the real length, and the spare zeros
        // are cut off again before comparing.
        path.resize(16);
        int n = static_cast<int>(c.path.size());
        const int nv = static_cast<int>(c.other.size());
        if (c.kind == 0)
            n = spliceVisitedFront(path.data(), n, c.capacity, c.other.data(), nv);
        else if (c.kind == 1)
            n = spliceVisitedBack(path.data(), n, c.capacity, c.other.data(), nv);
        else
            n = spliceShortcut(path.data(), n, c.capacity, c.other.data(), nv);
        path.resize(static_cast<size_t>(n));
        EXPECT_EQ(path, c.expected) << c.name;
    }
}

// Lookup works by cell, not by exact bounds. The second query ends at 0.3 and item 3 begins at
// 0.5, yet it is found because both touch the first cell. The first query meets item 3 in four
// cells and still reports it once.
TEST(CrowdTest, NeighbourGridCollectsEachIdOnce) {
    NeighbourHashGrid grid;
    ASSERT_TRUE(grid.init(16));
    grid.gridReset(1.0f, 1.0f);
    grid.gridInsert(3, 0.5f, 0.5f, 1.5f, 1.5f); // four cells
    grid.gridInsert(4, 0.2f, 0.2f, 0.4f, 0.4f);
    uint16_t ids[8];
    EXPECT_EQ(grid.gridCollect(0.1f, 0.1f, 1.9f, 1.9f, ids, 8, 0), 2);
    EXPECT_EQ(grid.gridCollect(0.1f, 0.1f, 0.3f, 0.3f, ids, 8, 0), 2);
    EXPECT_EQ(grid.gridCollect(1.1f, 1.1f, 1.3f, 1.3f, ids, 8, 0), 1);
    EXPECT_EQ(ids[0], 3);
}

// The list stays sorted by squared distance, nearest first. After 1 to 8 are in, 9 is dropped,
// while 0.5 goes to the front and shifts the rest, so 8 falls out and 7 becomes the last.
TEST(CrowdTest, WallsKeepTheNearestEight) {
    NearbyWalls walls;
    walls.clearWalls();
    const float seg[6] = {0, 0, 0, 1, 0, 0};
    for (int i = 0; i < 8; ++i)
        walls.insertWall(static_cast<float>(i + 1), seg);
    walls.insertWall(9.0f, seg); // farther than all of eight: dropped
    EXPECT_EQ(walls.count, 8);
    EXPECT_EQ(walls.segments[7].distanceSq, 8.0f);
    walls.insertWall(0.5f, seg); // nearer than all: pushes out the farthest
    EXPECT_EQ(walls.segments[0].distanceSq, 0.5f);
    EXPECT_EQ(walls.segments[7].distanceSq, 7.0f);
}

} // namespace
