// The modules on their own: emission counts, start shapes, velocity limits, colour, size and sheet values,
// collisions and wind, each on a small hand-made particle set.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math/Quaternion.h"
#include "engine/particles/ParticleModules.h"
#include "engine/render/wind/WindSource.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestWindSource.h"
#include "tests/support/LogCapture.h"

namespace {

// n particles at rest at the origin with the given lifetimes (start lifetime 1 unless given).
ParticleArrays MakeParticles(size_t n, float startLifetime = 1.0f, float lifetime = 1.0f) {
    ParticleArrays ps;
    ps.Resize(n);
    for (size_t i = 0; i < n; ++i) {
        ps.startLifetime[i] = startLifetime;
        ps.lifetime[i] = lifetime;
        ps.color[i] = ColorRGBA32(255, 255, 255, 255);
        ps.size[i] = 1.0f;
        ps.randomSeed[i] = uint32_t(i * 7919u + 1u);
    }
    return ps;
}

} // namespace

// A structure attached to one block uses the runs of its arrays in place, in the stored order, and leaves the block
// for storage of its own (keeping the values) only when it grows past it.
TEST(ParticleArraysTest, AttachedArraysUseOneBlockInOrderAndLeaveItWhenGrown) {
    ParticleArrays ps;
    ps.SetUsesAngularVelocity();
    ps.SetUsesAxisOfRotation();
    ps.SetNumEmitAccumulators(2);
    const size_t n = 3;
    // position, velocity, animatedVelocity 12 each; rotation, angularVelocity, size, color, randomSeed, lifetime,
    // startLifetime 4 each; axisOfRotation 12; two accumulators 4 each.
    ASSERT_EQ(ps.BufferSize(n), n * 84);
    std::vector<float> block(ps.BufferSize(n) / sizeof(float) + 1, -7.0f);
    const auto* base = reinterpret_cast<const unsigned char*>(block.data());
    ps.AttachToBuffer(block.data(), n);
    EXPECT_EQ(ps.Count(), n);
    auto offset = [&](const void* p) { return size_t(static_cast<const unsigned char*>(p) - base); };
    const size_t expected[] = {0, 36, 72, 108, 120, 132, 144, 156, 168, 180, 192, 228, 240};
    const void* runs[] = {ps.position.data(),
                          ps.velocity.data(),
                          ps.animatedVelocity.data(),
                          ps.rotation.data(),
                          ps.angularVelocity.data(),
                          ps.size.data(),
                          ps.color.data(),
                          ps.randomSeed.data(),
                          ps.lifetime.data(),
                          ps.startLifetime.data(),
                          ps.axisOfRotation.data(),
                          ps.emitAccumulator[0].data(),
                          ps.emitAccumulator[1].data()};
    for (size_t k = 0; k < std::size(runs); ++k)
        EXPECT_EQ(offset(runs[k]), expected[k]) << "run " << k;

    ps.lifetime[2] = 4.5f; // written into the block itself
    EXPECT_EQ(block[168 / 4 + 2], 4.5f);
    ps.Resize(2); // shrinking stays in the block
    EXPECT_EQ(offset(ps.lifetime.data()), 168u);
    const ParticleArrays copy = ps; // a copy owns its entries
    EXPECT_NE(static_cast<const void*>(copy.lifetime.data()), static_cast<const void*>(ps.lifetime.data()));

    ps.lifetime[1] = 2.5f;
    ps.Resize(5); // past the block: every array moves out, keeping its values
    EXPECT_EQ(ps.lifetime[1], 2.5f);
    EXPECT_FALSE(ps.lifetime.attached());
    ps.lifetime[4] = 9.0f;
    EXPECT_EQ(block.back(), -7.0f); // nothing written past the block
}

