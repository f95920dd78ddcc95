/*
 * Implements the shared base of the rendering devices and the process-wide registry that creates,
 * replaces and destroys them. Skinning and both kinds of batching follow a begin, add, end order:
 * begin prepares the state, each add checks and appends one item, and end waits for the jobs or
 * draws the batch. The buffer list runs through the buffers themselves, so a buffer and its device
 * can be destroyed in either order. Engine calls go to g_Device, while g_RealDevice names the
 * device doing the work when a client stands in front of it.
 */
#include "engine/gfx/GfxDevice.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/utility/CommandLine.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/BatchGeometry.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/gfx/SkinMeshInfo.h"
#include "engine/core/gfx/DynamicVBO.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/VertexData.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"

namespace {

// Owned here: SetGfxDevice deletes the device it replaces.
GfxDevice* g_Device = nullptr;
// Null when no separate real device was named; GetRealGfxDevice then falls back to g_Device.
GfxDevice* g_RealDevice = nullptr;
// Written by whichever thread takes the device (the render worker, then the main thread again), read by any.
std::atomic<std::thread::id> g_OwnerThread{};
RealGfxDeviceFactory g_Factory = nullptr;
ClearQuadFunction g_ClearQuad = nullptr;
std::atomic<int32_t> g_TextureIDCounter{0};
std::atomic<int32_t> g_RenderBufferIDCounter{0};

std::unordered_map<int32_t, intptr_t>& NativeTextures() {
    static std::unordered_map<int32_t, intptr_t> map;
    return map;
}

// The engine's growable array under the player's (default) label.
DynamicArray<RenderPluginRecord>& RenderPlugins() {
    static DynamicArray<RenderPluginRecord> plugins(kMemDefault);
    return plugins;
}

// 0x18000 bytes at two bytes per index give room for 49152 indices.
constexpr int kStaticBatchIndexCapacity = 0x18000 / 2;

// The four Record methods end here: a device without its own recording logs the error and
// otherwise ignores the call.
void NotSupportedRecording() {
    ErrorString("GfxDevice does not support recording");
}

} // namespace

// The static batch: one index buffer of the device reused by every batch.
struct GfxDevice::StaticBatchState {
    // Allocated by the first BeginStaticBatching and kept until the device goes; only the first
    // indexCount entries hold valid data.
    uint16_t* indices = nullptr;
    VertexChannelBindings channels;
    int64_t startTicks = 0; // the host clock's ticks at the batch's start
    int indexCount = 0;
    uint32_t vertexTotal = 0;
    // Starts at the largest value so that the first mesh's std::min takes that mesh's own first
    // vertex.
    uint32_t minVertex = 0xFFFFFFFFu;
    // One past the highest vertex used, not the highest vertex itself.
    uint32_t maxVertex = 0;
    int meshCount = 0;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    bool inside = false;

    ~StaticBatchState() { delete[] indices; }
};

// The dynamic batch being filled: a chunk of the device's dynamic buffer, written vertex by vertex in world space.
struct GfxDevice::DynamicBatchState {
    int64_t startTicks = 0; // the host clock's ticks at the batch's start
    VertexChannelBindings channels;
    uint32_t channelMask = 0;
    // Points into the chunk handed out by GetDynamicVBO, as the index pointer does. The batch does
    // not own either, so nothing here frees them.
    uint8_t* vertices = nullptr;
    uint16_t* indices = nullptr;
    uint32_t stride = 0;
    // The room reserved in the chunk. For quads maxIndices is already the expanded triangle count,
    // so it compares directly with indexCount.
    uint32_t maxVertices = 0, maxIndices = 0;
    uint32_t vertexCount = 0, indexCount = 0;
    int meshCount = 0;
    GfxPrimitiveType topology = kPrimitiveTriangles;
    bool inside = false;
};

// A doubly linked list whose links live in the buffers: m_Prev and m_Next join neighbours and
// m_List points back to the owning list. An empty list has head and tail both null, and a buffer
// is in at most one list.
struct GfxDevice::BufferList {
    VBO* head = nullptr;
    VBO* tail = nullptr;
    int count = 0;

    // The buffer must be in this list. Each conditional picks the link to rewrite: the
    // neighbour's, or head or tail where there is no neighbour. Removing the only buffer therefore
    // sets head and tail to null.
    void Unlink(VBO* buffer) {
        (buffer->m_Prev != nullptr ? buffer->m_Prev->m_Next : head) = buffer->m_Next;
        (buffer->m_Next != nullptr ? buffer->m_Next->m_Prev : tail) = buffer->m_Prev;
        // A null m_List tells the buffer's destructor and AddBuffer that there is nothing left to
        // unlink.
        buffer->m_Prev = buffer->m_Next = nullptr;
        buffer->m_List = nullptr;
        --count;
    }
};

// A buffer deleted before its device leaves the list by itself. One that outlived its device has a
// null m_List, because the device's destructor unlinked it, so the freed list is not touched.
VBO::~VBO() {
    if (m_List != nullptr)
        static_cast<GfxDevice::BufferList*>(m_List)->Unlink(this);
}

GfxDevice::GfxDevice()
    : m_Stats(new GfxDeviceStats()), m_SavedStats(new GfxDeviceStats()), m_MaterialProperties(new MaterialPropertyBlock()),
      m_Buffers(new BufferList()), m_StaticBatch(new StaticBatchState()), m_DynamicBatch(new DynamicBatchState()) {
    for (BuiltinSlotTable& table : m_BuiltinSlotTables)
        table = m_EmptyBuiltinSlotTable;
}

GfxDevice::~GfxDevice() {
    // Buffers outlive the device only as unlisted objects; their owners delete them.
    while (m_Buffers->head != nullptr)
        m_Buffers->Unlink(m_Buffers->head);
    delete m_Buffers;
    delete m_DynamicBatch;
    delete m_StaticBatch;
    delete m_MaterialProperties;
    delete m_SavedStats;
    delete m_Stats;
    // Keeps GetRealGfxDevice from returning a destroyed device; it falls back to g_Device from
    // here on.
    if (g_RealDevice == this)
        g_RealDevice = nullptr;
}

// SendRenderPluginEvent calls this and EndPluginEvent around each single plugin, so the state is
// invalidated between two plugins as well as before the first and after the last.
void GfxDevice::BeginPluginEvent() {
    InvalidateState();
}
void GfxDevice::EndPluginEvent() {
    InvalidateState();
}
void GfxDevice::SetDeviceOption(int option) {
    m_DeviceOption = option;
}

void GfxDevice::SetInvertProjectionMatrix(bool enable) {
    // The sign changes below are toggles: running them twice for the same setting would undo the
    // flip, so an unchanged setting must return here.
    if (m_InvertProjectionMatrix == enable)
        return;
    m_InvertProjectionMatrix = enable;
    const BuiltinVector4 params = m_BuiltinParams.GetVector(kShaderVecProjectionParams);
    // x carries the sign of the projection, -1 when inverted and 1 otherwise; the other three
    // components keep their values.
    m_BuiltinParams.SetVector(kShaderVecProjectionParams, enable ? -1.0f : 1.0f, params.y, params.z, params.w);
    Matrix4x4f& projection = m_BuiltinParams.GetWritableMatrix(kShaderMatProj);
    projection[5] = -projection[5];
    projection[13] = -projection[13];
}

