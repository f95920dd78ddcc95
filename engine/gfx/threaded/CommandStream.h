#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

// Command ids of the threaded client's stream. A command is a 4-byte unit holding its id, followed by its argument
// units in the order listed with each writer.
enum GfxCommand : uint32_t {
    kGfxCmd_InvalidateState = 10001,
    kGfxCmd_SetDeviceOption = 10003,
    kGfxCmd_Clear = 10004,
    kGfxCmd_SetFrontFaceFlip = 10005,
    kGfxCmd_SetInvertProjectionMatrix = 10006,
    kGfxCmd_CreateBlendState = 10008,
    kGfxCmd_CreateDepthState = 10009,
    kGfxCmd_CreateStencilState = 10010,
    kGfxCmd_CreateRasterState = 10011,
    kGfxCmd_SetBlendState = 10012,
    kGfxCmd_SetDepthState = 10013,
    kGfxCmd_SetStencilState = 10014,
    kGfxCmd_SetRasterState = 10015,
    kGfxCmd_SetSRGBWrite = 10016,
    kGfxCmd_SetWorldMatrix = 10017,
    kGfxCmd_SetViewMatrix = 10018,
    kGfxCmd_SetProjectionMatrix = 10019,
    kGfxCmd_SetInverseScale = 10020,
    kGfxCmd_SetNormalizationBackface = 10021,
    kGfxCmd_SetLightingState = 10022,
    kGfxCmd_SetMaterial = 10023,
    kGfxCmd_SetColor = 10024,
    kGfxCmd_SetViewport = 10025,
    kGfxCmd_SetScissorRect = 10026,
    kGfxCmd_DisableScissor = 10027,
    kGfxCmd_CreateTextureCombiners = 10028,
    kGfxCmd_DeleteTextureCombiners = 10029,
    kGfxCmd_SetTextureCombiners = 10030,
    kGfxCmd_SetTexture = 10031,
    kGfxCmd_SetTextureParams = 10032,
    kGfxCmd_SetTextureTransform = 10033,
    kGfxCmd_SetTextureLabel = 10034,
    kGfxCmd_SetMaterialProperties = 10035,
    kGfxCmd_CreateGpuProgram = 10036,
    kGfxCmd_SetShadersMainThread = 10037,
    kGfxCmd_CreateShaderParameters = 10038,
    kGfxCmd_DestroySubProgram = 10039,
    kGfxCmd_ConfigureConstantBuffers = 10040,
    kGfxCmd_DisableLights = 10041,
    kGfxCmd_SetLight = 10042,
    kGfxCmd_SetAmbient = 10043,
    kGfxCmd_EnableFog = 10044,
    kGfxCmd_DisableFog = 10045,
    kGfxCmd_BeginSkinning = 10046,
    kGfxCmd_SkinMesh = 10047,
    kGfxCmd_EndSkinning = 10048,
    kGfxCmd_BeginStaticBatching = 10049,
    kGfxCmd_StaticBatchMesh = 10050,
    kGfxCmd_EndStaticBatching = 10051,
    kGfxCmd_BeginDynamicBatching = 10052,
    kGfxCmd_DynamicBatchMesh = 10053,
    kGfxCmd_DynamicBatchSprite = 10054,
    kGfxCmd_EndDynamicBatching = 10055,
    kGfxCmd_AddBatchingStats = 10056,
    kGfxCmd_CreateRenderColorSurface = 10057,
    kGfxCmd_CreateRenderDepthSurface = 10058,
    kGfxCmd_DestroyRenderSurface = 10059,
    kGfxCmd_DiscardContents = 10060,
    kGfxCmd_SetRenderTargets = 10061,
    kGfxCmd_SetRenderTargetsWithFlags = 10062,
    kGfxCmd_ResolveColorSurface = 10063,
    kGfxCmd_ResolveDepthIntoTexture = 10064,
    kGfxCmd_SetSurfaceFlags = 10065,
    kGfxCmd_UploadTexture2D = 10066,
    kGfxCmd_UploadTextureSubData2D = 10067,
    kGfxCmd_UploadTextureCube = 10068,
    kGfxCmd_UploadTexture3D = 10069,
    kGfxCmd_DeleteTexture = 10070,
    kGfxCmd_QueryValuePair = 10071,
    kGfxCmd_UploadRawData = 10072,
    kGfxCmd_BeginFrame = 10073,
    kGfxCmd_EndFrame = 10074,
    kGfxCmd_EndOfFramePresent = 10075,
    // Answered by the worker; the client asks its device itself, inside a taking of the device.
    kGfxCmd_HandleInvalidState = 10076,
    kGfxCmd_FinishRendering = 10077,
    kGfxCmd_InsertCPUFence = 10078,
    kGfxCmd_ImmediateVertex = 10079,
    kGfxCmd_ImmediateNormal = 10080,
    kGfxCmd_ImmediateColor = 10081,
    kGfxCmd_ImmediateTexCoordAll = 10082,
    kGfxCmd_ImmediateTexCoord = 10083,
    kGfxCmd_ImmediateBegin = 10084,
    kGfxCmd_ImmediateEnd = 10085,
    kGfxCmd_CaptureScreenshot = 10086,
    kGfxCmd_ReadbackImage = 10087,
    kGfxCmd_GrabIntoRenderTexture = 10088,
    kGfxCmd_SynchronousCommand = 10089,
    kGfxCmd_BeginFrameStats = 10090,
    kGfxCmd_EndFrameStats = 10091,
    kGfxCmd_EndRenderStats = 10092,
    kGfxCmd_SaveStats = 10093,
    kGfxCmd_RestoreStats = 10094,
    kGfxCmd_SynchronizeStats = 10095,
    kGfxCmd_SetWireframe = 10097,
    kGfxCmd_Quit = 10099,
    kGfxCmd_VBOUpdateVertexData = 10100,
    kGfxCmd_VBOUpdateIndexData = 10101,
    kGfxCmd_VBODraw = 10102,
    kGfxCmd_VBODrawCustomIndexed = 10103,
    kGfxCmd_VBORecreate = 10104,
    kGfxCmd_VBOUnmapVertexStream = 10105,
    kGfxCmd_VBOSetStreamMode = 10107,
    kGfxCmd_VBOSetIndicesDynamic = 10108,
    kGfxCmd_CreateVBO = 10113,
    kGfxCmd_DeleteVBO = 10114,
    kGfxCmd_VBOEmptyHook = 10115,
    kGfxCmd_DynamicVBOChunk = 10116,
    kGfxCmd_DynamicVBODrawChunk = 10117,
    kGfxCmd_CallDisplayList = 10118,
    kGfxCmd_EndDisplayList = 10119,
    kGfxCmd_ReleaseThreadOwnership = 10126,
    kGfxCmd_AcquireThreadOwnership = 10127,
    kGfxCmd_InsertPluginEvent = 10137,
    kGfxCmd_ExtensionOp1 = 10138,
    kGfxCmd_ExtensionOp17 = 10154,
    kGfxCmd_QueryDeviceCaps = 10155,
    kGfxCmd_DeleteGPUSkinningInfo = 10157,
    kGfxCmd_SkinOnGPU = 10158,
    kGfxCmd_UpdateSkinSourceData = 10159,
    kGfxCmd_UpdateSkinBonePoses = 10160,
    kGfxCmd_SetActiveDisplay = 10162,
    kGfxCmd_SetDisplayValue = 10163,
    // Past the table's 10001 to 10163, kept because each one's absence is a fault. Only between a client and a
    // worker in another process: a query the real device answers there, where this side has no real device to ask.
    kGfxCmd_ProcessQuery = 10200,
    // The program object holds GL names: destroyed on the main thread, their context being the worker's, they leak.
    kGfxCmd_DeleteGpuProgram = 10201,
    // Built-in shader values the main thread wrote since the last draw; without them the worker draws with stale ones.
    kGfxCmd_SetBuiltinValues = 10202,
};

