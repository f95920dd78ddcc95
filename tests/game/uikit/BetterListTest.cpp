// The kit's growable list: growth and trimming of its storage, the slots it resets, insertion and removal at the
// edges, the exchange sort's comparison counts and stability (and its end with a comparer that is not consistent),
// and enumeration.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/api/Color.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/Vector4.h"
#include "game/uikit/BetterList.h"
#include "platform/runtime/String.h"
#include "tests/game/uikit/UICoreFixture.h"

namespace {

// Reads the storage directly up to size, so neither stale slots nor the indexer's bounds check
// play a part. An empty list skips the loop, which matters because its buffer may still be null.
std::vector<int32_t> Contents(const BetterList<int32_t>& list) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list.size; ++i)
        out.push_back(list.buffer->Data()[i]);
    return out;
}

// Built with Add, so up to 32 items leave a capacity of 32. The tests below rely on that when they
// read slots past the size.
BetterList<int32_t> ListOf(std::initializer_list<int32_t> items) {
    BetterList<int32_t> list;
    for (int32_t item : items)
        list.Add(item);
    return list;
}

} // namespace

TEST(BetterListTest, StorageGrowsFrom32ByDoublingAndToArrayTrimsItToTheUsedSlots) {
    BetterList<int32_t> list;
    EXPECT_EQ(list.buffer, nullptr) << "a new list allocates nothing";
    EXPECT_EQ(list.ToArray(), nullptr) << "an empty list has no array to give";
    EXPECT_EQ(list.buffer, nullptr);

    struct Case {
        int32_t adds;
        int32_t capacity;
    };
    // The cases sit on both sides of a growth step: 32 items still fit, the 33rd doubles the
    // storage to 64, and the 65th doubles 64 to 128.
    for (const Case& c : {Case{1, 32}, Case{32, 32}, Case{33, 64}, Case{65, 128}}) {
        BetterList<int32_t> grown;
        for (int32_t i = 0; i < c.adds; ++i)
            grown.Add(i);
        EXPECT_EQ(grown.capacity(), c.capacity) << c.adds << " adds";
        for (int32_t i = 0; i < c.adds; ++i)
            ASSERT_EQ(grown[i], i) << "growth keeps the order";
    }

    // Trimmed below 16 the next growth goes to 32; trimmed to 16 or more it doubles.
    struct TrimCase {
        int32_t items;
        int32_t grownTo;
    };
    // ToArray cuts the capacity to the item count, and the next growth takes the larger of 32 and
    // twice that: 5 gives 10, so 32; 16 gives 32; 40 gives 80.
    for (const TrimCase& c : {TrimCase{5, 32}, TrimCase{16, 32}, TrimCase{40, 80}}) {
        BetterList<int32_t> trimmed;
        for (int32_t i = 0; i < c.items; ++i)
            trimmed.Add(i);
        Ref<System::Array<int32_t>> array = trimmed.ToArray();
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->Length(), c.items);
        EXPECT_EQ(array.Get(), trimmed.buffer.Get()) << "the array handed out is the list's own storage";
        EXPECT_EQ(trimmed.ToArray().Get(), array.Get()) << "an exact-size storage is not copied again";
        // Clear resets the size but keeps the storage, so this Add lands in slot 0 of the array
        // the caller still holds.
        trimmed.Clear();
        trimmed.Add(99);
        EXPECT_EQ((*array)[0], 99) << "after Clear the list writes into the array it handed out";
        // Setting the size back to the full count marks the trimmed storage as used up, which
        // forces the next Add to grow it instead of filling a free slot.
        trimmed.size = c.items;
        trimmed.Add(7);
        EXPECT_EQ(trimmed.capacity(), c.grownTo) << c.items << " items trimmed";
    }
}

// Appending a block must leave the same storage as adding its items one by one: draw calls choose between handing a
// mesh the list's own array and copying it by the capacities.
TEST(BetterListTest, ExtendGrowsAsThatManyAddsWould) {
    struct Case {
        int32_t before;
        int32_t block;
    };
    // The cases cover no allocation at all, a first allocation, a block crossing the end (30 + 4),
    // a block starting on full storage (32 + 4), and blocks needing several doublings: 110 items
    // take 32 to 128, 260 items take 64 to 512.
    for (const Case& c : {Case{0, 0}, Case{0, 4}, Case{30, 4}, Case{32, 4}, Case{10, 100}, Case{60, 200}}) {
        BetterList<int32_t> added, extended;
        for (int32_t i = 0; i < c.before; ++i) {
            added.Add(i);
            extended.Add(i);
        }
        for (int32_t i = 0; i < c.block; ++i)
            added.Add(c.before + i);
        // Extend already counts the block in the size and returns the address of its first slot;
        // the caller has to fill the slots itself. For a block of 0 the pointer is never
        // dereferenced here.
        int32_t* block = extended.Extend(c.block);
        for (int32_t i = 0; i < c.block; ++i)
            block[i] = c.before + i;
        EXPECT_EQ(extended.capacity(), added.capacity()) << c.before << " + " << c.block;
        EXPECT_EQ(Contents(extended), Contents(added)) << c.before << " + " << c.block;
    }
}

