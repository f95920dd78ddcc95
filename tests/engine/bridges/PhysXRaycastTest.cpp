// Ray queries over a real physics scene: which colliders a batch of segments or a single ray finds, with which IDs,
// from several threads at once, and a particle bouncing off a static box through the registered interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <thread>
#include <vector>

#include "engine/bridges/ModuleBridges.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysXRaycast.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "platform/physics/PhysicsKit.h"
#include "tests/engine/particles/ParticleTestSupport.h"

namespace {

// Gives each test a physics scene with the bridges installed, on top of the particle fixture. The
// trigger setting belongs to the global manager, so it is set to true on the way in and again on
// the way out.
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
        // The bridges are removed before the particle fixture is torn down, the reverse of the
        // order in SetUp.
        UninstallModuleBridges();
        manager->SetRaycastsHitTriggers(true);
        ParticleTest::TearDown();
    }
    // Without a Rigidbody the box is static. The size is the full edge length: a floor centred at
    // y -0.5 with height 1 has its top face at y 0, which the expected hit heights rely on.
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

// Defaults run from well above the test boxes to one unit below the floor's face. Passing a toY
// above fromY makes the segment rise, and equal values give it no length.
RaycastSegment Down(float x, float z, float fromY = 3.0f, float toY = -1.0f) {
    RaycastSegment segment;
    segment.start = Vector3f(x, fromY, z);
    segment.end = Vector3f(x, toY, z);
    return segment;
}

TEST_F(ParticlePhysicsBridgeTest, RaysFindTheNearestColliderTheMaskAndStaticFlagAllow) {
    // Triggers are hidden from rays by the settings: the zone above the floor lets rays through.
    manager->SetRaycastsHitTriggers(false);
    BoxCollider* floor = Box("floor", Vector3f(0, -0.5f, 0), Vector3f(20, 1, 20));
    BoxCollider* crate = Box("crate", Vector3f(5, 1, 0), Vector3f(1, 1, 1));
    // A body makes the crate non-static, which the static-only case needs. Being kinematic keeps
    // it from falling.
    Rigidbody* crateBody = AddTestComponent<Rigidbody>(*crate->GetGameObject());
    crateBody->SetIsKinematic(true);
    BoxCollider* wall = Box("wall", Vector3f(-5, 1, 0), Vector3f(1, 1, 1), 8);
    // The zone spans y 1.5 to 2.5, across the path of the rays at the origin. It becomes a trigger
    // after the setting was turned off, and that order matters because the shape takes the setting
    // at that moment.
    Box("zone", Vector3f(0, 2, 0), Vector3f(2, 1, 2))->SetIsTrigger(true);

    const int32_t floorID = floor->GetInstanceID(), crateID = crate->GetInstanceID();
    const int32_t bodyID = crateBody->GetInstanceID(), wallID = wall->GetInstanceID();
    constexpr uint32_t kAll = 0xFFFFFFFFu, kNotLayer8 = ~(1u << 8);
    // A collider without a body reports its own ID as the body, hence the repeated IDs. Heights
    // are top faces, 1 + 0.5 = 1.5 for the crate and the wall. The two short rays start 0.005
    // above the floor: the one going down to -0.005 must hit, the one going up must not. The floor
    // reaches only 10 units out, so the ray at 50 meets nothing.
    struct Case {
        const char* what;
        RaycastSegment ray;
        uint32_t mask;
        bool staticOnly;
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
    PhysXRaycast raycast;
    for (const Case& c : cases) {
        std::vector<RaycastBatchHit> hits;
        const int added = raycast.RaycastBatch({c.ray}, hits, c.mask, c.staticOnly);
        ASSERT_EQ(added, c.collider != 0 ? 1 : 0) << c.what;
        if (added == 0)
            continue;
        EXPECT_EQ(hits[0].segment, 0) << c.what;
        EXPECT_EQ(hits[0].hit.collider, c.collider) << c.what;
        EXPECT_EQ(hits[0].hit.body, c.body) << c.what;
        EXPECT_NEAR(hits[0].hit.point.y, c.y, 1e-3f) << c.what;
        EXPECT_NEAR(hits[0].hit.normal.y, 1.0f, 1e-4f) << c.what;
    }

    // One batch: results are written from the start in segment order and carry the segment's position, not the
    // caller's number; the count is what was written.
    RaycastSegments batch = {Down(50, 50), Down(5, 0), Down(0, 3, 1.0f, 1.0f), Down(0, 3)};
    for (size_t k = 0; k < batch.size(); ++k)
        batch[k].id = 100 + int32_t(k);
    std::vector<RaycastBatchHit> hits;
    ASSERT_EQ(raycast.RaycastBatch(batch, hits, kAll, false), 2);
    // The vector may be longer than the number of hits, so only the returned count tells which
    // entries are valid.
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].segment, 1);
    EXPECT_EQ(hits[0].hit.collider, crateID);
    EXPECT_EQ(hits[1].segment, 3);
    EXPECT_EQ(hits[1].hit.collider, floorID);
    // An empty batch answers 0 even though the vector still holds the earlier hits.
    EXPECT_EQ(raycast.RaycastBatch(RaycastSegments(), hits, kAll, false), 0);

    // A segment that is not finite is never cast and does not stretch the query box; the others still are.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastSegment broken = Down(0, 3);
    // One NaN coordinate is enough. Let into the box around all segments, it could spoil the query
    // for the good segment as well.
    broken.start.x = nan;
    hits.clear();
    ASSERT_EQ(raycast.RaycastBatch(RaycastSegments{broken, Down(5, 0)}, hits, kAll, false), 1);
    EXPECT_EQ(hits[0].segment, 1);
    EXPECT_EQ(hits[0].hit.collider, crateID);
    EXPECT_EQ(raycast.RaycastBatch(RaycastSegments{broken}, hits, kAll, false), 0);
}