// Whether `id` names a command of the stream (every enumerator above; the compiler's switch check keeps the list
// whole).
bool IsGfxCommand(uint32_t id);
// The commands after which the render worker gives the ring room they took back to the client; the others leave
// theirs to the next release, so small state changes cost no synchronisation.
bool IsReleasePoint(uint32_t id);

// The queries of kGfxCmd_ProcessQuery; a record of three int32 words: the query, then its two arguments.
enum GfxProcessQuery : int32_t {
    kGfxProcessQueryNativeTextureID = 1,
    kGfxProcessQueryOwned = 2,
    kGfxProcessQueryDefaultRTFormat = 3,
    kGfxProcessQueryDefaultHDRRTFormat = 4,
    kGfxProcessQueryIsValidState = 5,
    kGfxProcessQueryHandleInvalidState = 6,
    kGfxProcessQueryRenderTargetSize = 7,
    kGfxProcessQueryResetDynamicResources = 8,
};

// Sleeping on a 32-bit word until it is no longer `seen` (it may change spuriously), and waking every sleeper. Both
// work across processes for a word in shared memory (the std::atomic waits are private to one process).
void SharedWait(std::atomic<uint32_t>& word, uint32_t seen);
void SharedWakeAll(std::atomic<uint32_t>& word);

// The main channel from the client to the render worker: a fixed ring of bytes with one writer and one reader.
// Units never wrap: one that does not fit before the end moves whole to offset 0, and both sides apply the same
// rule, so the reader finds every unit where the writer put it. The writer makes what it wrote visible by
// publishing its position; the reader gives space back by releasing its position. Positions count bytes from the
// start and grow without bound (a unit moved to offset 0 skips to the next lap).
//
// The control words sit at the start of the memory, so a ring laid over a caller's block can be read by a reader
// made over the same block (the client-process stand-in does this); such a block must be zero-filled before the
// first side uses it.
struct CommandRingControl {
    // Written by the writer (a line of its own: the reader's releases do not disturb it).
    alignas(64) std::atomic<uint64_t> published{0};
    // Bumped after a publish when the reader sleeps, and after a release when the writer does: the words the two
    // sides sleep on (32-bit, waited on directly).
    std::atomic<uint32_t> publishCount{0};
    std::atomic<uint32_t> writerWaiting{0};
    // Written by the reader.
    alignas(64) std::atomic<uint64_t> released{0};
    std::atomic<uint32_t> releaseCount{0};
    std::atomic<uint32_t> readerWaiting{0};
    // The reader will read no more (it lost step): the writer stops waiting for room.
    std::atomic<uint32_t> readerGone{0};
};

