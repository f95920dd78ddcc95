#pragma once

// A small frame drawn through any device, for the picture tests that compare the threaded client with the GL ES
// device it drives: a render texture drawn into and read back, a texture upload, a mesh buffer, a dynamic chunk,
// immediate geometry, state objects and scissor on the back buffer. Shared by the GL ES 2 and GL ES 3 programs.

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/gfx/MeshDeviceHooks.h"
#include "engine/gfx/TexEnv.h"

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/GfxDeviceWorker.h"

#include <functional>
#include <memory>
#include <thread>

namespace client_picture {

constexpr int kBackSize = 32;
constexpr int kSurfaceSize = 16;
constexpr int kTextureSize = 4;
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct MeshVertex {
    float position[3];
    uint8_t color[4];
};
const MeshVertex kMesh[4] = {{{-0.9f, -0.9f, 0}, {255, 0, 0, 255}},
                             {{0.1f, -0.9f, 0}, {0, 255, 0, 255}},
                             {{0.1f, 0.1f, 0}, {0, 0, 255, 255}},
                             {{-0.9f, 0.1f, 0}, {255, 255, 0, 255}}};

inline VertexDataRecord MeshRecord() {
    VertexDataRecord record;
    record.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    record.channels[kShaderChannelColor] = {0, 12, 2, 1};
    record.streams[0].channelMask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
    record.streams[0].stride = sizeof(MeshVertex);
    record.data = reinterpret_cast<const uint8_t*>(kMesh);
    record.dataSize = int(sizeof(kMesh));
    record.vertexCount = 4;
    return record;
}

// The batch layout of the scene's mesh (position, colour): positions scaled and moved by the matrix's diagonal and
// translation, colours copied.
inline uint32_t BatchTransform(void* output, const float m[16], const VertexDataRecord& vertices,
                               uint32_t firstVertex, uint32_t vertexCount, uint32_t) {
    const auto* in = reinterpret_cast<const MeshVertex*>(vertices.data) + firstVertex;
    auto* out = static_cast<MeshVertex*>(output);
    for (uint32_t v = 0; v < vertexCount; ++v) {
        for (int c = 0; c < 3; ++c)
            out[v].position[c] = in[v].position[c] * m[c * 5] + m[12 + c];
        std::memcpy(out[v].color, in[v].color, 4);
    }
    return vertexCount;
}

// The stand-in sheet of the textured stage: texture name 1 is the frame's uploaded texture.
inline TextureID& SceneTexture() {
    static TextureID texture;
    return texture;
}
inline const void* FindSceneTexture(int nameID, const Tincture::PropertySheet*) {
    return nameID == 1 ? &SceneTexture() : nullptr;
}
inline void PrepareSceneTexture(const void* texture, int, int, const Tincture::PropertySheet*, TexEnvData& out) {
    if (texture != nullptr)
        out.texture = SceneTexture();
}

// Pixel (x, y) of a captured square of `side` pixels, as RGBA.
inline std::vector<uint8_t> PixelAt(const std::vector<uint8_t>& pixels, int side, int x, int y) {
    const auto at = pixels.begin() + (y * side + x) * 4;
    return std::vector<uint8_t>(at, at + 4);
}

// What the frame left: the render texture's pixels read while it was the target, the back buffer's, and the
// uploaded texture's ID (read with raw GL once the test holds the context again).
struct Result {
    std::vector<uint8_t> surface;
    std::vector<uint8_t> back;
    TextureID texture;
};

inline void Matrices(GfxDevice& d, int size) {
    d.SetViewport(0, 0, size, size);
    d.SetWorldMatrix(kIdentity);
    d.SetViewMatrix(kIdentity);
    d.SetProjectionMatrix(Matrix4x4f());
}

inline void Triangle(GfxDevice& d, float r, float g, float b, float a) {
    d.ImmediateBegin(kPrimitiveTriangles);
    d.ImmediateColor(r, g, b, a);
    d.ImmediateVertex(-1, -1, 0);
    d.ImmediateColor(g, b, r, a);
    d.ImmediateVertex(1, -1, 0);
    d.ImmediateVertex(0, 1, 0);
    d.ImmediateEnd();
}

inline Result DrawFrame(GfxDevice& d) {
    Result result;
    d.BeginFrame();
    d.BeginFrameStats();
    // No texture stages: the fixed-function path draws vertex colours only (set after every texture creation,
    // which leaves its texture bound).
    TextureCombinersHandle* untextured = d.CreateTextureCombiners(0, nullptr, nullptr, false, false);

    uint8_t texels[kTextureSize * kTextureSize * 4];
    for (int i = 0; i < kTextureSize * kTextureSize * 4; ++i)
        texels[i] = uint8_t(i * 37 + 11);
    result.texture = d.CreateTextureID();
    d.UploadTexture2D(result.texture, kTexDim2D, texels, int(sizeof(texels)), kTextureSize, kTextureSize,
                      kTexFormatRGBA32, 1, 0, 0, 0, 0);
    d.SetTextureParams(result.texture, kTexDim2D, 0, 1, 1, false, 0);

    // A render texture: cleared, drawn into, read back while bound.
    RenderSurfaceHandle color = d.CreateRenderColorSurface(d.CreateTextureID(), kSurfaceSize, kSurfaceSize, 1, 0,
                                                           kTexDim2D, 0, 0);
    RenderSurfaceHandle depth =
        d.CreateRenderDepthSurface(TextureID(), kSurfaceSize, kSurfaceSize, 1, kTexDim2D, 1, 0);
    d.SetTextureCombiners(untextured, nullptr);
    d.SetRenderTargets(1, &color, depth, 0, -1);
    Matrices(d, kSurfaceSize);
    const float red[4] = {1, 0, 0, 1};
    d.Clear(kGfxClearColor | kGfxClearDepth, red, 1.0f, 0);
    Triangle(d, 0.2f, 0.9f, 0.4f, 1.0f);
    result.surface.resize(kSurfaceSize * kSurfaceSize * 4);
    d.CaptureScreenshot(0, 0, kSurfaceSize, kSurfaceSize, result.surface.data());

    // The back buffer: a mesh buffer, a dynamic chunk, blended and scissored immediate geometry.
    RenderSurfaceHandle back = d.GetBackBufferColorSurface();
    d.SetRenderTargets(1, &back, d.GetBackBufferDepthSurface(), 0, -1);
    Matrices(d, kBackSize);
    const float blue[4] = {0, 0, 0.6f, 1};
    d.Clear(kGfxClearColor | kGfxClearDepth, blue, 1.0f, 0);

    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    bindings.Bind(kShaderChannelColor, 2);
    VBO* mesh = d.CreateVBO();
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    mesh->UpdateVertexData(MeshRecord());
    mesh->UpdateIndexData(IndexDataRecord{quad, 6, 0});
    mesh->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);

