// The veyl presentation's rules, one table each: balls and their angles by composition rank, the parts the result
// rank keeps, the blend whose rank is shown, the clock's skips, blink and fast-forward, and the caption panel's
// sprite names.

#include "game/custom/VeylDirectionRules.h"
#include "game/custom/VeylComposeDirection.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace Tovrin1::Custom;

namespace {

// Each row runs two functions in turn: VeylBallsShown makes a number of balls from the rank and
// the child count, and VeylBallAngle places each digit by that number. The spacing is 360 divided
// by the number in whole degrees, and angles from 180 on lose 360. With 3 balls the spacing is
// 120, so digit 2 gets 240 - 360 = -120.
TEST(VeylDirectionRulesTest, BallsAndTheirAnglesByCompositionRank) {
    struct Row {
        const char* name;
        int64_t rank;
        int32_t children;
        std::vector<std::optional<int32_t>> angles; // by digit 0..4
    };
    // An empty optional means the ball is not shown, which is different from 0, the angle of a
    // shown ball.
    const std::optional<int32_t> off;
    const Row rows[] = {
        {"rank 3 of five", 3, 5, {0, 120, -120, off, off}},
        {"rank 5 of five", 5, 5, {0, 72, 144, -144, -72}},
        {"rank 1", 1, 5, {0, off, off, off, off}},
        {"rank 0 shows none", 0, 5, {off, off, off, off, off}},
        {"a negative rank shows none", -4, 5, {off, off, off, off, off}},
        {"a rank past the balls spaces them as that many", 9, 5, {0, 40, 80, 120, 160}},
        {"rank 7: 360 div 7 apart, less 360 from 180 on", 7, 5, {0, 51, 102, 153, -156}},
        {"a 64-bit rank stands them all at 0", INT64_MAX - 1, 5, {0, 0, 0, 0, 0}},
        {"six children: rank 2 shows three", 2, 6, {0, 120, -120, off, off}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The number is 32 bits wide while the rank has 64. Plain narrowing would turn INT64_MAX -
        // 1 into -2 and show no ball; the row expects a large positive number instead, whose
        // spacing is 360 div it = 0.
        const int32_t shown = VeylBallsShown(r.rank, r.children);
        for (int32_t d = 0; d < int32_t(r.angles.size()); ++d)
            EXPECT_EQ(VeylBallAngle(d, shown), r.angles[size_t(d)]) << "digit " << d;
    }
    // A valid name has exactly 15 characters with the digit last, so the length is checked as well
    // as the character: "_07" is read neither as 0 nor as 7.
    EXPECT_EQ(VeylBallDigit("eff_veyl_ball_3"), 3);
    EXPECT_EQ(VeylBallDigit("eff_veyl_ball_x"), -1) << "no digit";
    EXPECT_EQ(VeylBallDigit("eff_veyl_ball3"), -1) << "14 characters";
    EXPECT_EQ(VeylBallDigit("eff_veyl_ball_07"), -1) << "16 characters";
}

TEST(VeylDirectionRulesTest, TheResultRankKeepsItsEffectsAndOneSound) {
    struct Row {
        const char* name;
        int32_t rank;
        // Holds both the kind of part and whether it is kept. The empty {} in the rows is the
        // default decision, for names that follow none of the patterns.
        VeylRankDecision expected;
    };
    // The number beside each name is the result rank, compared with the digit inside the name. At
    // 4, a ring needs an equal digit, while pillars stay for digits up to 4, so 1 stays and 5
    // goes.
    const Row rows[] = {
        {"Crank4_ring", 4, {VeylRankPart::RankOnly, true}},
        {"Crank3_ring", 4, {VeylRankPart::RankOnly, false}},
        {"Crank1_pillars", 4, {VeylRankPart::RankOrMore, true}},
        {"Crank4_pillars", 4, {VeylRankPart::RankOrMore, true}},
        {"Crank5_pillars", 4, {VeylRankPart::RankOrMore, false}},
        {"se_rank_4", 4, {VeylRankPart::Sound, true}},
        {"se_rank_2", 4, {VeylRankPart::Sound, false}},
        {"Crankx_ring", 4, {}},  // the 6th is no digit
        {"Drank4_ring", 4, {}},  // not 'C' first
        {"Crank4_ring2", 4, {}}, // 12 characters
        {"se_rank_", 4, {}},     // too short for a rank
        {"Camera", 4, {}},
        {"eff_veyl_ball_0", 4, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(VeylRankPartOf(r.name, r.rank), r.expected);
    }
}

TEST(VeylDirectionRulesTest, TheShownRankIsTheNewBlendsAndTheComposeRankIsCut) {
    // The first list holds the ids owned before, the second the id and rank of each frame after.
    // Both 901 and 902 are new here; the earlier one decides, not the higher rank.
    EXPECT_EQ(NewBlendRank({900}, {{900, 2}, {901, 4}, {902, 6}}), 4) << "the first blend not held before";
    EXPECT_EQ(NewBlendRank({}, {{0, 5}, {903, 3}}), 3) << "an empty frame is passed over";
    EXPECT_EQ(NewBlendRank({900}, {{900, 2}}), 1) << "none new: rank F";
    EXPECT_EQ(NewBlendRank({}, {}), 1);
    // Out-of-range ranks stop at the nearest 32-bit end; a plain cast would give -1 for INT64_MAX
    // and 0 for INT64_MIN.
    EXPECT_EQ(ClampedComposeRank(INT64_MAX), INT32_MAX);
    EXPECT_EQ(ClampedComposeRank(INT64_MIN), INT32_MIN);
    EXPECT_EQ(ClampedComposeRank(3), 3);
}

// Runs the clock at 60 Hz for `seconds`, counting the steps it asks for.
struct ClockRun {
    // The counts add up over all frames() calls of one run, so the tests compare totals since the
    // start.
    int blinks = 0, races = 0, restores = 0;
    void frames(VeylDirectionClock& c, double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 5.95 s is 357 frames.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            const VeylDirectionClock::Steps s = c.advance(1.0f / 60);
            blinks += s.blink;
            races += s.race;
            restores += s.restoreSpeeds;
        }
    }
};

TEST(VeylDirectionRulesTest, UntouchedItBlinksAtSixAndIsDoneAtSixAndAHalf) {
    VeylDirectionClock c;
    c.setParameters();
    ClockRun r;
    r.frames(c, 5.95);
    EXPECT_EQ(r.blinks, 0);
    EXPECT_FALSE(c.startedBlink());
    r.frames(c, 0.1);
    EXPECT_EQ(r.blinks, 1);
    EXPECT_TRUE(c.startedBlink());
    EXPECT_FALSE(c.finished());
    bool started = false;
    // The return value says whether a fast-forward may start; the out parameter tells separately
    // that the blink has begun.
    EXPECT_FALSE(c.requestSkip(started)) << "after the blink a touch starts no fast-forward";
    EXPECT_TRUE(started);
    r.frames(c, 0.5);
    EXPECT_TRUE(c.finished());
    EXPECT_EQ(r.blinks, 1) << "one blink";
}

TEST(VeylDirectionRulesTest, TouchesRefusedAtFirstThenOneFastForward) {
    VeylDirectionClock c;
    c.setParameters();
    ClockRun r;
    bool started = false;
    r.frames(c, 0.3);
    EXPECT_FALSE(c.requestSkip(started)) << "at 0.3 s";
    EXPECT_FALSE(started);
    r.frames(c, 0.7);
    ASSERT_TRUE(c.requestSkip(started)) << "at 1.0 s";
    // requestSkip only grants the skip, and the fast-forward begins with this call.
    c.startFastForward(VeylDirectionClock::kSkipTime);
    EXPECT_FALSE(c.requestSkip(started)) << "a second touch";
    r.frames(c, 0.70);
    EXPECT_EQ(r.races, 0) << "the white-out holds 0.7125 s";
    r.frames(c, 0.05);
    EXPECT_EQ(r.races, 1);
    EXPECT_EQ(r.blinks, 1) << "the race blinks";
    EXPECT_TRUE(c.startedBlink());
    r.frames(c, 2.0 / 60);
    EXPECT_EQ(r.restores, 1) << "the speeds back two frames later";
    // By this check 123 frames, 2.05 s, have run since the skip; the 6 frames after it make 2.15
    // s, and the wait ends in between.
    r.frames(c, 0.8125 + 0.45);
    EXPECT_FALSE(c.finished()) << "half a second after the fast-forward's end";
    r.frames(c, 0.1);
    EXPECT_TRUE(c.finished());
    // This carries the run beyond the 6 s mark, where an untouched clock would blink.
    r.frames(c, 6.0);
    EXPECT_EQ(r.blinks, 1) << "the timer's blink does not come again";
}

// The 6.5 s wait runs on through a fast-forward: one started late is done at 6.5 s, in its middle, and its end
// gives the last half second of waiting all the same.
TEST(VeylDirectionRulesTest, ALateFastForwardIsDoneAtSixAndAHalfThenWaitsItsHalfSecondAtItsEnd) {
    VeylDirectionClock c;
    c.setParameters();
    ClockRun r;
    r.frames(c, 5.5);
    bool started = false;
    ASSERT_TRUE(c.requestSkip(started));
    c.startFastForward(VeylDirectionClock::kSkipTime);
    r.frames(c, 0.9);
    // The blink has already come by now, so it alone does not finish the clock.
    EXPECT_FALSE(c.finished()) << "6.4 s: the wait is not out";
    r.frames(c, 0.2);
    EXPECT_TRUE(c.finished()) << "6.6 s: blinked, and the 6.5 s wait is out";
    EXPECT_TRUE(c.fastForwarding());
    r.frames(c, 0.6);
    EXPECT_FALSE(c.fastForwarding());
    // finished() is no one-way flag: it was true at 6.6 s and is false again here.
    EXPECT_FALSE(c.finished()) << "7.2 s: the fast-forward ended at 7.06 s and waits half a second";
    r.frames(c, 0.45);
    EXPECT_TRUE(c.finished());
    EXPECT_EQ(r.blinks, 2) << "the timer's at 6 s during the white-out, then the race's";
}

// The caption panel's sprites: "icon_rank_0" and "icon_mt" followed by the number as it is, so a rank of 10 or
// more gets three digits and a negative one its sign.
TEST(VeylDirectionRulesTest, CaptionPanelSpriteNames) {
    struct Row {
        int64_t rank;
        const char* sprite;
    };
    for (const Row& r : {Row{3, "icon_rank_03"}, Row{10, "icon_rank_010"}, Row{0, "icon_rank_00"},
                         Row{-1, "icon_rank_0-1"}, Row{INT64_MAX, "icon_rank_09223372036854775807"}})
        EXPECT_EQ(UI_VeylComposeDirection::RankSpriteName(r.rank).ToUTF8(), r.sprite) << r.rank;
    // The suffix is the element's enum value, 0 for None and 9 for Holy, so renumbering the enum
    // would change which sprite is asked for.
    EXPECT_EQ(UI_VeylComposeDirection::ElementSpriteName(GameEnum::Element::None).ToUTF8(), "icon_mt0");
    EXPECT_EQ(UI_VeylComposeDirection::ElementSpriteName(GameEnum::Element::Holy).ToUTF8(), "icon_mt9");
}

} // namespace
