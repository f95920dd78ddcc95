/*
 * Pins the byte layout of the binary transfers and the way the reader deals with short, corrupt or
 * redirected input, and checks the registry of former field names. Many tests put one field in a
 * small struct whose Transfer template serves both directions, pass it through WriteValueToBuffer
 * and ReadValueFromBuffer, and compare bytes or values. Others set up the cached reader or writer
 * directly to look at positions, resource images or a failing sink. The reference converter and
 * the rename registry are global, so the tests that replace them restore them afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/CacheWriterBase.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/PersistentReferences.h"
#include "engine/serialize/ResourceImage.h"
#include "engine/serialize/TransferUtility.h"
#include "tests/support/LogCapture.h"
#include "tests/engine/serialize/SerializeTestTypes.h"

namespace {

// The braces pick the iterator pair constructor, since pointers do not convert to uint8_t. The
// result is a copy that gtest can compare and print.
std::vector<uint8_t> Bytes(const DynamicArray<uint8_t>& buffer) { return {buffer.data(), buffer.data() + buffer.size()}; }

// Returns void because ASSERT_EQ needs that; a failed assertion leaves this helper only, not the
// calling test.
void SetBytes(DynamicArray<uint8_t>& buffer, const std::vector<uint8_t>& bytes) {
    buffer.resize(bytes.size());
    ASSERT_EQ(buffer.size(), bytes.size());
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty())
        std::memcpy(buffer.data(), bytes.data(), bytes.size());
}

// Takes a non-const reference because one Transfer method both reads and writes its fields.
template <class T> std::vector<uint8_t> Write(T& value, int32_t flags = 0) {
    DynamicArray<uint8_t> buffer;
    EXPECT_TRUE(WriteValueToBuffer(value, buffer, flags));
    return Bytes(buffer);
}

// One field in a struct of its own, so the tests see what a single transfer writes.
template <class T> struct Holder {
    // Value initialization makes numbers start at zero, so a field that is never read has a known
    // value.
    T value{};
    static const char* GetTypeString() { return "Holder"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TRANSFER(value);
        if (alignAfter)
            transfer.Align();
    }
    // Steers the transfer but is not written itself, so the bytes do not tell a reader whether
    // padding follows.
    bool alignAfter = false;
};

// Holds a raw block as count, bytes and padding, followed by a marker. With readIntoNull the
// reader gets no storage for the bytes and must pass over them.
struct TypelessHolder {
    std::vector<uint8_t> data;
    bool readIntoNull = false;

    static const char* GetTypeString() { return "TypelessHolder"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        // When writing this is the count to store; when reading it is replaced by the stored
        // count.
        uint32_t size = static_cast<uint32_t>(data.size());
        transfer.TransferTypeless(&size, "image data");
        // The storage must have its final size before its address is passed on, because the reader
        // copies straight into it.
        if (transfer.IsReading())
            data.resize(size);
        transfer.TransferTypelessData(size, readIntoNull ? nullptr : data.data());
        // The marker follows the block directly, so it comes back intact only if the block and its
        // padding left the position on the right byte.
        int32_t tail = 0x55667788;
        transfer.Transfer(tail, "tail");
        tailSeen = tail;
    }
    int32_t tailSeen = 0;
};

// The fields are ordered to fall on offsets 0, 1, 3 and 4 in the stream, 12 bytes in all. In
// memory the compiler would place s on an even address, so a plain copy of the struct would give
// other bytes.
struct Packed {
    bool b = true;
    uint16_t s = 0x1234;
    uint8_t c = 0xAB;
    double d = 1.0;
    static const char* GetTypeString() { return "Packed"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TRANSFER(b);
        TRANSFER(s);
        TRANSFER(c);
        TRANSFER(d);
    }
};

} // namespace

TEST(BinaryTransfer, EveryFieldRoundTrips) {
    EveryField original = MakeEveryField();
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteValueToBuffer(original, buffer));
    // The multiple of four comes from EveryField's own fields, not from the writer: a lone array
    // of three bytes gives seven bytes in a later test.
    EXPECT_EQ(buffer.size() % 4, 0u);
    EveryField copy;
    ASSERT_TRUE(ReadValueFromBuffer(copy, buffer));
    EXPECT_TRUE(copy == original);

    // Reading into a value that held other data replaces every container's contents.
    EveryField dirty = MakeEveryField();
    // A reader that appended or merged would leave extra numbers, the key 77 or the ID 1000
    // behind, and the comparison would fail.
    dirty.m_Ints.assign(50, 9);
    dirty.m_Names[77] = "stale";
    dirty.m_Ids.insert(1000);
    ASSERT_TRUE(ReadValueFromBuffer(dirty, buffer));
    EXPECT_TRUE(dirty == original);
}

TEST(BinaryTransfer, BasicValuesAreRawLittleEndianWithoutPadding) {
    Packed packed;
    // The two bytes of 0x1234 come low byte first, and the last eight are 1.0, whose bit pattern
    // is 0x3FF0000000000000.
    const std::vector<uint8_t> expected = {0x01, 0x34, 0x12, 0xAB, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    EXPECT_EQ(Write(packed), expected);
}

TEST(BinaryTransfer, StringsAreCountedAndAlignedAfterThemselves) {
    // In "hello" the four count bytes and five characters end at 9, and three zeros bring the
    // position to 12. "abcd" ends at 8 and needs none.
    struct Case {
        std::string text;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"", {0, 0, 0, 0}},
        {"abcd", {4, 0, 0, 0, 'a', 'b', 'c', 'd'}},
        {"hello", {5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o', 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Holder<std::string> holder;
        holder.value = c.text;
        holder.alignAfter = true; // a body's Align after an aligned string adds nothing
        EXPECT_EQ(Write(holder), c.bytes) << c.text;
        DynamicArray<uint8_t> buffer;
        SetBytes(buffer, c.bytes);
        Holder<std::string> back;
        // The old text shows that reading an empty string clears the target instead of leaving it
        // alone.
        back.value = "previous";
        ASSERT_TRUE(ReadValueFromBuffer(back, buffer));
        EXPECT_EQ(back.value, c.text);
    }
}

TEST(BinaryTransfer, AlignAtAlignedPositionWritesNothingAndByteArraysAreNotAlignedByThemselves) {
    // The count and three elements end at 7. Unlike a string, the array leaves the padding to its
    // body, so only an explicit Align adds the one zero that reaches 8.
    Holder<std::vector<uint8_t>> bytes;
    bytes.value = {9, 8, 7};
    EXPECT_EQ(Write(bytes), (std::vector<uint8_t>{3, 0, 0, 0, 9, 8, 7}));
    bytes.alignAfter = true;
    EXPECT_EQ(Write(bytes), (std::vector<uint8_t>{3, 0, 0, 0, 9, 8, 7, 0}));
    Holder<int32_t> aligned;
    aligned.alignAfter = true;
    EXPECT_EQ(Write(aligned).size(), 4u);
}

TEST(BinaryTransfer, ReferencesWithoutFileFlagAreInstanceIDAndZero) {
    Holder<MeshRef> null;
    EXPECT_EQ(Write(null), std::vector<uint8_t>(8, 0));
    Holder<MeshRef> ref;
    ref.value.instanceID = -1234;
    const std::vector<uint8_t> bytes = Write(ref);
    // Asserted because the copy below takes eight bytes from the vector.
    ASSERT_EQ(bytes.size(), 8u);
    int32_t stored[2];
    std::memcpy(stored, bytes.data(), 8);
    EXPECT_EQ(stored[0], -1234);
    EXPECT_EQ(stored[1], 0);

    // The second word is dropped on the way in.
    DynamicArray<uint8_t> buffer;
    SetBytes(buffer, {0x10, 0, 0, 0, 0x99, 0x99, 0x99, 0x99});
    Holder<MeshRef> back;
    // Getting 16 back from 0x10 shows that the nonzero second word neither changes the ID nor
    // makes the read fail.
    ASSERT_TRUE(ReadValueFromBuffer(back, buffer));
    EXPECT_EQ(back.value.instanceID, 16);
}

namespace {
// Maps instance ID n to (file 1, path n / 2) and back.
class HalvingConverter : public PersistentReferenceConverter {
public:
    // The division drops the lowest bit, so only even IDs survive the way back: 20000 gives 10000
    // and then 20000 again, while 7 would give 3 and then 6.
    FileAndPathID InstanceIDToFileAndPathID(int32_t instanceID) override {
        FileAndPathID id;
        // File 0 stands for the null reference, which the reverse mapping turns back into ID 0.
        id.fileID = instanceID == 0 ? 0 : 1;
        id.pathID = instanceID / 2;
        return id;
    }
    int32_t FileAndPathIDToInstanceID(FileAndPathID id) override { return id.fileID == 1 ? id.pathID * 2 : 0; }
};
} // namespace

TEST(BinaryTransfer, ReferencesWithFileFlagGoThroughTheConverter) {
    Holder<MeshRef> ref;
    ref.value.instanceID = 20000;
    {
        LogCapture log;
        // Relies on no converter being set at this point. The write still succeeds, but the
        // reference is lost and only the log tells of it.
        const std::vector<uint8_t> unconverted = Write(ref, kReadWriteFromSerializedFile);
        EXPECT_EQ(unconverted, std::vector<uint8_t>(8, 0)) << "no persistent manager: a null reference";
        EXPECT_TRUE(log.Contains("without a persistent manager"));
    }
    HalvingConverter converter;
    // The global pointer refers to a local object, so it must be reset before this test returns.
    SetPersistentReferenceConverter(&converter);
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteValueToBuffer(ref, buffer, kReadWriteFromSerializedFile));
    int32_t stored[2];
    // With the flag set, the two words are the file ID and the path ID: 1 and 20000 / 2 = 10000.
    std::memcpy(stored, buffer.data(), 8);
    EXPECT_EQ(stored[0], 1);
    EXPECT_EQ(stored[1], 10000);
    Holder<MeshRef> back;
    ASSERT_TRUE(ReadValueFromBuffer(back, buffer, kReadWriteFromSerializedFile));
    // Reset only after the last flagged transfer, because reading needs the converter as well.
    SetPersistentReferenceConverter(nullptr);
    EXPECT_EQ(back.value.instanceID, 20000);
}

TEST(BinaryTransfer, TypelessBlocksAreCountBytesAndPadding) {
    TypelessHolder empty;
    // A zero count is followed by no bytes and no padding, so the marker starts at offset 4.
    EXPECT_EQ(Write(empty), (std::vector<uint8_t>{0, 0, 0, 0, 0x88, 0x77, 0x66, 0x55}));

    TypelessHolder five;
    five.data = {1, 2, 3, 4, 5};
    const std::vector<uint8_t> bytes = Write(five);
    // Four count bytes and five data bytes end at 9; padding moves the marker to 12, for 16 bytes
    // in total.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0x88, 0x77, 0x66, 0x55}));

    DynamicArray<uint8_t> buffer;
    SetBytes(buffer, bytes);
    TypelessHolder back;
    ASSERT_TRUE(ReadValueFromBuffer(back, buffer));
    EXPECT_EQ(back.data, five.data);
    EXPECT_EQ(back.tailSeen, 0x55667788);

    // Null storage skips the bytes and still aligns.
    TypelessHolder skipping;
    skipping.readIntoNull = true;
    ASSERT_TRUE(ReadValueFromBuffer(skipping, buffer));
    EXPECT_EQ(skipping.tailSeen, 0x55667788);
}

TEST(BinaryTransfer, TruncatedInputIsReportedAndGivesDefaults) {
    EveryField original = MakeEveryField();
    DynamicArray<uint8_t> full;
    ASSERT_TRUE(WriteValueToBuffer(original, full));
    const std::vector<uint8_t> bytes = Bytes(full);
    // Every cut must fail cleanly, never crash or read outside the buffer.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        // Steps of three make the cuts 0, 3, 6, 9 and so on, so they fall inside four-byte words
        // as well as between them.
        DynamicArray<uint8_t> truncated;
        SetBytes(truncated, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
        EveryField back;
        // A new capture for each cut makes every failure log its own error.
        LogCapture log;
        EXPECT_FALSE(ReadValueFromBuffer(back, truncated)) << cut;
        EXPECT_TRUE(log.Contains("Error while reading serialized data.")) << cut;
    }
}

TEST(BinaryTransfer, TrailingBytesAreNotAnError) {
    Holder<int32_t> value;
    value.value = 77;
    DynamicArray<uint8_t> buffer;
    // The int takes the first four bytes and the other four are never read, yet the read succeeds
    // and logs no error.
    SetBytes(buffer, {77, 0, 0, 0, 1, 2, 3, 4});
    LogCapture log;
    EXPECT_TRUE(ReadValueFromBuffer(value, buffer));
    EXPECT_FALSE(log.Contains("Error"));
}

TEST(BinaryTransfer, CorruptCountsAreRefusedBeforeAllocation) {
    // The counts are 2147483647, -1 and 2, each with only four bytes left behind it. Whether 2 is
    // too many depends on the element: two ints need eight bytes, but two characters fit.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"huge", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4}},
        {"negative", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}},
        {"one too many", {2, 0, 0, 0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        DynamicArray<uint8_t> buffer;
        SetBytes(buffer, c.bytes);
        {
            Holder<std::vector<int32_t>> ints;
            LogCapture log;
            EXPECT_FALSE(ReadValueFromBuffer(ints, buffer)) << c.what;
            EXPECT_TRUE(ints.value.empty()) << c.what;
            EXPECT_TRUE(log.Contains("is corrupted!")) << c.what;
        }
        {
            Holder<std::string> text;
            text.value = "old";
            LogCapture log;
            // Only the count of 2 can be read as a string, since its two characters lie within the
            // four remaining bytes.
            EXPECT_EQ(ReadValueFromBuffer(text, buffer), std::string(c.what) == "one too many") << c.what;
            if (std::string(c.what) != "one too many") {
                // A refused count must also clear what the string held before.
                EXPECT_TRUE(text.value.empty()) << c.what;
            }
        }
        {
            // Each string needs at least its four count bytes, so even two of them cannot fit in
            // the four that remain.
            Holder<std::vector<std::string>> strings;
            LogCapture log;
            EXPECT_FALSE(ReadValueFromBuffer(strings, buffer)) << c.what;
        }
        {
            Holder<std::map<int32_t, std::string>> names;
            LogCapture log;
            EXPECT_FALSE(ReadValueFromBuffer(names, buffer)) << c.what;
            EXPECT_TRUE(names.value.empty()) << c.what;
        }
        {
            // Here the count of 2 is accepted: two bytes are read and the position is aligned to
            // 8, the end of the buffer. The read then fails on the marker, which is why the data
            // is required to be empty only for the other two cases.
            TypelessHolder typeless;
            LogCapture log;
            EXPECT_FALSE(ReadValueFromBuffer(typeless, buffer)) << c.what;
            if (std::string(c.what) != "one too many") {
                EXPECT_TRUE(typeless.data.empty()) << c.what;
            }
        }
    }
}

// The transfers' string operations move the length and the characters only; the padding after a string in a body
// comes from the string's serialize traits.
TEST(BinaryTransfer, StringOperationsAddNoPaddingAndBodiesAlignAfterThem) {
    std::string text = "hello";
    DynamicArray<uint8_t> bare, inBody;
    // The callback receives its target as a void pointer and casts it back, so the pointer passed
    // last must really be a std::string.
    ASSERT_TRUE(WriteToBufferWith(
        bare, 0, [](BinaryWriteTransfer& transfer, void* data) { transfer.TransferString(*static_cast<std::string*>(data)); },
        &text));
    ASSERT_TRUE(WriteToBufferWith(
        inBody, 0, [](BinaryWriteTransfer& transfer, void* data) { transfer.Transfer(*static_cast<std::string*>(data), "s"); },
        &text));
    EXPECT_EQ(bare.size(), 4u + 5u);
    EXPECT_EQ(inBody.size(), 4u + 5u + 3u);

    // Carries both the text and the position after it out of the callback.
    struct Read {
        std::string text;
        size_t end = 0;
    };
    for (bool body : {false, true}) {
        Read read;
        // The unary plus turns each lambda into a plain function pointer. Two lambdas never share
        // a type, so the conditional would otherwise have no common type.
        auto run = body ? +[](BinaryReadTransfer& transfer, void* data) {
            auto* r = static_cast<Read*>(data);
            transfer.Transfer(r->text, "s");
            r->end = transfer.GetCachedReader().GetAbsolutePosition();
        }
                        : +[](BinaryReadTransfer& transfer, void* data) {
                              auto* r = static_cast<Read*>(data);
                              transfer.TransferString(r->text);
                              r->end = transfer.GetCachedReader().GetAbsolutePosition();
                          };
        // Both reads use the padded buffer, so the difference in the end position, 12 against 9,
        // comes from the reader alone.
        ASSERT_TRUE(ReadFromBufferWith(inBody, 0, run, &read));
        EXPECT_EQ(read.text, "hello");
        EXPECT_EQ(read.end, body ? 12u : 9u);
    }
}

TEST(BinaryTransfer, BoolBytesOtherThanOneReadAsTrue) {
    DynamicArray<uint8_t> buffer;
    SetBytes(buffer, {0x5A});
    Holder<bool> flag;
    ASSERT_TRUE(ReadValueFromBuffer(flag, buffer));
    // The byte itself is inspected because a bool holding 0x5A could still pass as true in a
    // comparison; the reader has to store exactly 1.
    uint8_t raw;
    std::memcpy(&raw, &flag.value, 1);
    EXPECT_EQ(raw, 1);
}

TEST(BinaryTransfer, ArraysFromAResourceImage) {
    // A writable array, because mkstemp replaces the X characters with the name it chose.
    char path[] = "/tmp/tavro_image_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // The bytes run from 100 to 163, all different, so a span taken at the wrong offset shows up
    // in the comparison.
    std::vector<uint8_t> image(64);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(100 + i);
    ASSERT_EQ(write(fd, image.data(), image.size()), 64);
    close(fd);
    ResourceImage resource(path, false);
    // The file name can go once the image is built; the cases below still get their bytes from the
    // image.
    unlink(path);
    // One entry per kind of image, with only the one that kResourceImage selects filled in.
    ResourceImage* images[kResourceImageCount] = {nullptr, &resource, nullptr};

    // With an active image, the stream holds a count and an offset into the image instead of the
    // elements. 8 bytes at 56 end exactly at 64 and fit, 9 end at 65 and do not; a huge count and
    // a negative offset are refused too.
    struct Case {
        int32_t count, offset;
        bool fits;
    } cases[] = {{4, 8, true}, {8, 56, true}, {9, 56, false}, {0x40000000, 0, false}, {2, -4, false}};
    for (const Case& c : cases) {
        DynamicArray<uint8_t> buffer;
        std::vector<uint8_t> bytes(8);
        std::memcpy(bytes.data(), &c.count, 4);
        std::memcpy(bytes.data() + 4, &c.offset, 4);
        SetBytes(buffer, bytes);
        MemoryCacheReader cache(buffer);
        BinaryReadTransfer transfer;
        transfer.GetCachedReader().InitRead(cache, 0, buffer.size());
        transfer.GetCachedReader().SetResourceImages(images);
        transfer.GetCachedReader().SetActiveResourceImage(kResourceImage);
        // Starts with one element, so a refused span must clear the array and not just leave it
        // unchanged.
        std::vector<uint8_t> data{1};
        LogCapture log;
        transfer.Transfer(data, "image data");
        // The selection lasts for one transfer only, so it has to be made again before the next
        // array that lives in an image.
        EXPECT_EQ(transfer.GetCachedReader().GetActiveResourceImage(), nullptr);
        // Both words are consumed whether or not the span fits, which keeps the fields that follow
        // in step.
        EXPECT_EQ(transfer.GetCachedReader().End(), 8u);
        if (c.fits) {
            EXPECT_EQ(data, std::vector<uint8_t>(image.begin() + c.offset, image.begin() + c.offset + c.count));
        } else {
            EXPECT_TRUE(data.empty()) << c.count << "@" << c.offset;
        }

        // A string is never taken from an image: its two values are read, the span is asked of the image (so a span
        // the image does not hold is reported), the image is cleared and the string stays as it is.
        MemoryCacheReader stringCache(buffer);
        BinaryReadTransfer stringTransfer;
        stringTransfer.GetCachedReader().InitRead(stringCache, 0, buffer.size());
        stringTransfer.GetCachedReader().SetResourceImages(images);
        stringTransfer.GetCachedReader().SetActiveResourceImage(kResourceImage);
        std::string text = "kept";
        LogCapture stringLog;
        stringTransfer.Transfer(text, "image text");
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(stringTransfer.GetCachedReader().GetActiveResourceImage(), nullptr);
        EXPECT_EQ(stringTransfer.GetCachedReader().End(), 8u);
        // The log is empty exactly when the span fits: 4 at 8 is silent, 9 at 56 is reported.
        EXPECT_EQ(stringLog.Text().empty(), c.fits) << c.count << "@" << c.offset << ": " << stringLog.Text();
    }

    // An image that was never loaded is reported by the string read too.
    ResourceImage streamOnly(path, true);
    ResourceImage* unloaded[kResourceImageCount] = {nullptr, &streamOnly, nullptr};
    DynamicArray<uint8_t> buffer;
    // Count and offset are both zero, so the message must come from the image not being loaded and
    // not from a span out of range.
    SetBytes(buffer, std::vector<uint8_t>(8, 0));
    MemoryCacheReader cache(buffer);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(cache, 0, buffer.size());
    transfer.GetCachedReader().SetResourceImages(unloaded);
    transfer.GetCachedReader().SetActiveResourceImage(kResourceImage);
    std::string text = "kept";
    LogCapture log;
    transfer.Transfer(text, "image text");
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(transfer.GetCachedReader().End(), 8u);
    EXPECT_TRUE(log.Contains("Resource image for 'MemoryStream' couldn't be loaded!")) << log.Text();
}

TEST(BinaryTransfer, WriteFailsWhenTheSinkRefusesABlock) {
    // Hands out one block of 16 bytes and answers every other index with a null range, which is
    // how a sink refuses a block.
    class RefusingSink : public CacheWriterBase {
    public:
        // Succeeds, so the failure under test can come only from the refused block.
        bool SetLength(size_t) override { return true; }
        void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) override {
            if (index == 0) {
                *begin = m_Block;
                *end = m_Block + sizeof(m_Block);
            } else {
                *begin = *end = nullptr;
            }
        }
        void UnlockCacheBlock(size_t) override {}
        size_t GetCacheSize() const override { return sizeof(m_Block); }
        size_t GetFileLength() const override { return 0; }

    private:
        uint8_t m_Block[16];
    } sink;
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(sink);
    // The array takes 4 + 10 * 4 = 44 bytes. The first 16 fit in the only block and the remaining
    // 28 are dropped.
    std::vector<int32_t> ints(10, 3);
    LogCapture log;
    transfer.Transfer(ints, "ints");
    EXPECT_EQ(transfer.GetCachedWriter().GetPosition(), 44u) << "dropped bytes are still counted";
    // The transfer itself returns nothing, so the result of CompleteWriting is what tells a caller
    // that bytes were lost.
    EXPECT_FALSE(transfer.GetCachedWriter().CompleteWriting());
    EXPECT_TRUE(log.Contains("could not provide a block"));
}

TEST(FieldRenameRegistry, SameTripleTwiceKeepsOneFormerName) {
    RegisterEngineFieldRenames();
    // The engine's own renames already hold this triple, so the list below must still have one
    // entry.
    RegisterFieldRename("Camera", "is ortho graphic", "orthographic");
    const std::vector<const char*> camera = GetFormerFieldNames("Camera", "orthographic");
    ASSERT_EQ(camera.size(), 1u);
    EXPECT_STREQ(camera[0], "is ortho graphic");
    const std::vector<const char*> animation = GetFormerFieldNames("SkinnedMeshRenderer", "m_Mesh");
    ASSERT_EQ(animation.size(), 1u);
    EXPECT_STREQ(animation[0], "m_LodMesh");
    // Registered with b_old first, while a_old is expected first in the result: the names come
    // back sorted, not in order of registration.
    RegisterFieldRename("Test", "b_old", "now");
    RegisterFieldRename("Test", "a_old", "now");
    const std::vector<const char*> ordered = GetFormerFieldNames("Test", "now");
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_STREQ(ordered[0], "a_old");
    EXPECT_TRUE(GetFormerFieldNames("Camera", "m_FieldOfView").empty());
}

// The registry is made by the engine's start-up (order 0) and freed by its clean-up: no name survives a restart.
TEST(FieldRenameRegistry, LivesFromStartUpToCleanUp) {
    const RuntimeInitCleanupRegistry& startup = RuntimeInitCleanupRegistry::GetGlobal();
    bool registered = false;
    for (int i = 0; i < startup.GetCount(); ++i) {
        const RuntimeInitCleanupRegistry::Entry& entry = startup.GetEntry(i);
        // Order and both function pointers must match in a single entry; the |= keeps a hit when
        // later entries do not match.
        registered |= entry.order == 0 && entry.initialize == &CreateFieldRenameRegistry &&
                      entry.cleanup == &DestroyFieldRenameRegistry;
    }
    EXPECT_TRUE(registered);
    RegisterFieldRename("Test", "old", "now");
    DestroyFieldRenameRegistry();
    // A lookup with no registry in place gives an empty list instead of failing.
    EXPECT_TRUE(GetFormerFieldNames("Test", "now").empty());
    // The new registry starts empty, so the engine's renames have to be registered again below;
    // this also leaves a working registry for tests that run later.
    CreateFieldRenameRegistry();
    EXPECT_TRUE(GetFormerFieldNames("Test", "now").empty());
    RegisterEngineFieldRenames();
    EXPECT_EQ(GetFormerFieldNames("Camera", "orthographic").size(), 1u);
}

TEST(BinaryTransfer, CorruptedBytesNeverCrashOrOverAllocate) {
    EveryField original = MakeEveryField();
    DynamicArray<uint8_t> good;
    ASSERT_TRUE(WriteValueToBuffer(original, good));
    // Each byte in turn set to 0xFF (counts become huge or negative, lengths run past the end).
    for (size_t at = 0; at < good.size(); ++at) {
        // Each round starts from a fresh copy, so only one byte differs from the good data.
        DynamicArray<uint8_t> corrupt(good);
        corrupt[at] = 0xFF;
        EveryField back;
        LogCapture log;
        // The result is ignored on purpose: a changed byte inside a plain number still gives a
        // valid read, while one in a count may not.
        ReadValueFromBuffer(back, corrupt);
        // An int takes four bytes in the stream, and so does the count of each string, so neither
        // container can hold more than a quarter of the buffer's size. The text takes at least one
        // byte per character.
        EXPECT_LE(back.m_Ints.size(), corrupt.size() / 4) << at;
        EXPECT_LE(back.m_Text.size(), corrupt.size()) << at;
        EXPECT_LE(back.m_Strings.size(), corrupt.size() / 4) << at;
        EXPECT_LE(back.m_Points.size(), corrupt.size()) << at;
    }
}
