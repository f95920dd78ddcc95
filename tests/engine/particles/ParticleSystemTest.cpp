// The component and its per-frame driver: playback, time stepping, jobs, reproducibility, sub-emitters,
// collisions, culling and the stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/particles/ParticleGeometry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/engine/particles/ParticleTestSupport.h"
#include "tests/support/FakeFloorRaycast.h"
#include "tests/support/LogCapture.h"

namespace {

// Everything a particle holds, for exact comparisons.
std::vector<float> Snapshot(const ParticleSystem& system) {
    // Each particle adds fifteen floats: nine from the three vectors, then rotation, size, both
    // lifetimes, seed and packed colour. The order follows the particle arrays, so two snapshots
    // match only if the particles also sit at the same indices.
    const ParticleArrays& ps = system.GetParticles();
    std::vector<float> out;
    for (size_t i = 0; i < ps.Count(); ++i) {
        for (const Vector3f* v : {&ps.position[i], &ps.velocity[i], &ps.animatedVelocity[i]})
            out.insert(out.end(), {v->x, v->y, v->z});
        out.insert(out.end(), {ps.rotation[i], ps.size[i], ps.lifetime[i], ps.startLifetime[i], float(ps.randomSeed[i]),
                               float(ps.color[i].GetUInt32())});
    }
    return out;
}

// A busy effect: sphere shape, rate and bursts, velocity and force curves with random modes, rotation, gravity.
void MakeBusy(ParticleSystem& system) {
    system.m_Shape.type = kShapeSphere;
    // At the fixture's 0.02 s frame, 80 per second is 1.6 particles a frame, so the emission carry
    // between frames matters to the result as well as the random streams.
    system.m_Emission.rate = MinMaxCurve(80.0f);
    system.m_Emission.m_BurstCount = 1;
    system.m_Emission.burstCounts[0] = 25;
    system.m_Initial.startLifetime = MinMaxCurve(1.5f);
    // The two-constants mode takes its limits from the first key of each curve, here 2 and 5, so
    // start speeds depend on the seed.
    system.m_Initial.startSpeed.minMaxState = kMinMaxCurveTwoConstants;
    system.m_Initial.startSpeed.minCurve.m_Curve[0].value = 2.0f;
    system.m_Initial.startSpeed.maxCurve.m_Curve[0].value = 5.0f;
    system.m_Velocity->enabled = true;
    system.m_Velocity->y.minMaxState = kMinMaxCurveTwoConstants;
    system.m_Force->enabled = true;
    system.m_Rotation->enabled = true;
}

} // namespace

TEST_F(ParticleTest, FixedSeedRepeatsExactlyAfterARestartAndWithAnyWorkerCount) {
    // Runs the same three effects from scratch under the given scheduler, null meaning no workers.
    // The three systems share each frame, so with workers their jobs can overlap, and any random
    // state shared between them would show up as a difference.
    auto run = [&](JobScheduler* scheduler) {
        SetParticleJobScheduler(scheduler);
        std::vector<ParticleSystem*> systems;
        for (uint32_t seed : {11u, 12u, 13u}) {
            ParticleSystem* system = MakeSystem("busy", seed);
            MakeBusy(*system);
            system->Play();
            systems.push_back(system);
        }
        // 40 frames of 0.02 s make 0.8 s, well inside the 1.5 s lifetime, so the particles of the
        // opening burst are still there to be compared.
        for (int frame = 0; frame < 40; ++frame)
            Frame();
        std::vector<std::vector<float>> result;
        for (ParticleSystem* system : systems)
            result.push_back(Snapshot(*system));
        // The snapshots are copies, so the systems can go before the next run. Destroying them
        // here also keeps a later run from updating the systems of an earlier one.
        for (ParticleSystem* system : systems)
            DestroyTestHierarchy(system->GetGameObject());
        // MakeSystem listed these game objects for TearDown. They are gone now, and leaving them
        // listed would destroy them twice.
        objects.clear();
        return result;
    };
    JobScheduler one(1, 4), four(4, 4);
    const auto inline_ = run(nullptr);
    const auto withOne = run(&one);
    const auto withFour = run(&four);
    // At fifteen floats per particle this demands at least seven particles, so the equalities
    // below can't pass by comparing empty snapshots.
    ASSERT_GT(inline_[0].size(), 100u);
    EXPECT_EQ(inline_, withOne);
    EXPECT_EQ(inline_, withFour);
    EXPECT_NE(inline_[0], inline_[1]); // different seeds, different effects

    ParticleSystem* system = MakeSystem("restart", 7);
    MakeBusy(*system);
    // The second argument asks for a restart. The second call must therefore discard what the
    // first left behind and replay the seed, ending in the same state instead of at 1.4 s.
    system->Simulate(0.7f, true);
    const std::vector<float> first = Snapshot(*system);
    system->Simulate(0.7f, true);
    EXPECT_EQ(Snapshot(*system), first);
    EXPECT_FALSE(system->GetState().playing); // Simulate leaves the system paused and unlisted
    EXPECT_FALSE(system->IsInActiveList());
}