TEST_F(ParticlePhysicsBridgeTest, TriggersNeverAnswerABatchAndAnswerSingleRaysWhenTheSettingsSaySo) {
    BoxCollider* floor = Box("floor", Vector3f(0, -0.5f, 0), Vector3f(20, 1, 20));
    const int32_t floorID = floor->GetInstanceID();
    const Ray down(Vector3f(0, 3, 0), Vector3f(0, -1, 0));
    const float infinity = std::numeric_limits<float>::infinity();
    PhysXRaycast raycast;
    for (bool hitTriggers : {true, false}) {
        // The setting reaches a trigger's shape when it becomes one.
        manager->SetRaycastsHitTriggers(hitTriggers);
        BoxCollider* zone = Box("zone", Vector3f(0, 2, 0), Vector3f(2, 1, 2));
        zone->SetIsTrigger(true);
        const int32_t zoneID = zone->GetInstanceID();
        std::vector<RaycastBatchHit> hits;
        // The batch passes through the zone under both settings and finds the floor behind it.
        ASSERT_EQ(raycast.RaycastBatch({Down(0, 0)}, hits, 0xFFFFFFFFu, false), 1) << hitTriggers;
        EXPECT_EQ(hits[0].hit.collider, floorID) << hitTriggers;
        RaycastQueryHit hit;
        ASSERT_TRUE(raycast.Raycast(down, infinity, 0xFFFFFFFFu, hit)) << hitTriggers;
        EXPECT_EQ(hit.collider, hitTriggers ? zoneID : floorID);
        EXPECT_EQ(hit.body, hit.collider); // no rigid body: the collider's own ID
        // The zone's top face is at 2 + 0.5 = 2.5 and the floor's at 0, so the height confirms
        // which of them answered.
        EXPECT_NEAR(hit.point.y, hitTriggers ? 2.5f : 0.0f, 1e-3f);
        // Disabled so that the first round's zone, made while triggers could be hit, does not
        // answer the second round's ray.
        zone->SetEnabled(false);
    }
    // Out of reach and outside the mask: nothing, and the output is left alone.
    RaycastQueryHit untouched;
    // A marker no successful hit here would leave, so any write by a failed query shows.
    untouched.collider = -1;
    // From y 3 a reach of 0.25 ends at 2.75, well above the floor.
    EXPECT_FALSE(raycast.Raycast(down, 0.25f, 0xFFFFFFFFu, untouched));
    EXPECT_FALSE(raycast.Raycast(down, infinity, 0u, untouched));
    EXPECT_EQ(untouched.collider, -1);
}