    DynamicVBO& dynamic = d.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    const uint32_t mask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
    if (dynamic.GetChunk(mask, 3, 3, 0, vertices, indices)) {
        const int stride = dynamic.GetChunkStride();
        const float corners[3][3] = {{0.2f, 0.2f, 0}, {0.9f, 0.2f, 0}, {0.55f, 0.9f, 0}};
        for (int v = 0; v < 3; ++v) {
            uint8_t* at = static_cast<uint8_t*>(vertices) + v * stride;
            std::memcpy(at, corners[v], 12);
            const uint8_t rgba[4] = {uint8_t(60 * v), 200, uint8_t(255 - 80 * v), 255};
            std::memcpy(at + 12, rgba, 4);
        }
        const uint16_t tri[3] = {0, 1, 2};
        std::memcpy(indices, tri, sizeof(tri));
        dynamic.ReleaseChunk(3, 3);
        dynamic.DrawChunk(bindings);
    }

    // A dynamic batch of the mesh twice, small, in the top left corner, where nothing else draws.
    MeshDeviceHooks& meshHooks = GetMeshDeviceHooks();
    const MeshDeviceHooks savedMeshHooks = meshHooks;
    meshHooks.appendDynamicBatchVertices = BatchTransform;
    if (d.BeginDynamicBatching(bindings, mask, 8, 12, kPrimitiveTriangles)) {
        float place[16] = {0.3f, 0, 0, 0, 0, 0.3f, 0, 0, 0, 0, 1, 0, -0.5f, 0.8f, 0, 1};
        const IndexDataRecord meshIndices{quad, 6, 0};
        d.DynamicBatchMesh(place, MeshRecord(), 0, 4, SubMeshRecord{0, 6, 0, 0, 4}, meshIndices, 6);
        place[12] = -0.1f;
        d.DynamicBatchMesh(place, MeshRecord(), 0, 4, SubMeshRecord{0, 6, 0, 0, 4}, meshIndices, 6);
        d.EndDynamicBatching(0);
    }