TEST(EmissionModuleTest, CountsRateAndBurstsOverAWindow) {
    EmissionModule emission;
    emission.rate = MinMaxCurve(10.0f);
    EmissionState carry;
    carry.emitFraction = 0.5f;
    EmissionCounts counts = emission.EmissionCount(carry, Vector3f(), 1.0f, 1.3f, 0.3f, 5.0f);
    EXPECT_EQ(counts.total, 3u);
    EXPECT_NEAR(carry.emitFraction, 0.5f, 1e-5f);
    EXPECT_NEAR(carry.emitInterval, 1.0f / 3.0f, 1e-5f);

    emission.m_BurstCount = 4;
    const float times[4] = {0.0f, 5.0f, 6.0f, 2.0f};
    const uint16_t sizes[4] = {1, 10, 100, 1000};
    for (int i = 0; i < 4; ++i) {
        emission.burstTimes[i] = times[i];
        emission.burstCounts[i] = sizes[i];
    }
    emission.rate = MinMaxCurve(0.0f);
    const struct {
        float t0, t1;
        uint32_t total;
    } windows[] = {
        {0.0f, 0.1f, 1},    // a burst at 0 fires in the first window of a cycle
        {1.9f, 2.1f, 1000}, // inside the window
        {4.95f, 0.05f, 11}, // wrapped: the burst at the cycle's end (5) and the one at 0
        {2.1f, 4.9f, 0},    // a burst beyond lengthInSec (6) never fires
    };
    for (const auto& w : windows) {
        EmissionState c;
        counts = emission.EmissionCount(c, Vector3f(), w.t0, w.t1, 0.1f, 5.0f);
        EXPECT_EQ(counts.total, w.total) << w.t0;
        EXPECT_EQ(counts.rateCount, 0u);
        EXPECT_EQ(c.emitInterval, 1.0f);
    }
    // Two bursts at the same time both fire.
    emission.burstTimes[1] = 0.0f;
    EmissionState c;
    EXPECT_EQ(emission.EmissionCount(c, Vector3f(), 0.0f, 0.1f, 0.1f, 5.0f).total, 11u);

    // Rate over distance: nothing from a still emitter, |v|·dt·rate from a moving one; bursts never.
    EmissionModule distance;
    distance.m_Type = 1;
    distance.rate = MinMaxCurve(2.0f);
    distance.m_BurstCount = 1;
    EmissionState d;
    EXPECT_EQ(distance.EmissionCount(d, Vector3f(0, 0, 0), 0.0f, 0.5f, 0.5f, 5.0f).total, 0u);
    EXPECT_EQ(distance.EmissionCount(d, Vector3f(0, 10, 0), 0.0f, 0.5f, 0.5f, 5.0f).total, 10u);
}

TEST(EmissionModuleTest, StoredBurstCountAboveFourIsCutWithAnError) {
    EmissionModule emission;
    emission.m_BurstCount = 9;
    emission.burstTimes[0] = -3.0f;
    LogCapture log;
    emission.ClampValues();
    EXPECT_EQ(emission.m_BurstCount, 4);
    EXPECT_EQ(emission.burstTimes[0], 0.0f);
    EXPECT_TRUE(log.Contains("more than 4 bursts"));
}

TEST(InitialModuleTest, SameSeedGivesSameStartValuesAndGravityIsSkippedWhenTiny) {
    PlaybackSettings settings;
    settings.randomSeed = 99;
    InitialModule a, b;
    a.startSize.minMaxState = b.startSize.minMaxState = kMinMaxCurveTwoConstants;
    a.ResetSeed(settings);
    b.ResetSeed(settings);
    SimulationState state;
    ParticleArrays pa = MakeParticles(5), pb = MakeParticles(5);
    a.InitializeParticles(settings, state, pa, Matrix4x4f(), 0, 0.0f);
    b.InitializeParticles(settings, state, pb, Matrix4x4f(), 0, 0.0f);
    EXPECT_EQ(pa.randomSeed, pb.randomSeed);
    EXPECT_EQ(pa.size, pb.size);
    EXPECT_NE(pa.size[0], pa.size[1]);

    // No physics module: velocities untouched, per-step values still cleared.
    pa.animatedVelocity[0] = Vector3f(1, 1, 1);
    pa.velocity[0] = Vector3f(0, 0, 3);
    a.gravityModifier = 1.0f;
    a.UpdateStep(settings, state, pa, 0, 1, 0.1f);
    EXPECT_EQ(pa.velocity[0].z, 3.0f);
    EXPECT_EQ(pa.animatedVelocity[0].x, 0.0f);
}

