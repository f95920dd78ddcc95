/*
 * Checks how BlobWrite lays out a tree of structs in one byte array, where a pointer field holds
 * the distance from itself to its pointee. Leaf and Node describe themselves through Transfer, and
 * NodeInMemory mirrors Node's written form so that a finished blob can be cast and read in place.
 * The lower-level tests drive Push, BeginOffsetPtr and Pop by hand: a frame is opened before its
 * fields are written and popped before the final size is checked. The last test goes through
 * WriteBlobTree, whose result the caller has to free.
 */
#include "engine/serialize/BlobWrite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> Bytes(const DynamicArray<uint8_t>& blob) { return std::vector<uint8_t>(blob.begin(), blob.end()); }

// Copies the bytes out because a position in the blob need not suit an int32_t access. The value
// is read in host order, so the byte-swapped case below checks single bytes instead. The caller
// keeps at + 4 within the blob.
int32_t Int32At(const DynamicArray<uint8_t>& blob, size_t at) {
    int32_t value = 0;
    std::memcpy(&value, blob.data() + at, 4);
    return value;
}

// A leaf with two scalars: 8 bytes, 4-aligned.
struct Leaf {
    int32_t a = 0;
    int32_t b = 0;
    void Transfer(BlobWrite& writer) {
        writer.WriteValue(a);
        writer.WriteValue(b);
    }
};

// A node holding a pointer to a leaf and a pointer to an array of shorts, with a count, in the running engine's
// layout (offset pointers of 8 bytes).
struct Node {
    int32_t id = 0;
    Leaf* leaf = nullptr;
    std::vector<int16_t> values;

    // The sum is 28 and leaves no gap between the count at 16 and the array pointer at 20. The
    // size assertion below therefore holds only while OffsetPtr needs no more than 4-byte
    // alignment.
    static constexpr size_t kSize = 4 + 4 + 8 + 4 + 8; // id, padding, leaf pointer, count, array pointer
    void Transfer(BlobWrite& writer) {
        writer.WriteValue(id);
        // The id ends at 4, so this step moves the leaf pointer to 8. The array pointer gets no
        // such step and directly follows the count.
        writer.AlignTo(8);
        writer.TransferOffsetPtr(leaf, sizeof(Leaf), 4);
        writer.WriteValue(uint32_t(values.size()));
        // An empty vector may still return a non-null data(), so null is passed explicitly; the
        // node without values relies on this to read back a null pointer.
        writer.TransferOffsetPtrArray(values.empty() ? nullptr : values.data(), values.size());
    }
};

// The same node as the running engine reads it.
struct NodeInMemory {
    int32_t id;
    int32_t padding; // the writer aligns the pointer to 8
    OffsetPtr<Leaf> leaf;
    uint32_t count;
    OffsetPtr<int16_t> values;
};
static_assert(sizeof(NodeInMemory) == Node::kSize, "the in-memory node must match the written layout");

TEST(BlobWrite, PushPlacesElementsAtTheirAlignment) {
    DynamicArray<uint8_t> blob;
    // Five filler bytes leave the end of the blob unaligned: an 8-byte element aligned to 16 has
    // to start at 16 and end at 24, with the gap from 5 to 15 zeroed as well.
    blob.resize(5, 0xAA);
    BlobWrite writer(blob, 0, kBuildTargetRunningSystem);
    EXPECT_TRUE(writer.IsPushPending());
    writer.Push(8, nullptr, 16);
    EXPECT_FALSE(writer.IsPushPending());
    ASSERT_EQ(blob.size(), 24u);
    for (size_t i = 5; i < 24; ++i)
        EXPECT_EQ(blob[i], 0) << i;
    EXPECT_EQ(writer.GetPosition(), 16u);
    writer.Pop();
    EXPECT_EQ(writer.GetFrameDepth(), 0u);
}

