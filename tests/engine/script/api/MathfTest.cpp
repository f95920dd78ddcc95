/*
 * Pins down the results of the script math functions where implementations tend to differ: halves,
 * NaN, values that do not fit an int, reversed or equal bounds, and empty input. The functions are
 * static, and the one state carried between calls is the velocity that SmoothDamp updates through
 * its reference argument.
 */
#include "engine/script/api/Mathf.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/runtime/Array.h"
#include "platform/runtime/Exception.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace MathfTestCases {

namespace {

using TavroEngine::Mathf;

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, where rounding to even would give 2
// and -2.
TEST(MathfTest, RoundingClampingAndSigns) {
    EXPECT_EQ(Mathf::Round(2.5f), 3.0f);
    EXPECT_EQ(Mathf::Round(-2.5f), -3.0f);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -3);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1e20f), INT32_MAX); // saturated instead of undefined
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // NaN is not below 0, so it counts as positive, just as 0 does.
    EXPECT_EQ(Mathf::Sign(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(Mathf::Clamp(std::numeric_limits<float>::quiet_NaN(), 2.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(5, 7, 3), 7); // the min test comes first
    // The positive counterpart does not fit into 32 bits, so the value comes back unchanged.
    EXPECT_EQ(Mathf::Abs(INT32_MIN), INT32_MIN);
}

TEST(MathfTest, InterpolationHelpers) {
    // Equal ends would mean 0 / 0; the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
    // A falling range works too: (2 - 10) / (0 - 10) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 0, 2), 0.8f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, -1), 0.0f);
    // Wraps upwards for negatives: -1 + 3 = 2.
    EXPECT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    // Past the length the value runs back: 4 is 1 beyond 3, so 3 - 1 = 2.
    EXPECT_EQ(Mathf::PingPong(4, 3), 2.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    // The short way round: 10 - 350 = -340, and adding 360 gives 20.
    EXPECT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    // Near zero the tolerance is tiny and lies between 9e-38 and 1e-37, but it grows with the
    // values: at a million, a difference of 0.5 still passes.
    EXPECT_FALSE(Mathf::Approximately(0, 1e-37f));
    EXPECT_TRUE(Mathf::Approximately(0, 9e-38f));
    EXPECT_TRUE(Mathf::Approximately(1000000, 1000000.5f));
    // An empty list gives 0, whereas a null array reference raises.
    EXPECT_EQ(Mathf::Min({}), 0.0f);
    EXPECT_EQ(Mathf::Max({3, 9, 1}), 9.0f);
    EXPECT_THROW(Mathf::Min(Ref<System::Array<float>>()), System::NullReferenceException);
    EXPECT_EQ(Mathf::Min(MakeRef<System::Array<float>>(std::initializer_list<float>{4, -2, 8})), -2.0f);
}

TEST(MathfTest, SmoothDampApproachesWithoutPassing) {
    float velocity = 0;
    float value = 0;
    // 200 steps of 0.02 make 4 seconds, many times the smoothing time of 0.3. The velocity must be
    // carried from step to step.
    for (int i = 0; i < 200; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // A step that would pass the target lands on it and stops.
    velocity = 1000;
    // At 1000 units per second one step could cover 20 units, with just 0.01 left to go.
    EXPECT_EQ(Mathf::SmoothDamp(9.99f, 10, velocity, 0.3f, Mathf::Infinity, 0.02f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    // A smoothing time below the floor, and NaN, act as the floor 0.0001.
    for (const float smoothTime : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Two velocities, since each call writes its own back; both results must then match
        // exactly.
        float floorVelocity = 2, otherVelocity = 2;
        EXPECT_EQ(Mathf::SmoothDamp(0, 10, otherVelocity, smoothTime, 100, 0.02f),
                  Mathf::SmoothDamp(0, 10, floorVelocity, 0.0001f, 100, 0.02f));
        EXPECT_EQ(otherVelocity, floorVelocity);
    }
}

TEST(MathfTest, PerlinNoiseIsMirroredAndScaled) {
    EXPECT_EQ(Mathf::PerlinNoise(-1.3f, 2.7f), Mathf::PerlinNoise(1.3f, 2.7f));
    // Gradient noise is 0 at whole coordinates, so what remains is the offset and scale: (0 +
    // 0.69) / 1.483.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 4), 0.69f / 1.483f);
    for (float x = 0; x < 10; x += 0.37f) {
        const float v = Mathf::PerlinNoise(x, x * 0.5f);
        // The scaled noise may stray slightly outside 0 to 1, hence the margin.
        EXPECT_GE(v, -0.1f);
        EXPECT_LE(v, 1.1f);
    }
}

} // namespace

} // namespace MathfTestCases