TEST(ModuleClampTest, LoadedValuesAreBroughtIntoRange) {
    InitialModule initial;
    initial.startLifetime.scalar = 0.01f;
    initial.maxNumParticles = -5;
    initial.ClampValues();
    EXPECT_EQ(initial.startLifetime.scalar, 0.05f);
    EXPECT_EQ(initial.maxNumParticles, 0);
    initial.startLifetime.scalar = 1e6f;
    initial.ClampValues();
    EXPECT_EQ(initial.startLifetime.scalar, 100000.0f);

    ShapeModule shape;
    shape.angle = 120.0f;
    shape.radius = 0.0f;
    shape.type = 12;
    shape.boxX = std::nanf("");
    shape.ClampValues();
    EXPECT_EQ(shape.angle, 90.0f);
    EXPECT_EQ(shape.radius, 0.01f);
    EXPECT_EQ(shape.type, 9);
    EXPECT_EQ(shape.boxX, 0.0f);

    ColorBySpeedModule colorBySpeed;
    colorBySpeed.range = Vector2f(5, 5);
    colorBySpeed.ClampValues();
    EXPECT_FLOAT_EQ(colorBySpeed.range.x, 4.999f);
    RotationBySpeedModule rotationBySpeed;
    rotationBySpeed.range = Vector2f(5, 5);
    rotationBySpeed.ClampValues();
    EXPECT_FLOAT_EQ(rotationBySpeed.range.y, 5.001f);
    SizeBySpeedModule sizeBySpeed;
    sizeBySpeed.range = Vector2f(2, 1);
    sizeBySpeed.ClampValues();
    EXPECT_FLOAT_EQ(sizeBySpeed.range.x, 0.999f);

    const struct { float stored, loaded; } cycles[] = {{2.7f, 2.0f}, {0.5f, 1.0f}, {-4.0f, 1.0f}, {1e20f, 1e9f}};
    for (const auto& row : cycles) {
        UVModule uv;
        uv.cycles = row.stored;
        uv.ClampValues();
        EXPECT_EQ(uv.cycles, row.loaded) << row.stored;
    }

    CollisionModule collision;
    collision.dampen = -1.0f;
    collision.bounce = 3.0f;
    collision.particleRadius = 0.0f;
    collision.ClampValues();
    EXPECT_EQ(collision.dampen, 0.0f);
    EXPECT_EQ(collision.bounce, 2.0f);
    EXPECT_EQ(collision.particleRadius, 0.01f);
    // The voxel size is not clamped; an unusable one turns the cache off.
    collision.quality = 1;
    for (float size : {0.0f, -1.0f, std::nanf(""), INFINITY})
        EXPECT_FALSE((collision.voxelSize = size, collision.CacheUsable())) << size;
    collision.voxelSize = 0.5f;
    EXPECT_TRUE(collision.CacheUsable());
}

TEST(ShapeModuleTest, ShapesPlaceAndAimTheirParticles) {
    PlaybackSettings settings;
    SimulationState state;
    ShapeModule shape; // the default cone: radius 1, 25 degrees
    ParticleArrays ps = MakeParticles(200);
    for (Vector3f& v : ps.velocity)
        v = Vector3f(0, 0, 3);
    shape.InitializeParticles(settings, state, ps, Matrix4x4f(), 0, 0.0f);
    const float cos25 = std::cos(25.0f * 3.14159265f / 180.0f);
    for (size_t i = 0; i < ps.Count(); ++i) {
        EXPECT_LE(Magnitude(ps.position[i]), 1.0f + 1e-5f);
        EXPECT_EQ(ps.position[i].z, 0.0f);
        EXPECT_NEAR(Magnitude(ps.velocity[i]), 3.0f, 1e-4f);
        EXPECT_GE(ps.velocity[i].z / 3.0f, cos25 - 1e-4f);
    }

    const struct {
        int type;
        bool randomDirection;
    } rows[] = {{kShapeHemisphere, false}, {kShapeHemisphereSurface, true}, {kShapeBox, false}};
    for (const auto& row : rows) {
        ShapeModule s;
        s.type = row.type;
        s.randomDirection = row.randomDirection;
        ParticleArrays p = MakeParticles(100);
        for (Vector3f& v : p.velocity)
            v = Vector3f(0, 0, 1);
        s.InitializeParticles(settings, state, p, Matrix4x4f(), 0, 0.0f);
        for (size_t i = 0; i < p.Count(); ++i) {
            if (row.type != kShapeBox)
                EXPECT_GE(p.position[i].z, 0.0f);
            else
                EXPECT_EQ(p.velocity[i], Vector3f(0, 0, 1)); // the box always aims along +z
        }
    }
}

