/*
 * Carries command bytes from one writer to one reader through a fixed ring, each side sleeping on
 * a futex when the other is behind. The writer reserves room, fills it and publishes its position;
 * the reader waits for that position, reads in place or gathers chunks into scratch, and later
 * releases the room. Positions and wait flags live in the shared control words, and both sides
 * cache the other's position so that the slow paths here run seldom. Both must ask for the same
 * unit sizes in the same order, or the reader loses step. Two id tests for commands close the
 * file.
 */
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <new>

#include "engine/core/log/Log.h"
#include "engine/gfx/threaded/CommandStream.h"

namespace {

// The control struct has two groups aligned to 64 bytes, so this comes to 128 and the ring's data
// starts at byte 128 of the block.
constexpr size_t kControlBytes = (sizeof(CommandRingControl) + 63u) & ~size_t(63);
static_assert(kControlBytes % 64 == 0, "the ring's bytes start on a line of their own");

} // namespace

// Plain (not process-private) futexes: the words may sit in memory another process maps too.
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "a 32-bit atomic is the futex word itself");

// The kernel compares the word with `seen` before sleeping and returns at once if they differ, so
// a bump made just before the call is not missed. There is no timeout and the result is ignored:
// callers must loop and test their own condition again.
void SharedWait(std::atomic<uint32_t>& word, uint32_t seen) {
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT, seen, nullptr, nullptr, 0);
}