    // One texture stage, the texel times the stage's constant colour, on a small triangle in the bottom right.
    Tincture::TexEnvHooks& texHooks = Tincture::GetTexEnvHooks();
    const Tincture::TexEnvHooks savedTexHooks = texHooks;
    texHooks.findTextureAnyDimension = FindSceneTexture;
    texHooks.prepareData = PrepareSceneTexture;
    SceneTexture() = result.texture;
    TextureCombinerStage stage;
    stage.textureNameID = 1;
    stage.colorCombiner = stage.alphaCombiner = (1u << 24) | (1u << 16) | (1u << 8) | 2u; // texture * constant
    const float tint[4] = {0.5f, 1.0f, 0.25f, 1.0f};
    for (int c = 0; c < 4; ++c)
        stage.constantColor[c].value = tint[c];
    TextureCombinersHandle* textured = d.CreateTextureCombiners(1, &stage, nullptr, false, false);
    d.SetTextureCombiners(textured, nullptr);
    d.ImmediateBegin(kPrimitiveTriangles);
    d.ImmediateColor(1, 1, 1, 1);
    d.ImmediateVertex(0.5f, -0.9f, 0);
    d.ImmediateVertex(0.9f, -0.9f, 0);
    d.ImmediateVertex(0.9f, -0.5f, 0);
    d.ImmediateEnd();
    d.SetTextureCombiners(untextured, nullptr);

    GfxBlendStateDesc blendDesc;
    blendDesc.srcBlend = kBlendSrcAlpha;
    blendDesc.dstBlend = kBlendOneMinusSrcAlpha;
    d.SetBlendState(d.CreateBlendState(blendDesc), 0.0f);
    d.SetScissorRect(4, 4, 20, 12);
    Triangle(d, 1.0f, 1.0f, 1.0f, 0.5f);
    d.DisableScissor();
    d.SetBlendState(d.CreateBlendState(GfxBlendStateDesc()), 0.0f);
    d.SynchronizeStats();
    result.back.resize(kBackSize * kBackSize * 4);
    d.CaptureScreenshot(0, 0, kBackSize, kBackSize, result.back.data());
    // Restored once the capture has waited for everything drawn before it.
    meshHooks = savedMeshHooks;
    texHooks = savedTexHooks;

    d.DeleteVBO(mesh);
    d.DestroyRenderSurface(color);
    d.DestroyRenderSurface(depth);
    d.DeleteTextureCombiners(untextured);
    d.DeleteTextureCombiners(textured);
    d.EndFrame();
    d.PresentFrame();
    return result;
}

// The pixels of a texture's level 0, read through a framebuffer of the caller's (the current context's).
inline std::vector<uint8_t> ReadTexture(TextureID texture, int size) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetTextureNameGLES(texture), 0);
    std::vector<uint8_t> pixels(size_t(size * size * 4));
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

