// The effect test scenes' enemy effect fade, its clocks as a table: the fade-in's alpha, the fade-out at once or
// after the sign colour's tint and hold, the particles' emission off at once or after the tint (two objects count
// the tint twice as fast).

#include <gtest/gtest.h>

#include "game/debug/Eff_EnemyEffFade_test00.h"

namespace {

// Runs `frames` frames of 1/60 s and answers the last alpha factor.
float Frames(cEffFadeTimes& t, int32_t frames, bool stop) {
    float alpha = 0;
    for (int32_t i = 0; i < frames; ++i)
        alpha = t.stepMesh(1.0f / 60, stop);
    return alpha;
}

TEST(EffFadeTest, MeshFadeTimings) {
    struct Row {
        bool sign;
        int32_t runFrames, stopFrames;
        float alpha;
    };
    for (const Row& r : {
             Row{false, 15, 0, 0.5f},  // halfway through the default fade-in
             Row{false, 60, 0, 1.0f},  // faded in
             Row{false, 60, 15, 0.5f}, // halfway out 0.25 s after the stop
             Row{false, 60, 30, 0.0f}, // gone 0.5 s after the stop
             Row{true, 60, 84, 1.0f},  // the tint and hold of 0.7 + 0.7 s: not fading yet
             Row{true, 60, 99, 0.5f},  // then the 0.5 s fade-out
             Row{true, 60, 114, 0.0f},
         }) {
        cEffFadeTimes t;
        t.signOn = r.sign;
        Frames(t, r.runFrames, false);
        const float alpha = r.stopFrames > 0 ? Frames(t, r.stopFrames, true) : t.size;
        EXPECT_NEAR(alpha, r.alpha, 0.02) << r.sign << " " << r.runFrames << " " << r.stopFrames;
    }
}

TEST(EffFadeTest, ParticlesStopAtOnceOrAfterTheTint) {
    cEffFadeTimes plain;
    EXPECT_TRUE(plain.stepParticle(1.0f / 60));
    // Frames of 0.25 s against the default tint of 0.7 s: one object stops in the third frame, two in the second.
    cEffFadeTimes one;
    one.signOn = true;
    EXPECT_FALSE(one.stepParticle(0.25f));
    EXPECT_FALSE(one.stepParticle(0.25f));
    EXPECT_TRUE(one.stepParticle(0.25f));
    cEffFadeTimes two;
    two.signOn = true;
    EXPECT_FALSE(two.stepParticle(0.25f));
    EXPECT_FALSE(two.stepParticle(0.25f));
    EXPECT_TRUE(two.stepParticle(0.25f)); // the second frame's second object
    // A clock that lands exactly on the tint's length stops the emission (it would never pass it).
    cEffFadeTimes exact;
    exact.signOn = true;
    EXPECT_FALSE(exact.stepParticle(0.35f));
    EXPECT_TRUE(exact.stepParticle(0.35f));
    EXPECT_TRUE(exact.stepParticle(0.35f));
}

} // namespace
