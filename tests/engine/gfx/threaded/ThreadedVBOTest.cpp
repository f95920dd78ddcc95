// The client's vertex buffers: every call reaches the real buffer on the worker with the caller's data copied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/gfx/SkinMeshInfo.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "engine/gfx/threaded/ThreadedVBO.h"
#include "engine/gfx/threaded/ThreadedVBOCommands.h"
#include "tests/engine/gfx/RecordingGfxDevice.h"
#include "tests/support/LogCapture.h"

namespace {

// What the fake buffers saw, with the thread of each call.
struct BufferLog {
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    std::vector<uint16_t> customIndices;
    std::vector<uint32_t> drawArgs;
    std::vector<uint8_t> mapped;
    std::vector<uint8_t> chunkVertices;
    std::vector<uint16_t> chunkIndices;
    int dynamicDraws = 0;
    void Note(const char* call) {
        calls.emplace_back(call);
        threads.push_back(std::this_thread::get_id());
    }
};

class FakeVBO : public VBO {
public:
    explicit FakeVBO(BufferLog& log) : m_Log(log) { m_Log.Note("Create"); }
    ~FakeVBO() override { m_Log.Note("Delete"); }
    bool IsVertexBufferLost() const override { return false; }
    void UpdateVertexData(const VertexDataRecord& data) override {
        m_Log.Note("UpdateVertexData");
        m_Log.vertices.assign(data.data, data.data + data.dataSize);
        m_Copy = m_Log.vertices;
        m_Stride = data.streams[0].stride;
        m_Count = uint32_t(data.vertexCount);
    }
    void UpdateIndexData(const IndexDataRecord& data) override {
        m_Log.Note("UpdateIndexData");
        m_Log.indices.assign(data.indices, data.indices + data.count);
    }
    void DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override {
        m_Log.Note("DrawVBO");
        m_Log.drawArgs = {channels.sources[1], firstIndexByte, indexCount,
                          uint32_t(topology),  firstVertex,    vertexCount};
    }
    void DrawCustomIndexed(const VertexChannelBindings&, const uint16_t* indices, uint32_t indexCount, GfxPrimitiveType,
                           uint32_t, uint32_t, uint32_t) override {
        m_Log.Note("DrawCustomIndexed");
        m_Log.customIndices.assign(indices, indices + indexCount);
    }
    bool MapVertexStream(VertexStreamMapping& mapping, int) override {
        mapping.data = m_Copy.data();
        mapping.stride = m_Stride;
        mapping.vertexCount = m_Count;
        return true;
    }
    void UnmapVertexStream(int) override {
        m_Log.Note("Unmap");
        m_Log.mapped = m_Copy;
    }
    void SetVertexStreamMode(int stream, int mode) override {
        m_Log.Note("SetVertexStreamMode");
        VBO::SetVertexStreamMode(stream, mode);
    }

private:
    BufferLog& m_Log;
    std::vector<uint8_t> m_Copy;
    uint32_t m_Stride = 0, m_Count = 0;
};

class FakeDynamicVBO : public DynamicVBO {
public:
    explicit FakeDynamicVBO(BufferLog& log) : m_Log(log) {}
    bool GetChunk(uint32_t mask, int vertexCount, int indexCount, int mode, void*& outVertices,
                  void*& outIndices) override {
        m_ChunkChannelMask = mask;
        m_ChunkStride = 0;
        for (int c = 0; c < kShaderChannelCount; ++c)
            if ((mask & (1u << c)) != 0)
                m_ChunkStride += uint32_t(GetDefaultVertexChannelSize(c));
        m_ChunkRenderMode = mode;
        m_Log.chunkVertices.assign(size_t(vertexCount) * m_ChunkStride, 0);
        m_Log.chunkIndices.assign(size_t(indexCount), 0);
        outVertices = m_Log.chunkVertices.data();
        outIndices = indexCount > 0 ? m_Log.chunkIndices.data() : nullptr;
        return true;
    }
    void ReleaseChunk(int, int) override { m_Log.Note("ReleaseChunk"); }
    void DrawChunk(const VertexChannelBindings&) override { ++m_Log.dynamicDraws; }

private:
    BufferLog& m_Log;
};

class BufferDevice : public RecordingGfxDevice {
public:
    VBO* CreateVBO() override { return new FakeVBO(log); }
    void DeleteVBO(VBO* vbo) override { delete vbo; }
    DynamicVBO& GetDynamicVBO() override { return dynamic; }
    void EndStaticBatching(VBO& vbo, const float matrix[16], int transformType, uint32_t channels) override {
        staticBatchChannels = channels;
        RecordingGfxDevice::EndStaticBatching(vbo, matrix, transformType, channels);
    }
    BufferLog log;
    FakeDynamicVBO dynamic{log};
    uint32_t staticBatchChannels = 0;
};

struct PosVertex {
    float position[3];
};

VertexDataRecord PositionRecord(const std::vector<PosVertex>& vertices) {
    VertexDataRecord record;
    record.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    record.streams[0].channelMask = 1u << kShaderChannelVertex;
    record.streams[0].stride = sizeof(PosVertex);
    record.data = reinterpret_cast<const uint8_t*>(vertices.data());
    record.dataSize = int(vertices.size() * sizeof(PosVertex));
    record.vertexCount = int(vertices.size());
    return record;
}

std::vector<uint8_t> BytesOf(const std::vector<PosVertex>& vertices) {
    const auto* p = reinterpret_cast<const uint8_t*>(vertices.data());
    return std::vector<uint8_t>(p, p + vertices.size() * sizeof(PosVertex));
}

} // namespace

