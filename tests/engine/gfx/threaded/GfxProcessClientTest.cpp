#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/threaded/CommandStream.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"
#include "engine/gfx/threaded/GfxProcessChannel.h"
#include "tests/engine/gfx/RecordingGfxDevice.h"
#include "tests/support/LogCapture.h"

namespace {

// The other process's device: it "draws" by keeping the clear colour and counting vertices, and a capture gives
// every pixel as (clear colour, vertex count). Finishing takes a while, so an answer that did not wait shows.
class PaintDevice : public RecordingGfxDevice {
public:
    void Clear(uint32_t, const float color[4], float, int) override {
        for (int c = 0; c < 3; ++c)
            m_Clear[c] = uint8_t(color[c] * 255.0f + 0.5f);
    }
    void ImmediateVertex(float, float, float) override { ++m_Vertices; }
    void PresentFrame() override { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
    void FinishRendering() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        m_Clear[0] = 7;
    }
    bool CaptureScreenshot(int, int, int width, int height, uint8_t* rgba32) override {
        for (int i = 0; i < width * height; ++i) {
            for (int c = 0; c < 3; ++c)
                rgba32[i * 4 + c] = m_Clear[c];
            rgba32[i * 4 + 3] = uint8_t(m_Vertices);
        }
        return true;
    }

private:
    uint8_t m_Clear[3] = {};
    int m_Vertices = 0;
};

// A device that really draws, in software, into an 8x8 RGBA target: RGBA32 textures by ID, vertex buffers of
// position (3 floats) and uv (2 floats), indexed triangles sampled from the texture of unit 0 (nearest), blend
// states that either replace or add, one program, "soft-tint", that multiplies the texels by its one vector,
// texture combiners whose first stage binds its texture and tints by its constant colour, and colour surfaces of
// the same size to draw into instead of the back buffer. Drawn directly or through a client in another process, a frame
// must give the same pixels.
class SoftDevice : public RecordingGfxDevice {
public:
    static constexpr int kSize = 8;
    struct Vertex {
        float position[3];
        float uv[2];
    };

    class Buffer : public VBO {
    public:
        explicit Buffer(SoftDevice& device) : m_Device(device) {}
        bool IsVertexBufferLost() const override { return false; }
        void UpdateVertexData(const VertexDataRecord& data) override {
            const size_t count = data.data != nullptr ? size_t(data.dataSize) / sizeof(Vertex) : 0;
            m_Vertices.resize(count);
            if (count > 0)
                std::memcpy(m_Vertices.data(), data.data, count * sizeof(Vertex));
        }
        void UpdateIndexData(const IndexDataRecord& data) override {
            m_Indices.assign(data.indices, data.indices + (data.indices != nullptr ? data.count : 0));
        }
        void DrawVBO(const VertexChannelBindings&, uint32_t firstIndexByte, uint32_t indexCount, GfxPrimitiveType,
                     uint32_t, uint32_t) override {
            const size_t first = firstIndexByte / 2;
            for (size_t i = first; i + 2 < first + indexCount && i + 2 < m_Indices.size(); i += 3)
                m_Device.Triangle(Fetch(m_Indices[i]), Fetch(m_Indices[i + 1]), Fetch(m_Indices[i + 2]));
        }
        void DrawCustomIndexed(const VertexChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, uint32_t,
                               uint32_t, uint32_t) override {}

    private:
        Vertex Fetch(uint16_t index) const { return index < m_Vertices.size() ? m_Vertices[index] : Vertex{}; }
        SoftDevice& m_Device;
        std::vector<Vertex> m_Vertices;
        std::vector<uint16_t> m_Indices;
    };