TEST(BlobWrite, OffsetPointerWidthAndByteOrderByTarget) {
    struct Case {
        int32_t target;
        int32_t flags;
        size_t fieldBytes;
    };
    // The field ends at 8 or at 12 depending on its width. Both lie inside the 16-byte root, so
    // the leaf lands at 16 in all four cases and one set of expected positions serves them.
    const Case cases[] = {{kBuildTargetRunningSystem, 0, 8}, {9, 0, 4}, {19, 0, 8}, {9, kSwapEndianess, 4}};
    for (const Case& c : cases) {
        DynamicArray<uint8_t> blob;
        BlobWrite writer(blob, c.flags, c.target);
        writer.Push(16, nullptr, 16);
        writer.WriteValue(int32_t(1));
        Leaf leaf{7, 8};
        BlobWrite::OffsetPtrRecord record;
        writer.BeginOffsetPtr(true, &record, 4);
        EXPECT_EQ(writer.GetPosition(), 4 + c.fieldBytes) << c.target;
        writer.TransferStruct(leaf, sizeof(Leaf), 4);
        // One Pop is enough, since TransferStruct has already closed the leaf's own frame.
        writer.Pop();
        // The pointee starts at the end of the 16-byte root: distance 12 from the field at 4.
        EXPECT_EQ(record.pointerPosition, 4u);
        EXPECT_EQ(record.targetPosition, 16u);
        EXPECT_EQ(blob.size(), 24u);
        if (c.flags & kSwapEndianess) {
            // Swapped values have their lowest byte last: the 1 at 0 shows in byte 3, the distance
            // 12 at 4 in byte 7, and the leaf's 7 at 16 in byte 19.
            EXPECT_EQ(Bytes(blob)[0], 0);
            EXPECT_EQ(Bytes(blob)[3], 1);
            EXPECT_EQ(Bytes(blob)[7], 12);
            EXPECT_EQ(Bytes(blob)[19], 7);
        } else {
            EXPECT_EQ(Int32At(blob, 0), 1);
            EXPECT_EQ(Int32At(blob, 4), 12);
            EXPECT_EQ(Int32At(blob, 8), 0) << "second word of a wide or running-engine field, or the root's rest";
            EXPECT_EQ(Int32At(blob, 16), 7);
        }
    }
}

TEST(BlobWrite, NullPointerWritesZeroAndPushesNothing) {
    DynamicArray<uint8_t> blob;
    BlobWrite writer(blob, 0, 9);
    writer.SetReduceCopies(true);
    writer.Push(8, nullptr, 4);
    BlobWrite::OffsetPtrRecord record;
    // A value other than kNullRecord, so that the check below proves BeginOffsetPtr resets the
    // record for a null pointer.
    record.pointerPosition = 1;
    writer.BeginOffsetPtr(false, &record, 4);
    EXPECT_FALSE(writer.IsPushPending());
    EXPECT_EQ(record.pointerPosition, BlobWrite::kNullRecord);
    EXPECT_EQ(record.targetPosition, BlobWrite::kNullRecord);
    // With reduction switched on, a null record must pass through without moving anything; the
    // blob keeps the root's 8 bytes.
    writer.ReduceCopy(record, 4);
    writer.Pop();
    EXPECT_EQ(blob.size(), 8u);
    EXPECT_EQ(Int32At(blob, 0), 0);
}

TEST(BlobWrite, ReduceCopiesPointsBackAtAnEarlierIdenticalRun) {
    for (bool reduce : {false, true}) {
        DynamicArray<uint8_t> blob;
        BlobWrite writer(blob, 0, 9);
        writer.SetReduceCopies(reduce);
        Leaf first{3, 4};
        Leaf same{3, 4};
        // The root is two 4-byte pointers. Without reduction the second leaf lands at 16, 12 bytes
        // from its field at 4; with it the field points back at 8 and the copy is dropped from the
        // end.
        writer.Push(8, nullptr, 4);
        writer.TransferOffsetPtr(&first, sizeof(Leaf), 4); // lands at 8
        writer.TransferOffsetPtr(&same, sizeof(Leaf), 4);  // identical to the bytes at 8
        writer.Pop();
        if (reduce) {
            EXPECT_EQ(blob.size(), 16u);
            EXPECT_EQ(Int32At(blob, 4), 8 - 4);
        } else {
            EXPECT_EQ(blob.size(), 24u);
            EXPECT_EQ(Int32At(blob, 4), 16 - 4);
        }
        EXPECT_EQ(Int32At(blob, 0), 8);
    }
    // A duplicate of an earlier run that is not itself a pointee: the distance turns negative.
    DynamicArray<uint8_t> blob;
    BlobWrite writer(blob, 0, 9);
    writer.SetReduceCopies(true);
    Leaf copy{0, 0};
    // The two zeros fill bytes 0 to 7 and equal the leaf's 8 bytes, so the pointer at 8 gets 0 - 8
    // = -8 and the blob shrinks back to the root's 16 bytes.
    writer.Push(16, nullptr, 4);
    writer.AlignTo(4);
    writer.WriteValue(int32_t(0));
    writer.WriteValue(int32_t(0));
    writer.TransferOffsetPtr(&copy, sizeof(Leaf), 4); // pointer at 8; the zeros at 0 match
    writer.Pop();
    EXPECT_EQ(blob.size(), 16u);
    EXPECT_EQ(Int32At(blob, 8), -8);
}

