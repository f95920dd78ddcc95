// Headless scenes built in code: a scene's navmesh settings load the crowd, agents join it from their game objects,
// walk to their destinations past an obstacle and write their transforms; settings, errors and unloading.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLayers.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/navigation/carving/NavMeshCarving.h"
#include "engine/navigation/crowd/CrowdManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NavMeshFixtures.h"
#include "tests/support/TestComponents.h"

namespace {

// Tests share the global navigation manager, so one that leaves an agent or a crowd behind would
// disturb the next; TearDown checks for both. Tests that need a mesh call LoadScene first and then
// add objects, as an agent tries to join the crowd when its component is added.
class NavigationSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureNavigationModuleStarted();
        wasPlaying = GameObject::IsWorldPlaying();
        // Agents join the crowd only while the world is playing; the old state is put back at the
        // end.
        GameObject::SetWorldPlaying(true);
        layers = Produce<NavMeshLayers>();
        layers->Reset();
        SetManagerPtrInContext(kNavMeshLayersSlot, layers);
    }
    void TearDown() override {
        // Newest first, so components go while the mesh and settings they rely on still exist.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyObjectImmediate(*it);
        if (settings != nullptr) {
            // The slot is emptied before the object dies, so the context holds no dangling
            // pointer.
            SetManagerPtrInContext(kNavMeshSettingsSlot, nullptr);
            DestroyObjectImmediate(settings);
        }
        if (mesh != nullptr)
            DestroyObjectImmediate(mesh);
        SetManagerPtrInContext(kNavMeshLayersSlot, nullptr);
        DestroyObjectImmediate(layers);
        GameObject::SetWorldPlaying(wasPlaying);
        EXPECT_EQ(GetNavMeshManager()->GetAgentCount(), 0);
        EXPECT_EQ(GetNavMeshManager()->GetCrowd(), nullptr);
    }
    template <class T> T* Produce() {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    }
    // The order matters. The mesh needs its bytes before it wakes, because waking builds the
    // runtime from them; the settings need the mesh and their context slot before they wake,
    // because that loads the crowd. Broken bytes leave no tile mesh and no crowd, but both objects
    // still exist for TearDown.
    void LoadScene(const std::vector<uint8_t>& set) {
        mesh = Produce<NavMesh>();
        mesh->m_MeshData = set;
        mesh->AwakeFromLoad(kDefaultAwakeFromLoad);
        settings = Produce<NavMeshSettings>();
        settings->m_NavMesh = PPtr<NavMesh>(mesh);
        SetManagerPtrInContext(kNavMeshSettingsSlot, settings);
        settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    // Registers the object for TearDown. The position is set before the caller adds a component,
    // so an agent or obstacle starts where it is meant to be.
    GameObject* Make(const char* name, const Vector3f& position) {
        GameObject* go = MakeTestGameObject(name);
        go->GetTransform()->SetPosition(position);
        objects.push_back(go);
        return go;
    }
    NavMeshAgent* Agent(const Vector3f& position) { return AddTestComponent<NavMeshAgent>(*Make("agent", position)); }
    // Steps the crowd at 30 frames a second; 300 frames are 10 seconds. Update is a separate call,
    // so tests with carving or links make it themselves.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            GetNavMeshManager()->Step(1.0f / 30.0f);
    }
    static Vector3f Pos(NavMeshAgent* agent) { return agent->GetGameObject()->GetTransform()->GetPosition(); }

    bool wasPlaying = false;
    NavMeshLayers* layers = nullptr;
    NavMesh* mesh = nullptr;
    NavMeshSettings* settings = nullptr;
    std::vector<GameObject*> objects;
};