TEST(ThreadedVBOTest, EveryCallReachesTheRealBufferOnTheWorkerWithCopiedData) {
    auto* real = new BufferDevice();
    GfxDeviceClient client(real, true);
    VBO* vbo = client.CreateVBO();
    ASSERT_NE(dynamic_cast<ThreadedVBO*>(vbo), nullptr);
    vbo->SetVertexStreamMode(0, 2);
    std::vector<PosVertex> vertices = {{{1, 2, 3}}, {{4, 5, 6}}, {{7, 8, 9}}};
    const std::vector<uint8_t> sent = BytesOf(vertices);
    vbo->UpdateVertexData(PositionRecord(vertices));
    std::vector<uint16_t> indices = {0, 1, 2};
    vbo->UpdateIndexData(IndexDataRecord{indices.data(), 3, 0});
    // The caller's memory may change at once: the worker must see what was given.
    vertices[0].position[0] = -1;
    indices[0] = 99;
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    vbo->DrawVBO(bindings, 2, 1, kPrimitiveLines, 1, 2);
    const uint16_t custom[4] = {2, 1, 0, 2};
    vbo->DrawCustomIndexed(bindings, custom, 4, kPrimitiveTriangles, 0, 3, 3);

    // Mapping writes the main thread's copy; unmapping ships the stream.
    VertexStreamMapping mapping;
    ASSERT_TRUE(vbo->MapVertexStream(mapping, 0));
    EXPECT_EQ(mapping.vertexCount, 3u);
    static_cast<PosVertex*>(mapping.data)[2].position[2] = 42;
    vbo->UnmapVertexStream(0);
    EXPECT_FALSE(vbo->IsVertexStreamMapped(0));
    // A static stream has no copy on this side: it cannot be mapped while the client serializes.
    VBO* still = client.CreateVBO();
    still->UpdateVertexData(PositionRecord({{{1, 2, 3}}, {{4, 5, 6}}, {{7, 8, 9}}}));
    EXPECT_FALSE(still->CanMapVertexStream(0));
    EXPECT_FALSE(still->MapVertexStream(mapping, 0));
    client.DeleteVBO(still);
    EXPECT_TRUE(vbo->CanMapVertexStream(0)) << "a dynamic stream can";
    client.DeleteVBO(vbo);
    client.Flush();

    const BufferLog& log = real->log;
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"Create", "SetVertexStreamMode", "UpdateVertexData", "UpdateIndexData",
                                        "DrawVBO", "DrawCustomIndexed", "Unmap", "Create", "UpdateVertexData",
                                        "Delete", "Delete"}));
    for (std::thread::id id : log.threads)
        EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(log.vertices, sent);
    EXPECT_EQ(log.indices, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(log.drawArgs, (std::vector<uint32_t>{0, 2, 1, uint32_t(kPrimitiveLines), 1, 2}));
    EXPECT_EQ(log.customIndices, (std::vector<uint16_t>{2, 1, 0, 2}));
    std::vector<uint8_t> expectedMapped = sent;
    const float fortyTwo = 42;
    std::memcpy(expectedMapped.data() + 2 * sizeof(PosVertex) + 8, &fortyTwo, 4);
    EXPECT_EQ(log.mapped, expectedMapped);
    EXPECT_FALSE(client.Worker().Stopped());
}

TEST(ThreadedVBOTest, ANullIndexPointerWithACountSendsNoIndices) {
    auto* real = new BufferDevice();
    GfxDeviceClient client(real, true);
    VBO* vbo = client.CreateVBO();
    vbo->UpdateIndexData(IndexDataRecord{nullptr, 6, 0});
    client.DeleteVBO(vbo);
    client.Flush();
    EXPECT_TRUE(real->log.indices.empty());
    EXPECT_FALSE(client.Worker().Stopped());
}