TEST(BetterListTest, ClearKeepsTheSlotsAndTheIndexerIsBoundedByTheCapacityNotTheSize) {
    BetterList<int32_t> list = ListOf({1, 2, 3});
    list.Clear();
    EXPECT_EQ(list.size, 0);
    EXPECT_EQ(list[0], 1) << "the stale element is still readable";
    EXPECT_EQ(list[31], 0) << "slots never written hold the default value";
    list.Add(4);
    EXPECT_EQ(Contents(list), (std::vector<int32_t>{4}));
    list[5] = 9;
    EXPECT_EQ(list.size, 1) << "writing a slot through the indexer leaves the size alone";
    // Three items gave 32 slots, so 31 is the last valid index, however small the size is.
    EXPECT_THROW(list[32], System::IndexOutOfRangeException);
    EXPECT_THROW(list[-1], System::IndexOutOfRangeException);

    list.Release();
    EXPECT_EQ(list.size, 0);
    // With the storage gone the same index that worked after Clear raises a null reference, not a
    // range error.
    EXPECT_THROW(list[0], System::NullReferenceException);
    // Everything but the indexer is harmless without storage.
    EXPECT_FALSE(list.Contains(1));
    EXPECT_EQ(list.IndexOf(1), -1);
    EXPECT_FALSE(list.Remove(1));
    list.RemoveAt(0);
    EXPECT_EQ(list.Pop(), 0);
    // A missing comparer does not matter here, since there is no pair to compare.
    list.Sort(nullptr);
    EXPECT_EQ(list.buffer, nullptr);
}

TEST(BetterListTest, InsertAppendsOutsideTheUsedRange) {
    struct Case {
        int32_t index;
        std::vector<int32_t> expected;
    };
    // Index 2 equals the size and is an append already; a negative or too large index appends as
    // well instead of raising.
    for (const Case& c :
         {Case{0, {9, 1, 2}}, Case{1, {1, 9, 2}}, Case{2, {1, 2, 9}}, Case{-1, {1, 2, 9}}, Case{7, {1, 2, 9}}}) {
        BetterList<int32_t> list = ListOf({1, 2});
        list.Insert(c.index, 9);
        EXPECT_EQ(Contents(list), c.expected) << "insert at " << c.index;
    }
    BetterList<int32_t> empty;
    empty.Insert(5, 3);
    EXPECT_EQ(Contents(empty), (std::vector<int32_t>{3})) << "the first insert allocates, whatever the index";
}

TEST(BetterListTest, RemovingResetsTheVacatedSlot) {
    BetterList<int32_t> list = ListOf({1, 2});
    // Index 2 is inside the capacity of 32 but equals the size: RemoveAt is bounded by the size,
    // unlike the indexer.
    list.RemoveAt(2);
    EXPECT_EQ(Contents(list), (std::vector<int32_t>{1, 2})) << "out of range is ignored";
    list.RemoveAt(0);
    EXPECT_EQ(Contents(list), (std::vector<int32_t>{2}));
    // Slot 1 is past the new size, yet readable because the indexer checks the capacity.
    EXPECT_EQ(list[1], 0) << "the slot left behind is reset";

    BetterList<int32_t> repeated = ListOf({1, 2, 3, 2});
    EXPECT_TRUE(repeated.Remove(2));
    EXPECT_EQ(Contents(repeated), (std::vector<int32_t>{1, 3, 2})) << "only the first equal element goes";
    // The elements behind the removed one move down a place, so the last used slot, 3, is the one
    // left over and reset.
    EXPECT_EQ(repeated[3], 0);
    EXPECT_FALSE(repeated.Remove(8));
    EXPECT_EQ(repeated.IndexOf(2), 2);
    EXPECT_TRUE(repeated.Contains(3));

    BetterList<int32_t> popped = ListOf({1, 2});
    EXPECT_EQ(popped.Pop(), 2);
    EXPECT_EQ(Contents(popped), (std::vector<int32_t>{1}));
    EXPECT_EQ(popped[1], 0);
    EXPECT_EQ(popped.Pop(), 1);
    // The result is the same as popping a stored 0, so a caller has to look at the size to tell
    // the two apart.
    EXPECT_EQ(popped.Pop(), 0) << "an empty list pops the default value";

    // References: the slot is reset to null, and a null entry is removed by a null item.
    const System::String a(u"a"), b(u"b");
    BetterList<System::String> texts;
    texts.Add(a);
    texts.Add(System::String());
    texts.Add(b);
    EXPECT_TRUE(texts.Remove(System::String()));
    EXPECT_EQ(texts.size, 2);
    // Removing the null entry at 1 moves b down from 2, and slot 2 is then reset to null.
    EXPECT_EQ(texts[1], b);
    EXPECT_TRUE(texts[2].IsNull());
    EXPECT_TRUE(texts.Remove(System::String(u"a"))) << "strings compare by their characters";
}