// A batch tests the first 256 shapes in the order the scene reports them (triggers count among them), and of two
// shapes hit at the same distance the one reported first answers. The boxes are made far side first, so the lowest
// instance IDs are not the nearest.
TEST_F(ParticlePhysicsBridgeTest, ABatchTakesTheFirstShapesTheSceneReports) {
    // With the zone this makes 301 shapes on the segment, more than the 256 a batch tests, so 45
    // of them are left out.
    constexpr int kRow = 300;
    std::vector<BoxCollider*> row;
    for (int i = kRow; i >= 1; --i)
        row.push_back(Box("slab", Vector3f(0, 0, float(i)), Vector3f(1, 1, 0.5f)));
    // It spans z 0.5 to 0.7, in front of the first slab's face at 0.75. Being a trigger it may use
    // up one of the 256 places but must not answer.
    BoxCollider* zone = Box("zone", Vector3f(0, 0, 0.6f), Vector3f(1, 1, 0.2f));
    zone->SetIsTrigger(true);
    RaycastSegment along;
    along.start = Vector3f(0, 0, 0);
    along.end = Vector3f(0, 0, float(kRow) + 1);
    // What the batch asks the scene for: the segment's box grown by the back-off and the margin.
    const float grow = 0.1f + 1e-5f;
    const physkit::Vec3 center{0, 0, (float(kRow) + 1) * 0.5f};
    const physkit::Vec3 half{grow, grow, (float(kRow) + 1) * 0.5f + grow};
    // The order comes from the scene itself rather than being assumed here. The box has to match
    // the batch's own query, or the two orders could differ.
    std::vector<physkit::Shape*> reported = GetPhysicsScene()->overlapBox(center, half, physkit::Quat(), ~0u);
    ASSERT_EQ(reported.size(), size_t(kRow) + 1);
    reported.resize(256);
    const Collider* expected = nullptr;
    for (physkit::Shape* shape : reported) {
        const auto* collider = static_cast<const Collider*>(shape->userData());
        // All slabs are equally thick, so the nearest centre also has the nearest face. At least
        // 255 of the shapes kept are slabs, so a candidate is sure to be found.
        if (collider != zone && (expected == nullptr || collider->GetGameObject()->GetTransform()->GetPosition().z <
                                                           expected->GetGameObject()->GetTransform()->GetPosition().z))
            expected = collider;
    }
    PhysXRaycast raycast;
    std::vector<RaycastBatchHit> hits;
    ASSERT_EQ(raycast.RaycastBatch({along}, hits, ~0u, false), 1);
    EXPECT_EQ(hits[0].hit.collider, expected->GetInstanceID());

    // Two boxes whose faces meet the ray at the same distance: the one the scene reports first.
    BoxCollider* left = Box("left", Vector3f(20.25f, 0, 0), Vector3f(1, 1, 1));
    BoxCollider* right = Box("right", Vector3f(19.75f, 0, 0), Vector3f(1, 1, 1));
    const RaycastSegment down = Down(20, 0, 3, -0.25f);
    // The segment runs from y 3 to -0.25, so its centre is at 1.375 and its half length is 1.625,
    // grown as before.
    const std::vector<physkit::Shape*> pair =
        GetPhysicsScene()->overlapBox(physkit::Vec3{20, 1.375f, 0}, physkit::Vec3{grow, 1.625f + grow, grow},
                                      physkit::Quat(), ~0u);
    ASSERT_EQ(pair.size(), 2u);
    hits.clear();
    ASSERT_EQ(raycast.RaycastBatch({down}, hits, ~0u, false), 1);
    EXPECT_EQ(hits[0].hit.collider, static_cast<const Collider*>(pair[0]->userData())->GetInstanceID());
    // Makes sure the pair is the two new boxes and not something left from the row of slabs.
    EXPECT_TRUE(pair[0]->userData() == left || pair[0]->userData() == right);
}

TEST_F(ParticlePhysicsBridgeTest, ThePhysicsModuleRegistersTheInterfaceWhileItRuns) {
    IRaycast* registered = GetRaycastInterface();
    // A dynamic cast of null gives null, so this fails both when nothing is registered and when it
    // is another type.
    ASSERT_NE(dynamic_cast<PhysXRaycast*>(registered), nullptr);
    DestroyRaycastInterface();
    EXPECT_EQ(GetRaycastInterface(), nullptr);
    // Registered again so that the teardown and later tests find the interface as the module left
    // it.
    CreateRaycastInterface();
    EXPECT_NE(dynamic_cast<PhysXRaycast*>(GetRaycastInterface()), nullptr);
}