TEST(ThreadedVBOTest, DynamicChunksAreFilledHereAndShippedWhole) {
    auto* real = new BufferDevice();
    GfxDeviceClient client(real, true);
    DynamicVBO& dynamic = client.GetDynamicVBO();
    EXPECT_NE(&dynamic, static_cast<DynamicVBO*>(&real->dynamic));
    const uint32_t mask = 1u << kShaderChannelVertex;
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(mask, 4, 6, 0, vertices, indices));
    ASSERT_NE(indices, nullptr);
    for (int i = 0; i < 12; ++i)
        static_cast<float*>(vertices)[i] = float(i);
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    std::memcpy(indices, quad, sizeof(quad));
    dynamic.ReleaseChunk(3, 6); // one vertex fewer than reserved
    VertexChannelBindings bindings;
    dynamic.DrawChunk(bindings);
    // A chunk that asked for indices and got none is not sent, and not drawn.
    ASSERT_TRUE(dynamic.GetChunk(mask, 4, 6, 0, vertices, indices));
    dynamic.ReleaseChunk(4, 0);
    dynamic.DrawChunk(bindings);
    client.Flush();

    const BufferLog& log = real->log;
    ASSERT_EQ(log.chunkVertices.size(), 3u * 12);
    for (int i = 0; i < 9; ++i) {
        float value = 0;
        std::memcpy(&value, log.chunkVertices.data() + i * 4, 4);
        EXPECT_EQ(value, float(i));
    }
    EXPECT_EQ(log.chunkIndices, (std::vector<uint16_t>(quad, quad + 6)));
    EXPECT_EQ(log.dynamicDraws, 1);
}

TEST(ThreadedVBOTest, WithoutAWorkerThreadCallsGoStraightToTheRealBuffer) {
    auto* real = new BufferDevice();
    GfxDeviceClient client(real, false);
    VBO* vbo = client.CreateVBO();
    ASSERT_NE(static_cast<ThreadedVBO*>(vbo)->GetRealBuffer(), nullptr);
    const std::vector<PosVertex> vertices = {{{1, 2, 3}}};
    vbo->UpdateVertexData(PositionRecord(vertices));
    EXPECT_EQ(real->log.calls.back(), "UpdateVertexData");
    EXPECT_EQ(real->log.threads.back(), std::this_thread::get_id());
    EXPECT_EQ(&client.GetDynamicVBO(), static_cast<DynamicVBO*>(&real->dynamic));
    client.DeleteVBO(vbo);
    EXPECT_EQ(real->log.calls.back(), "Delete");
}

namespace {
class FakeSkinning : public GPUSkinningInfo {
public:
    void UpdateSourceData(const void*, const void*, bool) override {}
    void UpdateBonePoses(int, const Matrix4x4f*) override {}
    void SkinOnGPU(bool) override {}
};
class SkinningDevice : public BufferDevice {
public:
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return new FakeSkinning(); }
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override {
        deleted = info;
        delete info;
    }
    void SkinOnGPU(GPUSkinningInfo* info, bool last) override {
        skinned = info;
        skinThread = std::this_thread::get_id();
        destination = info->GetDestVBO();
        flags.push_back(last);
    }
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* influences,
                              bool dirty) override {
        sourced = info;
        sources = {vertices, influences};
        flags.push_back(dirty);
    }
    GPUSkinningInfo* skinned = nullptr;
    std::thread::id skinThread;
    GPUSkinningInfo* sourced = nullptr;
    std::vector<const void*> sources;
    std::vector<bool> flags;
    GPUSkinningInfo* deleted = nullptr;
    VBO* destination = nullptr;
};
} // namespace

TEST(ThreadedVBOTest, SkinningRecordsWrapTheRealOnesAndSkinIntoTheRealBuffer) {
    auto* real = new SkinningDevice();
    GfxDeviceClient client(real, true);
    VBO* vbo = client.CreateVBO();
    GPUSkinningInfo* info = client.CreateGPUSkinningInfo();
    auto* wrapper = dynamic_cast<ClientGPUSkinningInfo*>(info);
    ASSERT_NE(wrapper, nullptr);
    // Values live in the real record; the destination is the client's buffer.
    info->SetVertexCount(12);
    info->SetStride(24);
    EXPECT_EQ(wrapper->realInfo->GetVertexCount(), 12);
    EXPECT_EQ(info->GetStride(), 24);
    info->SetDestVBO(vbo);
    EXPECT_EQ(info->GetDestVBO(), vbo);
    // Each carries its pointers as units and its flag as one raw byte right after them.
    CommandWriter& out = client.MainCommands();
    const int vertices = 1, influences = 2;
    const uint64_t before = out.RingPosition();
    client.SkinOnGPU(info, true);
    EXPECT_EQ(out.RingPosition() - before, 4u + 8 + 8 + 1);
    EXPECT_EQ(out.Size(), 0u); // submitted
    client.SkinOnGPU(info, false);
    client.UpdateSkinSourceData(info, &vertices, &influences, true); // waits for the worker: all is read after
    EXPECT_EQ(real->sourced, wrapper->realInfo);
    EXPECT_EQ(real->sources, (std::vector<const void*>{&vertices, &influences}));
    EXPECT_EQ(real->flags, (std::vector<bool>{true, false, true}));
    client.Flush();
    EXPECT_EQ(real->skinned, wrapper->realInfo);
    ASSERT_NE(real->destination, nullptr);
    EXPECT_EQ(real->destination, static_cast<ThreadedVBO*>(vbo)->GetRealBuffer());
    EXPECT_NE(real->destination, vbo);
    GPUSkinningInfo* realInfo = wrapper->realInfo;
    client.DeleteGPUSkinningInfo(info);
    client.Flush();
    EXPECT_EQ(real->deleted, realInfo);
    client.DeleteVBO(vbo);
    client.Flush();
}

