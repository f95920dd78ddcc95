#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "tests/engine/gfx/RecordingGfxDevice.h"
#include "tests/support/LogCapture.h"

namespace {

// The recording device, also keeping the colours and fog it was given (the null device keeps neither).
class ValueRecordingDevice : public RecordingGfxDevice {
public:
    void SetColor(const float color[4]) override {
        RecordingGfxDevice::SetColor(color);
        colors.push_back({color[0], color[1], color[2], color[3]});
    }
    void EnableFog(const GfxFogParams& fog) override {
        RecordingGfxDevice::EnableFog(fog);
        fogs.push_back(fog);
    }
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override {
        RecordingGfxDevice::SetBlendState(state, alphaRef);
        blends.push_back({state, alphaRef});
    }
    void ConfigureConstantBuffers(int nameID, int size) override {
        RecordingGfxDevice::ConfigureConstantBuffers(nameID, size);
        constantBuffers.push_back({nameID, size});
    }
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override {
        RecordingGfxDevice::SetMaterial(ambient, diffuse, specular, emissive, shininess);
        std::vector<float> values(17);
        for (int i = 0; i < 4; ++i)
            values[i] = ambient[i], values[4 + i] = diffuse[i], values[8 + i] = specular[i], values[12 + i] = emissive[i];
        values[16] = shininess;
        materials.push_back(values);
    }
    std::vector<std::vector<float>> colors, materials;
    std::vector<GfxFogParams> fogs;
    std::vector<std::pair<int, int>> constantBuffers;
    std::vector<std::pair<const DeviceBlendState*, float>> blends;
};

const float kMatrixA[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1};

// A frame touching every kind of command the client writes, plus operations it forwards (texture parameters,
// a render-target query) so their order against written commands is checked too.
void DrawSampleFrame(GfxDevice& device) {
    const float red[4] = {1, 0, 0, 1};
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1};
    device.BeginFrame();
    device.SetViewport(1, 2, 30, 40);
    device.SetScissorRect(3, 4, 5, 6);
    device.Clear(7, red, 1.0f, 0);
    GfxBlendStateDesc blend;
    blend.srcBlend = 5;
    const DeviceBlendState* blendState = device.CreateBlendState(blend);
    device.SetBlendState(blendState, 0.25f);
    device.SetDepthState(device.CreateDepthState(GfxDepthStateDesc()));
    device.SetRasterState(device.CreateRasterState(GfxRasterStateDesc()));
    device.SetStencilState(device.CreateStencilState(GfxStencilStateDesc()), 3);
    device.SetWorldMatrix(kMatrixA);
    device.SetViewMatrix(kMatrixA);
    Matrix4x4f projection;
    device.SetProjectionMatrix(projection);
    device.SetNormalizationBackface(1, true);
    device.SetLightingState(true, false, 2);
    device.SetMaterial(red, grey, red, grey, 8.0f);
    device.SetColor(grey);
    GfxVertexLight light;
    device.SetLight(0, light);
    device.SetAmbient(grey);
    device.DisableLights(1);
    GfxFogParams fog;
    fog.mode = kFogLinear;
    device.EnableFog(fog);
    device.SetTexture(kShaderFragment, 0, 0, TextureID(5), kTexDim2D, 0.0f);
    device.SetTextureParams(TextureID(5), kTexDim2D, 1, 0, 1, false, 0);
    device.SetTextureTransform(0, kTexDim2D, 0, true, kMatrixA);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateColor(1, 1, 1, 1);
    device.ImmediateNormal(0, 0, 1);
    device.ImmediateTexCoordAll(0, 0, 0);
    device.ImmediateTexCoord(1, 1, 1, 0);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateVertex(1, 0, 0);
    device.ImmediateVertex(0, 1, 0);
    device.ImmediateEnd();
    device.DisableFog();
    device.DisableScissor();
    device.SetWireframe(true);
    device.SetSRGBWrite(true);
    device.InsertPluginEvent(4);
    (void)device.GetActiveRenderColorSurface(0);
    device.EndFrame();
    device.PresentFrame();
}

struct ClientCase {
    const char* name;
    bool threaded;
};

class ClientTraceTest : public ::testing::TestWithParam<ClientCase> {};

} // namespace

// Through the client, threaded or not, the real device sees exactly the calls it would see directly, and the
// client answers queries from its mirrors.
TEST_P(ClientTraceTest, RealDeviceSeesTheSameCallsAsADirectCaller) {
    RecordingGfxDevice direct;
    DrawSampleFrame(direct);
    DrawSampleFrame(direct);

    auto* real = new RecordingGfxDevice;
    {
        GfxDeviceClient client(real, GetParam().threaded);
        // A round trip: the worker has taken the device before the record is cleared.
        client.FinishRendering();
        real->ClearCalls();
        DrawSampleFrame(client);
        DrawSampleFrame(client);
        client.Flush();
        // The client interns state objects itself: the real device is asked once per description, not per call.
        std::vector<std::string> expected = direct.Calls();
        for (const char* create : {"CreateBlendState", "CreateDepthState", "CreateRasterState", "CreateStencilState"}) {
            EXPECT_EQ(real->CountOf(create), 1) << create;
            EXPECT_EQ(direct.CountOf(create), 2) << create;
            auto second = std::find(std::find(expected.begin(), expected.end(), create) + 1, expected.end(), create);
            expected.erase(second);
        }
        // Active surfaces are answered from the client's mirror; the worker's taking of the device is its own.
        expected.erase(std::remove(expected.begin(), expected.end(), "GetActiveRenderColorSurface"), expected.end());
        std::vector<std::string> calls = real->Calls();
        calls.erase(std::remove(calls.begin(), calls.end(), "AcquireThreadOwnership"), calls.end());
        EXPECT_EQ(calls, expected);

        int viewport[4];
        client.GetViewport(viewport);
        EXPECT_EQ(viewport[2], 30);
        // The sample sets the world, then the view, which resets the world on the real device and in the mirror.
        EXPECT_EQ(std::memcmp(client.GetWorldMatrix(), real->GetWorldMatrix(), 64), 0);
        EXPECT_EQ(std::memcmp(client.GetWorldMatrix(), Matrix4x4f().GetPtr(), 64), 0);
        EXPECT_EQ(std::memcmp(client.GetViewMatrix(), kMatrixA, 64), 0);
        EXPECT_EQ(std::memcmp(real->GetViewMatrix(), kMatrixA, 64), 0);
        EXPECT_TRUE(client.GetWireframe());
        EXPECT_FALSE(client.IsScissorEnabled());
    }
}