    struct Blend : DeviceBlendState {};
    TextureCombinersHandle* CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                   const Tincture::PropertySheet*, bool, bool) override {
        m_Combiners.push_back(std::make_unique<TextureCombinersHandle>());
        m_Combiners.back()->count = count;
        m_Combiners.back()->stages = stages;
        return m_Combiners.back().get();
    }
    void DeleteTextureCombiners(TextureCombinersHandle*& combiners) override {
        for (auto it = m_Combiners.begin(); it != m_Combiners.end(); ++it)
            if (it->get() == combiners) {
                m_Combiners.erase(it);
                ++m_DeletedCombiners;
                break;
            }
        combiners = nullptr;
    }
    // Called directly, the device prepares the bindings itself, as the GL ES devices do.
    void SetTextureCombiners(TextureCombinersHandle* combiners, const Tincture::PropertySheet* sheet) override {
        if (combiners == nullptr || combiners->count <= 0)
            return;
        std::vector<TexEnvData> bindings(size_t(combiners->count));
        std::vector<float> colors(size_t(combiners->count) * 4);
        PrepareTextureCombiners(*combiners, sheet, bindings.data(), combiners->count,
                                reinterpret_cast<float(*)[4]>(colors.data()));
        SetTexturesThreadable(*combiners, bindings.data(), reinterpret_cast<const float(*)[4]>(colors.data()));
    }
    void SetTexturesThreadable(TextureCombinersHandle& combiners, const TexEnvData* bindings,
                               const float (*colors)[4]) override {
        if (combiners.count <= 0)
            return;
        m_Bound = bindings[0].texture.m_ID;
        std::memcpy(m_Tint, colors[0], sizeof(m_Tint));
    }
    struct Surface : RenderSurfaceBase {
        uint8_t pixels[kSize * kSize * 4] = {};
    };
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int, int, int, int,
                                                 uint32_t) override {
        if (width != kSize || height != kSize)
            return RenderSurfaceHandle();
        m_Surfaces.push_back(std::make_unique<Surface>());
        m_Surfaces.back()->textureID = texture;
        return RenderSurfaceHandle(m_Surfaces.back().get());
    }
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override {
        for (auto it = m_Surfaces.begin(); it != m_Surfaces.end(); ++it)
            if (it->get() == surface.object) {
                if (m_Target == (*it)->pixels)
                    m_Target = m_Back;
                m_Surfaces.erase(it);
                ++m_DestroyedSurfaces;
                break;
            }
        surface = RenderSurfaceHandle();
    }
    void SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle, int, int,
                                   uint32_t) override {
        m_Target = m_Back;
        for (const auto& surface : m_Surfaces)
            if (count > 0 && colors[0].object == surface.get())
                m_Target = surface->pixels;
    }
    struct Program : GpuProgram {
        Program() { m_ImplType = 7; }
        void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
    };
    GpuProgram* CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output) override {
        if (source != "soft-tint") {
            output.errors.push_back("soft: no program " + source);
            return nullptr;
        }
        output.kind = 2;
        output.GetParameters().AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_Tint", -1);
        output.GetChannels().Bind(kShaderChannelTexCoord0, 5);
        output.errors.push_back("soft: made");
        m_Programs.push_back(std::make_unique<Program>());
        return m_Programs.back().get();
    }
    void DeleteGpuProgram(GpuProgram* program) override {
        for (auto it = m_Programs.begin(); it != m_Programs.end(); ++it)
            if (it->get() == program) {
                m_Programs.erase(it);
                ++m_DeletedPrograms;
                return;
            }
    }
    void SetShadersThreadable(const VertexChannelBindings*, GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const values[kShaderTypeCount]) override {
        ++m_ShaderSets;
        const float white[4] = {1, 1, 1, 1};
        std::memcpy(m_Tint, white, sizeof(m_Tint));
        const bool own = std::any_of(m_Programs.begin(), m_Programs.end(),
                                     [&](const auto& p) { return p.get() == programs[kShaderFragment]; });
        if (own && params[kShaderFragment] != nullptr && params[kShaderFragment]->GetValuesSize() == 16 &&
            values[kShaderFragment] != nullptr)
            std::memcpy(m_Tint, values[kShaderFragment], sizeof(m_Tint));
    }

    VBO* CreateVBO() override { return new Buffer(*this); }
    void DeleteVBO(VBO* buffer) override {
        ++m_DeletedBuffers;
        delete buffer;
    }
    const DeviceBlendState* CreateBlendState(const GfxBlendStateDesc& desc) override {
        m_Blends.push_back(std::make_unique<Blend>());
        m_Blends.back()->desc = desc;
        return m_Blends.back().get();
    }
    void SetBlendState(const DeviceBlendState* state, float) override { m_Blend = state; }
    void UploadTexture2D(TextureID texture, int, const uint8_t* data, int dataSize, int width, int height, int format,
                         int, uint32_t, int, int, int) override {
        if (format != kTexFormatRGBA32 || data == nullptr || dataSize < width * height * 4)
            return;
        Texture& t = m_Textures[texture.m_ID];
        t.width = width;
        t.height = height;
        t.pixels.assign(data, data + width * height * 4);
    }
    void SetTexture(ShaderType, int unit, int, TextureID texture, int, float) override {
        if (unit == 0)
            m_Bound = texture.m_ID;
    }
    void Clear(uint32_t, const float color[4], float, int) override {
        for (int i = 0; i < kSize * kSize; ++i)
            for (int c = 0; c < 4; ++c)
                m_Target[i * 4 + c] = uint8_t(std::clamp(color[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    bool CaptureScreenshot(int, int, int width, int height, uint8_t* rgba32) override {
        if (width != kSize || height != kSize)
            return false;
        std::memcpy(rgba32, m_Target, sizeof(m_Back));
        return true;
    }
    // The device's own answers: a texture's native name once uploaded, its render-target rule and format.
    intptr_t GetNativeTextureID(TextureID texture) override {
        return m_Textures.count(texture.m_ID) != 0 ? 1000 + texture.m_ID : 0;
    }
    intptr_t GetNativeTexturePointer(TextureID) override { return 0x1234; }
    bool IsRenderTargetSizeSupported(int width, int height) const override { return width <= kSize && height <= kSize; }
    int GetDefaultRTFormat() const override { return 17; }

    // Query 0: how many real buffers were deleted and blend objects made; 1: programs kept and deleted; 2:
    // surfaces kept and destroyed; 3: combiners kept and deleted; 4: programs set.
    void QueryValuePair(int query, int, int, int, int, int, int pair[2]) override {
        const int counts[5][2] = {{m_DeletedBuffers, int(m_Blends.size())},
                                  {int(m_Programs.size()), m_DeletedPrograms},
                                  {int(m_Surfaces.size()), m_DestroyedSurfaces},
                                  {int(m_Combiners.size()), m_DeletedCombiners},
                                  {m_ShaderSets, 0}};
        pair[0] = counts[std::clamp(query, 0, 4)][0];
        pair[1] = counts[std::clamp(query, 0, 4)][1];
    }

    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
        const auto edge = [](const float* p, const float* q, float x, float y) {
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]);
        };
        const float area = edge(a.position, b.position, c.position[0], c.position[1]);
        if (area == 0.0f)
            return;
        for (int py = 0; py < kSize; ++py)
            for (int px = 0; px < kSize; ++px) {
                const float x = (float(px) + 0.5f) / kSize * 2.0f - 1.0f;
                const float y = (float(py) + 0.5f) / kSize * 2.0f - 1.0f;
                const float wa = edge(b.position, c.position, x, y) / area;
                const float wb = edge(c.position, a.position, x, y) / area;
                const float wc = 1.0f - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0)
                    continue;
                const float u = wa * a.uv[0] + wb * b.uv[0] + wc * c.uv[0];
                const float v = wa * a.uv[1] + wb * b.uv[1] + wc * c.uv[1];
                Shade(px, py, u, v);
            }
    }