// Skinning follows the worker, not the serializing flag: without a worker a recording does not hold the GPU skin
// (it reaches the real device at once, into the real buffer), and with one the commands go to the worker even while
// this thread holds the device.
TEST(ThreadedVBOTest, GpuSkinningGoesToTheWorkerWheneverThereIsOne) {
    {
        auto* real = new SkinningDevice();
        GfxDeviceClient client(real, false);
        VBO* vbo = client.CreateVBO();
        GPUSkinningInfo* info = client.CreateGPUSkinningInfo();
        ASSERT_NE(info, nullptr);
        info->SetDestVBO(vbo);
        ASSERT_TRUE(client.BeginRecording());
        client.SkinOnGPU(info, true);
        EXPECT_EQ(real->flags, std::vector<bool>{true});
        EXPECT_EQ(real->destination, static_cast<ThreadedVBO*>(vbo)->GetRealBuffer());
        ThreadedDisplayList* list = nullptr;
        ASSERT_TRUE(client.EndRecording(&list));
        ASSERT_NE(list, nullptr);
        list->Call(client);
        EXPECT_EQ(real->flags, std::vector<bool>{true}); // neither the end of the recording nor the call skins again
        list->Release();
        client.DeleteGPUSkinningInfo(info);
        client.DeleteVBO(vbo);
    }
    auto* real = new SkinningDevice();
    GfxDeviceClient client(real, true);
    GPUSkinningInfo* info = client.CreateGPUSkinningInfo();
    ASSERT_NE(info, nullptr);
    client.AcquireThreadOwnership();
    CommandWriter& out = client.MainCommands();
    const uint64_t before = out.RingPosition();
    const int vertices = 1, influences = 2;
    const Matrix4x4f pose;
    client.SkinOnGPU(info, true);
    client.UpdateSkinBonePoses(info, 1, &pose);
    client.UpdateSkinSourceData(info, &vertices, &influences, false); // waits for the worker's fence
    EXPECT_GT(out.RingPosition(), before);
    client.ReleaseThreadOwnership();
    client.Flush();
    EXPECT_EQ(real->flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(real->sources, (std::vector<const void*>{&vertices, &influences}));
    EXPECT_NE(real->skinThread, std::this_thread::get_id());
    client.DeleteGPUSkinningInfo(info);
    client.Flush();
}

// A buffer made while a list is recorded is made once, in the main stream; the list only draws it.
TEST(ThreadedVBOTest, ABufferMadeDuringARecordingIsNotPartOfTheList) {
    auto* real = new BufferDevice();
    GfxDeviceClient client(real, true);
    ASSERT_TRUE(client.BeginRecording());
    VBO* vbo = client.CreateVBO();
    VertexChannelBindings bindings;
    vbo->DrawVBO(bindings, 0, 3, kPrimitiveTriangles, 0, 3);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    list->Call(client);
    list->Release();
    client.DeleteVBO(vbo);
    client.Flush();
    int creates = 0, draws = 0;
    for (const std::string& call : real->log.calls) {
        creates += call == "Create";
        draws += call == "DrawVBO";
    }
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(real->log.calls.back(), "Delete");
    EXPECT_FALSE(client.Worker().Stopped());
}

namespace {

std::thread::id g_DeformThread;
// Writes each vertex's index into its x, so the output shows which job wrote it.
int DeformForTest(SkinMeshInfo* job) {
    const SkinMeshInfo& skin = *job;
    void* output = skin.outVertices;
    g_DeformThread = std::this_thread::get_id();
    for (int i = 0; i < skin.vertexCount; ++i)
        reinterpret_cast<PosVertex*>(static_cast<uint8_t*>(output) + size_t(i) * size_t(skin.outStride))
            ->position[0] = float(i + 10 * skin.boneCount);
    return 0;
}

} // namespace

// Threaded, CPU skinning runs in the worker's own pass, not the real device's: the jobs write the real buffer's first
// stream, which is unmapped when the pass ends; no vertex bytes travel from the main thread.
TEST(ThreadedVBOTest, SkinningJobsRunInTheWorkersPassIntoTheRealBuffer) {
    MeshDeviceHooks& hooks = GetMeshDeviceHooks();
    const MeshDeviceHooks saved = hooks;
    hooks.deformSkinnedMeshJob = DeformForTest;
    auto* real = new BufferDevice();
    {
        GfxDeviceClient client(real, true);
        VBO* vbo = client.CreateVBO();
        const std::vector<PosVertex> vertices(4, PosVertex{{0, 0, 0}});
        vbo->UpdateVertexData(PositionRecord(vertices));
        client.BeginSkinning(1);
        SkinMeshInfo skin;
        skin.outStride = sizeof(PosVertex);
        skin.vertexCount = 4;
        skin.boneCount = 2;
        EXPECT_TRUE(client.SkinMesh(skin, vbo));
        client.EndSkinning();
        client.Flush();
        EXPECT_NE(g_DeformThread, std::this_thread::get_id()); // the worker's pass (or its job threads)
        ASSERT_EQ(real->log.mapped.size(), 4 * sizeof(PosVertex));
        const auto* out = reinterpret_cast<const PosVertex*>(real->log.mapped.data());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i].position[0], float(20 + i));
        EXPECT_EQ(std::count(real->log.calls.begin(), real->log.calls.end(), "Unmap"), 1);
        for (const char* deviceSkinning : {"BeginSkinning", "SkinMesh", "EndSkinning"})
            EXPECT_EQ(real->CountOf(deviceSkinning), 0) << deviceSkinning;
        client.DeleteVBO(vbo);
    }
    hooks = saved;
}