class CommandRing {
public:
    static constexpr size_t kDefaultBytes = 8u * 1024u * 1024u;
    // Units above half the ring are written in chunks of this size, each followed by kChunkMarker and published.
    static constexpr size_t kChunkBytes = 4096;
    static constexpr uint32_t kChunkMarker = 1234;

    // A ring of its own of `bytes` bytes (control words included).
    explicit CommandRing(size_t bytes = kDefaultBytes);
    // A ring over the caller's zero-filled block; the caller keeps it alive longer than the ring.
    CommandRing(void* external, size_t bytes);
    ~CommandRing();
    CommandRing(const CommandRing&) = delete;
    CommandRing& operator=(const CommandRing&) = delete;

    size_t Capacity() const { return m_Capacity; }
    uint8_t* Data() { return m_Data; }
    // Where a unit of `size` bytes starting at or after `position` lies (aligned to 4 unless raw, moved to the next
    // lap when it would cross the end).
    uint64_t Place(uint64_t position, size_t size, bool raw = false) const {
        uint64_t start = raw ? position : (position + 3u) & ~uint64_t(3);
        const uint64_t offset = OffsetOf(start);
        if (offset + size > m_Capacity)
            start += m_Capacity - offset;
        return start;
    }
    // Where a position lies in the bytes.
    uint64_t OffsetOf(uint64_t position) const { return m_Mask != 0 ? position & m_Mask : position % m_Capacity; }
    bool IsChunked(size_t size) const { return size > m_Capacity / 2; }

