/*
 * Checks the parts of the graphics device that do not depend on a real GL: base-class defaults,
 * state interning, batching, buffer lists, plug-in events, device creation, built-in parameters
 * and vertex helpers. A recording device logs the names of the operations it receives, and small
 * capturing buffers keep the indices and ranges that batching hands them. In the batching tests
 * control runs from begin, through one call per mesh, to end, which draws and updates the frame
 * statistics. Several tests replace process-wide settings such as capabilities, mesh hooks, the
 * device factory or the command line, and put them back at their end because later tests share
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/utility/CommandLine.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/core/gfx/DynamicVBO.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/VertexData.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "tests/engine/gfx/RecordingGfxDevice.h"
#include "tests/support/LogCapture.h"

namespace {

// A buffer that keeps what the device asks it to draw.
class CapturingVBO : public VBO {
public:
    void UpdateVertexData(const VertexDataRecord&) override {}
    void UpdateIndexData(const IndexDataRecord&) override {}
    void DrawVBO(const VertexChannelBindings&, uint32_t, uint32_t, GfxPrimitiveType, uint32_t, uint32_t) override {}
    // Copies the indices, so the test can look at them after the call whatever the device does
    // with its own storage.
    void DrawCustomIndexed(const VertexChannelBindings&, const uint16_t* indices, uint32_t indexCount, GfxPrimitiveType,
                           uint32_t begin, uint32_t end, uint32_t vertexCount) override {
        drawn.assign(indices, indices + indexCount);
        rangeBegin = begin;
        rangeEnd = end;
        vertices = vertexCount;
    }
    void Recreate() override { ++recreated; }
    bool IsVertexBufferLost() const override { return false; }
    void MarkBuffersLost() override { ++lost; }
    // Answers true for one stream only, so a true result shows that the call and its argument
    // arrived at this override.
    bool IsVertexStreamMapped(int stream) const override { return stream == 3; }
    std::vector<uint16_t> drawn;
    uint32_t rangeBegin = 0, rangeEnd = 0, vertices = 0;
    int recreated = 0, lost = 0;
};

} // namespace

// One packed type carries two settings: 5 comes out as normalization mode 1 with backface on.
// Element 13 is the y translation, 2 here.
TEST(GfxDevice, WorldMatrixAndTypeSetsMatrixNormalisationAndBackface) {
    RecordingGfxDevice device;
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    device.SetWorldMatrixAndType(m.GetPtr(), 5);
    EXPECT_EQ(device.Calls(),
              (std::vector<std::string>{"SetWorldMatrixAndType", "SetWorldMatrix", "SetNormalizationBackface"}));
    EXPECT_EQ(device.GetWorldMatrix()[13], 2.0f);
    EXPECT_EQ(device.GetNormalizationMode(), 1);
    EXPECT_TRUE(device.GetBackface());
}

TEST(GfxDevice, BaseDefaultsForwardToTheDevicesOwnOperations) {
    RecordingGfxDevice device;
    RenderSurfaceHandle colors[1];
    device.SetRenderTargetsWithFlags(1, colors, RenderSurfaceHandle(), 0, 0, 0x7);
    device.EndOfFramePresent();
    device.BeginPluginEvent();
    // Each base operation is logged first and then the operation it falls back to, so the list
    // proves both the forwarding and its order.
    EXPECT_EQ(device.Calls(),
              (std::vector<std::string>{"SetRenderTargetsWithFlags", "SetRenderTargets", "EndOfFramePresent",
                                        "PresentFrame", "BeginPluginEvent", "InvalidateState"}));
    device.DeleteGpuProgram(nullptr); // does nothing
    // Starts at zero so that the ones checked below must have been written by the base query.
    int pair[2] = {0, 0};
    device.QueryValuePair(0, 0, 0, 0, 0, 0, pair);
    EXPECT_EQ(pair[0], 1);
    EXPECT_EQ(pair[1], 1);
    EXPECT_EQ(device.GetDefaultHDRRTFormat(), 2);
}

TEST(GfxDevice, StartingTheFrameStatisticsClearsTheCountersAndStartsTheFrame) {
    RecordingGfxDevice device;
    // Leaves non-zero counters behind before any frame starts, so the zeros below show that
    // StartFrameStatistics cleared them.
    device.GetFrameStats().AddDraw(12, 4, 36);
    ASSERT_FALSE(device.GetFrameStats().IsInsideFrame());
    device.StartFrameStatistics();
    EXPECT_EQ(device.GetFrameStats().GetCounters().drawCalls, 0);
    EXPECT_EQ(device.GetFrameStats().GetCounters().triangles, 0);
    EXPECT_TRUE(device.GetFrameStats().IsInsideFrame());
}

TEST(GfxDevice, RecordingOperationsAndUnknownShapesAreReported) {
    RecordingGfxDevice device;
    LogCapture log;
    const float white[4] = {1, 1, 1, 1};
    device.RecordSetColor(white, GfxColorBindings(), nullptr);
    EXPECT_TRUE(log.Contains("GfxDevice does not support recording"));
    // Shapes 0 and 1 are the known ones; 2 is the first value that must be reported.
    device.ImmediateShape(0, 0, 0, 1, 2);
    EXPECT_TRUE(log.Contains("Unknown ImmediateShape"));
    device.ClearCalls();
    device.SetShadersMainThread(nullptr, nullptr);
    EXPECT_TRUE(log.Contains("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead"));
}

TEST(GfxDevice, ImmediateShapesDrawCubeAndDodecahedron) {
    RecordingGfxDevice device;
    device.ImmediateShape(0, 0, 0, 1, 0);
    // A cube is 6 faces of 4 vertices, 24 in all.
    EXPECT_EQ(device.CountOf("ImmediateVertex"), 24);
    // Index 1, since the log has one entry ahead of ImmediateBegin.
    EXPECT_EQ(device.Calls()[1], "ImmediateBegin");
    EXPECT_EQ(device.Calls().back(), "ImmediateEnd");
    device.ClearCalls();
    device.ImmediateShape(0, 0, 0, 1, 1);
    // A dodecahedron is 12 pentagons, each split into 3 triangles of 3 vertices: 12 * 3 * 3 = 108.
    EXPECT_EQ(device.CountOf("ImmediateVertex"), 108);
}

// Interning is the base device's work and needs no GL. The returned object also carries its
// description, which is how a device reads the settings back.
TEST(GfxDevice, StateCreationInternsByDescription) {
    RecordingGfxDevice device;
    GfxBlendStateDesc a;
    GfxBlendStateDesc b;
    EXPECT_EQ(device.CreateBlendState(a), device.CreateBlendState(b));
    b.alphaToMask = 1;
    EXPECT_NE(device.CreateBlendState(a), device.CreateBlendState(b));
    GfxDepthStateDesc depth;
    depth.depthFunc = kFuncLess;
    EXPECT_EQ(device.CreateDepthState(depth)->desc.depthFunc, kFuncLess);
}

TEST(GfxDevice, TextureAndRenderBufferIDsCountFromOneAndAreNeverReused) {
    RecordingGfxDevice device;
    const TextureID first = device.CreateTextureID();
    const TextureID second = device.CreateTextureID();
    EXPECT_GE(first.m_ID, 1);
    EXPECT_EQ(second.m_ID, first.m_ID + 1);
    // Freeing the newest ID must not make it available again: the next one is second + 1. A stale
    // copy of a freed ID therefore cannot name a newer texture.
    device.FreeTextureID(second);
    EXPECT_EQ(device.CreateTextureID().m_ID, second.m_ID + 1);
    EXPECT_NE(device.CreateRenderBufferID().m_ID, 0);

    device.RegisterNativeTexture(first, 77);
    EXPECT_EQ(device.GetNativeTextureID(first), 77);
    // 0 is the answer for an ID that has no native texture registered.
    EXPECT_EQ(device.GetNativeTextureID(second), 0);
}

TEST(GfxDevice, RenderTargetSizeIsCheckedAgainstTheCapabilityMaximum) {
    RecordingGfxDevice device;
    // The capability record is global, so the whole record is copied and put back at the end.
    DeviceCaps saved = GetDeviceCaps();
    GetDeviceCaps().maxRenderTextureSize = 1024;
    EXPECT_TRUE(device.IsRenderTargetSizeSupported(1024, 1024));
    // The maximum itself is allowed, and width and height are each checked: one over the limit in
    // either is enough to refuse.
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(1025, 16));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(16, 1025));
    GetDeviceCaps() = saved;
}

TEST(GfxDevice, InvertProjectionFlipsTheBuiltinProjectionOnce) {
    RecordingGfxDevice device;
    Matrix4x4f projection;
    // Elements 5 and 13 are the y scale and y offset, the terms that a vertical flip negates.
    projection[5] = 2.0f;
    projection[13] = 0.5f;
    device.GetBuiltinParamValues().SetMatrix(kShaderMatProj, projection);
    device.SetInvertProjectionMatrix(true);
    // A repeated request must change nothing: negating a second time would bring back 2 and leave
    // the image upright.
    device.SetInvertProjectionMatrix(true);
    const Matrix4x4f& flipped = device.GetBuiltinParamValues().GetMatrix(kShaderMatProj);
    EXPECT_EQ(flipped[5], -2.0f);
    EXPECT_EQ(flipped[13], -0.5f);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVector(kShaderVecProjectionParams).x, -1.0f);
    // Turning the inversion off negates again, so -2 returns to 2 without the projection being set
    // anew.
    device.SetInvertProjectionMatrix(false);
    EXPECT_EQ(device.GetBuiltinParamValues().GetMatrix(kShaderMatProj)[5], 2.0f);
}

TEST(GfxDevice, StripBatchesJoinWithDegeneratesAndKeepWinding) {
    RecordingGfxDevice device;
    CapturingVBO vbo;
    const uint16_t indices[] = {0, 1, 2, 10, 11, 12, 13};
    IndexDataRecord data{indices, 7, 0};
    device.BeginStaticBatching(VertexChannelBindings(), kPrimitiveTriangleStrip);
    // A submesh starts at a byte offset: 0 is the first index here, while the 6 used for the
    // second mesh is index 3 (two bytes each), the value 10.
    device.StaticBatchMesh(100, 10, SubMeshRecord{0, 3}, data, 3);
    {
        // Another device's batch is its own: starting and dropping it leaves this one's indices alone.
        RecordingGfxDevice other;
        other.BeginStaticBatching(VertexChannelBindings(), kPrimitiveTriangles);
        other.StaticBatchMesh(0, 3, SubMeshRecord{0, 3}, data, 3);
    }
    device.StaticBatchMesh(200, 4, SubMeshRecord{6, 4}, data, 4);
    Matrix4x4f identity;
    device.EndStaticBatching(vbo, identity.GetPtr(), 0, 1u);
    // The join repeats the last index, 2, and the next strip's first, 10. As the first strip has
    // an odd length, 2 is repeated once more, so that the second strip starts at position 6.
    // Triangles of a strip alternate their winding, so an odd start would turn the second mesh
    // inside out.
    EXPECT_EQ(vbo.drawn, (std::vector<uint16_t>{0, 1, 2, 2, 2, 10, 10, 11, 12, 13}));
    // The drawn range spans the meshes, from the lowest first vertex, 100, to the highest end, 200
    // + 4. The vertex count is the sum 10 + 4, not the width of that range.
    EXPECT_EQ(vbo.rangeBegin, 100u);
    EXPECT_EQ(vbo.rangeEnd, 204u);
    EXPECT_EQ(vbo.vertices, 14u);
    EXPECT_EQ(device.GetFrameStats().GetCounters().batches, 1);
    EXPECT_EQ(device.GetFrameStats().GetCounters().batchedObjects, 2);
    // Counted from the joined strip: 10 indices make 10 - 2 = 8 triangles, the degenerate ones
    // included.
    EXPECT_EQ(device.GetFrameStats().GetCounters().batchedTriangles, 8);
    EXPECT_GT(device.GetFrameStats().GetCounters().batchingTicks, 0) << "the batch's time from its start";
}

namespace {

// A dynamic buffer that keeps its chunk in memory and remembers what it was asked for.
class CapturingDynamicVBO : public DynamicVBO {
public:
    // Hands out memory owned by this object, which stays valid until the next GetChunk. It
    // reserves 64 bytes a vertex whatever the mask, more than the 16 the tests need, and fills the
    // indices with 0xFFFF so that a slot left unwritten stands out.
    bool GetChunk(uint32_t channelMask, int vertexCount, int indexCount, int renderMode, void*& outVertices,
                  void*& outIndices) override {
        mask = channelMask;
        mode = renderMode;
        reservedIndices = indexCount;
        vertexBytes.assign(size_t(vertexCount) * 64, 0);
        indices.assign(size_t(indexCount), 0xFFFF);
        outVertices = vertexBytes.data();
        outIndices = indices.data();
        return true;
    }
    // Cuts the reserved indices down to the number reported as written, so comparing the vector
    // also checks that count.
    void ReleaseChunk(int vertices, int written) override {
        writtenVertices = vertices;
        indices.resize(size_t(written));
    }
    void DrawChunk(const VertexChannelBindings&) override { ++draws; }
    uint32_t mask = 0;
    // A mode of -1 means that no chunk was ever asked for.
    int mode = -1, reservedIndices = 0, writtenVertices = 0, draws = 0;
    std::vector<uint8_t> vertexBytes;
    std::vector<uint16_t> indices;
};

// Owns its dynamic buffer, so a new device per case starts with empty counters and no chunk.
class BatchingDevice : public RecordingGfxDevice {
public:
    DynamicVBO& GetDynamicVBO() override { return dynamic; }
    CapturingDynamicVBO dynamic;
};

// Each batched vertex is written as its source index in the first byte of its slot.
uint32_t MarkBatchVertices(void* output, const float*, const VertexDataRecord&, uint32_t firstVertex,
                           uint32_t vertexCount, uint32_t mask) {
    // The slot distance comes from the channel mask, as in the default layout, so a marker lands
    // where a real vertex of the batch would begin. The return value tells the batch how many
    // vertices were added.
    const uint32_t stride = GetDefaultVertexStride(mask);
    for (uint32_t v = 0; v < vertexCount; ++v)
        static_cast<uint8_t*>(output)[v * stride] = uint8_t(firstVertex + v);
    return vertexCount;
}

} // namespace

// The batch asks the dynamic buffer for the render mode of its topology, turns quads into triangles, joins strips as
// static batching does, offsets each mesh's indices to land after the vertices already written, and counts the
// primitives of what it drew. A line strip cannot be joined into one draw and is not batched.
TEST(GfxDevice, DynamicBatchesFollowTheirTopology) {
    // The hooks are shared by the whole process, so the marker function is installed for this test
    // only and the saved set is put back at the end.
    const MeshDeviceHooks savedHooks = GetMeshDeviceHooks();
    GetMeshDeviceHooks().appendDynamicBatchVertices = &MarkBatchVertices;
    const uint16_t quadIndices[] = {0, 1, 2, 3, 4, 5, 6, 7};
    const uint16_t stripIndices[] = {0, 1, 2, 10, 11, 12, 13};
    const uint16_t triangleIndices[] = {0, 1, 2, 3, 4, 5};
    const uint32_t mask = (1u << 0) | (1u << 2); // position and colour: 16 bytes a vertex
    VertexDataRecord vertexData;
    vertexData.vertexCount = 20;
    struct Mesh {
        // firstByte counts bytes into 16-bit indices: a mesh whose indices start at the fifth
        // entry has firstByte 8.
        uint32_t firstVertex, vertexCount, firstByte;
        int indexCount;
    };
    const struct Case {
        const char* name;
        GfxPrimitiveType topology;
        const uint16_t* source;
        int sourceCount;
        std::vector<Mesh> meshes;
        // maxIndices is what the caller announces and reserved what the buffer is asked for. They
        // differ only for quads, where 4 indices become 6, so 8 turns into 12.
        int maxIndices, mode, reserved;
        // Expected indices are relative to the batch: source index minus the mesh's first vertex,
        // plus the vertices already written. In the strip case the second mesh's 10 to 13 become 3
        // to 6 (10 - 10 + 3 = 3), and the join adds 2, 2, 3 between the two strips.
        std::vector<uint16_t> indices;
        // Primitives of the drawn topology: 8 quad indices give 4 triangles, the strip's 10 give
        // 8, 4 line indices give 2 lines and 3 point indices give 3 points.
        int primitives;
    } cases[] = {
        {"triangles", kPrimitiveTriangles, triangleIndices, 6, {{0, 3, 0, 3}, {3, 3, 6, 3}}, 6, 0, 6,
         {0, 1, 2, 3, 4, 5}, 2},
        {"quads", kPrimitiveQuads, quadIndices, 8, {{0, 4, 0, 4}, {4, 4, 8, 4}}, 8, 6, 12,
         {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, 4},
        {"strip", kPrimitiveTriangleStrip, stripIndices, 7, {{0, 3, 0, 3}, {10, 4, 6, 4}}, 10, 3, 10,
         {0, 1, 2, 2, 2, 3, 3, 4, 5, 6}, 8},
        {"lines", kPrimitiveLines, triangleIndices, 6, {{0, 2, 0, 2}, {2, 2, 4, 2}}, 4, 4, 4, {0, 1, 2, 3}, 2},
        {"points", kPrimitivePoints, triangleIndices, 6, {{0, 3, 0, 3}}, 3, 5, 3, {0, 1, 2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchingDevice device;
        const IndexDataRecord indexData{c.source, c.sourceCount, 0};
        ASSERT_TRUE(device.BeginDynamicBatching(VertexChannelBindings(), mask, 20, uint32_t(c.maxIndices), c.topology));
        EXPECT_EQ(device.dynamic.mode, c.mode);
        EXPECT_EQ(device.dynamic.reservedIndices, c.reserved);
        Matrix4x4f identity;
        uint32_t vertexTotal = 0;
        for (const Mesh& m : c.meshes) {
            device.DynamicBatchMesh(identity.GetPtr(), vertexData, m.firstVertex, m.vertexCount,
                                    SubMeshRecord{m.firstByte, uint32_t(m.indexCount)}, indexData, m.indexCount);
            // The mesh's vertices follow those already written, at the default layout's stride.
            EXPECT_EQ(device.dynamic.vertexBytes[vertexTotal * 16], uint8_t(m.firstVertex));
            // Advanced after the check, so the marker is looked for where this mesh starts and the
            // next one is expected right behind it.
            vertexTotal += m.vertexCount;
        }
        device.EndDynamicBatching(0);
        EXPECT_EQ(device.dynamic.indices, c.indices);
        EXPECT_EQ(device.dynamic.writtenVertices, int(vertexTotal));
        EXPECT_EQ(device.dynamic.draws, 1);
        // The counter's name says triangles, yet for lines and points it holds lines and points.
        EXPECT_EQ(device.GetFrameStats().GetCounters().batchedTriangles, c.primitives);
        EXPECT_EQ(device.GetFrameStats().GetCounters().batchedObjects, int(c.meshes.size()));
    }
    {
        // A batch nothing was added to still draws its (empty) chunk and counts as one batch.
        BatchingDevice empty;
        ASSERT_TRUE(empty.BeginDynamicBatching(VertexChannelBindings(), mask, 20, 6, kPrimitiveTriangles));
        empty.EndDynamicBatching(0);
        EXPECT_EQ(empty.dynamic.draws, 1);
        EXPECT_EQ(empty.GetFrameStats().GetCounters().batches, 1);
        EXPECT_EQ(empty.GetFrameStats().GetCounters().batchedObjects, 0);
    }
    BatchingDevice device;
    // The refusal comes before the buffer is touched, so a caller can draw the meshes one by one
    // instead.
    EXPECT_FALSE(device.BeginDynamicBatching(VertexChannelBindings(), mask, 20, 8, kPrimitiveLineStrip));
    EXPECT_EQ(device.dynamic.mode, -1) << "no chunk asked for";
    GetMeshDeviceHooks() = savedHooks;
}

TEST(GfxDevice, BuffersLinkIntoTheDeviceListAndUnlinkOnDestruction) {
    RecordingGfxDevice device;
    // On the heap so that it can be deleted while the device still lists it; b is unlinked by hand
    // to cover the other way out.
    CapturingVBO* a = new CapturingVBO();
    CapturingVBO b;
    device.AddBuffer(a);
    device.AddBuffer(&b);
    EXPECT_EQ(device.GetBufferCount(), 2);
    device.RecreateAllBuffers();
    device.ReloadAllBuffers();
    EXPECT_EQ(a->recreated, 1);
    // Reloading marks the buffers as lost, whereas recreating calls Recreate; the two counters
    // keep the operations apart.
    EXPECT_EQ(b.lost, 1);
    // The mapped-stream query is the buffer's own operation.
    EXPECT_TRUE(static_cast<VBO&>(b).IsVertexStreamMapped(3));
    // The destructor takes the buffer out of the list, so the device is not left with a dangling
    // entry.
    delete a;
    EXPECT_EQ(device.GetBufferCount(), 1);
    device.RemoveBuffer(&b);
    EXPECT_EQ(device.GetBufferCount(), 0);
    // Removal also clears the buffer's own link, so its later destruction does not reach for the
    // device's list.
    EXPECT_EQ(b.GetOwnerList(), nullptr);
}

TEST(GfxDevice, PluginEventsRunInsideInvalidationBrackets) {
    ClearPluginRenderEvents();
    // Static because the callbacks are lambdas without captures, which can still reach a static
    // local. It outlives the test run, hence the clear that follows.
    static std::vector<int> seen;
    seen.clear();
    RegisterPluginRenderEvent([](int id) { seen.push_back(id); });
    // No device: nothing runs.
    RecordingGfxDevice spare;
    // This device was never made the current one, so the event must not reach the registered
    // callback.
    spare.InsertPluginEvent(3);
    EXPECT_TRUE(seen.empty());

    RecordingGfxDevice* device = new RecordingGfxDevice();
    SetGfxDevice(device);
    // A plug-in without a render-event callback is passed over and does not touch the device.
    ClearPluginRenderEvents();
    RegisterRenderPlugin(RenderPluginRecord{});
    device->InsertPluginEvent(8);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(device->CountOf("InvalidateState"), 0);
    RegisterPluginRenderEvent([](int id) { seen.push_back(id); });
    device->InsertPluginEvent(9);
    EXPECT_EQ(seen, std::vector<int>{9});
    // One invalidation before the callbacks and one after: the plug-in starts from a known state,
    // and the device forgets what the plug-in may have changed behind its cache.
    EXPECT_EQ(device->CountOf("InvalidateState"), 2);
    DestroyGfxDevice();
    // The registry is global; a callback left in it would run for events inserted by later tests.
    ClearPluginRenderEvents();
}

TEST(GfxDevice, CreationMapsTheShellApiToARendererKind) {
    EXPECT_EQ(RendererKindFromApi(2), kGfxRendererOpenGLES20);
    EXPECT_EQ(RendererKindFromApi(3), kGfxRendererOpenGLES30);
    EXPECT_EQ(RendererKindFromApi(4), kGfxRendererMetal);
    EXPECT_EQ(RendererKindFromApi(7), kGfxRendererNull);
    static int requested = 0;
    // The factory makes a device for the GLES 2 kind only and returns null for the rest, which
    // creation has to report as a failure.
    SetRealGfxDeviceFactory([](int kind, bool) -> GfxDevice* {
        requested = kind;
        return kind == kGfxRendererOpenGLES20 ? new RecordingGfxDevice() : nullptr;
    });
    // API 7 maps to the null renderer, for which this factory has no device, so creation returns
    // false.
    EXPECT_FALSE(CreateGfxDevice(7));
    {
        // The device is made directly: no client, no render thread, no word of one.
        LogCapture log;
        EXPECT_TRUE(CreateGfxDevice(2));
        EXPECT_FALSE(log.Contains("device client")) << log.Text();
    }
    EXPECT_EQ(requested, kGfxRendererOpenGLES20);
    EXPECT_TRUE(IsGfxDevice());
    // In direct mode the current device and the real device are one object; with a client in front
    // they differ.
    EXPECT_EQ(&GetRealGfxDevice(), GetGfxDevicePtr());
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingDirect);
    DestroyGfxDevice();
    // Asked for, the client stands in front of the factory's device, made through the same creation entry.
    RequestGfxDeviceClient(kGfxDeviceClientUnthreaded);
    {
        LogCapture log;
        EXPECT_TRUE(CreateGfxDevice(2));
        EXPECT_TRUE(log.Contains("GfxDevice: creating device client; threaded=0")) << log.Text();
    }
    auto* client = dynamic_cast<GfxDeviceClient*>(GetGfxDevicePtr());
    // An assertion and not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(&client->RealDevice(), &GetRealGfxDevice());
    EXPECT_EQ(GetGfxThreadingMode(), kGfxThreadingClientUnthreaded);
    DestroyGfxDevice();
    // Both the client request and the factory outlast the device, so they are reset for later
    // tests.
    RequestGfxDeviceClient(kGfxDeviceClientNone);
    SetRealGfxDeviceFactory(nullptr);
}

// Start-up asks for the real device itself (4) and says threaded only on a machine of several processors in an
// interactive session: "-batchmode" or "-automated" on the command line make it unthreaded.
TEST(GfxDevice, CreationFlagsAreThreadedOnlyForAnInteractiveSession) {
    // On a single processor the threaded flag is never set, so the cases that expect it could not
    // pass.
    ASSERT_GT(SystemInfo::GetProcessorCount(), 1) << "the case needs a machine of several processors";
    const struct {
        std::vector<const char*> argv;
        uint32_t expected;
    } cases[] = {
        {{"player"}, kGfxClientThreaded | kGfxClientRealDeviceOnly},
        {{"player", "-batchmode"}, kGfxClientRealDeviceOnly},
        {{"player", "-automated"}, kGfxClientRealDeviceOnly},
        {{"player", "batchmode"}, kGfxClientThreaded | kGfxClientRealDeviceOnly},
    };
    for (const auto& c : cases) {
        // The first argument is the program name, so the options start at the second. A plain
        // "batchmode" without its dash is no option, and that session stays threaded.
        SetupCommandLine(int(c.argv.size()), c.argv.data());
        EXPECT_EQ(GfxDeviceCreationFlags(), c.expected) << c.argv.back();
    }
    // Empties the command line again, as it is shared with the rest of the process.
    SetupCommandLine(0, nullptr);
}

// Once the device exists the record derives the lighting pre-pass flag: the device's abilities and at least 450 MB
// of physical memory, as the platform's system information reports it (0: unknown, which passes).
TEST(GfxDevice, CreationFinishesTheCapabilitiesWithThePrePassFlag) {
    const DeviceCaps saved = GetDeviceCaps();
    DeviceCaps& caps = GetDeviceCaps();
    // All the abilities the flag needs are granted here, so in the cases only the memory size and
    // the stencil capability decide the outcome.
    caps.shaderLevel = 30;
    caps.hasRenderToTexture = caps.hasRenderTargetStencil = caps.hasTwoSidedStencil = true;
    caps.renderTextureFormatSupported[1] = true;
    // Static so that the capture-free function used as memory source can read what each case
    // assigns.
    static int32_t memory = 0;
    SystemInfo::SetPhysicalMemorySource([] { return memory; });
    SetRealGfxDeviceFactory([](int, bool) -> GfxDevice* { return new RecordingGfxDevice(); });
    const struct {
        int32_t memory;
        bool stencil;
        bool expected;
    } cases[] = {{1024, true, true}, {450, true, true}, {449, true, false}, {0, true, true}, {1024, false, false}};
    for (const auto& c : cases) {
        memory = c.memory;
        caps.hasRenderTargetStencil = c.stencil;
        // Preset to the opposite of the expected value, so a creation that never writes the flag
        // fails every case.
        caps.prePassLightingSupported = !c.expected;
        ASSERT_TRUE(CreateGfxDevice(2));
        EXPECT_EQ(caps.prePassLightingSupported, c.expected) << c.memory << " MB, stencil " << c.stencil;
        EXPECT_EQ(SystemInfo::GetPhysicalMemoryMB(), c.memory);
        DestroyGfxDevice();
    }
    SetRealGfxDeviceFactory(nullptr);
    SystemInfo::SetPhysicalMemorySource(nullptr);
    EXPECT_GT(SystemInfo::GetPhysicalMemoryMB(), 0) << "without a source: the machine's own memory";
    GetDeviceCaps() = saved;
}

TEST(GfxDeviceStats, ScreenParamsKeepNegativeValuesAndCountMemoryIn64Bits) {
    GfxDeviceStats stats;
    stats.SetScreenParams(1024, 768, 4, 4, 4, 4);
    // The total is width * height * (4 + samples * 8): 786432 pixels at 36 bytes make 28311552
    // with 4 samples.
    EXPECT_EQ(stats.GetScreenParams().screenBytes, int64_t(1024) * 768 * (4 + 4 * 8));
    // A negative argument keeps the stored value, so the sample count is still 4 afterwards.
    stats.SetScreenParams(1024, 768, 4, 4, 4, -1);
    EXPECT_EQ(stats.GetScreenParams().samples, 4);
    // 2^28 pixels at 68 bytes are about 18 billion bytes, far beyond 32 bits; a product formed in
    // int would overflow before being widened.
    stats.SetScreenParams(16384, 16384, 4, 4, 4, 8);
    EXPECT_EQ(stats.GetScreenParams().screenBytes, int64_t(16384) * 16384 * (4 + 8 * 8));
}

// Lists divide and strips subtract: 9 / 3 and 5 - 2 both give 3 triangles, 6 / 2 and 4 - 1 give 3
// lines. Quads count as the triangles they are drawn as, so 8 indices are 2 quads or 4 primitives.
TEST(GfxDevice, PrimitiveCountsByTopology) {
    const struct {
        GfxPrimitiveType topology;
        int indices, primitives;
    } cases[] = {{kPrimitiveTriangles, 9, 3}, {kPrimitiveTriangleStrip, 5, 3}, {kPrimitiveQuads, 8, 4},
                 {kPrimitiveLines, 6, 3},     {kPrimitiveLineStrip, 4, 3},     {kPrimitivePoints, 7, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPrimitiveCount(c.indices, c.topology), c.primitives) << c.topology;
}

TEST(BuiltinShaderParams, NameTablesAndAliases) {
    EXPECT_STREQ(GetBuiltinVectorParamName(kShaderVecGlesFFColor), "_glesFFColor");
    EXPECT_STREQ(GetBuiltinVectorParamName(kShaderVecProjectionParams), "_ProjectionParams");
    // An alias resolves to the same index as the parameter it stands for, here the position of
    // light 2.
    EXPECT_EQ(FindBuiltinVectorParam("glstate_light2_position"), kShaderVecLightPosition0 + 2);
    EXPECT_EQ(FindBuiltinMatrixParam("tavro_World2Shadow0"), 5);
    EXPECT_EQ(FindBuiltinInstanceMatrixParam("glstate_matrix_mvp"), kShaderInstanceMatMVP);
    EXPECT_EQ(FindBuiltinVectorParam("nothing"), -1);
    // The count is one past the last valid index, the first value for which there is no name.
    EXPECT_EQ(GetBuiltinVectorParamName(kShaderVecCount), nullptr);
    // The five maps: exact, case-sensitive names, aliases included; they answer after a cleanup too.
    using Finder = bool (*)(const char*, int&);
    const struct {
        Finder find;
        const char* name;
        bool found;
        int index;
    } cases[] = {
        {&FindBuiltinInstanceMatrix, "_glesNormalMatrix", true, kShaderInstanceMatNormal},
        {&FindBuiltinInstanceVector, "tavro_Scale", true, 0},
        {&FindBuiltinInstanceVector, "tavro_scale", false, -1},
        {&FindBuiltinVector, "glstate_light3_spotDirection", true, 19},
        {&FindBuiltinVector, "_glesFogParams", true, 117},
        {&FindBuiltinMatrix, "tavro_World2Shadow3", true, 8},
        {&FindBuiltinMatrix, "_LightMatrix0", true, 14},
        {&FindBuiltinTexture, "tavro_RandomRotation16", true, 13},
        {&FindBuiltinTexture, "white_TexelSize", false, -1},
    };
    // The second pass runs after the name tables were cleaned up and must give the same answers.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            // Preset to -1, which is also what a name that is not found must leave behind.
            int index = -1;
            EXPECT_EQ(c.find(c.name, index), c.found) << c.name;
            EXPECT_EQ(index, c.index) << c.name;
        }
        CleanupBuiltinParamNames();
    }
    // The loop ends with a cleanup, so the tables are set up again for whatever runs next.
    InitBuiltinParamNames();
}

TEST(GfxDevice, VertexLightParamsFollowTheViewMatrix) {
    RecordingGfxDevice device;
    GfxVertexLight light;
    light.type = kLightPoint;
    light.position[0] = 1.0f;
    light.range = 3.0f;
    light.attenuation = 0.5f;
    light.spotAngle = 90.0f;
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -5));
    // Must be set before the light: the position is transformed with the view matrix in force when
    // SetupVertexLightParams runs.
    device.GetBuiltinParamValues().SetMatrix(kShaderMatView, view);
    device.SetupVertexLightParams(1, light);
    // The world position (1, 0, 0) moves by the view's -5 along z to (1, 0, -5); w is 1 for a
    // point light, as it has a place and not just a direction.
    const BuiltinVector4 position = device.GetBuiltinParamValues().GetVector(kShaderVecLightPosition0 + 1);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.z, -5.0f);
    EXPECT_FLOAT_EQ(position.w, 1.0f);
    const BuiltinVector4 atten = device.GetBuiltinParamValues().GetVector(kShaderVecLightAtten0 + 1);
    // x is the cosine of half the spot angle, cos 45 degrees = 0.7071; z passes the attenuation
    // through and w is the squared range, 3 * 3 = 9.
    EXPECT_NEAR(atten.x, 0.70710678f, 1e-6f);
    EXPECT_FLOAT_EQ(atten.z, 0.5f);
    EXPECT_FLOAT_EQ(atten.w, 9.0f);
}

TEST(VertexData, QuadsBecomeSixIndicesEachWithinTheCapacity) {
    const uint16_t quads[] = {0, 1, 2, 3, 4, 5, 6, 7};
    uint16_t out[12];
    std::fill(std::begin(out), std::end(out), 0xFFFF);
    // The capacity is in bytes: 12 bytes hold six 16-bit indices, exactly one quad, so the second
    // quad is left out and out[6] keeps its fill value. The returned pointer is the end of what
    // was written.
    uint16_t* end = ConvertQuadsToTriangles(out, 12, quads, 2);
    EXPECT_EQ(std::vector<uint16_t>(out, end), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(out[6], 0xFFFF);
    end = ConvertQuadsToTriangles(out, sizeof(out), quads, 2);
    EXPECT_EQ(end - out, 12);
    EXPECT_EQ(out[11], 7);
    // One byte short of a whole quad writes nothing and returns the start; a quad is never written
    // in part.
    EXPECT_EQ(ConvertQuadsToTriangles(out, 11, quads, 2), out);
}

TEST(VertexData, DefaultChannelLayout) {
    // A channel's size is its dimension times 4 bytes for floats. Colour is the exception: one
    // dimension of format 2, packed into 4 bytes.
    const int sizes[] = {12, 12, 4, 8, 8, 16};
    const int dimensions[] = {3, 3, 1, 2, 2, 4};
    // Both tables are indexed by channel up to kShaderChannelCount, so a new channel needs an
    // entry in each.
    for (int channel = 0; channel < kShaderChannelCount; ++channel) {
        EXPECT_EQ(GetDefaultVertexChannelSize(channel), sizes[channel]);
        EXPECT_EQ(GetDefaultVertexChannelDimension(channel), dimensions[channel]);
        EXPECT_EQ(GetDefaultVertexChannelFormat(channel), channel == kShaderChannelColor ? 2 : 0);
    }
    // A channel number past the last one gives size 0.
    EXPECT_EQ(GetDefaultVertexChannelSize(6), 0);
}
