// The GL ES 3 data-buffer pool and uniform-buffer set. The test context is GL ES 2: the pool's reuse and eviction
// rules are checked with vertex and index buffers, the uniform set through the calls it makes.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/gfx/gles/DataBufferGLES30.h"
#include "tests/engine/gfx/GlesCallLog.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"

namespace {
using DataBufferPoolTest = GlesDeviceTest;

// The memory manager's figure for a GL buffer name under its tag (vertex, index and data buffers 0xC0000000,
// uniform buffers 0xB0000000), -1 when it has none.
int64_t RecordedBytes(unsigned name, uint32_t tag = 0xC0000000u) {
    OutsideAllocation record{};
    return FindRegisteredAllocation(reinterpret_cast<const void*>(uintptr_t(tag | name)), record)
               ? int64_t(record.size)
               : int64_t(-1);
}
} // namespace

// Each specification of a pooled buffer or creation of a uniform buffer reports its bytes; deleting the buffer, or
// losing it with the context, removes the figure.
TEST_F(DataBufferPoolTest, BufferMemoryIsReportedToTheMemoryManager) {
    DataBufferPoolGLES30 pool;
    DataBufferGLES30* buffer = pool.Acquire(64, 0);
    const unsigned name = buffer->GetName();
    EXPECT_EQ(RecordedBytes(name), -1) << "no storage yet";
    buffer->SpecifyEmpty(64);
    EXPECT_EQ(RecordedBytes(name), 64);
    buffer->Specify(256, nullptr);
    EXPECT_EQ(RecordedBytes(name), 256) << "re-specified: the new figure replaces the old";
    DataBufferGLES30* lost = pool.Acquire(32, 3);
    const unsigned lostName = lost->GetName();
    lost->SpecifyEmpty(32);
    pool.Release(buffer);
    pool.Release(lost);
    pool.ForgetAll();
    EXPECT_EQ(RecordedBytes(name), -1);
    EXPECT_EQ(RecordedBytes(lostName), -1);
    glDeleteBuffers(1, &lostName);
    glDeleteBuffers(1, &name);

    unsigned uniformName = 0;
    {
        UniformBufferSetGLES30 set;
        set.Create(3, 96);
        uniformName = set.entries[0].name;
        EXPECT_EQ(RecordedBytes(uniformName, 0xB0000000u), 96);
        EXPECT_EQ(RecordedBytes(uniformName), -1) << "a uniform buffer is not filed as a data buffer";
    }
    EXPECT_EQ(RecordedBytes(uniformName, 0xB0000000u), -1);
    while (glGetError() != GL_NO_ERROR) {
    } // GL ES 2 has no uniform-buffer target
}

TEST_F(DataBufferPoolTest, FreeBuffersAreReusedUpToTwiceTheRequest) {
    DataBufferPoolGLES30 pool;
    DataBufferGLES30* a = pool.Acquire(1999, 0);
    DataBufferGLES30* b = pool.Acquire(2000, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->GetName(), 0u);
    EXPECT_FALSE(a->IsAllocated());
    // Never used: released straight into the free list. Used stamps are frame 0, so move past the recent frames.
    pool.EndFrame();
    pool.EndFrame();
    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(pool.GetFreeCount(0), 2u);
    EXPECT_EQ(pool.Acquire(1000, 0), a); // 1999 < 2 x 1000
    DataBufferGLES30* c = pool.Acquire(1000, 0); // only 2000 is left: not below twice the request
    EXPECT_NE(c, b);
    pool.Release(a);
    pool.Release(c);
}

TEST_F(DataBufferPoolTest, ABufferUsedThisFrameWaitsForTheNextFrames) {
    DataBufferPoolGLES30 pool;
    pool.EndFrame();
    DataBufferGLES30* buffer = pool.Acquire(64, 1);
    buffer->MarkUsed(); // frame 1
    pool.Release(buffer);
    EXPECT_EQ(pool.GetPendingCount(), 1u);
    pool.EndFrame(); // frame 2: used one frame ago, still pending
    EXPECT_EQ(pool.GetPendingCount(), 1u);
    pool.EndFrame(); // frame 3: more than one frame old
    EXPECT_EQ(pool.GetPendingCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(1), 1u);
}