TEST(ShapeModuleTest, MeshCacheDropsBadTrianglesAndUnusableTopologies) {
    ParticleMeshData mesh;
    mesh.positions = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    mesh.indices = {0, 1, 2, 0, 1, 9}; // the second triangle names a vertex the mesh does not have
    ShapeModule shape;
    ASSERT_TRUE(shape.BuildMeshCache(mesh));
    ASSERT_EQ(shape.triangles.size(), 1u);
    EXPECT_NEAR(shape.totalArea, 0.5f, 1e-6f);
    EXPECT_EQ(shape.vertices[0].color, ColorRGBA32(255, 255, 255, 255)); // no colour channel: opaque white
    EXPECT_EQ(shape.vertices[0].normal, Vector3f(0, 0, 0));

    // Lines cannot be emitted from, and the cache is left as it was.
    mesh.topology = 3;
    mesh.positions.push_back(Vector3f(5, 5, 5));
    EXPECT_FALSE(shape.BuildMeshCache(mesh));
    EXPECT_EQ(shape.vertices.size(), 3u);
    EXPECT_EQ(shape.triangles.size(), 1u);
}

// Corners red, green and blue at (0,0), (1,0) and (0,1), so a point's weights can be read off its position.
TEST(ShapeModuleTest, MeshPointsLieOnTheirTriangleOrEdgeWithBlendedColours) {
    const ShapeVertex corners[3] = {{Vector3f(0, 0, 0), Vector3f(0, 0, 1), ColorRGBA32(255, 0, 0, 255)},
                                    {Vector3f(1, 0, 0), Vector3f(0, 0, 1), ColorRGBA32(0, 255, 0, 255)},
                                    {Vector3f(0, 1, 0), Vector3f(0, 0, 1), ColorRGBA32(0, 0, 255, 255)}};
    ShapeTriangle triangle;
    triangle.area = 0.5f;
    triangle.i1 = 1;
    triangle.i2 = 2;
    for (bool edgeMode : {false, true}) {
        Rand random(77);
        int onEdge02 = 0, onEdge12 = 0;
        for (int n = 0; n < 200; ++n) {
            Vector3f p, normal;
            ColorRGBA32 c;
            SampleMeshPoint(p, normal, c, corners, &triangle, 1, 0.5f, random, edgeMode);
            const float w1 = p.x, w2 = p.y, w0 = 1.0f - p.x - p.y;
            ASSERT_GE(w1, -1e-6f);
            ASSERT_GE(w2, -1e-6f);
            ASSERT_GE(w0, -1e-6f);
            EXPECT_NEAR(normal.z, 1.0f, 1e-5f);
            EXPECT_NEAR(c.r, w0 * 255.0f, 1.0f);
            EXPECT_NEAR(c.g, w1 * 255.0f, 1.0f);
            EXPECT_NEAR(c.b, w2 * 255.0f, 1.0f);
            EXPECT_EQ(c.a, 255);
            onEdge02 += std::fabs(w1) < 1e-6f;
            onEdge12 += std::fabs(w0) < 1e-5f;
        }
        if (edgeMode) {
            EXPECT_EQ(onEdge02 + onEdge12, 200); // every point on the edge i0-i2 or i1-i2, both in use
            EXPECT_GT(onEdge02, 50);
            EXPECT_GT(onEdge12, 50);
        } else {
            EXPECT_LT(onEdge02 + onEdge12, 5);
        }
    }

    // The walk over area-sorted triangles picks by area; a mesh of zero area still gives triangle 0.
    const ShapeVertex far[6] = {corners[0], corners[1], corners[2],
                                {Vector3f(10, 0, 0)}, {Vector3f(13, 0, 0)}, {Vector3f(10, 2, 0)}};
    ShapeTriangle pair[2];
    pair[0] = {3.0f, 3, 4, 5};
    pair[1] = {0.5f, 0, 1, 2};
    Rand random(5);
    int large = 0;
    for (int n = 0; n < 1000; ++n) {
        Vector3f p, normal;
        ColorRGBA32 c;
        SampleMeshPoint(p, normal, c, far, pair, 2, 3.5f, random, false);
        large += p.x >= 10.0f;
    }
    EXPECT_NEAR(large / 1000.0f, 3.0f / 3.5f, 0.05f);
    pair[0] = {0.0f, 3, 3, 3};
    pair[1] = {0.0f, 0, 0, 0};
    Vector3f p, normal;
    ColorRGBA32 c;
    SampleMeshPoint(p, normal, c, far, pair, 2, 0.0f, random, true);
    EXPECT_EQ(p, Vector3f(10, 0, 0));
}