TEST(BlobWrite, APointerThatIsItselfAPointeeOrTheRootStartsItsOwnElement) {
    const int16_t values[] = {5, 6};
    {
        // Root holding a pointer to a pointer to two shorts.
        DynamicArray<uint8_t> blob;
        BlobWrite writer(blob, 0, 9);
        writer.Push(8, nullptr, 4);
        writer.WriteValue(int32_t(1));
        BlobWrite::OffsetPtrRecord record;
        // This leaves a push pending, which the array transfer takes up: the inner pointer becomes
        // an element of its own at 8 instead of continuing in the root.
        writer.BeginOffsetPtr(true, &record, 4);
        writer.TransferOffsetPtrArray(values, 2);
        writer.Pop();
        EXPECT_EQ(writer.GetFrameDepth(), 0u);
        ASSERT_EQ(blob.size(), 16u);
        EXPECT_EQ(Int32At(blob, 4), 8 - 4) << "outer pointer to the inner one at 8";
        EXPECT_EQ(Int32At(blob, 8), 12 - 8) << "inner pointer at its target, pointing at the shorts";
        EXPECT_EQ(Int32At(blob, 12), 5 | (6 << 16));
    }
    {
        // A root that is a pointer.
        DynamicArray<uint8_t> blob;
        BlobWrite writer(blob, 0, 9);
        Leaf leaf{3, 4};
        // No Push comes first. A fresh writer has one pending, so the pointer itself opens the
        // 4-byte root and closes it again, and the leaf follows at 4.
        writer.TransferOffsetPtr(&leaf, sizeof(Leaf), 4);
        EXPECT_EQ(writer.GetFrameDepth(), 0u);
        ASSERT_EQ(blob.size(), 12u);
        EXPECT_EQ(Int32At(blob, 0), 4);
        EXPECT_EQ(Int32At(blob, 4), 3);
        EXPECT_EQ(Int32At(blob, 8), 4);
    }
}

TEST(BlobWrite, AWholeTreeIsUsableInPlace) {
    Leaf leaf{11, 22};
    Node root;
    root.id = 5;
    root.leaf = &leaf;
    root.values = {-1, 2, 300};
    size_t size = 0;
    auto* node = static_cast<NodeInMemory*>(WriteBlobTree(root, Node::kSize, kMemDefault, &size));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(node) % 16, 0u);
    // 28 + 8 + 6 = 42 bytes: the leaf starts at 28, the three shorts at 36, and no padding is
    // added at the end.
    EXPECT_EQ(size, Node::kSize + 8u + 6u);
    EXPECT_EQ(node->id, 5);
    ASSERT_NE(node->leaf.Get(), nullptr);
    EXPECT_EQ(node->leaf->a, 11);
    EXPECT_EQ(node->leaf->b, 22);
    ASSERT_EQ(node->count, 3u);
    EXPECT_EQ(node->values[0], -1);
    EXPECT_EQ(node->values[2], 300);
    TAVRO_FREE(kMemDefault, node);

    Node empty;
    auto* lone = static_cast<NodeInMemory*>(WriteBlobTree(empty, Node::kSize, kMemDefault, &size));
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(size, Node::kSize);
    EXPECT_TRUE(lone->leaf.IsNull());
    EXPECT_TRUE(lone->values.IsNull());
    TAVRO_FREE(kMemDefault, lone);
}

} // namespace