private:
    struct Texture {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
    };
    void Shade(int px, int py, float u, float v) {
        uint8_t texel[4] = {255, 0, 255, 255}; // no texture: magenta
        auto found = m_Textures.find(m_Bound);
        if (found != m_Textures.end() && found->second.width > 0) {
            const Texture& t = found->second;
            const int tx = std::clamp(int(u * float(t.width)), 0, t.width - 1);
            const int ty = std::clamp(int(v * float(t.height)), 0, t.height - 1);
            std::memcpy(texel, &t.pixels[size_t(ty * t.width + tx) * 4], 4);
        }
        uint8_t* out = &m_Target[(py * kSize + px) * 4];
        const bool add =
            m_Blend != nullptr && m_Blend->desc.srcBlend == kBlendOne && m_Blend->desc.dstBlend == kBlendOne;
        for (int c = 0; c < 4; ++c) {
            const uint8_t tinted = uint8_t(float(texel[c]) * m_Tint[c] + 0.5f);
            out[c] = add ? uint8_t(std::min(255, out[c] + tinted)) : tinted;
        }
    }

    uint8_t m_Back[kSize * kSize * 4] = {};
    uint8_t* m_Target = m_Back;
    std::vector<std::unique_ptr<Surface>> m_Surfaces;
    int m_DestroyedSurfaces = 0;
    std::vector<std::unique_ptr<TextureCombinersHandle>> m_Combiners;
    int m_DeletedCombiners = 0;
    int m_ShaderSets = 0;
    std::map<int, Texture> m_Textures;
    int m_Bound = 0;
    const DeviceBlendState* m_Blend = nullptr;
    std::vector<std::unique_ptr<Blend>> m_Blends;
    int m_DeletedBuffers = 0;
    std::vector<std::unique_ptr<Program>> m_Programs;
    int m_DeletedPrograms = 0;
    float m_Tint[4] = {1, 1, 1, 1};
};