TEST_F(ParticlePhysicsBridgeTest, BatchesFromSeveralThreadsGiveTheSameHitsAsOne) {
    Box("floor", Vector3f(0, -0.5f, 0), Vector3f(20, 1, 20));
    for (int i = 0; i < 6; ++i)
        Box("step", Vector3f(float(i) * 1.5f - 4.0f, 0.25f * float(i), 0), Vector3f(1, 1, 3));
    RaycastSegments rays;
    // A grid of 16 by 4 rays, x from -4.5 to 4.5 and z from -1 to 0.5, which crosses the steps at
    // different heights.
    for (int i = 0; i < 64; ++i)
        rays.push_back(Down(float(i % 16) * 0.6f - 4.5f, float(i / 16) * 0.5f - 1.0f));
    PhysXRaycast raycast;
    std::vector<RaycastBatchHit> expected;
    // The batch finishes before the vector is resized, which cuts it to the entries that were
    // really written. The threads below do the same, so the sizes can be compared.
    expected.resize(size_t(raycast.RaycastBatch(rays, expected, 0xFFFFFFFFu, true)));
    // Guards against a comparison of nearly empty results, which would pass without proving much.
    ASSERT_GT(expected.size(), 32u);

    // Each thread counts in its own slot, so no lock is needed, and the check itself waits until
    // all have joined.
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 100; ++round) {
                std::vector<RaycastBatchHit> hits;
                hits.resize(size_t(raycast.RaycastBatch(rays, hits, 0xFFFFFFFFu, true)));
                bool same = hits.size() == expected.size();
                // Stops at the first difference. Points are compared exactly because the same ray
                // over an unchanged scene should give the same bits from any thread.
                for (size_t k = 0; same && k < hits.size(); ++k)
                    same = hits[k].segment == expected[k].segment && hits[k].hit.collider == expected[k].hit.collider &&
                           hits[k].hit.point == expected[k].hit.point;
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
    // With emission off, the one particle set below is the only one, so index 0 is known to be it.
    system->m_Emission.enabled = false;
    system->m_Collision->enabled = true;
    system->m_Collision->type = kCollisionWorld;
    system->m_Collision->quality = 0;
    // Full bounce and no dampening return the whole speed, so -10 must come back as 10.
    system->m_Collision->bounce = 1.0f;
    system->m_Collision->dampen = 0.0f;
    system->m_Collision->collisionMessages = true;
    ParticleRecord falling;
    // One step of 0.02 at speed 10 covers 0.2, enough to cross the face 0.05 below and so collide
    // within a single Simulate.
    falling.m_Position = Vector3f(0, 0.05f, 0);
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
    system->m_Collision->bounce = 0.5f;
    // With a kill speed of 0 the slowing particle is not removed for being slow, so it can be
    // followed until it rests.
    system->m_Collision->minKillSpeed = 0.0f;
    ParticleRecord dropped;
    dropped.m_Position = Vector3f(0, 1, 0);
    // The 300 steps of 0.02 last 6 seconds, so the particle cannot die of age during the run.
    dropped.m_StartLifetime = dropped.m_Lifetime = 100.0f;
    system->SetParticles(&dropped, 1);
    float lowest = 1.0f;
    for (int step = 0; step < 300 && system->GetParticleCount() == 1; ++step) {
        system->Simulate(0.02f, false);
        // Checked again because the step itself may have removed the particle, and then there
        // would be no position to read.
        if (system->GetParticleCount() == 1)
            lowest = std::min(lowest, system->GetParticles().position[0].y);
    }
    ASSERT_EQ(system->GetParticleCount(), 1u);
    // The lowest point over all steps is tested, since a particle that dipped through and came
    // back would look right at the end. The last check shows it has settled from its start at y 1.
    EXPECT_GE(lowest, -1e-3f);
    EXPECT_LT(system->GetParticles().position[0].y, 0.05f);
}

} // namespace
