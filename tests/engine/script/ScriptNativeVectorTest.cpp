/*
 * Checks how ResizeTrimmed treats size, capacity and storage by building a vector of strings for
 * each table row and comparing it after the call. Elements that survive must keep their text, and
 * added ones must be empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/script/ScriptNativeVector.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace ScriptNativeVectorTestCases {

namespace {

void Fill(ScriptNativeVector<std::string>& vector, size_t size, size_t capacity) {
    // Reserving the exact amount first keeps push_back from growing the storage, so the starting
    // capacity is known.
    ASSERT_TRUE(vector.reserve_exact(capacity));
    for (size_t i = 0; i < size; ++i)
        vector.push_back(std::to_string(i));
    ASSERT_EQ(vector.capacity(), capacity);
}

} // namespace

TEST(ScriptNativeVector, ResizeTrimmedLeavesNoSpareCapacityUnlessTheSizeStays) {
    // Row {3, 5, 5} fits without spare room and keeps its storage; row {5, 8, 5} keeps three spare
    // slots because the size does not change.
    struct Case {
        size_t size, capacity, resizeTo, capacityAfter;
        bool sameStorage;
    } cases[] = {
        {5, 8, 3, 3, false}, {3, 8, 5, 5, false}, {3, 5, 5, 5, true}, {5, 8, 5, 8, true}, {4, 4, 0, 0, false},
    };
    for (const Case& c : cases) {
        ScriptNativeVector<std::string> vector;
        Fill(vector, c.size, c.capacity);
        const std::string* storage = vector.data();
        ASSERT_TRUE(vector.ResizeTrimmed(c.resizeTo));
        EXPECT_EQ(vector.size(), c.resizeTo);
        EXPECT_EQ(vector.capacity(), c.capacityAfter) << c.size << "/" << c.capacity << " -> " << c.resizeTo;
        EXPECT_EQ(vector.data() == storage, c.sameStorage) << c.size << "/" << c.capacity << " -> " << c.resizeTo;
        for (size_t i = 0; i < vector.size(); ++i)
            EXPECT_EQ(vector[i], i < c.size ? std::to_string(i) : std::string());
    }
}

} // namespace ScriptNativeVectorTestCases
