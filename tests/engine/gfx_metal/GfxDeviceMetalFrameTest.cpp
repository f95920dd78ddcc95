#include <gtest/gtest.h>
#include <string>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/VBO.h"
#include "tests/engine/gfx_metal/MetalTestHost.h"

namespace {

const float kRed[4] = {1, 0, 0, 1};

VertexChannelBindings ProgramBindings() {
    VertexChannelBindings b;
    b.Bind(kShaderChannelVertex, 13);
    return b;
}

TEST(GfxDeviceMetalFrame, ClearShaderDrawPresentGivesTheTrace) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    MetalTestMesh mesh;
    VBO* vbo = device.CreateVBO();
    vbo->UpdateVertexData(mesh.vertexRecord());
    vbo->UpdateIndexData(mesh.indexRecord());
    MetalTestPrograms programs(device);
    ASSERT_TRUE(programs.vertex->IsSupported());
    host.trace().Clear();

    host.BeginFrame(1);
    device.Clear(kGfxClearColor | kGfxClearDepth, kRed, 1.0f, 0);
    programs.Bind(device);
    device.SetRasterState(device.CreateRasterState(GfxRasterStateDesc()));
    vbo->DrawVBO(ProgramBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    auto buffer = host.EndFrame();
    buffer->waitUntilCompleted();

    const std::vector<std::string> expected = {
        "beginRenderPass color0=drawable load=2 store=1 level=0 slice=0 clear=(1,0,0,1) depth=depth load=2 store=1 "
        "level=0 slice=0 clear=1 stencil=stencil load=0 store=1 level=0 slice=0",
        "setViewport 0 0 64 32 0 1",
        "setScissorRect 0 0 64 32",
        "setVertexBuffer buffer#",
        "setRenderPipelineState pipeline#",
        "setDepthStencilState DepthState_#0",
        "setStencilReferenceValue 4294967295",
        "setCullMode 2",
        "setFrontFacingWinding 0",
        "setDepthBias 0 0 0",
        "setTriangleFillMode 0",
        "drawIndexedPrimitives type=3 count=6 indexType=0 buffer=buffer#",
        "endEncoding",
        "presentDrawable drawable",
        "commit ",
        "completed ",
    };
    const std::vector<std::string> lines =
        host.Lines({"beginRenderPass", "setViewport", "setScissor", "setVertexBuffer buffer", "setRender",
                    "setDepthStencil", "setStencil", "setCull", "setFront", "setDepthBias", "setTriangle", "draw",
                    "endEncoding", "presentDrawable", "commit", "completed"});
    // Constant blocks are bound at index 0 of both stages; the mesh stream at index 1.
    std::vector<std::string> filtered;
    for (const std::string& line : lines)
        if (line.rfind("setVertexBuffer", 0) != 0 || line.find("index=1") != std::string::npos)
            filtered.push_back(line);
    ASSERT_EQ(filtered.size(), expected.size()) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(filtered[i].compare(0, expected[i].size(), expected[i]), 0)
            << "line " << i << ": " << filtered[i] << "\nexpected: " << expected[i];
    const auto& counters = device.GetFrameStats().GetCounters();
    EXPECT_EQ(counters.drawCalls, 1);
    EXPECT_EQ(counters.triangles, 2);
    device.DeleteVBO(vbo);
}

TEST(GfxDeviceMetalFrame, EveryFrameStartsWithAClearingPass) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    for (int frame = 1; frame <= 3; ++frame) {
        host.BeginFrame(frame);
        device.Clear(kGfxClearColor | kGfxClearDepth, kRed, 1.0f, 0);
        host.EndFrame();
    }
    GetCommandBufferMetal();
    const auto passes = host.trace().LinesStartingWith("beginRenderPass");
    ASSERT_EQ(passes.size(), 3u);
    for (const std::string& pass : passes)
        EXPECT_EQ(pass.rfind("beginRenderPass color0=drawable load=2 store=1", 0), 0u) << pass;
    EXPECT_EQ(host.trace().Count("draw"), 0);
}