TEST_F(NavigationSceneTest, TwoAgentsCrossACorridorPastAnObstacleAndReachTheirGoals) {
    LoadScene(navfixture::GridSet(2, 1, 5));
    ASSERT_NE(GetNavMeshManager()->GetCrowd(), nullptr);
    // Both agents and the pillar are on z = 5, so each agent's straight way runs into the pillar
    // and the other agent.
    NavMeshAgent* a = Agent(Vector3f(1, 0, 5));
    NavMeshAgent* b = Agent(Vector3f(19, 0, 5));
    NavMeshObstacle* obstacle = AddTestComponent<NavMeshObstacle>(*Make("pillar", Vector3f(10, 0, 5)));
    ASSERT_TRUE(a->InCrowd());
    ASSERT_TRUE(b->InCrowd());
    ASSERT_NE(obstacle->GetCrowdIndex(), -1);
    EXPECT_TRUE(a->SetDestination(Vector3f(19, 0, 5)));
    EXPECT_TRUE(b->SetDestination(Vector3f(1, 0, 5)));
    float nearestToPillar = 100.0f;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        // Taken after each step, because the end positions alone would not show an agent walking
        // through the pillar.
        for (NavMeshAgent* agent : {a, b}) {
            const Vector3f p = Pos(agent);
            nearestToPillar = std::min(nearestToPillar, std::hypot(p.x - 10.0f, p.z - 5.0f));
        }
    }
    EXPECT_NEAR(Pos(a).x, 19.0f, 0.1f);
    EXPECT_NEAR(Pos(b).x, 1.0f, 0.1f);
    EXPECT_GT(nearestToPillar, 0.7f); // radius 0.5 each: the pillar was walked round
    EXPECT_LT(a->GetRemainingDistance(), 0.1f);
    // Facing the way it walked (+x): yaw about pi/2.
    const Quaternionf r = a->GetGameObject()->GetTransform()->GetRotation();
    EXPECT_NEAR(std::fabs(2.0f * std::atan2(r.y, r.w)), 1.5708f, 0.2f);
}

TEST_F(NavigationSceneTest, TwoAgentsCrossACorridorPastACarvingObstacle) {
    LoadScene(navfixture::GridSet(2, 1, 5));
    NavMeshAgent* a = Agent(Vector3f(1, 0, 5));
    NavMeshAgent* b = Agent(Vector3f(19, 0, 5));
    NavMeshObstacle* block = AddTestComponent<NavMeshObstacle>(*Make("block", Vector3f(10, 0, 5)));
    block->m_Carve = true;
    // m_Carve is a plain field, so the component has to be woken again to act on it: it then holds
    // a carve index instead of a crowd index.
    block->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_NE(block->GetCarveIndex(), -1);
    EXPECT_EQ(block->GetCrowdIndex(), -1); // cut out, not avoided
    // Run before the destinations are set, so that the cut is handled before a path is asked for.
    GetNavMeshManager()->Update();
    EXPECT_TRUE(a->SetDestination(Vector3f(19, 0, 5)));
    EXPECT_TRUE(b->SetDestination(Vector3f(1, 0, 5)));
    float nearest = 100.0f;
    for (int i = 0; i < 300; ++i) {
        // Update handles carving and Step moves the agents, so a frame here needs both, in this
        // order.
        GetNavMeshManager()->Update();
        Frames(1);
        for (NavMeshAgent* agent : {a, b})
            nearest = std::min(nearest, std::hypot(Pos(agent).x - 10.0f, Pos(agent).z - 5.0f));
    }
    EXPECT_NEAR(Pos(a).x, 19.0f, 0.1f);
    EXPECT_NEAR(Pos(b).x, 1.0f, 0.1f);
    EXPECT_GT(nearest, 0.9f); // the hole is the box grown by the agent radius
    // Switched off, the obstacle leaves the carving and is avoided as a crowd obstacle again.
    block->m_Carve = false;
    // Acts on the changed field: the carve index goes to -1 and a crowd index is taken, so the
    // obstacle is in one of the two at a time.
    block->syncCarving();
    EXPECT_EQ(block->GetCarveIndex(), -1);
    EXPECT_NE(block->GetCrowdIndex(), -1);
}

TEST_F(NavigationSceneTest, AgentsOutsidePlayModeOrFarFromTheMeshStayOut) {
    LoadScene(navfixture::GridSet(1, 1));
    {
        GameObject::SetWorldPlaying(false);
        // Out of play mode staying out is normal, so nothing may be logged.
        LogCapture log;
        NavMeshAgent* idle = Agent(Vector3f(5, 0, 5));
        EXPECT_FALSE(idle->InCrowd());
        EXPECT_TRUE(log.Text().empty());
        GameObject::SetWorldPlaying(true);
    }
    LogCapture log;
    NavMeshAgent* far = Agent(Vector3f(5, 50, 5));
    EXPECT_FALSE(far->InCrowd());
    EXPECT_TRUE(log.Contains("Failed to create agent because it is not close enough to the NavMesh"));
    EXPECT_FALSE(far->SetDestination(Vector3f(1, 0, 1)));
    EXPECT_TRUE(log.Contains("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."));
    // Infinity, not 0: a check such as distance < 0.1 must not read as arrival for an agent that
    // is off the mesh.
    EXPECT_TRUE(std::isinf(far->GetRemainingDistance()));
}

