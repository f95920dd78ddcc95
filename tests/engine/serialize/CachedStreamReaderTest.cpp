/*
 * Checks the cached stream reader and writer together with the block caches beneath them, in
 * memory and on disk. A reader is bound to a window of a cache by InitRead, keeps a cursor inside
 * a locked block, and returns its final position from End. A writer is bound by InitWrite and has
 * to finish with CompleteWriting before the length of its storage is final. The tests use sources
 * with predictable bytes, so a position can be turned into the expected value. Most interest lies
 * at the edges: block borders, window ends, empty or missing sources, and lent storage.
 */
#include "engine/serialize/CachedStreamReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <unistd.h>
#include <vector>

#include "engine/core/files/PathNames.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/serialize/BlockMemoryCacheWriter.h"
#include "engine/serialize/CacheReaderBase.h"
#include "engine/serialize/CachedStreamWriter.h"
#include "engine/serialize/FileCacherRead.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/MemoryCacherReadBlocks.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/ResourceImage.h"
#include "tests/support/LogCapture.h"

namespace {

// Moves on by one character after a hit, so overlapping matches would be counted as well.
size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A buffer holding 0, 1, 2, ... (mod 256).
void FillCounting(DynamicArray<uint8_t>& buffer, size_t size) {
    buffer.resize(size);
    // A failed ASSERT leaves just this helper, not the test that called it, and it compiles here
    // because the function returns void.
    ASSERT_EQ(buffer.size(), size);
    for (size_t i = 0; i < size; ++i)
        buffer.data()[i] = static_cast<uint8_t>(i);
}

// A temporary file with counting bytes, removed at the end of the test.
class TempFile {
public:
    explicit TempFile(size_t size) {
        // mkstemp replaces the X's in place, so the name has to be a writable array and the path
        // is taken from it after the call.
        char name[] = "/tmp/tavro_cacher_XXXXXX";
        const int fd = mkstemp(name);
        m_Path = name;
        std::vector<uint8_t> bytes(size);
        // Byte i holds i * 7 modulo 256: byte 10 is 70, and byte 100 is 700 - 512 = 188. The file
        // tests compute their expected values with the same formula.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>(i * 7);
        if (fd >= 0) {
            EXPECT_EQ(write(fd, bytes.data(), size), static_cast<ssize_t>(size));
            close(fd);
        }
    }
    ~TempFile() { unlink(m_Path.c_str()); }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

} // namespace

TEST(CachedStreamReader, ValueAcrossBlockEdgeTakesBothBlocksAndMovesOn) {
    DynamicArray<uint8_t> buffer;
    FillCounting(buffer, 600);
    MemoryCacheReader cache(buffer);
    CachedStreamReader reader;
    reader.InitRead(cache, 0, buffer.size());
    // Blocks are 256 bytes, so four bytes at 254 come half from block 0 and half from block 1. The
    // counting bytes wrap from 255 to 0 at the same spot, which gives 254, 255, 0, 1.
    reader.SetAbsolutePosition(254);
    uint32_t value = 0;
    reader.Read(value);
    const uint8_t expected[4] = {254, 255, 0, 1};
    EXPECT_EQ(std::memcmp(&value, expected, 4), 0);
    EXPECT_EQ(reader.GetAbsolutePosition(), 258u);
    uint8_t next = 0;
    reader.Read(next);
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(reader.IsOutOfBounds());
    EXPECT_EQ(reader.End(), 259u);
}

TEST(CachedStreamReader, WindowEndingInsideABlockIsCheckedOnTheGeneralPath) {
    DynamicArray<uint8_t> buffer;
    FillCounting(buffer, 600);
    MemoryCacheReader cache(buffer);
    CachedStreamReader reader;
    // The window is 8 to 14. The first value takes 8 to 11; the second would need 12 to 15 and end
    // at 16, although the buffer itself goes on to 600.
    reader.InitRead(cache, 8, 6);
    uint32_t first = 0;
    reader.Read(first);
    EXPECT_EQ(first, 0x0b0a0908u);
    EXPECT_TRUE(reader.CheckBounds(14, 0)) << "size 0 at the exact upper bound passes";

    LogCapture log;
    // All bits set, so that the zero seen afterwards must have been written by the failed read.
    uint32_t second = 0xFFFFFFFF;
    reader.Read(second);
    EXPECT_EQ(second, 0u) << "a read past the window delivers zeros";
    EXPECT_TRUE(reader.IsOutOfBounds());
    EXPECT_TRUE(log.Contains("The file 'MemoryStream' is corrupted! Remove it and launch tavro again!\n"
                             "[Position out of bounds! 16 > 14]"));
    // The failed read does not advance the cursor, which stays behind the first value.
    EXPECT_EQ(reader.End(), 12u);
}

// Only the block InitRead locks is cut to the window: in a later block an in-place read that crosses the window's
// end takes the block's real bytes, and End's position check reports the overrun.
TEST(CachedStreamReader, ALaterBlockIsNotCutToTheWindow) {
    DynamicArray<uint8_t> buffer;
    FillCounting(buffer, 600);
    MemoryCacheReader cache(buffer);
    CachedStreamReader reader;
    // The window ends at 8 + 298 = 306, inside block 1, which covers 256 to 511. Reading four
    // bytes at 304 ends at 308, two bytes too far.
    reader.InitRead(cache, 8, 298);
    reader.SetAbsolutePosition(304);
    LogCapture log;
    uint32_t value = 0;
    reader.Read(value);
    // Byte 304 holds 304 - 256 = 48, or 0x30, and the lowest byte comes first in the value.
    EXPECT_EQ(value, 0x33323130u) << "the block's bytes at 304..307";
    EXPECT_FALSE(log.Contains("corrupted")) << log.Text();
    EXPECT_EQ(reader.End(), 308u);
    EXPECT_TRUE(log.Contains("[Position out of bounds! 308 > 306]")) << log.Text();
}

TEST(CachedStreamReader, OneByteAtTheUpperBoundIsReportedOnce) {
    DynamicArray<uint8_t> buffer;
    FillCounting(buffer, 64);
    MemoryCacheReader cache(buffer);
    CachedStreamReader reader;
    reader.InitRead(cache, 0, 10);
    // Standing exactly on the upper bound is allowed; it is the one-byte read ending at 11 that
    // fails. The second read fails in the same way but must add nothing to the log.
    reader.SetAbsolutePosition(10);
    LogCapture log;
    uint8_t byte = 0xEE;
    reader.Read(&byte, 1);
    uint8_t again = 0xEE;
    reader.Read(&again, 1);
    EXPECT_EQ(byte, 0);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(CountOf(log.Text(), "Position out of bounds! 11 > 10"), 1u);
    EXPECT_EQ(CountOf(log.Text(), "Position out of bounds!"), 1u) << "one group of messages per reader";
    reader.End();
}

TEST(CachedStreamReader, PositionBeforeTheWindowAndPastTheFileAreBothReported) {
    DynamicArray<uint8_t> buffer;
    FillCounting(buffer, 32);
    MemoryCacheReader cache(buffer);
    CachedStreamReader reader;
    // The window asks for 16 to 116 over a buffer of 32 bytes. The message names 32 as the limit,
    // so the upper bound is capped by the length of the source.
    reader.InitRead(cache, 16, 100);
    LogCapture log;
    // The range 4 to 44 breaks both bounds at once, and a single call has to report the two of
    // them.
    EXPECT_FALSE(reader.CheckBounds(4, 40));
    EXPECT_TRUE(log.Contains("[Position out of bounds! 44 > 32]"));
    EXPECT_TRUE(log.Contains("[Position out of bounds! 4 < 16]"));
    reader.End();
}

TEST(CachedStreamReader, ReadLargeMatchesTheSourceForEveryAlignment) {
    DynamicArray<uint8_t> buffer;
    FillCounting(buffer, 3000);
    // The cases are chosen around the 256-byte blocks: nothing at all, the whole buffer, a range
    // ending on an edge (1 + 255), one straddling an edge (255 + 2), whole blocks only (256 +
    // 1024), and the very last byte. The range 100 + 2700 combines 156 leading bytes, nine whole
    // blocks and 240 trailing bytes.
    struct Case {
        size_t start, size;
    } cases[] = {{0, 0}, {0, 3000}, {1, 255}, {3, 256}, {255, 2}, {256, 1024}, {100, 2700}, {2999, 1}};
    for (const Case& c : cases) {
        MemoryCacheReader cache(buffer);
        CachedStreamReader reader;
        reader.InitRead(cache, 0, buffer.size());
        reader.SetAbsolutePosition(c.start);
        // One byte more than is read, kept at 0xCC to show that nothing is written behind the
        // requested range.
        std::vector<uint8_t> out(c.size + 1, 0xCC);
        reader.ReadLarge(out.data(), c.size);
        EXPECT_EQ(std::memcmp(out.data(), buffer.data() + c.start, c.size), 0) << c.start << "+" << c.size;
        EXPECT_EQ(out[c.size], 0xCC);
        EXPECT_EQ(reader.GetAbsolutePosition(), c.start + c.size);
        EXPECT_FALSE(reader.IsOutOfBounds());
        uint8_t next = 0;
        // Two cases end at the buffer's end and have no next byte. For the others, this read
        // proves that the cursor is still usable after a bulk copy.
        if (c.start + c.size < buffer.size()) {
            reader.Read(next);
            EXPECT_EQ(next, buffer.data()[c.start + c.size]);
        }
        reader.End();
    }
}

// Records the blocks a reader locks, over a memory reader.
class ReaderBlockLockRecorder : public CacheReaderBase {
public:
    explicit ReaderBlockLockRecorder(CacheReaderBase& inner) : m_Inner(inner) {}
    // Passed on without an entry, because the list is about locks alone.
    void DirectRead(void* destination, size_t position, size_t size) override {
        m_Inner.DirectRead(destination, position, size);
    }
    void LockCacheBlock(size_t index, const uint8_t** begin, const uint8_t** end) override {
        locked.push_back(index);
        m_Inner.LockCacheBlock(index, begin, end);
    }
    void UnlockCacheBlock(size_t index) override { m_Inner.UnlockCacheBlock(index); }
    size_t GetCacheSize() const override { return m_Inner.GetCacheSize(); }
    const char* GetPathName() const override { return m_Inner.GetPathName(); }
    size_t GetFileLength() const override { return m_Inner.GetFileLength(); }
    const uint8_t* GetAddressOfMemory() const override { return m_Inner.GetAddressOfMemory(); }
    std::vector<size_t> locked;

private:
    // Borrowed, so the wrapped reader has to outlive the recorder.
    CacheReaderBase& m_Inner;
};

// The bulk part of a large read leaves the cursor beyond the locked block: an array that ends on a block edge
// fetches no block after it, and the next value read there locks the block it lies in.
TEST(CachedStreamReader, ReadLargeLocksNoBlockAfterItsBulkBytes) {
    DynamicArray<uint8_t> buffer;
    FillCounting(buffer, 3 * 256);
    MemoryCacheReader memory(buffer);
    ReaderBlockLockRecorder cache(memory);
    CachedStreamReader reader;
    reader.InitRead(cache, 0, buffer.size());
    reader.SetAbsolutePosition(4);
    std::vector<uint8_t> out(508);
    reader.ReadLarge(out.data(), out.size()); // 252 bytes of block 0, then block 1 whole
    EXPECT_EQ(std::memcmp(out.data(), buffer.data() + 4, out.size()), 0);
    // Block 0 is the one InitRead locked. Block 1 was delivered without a lock, and block 2 is
    // absent although the cursor now stands on its first byte.
    EXPECT_EQ(cache.locked, (std::vector<size_t>{0}));
    EXPECT_EQ(reader.GetAbsolutePosition(), 512u);
    uint8_t next = 0;
    reader.Read(next);
    EXPECT_EQ(next, buffer.data()[512]);
    EXPECT_EQ(cache.locked, (std::vector<size_t>{0, 2}));
    EXPECT_EQ(reader.End(), 513u);
}

TEST(CachedStreamReader, SkipAndAlignMoveWithoutReading) {
    DynamicArray<uint8_t> buffer;
    FillCounting(buffer, 600);
    MemoryCacheReader cache(buffer);
    CachedStreamReader reader;
    reader.InitRead(cache, 0, buffer.size());
    reader.Align4();
    EXPECT_EQ(reader.GetAbsolutePosition(), 0u) << "aligned already";
    // 253 is rounded up to 256, which takes the cursor across the edge of block 0. The further
    // skip of 300 leads to 556 in block 2, whose byte is 556 - 512 = 44.
    reader.Skip(253);
    reader.Align4();
    EXPECT_EQ(reader.GetAbsolutePosition(), 256u);
    reader.Skip(300);
    uint8_t byte = 0;
    reader.Read(byte);
    EXPECT_EQ(byte, static_cast<uint8_t>(556));
    reader.End();
}

TEST(CachedStreamReader, ReaderWithoutSourceOrOverEmptyBufferDeliversZeros) {
    LogCapture log;
    // No InitRead here: even an unbound reader has to answer a read with zeros and accept End.
    CachedStreamReader unbound;
    uint32_t value = 7;
    unbound.Read(value);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(unbound.IsOutOfBounds());
    unbound.End();

    DynamicArray<uint8_t> empty;
    MemoryCacheReader cache(empty);
    CachedStreamReader reader;
    reader.InitRead(cache, 0, 0);
    // Set again so that the zero below comes from this reader and is not left over from the
    // unbound one.
    value = 7;
    reader.Read(value);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(reader.End(), 0u);
}

TEST(CachedStreamReader, ResourceImageRangesAreCheckedAgainstTheImage) {
    TempFile file(64);
    ResourceImage image(file.Path(), false);
    ASSERT_EQ(image.GetSize(), 64u);
    // The slots are indexed by image kind. Only the one for kResourceImage is filled, so selecting
    // the GPU image further down finds null and logs an error.
    ResourceImage* images[kResourceImageCount] = {nullptr, &image, nullptr};
    DynamicArray<uint8_t> buffer;
    FillCounting(buffer, 8);
    MemoryCacheReader cache(buffer);
    CachedStreamReader reader;
    reader.InitRead(cache, 0, buffer.size());
    reader.SetResourceImages(images);

    LogCapture log;
    reader.SetActiveResourceImage(kResourceImage);
    // 10 + 54 is exactly the image's 64 bytes and passes; one byte more is refused with null.
    const uint8_t* bytes = reader.FetchResourceImageData(10, 54);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], static_cast<uint8_t>(70));
    EXPECT_EQ(reader.FetchResourceImageData(10, 55), nullptr);
    // SIZE_MAX - 2 + 8 wraps around to 5, which a plain comparison of the sum with 64 would
    // accept.
    EXPECT_EQ(reader.FetchResourceImageData(SIZE_MAX - 2, 8), nullptr) << "the sum must not wrap";
    reader.SetActiveResourceImage(kResourceImageGPU);
    EXPECT_EQ(reader.FetchResourceImageData(0, 1), nullptr);
    EXPECT_TRUE(log.Contains("Resource image for 'MemoryStream' couldn't be loaded!"));

    StreamedDataInfo info;
    // A streamed image holds no bytes of its own, as the null GetData shows. The reader just hands
    // out its path with the requested offset and size.
    ResourceImage streamed("/data/level.resS", true);
    ResourceImage* streamedImages[kResourceImageCount] = {nullptr, nullptr, &streamed};
    reader.SetResourceImages(streamedImages);
    reader.SetActiveResourceImage(kStreamingResourceImage);
    reader.GetStreamedDataInfo(128, 4096, info);
    EXPECT_EQ(info.offset, 128u);
    EXPECT_EQ(info.size, 4096u);
    EXPECT_EQ(info.path, "/data/level.resS");
    EXPECT_EQ(streamed.GetData(), nullptr);
    reader.End();
}