// A uniform block's registration reaches the real device with its name ID and size, threaded or not.
TEST_P(ClientTraceTest, ConstantBufferRegistrationsCarryTheBlockAndItsSize) {
    auto* real = new ValueRecordingDevice;
    GfxDeviceClient client(real, GetParam().threaded);
    client.ConfigureConstantBuffers(0x1234, 64);
    client.ConfigureConstantBuffers(-7, 512);
    client.FinishRendering();
    const std::vector<std::pair<int, int>> expected = {{0x1234, 64}, {-7, 512}};
    EXPECT_EQ(real->constantBuffers, expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClientTraceTest,
                         ::testing::Values(ClientCase{"Direct", false}, ClientCase{"Threaded", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GfxDeviceClientTest, UnthreadedClientWritesNothingAndForwardsAtOnce) {
    auto* real = new RecordingGfxDevice;
    GfxDeviceClient client(real, false);
    EXPECT_FALSE(client.IsSerializing());
    client.SetViewport(0, 0, 8, 8);
    ASSERT_EQ(real->CountOf("SetViewport"), 1);
    EXPECT_EQ(client.InsertCPUFence(), 0u);
    EXPECT_EQ(client.GetNextCPUFence(), 0u);
}

namespace {
class FormatDevice : public RecordingGfxDevice {
public:
    explicit FormatDevice(int renderer) { m_Renderer = renderer; }
    int GetDefaultRTFormat() const override {
        RecordingGfxDevice::GetDefaultRTFormat();
        return 5;
    }
    int GetDefaultHDRRTFormat() const override { return 9; }
};
} // namespace

// The default render-texture formats are the client's own answers, with no device asked: 0, and the half-float
// format 2 for HDR, from every device but GL ES 2, whose format comes from its surface records (a GL ES 2 device
// without them has none to give). GL ES 2 without half-float targets falls back to the default.
TEST(GfxDeviceClientTest, DefaultRenderTextureFormatsAreAnsweredWithoutAskingTheDevice) {
    DeviceCaps& caps = GetDeviceCaps();
    const bool savedHalf = caps.renderTextureFormatSupported[2];
    for (int renderer : {int(kGfxRendererOpenGLES30), int(kGfxRendererMetal), int(kGfxRendererOpenGLES20)}) {
        SCOPED_TRACE(renderer);
        auto* real = new FormatDevice(renderer);
        GfxDeviceClient client(real, true);
        EXPECT_EQ(client.GetDefaultRTFormat(), 0);
        caps.renderTextureFormatSupported[2] = false;
        EXPECT_EQ(client.GetDefaultHDRRTFormat(), renderer == kGfxRendererOpenGLES20 ? 0 : 2);
        caps.renderTextureFormatSupported[2] = true;
        EXPECT_EQ(client.GetDefaultHDRRTFormat(), 2);
        client.Flush();
        EXPECT_EQ(real->CountOf("GetDefaultRTFormat"), 0);
    }
    caps.renderTextureFormatSupported[2] = savedHalf;
}

// Threaded, a surface the real device never made still reaches it when it is discarded or destroyed, as a null
// handle.
TEST(GfxDeviceClientTest, SurfacesWithoutARealOneAreStillDiscardedAndDestroyedOnTheDevice) {
    auto* real = new RecordingGfxDevice;
    GfxDeviceClient client(real, true);
    RenderSurfaceHandle surface = client.CreateRenderColorSurface(TextureID(1), 8, 8, 1, 0, kTexDim2D, 0, 0);
    ASSERT_TRUE(surface.IsValid());
    client.DiscardContents(surface);
    client.DestroyRenderSurface(surface);
    EXPECT_FALSE(surface.IsValid());
    client.Flush();
    EXPECT_EQ(real->CountOf("DiscardContents"), 1);
    EXPECT_EQ(real->CountOf("DestroyRenderSurface"), 1);
}

TEST(GfxDeviceClientTest, CpuFencesCountAndAFenceNeverInsertedIsAnError) {
    GfxDeviceClient client(new RecordingGfxDevice, true);
    EXPECT_EQ(client.InsertCPUFence(), 1u);
    EXPECT_EQ(client.InsertCPUFence(), 2u);
    EXPECT_EQ(client.GetNextCPUFence(), 3u);
    client.WaitOnCPUFence(2);
    EXPECT_GE(client.Worker().CompletedFences(), 2);
    LogCapture log;
    client.WaitOnCPUFence(4);
    EXPECT_TRUE(log.Contains("CPU fence is invalid or very old!"));
}

TEST(GfxDeviceClientTest, ThreadOwnershipNestsAndForwardsWhileHeld) {
    auto* real = new RecordingGfxDevice;
    GfxDeviceClient client(real, true);
    client.AcquireThreadOwnership();
    client.AcquireThreadOwnership();
    EXPECT_FALSE(client.IsSerializing());
    real->ClearCalls();
    client.SetColor(kMatrixA);
    EXPECT_EQ(real->CountOf("SetColor"), 1); // straight from this thread, no flush
    client.ReleaseThreadOwnership();
    EXPECT_FALSE(client.IsSerializing());
    client.ReleaseThreadOwnership();
    EXPECT_TRUE(client.IsSerializing());
}

// An id without a command is logged with the last command before it and passed over; the worker goes on (the ids
// the table leaves empty, 10098 and 10120 among them, and ids outside it alike).
TEST(GfxDeviceClientTest, AnIdWithoutACommandIsLoggedAndTheWorkerGoesOn) {
    RecordingGfxDevice real;
    CommandRing ring(256);
    GfxDeviceWorker worker(real, &ring);
    LogCapture log;
    worker.StartThread();
    CommandWriter out(&ring);
    out.WriteCommand(kGfxCmd_DisableScissor);
    for (uint32_t id : {12345u, 10098u, 10120u, 10002u})
        out.WriteUnit(id);
    out.WriteCommand(kGfxCmd_InvalidateState);
    out.WriteCommand(kGfxCmd_FinishRendering);
    out.Publish();
    worker.WaitForReply();
    EXPECT_FALSE(worker.Stopped());
    EXPECT_EQ(real.CountOf("InvalidateState"), 1);
    EXPECT_EQ(real.CountOf("FinishRendering"), 1);
    char first[96];
    std::snprintf(first, sizeof first, "Gfx command not handled: 12345 (Last command: %d)",
                  int(kGfxCmd_DisableScissor));
    EXPECT_TRUE(log.Contains(first)) << log.Text();
    EXPECT_TRUE(log.Contains("Gfx command not handled: 10098 (Last command: 12345)")) << log.Text();
    EXPECT_TRUE(log.Contains("Gfx command not handled: 10120 (Last command: 10098)")) << log.Text();
    EXPECT_TRUE(log.Contains("Gfx command not handled: 10002 (Last command: 10120)")) << log.Text();
    EXPECT_FALSE(log.Contains("the worker stops"));
    out.WriteCommand(kGfxCmd_Quit);
    out.Publish();
    worker.WaitForReply();
}

namespace {
// Answers HandleInvalidState false and makes shader parameters, noting the thread it was asked on.
class ParametersDevice : public RecordingGfxDevice {
public:
    GpuProgramParameters* CreateShaderParameters(SubProgram* program, int fogMode) override {
        askedOn = std::this_thread::get_id();
        askedFor = program;
        askedFog = fogMode;
        return &made;
    }
    bool HandleInvalidState() override { return false; }
    GpuProgramParameters made;
    std::thread::id askedOn;
    SubProgram* askedFor = nullptr;
    int askedFog = -1;
};
} // namespace

// Shader parameters of a threaded client are made by the worker, from the main stream even while a list is recorded,
// and the caller gets them back; a worker also answers a lost-state query through the record's result address.
TEST(GfxDeviceClientTest, TheWorkerMakesShaderParametersAndAnswersTheLostStateQuery) {
    auto* real = new ParametersDevice;
    {
        GfxDeviceClient client(real, true);
        auto* program = reinterpret_cast<SubProgram*>(uintptr_t(0x40));
        ASSERT_TRUE(client.BeginRecording());
        EXPECT_EQ(client.CreateShaderParameters(program, 2), &real->made);
        ThreadedDisplayList* list = nullptr;
        EXPECT_TRUE(client.EndRecording(&list)); // nothing of it went into the list
        if (list != nullptr)
            list->Release();
        EXPECT_NE(real->askedOn, std::this_thread::get_id());
        EXPECT_EQ(real->askedFor, program);
        EXPECT_EQ(real->askedFog, 2);
    }
    auto* direct = new ParametersDevice;
    GfxDeviceClient unthreaded(direct, false);
    EXPECT_EQ(unthreaded.CreateShaderParameters(nullptr, 1), &direct->made);
    EXPECT_EQ(direct->askedOn, std::this_thread::get_id());

    ParametersDevice worked;
    CommandRing ring(256);
    GfxDeviceWorker worker(worked, &ring);
    LogCapture log;
    worker.StartThread();
    CommandWriter out(&ring);
    int32_t answer = 7;
    out.WriteCommand(kGfxCmd_HandleInvalidState);
    out.WritePointer(&answer);
    out.Publish();
    worker.WaitForReply();
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(log.Contains("not handled")) << log.Text();
    out.WriteCommand(kGfxCmd_Quit);
    out.Publish();
    worker.WaitForReply();
}

namespace {
class TextureTransformDevice : public RecordingGfxDevice {
public:
    void SetTextureTransform(int unit, int, int, bool identity, const float*) override {
        std::lock_guard<std::mutex> lock(mutex);
        identities.push_back({unit, identity});
    }
    std::mutex mutex;
    std::vector<std::pair<int, bool>> identities;
};
} // namespace

namespace {
// Keeps what the extension operations hand it, as the worker unpacks them.
class ExtensionDevice : public RecordingGfxDevice {
public:
    void ExtensionOp2(int a, int b, int c) override { Keep("op2", {a, b, c}); }
    int RunExtensionOp7(const void* data, int size) override {
        const auto* bytes = static_cast<const uint8_t*>(data);
        Keep("op7", std::vector<int>(bytes, bytes + size));
        return 70 + size;
    }
    void RunExtensionOp9(int count, const int32_t* values, int32_t* results) override {
        Keep("op9", std::vector<int>(values, values + count));
        for (int i = 0; i < count; ++i)
            results[i] = values[i] * 10;
    }
    void RunExtensionOp10(int count, const int32_t* handles) override {
        Keep("op10", std::vector<int>(handles, handles + count));
    }
    void ExtensionOp12(int handle) override { Keep("op12", {handle}); }
    void ExtensionOp14(int countA, const int32_t* pairsA, int countB, const int32_t* valuesB, int countC,
                       const int32_t*, int countD, const int32_t* triplesD) override {
        std::vector<int> v{countA, countB, countC, countD};
        v.insert(v.end(), pairsA, pairsA + 2 * countA);
        v.insert(v.end(), valuesB, valuesB + countB);
        v.insert(v.end(), triplesD, triplesD + 3 * countD);
        Keep("op14", v);
    }
    void RunExtensionOp15(int handle, int a, int b, int c) override { Keep("op15", {handle, a, b, c}); }
    void Keep(const char* op, std::vector<int> args) {
        std::lock_guard<std::mutex> lock(mutex);
        seen.emplace_back(op, std::move(args));
    }
    std::mutex mutex;
    std::vector<std::pair<std::string, std::vector<int>>> seen;
};
} // namespace

// A command that submits makes everything written so far visible to the worker at once; one that does not waits in
// the stream for the next submit.
TEST(GfxDeviceClientTest, SubmittingCommandsPublishAtOnceAndOthersWait) {
    auto* real = new RecordingGfxDevice;
    GfxDeviceClient client(real, true);
    const float black[4] = {0, 0, 0, 0};
    std::vector<std::pair<const char*, std::function<void()>>> submitting = {
        {"Clear", [&] { client.Clear(kGfxClearColor, black, 1.0f, 0); }},
        {"CreateBlendState", [&] { client.CreateBlendState(GfxBlendStateDesc()); }},
        {"ImmediateBegin", [&] { client.ImmediateBegin(kPrimitiveTriangles); }},
        {"ImmediateVertex", [&] { client.ImmediateVertex(1, 2, 3); }},
        {"ImmediateEnd", [&] { client.ImmediateEnd(); }},
        {"SetTextureParams", [&] { client.SetTextureParams(TextureID(4), kTexDim2D, 1, 0, 1, false, 0); }},
        {"SetDisplayValue", [&] { client.SetDisplayValue(1); }},
        {"SetRenderTargets", [&] {
             RenderSurfaceHandle back = client.GetBackBufferColorSurface();
             client.SetRenderTargets(1, &back, client.GetBackBufferDepthSurface(), 0, -1);
         }},
    };
    // A payload kept in one piece is submitted before and after it.
    const uint8_t texels[4] = {1, 2, 3, 4};
    const std::vector<std::pair<const char*, std::function<void()>>> payloads = {
        {"UploadTexture2D", [&] { client.UploadTexture2D(TextureID(6), kTexDim2D, texels, 4, 1, 1, 4, 1, 0, 0, 0, 0); }},
        {"UploadRawData", [&] { client.UploadRawData(1, 2, 3, 4, texels, 4, 5); }},
    };
    submitting.insert(submitting.end(), payloads.begin(), payloads.end());
    CommandWriter& out = client.MainCommands();
    for (const auto& [name, call] : submitting) {
        SCOPED_TRACE(name);
        client.SetWorldMatrix(kMatrixA); // does not submit
        EXPECT_GT(out.Size(), 0u);
        call();
        EXPECT_EQ(out.Size(), 0u);
    }
    client.Flush();
}

// Each extension operation crosses with its own units: ExtensionOp2 swaps its last two arguments in the stream and
// is waited for; a holder named before its handle exists gets the handle from ExtensionOp7 when the worker runs it,
// and later commands read it there; ExtensionOp12 without a handle is not written. Unthreaded, the client unpacks
// the holders itself and the device sees the same calls; a device called directly does nothing with holders.
TEST(GfxDeviceClientTest, ExtensionOperationsReachTheDeviceAsTheCallerGaveThem) {
    const std::vector<std::pair<std::string, std::vector<int>>> expected = {
        {"op2", {1, 2, 3}}, {"op7", {7, 8, 9}}, {"op15", {73, 4, 5, 6}},
        {"op9", {0, 5}},    {"op12", {9}},      {"op14", {2, 1, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"op10", {0, 50}},
    };
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "threaded" : "unthreaded");
        auto* real = new ExtensionDevice;
        GfxDeviceClient client(real, threaded);
        client.ExtensionOp2(1, 2, 3);
        {
            std::lock_guard<std::mutex> lock(real->mutex); // waited for: already run
            ASSERT_EQ(real->seen.size(), 1u);
            EXPECT_EQ(real->seen[0].second, (std::vector<int>{1, 2, 3}));
        }
        auto* a = new GfxExtensionHandle;
        auto* b = new GfxExtensionHandle;
        b->value = 5;
        const uint8_t block[3] = {7, 8, 9};
        client.ExtensionOp7(a, block, 3);
        client.ExtensionOp15(a, 4, 5, 6);
        GfxExtensionHandle* both[2] = {a, b};
        client.ExtensionOp9(2, both);
        client.ExtensionOp12(0);
        client.ExtensionOp12(9);
        const int32_t pairs[4] = {1, 2, 3, 4}, single[1] = {5}, triple[3] = {6, 7, 8};
        client.ExtensionOp14(2, pairs, 1, single, 0, nullptr, 1, triple);
        client.ExtensionOp10(2, both); // frees both holders
        client.Flush();
        std::lock_guard<std::mutex> lock(real->mutex);
        auto forwarded = expected;
        if (!threaded) // forwarded as given: only the stream leaves out the call without a handle
            forwarded.insert(forwarded.begin() + 4, {"op12", {0}});
        EXPECT_EQ(real->seen, forwarded);
    }

    ExtensionDevice device;
    GfxExtensionHandle held{3, 4};
    GfxExtensionHandle* list[1] = {&held};
    const uint8_t block[1] = {1};
    device.ExtensionOp7(&held, block, 1);
    device.ExtensionOp9(1, list);
    device.ExtensionOp15(&held, 1, 2, 3);
    device.ExtensionOp10(1, list); // a holder on the stack: freeing it would crash
    EXPECT_TRUE(device.seen.empty());
    EXPECT_EQ(held.handle, 3);
}

// The words each extension operation leaves in recorded bytes: ExtensionOp2 carries its third argument before its
// second, and the operations without a handle or holder to act on write nothing.
TEST(GfxDeviceClientTest, ExtensionOperationsWriteTheirOwnUnits) {
    GfxDeviceClient client(new ExtensionDevice, false);
    const std::vector<std::tuple<const char*, std::function<void()>, std::vector<int32_t>>> cases = {
        {"ExtensionOp2", [&] { client.ExtensionOp2(1, 2, 3); }, {10139, 1, 3, 2}},
        {"ExtensionOp4", [&] { client.ExtensionOp4(5, 6); }, {10141, 5, 6}},
        {"ExtensionOp6", [&] { client.ExtensionOp6(); }, {10143}},
        {"ExtensionOp12 of 0", [&] { client.ExtensionOp12(0); }, {}},
        {"ExtensionOp15 of none", [&] { client.ExtensionOp15(nullptr, 1, 2, 3); }, {}},
    };
    for (const auto& [name, call, words] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(client.BeginRecording());
        const size_t start = client.CurrentQueue().stream.Size();
        call();
        CommandWriter& out = client.CurrentQueue().stream;
        std::vector<int32_t> written((out.Size() - start) / 4);
        std::memcpy(written.data(), out.Data() + start, written.size() * 4);
        EXPECT_EQ(written, words);
        ThreadedDisplayList* list = nullptr;
        if (client.EndRecording(&list))
            list->Release();
    }
}

// The extension operations that make a handle or stream their bytes cannot be kept in a list; the others can.
TEST(GfxDeviceClientTest, StreamingExtensionOperationsMakeARecordingNotReusable) {
    auto* real = new ExtensionDevice;
    GfxDeviceClient client(real, true);
    const uint8_t block[2] = {1, 2};
    GfxExtensionHandle holder;
    const std::vector<std::tuple<const char*, std::function<void()>, bool>> cases = {
        {"ExtensionOp1", [&] { client.ExtensionOp1(3, block, 2); }, false},
        {"ExtensionOp7", [&] { client.ExtensionOp7(&holder, block, 2); }, false},
        {"ExtensionOp3", [&] { client.ExtensionOp3(1, 2, 3); }, true},
    };
    for (const auto& [name, call, reusable] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(client.BeginRecording());
        call();
        ThreadedDisplayList* list = nullptr;
        EXPECT_EQ(client.EndRecording(&list), reusable);
        EXPECT_EQ(list != nullptr, reusable);
        if (list != nullptr)
            list->Release();
    }
    client.Flush();
}

// A state object or render surface first made inside a recording is made by the list's one call at EndRecording,
// threaded or not, and the list is not kept: another call would make it again.
TEST(GfxDeviceClientTest, CreationsInsideARecordingGoIntoItAndKeepItFromBeingReused) {
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "threaded" : "unthreaded");
        auto* real = new RecordingGfxDevice;
        GfxDeviceClient client(real, threaded);
        client.FinishRendering();
        const size_t mainBefore = client.MainCommands().Size();
        ASSERT_TRUE(client.BeginRecording());
        GfxBlendStateDesc desc;
        desc.renderTargetWriteMask = 3;
        const auto* blend = static_cast<const ClientBlendState*>(client.CreateBlendState(desc));
        RenderSurfaceHandle surface =
            client.CreateRenderColorSurface(TextureID(3), 16, 16, 1, 0, kTexDim2D, 0, 0);
        EXPECT_EQ(client.MainCommands().Size(), mainBefore);
        EXPECT_EQ(blend->real, nullptr);
        ThreadedDisplayList* list = nullptr;
        EXPECT_FALSE(client.EndRecording(&list));
        EXPECT_EQ(list, nullptr);
        client.Flush();
        EXPECT_NE(blend->real, nullptr);
        EXPECT_EQ(real->CountOf("CreateBlendState"), 1);
        EXPECT_EQ(real->CountOf("CreateRenderColorSurface"), 1);
        client.DestroyRenderSurface(surface);
        client.Flush();
    }
}