TEST(VelocityModulesTest, VelocityAddsPerStepAndLimitsPullTowardsTheLimit) {
    PlaybackSettings settings;
    SimulationState state;
    VelocityModule velocity;
    velocity.x = MinMaxCurve(0.0f);
    velocity.y = MinMaxCurve(2.0f);
    velocity.z = MinMaxCurve(0.0f);
    ParticleArrays ps = MakeParticles(2);
    velocity.UpdateStep(settings, state, ps, 0, 2);
    EXPECT_EQ(ps.animatedVelocity[1], Vector3f(0, 2, 0));

    // A local x velocity in a world-space system turned 90 degrees about y becomes the system's local x axis.
    settings.moveWithTransform = false;
    state.localToWorld.SetTR(Vector3f(0, 0, 0), AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707964f));
    velocity.x = MinMaxCurve(1.0f);
    velocity.y = MinMaxCurve(0.0f);
    ParticleArrays world = MakeParticles(1);
    velocity.UpdateStep(settings, state, world, 0, 1);
    EXPECT_NEAR(world.animatedVelocity[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(world.animatedVelocity[0].z, -1.0f, 1e-5f);
    settings.moveWithTransform = true;

    ClampVelocityModule clamp;
    clamp.magnitude = MinMaxCurve(5.0f);
    ParticleArrays fast = MakeParticles(1);
    fast.velocity[0] = Vector3f(10, 0, 0);
    clamp.UpdateStep(settings, state, fast, 0, 1);
    EXPECT_NEAR(fast.velocity[0].x, 5.0f, 1e-5f);
    clamp.dampen = 0.5f;
    fast.velocity[0] = Vector3f(10, 0, 0);
    clamp.UpdateStep(settings, state, fast, 0, 1);
    EXPECT_NEAR(fast.velocity[0].x, 7.5f, 1e-5f);
    clamp.UpdateStep(settings, state, fast, 0, 1);
    EXPECT_NEAR(fast.velocity[0].x, 6.25f, 1e-5f);

    clamp.separateAxis = true;
    clamp.dampen = 1.0f;
    fast.velocity[0] = Vector3f(3, -4, 0.5f);
    clamp.UpdateStep(settings, state, fast, 0, 1);
    EXPECT_NEAR(fast.velocity[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(fast.velocity[0].y, -1.0f, 1e-5f);
    EXPECT_NEAR(fast.velocity[0].z, 0.5f, 1e-5f);
    // The limit applies to velocity + animatedVelocity; the own velocity takes the correction.
    fast.velocity[0] = Vector3f(0, 0, 0);
    fast.animatedVelocity[0] = Vector3f(0, 2, 0);
    clamp.UpdateStep(settings, state, fast, 0, 1);
    EXPECT_NEAR(fast.velocity[0].y, -1.0f, 1e-5f);
}

TEST(VelocityModulesTest, ForceRandomizedPerFrameDrawsNewValuesEachStep) {
    PlaybackSettings settings;
    SimulationState state;
    ForceModule force;
    for (MinMaxCurve* c : {&force.x, &force.y, &force.z}) {
        c->minMaxState = kMinMaxCurveTwoConstants;
        c->minCurve.m_Curve[0].value = -1.0f;
    }
    ParticleArrays a = MakeParticles(1), b = MakeParticles(1);
    force.UpdateStep(settings, state, a, 0, 1, 1.0f);
    force.UpdateStep(settings, state, b, 0, 1, 1.0f);
    EXPECT_EQ(a.velocity[0], b.velocity[0]); // the particle's own stream: the same each step
    force.randomizePerFrame = true;
    ParticleArrays c = MakeParticles(1), d = MakeParticles(1);
    force.UpdateStep(settings, state, c, 0, 1, 1.0f);
    force.UpdateStep(settings, state, d, 0, 1, 1.0f);
    EXPECT_NE(c.velocity[0], d.velocity[0]);
}

TEST(VelocityModulesTest, ProceduralVelocityAndItsBounds) {
    PlaybackSettings settings;
    SimulationState state;
    VelocityModule velocity;
    velocity.x = MinMaxCurve(2.0f);
    velocity.y = MinMaxCurve(0.0f);
    velocity.z = MinMaxCurve(0.0f);
    for (MinMaxCurve* c : {&velocity.x, &velocity.y, &velocity.z})
        c->isOptimized = c->BuildOptimizedCurves();
    ParticleArrays ps = MakeParticles(1, 4.0f, 2.0f); // t = 0.5
    velocity.UpdateProcedural(settings, state, ps);
    EXPECT_NEAR(ps.position[0].x, 4.0f, 1e-5f);
    Vector3f low, high;
    velocity.AddProceduralBounds(low, high, Matrix4x4f(), 4.0f);
    EXPECT_NEAR(low.x, 0.0f, 1e-5f);
    EXPECT_NEAR(high.x, 8.0f, 1e-5f);
}

TEST(ExternalForcesModuleTest, SphericalWindPullsTowardsItsCentreWithinItsRadius) {
    PlaybackSettings settings;
    settings.moveWithTransform = false;
    SimulationState state;
    state.boundsMin = Vector3f(-20, -20, -20);
    state.boundsMax = Vector3f(20, 20, 20);
    ExternalForcesModule wind;
    EXPECT_NO_FATAL_FAILURE(wind.PrepareFrame(settings, state));
    ParticleArrays none = MakeParticles(1);
    wind.UpdateStep(settings, state, none, 0, 1, 1.0f);
    EXPECT_EQ(none.velocity[0], Vector3f(0, 0, 0)); // no sources: nothing

    // The engine's wind list (the one the terrain's trees read); no pulse at time 0 with magnitude 0.
    GameObject* windObject = MakeTestGameObject("Wind");
    WindSource& source = *AddTestWindSource(*windObject);
    source.mode = WindSource::kSpherical;
    source.radius = 10.0f;
    source.strength = 2.0f;
    source.pulseMagnitude = 0.0f;
    source.AddToManager();
    wind.PrepareFrame(settings, state);
    DestroyTestHierarchy(windObject); // leaves the list
    ASSERT_EQ(state.windSources.size(), 1u);
    ParticleArrays ps = MakeParticles(3);
    ps.position[0] = Vector3f(5, 0, 0);
    ps.position[1] = Vector3f(0, 12, 0);
    ps.position[2] = Vector3f(0, 0, 0); // at the centre: no direction, no force
    wind.UpdateStep(settings, state, ps, 0, 3, 1.0f);
    EXPECT_NEAR(ps.velocity[0].x, -2.0f * 0.75f, 1e-5f);
    EXPECT_EQ(ps.velocity[1], Vector3f(0, 0, 0));
    EXPECT_EQ(ps.velocity[2], Vector3f(0, 0, 0));

    // A source reaches only boxes nearer than its radius: a radius of zero, a negative one (whose square would
    // pass a squared test) or NaN reaches none, and never pushes with full strength.
    for (float radius : {0.0f, -10.0f, std::nanf("")}) {
        state.windSources[0].radius = radius;
        ParticleArrays near = MakeParticles(1);
        near.position[0] = Vector3f(5, 0, 0);
        wind.UpdateStep(settings, state, near, 0, 1, 1.0f);
        EXPECT_EQ(near.velocity[0], Vector3f(0, 0, 0)) << radius;
    }
}

TEST(AppearanceModulesTest, ColourSizeAndSheetValues) {
    ParticleArrays ps = MakeParticles(2);
    ps.lifetime[1] = 0.5f; // t = 0.5
    ColorRGBA32 colors[2] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(100, 100, 100, 128)};
    ColorModule color;
    color.gradient.maxColor = ColorRGBA32(255, 0, 0, 255);
    color.WriteRenderValues(ps, colors, 0, 2);
    EXPECT_EQ(colors[0], ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(colors[1], ColorRGBA32(100, 0, 0, 128));

    ColorModule fade;
    fade.gradient.minMaxState = kMinMaxGradientGradient;
    fade.gradient.maxGradient.m_Keys[1].a = 0;
    ColorRGBA32 opaque[2] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255)};
    fade.WriteRenderValues(ps, opaque, 0, 2);
    EXPECT_EQ(opaque[0].a, 255);
    EXPECT_EQ(opaque[1].a, 127);

    ColorBySpeedModule bySpeed;
    bySpeed.gradient.minMaxState = kMinMaxGradientGradient;
    bySpeed.gradient.maxGradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    bySpeed.range = Vector2f(0, 10);
    ParticleArrays moving = MakeParticles(3);
    moving.velocity[1] = Vector3f(5, 0, 0);
    moving.velocity[2] = Vector3f(20, 0, 0);
    ColorRGBA32 white[3] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255),
                            ColorRGBA32(255, 255, 255, 255)};
    bySpeed.WriteRenderValues(moving, white, 0, 3);
    EXPECT_EQ(white[0].r, 0);
    EXPECT_EQ(white[1].r, 127);
    EXPECT_EQ(white[2].r, 255);

    SizeModule size;
    size.curve.minMaxState = kMinMaxCurveCurve;
    size.curve.maxCurve.m_Curve[1].value = -1.0f; // dips below 0 towards the end
    size.curve.maxCurve.InvalidateCache();
    size.curve.isOptimized = size.curve.BuildOptimizedCurves();
    ParticleArrays old = MakeParticles(1, 1.0f, 0.0f);
    float sizes[1] = {2.0f};
    size.WriteRenderValues(old, sizes, 0, 1);
    EXPECT_EQ(sizes[0], 0.0f);

    UVModule uv;
    float frames[2] = {-1, -1};
    uv.WriteRenderValues(ps, frames, 0, 2);
    EXPECT_EQ(frames[0], 0.0f); // one full cycle of value 1: frac(1) = 0

    uv.tilesX = uv.tilesY = 4;
    uv.animationType = 1;
    uv.randomRow = false;
    uv.rowIndex = 2;
    uv.frameOverTime.minMaxState = kMinMaxCurveCurve;
    uv.frameOverTime.maxCurve.m_Curve[0].value = 0.0f;
    uv.frameOverTime.maxCurve.InvalidateCache();
    uv.frameOverTime.isOptimized = uv.frameOverTime.BuildOptimizedCurves();
    ParticleArrays ages = MakeParticles(3);
    ages.lifetime[1] = 0.5f;
    ages.lifetime[2] = 0.001f;
    float rows[3];
    uv.WriteRenderValues(ages, rows, 0, 3);
    EXPECT_FLOAT_EQ(rows[0], 0.5f);
    EXPECT_GT(rows[1], 0.5f);
    EXPECT_LT(rows[2], 0.75f);
    // A random row of a one-row sheet is always row 0.
    UVModule single;
    single.animationType = 1;
    single.tilesX = 4;
    float row0[3];
    single.WriteRenderValues(ages, row0, 0, 3);
    for (float v : row0)
        EXPECT_LT(v, 1.0f);
}