// The frame both ways: a 2x2 texture of four colours on a quad over the lower left, drawn with the tint program at
// half red, then a triangle over the whole target added on top of it with a second texture bound by combiners at
// half green, through buffers, two state objects (the additive one asked for twice), the program and the
// combiners; then the triangle again into a surface. Returns the back buffer's pixels, then the surface's.
std::vector<uint8_t> DrawTexturedFrame(GfxDevice& d) {
    const TextureID quadTexture(41), addTexture(42);
    const uint8_t quadPixels[16] = {200, 0, 0, 255, 0, 200, 0, 255, 0, 0, 200, 255, 200, 200, 0, 255};
    const uint8_t addPixels[4] = {0, 40, 40, 0};
    d.UploadTexture2D(quadTexture, 2, quadPixels, sizeof(quadPixels), 2, 2, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    d.UploadTexture2D(addTexture, 2, addPixels, sizeof(addPixels), 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    GfxBlendStateDesc addDesc;
    addDesc.srcBlend = kBlendOne;
    addDesc.dstBlend = kBlendOne;
    const DeviceBlendState* replace = d.CreateBlendState(GfxBlendStateDesc());
    d.CreateBlendState(addDesc);
    const DeviceBlendState* add = d.CreateBlendState(addDesc);

    const SoftDevice::Vertex quad[4] = {
        {{-1, -1, 0}, {0, 0}}, {{0.5f, -1, 0}, {1, 0}}, {{0.5f, 0.5f, 0}, {1, 1}}, {{-1, 0.5f, 0}, {0, 1}}};
    const SoftDevice::Vertex cover[3] = {{{-1, -1, 0}, {0, 0}}, {{3, -1, 0}, {0, 0}}, {{-1, 3, 0}, {0, 0}}};
    const uint16_t quadIndices[6] = {0, 1, 2, 0, 2, 3};
    const uint16_t coverIndices[3] = {0, 1, 2};
    auto fill = [](VBO& buffer, const void* vertices, int vertexCount, const uint16_t* indices, int indexCount) {
        VertexDataRecord record;
        record.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        record.channels[kShaderChannelTexCoord0] = {0, 12, 0, 2};
        record.streams[0].channelMask = 1u << kShaderChannelVertex | 1u << kShaderChannelTexCoord0;
        record.streams[0].stride = sizeof(SoftDevice::Vertex);
        record.data = static_cast<const uint8_t*>(vertices);
        record.dataSize = int(vertexCount * sizeof(SoftDevice::Vertex));
        record.vertexCount = vertexCount;
        buffer.UpdateVertexData(record);
        IndexDataRecord index;
        index.indices = indices;
        index.count = indexCount;
        buffer.UpdateIndexData(index);
    };
    VBO* quadBuffer = d.CreateVBO();
    VBO* coverBuffer = d.CreateVBO();
    fill(*quadBuffer, quad, 4, quadIndices, 6);
    fill(*coverBuffer, cover, 3, coverIndices, 3);

    // The program and what its creation hands back (its parameters lay out the values).
    GpuProgramCreateInfo info;
    GpuProgram* tint = d.CreateGpuProgram("soft-tint", info);
    EXPECT_NE(tint, nullptr);
    EXPECT_EQ(tint != nullptr ? tint->GetImplType() : 0, 7);
    EXPECT_EQ(info.kind, 2);
    EXPECT_EQ(info.errors, std::vector<std::string>{"soft: made"});
    EXPECT_TRUE(info.channels != nullptr && info.channels->sources[5] == kShaderChannelTexCoord0);
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    params[kShaderFragment] = info.parameters.get();
    EXPECT_EQ(params[kShaderFragment] != nullptr ? params[kShaderFragment]->GetValuesSize() : 0, 16);
    GpuProgramCreateInfo refusedInfo;
    EXPECT_EQ(d.CreateGpuProgram("soft-none", refusedInfo), nullptr);
    EXPECT_EQ(refusedInfo.errors, std::vector<std::string>{"soft: no program soft-none"});
    auto& threadable = dynamic_cast<GfxThreadableDevice&>(d);
    GpuProgram* programs[kShaderTypeCount] = {};
    programs[kShaderFragment] = tint;
    const float half[4] = {0.5f, 1, 1, 1};
    const uint8_t* values[kShaderTypeCount] = {};
    values[kShaderFragment] = reinterpret_cast<const uint8_t*>(half);
    GpuProgram* const none[kShaderTypeCount] = {};
    const uint8_t* const noValues[kShaderTypeCount] = {};

    d.BeginFrame();
    const float clear[4] = {0, 0, 0.25f, 1};
    d.Clear(1, clear, 1.0f, 0);
    VertexChannelBindings channels;
    d.SetBlendState(replace, 0.0f);
    d.SetTexture(kShaderFragment, 0, 0, quadTexture, 2, 0.0f);
    threadable.SetShadersThreadable(nullptr, programs, params, values);
    quadBuffer->DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    threadable.SetShadersThreadable(nullptr, none, params, noValues);
    d.SetBlendState(add, 0.0f);
    // The added texture through combiners: the stage names texture 42 and halves green.
    TextureCombinerStage stage;
    stage.textureNameID = addTexture.m_ID;
    const float stageColor[4] = {1, 0.5f, 1, 1};
    for (int c = 0; c < 4; ++c)
        stage.constantColor[c].value = stageColor[c];
    TextureCombinersHandle* combiners = d.CreateTextureCombiners(1, &stage, nullptr, false, false);
    EXPECT_NE(combiners, nullptr);
    d.SetTextureCombiners(combiners, nullptr);
    coverBuffer->DrawVBO(channels, 0, 3, kPrimitiveTriangles, 0, 3);
    d.EndFrame();
    d.DeleteVBO(quadBuffer);
    std::vector<uint8_t> pixels(SoftDevice::kSize * SoftDevice::kSize * 4, 0);
    EXPECT_TRUE(d.CaptureScreenshot(0, 0, SoftDevice::kSize, SoftDevice::kSize, pixels.data()));
    // The cover drawn again into a surface cleared green; the back buffer keeps its frame meanwhile.
    RenderSurfaceHandle surface =
        d.CreateRenderColorSurface(TextureID(50), SoftDevice::kSize, SoftDevice::kSize, 1, 0, 2, 0, 0);
    EXPECT_TRUE(surface.IsValid());
    d.SetRenderTargetsWithFlags(1, &surface, RenderSurfaceHandle(), 0, 0, 0);
    const float green[4] = {0, 1, 0, 1};
    d.Clear(1, green, 1.0f, 0);
    coverBuffer->DrawVBO(channels, 0, 3, kPrimitiveTriangles, 0, 3);
    std::vector<uint8_t> surfacePixels(pixels.size(), 0);
    EXPECT_TRUE(d.CaptureScreenshot(0, 0, SoftDevice::kSize, SoftDevice::kSize, surfacePixels.data()));
    RenderSurfaceHandle back = d.GetBackBufferColorSurface();
    d.SetRenderTargetsWithFlags(1, &back, d.GetBackBufferDepthSurface(), 0, 0, 0);
    std::vector<uint8_t> backAgain(pixels.size(), 0);
    EXPECT_TRUE(d.CaptureScreenshot(0, 0, SoftDevice::kSize, SoftDevice::kSize, backAgain.data()));
    EXPECT_EQ(backAgain, pixels);
    EXPECT_EQ(std::vector<uint8_t>(surfacePixels.begin(), surfacePixels.begin() + 4),
              (std::vector<uint8_t>{0, 255, 40, 255}));
    d.DestroyRenderSurface(surface);
    d.DeleteTextureCombiners(combiners);
    d.DeleteVBO(coverBuffer);
    d.DeleteGpuProgram(tint);
    pixels.insert(pixels.end(), surfacePixels.begin(), surfacePixels.end());
    return pixels;
}

// A child process serving the channel with a PaintDevice, after `prepare` (the child's own capabilities).
template <typename Device = PaintDevice> pid_t StartWorkerProcess(GfxProcessChannel& channel, void (*prepare)()) {
    const pid_t child = fork();
    if (child == 0) {
        if (prepare != nullptr)
            prepare();
        Device device;
        _exit(RunGfxWorkerProcess(channel, device));
    }
    return child;
}

int ExitStatusOf(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class GfxProcessClientTest : public ::testing::Test {
protected:
    void TearDown() override { GetDeviceCaps().ResetToInitial(); }
};

} // namespace

// The worker in a child process over shared memory: the client takes the child's capabilities, its commands are
// replayed there, waiting commands wait for the child's answers (pixels come back through the shared replies), and
// a present paces the next frame. A command naming this process's memory stops the child instead of being
// followed, and the client's waits return.
TEST_F(GfxProcessClientTest, AWorkerInAnotherProcessDrawsAndAnswers) {
    std::unique_ptr<GfxProcessChannel> channel = GfxProcessChannel::Create(64 * 1024);
    ASSERT_NE(channel, nullptr);
    const pid_t child = StartWorkerProcess(*channel, [] {
        GetDeviceCaps().maxTextureSize = 2048;
        GetDeviceCaps().shaderLevel = 35;
    });
    ASSERT_GE(child, 0);
    {
        LogCapture log;
        std::unique_ptr<GfxDevice> device(CreateProcessDeviceClient(*channel));
        ASSERT_NE(device, nullptr);
        auto* client = dynamic_cast<GfxDeviceClient*>(device.get());
        ASSERT_NE(client, nullptr);
        EXPECT_TRUE(client->IsClientProcess());
        EXPECT_EQ(GetDeviceCaps().maxTextureSize, 2048); // the child's record, set after the fork
        EXPECT_EQ(GetDeviceCaps().shaderLevel, 35);

        GfxDevice& d = *device;
        d.BeginFrame();
        const float color[4] = {0.2f, 0.4f, 0.6f, 1.0f};
        d.Clear(1, color, 1.0f, 0);
        d.ImmediateBegin(kPrimitiveTriangles);
        for (int v = 0; v < 3; ++v)
            d.ImmediateVertex(float(v), 0, 0);
        d.ImmediateEnd();
        d.EndFrame();
        d.PresentFrame();
        d.BeginFrame(); // waits for the child's present
        std::vector<uint8_t> pixels(4 * 4 * 4, 0);
        ASSERT_TRUE(d.CaptureScreenshot(0, 0, 4, 4, pixels.data()));
        EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{51, 102, 153, 3}));
        EXPECT_EQ(std::vector<uint8_t>(pixels.end() - 4, pixels.end()), (std::vector<uint8_t>{51, 102, 153, 3}));
        d.FinishRendering(); // the child's finish marks its next capture
        ASSERT_TRUE(d.CaptureScreenshot(0, 0, 1, 1, pixels.data()));
        EXPECT_EQ(pixels[0], 7);
        // More than the replies can carry: refused, not cut.
        std::vector<uint8_t> large(1024 * 1024 * 4, 0);
        EXPECT_FALSE(d.CaptureScreenshot(0, 0, 1024, 1024, large.data()));
        const uint32_t fence = d.InsertCPUFence();
        d.WaitOnCPUFence(fence);
        d.EndFrame();

        // A display list is still an object of this process: the child refuses its call and stops.
        auto& recorder = dynamic_cast<GfxDeviceClient&>(d);
        ASSERT_TRUE(recorder.BeginRecording());
        d.SetColor(color);
        ThreadedDisplayList* list = nullptr;
        EXPECT_TRUE(recorder.EndRecording(&list));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetRefCount(), 1) << "no reference is left for a worker that cannot release it";
        list->Release();
        d.FinishRendering();
        EXPECT_FALSE(d.CaptureScreenshot(0, 0, 1, 1, pixels.data()));
    }
    EXPECT_EQ(ExitStatusOf(child), 1);
}

