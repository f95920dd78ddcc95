#include "engine/script/api/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/math/Rand.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace RandomTestCases {

namespace {

using TavroEngine::Random;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

class RandomApiTest : public ::testing::Test {
protected:
    void SetUp() override { saved = GetScriptingRand().GetState(); }
    void TearDown() override { GetScriptingRand().SetState(saved); }
    static void NextDraw(uint32_t w) { GetScriptingRand().SetState({0, 0, 0, w}); }
    Rand::State saved;
};

TEST_F(RandomApiTest, RangesAndValueShareTheScriptGenerator) {
    GetScriptingRand().SetSeed(99);
    Rand copy(99);
    EXPECT_EQ(Random::value(), copy.GetFloat());
    EXPECT_EQ(Random::Range(-3.0f, 4.0f), copy.GetRange(-3.0f, 4.0f));
    EXPECT_EQ(Random::Range(10, 20), copy.GetRange(10, 20));

    const Rand::State before = GetScriptingRand().GetState();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(GetScriptingRand().GetState().w, before.w);

    // Draws of 0 and of 23 set bits give the two inclusive ends.
    NextDraw(0);
    EXPECT_EQ(Random::Range(2.0f, 8.0f), 8.0f);
    NextDraw(0x7FFFF0u);
    EXPECT_EQ(Random::Range(2.0f, 8.0f), 2.0f);
    NextDraw(0x7FFFF0u);
    EXPECT_EQ(Random::value(), 1.0f);
    NextDraw(0);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);

    GetScriptingRand().SetSeed(5); // an all-zero state would only ever draw 0
    std::set<int32_t> seen;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(Random::Range(0, 1), 0);
        seen.insert(Random::Range(10, 0));
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 10);
}

TEST_F(RandomApiTest, PointsStayInTheirShapes) {
    GetScriptingRand().SetSeed(4);
    for (int i = 0; i < 500; ++i) {
        const Vector3 inside = Random::insideUnitSphere();
        EXPECT_LE(std::sqrt(inside.x * inside.x + inside.y * inside.y + inside.z * inside.z), 1.0001f);
        const Vector3 on = Random::onUnitSphere();
        EXPECT_NEAR(std::sqrt(on.x * on.x + on.y * on.y + on.z * on.z), 1.0f, 1e-4f);
        const Vector2 circle = Random::insideUnitCircle();
        EXPECT_LE(std::sqrt(circle.x * circle.x + circle.y * circle.y), 1.0001f);
    }
    // Draws of 0: height 1 (the pole), radius of the circle 1 at angle 2*pi.
    GetScriptingRand().SetState({0, 0, 0, 0});
    const Vector3 pole = Random::onUnitSphere();
    EXPECT_EQ(pole.z, 1.0f);
    GetScriptingRand().SetState({0, 0, 0, 0});
    const Vector2 edge = Random::insideUnitCircle();
    EXPECT_NEAR(edge.x, 1.0f, 1e-6f);
    EXPECT_NEAR(edge.y, 0.0f, 1e-6f);
    // Two draws for the circle and the surface, three for the ball.
    Rand reference(11);
    GetScriptingRand().SetSeed(11);
    Random::insideUnitCircle();
    Random::onUnitSphere();
    Random::insideUnitSphere();
    for (int i = 0; i < 7; ++i)
        reference.Get();
    EXPECT_EQ(GetScriptingRand().Get(), reference.Get());
}

} // namespace

} // namespace RandomTestCases