// The maths types' == is approximate; the list asks their exact Equals, so a value off by a rounding step is
// another element.
template <class T> void ExpectExactMatchesOnly(const T& stored, const T& nearby, const char* type) {
    // Without this the checks below would prove nothing, as a value that == also rejects would be
    // missing under either comparison. A failure leaves this helper only, not the calling test.
    ASSERT_TRUE(stored == nearby) << type << ": the fixture needs a value the approximate == takes as equal";
    BetterList<T> list;
    list.Add(stored);
    EXPECT_EQ(list.IndexOf(nearby), -1) << type;
    EXPECT_FALSE(list.Contains(nearby)) << type;
    EXPECT_FALSE(list.Remove(nearby)) << type;
    // Also shows that the failed Remove above left the list as it was.
    EXPECT_EQ(list.IndexOf(stored), 0) << type;
    EXPECT_TRUE(list.Remove(stored)) << type;
}

TEST(BetterListTest, VectorsAndColoursMatchOnlyWhenEveryComponentIsEqual) {
    using namespace TavroEngine;
    // Each call shifts a single component, in a different position from type to type, by about
    // 0.000001. That is a few float steps at these sizes, so the values really differ.
    ExpectExactMatchesOnly(Vector2(1, 2), Vector2(1, 2.000001f), "Vector2");
    ExpectExactMatchesOnly(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f), "Vector3");
    ExpectExactMatchesOnly(Vector4(1, 2, 3, 4), Vector4(1.000001f, 2, 3, 4), "Vector4");
    ExpectExactMatchesOnly(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5f, 0.500001f, 0.5f, 1), "Color");
}

class BetterListHandleTest : public UICoreTest {};

// Remove tells a null handle from one whose object was destroyed; Contains and IndexOf keep the engine's object
// equality, under which both are missing.
TEST_F(BetterListHandleTest, RemoveFindsANullOnlyInANullSlot) {
    using TavroEngine::GameObject;
    const Obj<GameObject> live = Make("live");
    const Obj<GameObject> gone = Make("gone");
    const Obj<GameObject> goneToo = Make("goneToo");
    TavroEngine::Object::DestroyImmediate(gone);
    TavroEngine::Object::DestroyImmediate(goneToo);
    // These two checks set up the distinction: the handle equals null, but it still carries an
    // instance ID, which a null handle lacks.
    ASSERT_TRUE(gone == nullptr);
    ASSERT_NE(gone.GetInstanceID(), 0);

    BetterList<Obj<GameObject>> list;
    list.Add(live);
    list.Add(gone);
    list.Add(Obj<GameObject>());
    // The search stops at slot 1, before it reaches the real null in slot 2.
    EXPECT_EQ(list.IndexOf(Obj<GameObject>()), 1) << "the destroyed object counts as missing";

    EXPECT_TRUE(list.Remove(Obj<GameObject>()));
    ASSERT_EQ(list.size, 2);
    // Compared by ID because == takes a destroyed object and a null handle as equal and could not
    // show which one stayed.
    EXPECT_EQ(list[1].GetInstanceID(), gone.GetInstanceID()) << "the null slot went, not the destroyed one";

    // goneToo was never added; the slot holding gone matches it and is removed.
    EXPECT_TRUE(list.Remove(goneToo)) << "two destroyed objects are equal";
    ASSERT_EQ(list.size, 1);
    EXPECT_EQ(list[0].GetInstanceID(), live.GetInstanceID());

    BetterList<Obj<GameObject>> nulls;
    nulls.Add(Obj<GameObject>());
    EXPECT_FALSE(nulls.Remove(gone)) << "a null slot is unequal to any handle but another null";
    EXPECT_EQ(nulls.size, 1);
}

