/*
 * Pins down how DynamicArray grows, inserts, borrows storage and handles elements with
 * constructors. The capacity decides whether an insert reallocates or shifts in place, so the
 * tests steer it with reserve and exact sizes. Borrowed storage stays with its lender and is
 * swapped for an own block on growth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utility/DynamicArray.h"

TEST(DynamicArray, AppendingDoublesTheCapacity) {
    DynamicArray<int> array(kMemDefault);
    std::vector<size_t> capacities;
    for (int i = 0; i < 9; ++i) {
        array.push_back(i);
        capacities.push_back(array.capacity());
    }
    // The capacity goes from 0 to 1 and then doubles when full: the fifth append takes 4 to 8, the
    // ninth 8 to 16.
    EXPECT_EQ(capacities, (std::vector<size_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
    EXPECT_EQ(array.get_label(), kMemDefault);
    array.clear();
    // Clearing gives the block up, not just the elements.
    EXPECT_EQ(array.capacity(), 0u);
}

TEST(DynamicArray, InsertingARangeGrowsToTwiceOrWhatIsNeeded) {
    DynamicArray<int> array;
    const int first[] = {1, 2, 3};
    array.insert(array.begin(), first, first + 3);
    EXPECT_EQ(array.capacity(), 3u); // max(2 * 0, 3)
    const int middle[] = {7, 8};
    // Five elements do not fit into 3, so the array reallocates; the returned pointer is therefore
    // checked against the new begin().
    int* inserted = array.insert(array.begin() + 1, middle, middle + 2);
    EXPECT_EQ(inserted, array.begin() + 1);
    EXPECT_EQ(array.capacity(), 6u); // max(2 * 3, 5)
    const int tail[] = {9};
    array.insert(array.begin() + 2, tail, tail + 1); // fits: moves the tail up in place
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{1, 7, 9, 8, 2, 3}));
    array.erase(array.begin() + 1, array.begin() + 3);
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{1, 8, 2, 3}));
    // Room for 20 keeps the next insert in place, where three new elements meet a tail of one and
    // some of them land beyond the old end.
    array.reserve(20);
    const int longer[] = {5, 6, 7};
    array.insert(array.end() - 1, longer, longer + 3); // more new elements than the tail holds
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{1, 8, 2, 5, 6, 7, 3}));
    EXPECT_EQ(array.insert(array.end() + 1, longer, longer + 1), nullptr); // outside: refused
    EXPECT_EQ(array.size(), 7u);
}

TEST(DynamicArray, LentStorageIsCopiedOnFirstGrowthAndNeverFreed) {
    int lent[3] = {4, 5, 6};
    DynamicArray<int> array(kMemAnimation);
    array.assign_external(lent, lent + 3);
    EXPECT_FALSE(array.owns_data());
    EXPECT_EQ(array.data(), lent);
    EXPECT_EQ(array.capacity(), 3u);
    // The lent range is full at capacity 3, so this append forces the copy.
    array.push_back(7);
    EXPECT_TRUE(array.owns_data());
    EXPECT_NE(array.data(), lent);
    EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{4, 5, 6, 7}));
    array[0] = 40;
    EXPECT_EQ(lent[0], 4);

    DynamicArray<int> cleared;
    cleared.assign_external(lent, lent + 3);
    cleared.clear(); // only forgets the lent storage
    EXPECT_EQ(lent[2], 6);
}

TEST(DynamicArray, HoldsNonTrivialElements) {
    DynamicArray<std::string> names;
    for (int i = 0; i < 20; ++i)
        names.push_back("name-" + std::to_string(i));
    names.push_back(names[0]); // appending one of its own elements while growing
    const std::string inserted[] = {"x", "y"};
    names.insert(names.begin() + 3, inserted, inserted + 2);
    names.resize(10);
    DynamicArray<std::string> copy(names);
    EXPECT_EQ(copy.size(), 10u);
    EXPECT_EQ(copy[3], "x");
    // The inserted x and y took indices 3 and 4, which moves name-3 to 5.
    EXPECT_EQ(copy[5], "name-3");
    names.resize(12, "pad");
    EXPECT_EQ(names[11], "pad");
    DynamicArray<std::string> moved(std::move(names));
    EXPECT_EQ(moved.size(), 12u);
    EXPECT_TRUE(names.empty());

    moved.reserve(40);
    const std::string many[] = {"a", "b", "c"};
    moved.insert(moved.end() - 1, many, many + 3); // more new elements than the tail holds
    EXPECT_EQ(moved.size(), 15u);
    EXPECT_EQ(moved[10], "pad");
    EXPECT_EQ(moved[11], "a");
    EXPECT_EQ(moved[13], "c");
    EXPECT_EQ(moved[14], "pad");

    // A full array of one must grow while the argument refers to its own element, so the value has
    // to be taken before the old block goes.
    DynamicArray<std::string> tail;
    tail.push_back("only");
    tail.push_back(tail[0]);
    EXPECT_EQ(tail[1], "only");
}