TEST(GfxDeviceMetalFrame, ClearAfterADrawIsAQuadInsideTheLoadingPass) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    MetalTestMesh mesh;
    VBO* vbo = device.CreateVBO();
    vbo->UpdateVertexData(mesh.vertexRecord());
    vbo->UpdateIndexData(mesh.indexRecord());
    MetalTestPrograms programs(device);
    host.BeginFrame(1);
    host.trace().Clear();
    programs.Bind(device);
    // The quad is the render module's (the clear shader's pass); here a recorder stands in for it.
    static std::vector<std::vector<float>> quads;
    quads.clear();
    SetClearQuadFunction([](uint32_t flags, const float color[4]) {
        quads.push_back({float(flags), color[0], color[1], color[2], color[3]});
    });
    vbo->DrawVBO(ProgramBindings(), 0, 6, kPrimitiveTriangles, 0, 4);
    device.Clear(kGfxClearColor, kRed, 0.25f, 3);
    SetClearQuadFunction(nullptr);
    device.Clear(kGfxClearColor, kRed, 1.0f, 0); // none installed: nothing is drawn
    host.EndFrame()->waitUntilCompleted();

    EXPECT_EQ(quads, (std::vector<std::vector<float>>{{float(kGfxClearColor), 1, 0, 0, 1}}));
    const auto passes = host.trace().LinesStartingWith("beginRenderPass");
    ASSERT_EQ(passes.size(), 1u);
    // The back buffer's contents are not wanted at frame start: the pass neither loads nor clears them.
    EXPECT_NE(passes[0].find("color0=drawable load=0 store=1"), std::string::npos) << passes[0];
    // The device draws no quad of its own: the one draw is the mesh's.
    EXPECT_EQ(host.trace().LinesStartingWith("draw").size(), 1u);
    device.DeleteVBO(vbo);
}

TEST(GfxDeviceMetalFrame, RenderTargetPassesFollowClearsMipLevelsAndSamples) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    host.BeginFrame(1);
    RenderSurfaceHandle color = device.CreateRenderColorSurface(TextureID(), 256, 128, 1, 0, kTexDim2D, 0, 0x82);
    RenderSurfaceHandle msaa = device.CreateRenderColorSurface(TextureID(), 64, 64, 4, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle msaaDepth = device.CreateRenderDepthSurface(TextureID(), 64, 64, 4, kTexDim2D, 1, 0);
    host.trace().Clear();

    // Mip level 2: viewport and scissor of the level; disabling the scissor gives the whole surface.
    device.SetRenderTargets(1, &color, RenderSurfaceHandle(), 2, 0);
    int viewport[4];
    device.GetViewport(viewport);
    EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{0, 0, 64, 32}));
    device.Clear(kGfxClearColor, kRed, 1.0f, 0);
    device.DisableScissor();
    EXPECT_EQ(host.trace().LinesStartingWith("setScissorRect").back(), "setScissorRect 0 0 256 128");

    // The same targets again: the pass stays open and nothing is invalidated.
    const int changes = device.GetFrameStats().GetCounters().stateChanges[4];
    device.SetRenderTargets(1, &color, RenderSurfaceHandle(), 2, 0);
    EXPECT_EQ(device.GetFrameStats().GetCounters().stateChanges[4], changes);
    EXPECT_EQ(host.trace().Count("endEncoding"), 0);

    // Switching ends the pass; the surface asked for mipmaps after rendering (0x80 with 0x2) gets them.
    device.SetRenderTargets(1, &msaa, msaaDepth, 0, 0);
    EXPECT_EQ(host.trace().Count("generateMipmaps"), 1);
    device.Clear(kGfxClearColor | kGfxClearDepth, kRed, 1.0f, 0);
    const std::string pass = host.trace().LinesStartingWith("beginRenderPass").back();
    // Multisampled colour resolves into its single-sampled texture; multisampled depth is not stored.
    EXPECT_NE(pass.find("store=2 level=0 slice=0 resolve="), std::string::npos) << pass;
    EXPECT_NE(pass.find("depth=texture#"), std::string::npos);
    EXPECT_NE(pass.find("load=2 store=0"), std::string::npos) << pass;

    device.DestroyRenderSurface(color);
    device.DestroyRenderSurface(msaa);
    device.DestroyRenderSurface(msaaDepth);
    EXPECT_FALSE(color.IsValid());
    // Destroying active targets moved rendering back to the back buffer.
    EXPECT_EQ(device.GetActiveRenderColorSurface(0).object, &GetMetalFrameState().backbufferColor);
    RenderSurfaceHandle back = device.GetBackBufferColorSurface();
    device.DestroyRenderSurface(back);
    EXPECT_TRUE(back.IsValid());
    host.EndFrame()->waitUntilCompleted();
}