// The set-index-mode command carries the cell and the value as one unit: the next command's id follows that unit,
// and the worker reads it so.
TEST(ThreadedVBOTest, TheIndexModeIsOneUnitBehindItsId) {
    GfxDeviceClientOptions options;
    options.startWorker = false;
    GfxDeviceClient client(new BufferDevice(), true, true, options);
    VBO* vbo = client.CreateVBO();
    vbo->SetIndicesDynamic(true);
    vbo->SetIndicesDynamic(false);
    client.Submit();
    CommandReader in(client.Ring());
    ASSERT_EQ(in.Read<uint32_t>(), uint32_t(kGfxCmd_CreateVBO));
    const uint64_t cell = in.Read<uint64_t>();
    for (int32_t value : {1, 0}) {
        ASSERT_EQ(in.Read<uint32_t>(), uint32_t(kGfxCmd_VBOSetIndicesDynamic));
        const VBOIndexModeRecord r = in.Read<VBOIndexModeRecord>();
        EXPECT_EQ(r.cell, cell);
        EXPECT_EQ(r.value, value);
    }
    client.DeleteVBO(vbo);
    // The worker reads it with the same boundaries: the real buffer gets the value and the next command follows.
    GfxDeviceClient served(new BufferDevice(), true);
    VBO* buffer = served.CreateVBO();
    buffer->SetIndicesDynamic(true);
    buffer->SetVertexStreamMode(0, 2);
    served.Flush();
    VBO* real = static_cast<ThreadedVBO*>(buffer)->GetRealBuffer();
    ASSERT_NE(real, nullptr);
    EXPECT_TRUE(real->AreIndicesDynamic());
    EXPECT_EQ(real->GetVertexStreamMode(0), 2);
    EXPECT_FALSE(served.Worker().Stopped());
    served.DeleteVBO(buffer);
}

namespace {
// Keeps how far the ring was given back to the writer when the worker first maps a buffer.
CommandRing* g_MappingRing = nullptr;
uint64_t g_ReleasedAtMapping = 0;
bool g_MappingNoted = false;
class ReleaseNotingVBO : public FakeVBO {
public:
    using FakeVBO::FakeVBO;
    bool MapVertexStream(VertexStreamMapping& mapping, int stream) override {
        if (g_MappingRing != nullptr && !std::exchange(g_MappingNoted, true))
            g_ReleasedAtMapping = g_MappingRing->Released();
        return FakeVBO::MapVertexStream(mapping, stream);
    }
};
class ReleaseNotingDevice : public BufferDevice {
public:
    VBO* CreateVBO() override { return new ReleaseNotingVBO(log); }
};
} // namespace