// SetTextureTransform's fourth word is a flag in its low byte: bits above it do not set it.
TEST(GfxDeviceClientTest, TheTextureTransformFlagIsTheLowByteOfItsWord) {
    TextureTransformDevice real;
    CommandRing ring(1024);
    GfxDeviceWorker worker(real, &ring);
    worker.StartThread();
    CommandWriter out(&ring);
    for (const int32_t word : {0x100, 0x101, 0, 1}) {
        struct {
            int32_t unit, dimension, texGen, identity;
            float matrix[16];
        } rec = {word, kTexDim2D, 0, word, {}};
        out.WriteCommand(kGfxCmd_SetTextureTransform);
        out.WriteUnit(rec);
    }
    out.WriteCommand(kGfxCmd_Quit);
    out.Publish();
    worker.WaitForReply();
    std::lock_guard<std::mutex> lock(real.mutex);
    EXPECT_EQ(real.identities,
              (std::vector<std::pair<int, bool>>{{0x100, false}, {0x101, true}, {0, false}, {1, true}}));
}

// A stream that lost its step (a payload gathered in chunks whose chunk does not end with the chunk marker) stops the
// worker with an error; nothing after it runs, waits still return, and the writer no longer waits for room.
TEST(GfxDeviceClientTest, AStreamThatLostItsStepStopsTheWorker) {
    RecordingGfxDevice real;
    CommandRing ring(256);
    GfxDeviceWorker worker(real, &ring);
    LogCapture log;
    worker.StartThread();
    CommandWriter out(&ring);
    out.WriteCommand(kGfxCmd_DisableScissor);
    out.WriteCommand(kGfxCmd_SetTextureLabel);
    const int32_t label[2] = {0, 200}; // texture, length
    out.WriteUnit(label);                        // a label above half the ring travels in chunks...
    std::memset(out.ReserveUnit(100), 'a', 100); // ...but these bytes come as plain units
    std::memset(out.ReserveUnit(100), 'a', 100);
    out.WriteUnit(uint32_t(0)); // where the chunk marker belongs
    out.WriteCommand(kGfxCmd_FinishRendering);
    out.Publish();
    worker.WaitForReply(); // answered by the stop, not by FinishRendering
    EXPECT_TRUE(worker.Stopped());
    EXPECT_TRUE(log.Contains("the worker stops")) << log.Text();
    EXPECT_EQ(real.CountOf("DisableScissor"), 1);
    EXPECT_EQ(real.CountOf("FinishRendering"), 0);
    // Far more than the ring holds: a writer facing a reader that has gone does not hang.
    for (int i = 0; i < 200; ++i)
        out.WriteCommand(kGfxCmd_InvalidateState);
    out.WaitIdle();
}