    // Writer: waits until the reader has released enough for a unit to end at `end`; true when it had to wait.
    bool WaitForSpace(uint64_t end);
    void Publish(uint64_t position);
    uint64_t Published() const { return m_Control->published.load(std::memory_order_acquire); }
    // Writer: waits until the reader has released everything up to `position` (or has gone).
    void WaitReleased(uint64_t position);
    // Seconds the writer spent waiting for space since the last call.
    double TakeWriterWaitSeconds();

    // Reader: waits until the writer has published up to `end`.
    void WaitForData(uint64_t end);
    // Reader: seconds spent waiting for data since the last reset (the reader's own count).
    double ReaderWaitSeconds() const { return m_ReaderWaitSeconds; }
    void ResetReaderWaitSeconds() { m_ReaderWaitSeconds = 0.0; }
    void Release(uint64_t position);
    uint64_t Released() const { return m_Control->released.load(std::memory_order_acquire); }
    void CloseReader();
    bool ReaderGone() const { return m_Control->readerGone.load(std::memory_order_acquire) != 0; }
    bool WriterWaiting() const { return m_Control->writerWaiting.load() != 0; }

private:
    void Attach(uint8_t* memory, size_t bytes);
    uint8_t* m_Owned = nullptr;
    CommandRingControl* m_Control = nullptr;
    uint8_t* m_Data = nullptr;
    size_t m_Capacity = 0;
    uint64_t m_Mask = 0; // capacity - 1 when it is a power of two
    double m_WriterWaitSeconds = 0.0;
    double m_ReaderWaitSeconds = 0.0;
};

// Command bytes: growable (display lists, tests), or written into a ring. Every unit starts at a 4-byte boundary.
// Pointers travel as 8-byte units (this platform's addresses are 64-bit).
class CommandWriter {
public:
    CommandWriter() = default;
    // Writes into `ring` from its published position on.
    explicit CommandWriter(CommandRing* ring) { AttachRing(ring); }
    void AttachRing(CommandRing* ring) {
        m_Ring = ring;
        m_RingPos = m_Published = ring != nullptr ? ring->Published() : 0;
        m_KnownReleased = ring != nullptr ? ring->Released() : 0;
    }
    CommandRing* Ring() const { return m_Ring; }