void SharedWakeAll(std::atomic<uint32_t>& word) {
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

// Here `bytes` sizes the data alone and the control words come on top. It is raised to at least 64
// and cut to a multiple of 4, so 10 gives 64 and 103 gives 100.
CommandRing::CommandRing(size_t bytes) {
    const size_t capacity = std::max<size_t>(bytes, 64) & ~size_t(3);
    // Rounded up because aligned_alloc expects a size that is a multiple of the alignment; the
    // padding is not counted in the capacity.
    const size_t total = (kControlBytes + capacity + 63u) & ~size_t(63);
    m_Owned = static_cast<uint8_t*>(std::aligned_alloc(64, total));
    if (m_Owned == nullptr)
        throw std::bad_alloc();
    // Attach constructs nothing, so these zeros are what sets the positions, counters and flags to
    // their starting values.
    std::memset(m_Owned, 0, total);
    Attach(m_Owned, kControlBytes + capacity);
}

CommandRing::CommandRing(void* external, size_t bytes) {
    Attach(static_cast<uint8_t*>(external), bytes);
}

// A ring over a caller's block leaves m_Owned null and touches nothing here, since the other side
// may still be using that memory.
CommandRing::~CommandRing() {
    if (m_Owned != nullptr) {
        m_Control->~CommandRingControl();
        std::free(m_Owned);
    }
}

void CommandRing::Attach(uint8_t* memory, size_t bytes) {
    // The control words of a zero-filled block are already a valid empty ring; constructing them changes nothing.
    m_Control = reinterpret_cast<CommandRingControl*>(memory);
    m_Data = memory + kControlBytes;
    // A multiple of 4 keeps aligned units aligned after a jump to the next lap. A block no larger
    // than the control words gives 0 instead of a wrapped-around size.
    m_Capacity = bytes > kControlBytes ? (bytes - kControlBytes) & ~size_t(3) : 0;
    // The mask replaces a division in OffsetOf. An owned ring of 8388608 bytes gets mask 8388607;
    // an external block of that size leaves 8388480 for data, not a power of two, so the mask is 0
    // and OffsetOf uses the remainder.
    m_Mask = m_Capacity != 0 && (m_Capacity & (m_Capacity - 1)) == 0 ? m_Capacity - 1 : 0;
}

// `end - seen` is how much of the ring would be in use once the unit is placed. With capacity
// 1024, end 1500 and released 400 that is 1100, so the writer sleeps until the reader has released
// at least 476.
bool CommandRing::WaitForSpace(uint64_t end) {
    std::atomic<uint64_t>& released = m_Control->released;
    uint64_t seen = released.load();
    if (end - seen <= m_Capacity || ReaderGone())
        return false;
    const auto begin = std::chrono::steady_clock::now();
    for (;;) {
        // The flag goes up before `released` is read again, while Release stores the position
        // before it reads the flag. With sequentially consistent order at least one side sees the
        // other, so no wake-up is lost.
        m_Control->writerWaiting.store(1);
        // Read before the position is tested: a release that comes after the test bumps this
        // counter, and SharedWait then returns instead of sleeping.
        const uint32_t count = m_Control->releaseCount.load();
        seen = released.load();
        if (end - seen <= m_Capacity || ReaderGone())
            break;
        SharedWait(m_Control->releaseCount, count);
    }
    m_Control->writerWaiting.store(0);
    m_WriterWaitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return true;
}

// The position must be stored before the flag is read, the mirror of what WaitForData does. When
// the reader is not waiting, the counter and the system call are both skipped.
void CommandRing::Publish(uint64_t position) {
    m_Control->published.store(position);
    if (m_Control->readerWaiting.load() != 0) {
        m_Control->publishCount.fetch_add(1);
        SharedWakeAll(m_Control->publishCount);
    }
}

// Unlike WaitForSpace, this adds nothing to the writer's wait time. The position must already be
// published, as WaitIdle sees to, or the reader could not get there.
void CommandRing::WaitReleased(uint64_t position) {
    std::atomic<uint64_t>& released = m_Control->released;
    for (;;) {
        m_Control->writerWaiting.store(1);
        const uint32_t count = m_Control->releaseCount.load();
        if (released.load() >= position || ReaderGone())
            break;
        SharedWait(m_Control->releaseCount, count);
    }
    m_Control->writerWaiting.store(0);
}

// Reading also resets the count. It is a plain member of this ring object, not one of the shared
// control words, so it belongs to the writer's side.
double CommandRing::TakeWriterWaitSeconds() {
    const double seconds = m_WriterWaitSeconds;
    m_WriterWaitSeconds = 0.0;
    return seconds;
}

// Only a publish that reaches `end` finishes this wait, so the reader must ask for no more than
// the writer is going to send. The first test avoids reading the clock when the data is already
// there.
void CommandRing::WaitForData(uint64_t end) {
    std::atomic<uint64_t>& published = m_Control->published;
    if (published.load(std::memory_order_acquire) >= end)
        return;
    const auto begin = std::chrono::steady_clock::now();
    for (;;) {
        m_Control->readerWaiting.store(1);
        const uint32_t count = m_Control->publishCount.load();
        if (published.load() >= end)
            break;
        SharedWait(m_Control->publishCount, count);
    }
    m_Control->readerWaiting.store(0);
    m_ReaderWaitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void CommandRing::Release(uint64_t position) {
    // After CloseReader the released position is at its maximum; storing an ordinary one over it
    // would move it backwards and could put the writer back to waiting.
    if (ReaderGone())
        return;
    m_Control->released.store(position);
    if (m_Control->writerWaiting.load() != 0) {
        m_Control->releaseCount.fetch_add(1);
        SharedWakeAll(m_Control->releaseCount);
    }
}

void CommandRing::CloseReader() {
    // Set first, because the maximum position alone does not satisfy WaitForSpace: `end` minus
    // that maximum wraps to end + 1, which may still exceed the capacity. WaitReleased would be
    // content with the position itself.
    m_Control->readerGone.store(1);
    // A waiting writer sleeps until the released position changes.
    m_Control->released.store(std::numeric_limits<uint64_t>::max());
    // Bumped and woken without looking at writerWaiting, since no later release will come to wake
    // a sleeping writer.
    m_Control->releaseCount.fetch_add(1);
    SharedWakeAll(m_Control->releaseCount);
}

// Reached when the inline path finds no room by its cached released position, or when the unit is
// larger than the whole ring.
void* CommandWriter::ReserveInRingSlow(size_t size, bool raw) {
    if (size > m_Ring->Capacity()) {
        // Only chunked writes carry units this large; a reservation cannot, and the reader would lose step.
        ErrorString("CommandWriter: a unit larger than the command ring was refused");
        // The caller still gets memory it can fill, but m_RingPos stays put, so these bytes do not
        // reach the reader.
        m_Bytes.resize(size);
        return m_Bytes.data();
    }
    // Place may skip the tail of a lap, and the skipped bytes count as used. With capacity 1024,
    // position 1000 and size 100, the unit starts at 1024 (offset 0) and ends at 1124.
    const uint64_t start = m_Ring->Place(m_RingPos, size, raw);
    const uint64_t end = start + size;
    if (end - m_KnownReleased > m_Ring->Capacity()) {
        // The cached position may be old, so the shared one is read before deciding to wait; often
        // that alone shows enough room.
        m_KnownReleased = m_Ring->Released();
        if (end - m_KnownReleased > m_Ring->Capacity()) {
            // Everything reserved so far is filled: the reader may go on while this waits for room.
            Publish();
            m_Ring->WaitForSpace(end);
            m_KnownReleased = m_Ring->Released();
        }
    }
    m_RingPos = end;
    return m_Ring->Data() + m_Ring->OffsetOf(start);
}

// 10000 bytes go out as chunks of 4096, 4096 and 1808, each with its marker. Publishing after each
// one lets the reader drain the ring while the rest is written, so the block may be larger than
// the ring. Over growable bytes the publish does nothing.
size_t CommandWriter::WriteChunked(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t done = 0; done < size; done += CommandRing::kChunkBytes) {
        const size_t chunk = std::min(CommandRing::kChunkBytes, size - done);
        std::memcpy(ReserveUnit(chunk), bytes + done, chunk);
        const uint32_t marker = CommandRing::kChunkMarker;
        std::memcpy(ReserveUnit(sizeof(marker)), &marker, sizeof(marker));
        Publish();
    }
    return 0;
}

// Each gathered unit of a command gets its own buffer, so an earlier one stays valid while the
// next is read. Buffers are kept for reuse once Release or BeginCommand sets the used count back
// to 0, and adding one to the outer vector moves the others without moving their bytes.
std::vector<uint8_t>& CommandReader::Scratch(size_t size) {
    if (m_ScratchUsed == m_Scratch.size())
        m_Scratch.emplace_back();
    std::vector<uint8_t>& into = m_Scratch[m_ScratchUsed++];
    into.resize(size);
    return into;
}

const uint8_t* CommandReader::ReadChunks(size_t size) {
    if (m_Ring != nullptr)
        return ReadChunksInRing(size);
    std::vector<uint8_t>& into = Scratch(size);
    for (size_t done = 0; done < size; done += CommandRing::kChunkBytes) {
        const size_t chunk = std::min(CommandRing::kChunkBytes, size - done);
        const uint8_t* bytes = ReadUnit(chunk);
        // The null test comes first, so after a short read the marker is not read at all. Either
        // failure counts as lost step, as the boundaries after it can no longer be trusted.
        if (bytes == nullptr || Read<uint32_t>() != CommandRing::kChunkMarker) {
            m_LostStep = m_Failed = true;
            return nullptr;
        }
        std::memcpy(into.data() + done, bytes, chunk);
    }
    return into.data();
}

// Raw units and reply slots are read in place whatever their size; other units above half the ring
// were sent in chunks and must be gathered the same way.
const uint8_t* CommandReader::ReadInRingSlow(size_t size, bool raw, bool chunkable) {
    const size_t capacity = m_Ring->Capacity();
    if (raw || !chunkable || !m_Ring->IsChunked(size)) {
        // A unit larger than the ring could not be published whole, so waiting for it would not
        // end.
        if (size > capacity) {
            m_LostStep = m_Failed = true;
            return nullptr;
        }
        const uint64_t start = m_Ring->Place(m_RingPos, size, raw);
        // If the unit is not there yet, the writer may itself be blocked on room this reader still
        // holds; giving that back first keeps the two from waiting on each other.
        if (m_Ring->Published() < start + size)
            ReleaseBeforeWait();
        m_Ring->WaitForData(start + size);
        m_KnownPublished = m_Ring->Published();
        m_RingPos = start + size;
        return m_Ring->Data() + m_Ring->OffsetOf(start);
    }
    return ReadChunksInRing(size);
}

const uint8_t* CommandReader::ReadChunksInRing(size_t size) {
    std::vector<uint8_t>& into = Scratch(size);
    for (size_t done = 0; done < size; done += CommandRing::kChunkBytes) {
        const size_t chunk = std::min(CommandRing::kChunkBytes, size - done);
        uint64_t start = m_Ring->Place(m_RingPos, chunk);
        if (m_Ring->Published() < start + chunk)
            ReleaseBeforeWait();
        m_Ring->WaitForData(start + chunk);
        m_KnownPublished = m_Ring->Published();
        // Copied out before the release below, after which the writer may overwrite these bytes.
        std::memcpy(into.data() + done, m_Ring->Data() + m_Ring->OffsetOf(start), chunk);
        // The marker is a unit of its own and is placed separately: when a chunk ends exactly at
        // the ring's end, its marker lies at offset 0 of the next lap.
        start = m_Ring->Place(start + chunk, sizeof(uint32_t));
        m_Ring->WaitForData(start + sizeof(uint32_t));
        m_KnownPublished = m_Ring->Published();
        uint32_t marker = 0;
        std::memcpy(&marker, m_Ring->Data() + m_Ring->OffsetOf(start), sizeof(marker));
        m_RingPos = start + sizeof(uint32_t);
        if (marker != CommandRing::kChunkMarker) {
            m_LostStep = m_Failed = true;
            return nullptr;
        }
        // The writer may be waiting for this room to write the next chunk. The marker stays held until the
        // command has run, so a writer waiting for the reader to be idle does not return early.
        m_Ring->Release(start);
        // The command's start moves along with the release; left behind, it would make
        // ReleaseBeforeWait hand back an older position and move the released one backwards.
        m_Released = m_CommandStart = start;
    }
    return into.data();
}

// Gives back only up to the start of the current command, not up to m_RingPos, so pointers already
// read in place within this command stay valid during the wait.
void CommandReader::ReleaseBeforeWait() {
    // The writer may be waiting for room: what came before this command is done with.
    if (m_CommandStart != m_Released) {
        m_Ring->Release(m_CommandStart);
        m_Released = m_CommandStart;
    }
}

bool IsReleasePoint(uint32_t id) {
    // These ranges go by number, so an id added inside one becomes a release point without being
    // named here; the second covers 10053 to 10072, surface and texture commands included.
    if ((id >= kGfxCmd_CreateBlendState && id <= kGfxCmd_CreateRasterState) ||
        (id >= kGfxCmd_DynamicBatchMesh && id <= kGfxCmd_UploadRawData) ||
        (id >= kGfxCmd_InsertCPUFence && id <= kGfxCmd_ImmediateTexCoord) ||
        (id >= kGfxCmd_VBOUpdateVertexData && id <= kGfxCmd_VBODraw))
        return true;
    switch (id) {
    case kGfxCmd_Clear:
    case kGfxCmd_SetTextureParams:
    case kGfxCmd_CreateGpuProgram:
    case kGfxCmd_SkinMesh:
    case kGfxCmd_StaticBatchMesh:
    case kGfxCmd_EndStaticBatching:
    case kGfxCmd_EndOfFramePresent:
    case kGfxCmd_ImmediateEnd:
    case kGfxCmd_CaptureScreenshot:
    case kGfxCmd_GrabIntoRenderTexture:
    case kGfxCmd_VBOUnmapVertexStream:
    case kGfxCmd_DynamicVBOChunk:
    case kGfxCmd_DynamicVBODrawChunk:
    case kGfxCmd_ExtensionOp1 + 1:  // ExtensionOp2
    case kGfxCmd_ExtensionOp1 + 8:  // ExtensionOp9
    case kGfxCmd_ExtensionOp1 + 9:  // ExtensionOp10
    case kGfxCmd_ExtensionOp1 + 12: // ExtensionOp13
    case kGfxCmd_ExtensionOp1 + 13: // ExtensionOp14
    case kGfxCmd_QueryDeviceCaps:
        return true;
    default:
        return false;
    }
}

bool IsGfxCommand(uint32_t id) {
    // Only the first and last extension ids have enumerators; the range also accepts the ones
    // between, 10139 to 10153.
    if (id >= kGfxCmd_ExtensionOp1 && id <= kGfxCmd_ExtensionOp17)
        return true;
    switch (GfxCommand(id)) {
    case kGfxCmd_InvalidateState:
    case kGfxCmd_SetDeviceOption:
    case kGfxCmd_Clear:
    case kGfxCmd_SetFrontFaceFlip:
    case kGfxCmd_SetInvertProjectionMatrix:
    case kGfxCmd_CreateBlendState:
    case kGfxCmd_CreateDepthState:
    case kGfxCmd_CreateStencilState:
    case kGfxCmd_CreateRasterState:
    case kGfxCmd_SetBlendState:
    case kGfxCmd_SetDepthState:
    case kGfxCmd_SetStencilState:
    case kGfxCmd_SetRasterState:
    case kGfxCmd_SetSRGBWrite:
    case kGfxCmd_SetWorldMatrix:
    case kGfxCmd_SetViewMatrix:
    case kGfxCmd_SetProjectionMatrix:
    case kGfxCmd_SetInverseScale:
    case kGfxCmd_SetNormalizationBackface:
    case kGfxCmd_SetLightingState:
    case kGfxCmd_SetMaterial:
    case kGfxCmd_SetColor:
    case kGfxCmd_SetViewport:
    case kGfxCmd_SetScissorRect:
    case kGfxCmd_DisableScissor:
    case kGfxCmd_CreateTextureCombiners:
    case kGfxCmd_DeleteTextureCombiners:
    case kGfxCmd_SetTextureCombiners:
    case kGfxCmd_SetTexture:
    case kGfxCmd_SetTextureParams:
    case kGfxCmd_SetTextureTransform:
    case kGfxCmd_SetTextureLabel:
    case kGfxCmd_SetMaterialProperties:
    case kGfxCmd_CreateGpuProgram:
    case kGfxCmd_SetShadersMainThread:
    case kGfxCmd_CreateShaderParameters:
    case kGfxCmd_DestroySubProgram:
    case kGfxCmd_ConfigureConstantBuffers:
    case kGfxCmd_DisableLights:
    case kGfxCmd_SetLight:
    case kGfxCmd_SetAmbient:
    case kGfxCmd_EnableFog:
    case kGfxCmd_DisableFog:
    case kGfxCmd_BeginSkinning:
    case kGfxCmd_SkinMesh:
    case kGfxCmd_EndSkinning:
    case kGfxCmd_BeginStaticBatching:
    case kGfxCmd_StaticBatchMesh:
    case kGfxCmd_EndStaticBatching:
    case kGfxCmd_BeginDynamicBatching:
    case kGfxCmd_DynamicBatchMesh:
    case kGfxCmd_DynamicBatchSprite:
    case kGfxCmd_EndDynamicBatching:
    case kGfxCmd_AddBatchingStats:
    case kGfxCmd_CreateRenderColorSurface:
    case kGfxCmd_CreateRenderDepthSurface:
    case kGfxCmd_DestroyRenderSurface:
    case kGfxCmd_DiscardContents:
    case kGfxCmd_SetRenderTargets:
    case kGfxCmd_SetRenderTargetsWithFlags:
    case kGfxCmd_ResolveColorSurface:
    case kGfxCmd_ResolveDepthIntoTexture:
    case kGfxCmd_SetSurfaceFlags:
    case kGfxCmd_UploadTexture2D:
    case kGfxCmd_UploadTextureSubData2D:
    case kGfxCmd_UploadTextureCube:
    case kGfxCmd_UploadTexture3D:
    case kGfxCmd_DeleteTexture:
    case kGfxCmd_QueryValuePair:
    case kGfxCmd_UploadRawData:
    case kGfxCmd_HandleInvalidState:
    case kGfxCmd_BeginFrame:
    case kGfxCmd_EndFrame:
    case kGfxCmd_EndOfFramePresent:
    case kGfxCmd_FinishRendering:
    case kGfxCmd_InsertCPUFence:
    case kGfxCmd_ImmediateVertex:
    case kGfxCmd_ImmediateNormal:
    case kGfxCmd_ImmediateColor:
    case kGfxCmd_ImmediateTexCoordAll:
    case kGfxCmd_ImmediateTexCoord:
    case kGfxCmd_ImmediateBegin:
    case kGfxCmd_ImmediateEnd:
    case kGfxCmd_CaptureScreenshot:
    case kGfxCmd_ReadbackImage:
    case kGfxCmd_GrabIntoRenderTexture:
    case kGfxCmd_SynchronousCommand:
    case kGfxCmd_BeginFrameStats:
    case kGfxCmd_EndFrameStats:
    case kGfxCmd_EndRenderStats:
    case kGfxCmd_SaveStats:
    case kGfxCmd_RestoreStats:
    case kGfxCmd_SynchronizeStats:
    case kGfxCmd_SetWireframe:
    case kGfxCmd_Quit:
    case kGfxCmd_VBOUpdateVertexData:
    case kGfxCmd_VBOUpdateIndexData:
    case kGfxCmd_VBODraw:
    case kGfxCmd_VBODrawCustomIndexed:
    case kGfxCmd_VBORecreate:
    case kGfxCmd_VBOUnmapVertexStream:
    case kGfxCmd_VBOSetStreamMode:
    case kGfxCmd_VBOSetIndicesDynamic:
    case kGfxCmd_CreateVBO:
    case kGfxCmd_DeleteVBO:
    case kGfxCmd_VBOEmptyHook:
    case kGfxCmd_DynamicVBOChunk:
    case kGfxCmd_DynamicVBODrawChunk:
    case kGfxCmd_CallDisplayList:
    case kGfxCmd_EndDisplayList:
    case kGfxCmd_ReleaseThreadOwnership:
    case kGfxCmd_AcquireThreadOwnership:
    case kGfxCmd_InsertPluginEvent:
    // Already answered by the range test above; listed so that the switch still names every
    // enumerator.
    case kGfxCmd_ExtensionOp1:
    case kGfxCmd_ExtensionOp17:
    case kGfxCmd_QueryDeviceCaps:
    case kGfxCmd_DeleteGPUSkinningInfo:
    case kGfxCmd_SkinOnGPU:
    case kGfxCmd_UpdateSkinSourceData:
    case kGfxCmd_UpdateSkinBonePoses:
    case kGfxCmd_SetActiveDisplay:
    case kGfxCmd_SetDisplayValue:
    case kGfxCmd_ProcessQuery:
    case kGfxCmd_DeleteGpuProgram:
    case kGfxCmd_SetBuiltinValues:
        return true;
    }
    // Reached by the gaps in the numbering, such as 10002 or 10007, and by values outside the
    // table. There is no default case, so that the compiler can warn about an enumerator left out.
    return false;
}