// A texture label follows its record raw: the text and its zero byte, as many bytes as the record's length, with
// no count of its own; an empty label is a length of 1 and one zero byte.
TEST(GfxDeviceClientTest, ATextureLabelFollowsItsRecordRaw) {
    GfxDeviceClientOptions options;
    options.startWorker = false;
    GfxDeviceClient client(new RecordingGfxDevice, true, true, options);
    client.SetTextureLabel(TextureID(3), "");
    client.SetTextureLabel(TextureID(4), "ab");
    client.SetTextureLabel(TextureID(5), nullptr);
    client.Submit();
    CommandReader in(client.Ring());
    for (const char* text : {"", "ab", ""}) {
        ASSERT_EQ(in.Read<uint32_t>(), uint32_t(kGfxCmd_SetTextureLabel));
        const auto rec = in.Read<std::array<int32_t, 2>>();
        ASSERT_EQ(rec[1], int32_t(std::strlen(text) + 1));
        const uint8_t* bytes = in.ReadUnit(size_t(rec[1]));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes)), text);
    }
}

namespace {

// Values the display-list hooks point at: the test changes them between calls.
float g_PatchedColor[4] = {0.1f, 0.2f, 0.3f, 0.4f};
float g_PatchedAlpha = 0.5f;
int g_ColorName = 0, g_AlphaName = 0, g_FixedName = 0, g_MissingName = 0;
const float kFixedColor[4] = {9.0f, 9.0f, 9.0f, 9.0f};
const float kSharedZero[4] = {};
// What the global sheet holds at a call for a name nothing held at recording.
float g_FoundLater = 0.0f;
constexpr int32_t kMissingID = 77;

using Hooks = Tincture::DisplayListValueHooks;
// The material's own value (fixed: never patched), a name found nowhere (looked up by name at each call), else a
// global value at its address.
const float* FindVectorForTest(const Tincture::FastPropertyName* name, const Tincture::PropertySheet*,
                               int32_t* nameID, int* source) {
    *nameID = 1;
    if (reinterpret_cast<const void*>(name) == &g_FixedName) {
        *source = Hooks::kFromSheet;
        return kFixedColor;
    }
    if (reinterpret_cast<const void*>(name) == &g_MissingName) {
        *nameID = kMissingID;
        *source = Hooks::kNotFound;
        return kSharedZero;
    }
    *source = Hooks::kFromGlobal;
    return g_PatchedColor;
}
const float* FindFloatForTest(const Tincture::FastPropertyName* name, const Tincture::PropertySheet* sheet,
                              int32_t* nameID, int* source) {
    if (reinterpret_cast<const void*>(name) == &g_MissingName)
        return FindVectorForTest(name, sheet, nameID, source);
    *nameID = 2;
    *source = Hooks::kFromBuiltin;
    return &g_PatchedAlpha;
}
bool LookupLaterForTest(int nameID, int floats, float out[16]) {
    if (nameID != kMissingID)
        return false;
    std::fill(out, out + floats, g_FoundLater);
    return true;
}

const Tincture::FastPropertyName* NameOf(int& tag) {
    return reinterpret_cast<const Tincture::FastPropertyName*>(&tag);
}

// A colour recorded from the vector property `tag`.
void RecordColorVector(GfxDeviceClient& client, int& tag) {
    const float literal[4] = {};
    GfxColorBindings bindings;
    bindings.vector = NameOf(tag);
    client.RecordSetColor(literal, bindings, nullptr);
}

class DisplayListTest : public ::testing::TestWithParam<ClientCase> {
protected:
    void SetUp() override {
        auto& hooks = Tincture::GetDisplayListValueHooks();
        m_SavedHooks = hooks;
        hooks.findVector = FindVectorForTest;
        hooks.findFloat = FindFloatForTest;
        hooks.lookupValue = LookupLaterForTest;
        g_FoundLater = 0.0f;
        g_PatchedColor[0] = 0.1f;
        g_PatchedAlpha = 0.5f;
        m_Real = new ValueRecordingDevice;
        // The main thread's device: a list called through its base runs on it.
        m_Client = new GfxDeviceClient(m_Real, GetParam().threaded);
        SetGfxDevice(m_Client);
    }
    void TearDown() override {
        SetGfxDevice(nullptr);
        Tincture::GetDisplayListValueHooks() = m_SavedHooks;
    }