void GfxDevice::RecordSetBlendState(const DeviceBlendState*, float, const Tincture::FastPropertyName*,
                                    const Tincture::PropertySheet*) {
    NotSupportedRecording();
}
void GfxDevice::RecordSetMaterial(const float*, const float*, const float*, const float*, float,
                                  const GfxMaterialBindings&, const Tincture::PropertySheet*) {
    NotSupportedRecording();
}
void GfxDevice::RecordSetColor(const float*, const GfxColorBindings&, const Tincture::PropertySheet*) {
    NotSupportedRecording();
}
void GfxDevice::RecordEnableFog(const GfxFogParams&, const GfxFogBindings&, const Tincture::PropertySheet*) {
    NotSupportedRecording();
}

// The low two bits of transformType go on as the normalization mode and the bit of value 4 as the
// backface flag. A value of 6, for example, gives mode 2 with backface set.
void GfxDevice::SetWorldMatrixAndType(const float matrix[16], int transformType) {
    SetWorldMatrix(matrix);
    SetNormalizationBackface(transformType & 3, (transformType & 4) != 0);
}

void GfxDevice::SetInverseScale(float invScale) {
    // The per-object vector holds the inverse scale in w; x, y and z are written as zero each
    // time.
    m_BuiltinParams.SetInstanceVector(0.0f, 0.0f, 0.0f, invScale);
}

void GfxDevice::SetMaterialProperties(const MaterialPropertyBlock& properties) {
    // The block may view memory that is not its own (the render thread's view of the command stream): the device
    // keeps a copy, in the room its previous block left where that is enough.
    m_MaterialProperties->CopyFrom(properties);
}

GpuProgram* GfxDevice::CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output) {
    // The real device creates programs; on this platform it is always this device.
    return CreateGpuProgramForRenderer(source, m_Renderer, output);
}

void GfxDevice::DeleteGpuProgram(GpuProgram* program) {
    delete program;
}

void GfxDevice::ConfigureConstantBuffers(int, int) {}

// One table for the process. Its entries can be null, so SkinMesh and the dynamic batching calls
// test the hook they need before they start work.
MeshDeviceHooks& GetMeshDeviceHooks() {
    static MeshDeviceHooks hooks;
    return hooks;
}

// SkinMeshInfo::Release lives with the mesh code above this library; the block is one allocation under the skinning
// label, freed here the same way.
void ReleaseSkinJobRecord(SkinMeshInfo& info) {
    TAVRO_FREE(kMemSkinning, info.allocatedBuffer);
    info.allocatedBuffer = nullptr;
    // These two pointers are not freed on their own: they are cleared along with the block so that
    // the record keeps no pointer into released memory.
    info.cachedPose = nullptr;
    info.blendshapeWeights = nullptr;
}

namespace {

// One submitted skinning job: the device's copy of the record (it owns the record's bone and weight block from
// SkinMesh on) and the buffer whose first stream it writes.
struct DeviceSkinJob {
    SkinMeshInfo info;
    VBO* vbo = nullptr;
};

// The skinning pass of one frame, between BeginSkinning and EndSkinning. The job array is reserved
// at BeginSkinning and never grows while jobs run, so the workers' pointers into it stay valid.
struct DeviceSkinningState {
    // -1 means that no job group is open, and SkinMesh then runs its work at once.
    int group = -1;
    // The job count announced to BeginSkinning. Staying within it is what keeps push_back from
    // moving jobs that workers are already reading.
    size_t capacity = 0;
    std::vector<DeviceSkinJob> jobs;
};

// One pass per thread: a device's pass runs on the thread that owns it, so the threaded client's own pass (main
// thread) and its real device's (render worker) never share the job list.
thread_local DeviceSkinningState g_Skinning;

void ReleaseSkinRecord(SkinMeshInfo& info) {
    ReleaseSkinJobRecord(info);
}

// Runs on a scheduler worker, or on the calling thread when the job was not queued. SkinMesh has
// already refused the job if the hook is null, so it is called here without a test.
int32_t RunDeviceSkinJob(void* userData) {
    DeviceSkinJob& job = *static_cast<DeviceSkinJob*>(userData);
    GetMeshDeviceHooks().deformSkinnedMeshJob(&job.info);
    return 0;
}

// Call it only after the job has run: it unmaps the memory the job writes to and frees the bone
// data it reads. A job without a buffer wrote to its own output and has nothing to unmap.
void FinishDeviceSkinJob(DeviceSkinJob& job) {
    if (job.vbo != nullptr)
        job.vbo->UnmapVertexStream(0);
    ReleaseSkinRecord(job.info);
}

} // namespace

// Opens a pass on the calling thread. A count of zero or less, or a missing scheduler, opens no
// group; SkinMesh still works but deforms each mesh before it returns.
void GfxDevice::BeginSkinning(int maxSkinCount) {
    DeviceSkinningState& state = g_Skinning;
    state.jobs.clear();
    state.capacity = size_t(std::max(maxSkinCount, 0));
    state.jobs.reserve(state.capacity);
    JobScheduler* scheduler = GetJobScheduler();
    state.group = scheduler != nullptr && maxSkinCount > 0 ? scheduler->BeginGroup(maxSkinCount) : -1;
}

bool GfxDevice::SkinMesh(const SkinMeshInfo& skin, VBO* vbo) {
    // The device's skinning path: the job is deformed straight into the buffer's first stream (or, without a buffer,
    // into the record's own output), on the job scheduler's workers; EndSkinning waits for it, unmaps the stream and
    // frees the record's block. The mesh code supplies the deformation (MeshDeviceHooks). From here on the device
    // owns the record's block: on failure it is freed at once.
    SkinMeshInfo info = skin;
    MeshDeviceHooks& hooks = GetMeshDeviceHooks();
    // A job needs the deformation hook and somewhere to write: a buffer, or an output pointer in
    // the record itself.
    if (hooks.deformSkinnedMeshJob == nullptr || (vbo == nullptr && info.outVertices == nullptr)) {
        ReleaseSkinRecord(info);
        return false;
    }
    if (vbo != nullptr) {
        VertexStreamMapping mapping;
        if (!vbo->MapVertexStream(mapping, 0)) {
            ReleaseSkinRecord(info);
            return false;
        }
        // The job writes outStride bytes per vertex: the stream must hold every vertex at that stride.
        if (info.outStride <= 0 || uint32_t(info.outStride) != mapping.stride || info.vertexCount < 0 ||
            uint32_t(info.vertexCount) > mapping.vertexCount) {
            // The stream was mapped just above and this job never reaches the list, so EndSkinning
            // would not unmap it; it has to be released here.
            vbo->UnmapVertexStream(0);
            ReleaseSkinRecord(info);
            ErrorString("SkinMesh: the buffer's first stream does not match the skinning job");
            return false;
        }
        // The output is redirected into the mapped stream in the local copy only; the caller's
        // record keeps its own pointer.
        info.outVertices = mapping.data;
    }
    DeviceSkinningState& state = g_Skinning;
    JobScheduler* scheduler = GetJobScheduler();
    // Outside a pass, past the count given to BeginSkinning or without a scheduler the job runs here and now.
    if (state.jobs.size() >= state.capacity || state.group < 0 || scheduler == nullptr) {
        // This job stays out of the list, so it must be finished here as well; EndSkinning will
        // not see it.
        DeviceSkinJob job{info, vbo};
        RunDeviceSkinJob(&job);
        FinishDeviceSkinJob(job);
        return true;
    }
    state.jobs.push_back(DeviceSkinJob{info, vbo});
    // A job the scheduler refuses is run on this thread. It remains in the list, so EndSkinning
    // still unmaps its stream and frees its block exactly once.
    if (!scheduler->SubmitJob(state.group, &RunDeviceSkinJob, &state.jobs.back(), nullptr))
        RunDeviceSkinJob(&state.jobs.back());
    return true;
}