// CPU skinning on both sides of one pass: the worker gives the skin command's room back before it maps the
// destination, and EndSkinning reaches the worker before the unmapping of a buffer this side skinned into, so the
// worker's pass ends (unmapping its own buffer) first.
TEST(ThreadedVBOTest, SkinningReleasesBeforeMappingAndEndsBeforeThisSidesUnmaps) {
    MeshDeviceHooks& hooks = GetMeshDeviceHooks();
    const MeshDeviceHooks saved = hooks;
    hooks.deformSkinnedMeshJob = DeformForTest;
    CreateJobScheduler();
    auto* real = new ReleaseNotingDevice();
    {
        GfxDeviceClient client(real, true);
        const std::vector<PosVertex> vertices(4, PosVertex{{0, 0, 0}});
        VBO* workers = client.CreateVBO();
        workers->UpdateVertexData(PositionRecord(vertices));
        VBO* mine = client.CreateVBO();
        mine->SetVertexStreamMode(0, 2); // a copy on this side to skin into
        mine->UpdateVertexData(PositionRecord(vertices));
        client.Flush();
        g_MappingRing = client.Ring();
        client.BeginSkinning(2);
        SkinMeshInfo skin;
        skin.outStride = sizeof(PosVertex);
        skin.vertexCount = 4;
        skin.boneCount = 2;
        EXPECT_TRUE(client.SkinMesh(skin, workers));
        const uint64_t afterSkin = client.MainCommands().RingPosition();
        std::vector<PosVertex> own(4);
        skin.boneCount = 3;
        skin.outVertices = own.data(); // this side's pass, into the buffer's copy here
        EXPECT_TRUE(client.SkinMesh(skin, mine));
        client.EndSkinning();
        client.Flush();
        g_MappingRing = nullptr;
        EXPECT_GE(g_ReleasedAtMapping, afterSkin);
        EXPECT_EQ(std::count(real->log.calls.begin(), real->log.calls.end(), "Unmap"), 2);
        // The last unmapped is this side's buffer (bone count 3).
        ASSERT_EQ(real->log.mapped.size(), 4 * sizeof(PosVertex));
        EXPECT_EQ(reinterpret_cast<const PosVertex*>(real->log.mapped.data())[1].position[0], 31.0f);
        client.DeleteVBO(workers);
        client.DeleteVBO(mine);
    }
    DestroyJobScheduler();
    hooks = saved;
}

namespace {
std::thread::id g_BatchThread;
// Writes each vertex's position moved by the matrix's translation, as the batch layout's only channel.
uint32_t TranslateForTest(void* output, const float matrix[16], const VertexDataRecord& vertices,
                          uint32_t firstVertex, uint32_t vertexCount, uint32_t) {
    g_BatchThread = std::this_thread::get_id();
    const auto* in = reinterpret_cast<const PosVertex*>(vertices.data) + firstVertex;
    auto* out = static_cast<PosVertex*>(output);
    for (uint32_t i = 0; i < vertexCount; ++i)
        for (int c = 0; c < 3; ++c)
            out[i].position[c] = in[i].position[c] + matrix[12 + c];
    return vertexCount;
}
} // namespace

// Threaded, batches are built by the real device on the worker from the caller's mesh data: the static batch's
// joined indices reach the real buffer, the dynamic batch fills and draws the real device's chunk, and the client's
// own buffers carry nothing.
TEST(ThreadedVBOTest, BatchesAreBuiltByTheWorkersDevice) {
    MeshDeviceHooks& hooks = GetMeshDeviceHooks();
    const MeshDeviceHooks saved = hooks;
    hooks.appendDynamicBatchVertices = TranslateForTest;
    auto* real = new BufferDevice();
    {
        GfxDeviceClient client(real, true);
        VBO* vbo = client.CreateVBO();
        const std::vector<PosVertex> vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{2, 0, 0}}, {{3, 0, 0}}};
        vbo->UpdateVertexData(PositionRecord(vertices));
        const uint16_t meshIndices[6] = {0, 1, 2, 1, 2, 3};
        IndexDataRecord indices;
        indices.indices = meshIndices;
        indices.count = 6;
        VertexChannelBindings bindings;
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

        ASSERT_TRUE(client.BeginStaticBatching(bindings, kPrimitiveTriangles));
        client.StaticBatchMesh(0, 3, SubMeshRecord{0, 3, 0, 0, 3}, indices, 3);
        client.StaticBatchMesh(1, 3, SubMeshRecord{6, 3, 0, 1, 3}, indices, 3);
        client.EndStaticBatching(*vbo, identity, 0, 1u << kShaderChannelVertex);

        EXPECT_FALSE(client.BeginDynamicBatching(bindings, 1u, 8, 8, kPrimitiveTriangleStrip));
        ASSERT_TRUE(client.BeginDynamicBatching(bindings, 1u << kShaderChannelVertex, 6, 6, kPrimitiveTriangles));
        float moved[16];
        std::copy(identity, identity + 16, moved);
        const VertexDataRecord mesh = PositionRecord(vertices);
        client.DynamicBatchMesh(identity, mesh, 0, 3, SubMeshRecord{0, 3, 0, 0, 3}, indices, 3);
        moved[12] = 10.0f;
        client.DynamicBatchMesh(moved, mesh, 1, 3, SubMeshRecord{6, 3, 0, 1, 3}, indices, 3);
        client.EndDynamicBatching(0);
        client.Flush();

        const BufferLog& log = real->log;
        EXPECT_EQ(log.customIndices, (std::vector<uint16_t>{0, 1, 2, 1, 2, 3}));
        EXPECT_EQ(real->staticBatchChannels, 1u << kShaderChannelVertex) << "the buffer's channels reach the worker";
        const auto draw = std::find(log.calls.begin(), log.calls.end(), "DrawCustomIndexed");
        ASSERT_NE(draw, log.calls.end());
        EXPECT_NE(log.threads[size_t(draw - log.calls.begin())], std::this_thread::get_id());

        EXPECT_NE(g_BatchThread, std::this_thread::get_id());
        EXPECT_EQ(log.dynamicDraws, 1);
        EXPECT_EQ(log.chunkIndices, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
        ASSERT_EQ(log.chunkVertices.size(), 6 * sizeof(PosVertex));
        const auto* out = reinterpret_cast<const PosVertex*>(log.chunkVertices.data());
        const float expectedX[6] = {0, 1, 2, 11, 12, 13};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(out[i].position[0], expectedX[i]) << i;
        client.DeleteVBO(vbo);
    }
    hooks = saved;
}