// Objects of the client's process reach the child by handle: textures by ID, vertex buffers, blend states,
// programs and render surfaces by the client's handles, each kept in the child's own tables (a program's description
// comes back in the replies). A textured frame drawn through the child gives the pixels the same device gives drawn
// directly, its buffers, program and surface are deleted there, and a state asked for twice is made once.
TEST_F(GfxProcessClientTest, ATexturedMeshDrawnInAnotherProcessGivesTheDirectPixels) {
    // Combiner bindings are prepared on the drawing side from the sheet: here a stage's texture name is the texture.
    Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
    const Tincture::TexEnvHooks savedHooks = hooks;
    hooks.prepareData = [](const void*, int nameID, int, const Tincture::PropertySheet*, TexEnvData& out) {
        out.texture = TextureID(nameID);
    };
    GetDeviceCaps().maxTextureUnits = 4;
    std::unique_ptr<GfxProcessChannel> channel = GfxProcessChannel::Create(64 * 1024);
    ASSERT_NE(channel, nullptr);
    const pid_t child = StartWorkerProcess<SoftDevice>(*channel, nullptr);
    ASSERT_GE(child, 0);
    std::vector<uint8_t> through;
    {
        LogCapture log;
        std::unique_ptr<GfxDevice> device(CreateProcessDeviceClient(*channel));
        ASSERT_NE(device, nullptr);
        through = DrawTexturedFrame(*device);
        // Queries the other side's device answers; a pointer of that process is none here.
        EXPECT_EQ(device->GetNativeTextureID(TextureID(41)), 1041);
        EXPECT_EQ(device->GetNativeTextureID(TextureID(43)), 0);
        EXPECT_EQ(device->GetNativeTexturePointer(TextureID(41)), 0);
        EXPECT_TRUE(device->IsRenderTargetSizeSupported(8, 8));
        EXPECT_FALSE(device->IsRenderTargetSizeSupported(9, 8));
        EXPECT_EQ(device->GetDefaultRTFormat(), 17);
        EXPECT_TRUE(device->IsValidState());
        EXPECT_EQ(device->CreateGPUSkinningInfo(), nullptr);
        int counts[2] = {0, 0};
        device->QueryValuePair(0, 0, 0, 0, 0, 0, counts);
        EXPECT_EQ(counts[0], 2); // both real buffers deleted in the child
        EXPECT_EQ(counts[1], 2); // replace and add: the second add was the client's cached object
        device->QueryValuePair(1, 0, 0, 0, 0, 0, counts);
        EXPECT_EQ(counts[0], 0); // the program was made and deleted there
        EXPECT_EQ(counts[1], 1);
        device->QueryValuePair(2, 0, 0, 0, 0, 0, counts);
        EXPECT_EQ(counts[0], 0); // and the surface made and destroyed
        EXPECT_EQ(counts[1], 1);
        device->QueryValuePair(3, 0, 0, 0, 0, 0, counts);
        EXPECT_EQ(counts[0], 0); // and the combiners
        EXPECT_EQ(counts[1], 1);
        EXPECT_FALSE(log.Contains("the worker stops"));
    }
    EXPECT_EQ(ExitStatusOf(child), 0);

    SoftDevice direct;
    LogCapture quiet; // the program's parameter names find no shader system here
    const std::vector<uint8_t> expected = DrawTexturedFrame(direct);
    EXPECT_EQ(through, expected);
    const auto pixel = [&](int x, int y) {
        return std::vector<uint8_t>(through.begin() + (y * SoftDevice::kSize + x) * 4,
                                    through.begin() + (y * SoftDevice::kSize + x) * 4 + 4);
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<uint8_t>{100, 20, 40, 255}));  // quad texel 0 tinted, plus the added texture
    EXPECT_EQ(pixel(5, 5), (std::vector<uint8_t>{100, 220, 40, 255})); // quad texel 3 tinted, plus the added texture
    EXPECT_EQ(pixel(7, 7), (std::vector<uint8_t>{0, 20, 104, 255}));   // the clear colour, plus the added texture
    hooks = savedHooks;
}