// Waiting comes first because the loop below unmaps streams and frees blocks that running jobs
// still use. Setting the capacity to zero closes the pass, so a later SkinMesh runs its job
// directly until BeginSkinning is called again.
void GfxDevice::EndSkinning() {
    DeviceSkinningState& state = g_Skinning;
    if (state.group >= 0) {
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->WaitForGroup(state.group);
        state.group = -1;
    }
    for (DeviceSkinJob& job : state.jobs)
        FinishDeviceSkinJob(job);
    state.jobs.clear();
    state.capacity = 0;
}

// Resets the counters but keeps the index array from earlier batches. It always succeeds, and a
// batch left open is simply started over with its collected indices dropped.
bool GfxDevice::BeginStaticBatching(const VertexChannelBindings& channels, GfxPrimitiveType topology) {
    StaticBatchState& batch = *m_StaticBatch;
    if (batch.indices == nullptr)
        batch.indices = new uint16_t[kStaticBatchIndexCapacity];
    batch.startTicks = GetMonotonicNanoseconds();
    batch.channels = channels;
    batch.indexCount = 0;
    batch.vertexTotal = 0;
    batch.meshCount = 0;
    batch.minVertex = 0xFFFFFFFFu;
    batch.maxVertex = 0;
    batch.topology = topology;
    batch.inside = true;
    return true;
}

void GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const SubMeshRecord& subMesh,
                                const IndexDataRecord& indexData, int indexCount) {
    StaticBatchState& batch = *m_StaticBatch;
    if (!batch.inside || batch.indices == nullptr || indexData.indices == nullptr || indexCount <= 0)
        return;
    // firstByte is an offset in bytes, so it is added before the pointer is treated as 16-bit
    // indices.
    const uint16_t* source =
        reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indexData.indices) + subMesh.firstByte);
    // The caller closes batches before the capacity would pass; an overlong batch is cut rather than written past
    // the shared buffer.
    const int room = kStaticBatchIndexCapacity - batch.indexCount;
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    // Joining a strip can cost three indices beyond its own: two for the join and one to keep the
    // winding. With 49000 indices stored the room is 152, so a 150-index strip needs 153 and is
    // dropped, while a 150-index triangle list fits.
    const int needed = indexCount + (strip ? 3 : 0);
    if (needed > room) {
        ErrorString("Static batch index buffer full: sub-mesh dropped");
        return;
    }
    batch.vertexTotal += vertexCount;
    batch.minVertex = std::min(batch.minVertex, firstVertex);
    // Ranges of 50 vertices from 100 and 20 vertices from 300 leave minVertex at 100, maxVertex at
    // 320 and vertexTotal at 70: the span covers the gap, the total does not.
    batch.maxVertex = std::max(batch.maxVertex, firstVertex + vertexCount);
    // No vertex offset is passed, so the indices go on naming vertices of the shared buffer;
    // meshes of one batch must come from the buffer given to EndStaticBatching. The call works on
    // batch.indexCount, which nothing else here advances.
    AppendStaticBatchIndices(batch.indices, batch.indexCount, source, indexCount, strip);
    batch.meshCount += 1;
}

// Draws everything collected with one world matrix, so the meshes of a batch must share their
// transform. Without an open batch it does nothing, neither setting the matrix nor counting
// statistics.
void GfxDevice::EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, uint32_t) {
    StaticBatchState& batch = *m_StaticBatch;
    if (!batch.inside)
        return;
    SetWorldMatrixAndType(matrix, transformType);
    vbo.DrawCustomIndexed(batch.channels, batch.indices, uint32_t(batch.indexCount), batch.topology, batch.minVertex,
                          batch.maxVertex, batch.vertexTotal);
    // The time reported runs from BeginStaticBatching to here, so it includes collecting the
    // meshes as well as the draw call.
    m_Stats->AddBatch(batch.meshCount, GetPrimitiveCount(batch.indexCount, batch.topology), int(batch.vertexTotal),
                      GetMonotonicNanoseconds() - batch.startTicks);
    batch.inside = false;
}


namespace {

// The dynamic buffer's render mode for a batch's topology. Quads are turned into indexed triangles as they are
// batched; a line strip cannot be joined into one indexed draw, so it is not batched (-1) and the caller draws its
// meshes one by one.
int DynamicBatchRenderMode(GfxPrimitiveType topology) {
    switch (topology) {
    case kPrimitiveTriangles:
        return 0;
    case kPrimitiveTriangleStrip:
        return 3;
    case kPrimitiveQuads:
        return 6;
    case kPrimitiveLines:
        return 4;
    case kPrimitivePoints:
        return 5;
    default:
        return -1;
    }
}

} // namespace

bool GfxDevice::BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask, uint32_t maxVertices,
                                     uint32_t maxIndices, GfxPrimitiveType topology) {
    DynamicBatchState& batch = *m_DynamicBatch;
    const int renderMode = DynamicBatchRenderMode(topology);
    // Batches use 16-bit indices, hence the vertex limit. The transform hook is tested now so that
    // a batch which could not be filled never opens.
    if (GetMeshDeviceHooks().appendDynamicBatchVertices == nullptr || renderMode < 0 || maxVertices == 0 ||
        maxVertices > 65535 || maxIndices == 0)
        return false;
    // Each quad becomes two triangles.
    if (topology == kPrimitiveQuads)
        maxIndices = maxIndices / 4 * 6;
    batch.startTicks = GetMonotonicNanoseconds();
    DynamicVBO& dynamic = GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // The batch is marked open only after a chunk was obtained, so a refusal here does not open
    // one.
    if (!dynamic.GetChunk(channelMask, int(maxVertices), int(maxIndices), renderMode, vertices, indices))
        return false;
    batch.channels = channels;
    batch.channelMask = channelMask;
    batch.vertices = static_cast<uint8_t*>(vertices);
    batch.indices = static_cast<uint16_t*>(indices);
    // The stride follows from the channel mask alone, and it locates the slot where each later
    // mesh or sprite starts writing.
    batch.stride = GetDefaultVertexStride(channelMask);
    batch.maxVertices = maxVertices;
    batch.maxIndices = maxIndices;
    batch.vertexCount = batch.indexCount = 0;
    batch.meshCount = 0;
    batch.topology = topology;
    batch.inside = true;
    return true;
}