TEST_F(NavigationSceneTest, SettingsAreClampedAndScaled) {
    LoadScene(navfixture::GridSet(1, 1));
    GameObject* go = Make("scaled", Vector3f(5, 0, 5));
    // The radius takes the larger horizontal scale, 0.5 * max(2, 0.5) = 1, and the height the
    // vertical one, 2 * 3 = 6.
    go->GetTransform()->SetLocalScale(Vector3f(2, 3, 0.5f));
    NavMeshAgent* agent = AddTestComponent<NavMeshAgent>(*go);
    ASSERT_TRUE(agent->InCrowd());
    CrowdManager* crowd = GetNavMeshManager()->GetCrowd();
    const CrowdAgentSettings& s = crowd->agentRecord(agent->GetCrowdIndex()).settings;
    EXPECT_FLOAT_EQ(s.radius, 1.0f);
    EXPECT_FLOAT_EQ(s.height, 6.0f);
    struct Case {
        int priority, crowdPriority;
    } cases[] = {{120, 0}, {-5, 99}, {50, 49}};
    // The crowd counts priority the other way: the value is clamped to 0 to 99 and taken from 99,
    // so 120 gives 99 - 99 = 0, -5 gives 99 - 0 = 99 and 50 gives 49. The field is plain, so
    // pushSettings has to carry it to the crowd.
    for (const Case& c : cases) {
        agent->avoidancePriority = c.priority;
        agent->pushSettings();
        EXPECT_EQ(crowd->agentRecord(agent->GetCrowdIndex()).settings.priority, c.crowdPriority);
    }
    agent->m_ObstacleAvoidanceType = 0;
    agent->pushSettings();
    EXPECT_EQ(crowd->agentRecord(agent->GetCrowdIndex()).settings.updateFlags & kCrowdAvoidObstacles, 0);
    agent->m_ObstacleAvoidanceType = 9; // past the five presets: clamped, never used as an index
    agent->pushSettings();
    EXPECT_EQ(crowd->agentRecord(agent->GetCrowdIndex()).settings.avoidancePreset, 4);
}

TEST_F(NavigationSceneTest, OutsideMovesReachTheCrowdButOwnWritesDoNot) {
    LoadScene(navfixture::GridSet(1, 1));
    NavMeshAgent* agent = Agent(Vector3f(2, 0, 2));
    CrowdManager* crowd = GetNavMeshManager()->GetCrowd();
    agent->GetGameObject()->GetTransform()->SetPosition(Vector3f(7, 0, 7));
    // Read before a frame is run: the move reaches the crowd record at once.
    EXPECT_FLOAT_EQ(crowd->agentRecord(agent->GetCrowdIndex()).position[0], 7.0f);
    Frames(3);
    EXPECT_NEAR(Pos(agent).x, 7.0f, 1e-4f);
}