TEST(RotationModulesTest, AngularVelocityOnlyWhenPresent) {
    RotationModule rotation;
    rotation.curve = MinMaxCurve(3.14159f);
    const PlaybackSettings settings;
    const SimulationState state;
    ParticleArrays without = MakeParticles(1);
    rotation.UpdateStep(settings, state, without, 0, 1);
    EXPECT_FALSE(without.usesAngularVelocity);
    ParticleArrays with = MakeParticles(1);
    with.SetUsesAngularVelocity();
    rotation.UpdateStep(settings, state, with, 0, 1);
    EXPECT_FLOAT_EQ(with.angularVelocity[0], 3.14159f);
}

TEST(ParticleEdgeValuesTest, ZeroStartLifetimeAndFarPositionsStayDefined) {
    // A start lifetime of 0 (script data) gives age 0, not 0/0.
    ParticleArrays ps = MakeParticles(1, 0.0f, 0.0f);
    SizeModule size;
    size.curve.minMaxState = kMinMaxCurveCurve;
    size.curve.maxCurve.m_Curve[0].value = 3.0f;
    size.curve.maxCurve.InvalidateCache();
    float sizes[1] = {1.0f};
    size.WriteRenderValues(ps, sizes, 0, 1);
    EXPECT_FLOAT_EQ(sizes[0], 3.0f);

    // Voxel cells of far or non-finite positions saturate: equal inputs still give equal keys.
    ParticleCollisionCache cache;
    const Vector3f far(1e30f, -1e30f, std::nanf(""));
    ParticleHitPlane plane;
    plane.d = 2.0f;
    cache.Insert(far, Vector3f(0, -1, 0), plane, 0.5f);
    ParticleHitPlane found;
    EXPECT_TRUE(cache.Find(far, Vector3f(0, -1, 0), found, 0.5f));
    EXPECT_EQ(found.d, 2.0f);
    EXPECT_FALSE(cache.Find(far, Vector3f(0, 1, 0), found, 0.5f)); // another face of the same cell
}