// Adds one mesh in two stages: every count and index is checked first, and only then is anything
// written. A refused mesh therefore leaves the batch as it was, and the batch can still take
// others or be drawn.
void GfxDevice::DynamicBatchMesh(const float matrix[16], const VertexDataRecord& vertices, uint32_t firstVertex,
                                 uint32_t vertexCount, const SubMeshRecord& subMesh, const IndexDataRecord& indexData,
                                 int indexCount) {
    DynamicBatchState& batch = *m_DynamicBatch;
    // The transform hook is checked when the batch begins; one removed since (the mesh module shut down) adds
    // nothing rather than calling through null.
    const auto transform = GetMeshDeviceHooks().appendDynamicBatchVertices;
    if (!batch.inside || transform == nullptr || indexData.indices == nullptr || indexCount <= 0)
        return;
    // For quads indexCount counts corners, four per quad, and a remainder is dropped: 10 indices
    // make two quads and 12 stored indices. A strip of 5 appended to a non-empty batch takes 5 + 2
    // + 1 = 8.
    const bool quads = batch.topology == kPrimitiveQuads;
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    // Indices this mesh adds: six per quad; for a strip the two of the join and the repeat that keeps an odd
    // count's winding.
    const uint64_t written = quads ? uint64_t(indexCount / 4) * 6
                                   : uint64_t(indexCount) + (strip && batch.indexCount > 0 ? 2 : 0) +
                                         (strip && (indexCount & 1) != 0 ? 1 : 0);
    // What the chunk was reserved for is never passed, and the mesh's own ranges are checked before reading.
    if (uint64_t(batch.vertexCount) + vertexCount > batch.maxVertices ||
        uint64_t(batch.indexCount) + written > batch.maxIndices ||
        uint64_t(firstVertex) + vertexCount > uint64_t(std::max(vertices.vertexCount, 0)) ||
        (subMesh.firstByte & 1u) != 0 || uint64_t(subMesh.firstByte / 2) + uint64_t(indexCount) > uint64_t(indexData.count)) {
        ErrorString("Dynamic batch: a mesh does not fit the batch or its own data");
        return;
    }
    const uint16_t* source = indexData.indices + subMesh.firstByte / 2;
    // The vertices copied are exactly those from firstVertex on, vertexCount of them. An index
    // outside that range would, once moved into the batch, name another mesh's vertex or an
    // unwritten one.
    for (int i = 0; i < indexCount; ++i) {
        if (source[i] < firstVertex || source[i] >= firstVertex + vertexCount) {
            ErrorString("Dynamic batch: an index lies outside the sub-mesh's vertex range");
            return;
        }
    }
    // Holds the expanded quads until they are appended; for other topologies it stays empty and
    // allocates nothing.
    std::vector<uint16_t> triangles;
    int count = indexCount;
    if (quads) {
        triangles.resize(size_t(indexCount / 4) * 6);
        ConvertQuadsToTriangles(triangles.data(), triangles.size() * sizeof(uint16_t), source, size_t(indexCount / 4));
        source = triangles.data();
        count = int(triangles.size());
    }
    // Writes behind the vertices already in the chunk. With 40 vertices stored and firstVertex
    // 100, source vertex 105 lands in slot 45, and the indices appended next have to follow that
    // move.
    transform(batch.vertices + size_t(batch.vertexCount) * batch.stride, matrix, vertices, firstVertex, vertexCount,
              batch.channelMask);
    // The sub-mesh's vertices land after those already written.
    batch.indexCount += uint32_t(AppendDynamicBatchIndices(batch.indices + batch.indexCount, batch.indexCount, source,
                                                           count, firstVertex, batch.vertexCount, strip));
    // Advanced last, because both the vertex write position and the index append above need the
    // count from before this mesh.
    batch.vertexCount += vertexCount;
    batch.meshCount += 1;
}

// Closes the chunk, draws it and counts the batch, in that order. Clearing the open flag first
// means a second call returns without releasing or drawing the chunk again.
void GfxDevice::EndDynamicBatching(int transformType) {
    DynamicBatchState& batch = *m_DynamicBatch;
    if (!batch.inside)
        return;
    batch.inside = false;
    DynamicVBO& dynamic = GetDynamicVBO();
    // The counts are those actually written, which can be well below what BeginDynamicBatching
    // reserved.
    dynamic.ReleaseChunk(int(batch.vertexCount), int(batch.indexCount));
    // The vertices are in world space already.
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    SetWorldMatrixAndType(kIdentity, transformType);
    // An empty chunk draws nothing (the buffers skip it) but is still one batch of the frame.
    dynamic.DrawChunk(batch.channels);
    // A quad batch holds its quads as triangles: two a quad.
    const int primitives = batch.topology == kPrimitiveQuads ? int(batch.indexCount / 3)
                                                             : GetPrimitiveCount(int(batch.indexCount), batch.topology);
    // Quad batches need their own division because their indices are already triangles: 12 stored
    // indices are 4 triangles, where GetPrimitiveCount would read them as quad corners and answer
    // 6.
    m_Stats->AddBatch(batch.meshCount, primitives, int(batch.vertexCount),
                      GetMonotonicNanoseconds() - batch.startTicks);
}
// Returns the batch's mesh count so far. A refused sprite returns it unchanged, so a caller can
// tell from the number whether its sprite was added.
int GfxDevice::DynamicBatchSprite(const float matrix[16], const SpriteRenderData* sprite, int vertexCount,
                                  const uint16_t* indices, int indexCount, uint32_t color) {
    DynamicBatchState& batch = *m_DynamicBatch;
    const MeshDeviceHooks& hooks = GetMeshDeviceHooks();
    if (!batch.inside || hooks.transformSpriteVertices == nullptr || sprite == nullptr || indices == nullptr ||
        vertexCount <= 0 || indexCount <= 0)
        return batch.meshCount;
    if (uint64_t(batch.vertexCount) + uint64_t(vertexCount) > batch.maxVertices ||
        uint64_t(batch.indexCount) + uint64_t(indexCount) > batch.maxIndices) {
        ErrorString("Dynamic batch: a sprite does not fit the batch");
        return batch.meshCount;
    }
    for (int i = 0; i < indexCount; ++i) {
        // Sprite indices count from the sprite's own first vertex, so they must lie below
        // vertexCount; the batch's current vertex count is handed on separately as their base.
        if (indices[i] >= uint32_t(vertexCount)) {
            ErrorString("Dynamic batch: a sprite index lies outside its vertices");
            return batch.meshCount;
        }
    }
    AppendBatchGeometry(batch.vertices + size_t(batch.vertexCount) * batch.stride, batch.indices + batch.indexCount,
                        batch.channelMask, matrix, *sprite, vertexCount, indices, indexCount, color,
                        batch.vertexCount);
    batch.vertexCount += uint32_t(vertexCount);
    batch.indexCount += uint32_t(indexCount);
    batch.meshCount += 1;
    return batch.meshCount;
}
// Counts batches formed outside the begin and end calls here. No time was measured for them, so
// zero is added.
void GfxDevice::AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls) {
    m_Stats->AddBatch(batchedCalls, batchedTris, batchedVerts, 0);
}