TEST_F(ParticleTest, StartDelayIsConsumedBeforeAnySubStep) {
    // The first two frames use up 0.4 s of the 0.5 s delay. The third pays the last 0.1 s and has
    // 0.1 s left to simulate.
    ParticleTestClock::deltaTime = 0.2f;
    ParticleSystem* system = MakeSystem();
    system->GetSettings().startDelay = 0.5f;
    system->m_Emission.enabled = false;
    system->Play();
    Frame();
    Frame();
    // The comparison is exact because no sub-step may have run yet: time that goes into the delay
    // must not also advance the playback time.
    EXPECT_EQ(system->GetState().time, 0.0f);
    Frame();
    // 0.1 s left after the delay, sub-steps of 0.2 / 7: three of them, the rest carried.
    EXPECT_NEAR(system->GetState().time, 3 * 0.2f / 7, 1e-5f);
    // A sub-step is about 0.0286 s, so three cover 0.0857 s and about 0.0143 s is kept for the
    // next frame. Dropping that remainder would make playback lag behind the clock.
    EXPECT_NEAR(system->GetState().accumulatedDt, 0.1f - 3 * 0.2f / 7, 1e-5f);
}

TEST_F(ParticleTest, ShortFramesAndZeroSpeedDoNothing) {
    ParticleSystem* system = MakeSystem();
    system->Play();
    Frame();
    const size_t count = system->GetParticleCount();
    const float time = system->GetState().time;
    // A frame of 0.00005 s is too short to be stepped, so the playback time must stay bit for bit
    // the same.
    ParticleTestClock::deltaTime = 5e-5f;
    Frame();
    EXPECT_EQ(system->GetState().time, time);
    ParticleTestClock::deltaTime = 0.02f;
    system->GetSettings().speed = 0.0f;
    // 123 is a marker that no simulated effect here would produce. Any recomputation of the bounds
    // during the zero-speed frame would overwrite it.
    system->GetState().boundsMax = Vector3f(123, 0, 0);
    Frame();
    EXPECT_EQ(system->GetParticleCount(), count);
    EXPECT_EQ(system->GetState().boundsMax.x, 123.0f); // no step, no bounds refresh
}

TEST_F(ParticleTest, NonLoopingSystemStopsEmittingAndLeavesTheListWhenEmpty) {
    ParticleSystem* system = MakeSystem();
    system->GetSettings().looping = false;
    // The 0.1 s length is five frames of 0.02 s, so the sixth frame is past the end. At 500 per
    // second each emitting frame adds about ten particles.
    system->GetSettings().lengthInSec = 0.1f;
    system->m_Emission.rate = MinMaxCurve(500.0f);
    system->m_Initial.startLifetime = MinMaxCurve(0.1f);
    system->Play();
    size_t emittedAtEnd = 0;
    for (int frame = 0; frame < 6; ++frame)
        Frame();
    // Reaching the end stops emission but not the system: living particles still have to be
    // updated until they expire, which is why the count is checked to be above zero here.
    EXPECT_TRUE(system->GetState().stopEmitting);
    emittedAtEnd = system->GetParticleCount();
    EXPECT_GT(emittedAtEnd, 0u);
    // Ten frames are 0.2 s, twice the particle lifetime, so the last one emitted has expired. The
    // system then stops playing and unlists itself without a call to Stop.
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_FALSE(system->IsInActiveList());
    EXPECT_FALSE(system->GetState().playing);
}