TEST(GfxDeviceMetalFrame, CompletionRunsOnAnotherThreadInFrameOrder) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    std::vector<int> completed;
    std::vector<std::thread::id> threads;
    std::mutex mutex;
    std::vector<std::shared_ptr<metal::CommandBuffer>> buffers;
    host.api().HoldCompletions(true);
    for (int frame = 1; frame <= 5; ++frame) {
        host.BeginFrame(frame);
        device.Clear(kGfxClearColor, kRed, 1.0f, 0);
        auto buffer = host.EndFrame();
        buffer->addCompletedHandler([&, frame](metal::CommandBuffer&) {
            std::lock_guard<std::mutex> lock(mutex);
            completed.push_back(frame);
            threads.push_back(std::this_thread::get_id());
        });
        buffers.push_back(buffer);
    }
    // Held: nothing has completed, so the rings have not been told of any finished frame.
    EXPECT_EQ(GetMetalFrameState().completedFrame.load(), 0);
    host.api().HoldCompletions(false);
    buffers.back()->waitUntilCompleted();
    for (auto& b : buffers)
        EXPECT_EQ(b->status(), metal::kStatusCompleted);
    EXPECT_EQ(completed, (std::vector<int>{1, 2, 3, 4, 5}));
    for (const auto& id : threads)
        EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(GetMetalFrameState().completedFrame.load(), 5);
    // The completion reaches the device, whose constant ring keeps the number it compares with.
    EXPECT_EQ(device.ConstBuffers().completedFrame.load(), 5);
}

TEST(GfxDeviceMetalFrame, ConstantBuffersAreReusedOnlyAfterTheirFrameCompletes) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    host.api().HoldCompletions(true);
    std::vector<std::shared_ptr<metal::Buffer>> seen;
    // Frames that never complete: every frame start replaces its buffer, labelled with the frame number. Frame 4
    // lands on the buffer of frame 0 (the device's construction), which counts as completed.
    for (int frame = 1; frame <= 6; ++frame) {
        host.BeginFrame(frame);
        auto& ring = device.ConstBuffers();
        EXPECT_EQ(ring.buffers[ring.current]->label(), "ConstBuffer_" + std::to_string(frame == 4 ? 0 : frame));
        seen.push_back(ring.buffers[ring.current]);
        host.EndFrame();
    }
    EXPECT_NE(seen[4], seen[0]);
    EXPECT_NE(seen[5], seen[1]);
    // The device told of a finished frame (as the completion handler tells it): the ring reuses that frame's
    // buffer, while the buffers of later frames are still replaced.
    device.SetCompletedFrameIndex(3);
    EXPECT_EQ(GetMetalFrameState().completedFrame.load(), 3);
    {
        const auto& ring = device.ConstBuffers();
        auto third = ring.buffers[(ring.current + 1) % 4];
        ASSERT_EQ(third->label(), "ConstBuffer_3");
        device.SetFrameIndex(7);
        EXPECT_EQ(ring.buffers[ring.current], third);
        auto fourth = ring.buffers[(ring.current + 1) % 4];
        device.SetFrameIndex(8);
        EXPECT_NE(ring.buffers[ring.current], fourth);
    }
    host.api().HoldCompletions(false);
    host.BeginFrame(7);
    host.EndFrame()->waitUntilCompleted();
    // All frames done: the next frame start keeps the buffer of its slot.
    const auto& ring = device.ConstBuffers();
    auto before = ring.buffers[(ring.current + 1) % 4];
    host.BeginFrame(8);
    EXPECT_EQ(ring.buffers[ring.current], before);
    EXPECT_EQ(ring.buffers[ring.current]->label(), before->label());
    host.EndFrame()->waitUntilCompleted();
}