    // A unit of at most half the ring (ring mode): the caller fills it before the next reservation.
    void* ReserveUnit(size_t size) {
        if (m_Ring != nullptr)
            return ReserveInRing(size, false);
        return Grow((m_Size + 3u) & ~size_t(3), size);
    }
    // A unit that starts exactly where the last one ended.
    void* ReserveRawUnit(size_t size) {
        if (m_Ring != nullptr)
            return ReserveInRing(size, true);
        return Grow(m_Size, size);
    }
    template <typename T>
    size_t WriteUnit(const T& value) {
        return WriteBytes(&value, sizeof(T));
    }
    // One unit of `size` bytes; in a ring, a unit above half of it goes in published chunks (the reader gets it
    // whole all the same). Answers the unit's offset in growable bytes.
    size_t WriteBytes(const void* data, size_t size) {
        if (m_Ring != nullptr && m_Ring->IsChunked(size))
            return WriteChunked(data, size);
        void* p = ReserveUnit(size);
        if (size != 0)
            std::memcpy(p, data, size);
        return m_Ring != nullptr ? 0 : size_t(static_cast<uint8_t*>(p) - m_Bytes.data());
    }
    // `count` items of `itemSize` bytes, one unit each: near a ring's end an item moves to the start on its own,
    // which is not where one unit of all of them would go. Answers the first item's offset in growable bytes (the
    // items lie back to back there when `itemSize` is a multiple of 4).
    size_t WriteEach(const void* items, size_t count, size_t itemSize) {
        const auto* bytes = static_cast<const uint8_t*>(items);
        size_t first = m_Ring != nullptr ? 0 : (m_Size + 3u) & ~size_t(3);
        for (size_t i = 0; i < count; ++i) {
            const size_t at = WriteBytes(bytes + i * itemSize, itemSize);
            if (i == 0)
                first = at;
        }
        return first;
    }
    void WriteCommand(GfxCommand id) { WriteUnit(uint32_t(id)); }
    // A streamed block, whatever its size and in a ring or in recorded bytes alike: its count, then chunks of at
    // most kChunkBytes, each followed by kChunkMarker and handed over.
    void WriteStreamed(const void* data, uint32_t size) {
        WriteUnit(size);
        WriteChunked(data, size);
        Publish();
    }
    // The payload of a command: no count of its own, the reader takes it from the command's record. Inline as one
    // unit handed over on its own (what came before it first); above half a ring, a streamed block, which does
    // begin with its count. `data` may be null only when `size` is 0.
    void WritePayload(const void* data, uint32_t size) {
        if (m_Ring != nullptr && m_Ring->IsChunked(size)) {
            WriteUnit(size);
            WriteBytes(data, size);
            return;
        }
        Publish();
        WriteBytes(data, size);
        Publish();
    }
    // A byte count, then the bytes, for commands whose record carries no size (only those a worker in another
    // process reads, and the built-in values); read with ReadCountedPayload. In a ring a block kept in one piece is
    // handed over on its own, what came before it first; a larger one goes in published chunks.
    void WriteCountedPayload(const void* data, uint32_t size) {
        const uint32_t count = data != nullptr ? size : 0;
        WriteUnit(count);
        const bool inlineInRing = m_Ring != nullptr && !m_Ring->IsChunked(count);
        if (inlineInRing)
            Publish();
        WriteBytes(data, count);
        if (inlineInRing)
            Publish();
    }
    // An 8-byte unit: on a 64-bit build a 32-bit one would cut the address.
    template <typename T>
    void WritePointer(T* pointer) {
        WriteUnit(uint64_t(reinterpret_cast<uintptr_t>(pointer)));
    }

    // Growable: bytes written. Ring: bytes written and not yet published.
    size_t Size() const { return m_Ring != nullptr ? size_t(m_RingPos - m_Published) : m_Size; }
    // Ring: makes everything written visible to the reader.
    void Publish() {
        if (m_Ring != nullptr && m_Published != m_RingPos) {
            m_Ring->Publish(m_RingPos);
            m_Published = m_RingPos;
        }
    }
    // Ring: waits until the reader has run everything written (published first).
    void WaitIdle() {
        if (m_Ring == nullptr)
            return;
        Publish();
        m_Ring->WaitReleased(m_RingPos);
    }
    uint64_t RingPosition() const { return m_RingPos; }
    // Growable: the bytes written (Size() of them).
    uint8_t* Data() { return m_Bytes.data(); }
    void Clear() { m_Size = 0; }

private:
    void* ReserveInRing(size_t size, bool raw) {
        if (size <= m_Ring->Capacity()) {
            const uint64_t start = m_Ring->Place(m_RingPos, size, raw);
            const uint64_t end = start + size;
            if (end - m_KnownReleased <= m_Ring->Capacity()) {
                m_RingPos = end;
                return m_Ring->Data() + m_Ring->OffsetOf(start);
            }
        }
        return ReserveInRingSlow(size, raw);
    }
    void* ReserveInRingSlow(size_t size, bool raw);
    size_t WriteChunked(const void* data, size_t size);
    // Growable: room for `size` bytes at `start`; the storage grows by doubling and is kept across Clear.
    void* Grow(size_t start, size_t size) {
        if (start + size > m_Bytes.size())
            m_Bytes.resize(std::max(start + size, m_Bytes.size() * 2 + 256));
        m_Size = start + size;
        return m_Bytes.data() + start;
    }
    std::vector<uint8_t> m_Bytes;
    size_t m_Size = 0;
    CommandRing* m_Ring = nullptr;
    uint64_t m_RingPos = 0;
    uint64_t m_Published = 0;
    // The reader's released position as last read: looked at again only when it says the ring is full.
    uint64_t m_KnownReleased = 0;
};