TEST(ResourceImage, MissingFileIsReportedAndEmpty) {
    // The capture has to exist before the image, since the constructor is what reports the missing
    // file.
    LogCapture log;
    ResourceImage image("/nonexistent/tavro/file.res", false);
    EXPECT_EQ(image.GetSize(), 0u);
    EXPECT_TRUE(log.Contains("Resource image couldn't be loaded completely"));
}

TEST(CachedStreamWriter, RoundTripThroughBlockWriterAndBlockReader) {
    BlockMemoryCacheWriter blocks(kMemTempAlloc);
    CachedStreamWriter writer;
    writer.InitWrite(blocks);
    std::vector<uint8_t> large(1000);
    std::iota(large.begin(), large.end(), 0);
    // 70 values make 280 bytes, so these small writes already cross the first block edge at 256.
    for (uint32_t i = 0; i < 70; ++i)
        writer.Write(i * 3u);
    writer.WriteByte(0x7F);
    writer.Align4();
    writer.WriteLarge(large.data(), large.size());
    const size_t written = writer.GetPosition();
    // The single byte ends at 281 and alignment pads it to 284, hence the 4 in the sum; the large
    // array then ends at 1284.
    EXPECT_EQ(written, 70 * 4 + 4 + 1000u);
    ASSERT_TRUE(writer.CompleteWriting());
    EXPECT_EQ(blocks.GetFileLength(), written);
    // 1284 / 256 is 5, plus the block holding the remaining 4 bytes. The extra block is there even
    // when the length is a multiple of 256.
    EXPECT_EQ(blocks.GetBlockCount(), written / 256 + 1);

    // The block size must be the writer's 256, or positions would be looked up in the wrong block.
    MemoryCacherReadBlocks source(blocks.GetBlocks(), written, 256);
    CachedStreamReader reader;
    reader.InitRead(source, 0, written);
    for (uint32_t i = 0; i < 70; ++i) {
        uint32_t value = 0;
        reader.Read(value);
        ASSERT_EQ(value, i * 3u);
    }
    uint8_t byte = 0;
    reader.Read(byte);
    EXPECT_EQ(byte, 0x7F);
    // The reader has to align where the writer did. Otherwise the three padding bytes from 281 to
    // 283 would be taken as the start of the large array.
    reader.Align4();
    std::vector<uint8_t> back(1000);
    reader.ReadLarge(back.data(), back.size());
    EXPECT_EQ(back, large);
    EXPECT_EQ(reader.End(), written);
    EXPECT_FALSE(reader.IsOutOfBounds());
}