    // Ends the recording (which runs the list once), changes the patched values and calls the list again.
    ThreadedDisplayList* EndAndCallWithNewValues() {
        ThreadedDisplayList* list = nullptr;
        EXPECT_TRUE(m_Client->EndRecording(&list));
        if (list == nullptr)
            return nullptr;
        g_PatchedColor[0] = 0.7f;
        g_PatchedAlpha = 0.9f;
        g_FoundLater = 0.3f;
        static_cast<GfxDisplayList*>(list)->Call();
        m_Client->Flush();
        return list;
    }

    Tincture::DisplayListValueHooks m_SavedHooks;
    ValueRecordingDevice* m_Real = nullptr;
    GfxDeviceClient* m_Client = nullptr;
};

} // namespace

TEST_P(DisplayListTest, ReplaysWithPatchedValuesAndKeepsFixedOnes) {
    GfxDeviceClient& client = *m_Client;
    const DeviceBlendState* blend = client.CreateBlendState(GfxBlendStateDesc());
    ASSERT_TRUE(client.BeginRecording());
    RecordColorVector(client, g_ColorName);
    RecordColorVector(client, g_FixedName);
    RecordColorVector(client, g_MissingName); // nothing holds it yet: zero, then by name at each call
    client.RecordSetBlendState(blend, 0.0f, NameOf(g_AlphaName), nullptr);
    // The fog's start and density are properties, its end a literal.
    GfxFogParams fog;
    fog.mode = kFogExp;
    GfxFogBindings fogBindings;
    fogBindings.color.vector = NameOf(g_ColorName);
    fogBindings.start = fogBindings.density = NameOf(g_AlphaName);
    client.RecordEnableFog(fog, fogBindings, nullptr);
    ThreadedDisplayList* list = EndAndCallWithNewValues();
    ASSERT_NE(list, nullptr);

    ASSERT_EQ(m_Real->colors.size(), 6u); // the run at EndRecording, then the call
    EXPECT_FLOAT_EQ(m_Real->colors[0][0], 0.1f);
    EXPECT_FLOAT_EQ(m_Real->colors[1][0], 9.0f);
    EXPECT_FLOAT_EQ(m_Real->colors[2][3], 0.0f);
    EXPECT_FLOAT_EQ(m_Real->colors[3][0], 0.7f);
    EXPECT_FLOAT_EQ(m_Real->colors[4][0], 9.0f);
    EXPECT_FLOAT_EQ(m_Real->colors[5][3], 0.3f);
    ASSERT_EQ(m_Real->blends.size(), 2u);
    EXPECT_FLOAT_EQ(m_Real->blends[1].second, 0.9f);
    EXPECT_NE(m_Real->blends[1].first, nullptr);
    ASSERT_EQ(m_Real->fogs.size(), 2u);
    EXPECT_EQ(m_Real->fogs[1].mode, kFogExp);
    EXPECT_FLOAT_EQ(m_Real->fogs[1].color[0], 0.7f);
    EXPECT_FLOAT_EQ(m_Real->fogs[0].start, 0.5f);
    EXPECT_FLOAT_EQ(m_Real->fogs[1].start, 0.9f);
    EXPECT_FLOAT_EQ(m_Real->fogs[1].density, 0.9f);
    EXPECT_FLOAT_EQ(m_Real->fogs[1].end, GfxFogParams().end);
    // The client's own fog mirrors what the list left behind, with the patched colour.
    EXPECT_EQ(client.GetFogParams().mode, kFogExp);
    EXPECT_FLOAT_EQ(client.GetFogParams().color[0], 0.7f);
    EXPECT_FLOAT_EQ(client.GetFogParams().density, 0.9f);
    list->Release();
}