// Reads units back with the writer's boundaries. Over bytes: a read past the end marks the reader failed and yields
// zeros. Over a ring: a read waits for the writer; units are read in place until the next Release, except chunked
// ones, which are gathered into the reader's scratch and release the ring as they go (so a pointer read in place
// before a chunked unit of the same command no longer holds afterwards: ReadsInPlace tells).
class CommandReader {
public:
    CommandReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    explicit CommandReader(CommandRing* ring)
        : m_Ring(ring), m_RingPos(ring->Released()), m_Released(m_RingPos), m_CommandStart(m_RingPos),
          m_KnownPublished(ring->Published()) {}

    const uint8_t* ReadUnit(size_t size) {
        if (m_Ring != nullptr)
            return ReadInRing(size, false, true);
        size_t start = (m_Pos + 3u) & ~size_t(3);
        if (start > m_Size || m_Size - start < size) {
            m_Failed = true;
            m_Pos = m_Size;
            return nullptr;
        }
        m_Pos = start + size;
        return m_Data + start;
    }
    const uint8_t* ReadRawUnit(size_t size) {
        if (m_Ring != nullptr)
            return ReadInRing(size, true, false);
        if (m_Pos > m_Size || m_Size - m_Pos < size) {
            m_Failed = true;
            m_Pos = m_Size;
            return nullptr;
        }
        m_Pos += size;
        return m_Data + m_Pos - size;
    }
    template <typename T>
    T Read() {
        T value{};
        if (const uint8_t* p = ReadUnit(sizeof(T)))
            std::memcpy(&value, p, sizeof(T));
        return value;
    }
    // Items written by WriteEach, copied into `into` (which holds `count` of them); false when cut short. The
    // items of one command may fill more than the ring: a copied item's room goes back to the writer when the
    // next one has to be waited for (as a chunk's does), so pointers read in place earlier in the command no
    // longer hold afterwards.
    bool ReadEach(void* into, size_t count, size_t itemSize) {
        auto* out = static_cast<uint8_t*>(into);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* item = ReadUnit(itemSize);
            if (item == nullptr)
                return false;
            std::memcpy(out + i * itemSize, item, itemSize);
            if (m_Ring != nullptr)
                m_CommandStart = m_RingPos;
        }
        return true;
    }
    template <typename T>
    T* ReadPointer() {
        return reinterpret_cast<T*>(uintptr_t(Read<uint64_t>()));
    }
    // A payload written by WriteCountedPayload: its bytes (null when empty or cut short) and their count.
    const uint8_t* ReadCountedPayload(uint32_t& size) {
        size = Read<uint32_t>();
        if (size == 0)
            return nullptr;
        const uint8_t* bytes = ReadUnit(size);
        if (bytes == nullptr)
            size = 0;
        return bytes;
    }
    // A payload written by WritePayload, `size` bytes as the record says (null when 0 or cut short). A streamed
    // block's own count must agree with the record, or the reader has lost step.
    const uint8_t* ReadPayload(uint32_t size) {
        if (size == 0)
            return nullptr;
        if (m_Ring != nullptr && m_Ring->IsChunked(size) && Read<uint32_t>() != size) {
            m_Failed = m_LostStep = true;
            return nullptr;
        }
        return ReadUnit(size);
    }
    // A block written by WriteStreamed, gathered whole (null when empty or cut short) with its count.
    const uint8_t* ReadStreamed(uint32_t& size) {
        size = Read<uint32_t>();
        const uint8_t* bytes = size != 0 && !m_Failed ? ReadChunks(size) : nullptr;
        if (bytes == nullptr)
            size = 0;
        return bytes;
    }
    // A unit read in place whatever its size (a reply slot the reader writes into); at most the ring's size.
    uint8_t* ReadSlot(size_t size) {
        if (m_Ring != nullptr)
            return const_cast<uint8_t*>(ReadInRing(size, false, false));
        return const_cast<uint8_t*>(ReadUnit(size));
    }
    // Seconds this reader's ring kept it waiting for commands (none for bytes already there).
    double ReaderWaitSeconds() const { return m_Ring != nullptr ? m_Ring->ReaderWaitSeconds() : 0.0; }
    void ResetReaderWait() {
        if (m_Ring != nullptr)
            m_Ring->ResetReaderWaitSeconds();
    }
    // Whether a unit of `size` bytes would be read in place, leaving earlier pointers of the command valid.
    bool ReadsInPlace(size_t size) const { return m_Ring == nullptr || !m_Ring->IsChunked(size); }
    // Ring: between commands, gives what was read back to the writer (pointers into it may no longer hold).
    // Called between commands. The room goes back to the writer when it waits for it or an eighth of the ring
    // has been read; a read that has to wait gives back everything before its command first.
    void Release() {
        m_ScratchUsed = 0;
        if (m_Ring == nullptr)
            return;
        m_CommandStart = m_RingPos;
        if (m_RingPos != m_Released &&
            (m_RingPos - m_Released >= m_Ring->Capacity() / 8 || m_Ring->WriterWaiting()))
            ReleaseAll();
    }
    // Between commands: what the last one read may no longer be pointed into, nothing goes back to the writer yet
    // (that waits for a release point, or for this reader to wait for data, which gives back what came before the
    // command it is in).
    void BeginCommand() {
        m_ScratchUsed = 0;
        m_CommandStart = m_RingPos;
    }
    // Ring: gives everything read so far back now.
    void ReleaseAll() {
        if (m_Ring != nullptr && m_RingPos != m_Released) {
            m_Ring->Release(m_RingPos);
            m_Released = m_CommandStart = m_RingPos;
        }
    }
    bool AtEnd() const { return m_Ring == nullptr && ((m_Pos + 3u) & ~size_t(3)) >= m_Size; }
    bool Failed() const { return m_Failed; }
    bool OverRing() const { return m_Ring != nullptr; }
    // Ring: the writer's chunk marker was not where it belongs.
    bool LostStep() const { return m_LostStep; }