TEST_F(DataBufferPoolTest, IdleFreeBuffersAreEvictedEveryTenthFrameLargeOnesSooner) {
    DataBufferPoolGLES30 pool;
    // Used at frame 1 and 2; evicted when idle + min(size / 6000, 50) >= 59 at frame 60 (idle 59 and 58).
    pool.EndFrame();
    DataBufferGLES30* old = pool.Acquire(3000, 0);
    old->MarkUsed();
    pool.EndFrame();
    DataBufferGLES30* younger = pool.Acquire(3000, 3);
    younger->MarkUsed();
    DataBufferGLES30* large = pool.Acquire(600000, 4);
    large->MarkUsed();
    pool.Release(old);
    pool.Release(younger);
    pool.Release(large);
    while (pool.GetFrame() < 10)
        pool.EndFrame();
    // Frame 10: the large one has been idle 8 frames: 8 + 50 < 59, kept.
    EXPECT_EQ(pool.GetFreeCount(4), 1u);
    while (pool.GetFrame() < 20)
        pool.EndFrame();
    EXPECT_EQ(pool.GetFreeCount(4), 0u);
    while (pool.GetFrame() < 60)
        pool.EndFrame();
    EXPECT_EQ(pool.GetFreeCount(0), 0u); // idle 59 + 0.5
    EXPECT_EQ(pool.GetFreeCount(3), 1u); // idle 58 + 0.5
}

TEST_F(DataBufferPoolTest, UpdatesSpecifyLazilyAndStayInsideTheStorage) {
    DataBufferPoolGLES30 pool;
    DataBufferGLES30* buffer = pool.Acquire(16, 0);
    const std::vector<uint8_t> data(32, 7);
    pool.EndFrame();
    {
        GlesCallLog log;
        buffer->Update(0, 16, data.data()); // the whole buffer before any storage: specified with the data
        EXPECT_EQ(log.Count("BufferData"), 1);
        EXPECT_EQ(log.Count("BufferSubData"), 0);
        EXPECT_TRUE(buffer->IsAllocated());
        EXPECT_EQ(buffer->GetWrittenFrame(), 0u) << "a specification in full is not a write into storage";
        log.Clear();
        buffer->Update(8, 16, data.data()); // would pass the end
        EXPECT_EQ(log.Count("BufferSubData"), 0);
        buffer->Update(8, 8, data.data());
        EXPECT_EQ(log.Count("BufferSubData"), 1);
        EXPECT_EQ(buffer->GetWrittenFrame(), 1u);
    }
    LogCapture quiet;
    EXPECT_EQ(pool.Acquire(16, 7), nullptr);
    EXPECT_TRUE(quiet.Contains("ERROR: Invalid DataBufferGLES30 binding: 7"));
    EXPECT_TRUE(quiet.Contains("ERROR: Invalid DataBufferGLES30 usage: 7"));
    pool.Release(buffer);
}

TEST_F(DataBufferPoolTest, UniformBuffersUploadOnlyWhenAWriteChangedThem) {
    UniformBufferSetGLES30 set;
    GlesCallLog log;
    set.Create(5, 128);
    set.Create(5, 128); // same layout: nothing new
    ASSERT_EQ(set.entries.size(), 1u);
    const int index = set.Find(5, 2, 128);
    ASSERT_EQ(index, 0);
    EXPECT_EQ(set.entries[0].bindingPoint, 2);
    EXPECT_EQ(set.Find(5, -1, 64), -1);
    float matrix[16] = {};
    matrix[0] = 1.0f;
    set.Write(index, 64, matrix, 64);
    set.Upload();
    EXPECT_FALSE(set.entries[0].dirty);
    EXPECT_EQ(set.boundBuffers[2], set.entries[0].name);
    // The same matrix again: the buffer stays clean and nothing is uploaded.
    log.Clear();
    set.Write(index, 64, matrix, 64);
    EXPECT_FALSE(set.entries[0].dirty);
    set.Upload();
    EXPECT_EQ(log.Count("BufferData"), 0);
    // A write past the buffer is refused.
    set.Write(index, 100, matrix, 64);
    EXPECT_FALSE(set.entries[0].dirty);
    set.ResetBindings();
    EXPECT_EQ(set.entries[0].bindingPoint, -1);
    while (glGetError() != GL_NO_ERROR) {
    } // GL ES 2 has no uniform-buffer target
}