// The ring keeps its own completed frame, which the device's SetCompletedFrameIndex sets: a process-wide number
// that did not come through the device does not make a buffer the GPU may still read reusable.
TEST(GfxDeviceMetalFrame, TheRingReusesABufferOnlyWhenTheDeviceReportedItsFrame) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    host.api().HoldCompletions(true);
    auto& ring = device.ConstBuffers();
    for (int frame = 1; frame <= 4; ++frame) {
        host.BeginFrame(frame);
        host.EndFrame();
    }
    GetMetalFrameState().completedFrame = 100;
    host.BeginFrame(5);
    EXPECT_EQ(ring.buffers[ring.current]->label(), "ConstBuffer_5");
    host.EndFrame();
    device.SetCompletedFrameIndex(5);
    EXPECT_EQ(ring.completedFrame.load(), 5);
    EXPECT_EQ(GetMetalFrameState().completedFrame.load(), 5);
    auto kept = ring.buffers[(ring.current + 1) % 4];
    host.BeginFrame(6);
    EXPECT_EQ(ring.buffers[ring.current], kept);
    host.EndFrame();
    host.api().HoldCompletions(false);
    // The host's completion handler reports through FrameCompletedMetal, which reaches the device's ring.
    host.BeginFrame(7);
    host.EndFrame()->waitUntilCompleted();
    EXPECT_EQ(ring.completedFrame.load(), 7);
}

TEST(GfxDeviceMetalFrame, ConstantBlocksMoveToTheNextBufferWithTheirContents) {
    MetalTestHost host;
    GfxDeviceMetal& device = host.device();
    host.BeginFrame(1);
    auto& ring = device.ConstBuffers();
    ring.BeginLayout();
    ring.AddStage(kShaderVertex, 100);
    ring.EndLayout();
    EXPECT_EQ(ring.blockSize, 128);
    ring.offset = GfxDeviceMetal::ConstBufferRing::kBufferSize - 200;
    std::memset(ring.StageBlock(kShaderVertex), 0x5A, 128);
    const int before = ring.current;
    ring.Commit();
    EXPECT_NE(ring.current, before);
    EXPECT_EQ(ring.offset, 0);
    EXPECT_EQ(ring.contents[0], 0x5A);
    EXPECT_EQ(ring.contents[127], 0x5A);
    host.EndFrame()->waitUntilCompleted();
}