TEST_F(ParticleTest, PlaySimulateAndPrewarm) {
    ParticleSystem* system = MakeSystem();
    system->m_Emission.rate = MinMaxCurve(100.0f);
    system->Play();
    Frame();
    Frame();
    EXPECT_GT(system->GetState().time, 0.0f);
    system->Play(); // never simulated: restarts time and cycle, keeps the particles
    EXPECT_EQ(system->GetState().time, 0.0f);
    EXPECT_GT(system->GetParticleCount(), 0u);

    // 0.501 s holds 25 fixed steps of 0.02 s with 0.001 s to spare, so rounding in the division
    // can't cost the last step. Passing false continues from the time 0 that Play has just set.
    system->Simulate(0.501f, false); // advances in fixed steps, paused and unlisted afterwards
    EXPECT_NEAR(system->GetState().time, 0.5f, 1e-3f);
    EXPECT_FALSE(system->IsInActiveList());
    system->Play(); // continues where Simulate stopped
    EXPECT_NEAR(system->GetState().time, 0.5f, 1e-3f);

    ParticleSystem* prewarmed = MakeSystem("prewarm");
    prewarmed->GetSettings().prewarm = true;
    // The delay is set to show that prewarming overrides it: the system has particles as soon as
    // Play returns, with no frame run, and nothing of the 3 s remains to be waited for.
    prewarmed->GetSettings().startDelay = 3.0f;
    prewarmed->Play();
    EXPECT_GT(prewarmed->GetParticleCount(), 0u); // a looping prewarmed system starts full
    EXPECT_EQ(prewarmed->GetState().delayRemaining, 0.0f);

    ParticleSystem* notLooping = MakeSystem("once");
    notLooping->GetSettings().prewarm = true;
    notLooping->GetSettings().looping = false;
    notLooping->GetSettings().startDelay = 3.0f;
    notLooping->Play();
    EXPECT_EQ(notLooping->GetParticleCount(), 0u);          // no prewarm without looping …
    EXPECT_EQ(notLooping->GetState().delayRemaining, 0.0f); // … and still no start delay
}

// A fast-forward that starts past the lifetime span (a culled system seen again, a long Simulate) pre-rolls the
// emission carry over the skipped time whether or not the system prewarms, so both continue the same emission.
TEST_F(ParticleTest, FastForwardPastTheLifetimeSpanPreRollsTheEmissionCarryWithoutPrewarm) {
    // Both systems share seed 5 and differ only in the prewarm flag, so any difference in their
    // final state must come from that flag.
    auto make = [&](const char* name, bool prewarm) {
        ParticleSystem* system = MakeSystem(name, 5);
        system->GetSettings().prewarm = prewarm;
        system->m_Emission.rate = MinMaxCurve(10.0f);
        // The 0.5 s lifetime sets the span a fast-forward has to simulate: particles born earlier
        // than that would be dead by the end, so only their effect on the emission carry counts.
        system->m_Initial.startLifetime = MinMaxCurve(0.5f);
        return system;
    };
    ParticleSystem* plain = make("plain", false);
    ParticleSystem* prewarmed = make("prewarmed", true);
    // t = 1.013: span 0.5, remainder 0.013, so the skipped time [0.5, 1.0) holds 24 fixed steps of 0.2 particles.
    plain->Simulate(1.013f, true);
    prewarmed->Simulate(1.013f, true);
    EXPECT_NEAR(plain->GetState().time, prewarmed->GetState().time, 1e-6f);
    // An exact match is required, since a carry that differs slightly can move a particle's birth
    // to another step and change the particles that follow.
    EXPECT_EQ(plain->GetState().emissionState.emitFraction, prewarmed->GetState().emissionState.emitFraction);
    EXPECT_EQ(Snapshot(*plain), Snapshot(*prewarmed));

    // Without the pre-roll the carry would start from 0: the effect would emit 0.8 of a particle later.
    ParticleSystem* shortRun = make("short", false);
    shortRun->Simulate(0.413f, true); // start < 0: the whole time is simulated, nothing pre-rolled
    // The carry is a fraction that wraps at one, so the difference is shifted by 2 and reduced to
    // the range from 0 to 1. For example, carries of 0.1 and 0.3 differ by -0.2, which becomes 1.8
    // and then 0.8.
    EXPECT_NEAR(
        std::fmod(plain->GetState().emissionState.emitFraction - shortRun->GetState().emissionState.emitFraction + 2.0f,
                  1.0f),
        0.8f, 2e-3f);
}

TEST_F(ParticleTest, PrewarmWithValuesTooLargeForFloatStepsStopsWithAnError) {
    ParticleSystem* system = MakeSystem();
    system->GetSettings().prewarm = true;
    // The scalar and both curve keys are raised, so the lifetime is huge at each point of the
    // curve. Near 1e9, the product of the two values, neighbouring floats lie 64 apart and adding
    // a 0.02 s step changes nothing, so a loop counting time that way would never end.
    MinMaxCurve& lifetime = system->m_Initial.startLifetime;
    lifetime.minMaxState = kMinMaxCurveCurve;
    lifetime.scalar = 1e4f;
    lifetime.maxCurve.m_Curve[0].value = lifetime.maxCurve.m_Curve[1].value = 1e5f;
    // Prewarming runs inside Play, so the capture has to be in place before that call to see the
    // message.
    LogCapture log;
    system->Play();
    EXPECT_TRUE(log.Contains("Precision issue while prewarming particle system"));
    // The refusal leaves a defined state: no partly prewarmed particles, and emission stopped.
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_TRUE(system->GetState().stopEmitting);
}

