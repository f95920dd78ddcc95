#include "engine/core/utility/BlockArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Counted {
    Counted() { ++s_Live; }
    Counted(const Counted& other) : value(other.value) { ++s_Live; }
    ~Counted() { --s_Live; }
    int value = 0;
    static int s_Live;
};
int Counted::s_Live = 0;

// Elements keep their addresses while the array grows by single elements and by resizes across many blocks; what
// was stored stays, new elements are value-initialised, and shrinking destroys exactly the elements cut off.
TEST(BlockArray, ElementsKeepTheirAddressesAsTheArrayGrowsAndShrinks) {
    {
        BlockArray<Counted, 4> array;
        std::vector<const Counted*> addresses;
        for (int i = 0; i < 10; ++i) {
            Counted value;
            value.value = i;
            array.push_back(value);
            addresses.push_back(&array[size_t(i)]);
        }
        array.resize(25);
        EXPECT_EQ(Counted::s_Live, 25);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(&array[size_t(i)], addresses[size_t(i)]) << i;
            EXPECT_EQ(array[size_t(i)].value, i);
        }
        EXPECT_EQ(array[24].value, 0);
        array.resize(6);
        EXPECT_EQ(Counted::s_Live, 6);
        EXPECT_EQ(&array.back(), addresses[5]);
        int sum = 0;
        for (const Counted& element : array)
            sum += element.value;
        EXPECT_EQ(sum, 0 + 1 + 2 + 3 + 4 + 5);
        array.push_back(Counted());
        EXPECT_EQ(array.size(), 7u);
    }
    EXPECT_EQ(Counted::s_Live, 0);
}

TEST(BlockArray, ClearedArrayIsEmptyAndReusable) {
    BlockArray<std::string, 1024> array;
    array.resize(3000);
    array[2999] = "last";
    array.clear();
    EXPECT_TRUE(array.empty());
    EXPECT_EQ(array.begin(), array.end());
    array.push_back("again");
    EXPECT_EQ(array[0], "again");
}

} // namespace
