/*
 * Checks the stack, list and dictionary for contents, order and thrown error types. Integers go
 * into the object stack boxed, and dictionary order is read by walking the pairs into a vector.
 * Several tests change a collection inside a range-for loop and expect the walk to throw. Others
 * follow capacity, reference counts and slot reuse, where the order of the calls decides the
 * expected result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Dictionary.h"
#include "platform/runtime/List.h"
#include "platform/runtime/Stack.h"

namespace {

using System::String;
using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;
using System::Collections::Stack;

// Keys come out in enumeration order, which follows the table's slots and so is not the insertion
// order once something has been removed.
template <class K, class V> std::vector<K> KeysInOrder(const Dictionary<K, V>& dictionary) {
    std::vector<K> keys;
    for (const auto& pair : dictionary)
        keys.push_back(pair.Key);
    return keys;
}

Ref<System::Object> Boxed(int32_t value) {
    return MakeRef<System::Boxed<int32_t>>(value);
}
// Casting to a reference throws std::bad_cast if the object is not a boxed int32_t. Null has to be
// handled by the caller first, as the walk below does.
int32_t Unboxed(const Ref<System::Object>& object) {
    return dynamic_cast<const System::Boxed<int32_t>&>(*object).value;
}

TEST(StackTest, LastInFirstOutWithNullItemsAndEmptyStackErrors) {
    Ref<Stack> stack = MakeRef<Stack>();
    EXPECT_THROW(stack->Pop(), System::InvalidOperationException);
    EXPECT_THROW(stack->Peek(), System::InvalidOperationException);
    EXPECT_THROW(Stack(-1), System::ArgumentOutOfRangeException);

    Ref<System::Object> bottom = Boxed(1);
    stack->Push(bottom);
    // Asked while the stack holds one real object, so the answer must be false. It turns true only
    // after a null has been pushed.
    EXPECT_FALSE(stack->Contains(nullptr));
    stack->Push(nullptr);
    stack->Push(Boxed(3));
    EXPECT_EQ(stack->Count(), 3);
    EXPECT_TRUE(stack->Contains(bottom));
    EXPECT_TRUE(stack->Contains(nullptr));
    EXPECT_FALSE(stack->Contains(Boxed(7)));
    std::vector<int32_t> walked;
    // A null item is written as 0, so the pushes 1, null, 3 are seen from the top as 3, 0, 1.
    for (const Ref<System::Object>& item : *stack)
        walked.push_back(item == nullptr ? 0 : Unboxed(item));
    EXPECT_EQ(walked, (std::vector<int32_t>{3, 0, 1})) << "from the top down";
    // The array uses the same order as the walk: index 0 is the top of the stack.
    Ref<System::Array<Ref<System::Object>>> items = stack->ToArray();
    ASSERT_EQ(items->Length(), 3);
    EXPECT_EQ(Unboxed((*items)[0]), 3);

    // Peek leaves the item in place, so the Pop after it returns the same 3.
    EXPECT_EQ(Unboxed(stack->Peek()), 3);
    EXPECT_EQ(Unboxed(stack->Pop()), 3);
    // Null here is a stored item being returned. An empty stack throws instead, as the last line
    // checks.
    EXPECT_EQ(stack->Pop(), nullptr);
    EXPECT_EQ(Unboxed(stack->Pop()), 1);
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_THROW(stack->Pop(), System::InvalidOperationException);
}

TEST(StackTest, ChangingTheStackDuringAWalkThrows) {
    Ref<Stack> stack = MakeRef<Stack>();
    stack->Push(Boxed(1));
    stack->Push(Boxed(2));
    // The walk starts at the top, so the push happens on the first item, 2, and the walk must fail
    // before it finishes.
    EXPECT_THROW(
        {
            for (const Ref<System::Object>& item : *stack)
                if (Unboxed(item) == 2)
                    stack->Push(Boxed(4));
        },
        System::InvalidOperationException);
    stack->Clear();
    EXPECT_EQ(stack->begin(), stack->end());
}

TEST(ListTest, GrowsLikeTheRuntimeAndChecksIndexes) {
    Ref<List<int32_t>> list = MakeRef<List<int32_t>>();
    // A new list has no room at all. The first Add makes it 4, and the fifth item doubles it to 8.
    EXPECT_EQ(list->Capacity(), 0);
    list->Add(1);
    EXPECT_EQ(list->Capacity(), 4);
    for (int32_t i = 2; i <= 5; ++i)
        list->Add(i);
    EXPECT_EQ(list->Capacity(), 8);
    EXPECT_EQ(list->Count(), 5);
    EXPECT_THROW((*list)[5], System::ArgumentOutOfRangeException);
    EXPECT_THROW((*list)[-1], System::ArgumentOutOfRangeException);
    EXPECT_THROW(list->Insert(6, 0), System::ArgumentOutOfRangeException);
    // Start and count are both in range by themselves, but 3 + 3 runs past the five items, which
    // is a different error from a bad index.
    EXPECT_THROW(list->RemoveRange(3, 3), System::ArgumentException);
    // The capacity may not drop below the five items held.
    EXPECT_THROW(list->set_Capacity(4), System::ArgumentOutOfRangeException);

    // The refused calls above must have left 1 to 5 untouched. Insert gives 0 to 5, RemoveAt drops
    // the 5, Remove drops the 3, and removing even values leaves 1.
    list->Insert(0, 0);
    list->RemoveAt(5);
    EXPECT_TRUE(list->Remove(3));
    EXPECT_FALSE(list->Remove(42));
    EXPECT_EQ(list->RemoveAll([](int32_t v) { return v % 2 == 0; }), 3); // 0, 2 and 4
    std::vector<int32_t> rest(list->begin(), list->end());
    EXPECT_EQ(rest, (std::vector<int32_t>{1}));
}

TEST(ListTest, ChangingTheListDuringAWalkThrows) {
    Ref<List<String>> list = MakeRef<List<String>>(std::initializer_list<String>{u"a", u"b", u"c"});
    EXPECT_THROW(
        {
            for (const String& item : *list)
                if (item == String(u"a"))
                    list->Add(u"d");
        },
        System::InvalidOperationException);
    // The Add itself took effect once, on the first item. It is the walk that fails, not the
    // change.
    EXPECT_EQ(list->Count(), 4);
    // No match gives a default String rather than an error.
    EXPECT_EQ(list->Find([](const String& s) { return s == String(u"z"); }), String());
    EXPECT_EQ(list->IndexOf(u"c"), 2);
    // The arguments are swapped, so the sort is descending and the added d comes first.
    list->Sort([](const String& a, const String& b) { return String::CompareOrdinal(b, a); });
    EXPECT_EQ((*list)[0], String(u"d"));
    EXPECT_EQ(list->ToArray()->Length(), 4);
}

TEST(ListTest, RemovedSlotsReleaseTheirReferences) {
    Ref<System::Object> object = MakeRef<System::Object>();
    Ref<List<Ref<System::Object>>> list = MakeRef<List<Ref<System::Object>>>();
    list->Add(object);
    list->Add(object);
    // One reference is the local variable and two are list slots.
    EXPECT_EQ(object->GetRefCount(), 3);
    list->RemoveAt(1);
    list->Clear();
    // A removed slot that still held its old reference would leave the count above 1 and keep the
    // object alive.
    EXPECT_EQ(object->GetRefCount(), 1);
}

TEST(DictionaryTest, EnumerationReusesTheLastFreedSlotFirst) {
    Dictionary<String, int32_t> table;
    for (const char16_t* key : {u"a", u"b", u"c", u"d", u"e"})
        table.Add(key, 0);
    // Slots 0 to 4 hold a to e. Removing b and then d makes slot 3 the last freed, so x goes there
    // and y goes to slot 1. Swapping the two removals would swap x and y in the result.
    table.Remove(u"b");
    table.Remove(u"d");
    table.Add(u"x", 1); // takes d's slot, freed last
    table.Add(u"y", 2); // then b's
    table.Add(u"z", 3); // then a new slot at the end
    EXPECT_EQ(KeysInOrder(table),
              (std::vector<String>{u"a", u"y", u"c", u"x", u"e", u"z"}));
    EXPECT_EQ(table.Count(), 6);
}

TEST(DictionaryTest, GrowingKeepsTheOrderAndLookupsWork) {
    Dictionary<int32_t, int32_t> table;
    std::vector<int32_t> expected;
    // Keys that collide in small tables, in a scrambled order.
    for (int32_t i = 0; i < 200; ++i) {
        // 211 is prime, so 200 successive values of i give 200 different keys, from -100 up to at
        // most 110. A repeated key would replace a value and break the comparison with expected.
        const int32_t key = (i * 37) % 211 - 100;
        table[key] = i;
        expected.push_back(key);
    }
    EXPECT_EQ(KeysInOrder(table), expected);
    // Each key must still find its own value after the table has grown several times.
    for (int32_t i = 0; i < 200; ++i)
        EXPECT_EQ(int32_t(table[expected[size_t(i)]]), i);
    EXPECT_TRUE(table.Remove(expected[10]));
    EXPECT_FALSE(table.ContainsKey(expected[10]));
    // Removing a key that is gone reports false and does not throw.
    EXPECT_FALSE(table.Remove(expected[10]));
}

TEST(DictionaryTest, ErrorsAreTheRuntimes) {
    Dictionary<String, Ref<System::Object>> table;
    // A null value is allowed. Only a null key is refused.
    table.Add(u"k", nullptr);
    EXPECT_THROW(table.Add(u"k", nullptr), System::ArgumentException);
    EXPECT_THROW(table.Add(String(), nullptr), System::ArgumentNullException);
    EXPECT_THROW(table.ContainsKey(String()), System::ArgumentNullException);
    EXPECT_THROW(table.get_Item(u"missing"), System::KeyNotFoundException);
    // Starts as a real object, so the null check after the failed lookup proves that the output
    // was reset.
    Ref<System::Object> out = MakeRef<System::Object>();
    EXPECT_FALSE(table.TryGetValue(u"missing", out));
    EXPECT_EQ(out, nullptr);
    table[u"k"] = MakeRef<System::Object>(); // replacing is allowed through the indexer
    // The table has a single entry, so the walk has to throw after the removal instead of simply
    // reaching its end.
    EXPECT_THROW(
        {
            for (const auto& pair : table)
                table.Remove(pair.Key);
        },
        System::InvalidOperationException);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    // The table must take new entries after Clear, with nothing left of the old order.
    table.Add(u"again", nullptr);
    EXPECT_EQ(KeysInOrder(table), std::vector<String>{u"again"});
}

} // namespace