void GfxDevice::SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                          int mipLevel, int face, uint32_t) {
    SetRenderTargets(count, colors, depth, mipLevel, face);
}
void GfxDevice::IgnoreNextResolve() {}
void GfxDevice::IgnoreNextResolve(RenderSurfaceHandle) {}
void GfxDevice::ResolveDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) {}
RenderSurfaceHandle GfxDevice::GetBackBufferColorSurface() {
    return m_BackBufferColor;
}
RenderSurfaceHandle GfxDevice::GetBackBufferDepthSurface() {
    return m_BackBufferDepth;
}
void GfxDevice::SetBackBufferColorSurface(RenderSurfaceHandle surface) {
    m_BackBufferColor = surface;
}
void GfxDevice::SetBackBufferDepthSurface(RenderSurfaceHandle surface) {
    m_BackBufferDepth = surface;
}

TextureID GfxDevice::CreateTextureID() {
    // fetch_add returns the value before the addition, so the first ID is 1 and a zero ID is not
    // among the first ones given out. Being atomic, the counter gives concurrent callers different
    // numbers.
    return TextureID(g_TextureIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1);
}
// The base device does not recycle numbers: a freed ID is not handed out again by CreateTextureID.
void GfxDevice::FreeTextureID(TextureID) {}
void* GfxDevice::WrapNativeTexture(void* nativeTexture) {
    return nativeTexture;
}
// A threadable device is told directly; the map is filled for every kind of device so that
// GetNativeTextureID can answer. Registering the same ID again replaces its entry.
void GfxDevice::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture) {
    if (GfxThreadableDevice* threadable = dynamic_cast<GfxThreadableDevice*>(this))
        threadable->AttachNativeTexture(texture, nativeTexture);
    NativeTextures()[texture.m_ID] = nativeTexture;
}
// Removes the map entry only; the device is not told. An ID that was never registered is ignored.
void GfxDevice::ForgetNativeTexture(TextureID texture) {
    NativeTextures().erase(texture.m_ID);
}
void GfxDevice::QueryValuePair(int, int, int, int, int, int, int outPair[2]) {
    outPair[0] = 1;
    outPair[1] = 1;
}
void GfxDevice::UploadRawData(int, int, int, int, const void*, int, int) {}

void GfxDevice::EndOfFramePresent(const GfxPresentRecord*) {
    PresentFrame();
}
bool GfxDevice::HandleInvalidState() {
    return true;
}
void GfxDevice::ResetDynamicResources() {}
// The base device has no fences: it answers 0 for each, and WaitOnCPUFence returns immediately.
uint32_t GfxDevice::InsertCPUFence() {
    return 0;
}
uint32_t GfxDevice::GetNextCPUFence() {
    return 0;
}
void GfxDevice::WaitOnCPUFence(uint32_t) {}
void GfxDevice::AcquireThreadOwnership() {}
void GfxDevice::ReleaseThreadOwnership() {}

void GfxDevice::ImmediateShape(float x, float y, float z, float size, int shape) {
    if (shape == 0) {
        ImmediateBegin(kPrimitiveQuads);
        ImmediateNormal(0, 0, 0);
        // size is half the edge length: corners run from -size to +size, so a size of 1 gives a
        // cube two units wide around the centre.
        const float s = size;
        // Faces -z, +z, -x, +x, -y, +y; four corners each.
        const float faces[24][3] = {
            {-s, -s, -s}, {s, -s, -s}, {s, s, -s}, {-s, s, -s}, {-s, -s, s}, {-s, s, s}, {s, s, s}, {s, -s, s},
            {-s, -s, -s}, {-s, s, -s}, {-s, s, s}, {-s, -s, s}, {s, -s, -s}, {s, -s, s}, {s, s, s}, {s, s, -s},
            {-s, -s, -s}, {-s, -s, s}, {s, -s, s}, {s, -s, -s}, {-s, s, -s}, {s, s, -s}, {s, s, s}, {-s, s, s},
        };
        for (const auto& v : faces)
            ImmediateVertex(x + v[0], y + v[1], z + v[2]);
        ImmediateEnd();
    } else if (shape == 1) {
        // A dodecahedron whose faces touch the sphere: four rings of five vertices, 72 degrees apart.
        const float kPi = 3.14159265358979f;
        const float ringZ[4] = {0.795f, 0.188f, -0.188f, -0.795f};
        // Each pair is the ring's first vertex. Ring 2 starts at (0.795, 0.577), which has ring
        // 1's radius of about 0.982 but sits 36 degrees further round; ring 3 relates to ring 0 in
        // the same way.
        const float ringStart[4][2] = {{0.607f, 0.0f}, {0.982f, 0.0f}, {0.795f, 0.577f}, {0.491f, 0.357f}};
        float v[20][3];
        for (int ring = 0; ring < 4; ++ring) {
            for (int i = 0; i < 5; ++i) {
                const float a = float(i) * 2.0f * kPi / 5.0f;
                const float cx = ringStart[ring][0], cy = ringStart[ring][1];
                // Rotates the ring's first vertex by i times 72 degrees. Vertices are stored ring
                // after ring, so number 12 is the third vertex of ring 2.
                v[ring * 5 + i][0] = cx * std::cos(a) - cy * std::sin(a);
                v[ring * 5 + i][1] = cx * std::sin(a) + cy * std::cos(a);
                v[ring * 5 + i][2] = ringZ[ring];
            }
        }
        // Faces: top, bottom, and ten around the middle.
        int faces[12][5];
        for (int i = 0; i < 5; ++i) {
            faces[0][i] = i;
            // The bottom ring is taken backwards, as 19 down to 15, so that this face is wound to
            // look down while the top one looks up.
            faces[1][i] = 15 + (4 - i);
        }
        for (int i = 0; i < 5; ++i) {
            // The next column, wrapping round: for i = 4 it is 0, which closes the belt. The upper
            // face is then 4, 9, 14, 5, 0.
            const int n = (i + 1) % 5;
            const int upper[5] = {i, 5 + i, 10 + i, 5 + n, n};
            const int lower[5] = {10 + i, 15 + i, 15 + n, 10 + n, 5 + n};
            std::memcpy(faces[2 + i], upper, sizeof(upper));
            std::memcpy(faces[7 + i], lower, sizeof(lower));
        }
        // The top face lies at z 0.795, and 0.795 times 1.258408 is about 1, so the flat faces end
        // up at size from the centre and the corners reach beyond it.
        const float r = size * 1.258408f;
        ImmediateBegin(kPrimitiveTriangles);
        ImmediateNormal(0, 0, 0);
        for (const auto& face : faces) {
            // Splits each pentagon into a fan of three triangles around its first corner: 0-1-2,
            // 0-2-3 and 0-3-4. The twelve faces make 108 vertices in all.
            for (int t = 1; t < 4; ++t) {
                const int corner[3] = {face[0], face[t], face[t + 1]};
                for (int c : corner)
                    ImmediateVertex(x + v[c][0] * r, y + v[c][1] * r, z + v[c][2] * r);
            }
        }
        ImmediateEnd();
    } else {
        ErrorString("Unknown ImmediateShape");
    }
}

void GfxDevice::EmptyHook1(int) {}
void GfxDevice::SynchronousCommand(int) {}