TEST_F(ParticleTest, ScriptParticlesAreCheckedOnTheWayIn) {
    ParticleSystem* system = MakeSystem();
    std::vector<ParticleRecord> records(4);
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].m_Position = Vector3f(float(i), 0, 0);
        records[i].m_StartLifetime = 2.0f;
        records[i].m_Lifetime = 1.0f;
        // Sizes run from 0 to 3. Record 2 is the one removed, so the largest remaining size is 3,
        // held by the last record.
        records[i].m_Size = float(i);
    }
    records[1].m_Lifetime = 9.0f;  // lowered to its start lifetime
    records[2].m_Lifetime = -1.0f; // removed at once
    // The call works on the caller's array, not just on a copy: record 1 comes back with its
    // lifetime cut from 9 to 2.
    system->SetParticles(records.data(), records.size());
    EXPECT_EQ(records[1].m_Lifetime, 2.0f) << "lowered in the caller's records too";
    ASSERT_EQ(system->GetParticleCount(), 3u);
    EXPECT_EQ(system->GetState().maxSize, 3.0f);
    std::vector<ParticleRecord> out(2);
    // The system holds three particles and the array has room for two, so the count passed in must
    // limit the copy. Record 1 is still second, since the removed record came after it.
    system->GetParticles(out.data(), out.size()); // a short array gets what fits
    EXPECT_EQ(out[1].m_Lifetime, 2.0f);

    // Channels are clamped to 0 to 1 and then rounded, not truncated: 0.5 × 255 = 127.5 gives 128.
    // NaN has no place in the range and must come out as 0, since converting it to an integer
    // directly is undefined in C++.
    const struct {
        float in;
        uint8_t out;
    } channels[] = {{1.5f, 255}, {-0.2f, 0}, {0.5f, 128}, {1.0f, 255}, {std::nanf(""), 0}};
    for (const auto& row : channels)
        EXPECT_EQ(ParticleColorFromFloats(row.in, 0, 0, 0).r, row.out) << row.in;
}

TEST_F(ParticleTest, ADestroyedSystemFinishesItsJobAndLeavesTheList) {
    JobScheduler scheduler(2, 4);
    SetParticleJobScheduler(&scheduler);
    ParticleSystem* keep = MakeSystem("keep");
    ParticleSystem* gone = MakeSystem("gone");
    keep->Play();
    gone->Play();
    // Only the first half of a frame is run, so the destruction below falls between scheduling and
    // completion. The system being destroyed has to wait for its own job, which may still be using
    // its particle arrays.
    ParticleSystem::BeginUpdateAll(); // jobs may still run
    GameObject* goneObject = gone->GetGameObject();
    // Taken off the fixture's list first, because TearDown would otherwise destroy the same object
    // again.
    objects.erase(std::find(objects.begin(), objects.end(), goneObject));
    DestroyTestHierarchy(goneObject);
    const auto& active = ParticleSystem::GetActiveSystems();
    // The pointer is only compared, never followed, as the system no longer exists.
    EXPECT_EQ(std::count(active.begin(), active.end(), gone), 0);
    // The second half of the frame has to cope with a list that has shrunk since the first half,
    // and must still complete the job of the system that remains.
    ParticleSystem::EndUpdateAll();
    EXPECT_TRUE(keep->IsInActiveList());
}

TEST_F(ParticleTest, SubEmitterChainsThatLoopBackStop) {
    ParticleSystem* a = MakeSystem("a");
    ParticleSystem* b = MakeSystem("b");
    ParticleSystem* c = MakeSystem("c");
    a->m_Initial.startLifetime = MinMaxCurve(1.0f);
    b->m_Initial.startLifetime = MinMaxCurve(2.0f);
    c->m_Initial.startLifetime = MinMaxCurve(4.0f);
    // The links form a ring from a to b to c and back to a, mixing death and birth slots, so the
    // walk has to recognise a system already on its path whichever slot leads to it.
    a->m_Sub->subEmitterDeath = PPtr<ParticleSystem>(b);
    b->m_Sub->subEmitterDeath = PPtr<ParticleSystem>(c);
    c->m_Sub->subEmitterBirth = PPtr<ParticleSystem>(a); // back to the start of the chain
    // Each system counts once, which gives 7. Following the last link would add a's second again
    // and then never finish.
    EXPECT_FLOAT_EQ(a->MaxSubEmitterLifetime(1.0f), 1.0f + 2.0f + 4.0f);
}

