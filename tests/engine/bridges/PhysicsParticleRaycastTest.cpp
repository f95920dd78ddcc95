// Particle world collisions over a real physics scene: which colliders a batch of rays finds, with which IDs, from
// several threads at once, and a particle bouncing off a static box.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/bridges/ModuleBridges.h"
#include "engine/bridges/PhysicsParticleRaycast.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/particles/ParticleTestSupport.h"

namespace {

// Places box colliders in a live physics scene and compares what comes back from it with numbers
// worked out from the boxes' positions and sizes. Two tests hand PhysicsParticleRaycast segments
// built by Down and read the hit list directly; the third goes through a ParticleSystem, whose
// Simulate has to find the floor by itself. Physics must be running before the bridges go in, and
// the trigger setting belongs to the manager rather than to the fixture, so both are handled
// around each test.
class ParticlePhysicsBridgeTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        EnsurePhysicsModuleStarted();
        manager = GetPhysicsManagerPtr();
        ASSERT_NE(manager, nullptr);
        manager->SetRaycastsHitTriggers(true);
        InstallModuleBridges();
    }
    void TearDown() override {
        UninstallModuleBridges();
        // A test may have turned this off on the manager, so the value that SetUp chose is put
        // back.
        manager->SetRaycastsHitTriggers(true);
        ParticleTest::TearDown();
    }
    // The position is the box's centre and the size its full extent: a floor at y -0.5 with height
    // 1 has its top face at y 0, and a crate at y 1 with height 1 has its top at 1.5.
    BoxCollider* Box(const char* name, const Vector3f& position, const Vector3f& size, int layer = 0) {
        GameObject* gameObject = MakeTestGameObject(name);
        objects.push_back(gameObject);
        gameObject->SetLayer(layer);
        gameObject->GetTransform()->SetPosition(position);
        BoxCollider* box = AddTestComponent<BoxCollider>(*gameObject);
        box->SetSize(size);
        return box;
    }

    PhysicsManager* manager = nullptr;
};

// The ray is a segment with two end points, not a direction. The default heights, 3 to -1, cross
// every top face used here; a toY above fromY makes the ray rise instead.
ParticleRay Down(float x, float z, float fromY = 3.0f, float toY = -1.0f) {
    ParticleRay ray;
    ray.from = Vector3f(x, fromY, z);
    ray.to = Vector3f(x, toY, z);
    return ray;
}