// A device whose dynamic buffer never gives a chunk: the threaded client answers false for a dynamic batch and a
// chunk, as the device would, so the caller draws the objects itself instead of counting on a batch nobody draws.
// On the device itself, a transform hook gone between the batch's start and a mesh adds nothing.
TEST(ThreadedVBOTest, DynamicBatchesAndChunksAreAnsweredAsTheDeviceWould) {
    MeshDeviceHooks& hooks = GetMeshDeviceHooks();
    const MeshDeviceHooks saved = hooks;
    hooks.appendDynamicBatchVertices = TranslateForTest;
    VertexChannelBindings bindings;
    const uint32_t position = 1u << kShaderChannelVertex;
    {
        auto* chunkless = new RecordingGfxDevice();
        GfxDeviceClient client(chunkless, true);
        EXPECT_FALSE(client.BeginDynamicBatching(bindings, position, 6, 6, kPrimitiveTriangles));
        void* vertices = nullptr;
        void* indices = nullptr;
        EXPECT_FALSE(client.GetDynamicVBO().GetChunk(position, 3, 3, 0, vertices, indices));
        EXPECT_EQ(vertices, nullptr);
        client.FinishRendering(); // answered by the worker: everything it did before is seen here
        EXPECT_EQ(chunkless->CountOf("BeginDynamicBatching"), 0);
    }
    {
        auto* real = new BufferDevice();
        GfxDeviceClient client(real, true);
        EXPECT_TRUE(client.BeginDynamicBatching(bindings, position, 6, 6, kPrimitiveTriangles));
        client.EndDynamicBatching(0);
    }
    BufferDevice direct;
    ASSERT_TRUE(direct.BeginDynamicBatching(bindings, position, 6, 6, kPrimitiveTriangles));
    hooks.appendDynamicBatchVertices = nullptr;
    const std::vector<PosVertex> vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{2, 0, 0}}};
    const uint16_t meshIndices[3] = {0, 1, 2};
    IndexDataRecord indices;
    indices.indices = meshIndices;
    indices.count = 3;
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    direct.DynamicBatchMesh(identity, PositionRecord(vertices), 0, 3, SubMeshRecord{0, 3, 0, 0, 3}, indices, 3);
    direct.EndDynamicBatching(0);
    // Without the transform nothing was added: the empty chunk is still handed to the draw (the real buffers skip
    // it) and no mesh is counted.
    EXPECT_EQ(direct.log.dynamicDraws, 1);
    EXPECT_EQ(direct.GetFrameStats().GetCounters().batchedObjects, 0);
    hooks = saved;
}

