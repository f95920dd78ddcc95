/*
 * Checks the two-way mapping between instance IDs and pairs of file index and local ID. New IDs
 * come from a counter that moves in steps of two, while a reserved range computes the IDs of one
 * file without storing them. The tests rely on exact counter values, so the order of calls within
 * each test matters.
 */
#include "engine/serialize/InstanceIDRemapper.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/LogCapture.h"

namespace {

// Returns the identifier even when the lookup fails, so that a test can also check what a failed
// lookup leaves in it.
SerializedObjectIdentifier Find(const InstanceIDRemapper& remapper, int32_t id, bool* found = nullptr) {
    SerializedObjectIdentifier identifier;
    const bool result = remapper.FindFileAndLocalID(id, identifier);
    if (found != nullptr)
        *found = result;
    return identifier;
}

TEST(InstanceIDRemapper, HandsOutEvenIDsOnceAndMapsBothWays) {
    InstanceIDRemapper remapper;
    EXPECT_EQ(remapper.GetOrAssignInstanceID(0, 1), 2);
    EXPECT_EQ(remapper.GetOrAssignInstanceID(0, 2), 4);
    EXPECT_EQ(remapper.GetOrAssignInstanceID(1, 1), 6);
    // A pair seen before gets its old ID back and the counter stays at 6.
    EXPECT_EQ(remapper.GetOrAssignInstanceID(0, 2), 4);
    EXPECT_EQ(remapper.GetCounter(), 6);
    // A negative file index yields the null ID 0 and uses up no number.
    EXPECT_EQ(remapper.GetOrAssignInstanceID(-1, 5), 0);
    EXPECT_EQ(remapper.GetCounter(), 6);
    EXPECT_EQ(remapper.GetOrAssignInstanceID(1, 0), 8); // local ID 0 maps like any other

    bool found = false;
    EXPECT_EQ(Find(remapper, 6, &found), (SerializedObjectIdentifier{1, 1}));
    EXPECT_TRUE(found);
    EXPECT_EQ(Find(remapper, 10, &found), (SerializedObjectIdentifier{-1, 0}));
    EXPECT_FALSE(found);
}

TEST(InstanceIDRemapper, ReservedRangeServesOneFileWithoutRecording) {
    InstanceIDRemapper remapper;
    remapper.AdvanceCounter(10000);
    // The range starts at the next free ID, 10002, and an object's ID is that base plus twice its
    // local ID. Local ID 5 gives 10002 + 10 = 10012, and the highest, 7, gives 10016, where the
    // counter is left.
    ASSERT_TRUE(remapper.ReserveRange(3, 7));
    EXPECT_EQ(remapper.GetCounter(), 10016);
    EXPECT_EQ(remapper.GetOrAssignInstanceID(3, 5), 10012);
    EXPECT_EQ(Find(remapper, 10012), (SerializedObjectIdentifier{3, 5}));
    // Other files are served from the maps, above the range.
    EXPECT_EQ(remapper.GetOrAssignInstanceID(4, 1), 10018);
    // Only the pair from file 4 is stored; the answer for file 3 was computed from the range.
    EXPECT_EQ(remapper.GetMappingCount(), 1u);
    remapper.ClearReservedRange();
    bool found = true;
    EXPECT_EQ(Find(remapper, 10012, &found), (SerializedObjectIdentifier{-1, 0}));
    EXPECT_FALSE(found);
    // With the range gone, the same pair gets a new ID from the counter, which stood at 10018.
    EXPECT_EQ(remapper.GetOrAssignInstanceID(3, 5), 10020);
}

TEST(InstanceIDRemapper, RemovingFilesAndIDs) {
    InstanceIDRemapper remapper;
    const int32_t a = remapper.GetOrAssignInstanceID(2, 1);
    const int32_t b = remapper.GetOrAssignInstanceID(2, 9);
    const int32_t other = remapper.GetOrAssignInstanceID(3, 1);
    remapper.RemoveFile(2);
    bool found = true;
    Find(remapper, a, &found);
    EXPECT_FALSE(found);
    Find(remapper, b, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(Find(remapper, other), (SerializedObjectIdentifier{3, 1}));
    // The counter does not go back when a file is removed, so an old ID is not handed out again
    // for the same pair.
    EXPECT_GT(remapper.GetOrAssignInstanceID(2, 1), other);

    remapper.RemoveInstanceID(12345); // unknown: nothing happens
    remapper.RemoveInstanceID(other);
    Find(remapper, other, &found);
    EXPECT_FALSE(found);
    EXPECT_NE(remapper.GetOrAssignInstanceID(3, 1), other);
}

TEST(InstanceIDRemapper, SetupRemappingReplacesBothSides) {
    InstanceIDRemapper remapper;
    const int32_t loaded = remapper.GetOrAssignInstanceID(1, 4);
    remapper.SetupRemapping(-20, 1, 4); // a run-time object takes over (1, 4)
    EXPECT_EQ(remapper.GetOrAssignInstanceID(1, 4), -20);
    bool found = true;
    Find(remapper, loaded, &found);
    EXPECT_FALSE(found);
    // The entry for (1, 4) has to go as well, or two pairs would name -20; the count of 1 below
    // shows that.
    remapper.SetupRemapping(-20, 2, 7); // and moves to another file
    EXPECT_EQ(Find(remapper, -20), (SerializedObjectIdentifier{2, 7}));
    EXPECT_EQ(remapper.GetMappingCount(), 1u);
}

TEST(InstanceIDRemapper, CountersStopInsteadOfWrapping) {
    InstanceIDRemapper remapper;
    LogCapture log;
    // Twice this local ID is 2^31, one more than an int32_t can hold. The refusal must come before
    // any change, so the counter stays at 0.
    EXPECT_FALSE(remapper.ReserveRange(0, INT32_MAX / 2 + 1));
    EXPECT_FALSE(remapper.HasReservedRange());
    EXPECT_EQ(remapper.GetCounter(), 0);
    // This is the largest even int32_t, so the next step of two would overflow; the remapper
    // answers 0 and logs instead.
    remapper.AdvanceCounter(INT32_MAX - 1);
    EXPECT_EQ(remapper.GetOrAssignInstanceID(0, 1), 0);
    EXPECT_TRUE(log.Contains("used up"));
}

} // namespace

// Both maps take their nodes from the remapper's own pool, one block per node, and give them back to it: a mapping
// makes no general allocation, and removed mappings' blocks are reused.
TEST(InstanceIDRemapper, MapNodesComeFromItsPool) {
    InstanceIDRemapper remapper;
    const MemoryPool& pool = remapper.GetPool();
    EXPECT_EQ(pool.GetBubbleSize(), 16384);
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    const size_t perBubble = size_t(pool.GetBlocksPerBubble());
    // Every mapping is two nodes; one more mapping than a bubble's worth of nodes needs a second bubble.
    const int32_t mappings = int32_t(perBubble / 2 + 1);
    // If a bubble held 100 blocks, this would make 51 mappings with 102 nodes, two too many for
    // one bubble.
    for (int32_t local = 1; local <= mappings; ++local)
        remapper.GetOrAssignInstanceID(3, local);
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    // Both nodes of each mapping must return to the pool here, or the second round of equal size
    // would need more bubbles.
    remapper.RemoveFile(3);
    for (int32_t local = 1; local <= mappings; ++local)
        remapper.GetOrAssignInstanceID(4, local);
    EXPECT_EQ(pool.GetBubbleCount(), 2u) << "freed blocks are reused";
}