TEST(BetterListTest, SortComparesNeighboursAndResumesBeforeTheFirstExchange) {
    struct Case {
        std::vector<int32_t> items;
        int32_t comparisons;
    };
    // For 1 2 3 5 4 the first pass makes four comparisons and exchanges the last pair. The next
    // pass resumes at the pair (2, 3) and makes three more, 7 in all. Sorted input needs one pass,
    // and 3 2 1 needs three passes of two.
    const std::vector<Case> cases = {
        {{1, 2, 3, 5, 4}, 7}, {{2, 1}, 2}, {{3, 2, 1}, 6}, {{1, 2, 3, 4, 5}, 4}, {{1}, 0}, {{}, 0},
    };
    for (const Case& c : cases) {
        BetterList<int32_t> list;
        for (int32_t item : c.items)
            list.Add(item);
        // Static so that the lambda can count without a capture. The value outlives the loop
        // iteration, hence the reset for each case.
        static int32_t calls;
        calls = 0;
        list.Sort([](const int32_t& l, const int32_t& r) {
            ++calls;
            return l - r;
        });
        std::vector<int32_t> sorted = c.items;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(Contents(list), sorted);
        EXPECT_EQ(calls, c.comparisons) << "sorting " << c.items.size() << " items";
    }

    BetterList<int32_t> single = ListOf({1});
    single.Sort(nullptr);
    BetterList<int32_t> pair = ListOf({2, 1});
    EXPECT_THROW(pair.Sort(nullptr), System::NullReferenceException);
    // The exception comes at the first comparison, before anything is exchanged.
    EXPECT_EQ(Contents(pair), (std::vector<int32_t>{2, 1}));
}

TEST(BetterListTest, SortIsStableAndEndsWithAComparerThatIsNotConsistent) {
    // (key, name) pairs packed into one int: sorted by key, equal keys keep their order.
    BetterList<int32_t> list = ListOf({10, 1, 12, 3});
    // Integer division by 10 yields the key: 10 and 12 have key 1, 1 and 3 have key 0. Equal keys
    // compare as 0 and are not exchanged.
    list.Sort([](const int32_t& l, const int32_t& r) { return l / 10 - r / 10; });
    EXPECT_EQ(Contents(list), (std::vector<int32_t>{1, 3, 10, 12}));

    // "Always after": every pair swaps, every pass. The sort stops after as many passes as there are items, having
    // done only neighbour exchanges.
    BetterList<int32_t> cyclic = ListOf({1, 2, 3, 4});
    static int32_t calls;
    calls = 0;
    cyclic.Sort([](const int32_t&, const int32_t&) {
        ++calls;
        return 1;
    });
    EXPECT_EQ(calls, 4 * 3) << "four passes of three comparisons";
    std::vector<int32_t> after = Contents(cyclic);
    // Each pass carries the first item to the end: 1 2 3 4 becomes 2 3 4 1, and so on. Sorting the
    // copy keeps the check on the contents, not on the order the passes happen to leave.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<int32_t>{1, 2, 3, 4})) << "nothing lost or duplicated";
}

TEST(BetterListTest, EnumerationReadsTheSizeAtEveryStep) {
    BetterList<int32_t> none;
    auto empty = none.GetEnumerator();
    EXPECT_FALSE(empty.MoveNext());
    none.Add(1);
    EXPECT_FALSE(empty.MoveNext()) << "a finished enumerator stays finished";

    BetterList<int32_t> list = ListOf({1, 2});
    auto e = list.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 1);
    // Added while the enumerator stands on the first element; the walk goes on without raising.
    list.Add(3);
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 2);
    ASSERT_TRUE(e.MoveNext()) << "an element added meanwhile is seen";
    EXPECT_EQ(e.Current(), 3);
    EXPECT_FALSE(e.MoveNext());
    // An enumerator cannot be rewound; another walk needs a new one from the list.
    EXPECT_THROW(e.Reset(), System::NotSupportedException);

    std::vector<int32_t> walked;
    // The range loop covers the 3 used slots, not the 32 allocated ones.
    for (int32_t& item : list)
        walked.push_back(item);
    EXPECT_EQ(walked, (std::vector<int32_t>{1, 2, 3}));
}