void GfxDevice::BeginFrameStats() {
    m_Stats->ResetFrameCounters();
}
// Despite its name it starts the frame's timing. StartFrameStatistics calls it right after
// BeginFrameStats has cleared the counters.
void GfxDevice::EndFrameStats() {
    m_Stats->StartFrameTiming();
}
void GfxDevice::StartFrameStatistics() {
    // Through the virtual pair, so that a threaded client starts the real device's statistics as well.
    BeginFrameStats();
    EndFrameStats();
}
void GfxDevice::EndRenderStats() {
    m_Stats->EndRenderTiming();
}
// There is one saved copy, so saves do not nest: a second call overwrites the first. Whatever is
// counted between a save and RestoreStats is dropped from the totals.
void GfxDevice::SaveStats() {
    m_SavedStats->CopyCounters(*m_Stats);
}
void GfxDevice::RestoreStats() {
    m_Stats->CopyCounters(*m_SavedStats);
}
void GfxDevice::SynchronizeStats() {}
int GfxDevice::GetCurrentTargetWidth() const {
    return 0;
}
int GfxDevice::GetCurrentTargetHeight() const {
    return 0;
}
void GfxDevice::EmptyHook2(int) {}
void GfxDevice::EmptyHook3(int) {}
int GfxDevice::GetDefaultRTFormat() const {
    return 0;
}
int GfxDevice::GetDefaultHDRRTFormat() const {
    return 2;
}
int GfxDevice::OwnedQuery() {
    return 0;
}
intptr_t GfxDevice::GetNativeTexturePointer(TextureID) {
    return 0;
}
// Finds only what RegisterNativeTexture recorded; 0 means the ID is not registered or has been
// forgotten.
intptr_t GfxDevice::GetNativeTextureID(TextureID texture) {
    auto found = NativeTextures().find(texture.m_ID);
    return found != NativeTextures().end() ? found->second : 0;
}
void GfxDevice::InsertPluginEvent(int eventID) {
    SendRenderPluginEvent(eventID);
}

// Calls the plugins in the order they were registered, skipping those without an event callback.
// The surrounding calls go to the real device, not to a client standing in front of it. Without
// any device the event is dropped.
void SendRenderPluginEvent(int eventID) {
    if (g_Device == nullptr)
        return;
    GfxDevice& real = GetRealGfxDevice();
    for (const RenderPluginRecord& plugin : RenderPlugins()) {
        if (plugin.renderEvent == nullptr)
            continue;
        real.BeginPluginEvent();
        plugin.renderEvent(eventID);
        real.EndPluginEvent();
    }
}
RenderBufferID GfxDevice::CreateRenderBufferID() {
    // Counts separately from texture IDs, so a texture and a render buffer can carry the same
    // number.
    return RenderBufferID(g_RenderBufferIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1);
}
void GfxDevice::FreeRenderBufferID(RenderBufferID) {}

void GfxDevice::ExtensionOp1(int, const void*, int) {}
void GfxDevice::ExtensionOp2(int, int, int) {}
void GfxDevice::ExtensionOp3(int, int, int) {}
void GfxDevice::ExtensionOp4(int, int) {}
void GfxDevice::ExtensionOp5(int, int) {}
void GfxDevice::ExtensionOp6() {}
void GfxDevice::ExtensionOp7(GfxExtensionHandle*, const void*, int) {}
void GfxDevice::ExtensionOp8(GfxExtensionHandle*) {}
void GfxDevice::ExtensionOp9(int, GfxExtensionHandle* const*) {}
void GfxDevice::ExtensionOp10(int, GfxExtensionHandle* const*) {}
void GfxDevice::ExtensionOp11(int, int, int, int) {}
void GfxDevice::ExtensionOp12(int) {}
void GfxDevice::ExtensionOp13(int, GfxExtensionHandle* const*, int, const int32_t*, const int32_t*, const int32_t*,
                              const void*, int) {}
void GfxDevice::ExtensionOp14(int, const int32_t*, int, const int32_t*, int, const int32_t*, int, const int32_t*) {}
void GfxDevice::ExtensionOp15(GfxExtensionHandle*, int, int, int) {}
void GfxDevice::ExtensionOp16(int, int, int) {}
void GfxDevice::ExtensionOp17(int, int, int) {}
int GfxDevice::RunExtensionOp7(const void*, int) {
    return 0;
}
void GfxDevice::RunExtensionOp9(int, const int32_t*, int32_t*) {}
void GfxDevice::RunExtensionOp10(int, const int32_t*) {}
void GfxDevice::RunExtensionOp15(int, int, int, int) {}
// The operation runs even without a holder; its result is then dropped. With one, the handle is
// stored for the later held calls to use.
void RunHeldExtensionOp7(GfxDevice& device, GfxExtensionHandle* holder, const void* data, int size) {
    const int handle = device.RunExtensionOp7(data, size);
    if (holder != nullptr)
        holder->handle = handle;
}
void RunHeldExtensionOp9(GfxDevice& device, int count, GfxExtensionHandle* const* holders) {
    const int n = std::clamp(count, 0, kGfxExtensionMaxItems);
    int32_t values[kGfxExtensionMaxItems] = {};
    int32_t results[kGfxExtensionMaxItems] = {};
    // A null holder still takes its slot, with value 0, so that results[i] keeps belonging to
    // holders[i] when the handles are stored below.
    for (int i = 0; i < n; ++i)
        values[i] = holders[i] != nullptr ? holders[i]->value : 0;
    device.RunExtensionOp9(n, values, results);
    for (int i = 0; i < n; ++i)
        if (holders[i] != nullptr)
            holders[i]->handle = results[i];
}
// Takes over the holders and deletes them, so the caller must not use the pointers afterwards.
// With 18 holders all 18 are deleted, while the device receives the first sixteen handles; a null
// holder is passed as handle 0.
void RunHeldExtensionOp10(GfxDevice& device, int count, GfxExtensionHandle* const* holders) {
    int32_t handles[kGfxExtensionMaxItems] = {};
    for (int i = 0; i < count; ++i) {
        if (holders[i] == nullptr)
            continue;
        // The handle is read before the holder is deleted, and the bound keeps the write inside
        // the fixed array.
        if (i < kGfxExtensionMaxItems)
            handles[i] = holders[i]->handle;
        // Every holder handed over goes, also past the sixteen the device is told of: none is left behind.
        delete holders[i];
    }
    device.RunExtensionOp10(std::clamp(count, 0, kGfxExtensionMaxItems), handles);
}
void RunHeldExtensionOp15(GfxDevice& device, GfxExtensionHandle* holder, int a, int b, int c) {
    if (holder != nullptr)
        device.RunExtensionOp15(holder->handle, a, b, c);
}
void GfxDevice::SetActiveDisplay(int) {}
int GfxDevice::EmptyHook4() {
    return 0;
}
void GfxDevice::SetDisplayValue(int) {}

// Appends the buffer to this device's list without taking ownership. A buffer that is already
// listed, here or with another device, is moved to the end, since its single pair of links can
// serve only one list.
void GfxDevice::AddBuffer(VBO* buffer) {
    if (buffer == nullptr)
        return;
    if (buffer->m_List != nullptr)
        static_cast<BufferList*>(buffer->m_List)->Unlink(buffer);
    buffer->m_List = m_Buffers;
    buffer->m_Prev = m_Buffers->tail;
    (m_Buffers->tail != nullptr ? m_Buffers->tail->m_Next : m_Buffers->head) = buffer;
    m_Buffers->tail = buffer;
    ++m_Buffers->count;
}