TEST_F(ParticleTest, DeathAndBirthSubEmittersEmitIntoTheirChildren) {
    ParticleSystem* parent = MakeSystem("parent");
    ParticleSystem* child = MakeSystem("child");
    child->Stop();
    child->Clear(false); // not playing, so no frame prepares it before the parent's deaths emit into it
    child->m_Emission.rate = MinMaxCurve(10.0f);
    child->m_Emission.m_BurstCount = 1;
    child->m_Emission.burstCounts[0] = 5;
    parent->m_Sub->enabled = true;
    parent->m_Sub->subEmitterDeath = PPtr<ParticleSystem>(child);
    parent->m_Emission.enabled = false;
    // With 0.01 s left, all three particles expire within the first 0.02 s frame. The parent emits
    // nothing itself, so its count drops to zero and the child's particles can come only from
    // these deaths.
    std::vector<ParticleRecord> records(3);
    for (ParticleRecord& r : records) {
        r.m_StartLifetime = 1.0f;
        r.m_Lifetime = 0.01f;
    }
    parent->SetParticles(records.data(), records.size());
    parent->Play();
    Frame();
    EXPECT_EQ(parent->GetParticleCount(), 0u);
    EXPECT_EQ(child->GetParticleCount(), 15u); // 5 per death; the rate × 1e-4 stays below one
    // The child never ran a frame of its own, yet its shape places the particles at full size (the cone's radius
    // 1), not all at the point of death.
    float spread = 0.0f;
    // The deaths all happen at the same default position, so particles placed without the child's
    // shape would show almost no spread.
    for (const Vector3f& p : child->GetParticles().position)
        spread = std::max(spread, Magnitude(p - child->GetParticles().position[0]));
    EXPECT_GT(spread, 0.5f);
    // Receiving particles marks the child as a sub-emitter and lists it for updates even though it
    // was stopped, otherwise nothing would age its new particles.
    EXPECT_TRUE(child->GetState().isSubEmitter);
    EXPECT_TRUE(child->IsInActiveList());

    // A birth sub-emitter of 10 per second over 0.05 s steps: nothing after one step, one after two.
    ParticleSystem* born = MakeSystem("born");
    ParticleSystem* trail = MakeSystem("trail");
    trail->m_Emission.rate = MinMaxCurve(10.0f);
    born->m_Sub->enabled = true;
    born->m_Sub->subEmitterBirth1 = PPtr<ParticleSystem>(trail); // only slot 1 set: used as slot 0
    born->m_Emission.enabled = false;
    ParticleRecord one;
    one.m_StartLifetime = one.m_Lifetime = 5.0f;
    born->SetParticles(&one, 1);
    // Simulate advances in fixed steps, so with the step raised to 0.05 s each call below runs
    // exactly one.
    ParticleTestClock::fixedDeltaTime = 0.05f;
    // No restart is asked for, since that would discard the particle just placed.
    born->Simulate(0.05f, false);
    EXPECT_EQ(born->GetParticles().numEmitAccumulators, 1); // one per birth sub-emitter
    // 10 per second × 0.05 s = 0.5. The fraction is kept with the parent particle, and the second
    // step brings it to one whole particle.
    EXPECT_NEAR(born->GetParticles().emitAccumulator[0][0], 0.5f, 1e-5f);
    EXPECT_EQ(trail->GetParticleCount(), 0u);
    born->Simulate(0.05f, false);
    // Emitted at once into the child's pending particles, which join at the child's next merge.
    EXPECT_EQ(trail->GetParticleCount() + trail->GetPendingParticles().Count(), 1u);
    EXPECT_TRUE(trail->IsInActiveList());
}