private:
    const uint8_t* ReadInRing(size_t size, bool raw, bool chunkable) {
        if (raw || !chunkable || !m_Ring->IsChunked(size)) {
            const uint64_t start = m_Ring->Place(m_RingPos, size, raw);
            if (size <= m_Ring->Capacity() && start + size <= m_KnownPublished) {
                m_RingPos = start + size;
                return m_Ring->Data() + m_Ring->OffsetOf(start);
            }
        }
        return ReadInRingSlow(size, raw, chunkable);
    }
    const uint8_t* ReadInRingSlow(size_t size, bool raw, bool chunkable);
    // `size` bytes sent in chunks, each followed by the marker, gathered into the scratch.
    const uint8_t* ReadChunks(size_t size);
    const uint8_t* ReadChunksInRing(size_t size);
    std::vector<uint8_t>& Scratch(size_t size);
    void ReleaseBeforeWait();
    const uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Pos = 0;
    bool m_Failed = false;
    bool m_LostStep = false;
    CommandRing* m_Ring = nullptr;
    uint64_t m_RingPos = 0;
    // The writer's published position as last read: looked at again only when a unit lies beyond it.
    uint64_t m_Released = 0;
    uint64_t m_CommandStart = 0;
    uint64_t m_KnownPublished = 0;
    std::vector<std::vector<uint8_t>> m_Scratch;
    size_t m_ScratchUsed = 0;
};