TEST_F(ParticlePhysicsBridgeTest, RaysFindTheNearestColliderTheMaskAndStaticFlagAllow) {
    // Triggers are hidden from rays by the settings: the zone above the floor lets rays through.
    manager->SetRaycastsHitTriggers(false);
    BoxCollider* floor = Box("floor", Vector3f(0, -0.5f, 0), Vector3f(20, 1, 20));
    BoxCollider* crate = Box("crate", Vector3f(5, 1, 0), Vector3f(1, 1, 1));
    Rigidbody* crateBody = AddTestComponent<Rigidbody>(*crate->GetGameObject());
    // The body gives the crate a second ID to report and makes it non-static; being kinematic, it
    // is not moved by gravity.
    crateBody->SetIsKinematic(true);
    BoxCollider* wall = Box("wall", Vector3f(-5, 1, 0), Vector3f(1, 1, 1), 8);
    // The zone spans y 1.5 to 2.5 and one unit either side of the origin, so Down(0, 0) crosses it
    // while Down(0, 3) passes beside it.
    Box("zone", Vector3f(0, 2, 0), Vector3f(2, 1, 2))->SetIsTrigger(true);

    const int32_t floorID = floor->GetInstanceID(), crateID = crate->GetInstanceID();
    const int32_t bodyID = crateBody->GetInstanceID(), wallID = wall->GetInstanceID();
    // Bit n of the mask stands for layer n, so clearing bit 8 removes just the wall.
    constexpr uint32_t kAll = 0xFFFFFFFFu, kNotLayer8 = ~(1u << 8);
    struct Case {
        const char* what;
        ParticleRay ray;
        uint32_t mask;
        bool staticOnly;
        // For a collider without a Rigidbody, the expected body ID is the collider's own ID.
        int32_t collider, body; // 0: no hit
        float y;
    } cases[] = {
        {"floor", Down(0, 3), kAll, false, floorID, floorID, 0.0f},
        {"trigger hidden from rays", Down(0, 0), kAll, false, floorID, floorID, 0.0f},
        {"body's collider, the body's ID", Down(5, 0), kAll, false, crateID, bodyID, 1.5f},
        {"static only passes the body", Down(5, 0), kAll, true, floorID, floorID, 0.0f},
        {"layer in the mask", Down(-5, 0), kAll, false, wallID, wallID, 1.5f},
        {"layer outside the mask", Down(-5, 0), kNotLayer8, false, floorID, floorID, 0.0f},
        {"a particle's short step through the face", Down(0, 3, 0.005f, -0.005f), kAll, false, floorID, floorID, 0.0f},
        {"rising off the face", Down(0, 3, 0.005f, 0.05f), kAll, false, 0, 0, 0.0f},
        {"ends above the floor", Down(0, 3, 3.0f, 0.5f), kAll, false, 0, 0, 0.0f},
        {"no length", Down(0, 3, 1.0f, 1.0f), kAll, false, 0, 0, 0.0f},
        {"nothing there", Down(50, 50), kAll, false, 0, 0, 0.0f},
    };
    PhysicsParticleRaycast raycast;
    for (const Case& c : cases) {
        std::vector<ParticleRayHit> hits;
        const int added = raycast.BatchRaycast(&c.ray, 1, c.mask, c.staticOnly, hits);
        ASSERT_EQ(added, c.collider != 0 ? 1 : 0) << c.what;
        ASSERT_EQ(hits.size(), size_t(added)) << c.what;
        // Without a hit there is no hits[0] to read, and the case's y means nothing.
        if (added == 0)
            continue;
        EXPECT_EQ(hits[0].rayIndex, 0) << c.what;
        EXPECT_EQ(hits[0].colliderID, c.collider) << c.what;
        EXPECT_EQ(hits[0].bodyID, c.body) << c.what;
        EXPECT_NEAR(hits[0].point.y, c.y, 1e-3f) << c.what;
        // The expected hits all lie on top faces, so their normals point straight up.
        EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-4f) << c.what;
    }

    // One batch: hits name their rays, appended after what the list held, and the count is what was appended.
    const ParticleRay batch[] = {Down(50, 50), Down(5, 0), Down(0, 3, 1.0f, 1.0f), Down(0, 3)};
    // The list starts with one dummy entry, so the two new hits land at indices 1 and 2. Rays 0
    // (nothing there) and 2 (no length) add nothing, which leaves ray indices 1 and 3.
    std::vector<ParticleRayHit> hits(1);
    ASSERT_EQ(raycast.BatchRaycast(batch, 4, kAll, false, hits), 2);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].rayIndex, 1);
    EXPECT_EQ(hits[1].colliderID, crateID);
    EXPECT_EQ(hits[2].rayIndex, 3);
    EXPECT_EQ(hits[2].colliderID, floorID);
}