TEST_F(ParticleTest, PlaneCollisionsReflectDampenAndKill) {
    GameObject* floor = MakeTestGameObject("floor");
    objects.push_back(floor);
    // Each row changes the response to the same impact: bounce scales the speed away from the
    // plane, dampen removes speed, and energy loss takes a share of the particle's lifetime.
    const struct {
        float bounce, dampen, energyLoss;
        float expectedUpSpeed;
        size_t survivors;
    } rows[] = {
        {1.0f, 0.0f, 0.0f, 10.0f, 1}, // speed kept
        {0.0f, 0.0f, 0.0f, 0.0f, 1},  // slides along the plane
        {1.0f, 1.0f, 0.0f, 0.0f, 1},  // stops
        {1.0f, 0.0f, 1.0f, 0.0f, 0},  // loses its whole life
    };
    for (const auto& row : rows) {
        ParticleSystem* system = MakeSystem("hits");
        system->GetSettings().moveWithTransform = false;
        system->m_Emission.enabled = false;
        system->m_Collision->enabled = true;
        system->m_Collision->planes[0] = PPtr<Transform>(floor->GetTransform());
        system->m_Collision->bounce = row.bounce;
        system->m_Collision->dampen = row.dampen;
        system->m_Collision->energyLossOnCollision = row.energyLoss;
        ParticleRecord falling;
        // At 10 units per second downwards, one 0.02 s step covers 0.2 units. Starting at 0.05,
        // the particle would end at -0.15, so it is certain to cross the floor within the single
        // step.
        falling.m_Position = Vector3f(0, 0.05f, 0);
        falling.m_Velocity = Vector3f(0, -10, 0);
        falling.m_StartLifetime = falling.m_Lifetime = 5.0f;
        system->SetParticles(&falling, 1);
        system->Simulate(0.02f, false);
        // Stops the test on a mismatch, which also protects the reads of particle 0 below. The
        // last row has no survivor to read.
        ASSERT_EQ(system->GetParticleCount(), row.survivors) << row.bounce << row.dampen << row.energyLoss;
        if (row.survivors == 1) {
            EXPECT_NEAR(system->GetParticles().velocity[0].y, row.expectedUpSpeed, 1e-4f);
            // The particle must end on or above the plane. One left below it could be caught again
            // by the next step.
            EXPECT_GE(system->GetParticles().position[0].y, 0.0f);
        }
    }
}

TEST_F(ParticleTest, WorldCollisionRaysFollowQualityAndBudget) {
    // Stands in for the physics raycast and records the size and the static-only flag of each
    // batch, which is what the checks below read.
    FakeFloorRaycast raycast;
    ParticleSystem* system = MakeSystem("world");
    system->GetSettings().moveWithTransform = false;
    system->m_Collision->enabled = true;
    system->m_Collision->type = kCollisionWorld;
    system->m_Collision->quality = 2;
    system->m_Collision->collisionMessages = true;
    // 500 per second gives ten new particles a frame, so there is something to cast rays for
    // whichever frame the casts fall on.
    system->m_Emission.rate = MinMaxCurve(500.0f);
    system->Play();
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    // Quality 2 casts its rays on one frame in five.
    size_t nonEmptyFrames = 0;
    // A batch may be recorded with no rays in it, so only those that hold rays are counted. Ten
    // frames at one in five give two.
    for (size_t k = 0; k < raycast.batchSizes.size(); ++k)
        nonEmptyFrames += raycast.batchSizes[k] > 0 ? 1 : 0;
    EXPECT_EQ(nonEmptyFrames, 2u);
    for (bool staticOnly : raycast.staticOnlyFlags)
        EXPECT_TRUE(staticOnly); // the cached quality asks for static colliders only
}

TEST_F(ParticleTest, InvisibleSystemsAreCulledAndFastForwardedUnlessStretched) {
    // Set before the system plays. This is global state, which the fixture's TearDown switches
    // back off.
    GameObject::SetWorldPlaying(true);
    ParticleSystem* system = MakeSystem();
    AddRenderer(system);
    system->Play();
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    system->OnBecameInvisible();
    EXPECT_TRUE(system->GetState().culled);
    // Culling drops the particles instead of freezing them. They are rebuilt by the fast-forward
    // when the system is seen again.
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_FALSE(system->IsInActiveList());
    // Frame never moves this clock, so the step of one second is the whole time the system
    // believes it was out of sight and has to catch up on.
    ParticleTestClock::curTime += 1.0;
    system->OnBecameVisible();
    EXPECT_FALSE(system->GetState().culled);
    EXPECT_GT(system->GetParticleCount(), 0u);
    EXPECT_TRUE(system->IsInActiveList());

    ParticleSystem* stretched = MakeSystem("stretched");
    // The stretched render mode is what exempts the system: the same call that culled the first
    // one must leave this one running.
    AddRenderer(stretched).m_RenderMode = kParticleRenderStretch;
    stretched->Play();
    Frame();
    stretched->OnBecameInvisible();
    EXPECT_FALSE(stretched->GetState().culled);
}