TEST(CachedStreamWriter, WriteEndingOnABlockEdgeAlreadyHoldsTheNextBlock) {
    DynamicArray<uint8_t> buffer;
    MemoryCacheWriter cache(buffer);
    CachedStreamWriter writer;
    writer.InitWrite(cache);
    std::vector<uint8_t> bytes(256, 1);
    // Filling block 0 to its last byte makes the writer lock block 1 at once, which grows the
    // buffer to 512 before anything is written there. CompleteWriting cuts it back to 256.
    writer.Write(bytes.data(), bytes.size());
    EXPECT_EQ(buffer.size(), 512u) << "block 1 is locked";
    EXPECT_EQ(writer.GetPosition(), 256u);
    ASSERT_TRUE(writer.CompleteWriting());
    EXPECT_EQ(buffer.size(), 256u);
    EXPECT_EQ(buffer.capacity(), 256u) << "trimmed to the written length";
}

TEST(BlockMemoryCacheWriter, SetLengthKeepsLengthOver256PlusOneBlocks) {
    BlockMemoryCacheWriter blocks(kMemTempAlloc);
    // The block-pointer vector is charged to the File label (the blocks to the writer's own).
    MemoryManager& memory = GetMemoryManager();
    ASSERT_NE(memory.GetAllocator(kMemFile), nullptr);
    EXPECT_EQ(memory.FindAllocatorContaining(blocks.GetBlocks()), memory.GetAllocator(kMemFile));
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    // Locking block 5 of a fresh writer also creates the blocks before it, so the count becomes 6.
    blocks.LockCacheBlock(5, &begin, &end);
    EXPECT_EQ(end - begin, 256);
    blocks.UnlockCacheBlock(5);
    EXPECT_EQ(blocks.GetBlockCount(), 6u);
    // 512 / 256 + 1 = 3 blocks stay. By the same rule a length of 0 keeps one block rather than
    // none.
    EXPECT_TRUE(blocks.SetLength(512));
    EXPECT_EQ(blocks.GetBlockCount(), 3u);
    EXPECT_TRUE(blocks.SetLength(0));
    EXPECT_EQ(blocks.GetBlockCount(), 1u);
    LogCapture log;
    EXPECT_EQ(blocks.GetAddressOfMemory(), nullptr);
    EXPECT_TRUE(log.Contains("GetAddressOfMemory called on CacheWriterBase which does not support it"));
}