// A recorded material reads its property parts again at each call: a colour's vector, a colour's component and the
// shininess; literals and fixed values stay as recorded.
TEST_P(DisplayListTest, RecordedMaterialReadsItsPropertiesAtEveryCall) {
    GfxDeviceClient& client = *m_Client;
    const float ambient[4] = {0, 0, 0, 0}, diffuse[4] = {0, 0, 0, 0}, specular[4] = {0, 0, 0, 0};
    const float emissive[4] = {0.25f, 0.25f, 0.25f, 1};
    GfxMaterialBindings bindings;
    bindings.colors[0].vector = NameOf(g_ColorName);
    bindings.colors[1].vector = NameOf(g_FixedName);
    bindings.colors[2].component[1] = NameOf(g_AlphaName);
    bindings.colors[3].component[1] = NameOf(g_MissingName);
    bindings.shininess = NameOf(g_AlphaName);
    ASSERT_TRUE(client.BeginRecording());
    client.RecordSetMaterial(ambient, diffuse, specular, emissive, 0.0f, bindings, nullptr);
    ThreadedDisplayList* list = EndAndCallWithNewValues();
    ASSERT_NE(list, nullptr);

    ASSERT_EQ(m_Real->materials.size(), 2u); // the run at EndRecording, then the call
    for (size_t run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const std::vector<float>& m = m_Real->materials[run];
        EXPECT_FLOAT_EQ(m[0], run == 0 ? 0.1f : 0.7f);
        EXPECT_FLOAT_EQ(m[1], 0.2f);
        EXPECT_FLOAT_EQ(m[4], 9.0f);
        EXPECT_FLOAT_EQ(m[8], 0.0f);
        EXPECT_FLOAT_EQ(m[9], run == 0 ? 0.5f : 0.9f);
        EXPECT_FLOAT_EQ(m[12], 0.25f);
        EXPECT_FLOAT_EQ(m[13], run == 0 ? 0.0f : 0.3f); // found nowhere at recording: by name at each call
        EXPECT_FLOAT_EQ(m[16], run == 0 ? 0.5f : 0.9f);
    }
    list->Release();
}