TEST_F(ParticlePhysicsBridgeTest, BatchesFromSeveralThreadsGiveTheSameHitsAsOne) {
    Box("floor", Vector3f(0, -0.5f, 0), Vector3f(20, 1, 20));
    // Six steps with centres from x -4 to 3.5 and tops from 0.5 to 1.75, with gaps of 0.5 between
    // them where rays reach the floor.
    for (int i = 0; i < 6; ++i)
        Box("step", Vector3f(float(i) * 1.5f - 4.0f, 0.25f * float(i), 0), Vector3f(1, 1, 3));
    // A grid of 16 by 4 rays: x runs from -4.5 to 4.5, and the integer division i / 16 picks one
    // of four z rows from -1 to 0.5.
    std::vector<ParticleRay> rays;
    for (int i = 0; i < 64; ++i)
        rays.push_back(Down(float(i % 16) * 0.6f - 4.5f, float(i / 16) * 0.5f - 1.0f));
    PhysicsParticleRaycast raycast;
    std::vector<ParticleRayHit> expected;
    // The reference result is taken before any thread starts.
    raycast.BatchRaycast(rays.data(), int(rays.size()), 0xFFFFFFFFu, true, expected);
    ASSERT_GT(expected.size(), 32u);

    // Each thread writes only its own slot, so the counters need no lock.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The loop variable t is captured by value because it changes while threads run; the rest
        // is captured by reference and outlives them thanks to the joins below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 100; ++round) {
                std::vector<ParticleRayHit> hits;
                raycast.BatchRaycast(rays.data(), int(rays.size()), 0xFFFFFFFFu, true, hits);
                bool same = hits.size() == expected.size();
                // Differing sizes leave same false, so the loop never indexes past the shorter
                // list. Points are compared exactly, without a tolerance.
                for (size_t k = 0; same && k < hits.size(); ++k)
                    same = hits[k].rayIndex == expected[k].rayIndex && hits[k].colliderID == expected[k].colliderID &&
                           hits[k].point == expected[k].point;
                mismatches[size_t(t)] += same ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

TEST_F(ParticlePhysicsBridgeTest, WorldCollisionBouncesAParticleOffAStaticBox) {
    BoxCollider* floor = Box("floor", Vector3f(0, -0.5f, 0), Vector3f(20, 1, 20));
    ParticleSystem* system = MakeSystem("sparks");
    system->GetSettings().moveWithTransform = false;
    // With emission off, the particle passed to SetParticles is the only one, which the counts of
    // 1 below depend on.
    system->m_Emission.enabled = false;
    system->m_Collision.enabled = true;
    system->m_Collision.type = kCollisionWorld;
    system->m_Collision.quality = 0;
    // Full bounce and no dampening: the speed of 10 down must come back as 10 up.
    system->m_Collision.bounce = 1.0f;
    system->m_Collision.dampen = 0.0f;
    system->m_Collision.collisionMessages = true;
    ParticleRecord falling;
    falling.m_Position = Vector3f(0, 0.05f, 0);
    // A step of 0.02 s at speed 10 covers 0.2, more than the 0.05 gap, so the contact falls inside
    // a single step.
    falling.m_Velocity = Vector3f(0, -10, 0);
    falling.m_StartLifetime = falling.m_Lifetime = 5.0f;
    system->SetParticles(&falling, 1);
    system->Simulate(0.02f, false);

    ASSERT_EQ(system->GetParticleCount(), 1u);
    const ParticleArrays& particles = system->GetParticles();
    EXPECT_NEAR(particles.velocity[0].y, 10.0f, 1e-3f);
    EXPECT_NEAR(particles.position[0].y, 0.15f, 1e-3f); // 0.05 down to the top face, 0.15 back up
    const auto& events = particles.collisionEvents[particles.currentCollisionEvents];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].colliderID, floor->GetInstanceID());
    EXPECT_EQ(events[0].bodyID, floor->GetInstanceID());
    EXPECT_NEAR(events[0].intersection.y, 0.0f, 1e-3f);

    // Under gravity with half its speed kept per bounce, it settles on the face in ever shorter steps and never
    // passes through.
    GetParticlePhysicsHooks().getGravity = [](Vector3f& gravity) {
        gravity = Vector3f(0, -9.81f, 0);
        return true;
    };
    system->m_Initial.gravityModifier = 1.0f;
    system->m_Collision.bounce = 0.5f;
    // The bounces become very slow, and the particle still has to be alive at the end.
    system->m_Collision.minKillSpeed = 0.0f;
    ParticleRecord dropped;
    dropped.m_Position = Vector3f(0, 1, 0);
    // The lifetime outlasts the 300 steps of 0.02 s, 6 s in all, so age cannot remove the
    // particle.
    dropped.m_StartLifetime = dropped.m_Lifetime = 100.0f;
    system->SetParticles(&dropped, 1);
    float lowest = 1.0f;
    // The fall takes about 0.45 s and halving the speed at each bounce ends the motion after
    // roughly 1.4 s, so 6 s leaves ample time to settle. Losing the particle stops the loop, and
    // the count check after it reports that.
    for (int step = 0; step < 300 && system->GetParticleCount() == 1; ++step) {
        system->Simulate(0.02f, false);
        // Simulate may have removed the particle, so the count is checked again before reading
        // index 0.
        if (system->GetParticleCount() == 1)
            lowest = std::min(lowest, system->GetParticles().position[0].y);
    }
    ASSERT_EQ(system->GetParticleCount(), 1u);
    EXPECT_GE(lowest, -1e-3f);
    EXPECT_LT(system->GetParticles().position[0].y, 0.05f);
}

} // namespace