// Lent storage is written in place as far as its capacity reaches; only growing past it moves the bytes into
// storage of the array's own, which is then trimmed to the length.
TEST(MemoryCacheWriter, LentStorageIsWrittenInPlaceWithinItsCapacity) {
    std::vector<uint8_t> lent(600, 0xEE);
    DynamicArray<uint8_t> buffer;
    // Only 300 of the 600 bytes are lent. That is enough for one full 256-byte block, so locking
    // block 0 needs no growth and the write goes straight into the lender's memory.
    buffer.assign_external(lent.data(), lent.data() + 300);
    MemoryCacheWriter cache(buffer);
    CachedStreamWriter writer;
    writer.InitWrite(cache);
    writer.Write(uint32_t(0x01020304));
    ASSERT_TRUE(writer.CompleteWriting());
    EXPECT_FALSE(buffer.owns_data());
    EXPECT_EQ(buffer.data(), lent.data());
    EXPECT_EQ(buffer.size(), 4u);
    EXPECT_EQ(lent[0], 0x04);

    // A length within the capacity sets the size without moving; one beyond it moves, then trims.
    DynamicArray<uint8_t> view;
    view.assign_external(lent.data(), lent.data() + 600);
    MemoryCacheWriter trimming(view);
    EXPECT_TRUE(trimming.SetLength(300));
    EXPECT_FALSE(view.owns_data());
    EXPECT_EQ(view.data(), lent.data());
    EXPECT_EQ(view.size(), 300u);
    // 700 exceeds the 600 lent bytes, so the array moves to storage of its own. The 300 bytes in
    // use go with it, and index 299 checks the last of them.
    EXPECT_TRUE(trimming.SetLength(700));
    EXPECT_TRUE(view.owns_data());
    EXPECT_EQ(view.size(), 700u);
    EXPECT_EQ(view.capacity(), 700u);
    EXPECT_EQ(view[299], 0xEE);

    // Writing past a small lent capacity moves into owned storage and leaves the lender's bytes alone.
    std::vector<uint8_t> small(100, 0xAB);
    DynamicArray<uint8_t> grown;
    // 100 bytes cannot hold a 256-byte block, so the move happens when block 0 is locked, before
    // the first byte is written.
    grown.assign_external(small.data(), small.data() + 100);
    MemoryCacheWriter growing(grown);
    // A writer can be bound to another cache once its previous writing has been completed.
    writer.InitWrite(growing);
    writer.Write(uint32_t(0x01020304));
    ASSERT_TRUE(writer.CompleteWriting());
    EXPECT_TRUE(grown.owns_data());
    EXPECT_EQ(grown.size(), 4u);
    EXPECT_EQ(grown[0], 0x04);
    EXPECT_EQ(small[0], 0xAB);
}