// A program description from the other process is taken only whole and self-consistent: cut short, with bytes
// after it, or with a prepared-value size its parameters do not lay out, it is refused and nothing is changed.
TEST_F(GfxProcessClientTest, ProgramDescriptionsThatAreNotWholeAreRefused) {
    LogCapture quiet;
    GpuProgramParameters params;
    params.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_A", -1);
    params.AddMatrixParam(1, GpuProgramParameters::kFloat, "_B", 4, 4, -1);
    params.AddTextureParam(0, 0, 7, 2);
    params.AddHandleParam(0, 8);
    std::vector<uint8_t> bytes;
    params.WriteDescription(bytes);
    GpuProgramParameters copy;
    ASSERT_TRUE(copy.ReadDescription(bytes.data(), bytes.size()));
    EXPECT_EQ(copy.GetValuesSize(), 16 + 68 + 80 + 4);
    EXPECT_EQ(copy.GetValueParams().size(), 2u);
    EXPECT_EQ(copy.GetTextureParams()[0].nameID, 7);

    std::vector<uint8_t> lying = bytes;
    const size_t sizeAt = bytes.size() - 16 * sizeof(GpuProgramParameters::BuiltinObjectParam) - 4;
    lying[sizeAt] = 200; // a values size bigger than the layout
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    for (const auto& bad : {std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), longer, lying,
                            std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F}}) {
        GpuProgramParameters target;
        EXPECT_FALSE(target.ReadDescription(bad.data(), bad.size()));
        EXPECT_EQ(target.GetValuesSize(), 0);
    }

    auto replies = std::make_unique<GfxProcessReplies>();
    GpuProgramCreateInfo info;
    info.GetParameters() = std::move(copy);
    info.errors = {"one", "two"};
    ASSERT_TRUE(WriteProgramReply(*replies, nullptr, info));
    int implType = 0;
    GpuProgramCreateInfo read;
    ASSERT_TRUE(ReadProgramReply(*replies, implType, read));
    EXPECT_EQ(implType, -1);
    EXPECT_EQ(read.errors, info.errors);
    ASSERT_NE(read.parameters, nullptr);
    EXPECT_EQ(read.parameters->GetValuesSize(), 168);
    replies->dataBytes -= 1;
    GpuProgramCreateInfo untouched;
    EXPECT_FALSE(ReadProgramReply(*replies, implType, untouched));
    EXPECT_TRUE(untouched.errors.empty());
    EXPECT_EQ(untouched.parameters, nullptr);
}

