// A weapon's orbium slot block: what each slot's value line says (performance, the over-limit count or level that
// opens it, nothing), each over-limit requirement named once, and the status panel's opening mark.

#include "game/custom/OrbiumSlots.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

using namespace Tovrin1::Custom;
using Tovrin1::Model::Weapon;

namespace {

using V = OrbiumSlotValue;
// The letters keep the expected rows short: P pairs with the slot's performance, O with the
// over-limit count it waits for, L with a level, and E with 0 because nothing is shown.
constexpr OrbiumSlotText P = OrbiumSlotText::Performance, O = OrbiumSlotText::ReleaseOverLimit,
                         L = OrbiumSlotText::ReleaseLevel, E = OrbiumSlotText::Empty;

// Builds a weapon from the release flags, the slot count, the current over-limit count and the two
// requirement lists, which are indexed from slot 1. The four performances are always 11, 22, 33
// and 44, so a value read from the wrong slot can't match by chance.
Weapon Slots(bool r1, bool r2, bool r3, bool r4, int64_t maxSlots, int64_t overLimitCount,
             std::array<int64_t, 4> releaseOverLimit, std::array<int64_t, 4> releaseLevel) {
    Weapon w;
    w.OrbiumRelease1 = r1;
    w.OrbiumRelease2 = r2;
    w.OrbiumRelease3 = r3;
    w.OrbiumRelease4 = r4;
    w.MaxOrbiumSlotNum = maxSlots;
    w.CompositionCount = overLimitCount;
    w.OrbiumReleaseOverLimit = releaseOverLimit;
    w.OrbiumReleaseLevel = releaseLevel;
    w.OrbiumPerformance1 = 11;
    w.OrbiumPerformance2 = 22;
    w.OrbiumPerformance3 = 33;
    w.OrbiumPerformance4 = 44;
    return w;
}

TEST(OrbiumSlotsTest, ValueLinesNameEachOverLimitRequirementOnce) {
    struct Row {
        const char* name;
        Weapon w;
        std::array<V, 4> expected;
    };
    // In the second row the count is 0 and slots 3 and 4 both need 1: slot 3 takes O with 1, and
    // slot 4, whose requirement is then already named, takes L with 80. The signed row has a count
    // of -1, which reaches INT64_MIN but not 2^40; compared unsigned, -1 would pass both and slot
    // 2 would show level 6.
    const Row rows[] = {
        {"two slots, the first open: the second's condition, nothing past the weapon's slots",
         Slots(true, false, false, false, 2, 0, {0, 0, 1, 1}, {1, 20, 60, 80}),
         {V{P, 11}, V{L, 20}, V{E, 0}, V{E, 0}}},
        {"slots 3 and 4 need the same over-limit: the second names its level",
         Slots(true, true, false, false, 4, 0, {0, 0, 1, 1}, {1, 20, 60, 80}),
         {V{P, 11}, V{P, 22}, V{O, 1}, V{L, 80}}},
        {"slot 4 needs a higher over-limit: both requirements shown",
         Slots(true, true, false, false, 4, 0, {0, 0, 1, 2}, {1, 20, 60, 80}),
         {V{P, 11}, V{P, 22}, V{O, 1}, V{O, 2}}},
        {"the over-limit already reached: the level shows",
         Slots(true, true, false, false, 4, 1, {0, 0, 1, 1}, {1, 20, 60, 80}),
         {V{P, 11}, V{P, 22}, V{L, 60}, V{L, 80}}},
        {"only slot 2 open: the slots up to it count as open",
         Slots(false, true, false, false, 3, 0, {0, 0, 0, 0}, {1, 20, 60, 80}),
         {V{P, 11}, V{P, 22}, V{L, 60}, V{E, 0}}},
        {"64-bit requirements compare signed",
         Slots(false, false, false, false, 2, -1, {INT64_MIN, int64_t(1) << 40, 0, 0}, {5, 6, 0, 0}),
         {V{L, 5}, V{O, int64_t(1) << 40}, V{E, 0}, V{E, 0}}},
        {"no slots at all",
         Slots(false, false, false, false, 0, 0, {1, 1, 1, 1}, {1, 1, 1, 1}),
         {V{E, 0}, V{E, 0}, V{E, 0}, V{E, 0}}},
    };
    for (const Row& row : rows) {
        const std::array<V, 4> got = OrbiumSlotValuesOf(row.w);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(got[i].text, row.expected[i].text) << row.name << ", slot " << i + 1;
            EXPECT_EQ(got[i].value, row.expected[i].value) << row.name << ", slot " << i + 1;
        }
    }
}

// The arguments are, in order, whether a preview is given, whether the slot is open in that
// preview, and whether it is open already. Only true, true, false gives the mark.
TEST(OrbiumSlotsTest, OpeningMarkNeedsAPreviewThatOpensALockedSlot) {
    EXPECT_TRUE(OrbiumSlotOpensNow(true, true, false));
    EXPECT_FALSE(OrbiumSlotOpensNow(true, true, true));   // already open
    EXPECT_FALSE(OrbiumSlotOpensNow(true, false, false)); // the preview leaves it locked
    EXPECT_FALSE(OrbiumSlotOpensNow(false, true, false)); // no preview given
}

} // namespace