TEST(MemoryCacheReader, BlockPastTheEndIsNull) {
    DynamicArray<uint8_t> buffer;
    FillCounting(buffer, 300);
    MemoryCacheReader cache(buffer);
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
    // Block 1 covers 256 to 511 but the buffer ends at 300, so 44 bytes remain. Block 2 would
    // begin behind the end and yields null; its lock is still paired with an unlock.
    cache.LockCacheBlock(1, &begin, &end);
    EXPECT_EQ(end - begin, 44);
    cache.UnlockCacheBlock(1);
    cache.LockCacheBlock(2, &begin, &end);
    EXPECT_EQ(begin, nullptr);
    cache.UnlockCacheBlock(2);
}

TEST(FileCacherRead, KeepsAtMostMaxBlocksWhenUnlockedAndAllLockedOnes) {
    // Three full blocks of 100 bytes and a last one of 10.
    TempFile file(3 * 100 + 10);
    FileCacherRead cache(file.Path(), 100, 2);
    ASSERT_EQ(cache.GetFileLength(), 310u);
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
    for (size_t i = 0; i < 4; ++i) {
        cache.LockCacheBlock(i, &begin, &end);
        EXPECT_EQ(static_cast<size_t>(end - begin), i < 3 ? 100u : 10u);
        EXPECT_EQ(begin[0], static_cast<uint8_t>(i * 100 * 7));
        cache.UnlockCacheBlock(i);
        EXPECT_LE(cache.GetCachedBlockCount(), 2u);
    }
    for (size_t i = 0; i < 3; ++i)
        cache.LockCacheBlock(i, &begin, &end);
    // Locked blocks may not be dropped, so the limit of 2 is exceeded while three are held. The
    // cache returns to 2 as they are unlocked.
    EXPECT_EQ(cache.GetCachedBlockCount(), 3u);
    for (size_t i = 0; i < 3; ++i)
        cache.UnlockCacheBlock(i);
    EXPECT_EQ(cache.GetCachedBlockCount(), 2u);
}