// Program values laid out for other parameters than the program's own (as the child made them) are not handed to
// its device: they would be read past their end.
TEST_F(GfxProcessClientTest, ProgramValuesOfAnotherLayoutAreNotSetInTheOtherProcess) {
    std::unique_ptr<GfxProcessChannel> channel = GfxProcessChannel::Create(64 * 1024);
    ASSERT_NE(channel, nullptr);
    const pid_t child = StartWorkerProcess<SoftDevice>(*channel, nullptr);
    ASSERT_GE(child, 0);
    {
        LogCapture log;
        std::unique_ptr<GfxDevice> device(CreateProcessDeviceClient(*channel));
        ASSERT_NE(device, nullptr);
        GpuProgramCreateInfo info;
        GpuProgram* tint = device->CreateGpuProgram("soft-tint", info);
        ASSERT_NE(tint, nullptr);
        GpuProgramParameters wider; // two vectors: 32 bytes of values where the program takes 16
        wider.AddVectorParam(0, GpuProgramParameters::kFloat, 4, "_A", -1);
        wider.AddVectorParam(1, GpuProgramParameters::kFloat, 4, "_B", -1);
        const float block[8] = {0.5f, 1, 1, 1, 0, 0, 0, 0};
        GpuProgram* programs[kShaderTypeCount] = {};
        programs[kShaderFragment] = tint;
        const uint8_t* values[kShaderTypeCount] = {};
        values[kShaderFragment] = reinterpret_cast<const uint8_t*>(block);
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        auto& threadable = dynamic_cast<GfxThreadableDevice&>(*device);
        const GpuProgramParameters* own = info.parameters.get();
        for (const GpuProgramParameters* layout : {own, static_cast<const GpuProgramParameters*>(&wider)}) {
            params[kShaderFragment] = layout;
            threadable.SetShadersThreadable(nullptr, programs, params, values);
        }
        int counts[2] = {0, 0};
        device->QueryValuePair(4, 0, 0, 0, 0, 0, counts);
        EXPECT_EQ(counts[0], 1); // only the set laid out for the program's own parameters
        device->DeleteGpuProgram(tint);
    }
    EXPECT_EQ(ExitStatusOf(child), 0);
}

