#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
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
    kGfxCmd_DestroySubProgram = 10039,
    kGfxCmd_ConfigureConstantBuffers = 10040,
    kGfxCmd_DisableLights = 10041,
    kGfxCmd_SetLight = 10042,
    kGfxCmd_SetAmbient = 10043,
    kGfxCmd_EnableFog = 10044,
    kGfxCmd_DisableFog = 10045,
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
    // The program object holds GL names, so it is destroyed where the context is.
    kGfxCmd_DeleteGpuProgram = 10098,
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
    // The built-in shader values the main thread wrote since the last draw (light, shadow, time vectors...): the
    // real device applies its own copy.
    kGfxCmd_SetBuiltinValues = 10120,
    kGfxCmd_ReleaseThreadOwnership = 10126,
    kGfxCmd_AcquireThreadOwnership = 10127,
    kGfxCmd_InsertPluginEvent = 10137,
    kGfxCmd_ExtensionOp1 = 10138,
    kGfxCmd_ExtensionOp17 = 10154,
    kGfxCmd_DeleteGPUSkinningInfo = 10157,
    kGfxCmd_SkinOnGPU = 10158,
    kGfxCmd_UpdateSkinSourceData = 10159,
    kGfxCmd_UpdateSkinBonePoses = 10160,
    kGfxCmd_SetActiveDisplay = 10162,
    kGfxCmd_SetDisplayValue = 10163,
};

// Growable command bytes. Every unit starts at a 4-byte boundary; a raw unit starts where the last one ended.
// Pointers travel as 8-byte units (this platform's addresses are 64-bit).
class CommandWriter {
public:
    void* ReserveUnit(size_t size) {
        size_t start = (m_Bytes.size() + 3u) & ~size_t(3);
        m_Bytes.resize(start + size);
        return m_Bytes.data() + start;
    }
    template <typename T>
    size_t WriteUnit(const T& value) {
        void* p = ReserveUnit(sizeof(T));
        std::memcpy(p, &value, sizeof(T));
        return size_t(static_cast<uint8_t*>(p) - m_Bytes.data());
    }
    size_t WriteBytes(const void* data, size_t size) {
        void* p = ReserveUnit(size);
        if (size != 0)
            std::memcpy(p, data, size);
        return size_t(static_cast<uint8_t*>(p) - m_Bytes.data());
    }
    void WriteCommand(GfxCommand id) { WriteUnit(uint32_t(id)); }
    // A byte count followed by the bytes (a payload the reader takes with ReadPayload).
    void WritePayload(const void* data, uint32_t size) {
        const uint32_t count = data != nullptr ? size : 0;
        WriteUnit(count);
        WriteBytes(data, count);
    }
    template <typename T>
    void WritePointer(T* pointer) {
        WriteUnit(uint64_t(reinterpret_cast<uintptr_t>(pointer)));
    }

    size_t Size() const { return m_Bytes.size(); }
    uint8_t* Data() { return m_Bytes.data(); }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }
    void Clear() { m_Bytes.clear(); }

private:
    std::vector<uint8_t> m_Bytes;
};

// Reads units back with the writer's boundaries; a read past the end marks the reader failed and yields zeros.
class CommandReader {
public:
    CommandReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    const uint8_t* ReadUnit(size_t size) {
        size_t start = (m_Pos + 3u) & ~size_t(3);
        if (start > m_Size || m_Size - start < size) {
            m_Failed = true;
            m_Pos = m_Size;
            return nullptr;
        }
        m_Pos = start + size;
        return m_Data + start;
    }
    template <typename T>
    T Read() {
        T value{};
        if (const uint8_t* p = ReadUnit(sizeof(T)))
            std::memcpy(&value, p, sizeof(T));
        return value;
    }
    template <typename T>
    T* ReadPointer() {
        return reinterpret_cast<T*>(uintptr_t(Read<uint64_t>()));
    }
    // A payload written by WritePayload: its bytes (null when empty or cut short) and their count.
    const uint8_t* ReadPayload(uint32_t& size) {
        size = Read<uint32_t>();
        if (size == 0)
            return nullptr;
        const uint8_t* bytes = ReadUnit(size);
        if (bytes == nullptr)
            size = 0;
        return bytes;
    }
    bool AtEnd() const { return ((m_Pos + 3u) & ~size_t(3)) >= m_Size; }
    bool Failed() const { return m_Failed; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
    bool m_Failed = false;
};

// The main channel from the client to the render worker: the client submits finished blocks of whole commands,
// the worker takes them in order. Submitted bytes are never touched again by the client.
class CommandChannel {
public:
    // `last` marks the block that ends with the client's Quit: a worker that can no longer read the stream in step
    // still knows from it when to stop, without looking into the bytes.
    void Submit(std::vector<uint8_t>&& block, bool last = false) {
        if (block.empty() && !last)
            return;
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (last)
            m_LastBlock = m_Submitted + 1;
        m_Blocks.push_back(std::move(block));
        ++m_Submitted;
        m_Changed.notify_all();
    }
    // Worker: waits for the next block; `last` tells whether the client ended the stream with it.
    std::vector<uint8_t> Take(bool& last) {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [&] { return !m_Blocks.empty(); });
        std::vector<uint8_t> block = std::move(m_Blocks.front());
        m_Blocks.pop_front();
        ++m_Taken;
        last = m_Taken == m_LastBlock;
        return block;
    }
    // Worker: a taken block has been executed; its storage goes back for the client to fill again.
    void Done(std::vector<uint8_t>&& block) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        block.clear();
        if (m_Free.size() < 8)
            m_Free.push_back(std::move(block));
        ++m_Done;
        m_Changed.notify_all();
    }
    // Client: an empty block with storage, when one came back.
    void Recycle(std::vector<uint8_t>& into) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Free.empty()) {
            into.swap(m_Free.back());
            m_Free.pop_back();
        }
    }
    // Client: waits until every submitted block has been executed.
    void WaitIdle() {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [&] { return m_Done == m_Submitted; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<std::vector<uint8_t>> m_Blocks;
    std::vector<std::vector<uint8_t>> m_Free;
    uint64_t m_Submitted = 0;
    uint64_t m_Taken = 0;
    uint64_t m_Done = 0;
    uint64_t m_LastBlock = 0;
};