TEST_F(NavigationSceneTest, AParentAgentsWriteDoesNotReplaceAChildAgent) {
    LoadScene(navfixture::GridSet(1, 1));
    NavMeshAgent* parent = Agent(Vector3f(2, 0, 2));
    NavMeshAgent* child = Agent(Vector3f(4, 0, 4));
    ASSERT_TRUE(child->GetGameObject()->GetTransform()->SetParent(parent->GetGameObject()->GetTransform()));
    CrowdManager* crowd = GetNavMeshManager()->GetCrowd();
    // The parent's crowd agent has moved on; its write carries the child's transform along, which is not an
    // outside move of the child, so the child's crowd agent stays where the crowd has it.
    crowd->agentRecord(parent->GetCrowdIndex()).position[0] = 3.0f;
    // Points into the crowd's own record, so the checks below read live values and the writes here
    // move the crowd agent without touching its transform.
    float* childPosition = crowd->agentRecord(child->GetCrowdIndex()).position;
    childPosition[0] = 6.0f;
    childPosition[2] = 6.0f;
    parent->writeTransform(0.0f);
    EXPECT_NEAR(Pos(parent).x, 3.0f, 1e-4f);
    // The child's transform rode along from 4 to 5 as the parent went from 2 to 3; the crowd still
    // has it at 6.
    EXPECT_NEAR(Pos(child).x, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(childPosition[0], 6.0f);
    EXPECT_FLOAT_EQ(childPosition[2], 6.0f);
    // Outside moves still reach both afterwards.
    child->GetGameObject()->GetTransform()->SetPosition(Vector3f(7, 0, 7));
    EXPECT_FLOAT_EQ(childPosition[0], 7.0f);
}

TEST_F(NavigationSceneTest, ResetClearsTheDestinationState) {
    LoadScene(navfixture::GridSet(1, 1));
    NavMeshAgent* agent = Agent(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->SetDestination(Vector3f(8, 0, 8)));
    ASSERT_TRUE(agent->HasDestination());
    agent->Reset();
    EXPECT_FALSE(agent->HasDestination());
    // Without a destination there is nothing to have arrived at, so this is false too.
    EXPECT_FALSE(agent->IsWithinStoppingDistance());
}

TEST_F(NavigationSceneTest, TheAgentTurnsTheShortWayAndKeepsItsYawWhenSlow) {
    LoadScene(navfixture::GridSet(1, 1));
    NavMeshAgent* agent = Agent(Vector3f(5, 0, 5)); // facing +z: yaw 0
    CrowdAgentRecord& record = GetNavMeshManager()->GetCrowd()->agentRecord(agent->GetCrowdIndex());
    // For a turn about y the quaternion holds y = sin(yaw / 2) and w = cos(yaw / 2), so twice
    // atan2(y, w) is the yaw with its sign: y = -0.7071 and w = 0.7071 give -pi / 2.
    auto yaw = [&] {
        const Quaternionf r = agent->GetGameObject()->GetTransform()->GetRotation();
        return 2.0f * std::atan2(r.y, r.w);
    };
    // Walking -x is a difference of 3 pi / 2 one way, so the agent turns pi / 2 the other way.
    record.velocity[0] = -1.0f;
    record.velocity[2] = 0.0f;
    agent->writeTransform(1.0f);
    EXPECT_NEAR(yaw(), -1.5707964f, 1e-4f);
    // Below 0.0316 units per second the yaw stays.
    record.velocity[0] = 0.0f;
    record.velocity[2] = 0.03f;
    // Following this direction (+z) would turn the yaw back towards 0. The speed squared is
    // 0.0009, just under the limit's 0.001.
    agent->writeTransform(1.0f);
    EXPECT_NEAR(yaw(), -1.5707964f, 1e-4f);
}

TEST_F(NavigationSceneTest, BrokenMeshDataIsReportedAndLeavesNoCrowd) {
    std::vector<uint8_t> set = navfixture::GridSet(1, 1);
    set.resize(set.size() - 20);
    LogCapture log;
    LoadScene(set);
    EXPECT_TRUE(log.Contains("Creating NavMesh failed"));
    EXPECT_EQ(mesh->GetTileMesh(), nullptr);
    EXPECT_EQ(GetNavMeshManager()->GetCrowd(), nullptr);
    // A second capture, so the message below has to come from the agent and not from the load.
    LogCapture agentLog;
    NavMeshAgent* agent = Agent(Vector3f(5, 0, 5));
    EXPECT_FALSE(agent->InCrowd());
    EXPECT_TRUE(agentLog.Contains("Failed to create agent because there is no valid NavMesh"));
}

TEST_F(NavigationSceneTest, ANavMeshChangeWithoutACrowdTakesTheAgentOut) {
    LoadScene(navfixture::GridSet(1, 1));
    NavMeshAgent* agent = Agent(Vector3f(5, 0, 5));
    ASSERT_TRUE(agent->InCrowd());
    const int32_t slot = agent->m_CrowdIndex;
    GetNavMeshManager()->UnloadNavMesh();
    ASSERT_EQ(GetNavMeshManager()->GetCrowd(), nullptr);
    agent->m_CrowdIndex = slot; // an agent that still holds the slot of a crowd that is gone
    // No crowd is there to look the slot up in, so the handler has to let go of it without using
    // it.
    agent->onNavMeshChanged();
    EXPECT_FALSE(agent->InCrowd());
}

TEST_F(NavigationSceneTest, RemovingTheFirstOfThreeAgentsMovesTheLastIntoItsPlace) {
    LoadScene(navfixture::GridSet(1, 1));
    NavMeshAgent* first = Agent(Vector3f(2, 0, 2));
    Agent(Vector3f(4, 0, 4));
    NavMeshAgent* third = Agent(Vector3f(6, 0, 6));
    EXPECT_EQ(third->m_ManagerIndex, 2);
    first->SetEnabled(false);
    EXPECT_EQ(first->m_ManagerIndex, -1);
    // The gap is filled by the last agent, so 2 becomes 0 and the middle one keeps 1. An agent's
    // manager index can change when another leaves.
    EXPECT_EQ(third->m_ManagerIndex, 0);
    EXPECT_EQ(GetNavMeshManager()->GetAgent(0), third);
}

TEST_F(NavigationSceneTest, LinkComponentsReplaceABakedConnectionWithARuntimeLink) {
    LoadScene(navfixture::IslandsSet());
    dtNavMesh* tiles = mesh->GetTileMesh();
    const dtNavRef baked = tiles->connectionRef(0, 0);
    // A component that switches the baked connection off and claims it.
    OffMeshLink* off = AddTestComponent<OffMeshLink>(*Make("baked", Vector3f(0, 0, 0)));
    off->m_DtPolyRef = baked;
    off->m_Activated = false;
    off->AwakeFromLoad(kDefaultAwakeFromLoad);
    // With no flag bit left, no filter mask can match the connection.
    EXPECT_EQ(tiles->tileSlot(0)->polygons[tiles->polyIndexOf(baked)].flags, 0u);
    uint32_t owner = 0;
    EXPECT_EQ(tiles->connectionOwner(baked, &owner), kNavSuccess);
    EXPECT_EQ(owner, static_cast<uint32_t>(off->GetInstanceID()));
    // A runtime link between two transforms, made on the next navigation update.
    OffMeshLink* jump = AddTestComponent<OffMeshLink>(*Make("jump", Vector3f(0, 0, 0)));
    jump->m_Start = PPtr<Transform>(Make("from", Vector3f(7.8f, 0, 3))->GetTransform());
    jump->m_End = PPtr<Transform>(Make("to", Vector3f(12.2f, 0, 3))->GetTransform());
    jump->m_AutoUpdatePositions = true;
    GetNavMeshManager()->Update();
    ASSERT_NE(jump->m_RuntimeRef, 0u);
    const dtNavRef first = jump->m_RuntimeRef;

    NavMeshAgent* agent = Agent(Vector3f(2, 0, 3));
    // The baked connection is off, so the runtime link is the way over the gap between the
    // islands.
    ASSERT_TRUE(agent->SetDestination(Vector3f(18, 0, 3)));
    for (int i = 0; i < 400; ++i) {
        GetNavMeshManager()->Update();
        Frames(1);
    }
    EXPECT_NEAR(Pos(agent).x, 18.0f, 0.1f);
    // Moving an end by less than the link radius keeps the link; by more re-creates it.
    jump->m_End->SetPosition(Vector3f(12.3f, 0, 3));
    GetNavMeshManager()->Update();
    EXPECT_EQ(jump->m_RuntimeRef, first);
    jump->m_End->SetPosition(Vector3f(12.2f, 0, 4.5f));
    GetNavMeshManager()->Update();
    EXPECT_NE(jump->m_RuntimeRef, 0u);
    // Compares the link's end, not the reference: a freed record can be used again and give the
    // same reference as before.
    EXPECT_NE(tiles->runtimeLink(jump->m_RuntimeRef)->end[2], 3.0f);
    // Disabled, the component takes its runtime link away.
    jump->SetEnabled(false);
    EXPECT_EQ(jump->m_RuntimeRef, 0u);
}

// A carving obstacle carves the box of its object's local bounds (their extents), and the cylinder's box
// (radius, height, radius) when the object has no bounds; the rotation test's length follows the box carved.
TEST_F(NavigationSceneTest, CarvingObstaclesCarveTheirObjectsBounds) {
    NavMeshObstacle* block = AddTestComponent<NavMeshObstacle>(*Make("block", Vector3f(10, 0, 5)));
    block->m_Radius = 0.75f;
    block->m_Height = 3.0f;
    CarveShape shape;
    SetNavLocalBoundsFunction(nullptr);
    block->takeCarveSnapshot(shape);
    EXPECT_FLOAT_EQ(shape.extents[0], 0.75f);
    EXPECT_FLOAT_EQ(shape.extents[1], 3.0f);
    EXPECT_FLOAT_EQ(shape.extents[2], 0.75f);
    // Three different extents would show swapped axes, and the centre at 5 would show up if it
    // were taken for a size.
    SetNavLocalBoundsFunction([](GameObject&, AABB& bounds) {
        bounds = AABB(Vector3f(5, 5, 5), Vector3f(1, 2, 4));
        return true;
    });
    block->takeCarveSnapshot(shape);
    // The function is global, so left in place it would change what later obstacles carve.
    SetNavLocalBoundsFunction(nullptr);
    EXPECT_FLOAT_EQ(shape.extents[0], 1.0f);
    EXPECT_FLOAT_EQ(shape.extents[1], 2.0f);
    EXPECT_FLOAT_EQ(shape.extents[2], 4.0f);
}

TEST_F(NavigationSceneTest, LayerCosts) {
    EXPECT_FLOAT_EQ(layers->GetLayerCost(2), 2.0f);
    layers->GetLayer(8).name = "Water";
    layers->Reset();
    EXPECT_EQ(layers->GetLayer(8).name, "Water"); // user names survive a reset
    LogCapture log;
    // An index past the end is logged and costs 0; it does not stop the caller.
    EXPECT_EQ(layers->GetLayerCost(32), 0.0f);
    EXPECT_TRUE(log.Contains("Index out of bounds"));
}

} // namespace