// The client stops the child with its Quit when it goes; a peer announcing another protocol version is refused at
// creation (nothing of its record is taken) and told to quit.
TEST_F(GfxProcessClientTest, QuitEndsTheChildAndAPeerOfAnotherVersionIsRefused) {
    {
        std::unique_ptr<GfxProcessChannel> channel = GfxProcessChannel::Create(64 * 1024);
        ASSERT_NE(channel, nullptr);
        const pid_t child = StartWorkerProcess(*channel, nullptr);
        ASSERT_GE(child, 0);
        LogCapture log;
        std::unique_ptr<GfxDevice> device(CreateProcessDeviceClient(*channel));
        ASSERT_NE(device, nullptr);
        device.reset();
        EXPECT_EQ(ExitStatusOf(child), 0);
    }
    std::unique_ptr<GfxProcessChannel> channel = GfxProcessChannel::Create(64 * 1024);
    ASSERT_NE(channel, nullptr);
    GfxProcessReplies& replies = channel->Replies();
    replies.capsBytes = uint32_t(DeviceCapsReplyBytes(GetDeviceCaps()).size);
    replies.version = GfxProcessReplies::kVersion + 1;
    replies.magic = GfxProcessReplies::kMagic;
    CommandRing ring(channel->RingBlock(), channel->RingBytes());
    PaintDevice remoteDevice;
    DeviceCaps remoteCaps;
    remoteCaps.maxTextureSize = 4096;
    GfxDeviceWorker remote(remoteDevice, &ring);
    remote.SetCapsSource(&remoteCaps);
    remote.ServeProcess(&replies);
    remote.StartThread();
    LogCapture log;
    EXPECT_EQ(CreateProcessDeviceClient(*channel), nullptr);
    EXPECT_TRUE(log.Contains("the worker process speaks version 2"));
    EXPECT_NE(GetDeviceCaps().maxTextureSize, 4096);
    EXPECT_FALSE(remote.Stopped()); // it was told to quit, and did
}