TEST_F(ParticleTest, ClearOnAStoppedSystemEmptiesItsBoundsAndUnlistsIt) {
    ParticleSystem* system = MakeSystem();
    system->m_Emission.rate = MinMaxCurve(100.0f);
    AddRenderer(system);
    system->Play();
    Frame();
    // The frame has passed its bounds on to the renderer, so there is something for the clear to
    // reset.
    EXPECT_GT(TestRenderers()[system->GetGameObject()].localBoundsExtents.x, 0.0f);
    // Stop comes before Clear because a stopped system with no particles has nothing left to
    // update and can leave the list.
    system->Stop();
    system->Clear(true);
    EXPECT_FALSE(system->IsInActiveList());
    EXPECT_EQ(system->GetState().boundsMin, Vector3f(0, 0, 0));
    EXPECT_EQ(system->GetState().boundsMax, Vector3f(0, 0, 0));
}

TEST_F(ParticleTest, StoredFormRoundTripsAndLoadsWithinRange) {
    ParticleSystem* source = MakeSystem("source");
    source->GetSettings().lengthInSec = 3.0f;
    source->m_Shape.type = kShapeBox;
    // Several values are deliberately out of range: 9 bursts where 4 are the limit, a lifetime
    // below 0.05 and a negative voxel size. The first two must come back as 4 and 0.05, and the
    // third must leave the collision cache unusable.
    source->m_Emission.m_BurstCount = 9;
    source->m_Initial.startLifetime.scalar = 0.01f;
    source->m_Collision->enabled = true;
    source->m_Collision->voxelSize = -2.0f;
    source->m_UV->enabled = true;
    source->m_UV->tilesX = 3;
    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    LogCapture log;
    ASSERT_TRUE(WriteObjectToBuffer(*source, buffer, 0));
    ParticleSystem* loaded = Detached();
    ASSERT_TRUE(ReadObjectFromBuffer(*loaded, buffer, 0));
    EXPECT_EQ(loaded->GetSettings().lengthInSec, 3.0f);
    EXPECT_EQ(loaded->m_Shape.type, kShapeBox);
    EXPECT_EQ(loaded->m_UV->tilesX, 3);
    EXPECT_EQ(loaded->m_Emission.m_BurstCount, 4);
    EXPECT_EQ(loaded->m_Initial.startLifetime.scalar, 0.05f);
    EXPECT_TRUE(loaded->m_Initial.startLifetime.isOptimized);
    EXPECT_FALSE(loaded->m_Collision->CacheUsable());
    EXPECT_FALSE(loaded->GetState().supportsProcedural); // the collision module rules it out
    EXPECT_TRUE(log.Contains("more than 4 bursts"));

    // A truncated stream is refused, not read past its end.
    DynamicArray<uint8_t> truncated(kMemTempAlloc);
    // Half the buffer ends in the middle of the object, so the reader runs out of data and has to
    // report failure.
    truncated.assign(buffer.begin(), buffer.begin() + buffer.size() / 2);
    ParticleSystem* partial = Detached();
    EXPECT_FALSE(ReadObjectFromBuffer(*partial, truncated, 0));

    TypeTree tree;
    BuildTypeTreeOfObject(*source, tree, 0);
    std::vector<std::string> names;
    // Only the direct children are collected. The fields inside each module are not compared here.
    for (size_t i = 0; i < tree.ChildCount(); ++i)
        names.push_back(tree.Child(i).m_FieldName.c_str());
    // The order counts as much as the names: adding, renaming or moving a top-level field changes
    // the stored form and has to be reflected here.
    const std::vector<std::string> expected = {"m_GameObject",
                                               "lengthInSec",
                                               "startDelay",
                                               "speed",
                                               "randomSeed",
                                               "looping",
                                               "prewarm",
                                               "playOnAwake",
                                               "moveWithTransform",
                                               "InitialModule",
                                               "ShapeModule",
                                               "EmissionModule",
                                               "SizeModule",
                                               "RotationModule",
                                               "ColorModule",
                                               "UVModule",
                                               "VelocityModule",
                                               "ForceModule",
                                               "ExternalForcesModule",
                                               "ClampVelocityModule",
                                               "SizeBySpeedModule",
                                               "RotationBySpeedModule",
                                               "ColorBySpeedModule",
                                               "CollisionModule",
                                               "SubModule"};
    EXPECT_EQ(names, expected);
}

