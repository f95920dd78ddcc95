// The frame-rate counter's steps as tables (time scales 1 and 0.5, frames without game time, the time label) and
// the heap read-out's text with and without its frame-rate line.

#include <gtest/gtest.h>

#include "game/debug/mbFrameReadouts.h"

#include <algorithm>
#include <string>

namespace {

// Each case steps a fresh state until its text first appears, so only the first interval is
// checked. The rate must come out as time scale over frame time: 0.5 / (0.5 / 60) is still 60.
TEST(FrameReadoutsTest, TheCounterShowsTheMeanRateOfEachIntervalAtAnyTimeScale) {
    struct Case {
        float realRate, timeScale;
        const char* shown;
    };
    for (const Case& c : {Case{60, 1, "FPS: 60.00"}, Case{60, 0.5f, "FPS: 60.00"}, Case{30, 1, "FPS: 30.00"},
                          Case{30, 2, "FPS: 30.00"}}) {
        FPS_Counter::State s;
        s.timeUntilNextInterval = s.updateInterval;
        const float dt = c.timeScale / c.realRate; // the scaled frame time
        int frames = 0;
        // The cap ends the loop for a counter that never publishes; the empty text then fails the
        // comparison below.
        while (s.format.empty() && frames < 1000) {
            FPS_Counter::Step(s, dt, c.timeScale);
            ++frames;
        }
        EXPECT_EQ(s.format, c.shown) << c.realRate << " at " << c.timeScale;
        // The interval is at least 0.125 s of game time.
        EXPECT_GE(float(frames) * dt, 0.125f - 1e-4f);
        EXPECT_EQ(s.numFrames, 0) << "the sums start again";
    }
}

TEST(FrameReadoutsTest, FramesWithoutGameTimeCountNothingAndTheTimeLabelHasFourDecimals) {
    FPS_Counter::State s;
    s.timeUntilNextInterval = s.updateInterval;
    // A paused game gives a zero step at scale 0, where a rate would be 0 / 0.
    for (int i = 0; i < 10; ++i)
        FPS_Counter::Step(s, 0, 0);
    EXPECT_EQ(s.numFrames, 0);
    EXPECT_TRUE(s.format.empty());
    // 100 steps of 0.025 s make 2.5 s, so the ten empty steps before them added no time.
    for (int i = 0; i < 100; ++i)
        FPS_Counter::Step(s, 0.025f, 1);
    EXPECT_EQ(s.time_s, "Time: 2.5000");
}

TEST(FrameReadoutsTest, TheHeapTextHasFiveLinesOrSixWithTheFrameRate) {
    // A megabyte is a million bytes here: 20'000'000 shows as 20, where 2^20 bytes would give 19.
    // The rates are reciprocals, 1 / 0.02 = 50.
    const std::string with = AllocMem::Text(12'400'000, 20'000'000, 11'000'000, 150'000, 1.25f, 0.02f, 1.0f / 60, true);
    // Five line ends make six lines, as the last line has none.
    EXPECT_EQ(std::count(with.begin(), with.end(), '\n'), 5);
    EXPECT_NE(with.find("Currently allocated\t\t\t12mb\n"), std::string::npos) << with;
    EXPECT_NE(with.find("Peak allocated\t\t\t\t20mb (last\tcollect 11 mb)\n"), std::string::npos) << with;
    EXPECT_NE(with.find("Allocation rate\t\t\t\t0.1mb\n"), std::string::npos) << with;
    EXPECT_NE(with.find("Collection frequency\t\t1.25s\n"), std::string::npos) << with;
    EXPECT_NE(with.find("Last collect delta\t\t\t0.020s (50.0 fps)\n60.0 fps"), std::string::npos) << with;
    const std::string without = AllocMem::Text(0, 0, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(std::count(without.begin(), without.end(), '\n'), 4);
    // A zero collection delta must print as 0.0, not as the result of a division by zero.
    EXPECT_NE(without.find("(0.0 fps)"), std::string::npos) << "no collection yet: no rate";
}

} // namespace