TEST(ParticleCollisionCacheTest, KeysFollowCellAndDominantDirection) {
    // Cells are four times taller than wide; the direction code of the dominant axis is XORed into the hash.
    struct Case {
        Vector3f a, da, b, db;
        bool sameKey;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0.5f, 0.5f, 0.5f}, {-1, 0, 0}, false}, // +x and -x
        {{0.5f, 0.5f, 0.5f}, {1, 1, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, true},   // |x| == |y| counts as x
        {{0.5f, 3.9f, 0.5f}, {0, 1, 0}, {0.5f, 0.1f, 0.5f}, {0, 1, 0}, true},   // one tall cell
        {{0.5f, 4.1f, 0.5f}, {0, 1, 0}, {0.5f, 0.1f, 0.5f}, {0, 1, 0}, false},  // the next one up
        {{-0.5f, 0, 0}, {0, 0, 1}, {-0.9f, 0, 0}, {0, 0, 1}, true},             // floor: both in cell -1
        {{-0.5f, 0, 0}, {0, 0, 1}, {0.5f, 0, 0}, {0, 0, 1}, false},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {-1, 0, 0}, true}, // no motion is the negative x code
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParticleCollisionCache::Key(c.a, c.da, 1.0f) == ParticleCollisionCache::Key(c.b, c.db, 1.0f),
                  c.sameKey)
            << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;

    ParticleCollisionCache cache;
    ParticleHitPlane first, second, found;
    first.d = 1.0f;
    second.d = 5.0f;
    second.colliderID = 7;
    EXPECT_TRUE(cache.Insert(Vector3f(0.5f, 0.5f, 0.5f), Vector3f(0, 1, 0), first, 1.0f));
    EXPECT_TRUE(cache.Insert(Vector3f(0.6f, 0.6f, 0.6f), Vector3f(0, 1, 0), second, 1.0f)); // same key: replaces
    ASSERT_TRUE(cache.Find(Vector3f(0.5f, 0.5f, 0.5f), Vector3f(0, 2, 0), found, 1.0f));
    EXPECT_EQ(found.d, 5.0f);
    EXPECT_EQ(found.colliderID, 7);
    EXPECT_EQ(cache.Size(), 1u);
}