// Ignores a buffer that belongs to another device's list; unlinking it here would spoil this
// list's ends and count.
void GfxDevice::RemoveBuffer(VBO* buffer) {
    if (buffer != nullptr && buffer->m_List == m_Buffers)
        m_Buffers->Unlink(buffer);
}

int GfxDevice::GetBufferCount() const {
    return m_Buffers->count;
}

void GfxDevice::RecreateAllBuffers() {
    // The next link is read after Recreate returns, so Recreate must not take its buffer off the
    // list: an unlinked buffer has a null m_Next and the loop would stop early.
    for (VBO* buffer = m_Buffers->head; buffer != nullptr; buffer = buffer->m_Next)
        buffer->Recreate();
}

void GfxDevice::ReloadAllBuffers() {
    for (VBO* buffer = m_Buffers->head; buffer != nullptr; buffer = buffer->m_Next)
        buffer->MarkBuffersLost();
}

// Callbacks for the code that owns the resources. ReloadGpuResources skips the ones left null, so
// a kind without a callback is simply not reloaded.
GfxResourceReloaders& GetGfxResourceReloaders() {
    static GfxResourceReloaders reloaders;
    return reloaders;
}

// Several flags can be set in one call; the order stays textures, shaders, render textures.
void GfxDevice::ReloadGpuResources(uint32_t flags) {
    const GfxResourceReloaders& reloaders = GetGfxResourceReloaders();
    if ((flags & kReloadTextures) != 0 && reloaders.textures != nullptr)
        reloaders.textures();
    if ((flags & kReloadShaders) != 0 && reloaders.shaders != nullptr)
        reloaders.shaders();
    if ((flags & kReloadRenderTextures) != 0 && reloaders.renderTextures != nullptr)
        reloaders.renderTextures();
}

// Adapts an OpenGL-style projection in place. For a device that uses that style already the matrix
// is left alone, and invert has no effect either.
void GfxDevice::CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool openGLStyle, bool invert) {
    if (openGLStyle)
        return;
    float* m = matrix.GetPtr();
    // Elements are stored column by column, so 1, 5, 9 and 13 form the second row; negating it
    // flips y.
    if (invert)
        for (int i : {1, 5, 9, 13})
            m[i] = -m[i];
    // Replaces the z row by half the sum of z and w, which moves clip depth from -w..w to 0..w.
    // With w = 1, depths -1, 0 and 1 become 0, 0.5 and 1.
    for (int c = 0; c < 4; ++c)
        m[4 * c + 2] = 0.5f * (m[4 * c + 2] + m[4 * c + 3]);
}

// Writes the light's four vectors in view space; an index outside 0 to 7 is ignored. The view
// matrix is read at this moment, so the view has to be set before the lights.
void GfxDevice::SetupVertexLightParams(int light, const GfxVertexLight& data) {
    if (light < 0 || light >= 8)
        return;
    const Matrix4x4f& view = m_BuiltinParams.GetMatrix(kShaderMatView);
    // Applies only the rotation part of the view matrix. Directions need nothing more; for
    // positions the translation in elements 12 to 14 is added separately.
    auto rotate = [&view](const float* d, float out[3]) {
        for (int r = 0; r < 3; ++r)
            out[r] = view.Get(r, 0) * d[0] + view.Get(r, 1) * d[1] + view.Get(r, 2) * d[2];
    };
    m_BuiltinParams.SetVector(kShaderVecLightColor0 + light, data.color);
    float v[3];
    if (data.type == kLightDirectional) {
        rotate(data.position, v);
        // For a directional light position holds a direction. It is negated, and w = 0
        // distinguishes it from the positions stored with w = 1.
        m_BuiltinParams.SetVector(kShaderVecLightPosition0 + light, -v[0], -v[1], -v[2], 0.0f);
    } else {
        rotate(data.position, v);
        m_BuiltinParams.SetVector(kShaderVecLightPosition0 + light, v[0] + view[12], v[1] + view[13], v[2] + view[14],
                                   1.0f);
    }
    float attenX = -1.0f, attenY = 1.0f;
    if (data.spotAngle > 0.0f) {
        // A full angle of 60 degrees gives cosHalf = cos 30 = 0.866 and cosQuarter = cos 15 =
        // 0.966, so attenY is about 1 / 0.1 = 10.
        const float radians = data.spotAngle / 360.0f * 2.0f * 3.14159265358979f;
        rotate(data.spotDirection, v);
        m_BuiltinParams.SetVector(kShaderVecSpotDirection0 + light, -v[0], -v[1], -v[2], 0.0f);
        const float cosHalf = std::cos(radians / 2.0f);
        const float cosQuarter = std::cos(radians / 4.0f);
        attenX = cosHalf;
        // For a tiny angle both cosines can round to the same number; 1 is used then instead of
        // dividing by zero.
        attenY = cosQuarter - cosHalf != 0.0f ? 1.0f / (cosQuarter - cosHalf) : 1.0f;
    } else {
        m_BuiltinParams.SetVector(kShaderVecSpotDirection0 + light, 0.0f, 0.0f, 1.0f, 0.0f);
    }
    // x and y hold the spot terms, -1 and 1 for a light without a cone, z the attenuation and w
    // the squared range: a range of 10 is stored as 100.
    m_BuiltinParams.SetVector(kShaderVecLightAtten0 + light, attenX, attenY, data.attenuation,
                               data.range * data.range);
}

void GfxDevice::ResetFrameState() {
    m_InsideFrame = false;
    m_Stats->ResetFrameCounters();
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height) const {
    // Each side is compared on its own and the limit itself is allowed. Until a device raises
    // maxRenderTextureSize, the limit is 128.
    return width <= GetDeviceCaps().maxRenderTextureSize && height <= GetDeviceCaps().maxRenderTextureSize;
}

void GfxThreadableDevice::SetShadersMainThread(SubProgram* const*, const Tincture::PropertySheet*) {
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}
void GfxThreadableDevice::OnDeviceCreated(int) {}
bool GfxThreadableDevice::IsCombinerStageSupported(const TextureCombinerStage&) {
    return true;
}
bool GfxThreadableDevice::IsCombinerCountSupported(int count) const {
    return count >= 0;
}
int GfxThreadableDevice::AttachNativeTexture(TextureID, intptr_t) {
    return 0;
}
void GfxThreadableDevice::SetTexturesThreadable(const GpuProgramTextureParams*, const uint8_t*, const float*) {}
GpuProgramParameters* GfxThreadableDevice::CreateShaderParameters(SubProgram*, int) {
    return nullptr;
}

namespace {
// Plain running totals, adjusted by signed deltas. Relaxed ordering is enough because no other
// data is published through them.
std::atomic<int64_t> g_DeviceTextureMemoryBytes{0};
std::atomic<int64_t> g_DeviceRenderTextureMemoryBytes{0};
} // namespace

int64_t GetDeviceRenderTextureMemoryBytes() {
    return g_DeviceRenderTextureMemoryBytes.load(std::memory_order_relaxed);
}

void AddDeviceRenderTextureMemoryBytes(int64_t delta) {
    g_DeviceRenderTextureMemoryBytes.fetch_add(delta, std::memory_order_relaxed);
}