// Every way the client draws (a buffer, custom indices, a dynamic chunk, immediate mode) marks the bound surfaces
// drawn into, so that switching targets afterwards tells the device they hold contents.
TEST(ThreadedVBOTest, DrawsMarkTheBoundSurfacesDrawnInto) {
    using Draw = void (*)(GfxDeviceClient&, VBO&);
    const Draw draws[] = {
        [](GfxDeviceClient&, VBO& vbo) { vbo.DrawVBO(VertexChannelBindings(), 0, 3, kPrimitiveTriangles, 0, 3); },
        [](GfxDeviceClient&, VBO& vbo) {
            const uint16_t indices[3] = {0, 1, 2};
            vbo.DrawCustomIndexed(VertexChannelBindings(), indices, 3, kPrimitiveTriangles, 0, 3, 3);
        },
        [](GfxDeviceClient& client, VBO&) {
            DynamicVBO& dynamic = client.GetDynamicVBO();
            void* vertices = nullptr;
            void* indices = nullptr;
            ASSERT_TRUE(dynamic.GetChunk(1u << kShaderChannelVertex, 3, 0, 0, vertices, indices));
            std::memset(vertices, 0, 36);
            dynamic.ReleaseChunk(3, 0);
            dynamic.DrawChunk(VertexChannelBindings());
        },
        [](GfxDeviceClient& client, VBO&) {
            client.ImmediateBegin(kPrimitiveTriangles);
            client.ImmediateVertex(0, 0, 0);
            client.ImmediateEnd();
        },
    };
    for (size_t i = 0; i < std::size(draws); ++i) {
        auto* real = new BufferDevice();
        GfxDeviceClient client(real, true);
        VBO* vbo = client.CreateVBO();
        RenderSurfaceHandle color = client.CreateRenderColorSurface(TextureID(3), 64, 64, 1, 0, kTexDim2D, 0, 0);
        client.SetRenderTargets(1, &color, client.GetBackBufferDepthSurface(), 0, -1);
        draws[i](client, *vbo);
        EXPECT_EQ(static_cast<ClientRenderSurface*>(color.object)->loadState, 2) << "draw " << i;
        client.DestroyRenderSurface(color);
        client.DeleteVBO(vbo);
        client.Flush();
    }
}

// Custom indices always go as a streamed block, however few: their count, the chunk, then the chunk marker, handed
// over to the worker with the chunk.
TEST(ThreadedVBOTest, CustomIndicesAreAStreamedBlockHoweverFew) {
    auto* real = new BufferDevice();
    GfxDeviceClient client(real, true, true, GfxDeviceClientOptions());
    VBO* vbo = client.CreateVBO();
    CommandWriter& out = client.MainCommands();
    const uint16_t custom[4] = {3, 1, 0, 2};
    vbo->DrawCustomIndexed(VertexChannelBindings(), custom, 4, kPrimitiveTriangles, 0, 4, 4);
    const uint64_t end = out.RingPosition();
    EXPECT_EQ(client.Ring()->Published(), end);
    const uint8_t* ring = client.Ring()->Data();
    uint32_t count = 0, marker = 0;
    uint16_t sent[4] = {};
    std::memcpy(&count, ring + client.Ring()->OffsetOf(end - 16), 4);
    std::memcpy(sent, ring + client.Ring()->OffsetOf(end - 12), 8);
    std::memcpy(&marker, ring + client.Ring()->OffsetOf(end - 4), 4);
    EXPECT_EQ(count, 8u);
    EXPECT_EQ(std::vector<uint16_t>(sent, sent + 4), (std::vector<uint16_t>{3, 1, 0, 2}));
    EXPECT_EQ(marker, CommandRing::kChunkMarker);
    client.DeleteVBO(vbo);
    client.Flush();
    EXPECT_EQ(real->log.customIndices, (std::vector<uint16_t>{3, 1, 0, 2}));
    EXPECT_FALSE(client.Worker().Stopped());
}

// A vertex record without bytes carries no payload, and neither it nor DeleteVBO is submitted: both wait in the
// stream for the next command that submits (here none: nothing is published however much waits, until the client
// goes and its worker reads what is left, the deletion included).
TEST(ThreadedVBOTest, RecordsWithoutBytesAndDeletionsWaitUnsubmitted) {
    GfxDeviceClient client(new BufferDevice(), true, true, GfxDeviceClientOptions());
    VBO* vbo = client.CreateVBO();
    CommandWriter& out = client.MainCommands();
    const uint64_t published = client.Ring()->Published();
    const VertexDataRecord empty;
    ASSERT_EQ(empty.data, nullptr);
    const size_t before = out.Size();
    vbo->UpdateVertexData(empty);
    // The id, the cell and the record; no byte count after them.
    EXPECT_EQ(out.Size() - before, 4 + 8 + ((sizeof(VertexDataRecord) + 3) & ~size_t(3)));
    const size_t recordBytes = out.Size() - before;
    while (out.Size() - before < 20000 && out.Size() >= before) // a submit would make Size drop below `before`
        vbo->UpdateVertexData(empty);
    EXPECT_GE(out.Size() - before, 20000u - recordBytes);
    client.DeleteVBO(vbo);
    EXPECT_GT(out.Size(), 20000u);
    EXPECT_EQ(client.Ring()->Published(), published);
}
