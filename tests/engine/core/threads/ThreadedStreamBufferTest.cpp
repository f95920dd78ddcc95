/*
 * Exercises one stream class in its different modes: a ring shared by two threads, in its own or
 * the caller's memory, a growable buffer and a read-only view. In a ring the writer publishes with
 * WriteSubmitData and the reader gives space back with ReadReleaseData. Both sides must ask for
 * the same sizes and alignments in the same order, since that is how they arrive at the same
 * padding and wrap points. The single-threaded cases check the limits: oversized requests, growth,
 * reads past the end, refused writes and who owns the memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/core/threads/ThreadedStreamBuffer.h"
#include "tests/support/LogCapture.h"

namespace {
// The seed fixes the sequence, so a failing block has the same bytes on the next run. A count of 0
// gives an empty block.
std::vector<unsigned char> MakeBytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<unsigned char> bytes(count);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random());
    return bytes;
}

// A ring of its own (mode 0) or one placed in memory owned by the test (mode 3).
class RingBuffer {
public:
    RingBuffer(ThreadedStreamBuffer::Mode mode, uint32_t size) {
        if (mode == ThreadedStreamBuffer::kModeThreadedInMemory) {
            // The stream keeps its state records in the same memory, ahead of the ring, so their
            // size is added on top of the ring's.
            m_Memory.resize(size + 2 * sizeof(ThreadedStreamBuffer::BufferState) + 8);
            EXPECT_TRUE(m_Stream.CreateFromMemory(mode, uint32_t(m_Memory.size()), m_Memory.data()));
        } else {
            m_Stream.Create(mode, size);
        }
    }
    ThreadedStreamBuffer& Stream() { return m_Stream; }

private:
    std::vector<uint64_t> m_Memory; // 8-aligned, outlives the stream (declared first)
    ThreadedStreamBuffer m_Stream;
};

class ThreadedStreamRing : public ::testing::TestWithParam<ThreadedStreamBuffer::Mode> {};
} // namespace

TEST_P(ThreadedStreamRing, StreamsLargeBlocksIntactAcrossThreads) {
    RingBuffer ring(GetParam(), 4096);
    ThreadedStreamBuffer& stream = ring.Stream();
    // Block sizes that do not divide the ring, so pieces wrap at many different offsets.
    const uint32_t sizes[] = {1, 3000, 1 << 20, 77777, 0, 2 << 20, 4093};
    std::vector<std::vector<unsigned char>> blocks;
    for (uint32_t i = 0; i < std::size(sizes); ++i)
        blocks.push_back(MakeBytes(sizes[i], i + 1));

    std::thread writer([&] {
        for (size_t i = 0; i < blocks.size(); ++i) {
            // The block's index goes ahead of its bytes, so the reader notices a lost or repeated
            // block even where the contents are empty, as for size 0.
            ASSERT_TRUE(stream.WriteValueType<uint32_t>(uint32_t(i)));
            // Blocks of one and two MiB go through a ring of 4096 bytes, so the call has to write
            // in pieces and wait for the reader in between. The reader passes the same 16 and
            // 1000.
            ASSERT_TRUE(stream.WriteStreamingData(blocks[i].data(), uint32_t(blocks[i].size()), 16, 1000));
        }
    });
    bool intact = true;
    for (size_t i = 0; i < blocks.size() && intact; ++i) {
        intact = stream.ReadValueType<uint32_t>() == i;
        // The filler differs from zeroed memory, so bytes that never arrived are unlikely to match
        // the block.
        std::vector<unsigned char> received(blocks[i].size(), 0xCD);
        intact = intact && stream.ReadStreamingData(received.data(), uint32_t(received.size()), 16, 1000);
        intact = intact && received == blocks[i];
        EXPECT_TRUE(intact) << "block " << i;
    }
    writer.join();
}

TEST_P(ThreadedStreamRing, MixedValuesThroughSmallRings) {
    // Small rings force a wait or a wrap every few values, and every value has its own alignment. The writer
    // publishes and the reader releases every few values, never holding more than the ring can take.
    const struct {
        uint32_t ringSize;
        int submitEvery, releaseEvery;
    } cases[] = {{64, 1, 1}, {256, 3, 5}};
    // With natural alignment a round of three values takes about 16 bytes. In the ring of 256 the
    // reader holds back at most five rounds and the writer at most three, about 128 bytes, so
    // neither side can end up waiting for the other forever. The ring of 64 has far less room and
    // so submits and releases after every round.
    for (const auto& c : cases) {
        RingBuffer ring(GetParam(), c.ringSize);
        ThreadedStreamBuffer& stream = ring.Stream();
        constexpr int kValues = 50000;
        std::thread writer([&] {
            for (int i = 0; i < kValues; ++i) {
                stream.WriteValueType<uint8_t>(uint8_t(i));
                stream.WriteValueType<uint64_t>(uint64_t(i) * 0x9E3779B97F4A7C15ull);
                stream.WriteValueType<uint16_t>(uint16_t(i * 3));
                if (i % c.submitEvery == 0)
                    stream.WriteSubmitData();
            }
            // The last index is 49999, and 49999 % 3 is 1, so the loop has not published the final
            // round. Without this call the reader would wait for it forever.
            stream.WriteSubmitData();
        });
        int mismatches = 0;
        for (int i = 0; i < kValues; ++i) {
            mismatches += stream.ReadValueType<uint8_t>() != uint8_t(i);
            mismatches += stream.ReadValueType<uint64_t>() != uint64_t(i) * 0x9E3779B97F4A7C15ull;
            mismatches += stream.ReadValueType<uint16_t>() != uint16_t(i * 3);
            if (i % c.releaseEvery == 0)
                stream.ReadReleaseData();
        }
        // 49999 % 5 is 4, so the last rounds read are still unreleased here.
        stream.ReadReleaseData();
        writer.join();
        EXPECT_EQ(mismatches, 0) << "ring of " << c.ringSize;
    }
}

TEST_P(ThreadedStreamRing, WrapsAtTheSamePlaceOnBothSidesAndReusesAnEmptyRing) {
    // One thread plays both sides in turn, so a needless wait would hang here.
    RingBuffer ring(GetParam(), 4096);
    ThreadedStreamBuffer& stream = ring.Stream();
    const uint32_t sizes[] = {2000, 2500, 3000, 4096, 1};
    // Each block is released before the next is asked for, so even 4096 bytes, the whole ring, are
    // free without a wait. The 2500 bytes cannot follow the first 2000, since 4500 is more than
    // 4096.
    for (uint32_t size : sizes) {
        char* target = static_cast<char*>(stream.GetWritePointer(size, 16));
        ASSERT_NE(target, nullptr);
        std::memset(target, int(size & 0xFF), size);
        stream.WriteSubmitData();

        const char* source = static_cast<const char*>(stream.GetReadPointer(size, 16));
        ASSERT_EQ(source, target) << "the reader finds the bytes where the writer put them";
        EXPECT_EQ(source[size - 1], char(size & 0xFF));
        stream.ReadReleaseData();
        if (size == 2500) {
            EXPECT_EQ(target, stream.GetBufferPtr()) << "did not fit after 2000 bytes: restarted at offset 0";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ThreadedStreamRing,
                         ::testing::Values(ThreadedStreamBuffer::kModeThreaded,
                                           ThreadedStreamBuffer::kModeThreadedInMemory),
                         [](const auto& info) {
                             // The names become part of the test names, where only letters and
                             // digits are valid.
                             return info.param == ThreadedStreamBuffer::kModeThreaded ? "OwnRing" : "CallerMemory";
                         });

TEST(ThreadedStreamBuffer, RequestsLargerThanTheRingFailInsteadOfWaitingForever) {
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeThreaded, 64);
    LogCapture capture;
    // No other thread uses this ring, so a request that waited for room or data would hang the
    // test.
    EXPECT_EQ(stream.GetWritePointer(65, 4), nullptr);
    EXPECT_EQ(stream.GetReadPointer(65, 4), nullptr);
    EXPECT_TRUE(capture.Contains("does not fit in the ring buffer of 64 bytes"));
    EXPECT_NE(stream.GetWritePointer(64, 4), nullptr) << "a full-size request still fits";
}

TEST(ThreadedStreamBuffer, GrowableBufferGrowsByTheStepOrTheRequest) {
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeGrowable, 0);
    EXPECT_EQ(stream.GetBufferSize(), 0u);
    // The step of 8192 is larger than the 100 bytes needed, so the step decides the new size.
    ASSERT_NE(stream.GetWritePointer(100, 4), nullptr);
    EXPECT_EQ(stream.GetBufferSize(), 8192u);
    EXPECT_EQ(stream.GetCurrentSize(), 100u);
    // 100 + 8092 is 8192. The alignment of 1 adds no padding, so the write ends exactly at the end
    // of the buffer.
    ASSERT_NE(stream.GetWritePointer(8092, 1), nullptr);
    EXPECT_EQ(stream.GetBufferSize(), 8192u) << "exactly full, no growth";
    // The request is larger than the step, so the buffer grows by the request: 8192 + 10000 =
    // 18192.
    ASSERT_NE(stream.GetWritePointer(10000, 1), nullptr);
    EXPECT_EQ(stream.GetBufferSize(), 8192u + 10000u);
    EXPECT_EQ(stream.GetCurrentSize(), 8192u + 10000u);
}

TEST(ThreadedStreamBuffer, GrowthCoversAlignmentPadding) {
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeGrowable, 0);
    stream.SetGrowStep(8);
    stream.WriteValueType<uint8_t>(1); // buffer 8 bytes, position 1
    // Start 16, end 32: growing by the request alone would give 24 bytes.
    char* target = static_cast<char*>(stream.GetWritePointer(16, 16));
    ASSERT_NE(target, nullptr);
    // Position 1 is padded up to 16, and the 16 bytes then end at 32.
    EXPECT_EQ(target - stream.GetBufferPtr(), 16);
    EXPECT_GE(stream.GetBufferSize(), 32u);
    std::memset(target, 0xAB, 16);
}

TEST(ThreadedStreamBuffer, GrowableBufferReadsBackWhatItWrote) {
    ThreadedStreamBuffer stream;
    stream.Create(ThreadedStreamBuffer::kModeGrowable, 16);
    const std::vector<unsigned char> block = MakeBytes(50000, 9);
    stream.WriteValueType<uint16_t>(0xBEEF);
    ASSERT_TRUE(stream.WriteStreamingData(block.data(), uint32_t(block.size()), 8, 4096));
    stream.WriteValueType<float>(2.5f);

    EXPECT_EQ(stream.ReadValueType<uint16_t>(), 0xBEEF);
    // Skipping must still move the read position past the block and its padding, or the float
    // after it would come out wrong.
    ASSERT_TRUE(stream.ReadStreamingData(nullptr, uint32_t(block.size()), 8, 4096)) << "skipped, not copied";
    EXPECT_EQ(stream.ReadValueType<float>(), 2.5f);

    LogCapture capture;
    // Everything written has been read, so a single byte more is refused with null. The growable
    // buffer has no second thread to wait for.
    EXPECT_EQ(stream.GetReadPointer(1, 1), nullptr);
    EXPECT_TRUE(capture.Contains("read past the end of the data"));
}

TEST(ThreadedStreamBuffer, ReadOnlyViewReadsItsDataAndRefusesWrites) {
    const uint32_t data[3] = {7, 8, 9};
    ThreadedStreamBuffer stream;
    stream.CreateReadOnly(data, sizeof(data));
    EXPECT_EQ(stream.GetCurrentSize(), sizeof(data));
    EXPECT_EQ(stream.ReadValueType<uint32_t>(), 7u);
    // The explicit alignment of 4 lets the eight bytes start at offset 4. Aligned to 8 they would
    // start at 8 and run past the 12 bytes of data. On a little-endian machine the 8 is the low
    // half and the 9 the high half.
    EXPECT_EQ(stream.ReadValueType<uint64_t>(4), 8u | (uint64_t(9) << 32));

    LogCapture capture;
    // All 12 bytes are used up. A failed read gives a zero value and a log entry.
    EXPECT_EQ(stream.ReadValueType<uint32_t>(), 0u);
    EXPECT_TRUE(capture.Contains("read past the end of the data"));
    EXPECT_FALSE(stream.WriteValueType<uint32_t>(1));
    EXPECT_TRUE(capture.Contains("cannot write to a read-only buffer"));
    EXPECT_EQ(data[0], 7u);

    stream.Reset();
    EXPECT_EQ(stream.ReadValueType<uint32_t>(), 7u) << "reset starts over";
}

TEST(ThreadedStreamBuffer, CallerMemoryIsCheckedAndNeverFreed) {
    LogCapture capture;
    std::vector<uint64_t> memory(64);
    ThreadedStreamBuffer stream;
    // Three refusals, each logging one entry: a growable buffer cannot live in memory it does not
    // own, 16 bytes do not hold the records, and an address one byte off is misaligned.
    EXPECT_FALSE(stream.CreateFromMemory(ThreadedStreamBuffer::kModeGrowable, 512, memory.data()));
    EXPECT_FALSE(stream.CreateFromMemory(ThreadedStreamBuffer::kModeThreadedInMemory, 16, memory.data()));
    EXPECT_FALSE(stream.CreateFromMemory(ThreadedStreamBuffer::kModeThreadedInMemory, 64,
                                         reinterpret_cast<char*>(memory.data()) + 1));
    EXPECT_EQ(capture.Entries().size(), 3u);

    ASSERT_TRUE(stream.CreateFromMemory(ThreadedStreamBuffer::kModeThreadedInMemory, 512, memory.data()));
    // The records take the first 40 bytes, which leaves 472 of the 512 for the ring.
    EXPECT_EQ(stream.GetBufferPtr(), reinterpret_cast<char*>(memory.data()) + 40);
    EXPECT_EQ(stream.GetBufferSize(), 512u - 40u);
    stream.WriteValueType<uint32_t>(42);
    stream.WriteSubmitData();
    EXPECT_EQ(stream.ReadValueType<uint32_t>(), 42u);
    stream.Destroy(); // must leave the vector's memory alone
    // A destroyed stream reports the read-only mode with no buffer, and it can be created again,
    // as below.
    EXPECT_EQ(stream.GetMode(), ThreadedStreamBuffer::kModeReadOnly);
    EXPECT_EQ(stream.GetBufferPtr(), nullptr);

    // A view may be placed there too: the records first, the rest its buffer.
    ASSERT_TRUE(stream.CreateFromMemory(ThreadedStreamBuffer::kModeReadOnly, 512, memory.data()));
    EXPECT_EQ(stream.GetMode(), ThreadedStreamBuffer::kModeReadOnly);
    EXPECT_EQ(stream.GetBufferPtr(), reinterpret_cast<char*>(memory.data()) + 40);
    EXPECT_EQ(stream.GetBufferSize(), 512u - 40u);
    // A view counts its whole buffer as readable data from the start, without any write.
    EXPECT_EQ(stream.GetCurrentSize(), 512u - 40u);
    stream.Destroy();
    EXPECT_EQ(stream.GetBufferPtr(), nullptr);
}

TEST(ThreadedStreamBuffer, ARingsLockAndSemaphoresAreNotUtilityBlocks) {
    BaseAllocator* utility = GetMemoryManager().GetAllocator(kMemUtility);
    // The test compares against the count at the start, because the rest of the process may hold
    // Utility blocks as well.
    const int32_t utilityBefore = utility->GetNumberOfAllocations();
    {
        ThreadedStreamBuffer stream;
        stream.Create(ThreadedStreamBuffer::kModeThreaded, 256);
        EXPECT_EQ(utility->GetNumberOfAllocations(), utilityBefore + 1) << "only the buffer is a Utility block";
    }
    // The stream's destructor has run by now and must have returned its one block.
    EXPECT_EQ(utility->GetNumberOfAllocations(), utilityBefore);
}