// The shell's context hooks for the test's own EGL context: the device gives it up and takes it on whichever
// thread owns the device.
inline EGLDisplay& HookDisplay() {
    static EGLDisplay display = EGL_NO_DISPLAY;
    return display;
}
inline EGLContext& HookContext() {
    static EGLContext context = EGL_NO_CONTEXT;
    return context;
}
inline void InstallContextHooks() {
    HookDisplay() = eglGetCurrentDisplay();
    HookContext() = eglGetCurrentContext();
    GetGfxDeviceShellHooks().acquireContext = [] {
        eglMakeCurrent(HookDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, HookContext());
    };
    GetGfxDeviceShellHooks().releaseContext = [] {
        eglMakeCurrent(HookDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    };
}
inline void RemoveContextHooks() {
    GetGfxDeviceShellHooks().acquireContext = nullptr;
    GetGfxDeviceShellHooks().releaseContext = nullptr;
}

// A renderbuffer-backed framebuffer of the back buffer's size, bound: the device takes the bound framebuffer's
// attachments as its back buffer when its first frame begins.
class BackBuffer {
public:
    BackBuffer() {
        glGenRenderbuffers(1, &m_Color);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
        glRenderbufferStorage(GL_RENDERBUFFER, 0x8058 /* RGBA8 */, kBackSize, kBackSize);
        glGenRenderbuffers(1, &m_Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kBackSize, kBackSize);
        glGenFramebuffers(1, &m_Framebuffer);
        Bind();
    }
    ~BackBuffer() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Depth);
        glDeleteRenderbuffers(1, &m_Color);
    }
    void Bind() {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    }
    bool Complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

private:
    GLuint m_Color = 0, m_Depth = 0, m_Framebuffer = 0;
};

// The frame drawn on a fresh device directly, then on another fresh device through a threaded client, whose worker
// holds the GL context for the client's whole life.
struct Comparison {
    Result direct, threaded;
    std::vector<uint8_t> directTexture, threadedTexture;
    bool contextHandedOver = false;     // no context current here while the client lived
    bool contextBack = false;           // the test's context current again afterwards
    bool workerThreadDrew = false;      // the worker is another thread
    int modeWhileThreaded = -1, modeAfter = -1;
};

// Makes a test's own device the real device (prepared textures bind there) for as long as the scope lives.
struct RealDeviceScope {
    explicit RealDeviceScope(GfxDevice* device) : saved(GetRealGfxDevicePtr()) { SetRealGfxDevice(device); }
    ~RealDeviceScope() { SetRealGfxDevice(saved); }
    GfxDevice* saved;
};

inline Comparison CompareDirectAndThreaded(const std::function<GfxDevice*()>& makeDevice) {
    Comparison c;
    const EGLContext context = eglGetCurrentContext();
    BackBuffer back;
    {
        std::unique_ptr<GfxDevice> device(makeDevice());
        RealDeviceScope real(device.get());
        c.direct = DrawFrame(*device);
        c.directTexture = ReadTexture(c.direct.texture, kTextureSize);
        device->DeleteTexture(c.direct.texture);
    }
    back.Bind();
    std::unique_ptr<GfxDevice> device(makeDevice());
    InstallContextHooks();
    {
        RealDeviceScope real(device.get());
        SetGfxThreadingMode(kGfxThreadingClientThreaded); // as the device creation does before it makes a client
        GfxDeviceClient client(device.get(), true, false);
        c.contextHandedOver = eglGetCurrentContext() == EGL_NO_CONTEXT;
        c.modeWhileThreaded = GetGfxThreadingMode();
        c.threaded = DrawFrame(client);
        client.Flush();
        c.workerThreadDrew = client.Worker().ThreadId() != std::thread::id() &&
                             client.Worker().ThreadId() != std::this_thread::get_id();
    }
    c.modeAfter = GetGfxThreadingMode();
    c.contextBack = eglGetCurrentContext() == context;
    RemoveContextHooks();
    c.threadedTexture = ReadTexture(c.threaded.texture, kTextureSize);
    device->DeleteTexture(c.threaded.texture);
    device.reset();
    return c;
}

} // namespace client_picture