int64_t GetDeviceTextureMemoryBytes() {
    return g_DeviceTextureMemoryBytes.load(std::memory_order_relaxed);
}

void AddDeviceTextureMemoryBytes(int64_t delta) {
    g_DeviceTextureMemoryBytes.fetch_add(delta, std::memory_order_relaxed);
}

// Counts triangles for the surface topologies, so a quad counts as two: 8 indices give 4. A strip
// of 5 indices gives 3, and an unknown topology gives 0.
int GetPrimitiveCount(int indexCount, GfxPrimitiveType topology) {
    switch (topology) {
    case kPrimitiveTriangles:
        return indexCount / 3;
    case kPrimitiveTriangleStrip:
        return indexCount - 2;
    case kPrimitiveQuads:
        return indexCount / 4 * 2;
    case kPrimitiveLines:
        return indexCount / 2;
    case kPrimitiveLineStrip:
        return indexCount - 1;
    case kPrimitivePoints:
        return indexCount;
    }
    return 0;
}

GfxDevice* GetGfxDevicePtr() {
    return g_Device;
}
GfxDevice& GetGfxDevice() {
    // Requires a device to be set; code that may run without one asks IsGfxDevice or takes the
    // pointer first.
    return *g_Device;
}
bool IsGfxDevice() {
    return g_Device != nullptr;
}
namespace {
// Grows with each change of g_Device, including its removal, so a caller that remembers the number
// can tell that the device has changed since.
std::atomic<uint64_t> g_DeviceGeneration{0};
}
// Takes ownership of the new device. Passing the current one returns early, since going on would
// delete the device just installed.
void SetGfxDevice(GfxDevice* device) {
    if (g_Device == device)
        return;
    GfxDevice* old = g_Device;
    g_Device = device;
    g_DeviceGeneration.fetch_add(1, std::memory_order_acq_rel);
    // The old device is deleted last, so anything its destructor reaches through the globals finds
    // the new device, or null, rather than the one being destroyed.
    delete old;
}
uint64_t GetGfxDeviceGeneration() {
    return g_DeviceGeneration.load(std::memory_order_acquire);
}
void DestroyGfxDevice() {
    SetGfxDevice(nullptr);
}
GfxDevice& GetRealGfxDevice() {
    return g_RealDevice != nullptr ? *g_RealDevice : *g_Device;
}
GfxDevice* GetRealGfxDevicePtr() {
    return g_RealDevice != nullptr ? g_RealDevice : g_Device;
}
// Also makes the calling thread the owner, so call it on the thread that will use the device. The
// previous real device is not deleted.
void SetRealGfxDevice(GfxDevice* device) {
    g_RealDevice = device;
    g_OwnerThread.store(std::this_thread::get_id(), std::memory_order_release);
}
void DestroyRealGfxDevice() {
    GfxDevice* real = g_RealDevice;
    g_RealDevice = nullptr;
    // When both globals name the same device, it is left to SetGfxDevice to delete; deleting it
    // here as well would free it twice.
    if (real != nullptr && real != g_Device)
        delete real;
}

namespace {
std::atomic<int> g_ThreadingMode{kGfxThreadingDirect};
} // namespace
void SetGfxThreadingMode(int mode) {
    g_ThreadingMode.store(mode, std::memory_order_release);
}
int GetGfxThreadingMode() {
    return g_ThreadingMode.load(std::memory_order_acquire);
}

// The latest claim wins; the former owner is not told and merely gets false from IsGfxThreadOwner.
void ClaimGfxThreadOwnership() {
    g_OwnerThread.store(std::this_thread::get_id(), std::memory_order_release);
}
// Before the first claim the stored ID is the default one, which matches no running thread, so the
// answer is false everywhere.
bool IsGfxThreadOwner() {
    return g_OwnerThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void SetClearQuadFunction(ClearQuadFunction function) {
    g_ClearQuad = function;
}
ClearQuadFunction GetClearQuadFunction() {
    return g_ClearQuad;
}
void SetRealGfxDeviceFactory(RealGfxDeviceFactory factory) {
    g_Factory = factory;
}
RealGfxDeviceFactory GetRealGfxDeviceFactory() {
    return g_Factory;
}

int RendererKindFromApi(int api) {
    switch (api) {
    case 2:
        return kGfxRendererOpenGLES20;
    case 3:
        return kGfxRendererOpenGLES30;
    case 4:
        return kGfxRendererMetal;
    }
    // An unlisted API number maps to the null renderer, which CreateGfxDevice treats as a failure.
    return kGfxRendererNull;
}

// Call it once the device has filled in the capabilities, since it derives one flag from several
// of them. A reported memory size of 0 passes the check just as 450 does, so a missing figure does
// not switch the feature off.
void FinishDeviceCaps() {
    DeviceCaps& caps = GetDeviceCaps();
    const int32_t memoryMB = SystemInfo::GetPhysicalMemoryMB();
    constexpr int kDepthRenderTextureFormat = 1;
    caps.prePassLightingSupported = caps.shaderLevel >= 30 && caps.hasRenderToTexture &&
                                    caps.renderTextureFormatSupported[kDepthRenderTextureFormat] &&
                                    caps.hasRenderTargetStencil && caps.hasTwoSidedStencil &&
                                    (memoryMB >= 450 || memoryMB == 0);
}

namespace {
int g_DeviceClientRequest = kGfxDeviceClientNone;
} // namespace

// Takes effect at the next CreateGfxDevice and stays in force for later ones until it is changed.
void RequestGfxDeviceClient(int request) {
    g_DeviceClientRequest = request;
}

uint32_t GfxDeviceCreationFlags() {
    // A render thread is chosen only with more than one processor and in an interactive session.
    // The real-device flag is set in either case.
    const bool threaded = SystemInfo::GetProcessorCount() > 1 && IsInteractiveSession();
    return (threaded ? kGfxClientThreaded : 0u) | kGfxClientRealDeviceOnly;
}

// Makes the new device before the old one is replaced. If creation fails or the API is unknown, it
// returns false and the current device stays in place.
bool CreateGfxDevice(int api) {
    const int kind = RendererKindFromApi(api);
    // Through the client's creation entry: asked for the real device (flag 4), it makes that device directly on
    // this thread, and start-up has no client or render thread unless the shell asked for one.
    const uint32_t flags = g_DeviceClientRequest == kGfxDeviceClientThreaded     ? kGfxClientThreaded
                           : g_DeviceClientRequest == kGfxDeviceClientUnthreaded ? 0u
                                                                                 : GfxDeviceCreationFlags();
    GfxDevice* device = kind != kGfxRendererNull ? CreateDeviceClient(kind, flags) : nullptr;
    if (device == nullptr)
        return false;
    SetGfxDevice(device);
    FinishDeviceCaps();
    return true;
}

// Records are not compared, so a plugin registered twice is called twice for each event.
void RegisterRenderPlugin(const RenderPluginRecord& record) {
    RenderPlugins().push_back(record);
}
void RegisterPluginRenderEvent(GfxPluginRenderEvent callback) {
    RenderPluginRecord record;
    record.renderEvent = callback;
    RegisterRenderPlugin(record);
}
// Empties the whole list, including records added directly through RegisterRenderPlugin.
void ClearPluginRenderEvents() {
    RenderPlugins().clear();
}