TEST_P(DisplayListTest, OuterListKeepsTheListsItCallsAlive) {
    GfxDeviceClient& client = *m_Client;
    ThreadedDisplayList* inner = nullptr;
    ASSERT_TRUE(client.BeginRecording());
    RecordColorVector(client, g_ColorName);
    ASSERT_TRUE(client.EndRecording(&inner));
    ThreadedDisplayList* outer = nullptr;
    ASSERT_TRUE(client.BeginRecording());
    inner->Call(client);
    client.DisableScissor();
    ASSERT_TRUE(client.EndRecording(&outer));
    client.Flush();
    inner->Release(); // the caller lets go; the outer list still holds it
    m_Real->ClearCalls();
    m_Real->colors.clear();

    for (int call = 0; call < 2; ++call) {
        outer->Call(client);
        client.Flush();
    }
    EXPECT_EQ(m_Real->Calls(), (std::vector<std::string>{"SetColor", "DisableScissor", "SetColor", "DisableScissor"}));
    // Each call's reference went back at the list's end; the inner list's one stays with the outer list.
    EXPECT_EQ(outer->GetRefCount(), 1);
    EXPECT_EQ(inner->GetRefCount(), 1);

    // Called through its base with no client as the main thread's device, a list runs nowhere.
    GfxDevice* installed = m_Client;
    ASSERT_EQ(GetGfxDevicePtr(), installed);
    SetGfxDevice(new ValueRecordingDevice); // frees the client: the list only holds its bytes
    m_Real = nullptr;
    m_Client = nullptr;
    LogCapture log;
    static_cast<GfxDisplayList*>(outer)->Call();
    EXPECT_TRUE(log.Contains("a display list is called without a device client"));
    EXPECT_EQ(static_cast<ValueRecordingDevice&>(GetGfxDevice()).Calls(), std::vector<std::string>{});
    outer->Release();
}