// The device looks its descriptor classes up by name on the shell's framework bundle when it is made; a class the
// bundle lacks, or every class without a bundle, is not resolved.
TEST(GfxDeviceMetalFrame, DeviceCreationResolvesTheDescriptorClassesByName) {
    static std::vector<std::string> asked;
    asked.clear();
    metal::Device api;
    GetMetalHostHooks() = MetalHostHooks();
    GetMetalHostHooks().device = &api;
    GetMetalHostHooks().commandQueue = api.newCommandQueue();
    GetMetalHostHooks().classNamed = [](const char* name) {
        asked.emplace_back(name);
        return std::string(name) != "MTLSamplerDescriptor";
    };
    std::unique_ptr<GfxDevice> device(CreateRealGfxDevice(kGfxRendererMetal));
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(asked.size(), size_t(kMetalClassCount));
    EXPECT_EQ(asked.front(), "MTLDepthStencilDescriptor");
    EXPECT_EQ(asked.back(), "MTLTextureDescriptor");
    EXPECT_TRUE(IsMetalClassResolved("MTLRenderPipelineDescriptor"));
    EXPECT_FALSE(IsMetalClassResolved("MTLSamplerDescriptor"));
    EXPECT_FALSE(IsMetalClassResolved("MTLHeapDescriptor"));
    device.reset();
    GetMetalHostHooks().classNamed = nullptr;
    EXPECT_EQ(ResolveMetalClasses(), 0);
    EXPECT_FALSE(IsMetalClassResolved("MTLRenderPipelineDescriptor"));
    GetMetalHostHooks() = MetalHostHooks();
    ResetMetalFrameState();
}

TEST(GfxDeviceMetalFrame, DeviceCreationPicksMetalOnlyForItsKind) {
    metal::Device api;
    GetMetalHostHooks().device = &api;
    GetMetalHostHooks().commandQueue = api.newCommandQueue();
    std::unique_ptr<GfxDevice> device(CreateRealGfxDevice(kGfxRendererMetal));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetRenderer(), kGfxRendererMetal);
    EXPECT_NE(dynamic_cast<GfxDeviceMetal*>(device.get()), nullptr);
    // Made by the engine's allocator under the device label, on a 16-byte boundary.
    EXPECT_TRUE(GetMemoryManager().GetAllocator(kMemGfxDevice)->Contains(device.get()));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(device.get()) % 16, 0u);
    device.reset();
    EXPECT_EQ(CreateRealGfxDevice(kGfxRendererNull), nullptr);
    GetMetalHostHooks() = MetalHostHooks();
    ResetMetalFrameState();
    // No Metal device object from the host: no device, but the render window already spans the screen.
    static int windowRect[4];
    const RenderWindowRectHook saved = GetRenderWindowRectHook();
    SetRenderWindowRectHook([](int32_t x, int32_t y, int32_t width, int32_t height) {
        windowRect[0] = x, windowRect[1] = y, windowRect[2] = width, windowRect[3] = height;
    });
    GetMetalHostHooks().screenWidth = 1136;
    GetMetalHostHooks().screenHeight = 640;
    EXPECT_EQ(CreateGfxDeviceMetal(), nullptr);
    SetRenderWindowRectHook(saved);
    GetMetalHostHooks() = MetalHostHooks();
    EXPECT_EQ(windowRect[0], 0);
    EXPECT_EQ(windowRect[1], 0);
    EXPECT_EQ(windowRect[2], 1136);
    EXPECT_EQ(windowRect[3], 640);
}

// The API device a Metal device is made with is the one every buffer and texture comes from, whatever the host's
// hooks hold; with the device gone the hooks' one is used again.
TEST(GfxDeviceMetalFrame, TheDeviceMakesItsObjectsOnItsOwnApiDevice) {
    metal::Device hooksApi("Hooks GPU"), ownApi("Own GPU");
    GetMetalHostHooks().device = &hooksApi;
    GetMetalHostHooks().commandQueue = hooksApi.newCommandQueue();
    {
        GfxDeviceMetal device(ownApi);
        EXPECT_EQ(GetMetalDevice(), &ownApi);
        VBO* vbo = device.CreateVBO();
        MetalTestMesh mesh;
        vbo->UpdateVertexData(mesh.vertexRecord());
        vbo->UpdateIndexData(mesh.indexRecord());
        EXPECT_EQ(hooksApi.LiveBuffers(), 0);
        EXPECT_GT(ownApi.LiveBuffers(), 2);
        device.DeleteVBO(vbo);
    }
    EXPECT_EQ(GetMetalDevice(), &hooksApi);
    GetMetalHostHooks() = MetalHostHooks();
    ResetMetalFrameState();
}

} // namespace