TEST(FileCacherRead, StreamReadsTheFileThroughBlocksAndDirectReads) {
    TempFile file(20000);
    // The read from 100 to 18100 takes 7068 bytes from the end of block 0, the whole 7168 of block
    // 1, and 3764 from the start of block 2.
    FileCacherRead cache(file.Path(), 7168, 2);
    CachedStreamReader reader;
    reader.InitRead(cache, 100, 19000);
    std::vector<uint8_t> out(18000);
    reader.ReadLarge(out.data(), out.size());
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], static_cast<uint8_t>((i + 100) * 7)) << i;
    EXPECT_EQ(reader.End(), 18100u);
    EXPECT_LE(cache.GetCachedBlockCount(), 2u);
}

TEST(FileCacherRead, RelativePathUsesBaseDirectoryAndMissingFileReadsNothing) {
    TempFile file(16);
    const std::string path = file.Path();
    const std::string directory = path.substr(0, path.rfind('/'));
    const std::string name = path.substr(path.rfind('/') + 1);
    // From here on bare file names are resolved against this directory. The setting is shared by
    // the process, so it has to be cleared before the test ends.
    SetBaseDirectory(directory);
    {
        FileCacherRead cache(name, 256, 2);
        EXPECT_EQ(std::string(cache.GetPathName()), path);
        EXPECT_EQ(cache.GetFileLength(), 16u);
    }
    LogCapture log;
    FileCacherRead missing("no_such_tavro_file.bin", 256, 2);
    // Clearing is possible already here because the constructor has resolved the name and logged
    // the failure, as the full path in the message shows.
    ClearBaseDirectory();
    EXPECT_TRUE(log.Contains("Could not open file " + directory + "/no_such_tavro_file.bin for read"));
    EXPECT_EQ(missing.GetFileLength(), 0u);
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
    missing.LockCacheBlock(0, &begin, &end);
    // A missing file behaves like an empty one: locking gives an empty range instead of failing,
    // and a stream over it reads zeros and reports being out of bounds.
    EXPECT_EQ(begin, end);
    missing.UnlockCacheBlock(0);
    CachedStreamReader reader;
    reader.InitRead(missing, 0, 4);
    uint32_t value = 5;
    reader.Read(value);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(reader.IsOutOfBounds());
    reader.End();
}