TEST_P(DisplayListTest, RecordingRulesNoNestingAndNoReplayOfForwardedCalls) {
    GfxDeviceClient& client = *m_Client;
    LogCapture log;
    const GfxDevice& base = client;
    EXPECT_FALSE(base.IsRecording());
    ASSERT_TRUE(client.BeginRecording());
    EXPECT_TRUE(base.IsRecording()); // the device's own flag, as any device user reads it
    EXPECT_FALSE(client.BeginRecording());
    EXPECT_TRUE(log.Contains("BeginRecording while already recording"));
    client.DisableScissor();
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    EXPECT_FALSE(base.IsRecording());
    list->Release();
    EXPECT_EQ(client.IsSerializing(), GetParam().threaded);

    // A command that must not run twice (an upload) makes the recording unusable as a list (it still ran once).
    ASSERT_TRUE(client.BeginRecording());
    const uint8_t texel[4] = {1, 2, 3, 4};
    client.UploadTexture2D(TextureID(3), kTexDim2D, texel, 4, 1, 1, 4, 1, 0, 0, 0, 0);
    EXPECT_FALSE(client.EndRecording(&list));
    EXPECT_EQ(list, nullptr);
    client.Flush();
    EXPECT_EQ(m_Real->CountOf("UploadTexture2D"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayListTest,
                         ::testing::Values(ClientCase{"Direct", false}, ClientCase{"Threaded", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A device whose context was lost: the client recovers it like a real device would, with the engine's render
// textures released to be made again (on every renderer kind), around the real device's own recovery.
class LostContextDevice : public RecordingGfxDevice {
public:
    explicit LostContextDevice(int renderer) { m_Renderer = renderer; }
    bool IsValidState() override { return false; }
};

int g_RenderTextureReloads = 0;

TEST(GfxDeviceClientTest, RecoveringALostContextReleasesRenderTexturesAndAsksTheRealDevice) {
    GfxResourceReloaders saved = GetGfxResourceReloaders();
    GetGfxResourceReloaders().renderTextures = [] { ++g_RenderTextureReloads; };
    for (int renderer : {int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)}) {
        for (bool threaded : {false, true}) {
            g_RenderTextureReloads = 0;
            auto* real = new LostContextDevice(renderer);
            GfxDeviceClient client(real, threaded);
            client.BeginFrame();
            EXPECT_TRUE(client.HandleInvalidState());
            client.Flush();
            EXPECT_EQ(g_RenderTextureReloads, 1) << renderer << " threaded=" << threaded;
            EXPECT_EQ(real->CountOf("HandleInvalidState"), 1);
            EXPECT_TRUE(client.IsInsideFrame()); // the open frame was ended and begun again
        }
    }
    GetGfxResourceReloaders() = saved;
}