TEST_F(ParticleTest, AWarmFrameAllocatesNothing) {
    ParticleSystem* system = MakeSystem();
    system->m_Emission.rate = MinMaxCurve(200.0f);
    system->m_Velocity->enabled = true;
    system->m_Color->enabled = true;
    system->m_Color->gradient.minMaxState = kMinMaxGradientGradient;
    AddRenderer(system);
    system->Play();
    // 150 frames are 3 s of warm-up, during which the arrays can grow to their working size.
    // Growth after that would be counted below.
    for (int frame = 0; frame < 150; ++frame)
        Frame();
    ParticleSystem::RenderValues values;
    // Sized before counting starts. At 4 particles a frame, the 160 frames of the test emit 640 in
    // total, so 1000 entries are enough for whatever is alive.
    values.colors.resize(1000);
    values.sizes.resize(1000);
    // The counter covers the calling thread. No job scheduler is set in this test, so the
    // simulation runs on this thread and its allocations are included.
    const uint64_t before = GetThreadHeapAllocationCount();
    for (int frame = 0; frame < 10; ++frame) {
        Frame();
        system->PrepareRenderValues(system->GetParticles(), values, 0, system->GetParticleCount());
    }
    EXPECT_EQ(GetThreadHeapAllocationCount() - before, 0u);
    // Shows that the frames measured had real work to do, since an empty system would also
    // allocate nothing.
    EXPECT_GT(system->GetParticleCount(), 150u);
}

// The stored form comes from downloaded bundles: damaged copies of a busy effect are read, simulated and drawn in
// every render mode without reading or writing outside what they hold.
TEST_F(ParticleTest, DamagedStoredFormsLoadSimulateAndDrawSafely) {
    ParticleSystem* source = MakeSystem("source");
    MakeBusy(*source);
    // More modules are switched on so that the damaged bytes can reach the code behind them when
    // the loaded system is simulated and drawn.
    source->m_UV->enabled = true;
    source->m_UV->tilesX = 4;
    source->m_Color->enabled = true;
    source->m_Color->gradient.minMaxState = kMinMaxGradientTwoGradients;
    source->m_SizeBySpeed->enabled = true;
    source->m_Collision->enabled = true;
    source->m_Sub->enabled = true;
    DynamicArray<uint8_t> valid(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectToBuffer(*source, valid, 0));
    // The fixed seed makes each run produce the same sequence of damaged buffers, so a failing
    // round can be repeated.
    Rand random(2024);
    LogCapture quiet;
    for (int round = 0; round < 300; ++round) {
        DynamicArray<uint8_t> damaged(kMemTempAlloc);
        damaged.assign(valid.begin(), valid.end());
        // One to eight bytes are overwritten at random places. An edit may hit the same byte twice
        // or write the value already there.
        const int edits = 1 + int(random.Get() % 8);
        for (int e = 0; e < edits; ++e)
            damaged[random.Get() % damaged.size()] = uint8_t(random.Get());
        // Every fifth round also cuts the buffer to a random length, from empty up to one byte
        // short of the whole.
        if (round % 5 == 0)
            damaged.resize(random.Get() % damaged.size());
        ParticleSystem* system = Detached();
        // The result is ignored on purpose: a failed read can leave the system partly filled, and
        // that state has to survive the steps below too.
        ReadObjectFromBuffer(*system, damaged, 0);
        // Caps the particle count and speed to keep 300 rounds quick. Only the upper ends are
        // limited, so low values left by loading go through unchanged.
        system->m_Initial.maxNumParticles = std::min(system->m_Initial.maxNumParticles, 500);
        system->GetSettings().speed = std::min(system->GetSettings().speed, 4.0f);
        system->Simulate(0.1f, false);
        ParticleRendererSettings renderer;
        renderer.m_MaxParticleSize = 1.0f;
        // Covers the modes from billboard up to, but not including, mesh.
        for (int mode = kParticleRenderBillboard; mode < kParticleRenderMesh; ++mode) {
            renderer.m_RenderMode = mode;
            ParticleSystem::RenderValues values;
            const size_t n = system->GetParticleCount();
            values.colors.resize(n);
            values.sizes.resize(n);
            // Comes before the render setup, which takes hasSheetFrames from these values.
            system->PrepareRenderValues(system->GetParticles(), values, 0, n);
            // Four vertices per particle, plus four spare so that the buffer is never empty, even
            // when the system holds no particles.
            std::vector<ParticleVertex> vertices(4 * n + 4);
            ParticleCamera camera;
            const ParticleRenderSetup setup =
                BuildParticleRenderSetup(*system, renderer, camera, Matrix4x4f(), values.hasSheetFrames);
            FillVertices(vertices.data(), setup, renderer, system->GetParticles(), values, 0, n, Matrix4x4f(),
                         Matrix4x4f(), mode);
        }
        // Detached put this system at the end of the fixture's list. It is removed there before
        // being destroyed, so TearDown doesn't destroy it again.
        detached.pop_back();
        DestroyObjectImmediate(system);
    }
}
