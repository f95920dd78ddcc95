#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/memory/MemoryManager.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceGLES30.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/gles/DataBufferGLES30.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/FramebufferCacheGLES30.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/gles/TransformFeedbackSkinning.h"
#include "engine/gfx/gles/RenderSurfaceGLES30.h"
#include "engine/gfx/gles/RenderTargetsGLES.h"
#include "tests/engine/gfx_es3/Gles3TestContext.h"
#include "tests/support/GlesRenderbufferPixels.h"
#include "tests/support/LogCapture.h"

namespace {

class Gles3DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!MakeGles3TestContextCurrent())
            GTEST_SKIP() << "no surfaceless EGL with GL ES 3";
        m_SavedCaps = GetDeviceCaps();
        ResetGlesFunctions();
        LogCapture quiet;
        m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(3)));
        ASSERT_NE(m_Device, nullptr);
    }
    void TearDown() override {
        m_Device.reset();
        if (!IsSkipped())
            GetDeviceCaps() = m_SavedCaps;
    }
    GLint BoundFramebuffer() const {
        GLint name = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
        return name;
    }
    size_t CachedFramebuffers() {
        return static_cast<GfxDeviceGLES30&>(*m_Device).GetFramebufferCacheForTest().GetFramebufferCount();
    }
    static GLint Attached(GLenum attachment, GLenum what) {
        GLint value = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &value);
        return value;
    }
    static std::vector<uint8_t> ReadTexture(TextureID texture, int size, GLenum target = GL_TEXTURE_2D) {
        return ReadGles3Texture(GetTextureNameGLES(texture), size, target);
    }
    // Raw GL draws change state behind the device's cache: it is told.
    void DrawFlat(const std::vector<float>& xy, float z, const float color[4], bool depthTest) {
        DrawFlatGles3(xy, z, color, depthTest);
        m_Device->InvalidateState();
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    DeviceCaps m_SavedCaps;
};

// A GLSL ES 3.00 program whose per-object matrix lives in the uniform block "TestXform" (64 bytes).
const char* const kBlockProgram = "!!GLES3\n#version 300 es\n"
                                  "#ifdef VERTEX\n"
                                  "uniform TestXform { highp mat4 glstate_matrix_mvp; };\n"
                                  "in highp vec4 _glesVertex;\n"
                                  "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                  "#endif\n"
                                  "#ifdef FRAGMENT\n"
                                  "out lowp vec4 color;\n"
                                  "void main() { color = vec4(1.0); }\n"
                                  "#endif\n";

int TestPropertyID(const char* name) {
    static std::map<std::string, int> ids;
    return ids.emplace(name, int(ids.size()) + 100).first->second;
}

// Makes the test's device the one programs register their blocks with, and gives names their IDs, for the scope.
struct DrawingDevice {
    explicit DrawingDevice(GfxDevice& device) {
        SetRealGfxDevice(&device);
        Tincture::SetPropertyNameInitFunction(&TestPropertyID);
    }
    ~DrawingDevice() {
        Tincture::SetPropertyNameInitFunction(nullptr);
        SetRealGfxDevice(nullptr);
    }
};

uint32_t BlockKey(const char* name, int size) {
    return uint32_t(Tincture::PropertyName::Init(name).index) | uint32_t(size) << 16;
}

} // namespace

// Every program that reads a block layout registers it; the device keeps one buffer per layout, zeroed, dirty and
// bound nowhere until a draw writes it.
TEST_F(Gles3DeviceTest, GlslUniformBlocksShareOneBufferPerLayout) {
    DrawingDevice drawing(*m_Device);
    GpuProgramCreateInfo first, second;
    std::unique_ptr<GpuProgram> a(m_Device->CreateGpuProgram(kBlockProgram, first));
    std::unique_ptr<GpuProgram> b(m_Device->CreateGpuProgram(kBlockProgram, second));
    ASSERT_TRUE(a != nullptr && a->IsSupported());
    ASSERT_TRUE(b != nullptr && b->IsSupported());
    const UniformBufferSetGLES30& set = m_Device->GetCachedStateForTest().uniformBuffers;
    ASSERT_EQ(set.keys, (std::vector<uint32_t>{BlockKey("TestXform", 64)}));
    ASSERT_EQ(set.entries.size(), 1u);
    EXPECT_EQ(set.entries[0].bindingPoint, -1);
    EXPECT_TRUE(set.entries[0].dirty);
    EXPECT_EQ(set.entries[0].copy, std::vector<uint8_t>(64, 0));
    EXPECT_NE(set.entries[0].name, 0u);
}

// A cube target: each face is a framebuffer of its own (the same face again finds it), holding that face of the
// texture and that face's depth renderbuffer; destroying the surface drops all six and frees the texture.
TEST_F(Gles3DeviceTest, EachCubeFaceGetsItsOwnFramebufferAndItsPixels) {
    const TextureID texture(9101);
    RenderSurfaceHandle cube = m_Device->CreateRenderColorSurface(texture, 16, 16, 1, 0, kTexDimCUBE, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 16, 16, 1, kTexDimCUBE, 2, 0);
    ASSERT_TRUE(cube.IsValid());
    ASSERT_TRUE(depth.IsValid());
    EXPECT_EQ(RenderSurfaceGLES30::FromHandle(cube)->type, kSurfaceGLES30TextureCube);
    EXPECT_EQ(RenderSurfaceGLES30::FromHandle(depth)->type, kSurfaceGLES30RenderbufferCube);
    const GLuint textureName = GetTextureNameGLES(texture);
    GLint names[7];
    std::set<GLint> depthBuffers;
    const int faces[7] = {0, 1, 2, 3, 4, 5, 0};
    for (int i = 0; i < 7; ++i) {
        m_Device->SetRenderTargets(1, &cube, depth, 0, faces[i]);
        m_Device->SetViewport(0, 0, 16, 16);
        const float color[4] = {float(faces[i] + 1) * 40.0f / 255.0f, 0.0f, 1.0f, 1.0f};
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
        names[i] = BoundFramebuffer();
        EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE),
                  GLint(GL_TEXTURE_CUBE_MAP_POSITIVE_X + faces[i]));
        depthBuffers.insert(Attached(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME));
    }
    EXPECT_EQ(std::set<GLint>(names, names + 6).size(), 6u);
    EXPECT_EQ(names[6], names[0]);
    EXPECT_EQ(depthBuffers.size(), 6u) << "a depth renderbuffer per face";
    EXPECT_EQ(CachedFramebuffers(), 6u);
    for (int face = 0; face < 6; ++face) {
        const std::vector<uint8_t> pixels = ReadTexture(texture, 16, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face));
        EXPECT_EQ(pixels[0], (face + 1) * 40) << face;
        EXPECT_EQ(pixels[size_t(16 * 16 * 4 - 4)], (face + 1) * 40) << face;
        EXPECT_EQ(pixels[2], 255) << face;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    m_Device->SetRenderTargets(1, &cube, depth, 0, 2);
    {
        LogCapture log;
        m_Device->DestroyRenderSurface(cube);
        EXPECT_EQ(log.Text().find("Destroying active render texture"), std::string::npos) << "GL ES 3 says nothing";
    }
    EXPECT_FALSE(cube.IsValid());
    EXPECT_EQ(CachedFramebuffers(), 0u);
    EXPECT_EQ(GetTextureNameGLES(texture), 0u);
    EXPECT_FALSE(glIsTexture(textureName)) << "the cube surface frees its texture";
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), m_Device->GetBackBufferColorSurface());
    m_Device->DestroyRenderSurface(depth);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Two texture targets sharing a depth buffer: each keeps its own pixels, a set is bound through one cached
// framebuffer however often it comes back (a face value does not split a 2D target), and destroying one drops only
// its framebuffer and its texture.
TEST_F(Gles3DeviceTest, TextureTargetsKeepTheirPixelsAndTheirFramebuffers) {
    const TextureID textures[2] = {TextureID(9111), TextureID(9112)};
    RenderSurfaceHandle colors[2];
    for (int i = 0; i < 2; ++i)
        colors[i] = m_Device->CreateRenderColorSurface(textures[i], 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
    EXPECT_EQ(RenderSurfaceGLES30::FromHandle(colors[0])->type, kSurfaceGLES30Texture2D);
    EXPECT_EQ(RenderSurfaceGLES30::FromHandle(depth)->type, kSurfaceGLES30Renderbuffer);
    const float red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
    const int order[4] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        m_Device->SetRenderTargets(1, &colors[order[i]], depth, 0, i == 2 ? 3 : -1);
        m_Device->SetViewport(0, 0, 8, 8);
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, order[i] == 0 ? red : blue, 1.0f, 0);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }
    EXPECT_EQ(CachedFramebuffers(), 2u);
    // The level is ignored: asking the bound set again at another level is no change.
    const int changes = m_Device->GetFrameStats().GetCounters().stateChanges[GfxDeviceStats::kRenderTargetChanges];
    m_Device->SetRenderTargets(1, &colors[1], depth, 2, -1);
    EXPECT_EQ(m_Device->GetFrameStats().GetCounters().stateChanges[GfxDeviceStats::kRenderTargetChanges], changes);
    const std::vector<uint8_t> first = ReadTexture(textures[0], 8), second = ReadTexture(textures[1], 8);
    EXPECT_EQ(first[0], 255);
    EXPECT_EQ(first[2], 0);
    EXPECT_EQ(second[0], 0);
    EXPECT_EQ(second[2], 255);
    const GLuint firstName = GetTextureNameGLES(textures[0]);
    m_Device->DisableScissor();
    m_Device->DestroyRenderSurface(colors[0]);
    EXPECT_EQ(CachedFramebuffers(), 1u);
    EXPECT_EQ(m_Device->GetCachedStateForTest().scissorEnabled, 0) << "destroying a surface keeps the state shadows";
    EXPECT_FALSE(glIsTexture(firstName));
    EXPECT_EQ(ReadTexture(textures[1], 8)[2], 255) << "the other target is untouched";
    m_Device->DestroyRenderSurface(depth);
    EXPECT_EQ(CachedFramebuffers(), 0u);
    m_Device->DestroyRenderSurface(colors[1]);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A multisampled colour surface is a multisampled renderbuffer; its resolve into a texture surface carries the
// smoothed edge of a diagonal triangle, and a readback of the multisampled target sees the same pixels.
TEST_F(Gles3DeviceTest, MultisampledColourResolvesIntoATextureSurface) {
    ASSERT_GE(GetDeviceCaps().maxSamples, 4);
    RenderSurfaceHandle msaa = m_Device->CreateRenderColorSurface(TextureID(9121), 16, 16, 4, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 16, 16, 4, kTexDim2D, 2, 0);
    const TextureID resolvedTexture(9122);
    RenderSurfaceHandle resolved = m_Device->CreateRenderColorSurface(resolvedTexture, 16, 16, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceGLES30* surface = RenderSurfaceGLES30::FromHandle(msaa);
    ASSERT_EQ(surface->type, kSurfaceGLES30Renderbuffer) << "samples win over the texture ID";
    EXPECT_EQ(surface->samples, 4);
    EXPECT_FALSE(surface->textureID.IsValid());
    GLint samples = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
    EXPECT_GE(samples, 4);

    m_Device->SetRenderTargets(1, &msaa, depth, 0, -1);
    m_Device->SetViewport(0, 0, 16, 16);
    const float black[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, black, 1.0f, 0);
    DrawFlat({-1, -1, 1, -1, -1, 1}, 0.0f, white, false);
    std::vector<uint8_t> read(16 * 16 * 4, 7);
    ASSERT_TRUE(m_Device->CaptureScreenshot(0, 0, 16, 16, read.data()));
    m_Device->ResolveColorSurface(msaa, resolved);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const std::vector<uint8_t> pixels = ReadTexture(resolvedTexture, 16);
    EXPECT_EQ(pixels[0], 255) << "inside the triangle";
    EXPECT_EQ(pixels[size_t(16 * 16 * 4 - 4)], 0) << "outside it";
    int partial = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        partial += pixels[i] > 20 && pixels[i] < 235;
    EXPECT_GT(partial, 4) << "the diagonal edge is smoothed by the samples";
    EXPECT_EQ(read, pixels);
    for (RenderSurfaceHandle* s : {&msaa, &depth, &resolved})
        m_Device->DestroyRenderSurface(*s);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A resolve blits between the two surfaces' framebuffers and then binds the current set's framebuffer again, whatever
// was bound at the call; it asks nothing of the surfaces' kinds (GL ignores a blit without colour).
TEST_F(Gles3DeviceTest, AResolveBindsTheCurrentSetAgain) {
    ASSERT_GE(GetDeviceCaps().maxSamples, 4);
    RenderSurfaceHandle msaa = m_Device->CreateRenderColorSurface(TextureID(9141), 8, 8, 4, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle msaaDepth = m_Device->CreateRenderDepthSurface(TextureID(), 8, 8, 4, kTexDim2D, 2, 0);
    RenderSurfaceHandle resolved = m_Device->CreateRenderColorSurface(TextureID(9142), 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle other = m_Device->CreateRenderColorSurface(TextureID(9143), 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
    const float green[4] = {0, 1, 0, 1};
    m_Device->SetRenderTargets(1, &msaa, msaaDepth, 0, -1);
    m_Device->SetViewport(0, 0, 8, 8);
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, green, 1.0f, 0);
    m_Device->SetRenderTargets(1, &other, depth, 0, -1);
    const GLint current = BoundFramebuffer();
    GLuint stray = 0;
    glGenFramebuffers(1, &stray);
    glBindFramebuffer(GL_FRAMEBUFFER, stray); // bound behind the device's back
    LogCapture log;
    m_Device->ResolveColorSurface(msaa, resolved);
    EXPECT_EQ(BoundFramebuffer(), current);
    EXPECT_EQ(ReadTexture(TextureID(9142), 8)[1], 255);
    EXPECT_TRUE(log.Entries().empty()) << log.Text();
    // A depth surface as the source: the GL ES 2 device's warning is not given (the framebuffer cache reports the
    // colour-less framebuffer; GL ignores the blit).
    m_Device->ResolveColorSurface(msaaDepth, resolved);
    glGetError();
    EXPECT_FALSE(log.Contains("RenderTexture: Resolving non-color surfaces."));
    EXPECT_EQ(BoundFramebuffer(), current);
    glDeleteFramebuffers(1, &stray);
    LogCapture quiet;
    for (RenderSurfaceHandle* s : {&msaa, &msaaDepth, &resolved, &other, &depth})
        m_Device->DestroyRenderSurface(*s);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A mip-mapped render texture samples what was rendered into it: its chain is made at creation when rendering will
// not make it (no automatic mips), else when rendering leaves it. Without a chain GL ES 3 samples black.
TEST_F(Gles3DeviceTest, AMipMappedRenderTextureSamplesWhatWasRendered) {
    static const char* kVertex = "#version 300 es\nlayout(location = 0) in vec2 p;\n"
                                 "void main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
    static const char* kFragment = "#version 300 es\nprecision mediump float;\nuniform sampler2D t;\n"
                                   "out vec4 o;\nvoid main() { o = texelFetch(t, ivec2(0), 0); }\n";
    const GLuint program = LinkGles3Program(kVertex, kFragment);
    for (const uint32_t flags : {uint32_t(kSurfaceMipMapped), uint32_t(kSurfaceMipMapped | kSurfaceAutoMipMaps)}) {
        SCOPED_TRACE(flags);
        const TextureID texture(9151);
        RenderSurfaceHandle mipped = m_Device->CreateRenderColorSurface(texture, 8, 8, 1, 0, kTexDim2D, 0, flags);
        RenderSurfaceHandle target = m_Device->CreateRenderColorSurface(TextureID(9152), 8, 8, 1, 0, kTexDim2D, 0, 0);
        RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
        const float red[4] = {1, 0, 0, 1}, black[4] = {0, 0, 0, 1};
        m_Device->SetRenderTargets(1, &mipped, depth, 0, -1);
        m_Device->SetViewport(0, 0, 8, 8);
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, red, 1.0f, 0);
        m_Device->SetRenderTargets(1, &target, depth, 0, -1);
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, black, 1.0f, 0);
        m_Device->SetTextureParams(texture, kTexDim2D, 1, 1, 1, true, 0); // filtered through the mips
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, GetTextureNameGLES(texture));
        glUniform1i(glGetUniformLocation(program, "t"), 0);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        const float quad[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glDisableVertexAttribArray(0);
        glUseProgram(0);
        m_Device->InvalidateState();
        uint8_t pixel[4] = {};
        glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ(pixel[0], 255);
        LogCapture quiet;
        for (RenderSurfaceHandle* s : {&mipped, &target, &depth})
            m_Device->DestroyRenderSurface(*s);
    }
    glDeleteProgram(program);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Reading 8-bit pixels from a half-float target is refused with its error (the destination is left as it was), and
// a grab into a multisampled surface, which has no texture here, is refused with its own.
TEST_F(Gles3DeviceTest, ScreenReadsRefuseWideTargetsAndGrabsRefuseMultisampledSurfaces) {
    RenderSurfaceHandle half =
        m_Device->CreateRenderColorSurface(TextureID(9131), 8, 8, 1, 0, kTexDim2D, kSurfaceFormatARGBHalf, 0);
    if (!half.IsValid())
        GTEST_SKIP() << "no half-float render targets here";
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
    m_Device->SetRenderTargets(1, &half, depth, 0, -1);
    std::vector<uint8_t> read(8 * 8 * 4, 7);
    {
        LogCapture log;
        EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, 8, 8, read.data()));
        std::vector<uint8_t> image(8 * 8 * 4, 7);
        ImageReference reference(8, 8, 32, kTexFormatRGBA32, image.data());
        EXPECT_FALSE(m_Device->ReadbackImage(reference, 0, 0, 8, 8, 0, 0));
        EXPECT_EQ(log.Entries().size(), 2u);
        EXPECT_TRUE(log.Contains("Active FBO is not compatible with screenshots"));
    }
    EXPECT_EQ(read, std::vector<uint8_t>(8 * 8 * 4, 7));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    RenderSurfaceHandle plain = m_Device->CreateRenderColorSurface(TextureID(9132), 8, 8, 1, 0, kTexDim2D, 0, 0);
    m_Device->SetRenderTargets(1, &plain, depth, 0, -1);
    EXPECT_TRUE(m_Device->CaptureScreenshot(0, 0, 8, 8, read.data()));

    RenderSurfaceHandle msaa = m_Device->CreateRenderColorSurface(TextureID(9133), 8, 8, 4, 0, kTexDim2D, 0, 0);
    {
        LogCapture log;
        m_Device->GrabIntoRenderTexture(msaa, RenderSurfaceHandle(), 0, 0, 8, 8);
        EXPECT_TRUE(log.Contains("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported"));
    }
    LogCapture quiet; // destroying the active target says so
    for (RenderSurfaceHandle* s : {&half, &depth, &plain, &msaa})
        m_Device->DestroyRenderSurface(*s);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A depth-only target: a depth texture with no colour storage (complete, nothing drawn to colour) whose values are
// there afterwards: a draw behind them is hidden, one in front shows.
TEST_F(Gles3DeviceTest, DepthOnlyTargetKeepsItsDepthForLaterDraws) {
    const TextureID depthTexture(9131), colorTexture(9132);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(depthTexture, 8, 8, 1, kTexDim2D, 2, 0);
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(colorTexture, 8, 8, 1, 0, kTexDim2D, 0, 0);
    ASSERT_EQ(RenderSurfaceGLES30::FromHandle(depth)->type, kSurfaceGLES30Texture2D);
    const RenderSurfaceHandle none;
    m_Device->SetRenderTargets(1, &none, depth, 0, -1);
    m_Device->SetViewport(0, 0, 8, 8);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kGfxClearDepth, black, 0.25f, 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE), GLint(GL_NONE));
    EXPECT_EQ(Attached(GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              GLint(GetTextureNameGLES(depthTexture)));
    EXPECT_EQ(Attached(GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              GLint(GetTextureNameGLES(depthTexture)))
        << "24-bit depth is packed with stencil";

    m_Device->SetRenderTargets(1, &color, depth, 0, -1);
    m_Device->Clear(kGfxClearColor, black, 1.0f, 0);
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    DrawFlat({-1, -1, 1, -1, -1, 1, 1, -1, 1, 1, -1, 1}, 0.0f, red, true);   // window depth 0.5: hidden
    DrawFlat({-1, -1, 0, -1, -1, 1, 0, -1, 0, 1, -1, 1}, -0.8f, green, true); // 0.1, left half: in front
    const std::vector<uint8_t> pixels = ReadTexture(colorTexture, 8);
    EXPECT_EQ(pixels[1], 255) << "left: in front of the stored depth";
    EXPECT_EQ(pixels[size_t(7 * 4)], 0) << "right: hidden behind it";
    EXPECT_EQ(pixels[size_t(7 * 4 + 1)], 0);
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

namespace {
std::vector<std::vector<GLenum>> g_DeviceInvalidations;
void CountingDeviceInvalidate(GLenum target, GLsizei count, const GLenum* list) {
    g_DeviceInvalidations.emplace_back(list, list + count);
    glInvalidateFramebuffer(target, count, list);
}
} // namespace

// Discarding the bound target invalidates it at once; discarding another waits for the next bind that holds it,
// and only that bind.
TEST_F(Gles3DeviceTest, DiscardInvalidatesTheBoundTargetNowAndOthersAtTheirNextBind) {
    RenderSurfaceHandle a = m_Device->CreateRenderColorSurface(TextureID(9141), 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle b = m_Device->CreateRenderColorSurface(TextureID(9142), 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
    const float black[4] = {0, 0, 0, 1};
    auto bindAndClear = [&](RenderSurfaceHandle& color) {
        m_Device->SetRenderTargets(1, &color, depth, 0, -1);
        m_Device->Clear(kGfxClearColor, black, 1.0f, 0);
    };
    bindAndClear(a);
    GetGlesFunctions().InvalidateFramebuffer = &CountingDeviceInvalidate;
    g_DeviceInvalidations.clear();
    m_Device->DiscardContents(depth);
    ASSERT_EQ(g_DeviceInvalidations.size(), 1u);
    EXPECT_EQ(g_DeviceInvalidations[0], std::vector<GLenum>{GL_DEPTH_STENCIL_ATTACHMENT});
    m_Device->DiscardContents(b);
    EXPECT_EQ(g_DeviceInvalidations.size(), 1u) << "b is not bound: nothing yet";
    bindAndClear(b);
    ASSERT_EQ(g_DeviceInvalidations.size(), 2u);
    EXPECT_EQ(g_DeviceInvalidations[1], std::vector<GLenum>{GL_COLOR_ATTACHMENT0});
    bindAndClear(a);
    bindAndClear(b);
    EXPECT_EQ(g_DeviceInvalidations.size(), 2u) << "applied once";

    // A discard clears nothing, bound or not, now or at the next bind.
    static int clears = 0;
    clears = 0;
    GetGlesFunctions().Clear = [](GLbitfield mask) {
        ++clears;
        glClear(mask);
    };
    m_Device->DiscardContents(b);
    m_Device->DiscardContents(a);
    m_Device->SetRenderTargets(1, &a, depth, 0, -1);
    m_Device->SetRenderTargets(1, &b, depth, 0, -1);
    EXPECT_EQ(clears, 0);
    EXPECT_EQ(g_DeviceInvalidations.size(), 4u);
    // A bound surface without storage is invalidated like any other (nothing is attached there).
    RenderSurfaceHandle dummy =
        m_Device->CreateRenderColorSurface(TextureID(), 8, 8, 1, 0, kTexDim2D, 0, kSurfaceCreateNeverUsed);
    ASSERT_EQ(RenderSurfaceGLES30::FromHandle(dummy)->type, kSurfaceGLES30Dummy);
    m_Device->SetRenderTargets(1, &dummy, depth, 0, -1);
    m_Device->DiscardContents(dummy);
    ASSERT_EQ(g_DeviceInvalidations.size(), 5u);
    EXPECT_EQ(g_DeviceInvalidations[4], std::vector<GLenum>{GL_COLOR_ATTACHMENT0});
    EXPECT_FALSE(RenderSurfaceGLES30::FromHandle(dummy)->IsDiscardRequested());
    EXPECT_EQ(clears, 0);
    ResetGlesFunctions();
    for (RenderSurfaceHandle* s : {&a, &b, &depth, &dummy})
        m_Device->DestroyRenderSurface(*s);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// After a context loss the cached framebuffers are forgotten without deleting their (dead) names; the target binds
// again through a new one, even when it is the set requested before.
TEST_F(Gles3DeviceTest, AContextLossForgetsTheFramebuffersWithoutDeletingThem) {
    const TextureID texture(9151);
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(texture, 8, 8, 1, 0, kTexDim2D, 0, 0);
    const RenderSurfaceHandle none;
    const float red[4] = {1, 0, 0, 1};
    m_Device->SetRenderTargets(1, &color, none, 0, -1);
    m_Device->SetViewport(0, 0, 8, 8);
    m_Device->Clear(kGfxClearColor, red, 1.0f, 0);
    const GLint before = BoundFramebuffer();
    ASSERT_EQ(CachedFramebuffers(), 1u);
    m_Device->FlushDynamicState();
    EXPECT_EQ(CachedFramebuffers(), 0u);
    EXPECT_TRUE(glIsFramebuffer(GLuint(before))) << "forgotten, not deleted";
    m_Device->SetRenderTargets(1, &color, none, 0, -1); // the same set as before the loss
    m_Device->Clear(kGfxClearColor, red, 1.0f, 0);
    EXPECT_EQ(CachedFramebuffers(), 1u);
    EXPECT_NE(BoundFramebuffer(), before);
    EXPECT_EQ(ReadTexture(texture, 8)[0], 255);
    m_Device->DestroyRenderSurface(color);
    glDeleteFramebuffers(1, reinterpret_cast<const GLuint*>(&before));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The shell's buffers are host surfaces on GL ES 3: the back buffer over its renderbuffers is cleared when the frame
// starts, a recreated pair replaces the old records (keeping the texture ID; the old framebuffer goes), and releasing
// them leaves the shell's renderbuffers alone and the placeholders as back buffer.
TEST_F(Gles3DeviceTest, ShellBuffersAreHostSurfacesOfTheBackBuffer) {
    GLuint renderbuffers[4] = {};
    glGenRenderbuffers(4, renderbuffers);
    const int sizes[4] = {8, 8, 4, 4};
    for (int i = 0; i < 4; ++i) {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[i]);
        glRenderbufferStorage(GL_RENDERBUFFER, i % 2 == 0 ? GL_RGBA8 : GL_DEPTH24_STENCIL8, sizes[i], sizes[i]);
    }
    auto readRenderbuffer = [](GLuint renderbuffer, int size) {
        return ReadRenderbufferPixels(renderbuffer, size, size);
    };
    RenderSurfaceGLES* color =
        m_Device->CreateColorSurfaceFromPlatform(nullptr, 0, renderbuffers[0], 8, 8, true, 1, true);
    RenderSurfaceGLES* depth =
        m_Device->CreateDepthSurfaceFromPlatform(nullptr, 0, renderbuffers[1], 8, 8, true, 1, true);
    ASSERT_NE(RenderSurfaceGLES30::FromRecord(color), nullptr);
    EXPECT_EQ(RenderSurfaceGLES30::FromRecord(depth)->glFormat, GLenum(GL_DEPTH24_STENCIL8));
    const TextureID colorTexture = color->textureID;
    m_Device->SetBackBufferSurfaces(color, depth);
    // The pair's framebuffer is the default one, and the dummy back-buffer surfaces take its sizes.
    FramebufferGLES30* backBuffer = GetDefaultFramebufferGLES30();
    ASSERT_NE(backBuffer, nullptr);
    // The device keeps the same record as its own default framebuffer.
    auto& device30 = static_cast<GfxDeviceGLES30&>(*m_Device);
    EXPECT_EQ(device30.GetDefaultFramebuffer(), backBuffer);
    EXPECT_EQ(backBuffer->GetColor(0), RenderSurfaceGLES30::FromRecord(color));
    EXPECT_EQ(backBuffer->GetDepth(), RenderSurfaceGLES30::FromRecord(depth));
    EXPECT_EQ(GetDummyBackBufferColorSurfaceGLES30()->width, 8);
    EXPECT_EQ(GetDummyBackBufferDepthSurfaceGLES30()->height, 8);
    const std::vector<uint8_t> black{0, 0, 0, 255}, green{0, 255, 0, 255};
    auto pixel = [&](GLuint renderbuffer, int size) {
        const std::vector<uint8_t> pixels = readRenderbuffer(renderbuffer, size);
        return std::vector<uint8_t>(pixels.end() - 4, pixels.end());
    };
    m_Device->SetViewport(0, 0, 2, 2);
    m_Device->SetScissorRect(0, 0, 1, 1);
    m_Device->BeginFrame();
    EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME), GLint(renderbuffers[0]));
    EXPECT_EQ(Attached(GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME), GLint(renderbuffers[1]));
    // Cleared at once, whole (past the scissor) and black; the scissor and the viewport are what they were.
    EXPECT_EQ(pixel(renderbuffers[0], 8), black);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 2);
    m_Device->DisableScissor();
    m_Device->SetViewport(0, 0, 8, 8);
    const float greenColor[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor, greenColor, 1.0f, 0);
    // The frame's end lets the driver drop the back buffer's depth: one attachment, depth only.
    static std::vector<std::vector<GLenum>> invalidated;
    invalidated.clear();
    GetGlesFunctions().InvalidateFramebuffer = [](GLenum, GLsizei count, const GLenum* names) {
        invalidated.emplace_back(names, names + count);
    };
    m_Device->EndFrame();
    ResetGlesFunctions();
    EXPECT_EQ(invalidated, (std::vector<std::vector<GLenum>>{{GL_DEPTH_ATTACHMENT}}));
    EXPECT_EQ(pixel(renderbuffers[0], 8), green);
    EXPECT_EQ(CachedFramebuffers(), 1u);
    // A discard asked of the back buffer while another target is bound takes effect when the back buffer (the
    // default framebuffer) is bound again, once.
    {
        RenderSurfaceHandle other = m_Device->CreateRenderColorSurface(TextureID(9151), 8, 8, 1, 0, kTexDim2D, 0, 0);
        RenderSurfaceHandle backColor = m_Device->GetBackBufferColorSurface();
        RenderSurfaceHandle backDepth = m_Device->GetBackBufferDepthSurface();
        m_Device->SetRenderTargets(1, &other, RenderSurfaceHandle(), 0, -1);
        m_Device->DiscardContents(backColor);
        invalidated.clear();
        GetGlesFunctions().InvalidateFramebuffer = [](GLenum, GLsizei count, const GLenum* names) {
            invalidated.emplace_back(names, names + count);
        };
        m_Device->SetRenderTargets(1, &backColor, backDepth, 0, -1);
        m_Device->Clear(kGfxClearColor, greenColor, 1.0f, 0);
        m_Device->SetRenderTargets(1, &other, RenderSurfaceHandle(), 0, -1);
        m_Device->SetRenderTargets(1, &backColor, backDepth, 0, -1);
        m_Device->Clear(kGfxClearColor, greenColor, 1.0f, 0);
        ResetGlesFunctions();
        EXPECT_EQ(invalidated, (std::vector<std::vector<GLenum>>{{GL_COLOR_ATTACHMENT0}}));
        EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME), GLint(renderbuffers[0]));
        m_Device->DestroyRenderSurface(other);
    }

    RenderSurfaceGLES* newColor =
        m_Device->CreateColorSurfaceFromPlatform(color, 0, renderbuffers[2], 4, 4, true, 1, true);
    RenderSurfaceGLES* newDepth =
        m_Device->CreateDepthSurfaceFromPlatform(depth, 0, renderbuffers[3], 4, 4, true, 1, true);
    EXPECT_EQ(newColor->textureID, colorTexture);
    EXPECT_EQ(m_Device->GetBackBufferColor(), newColor);
    EXPECT_EQ(CachedFramebuffers(), 1u) << "no framebuffer of the old records is left";
    ASSERT_NE(GetDefaultFramebufferGLES30(), nullptr);
    EXPECT_EQ(GetDefaultFramebufferGLES30()->GetColor(0), RenderSurfaceGLES30::FromRecord(newColor));
    EXPECT_EQ(device30.GetDefaultFramebuffer(), GetDefaultFramebufferGLES30());
    EXPECT_EQ(GetDummyBackBufferColorSurfaceGLES30()->width, 4);
    m_Device->BeginFrame();
    m_Device->EndFrame();
    EXPECT_EQ(pixel(renderbuffers[2], 4), black);
    EXPECT_EQ(pixel(renderbuffers[0], 8), green) << "the old buffer is not drawn into any more";

    m_Device->DeletePlatformSurface(newColor);
    m_Device->DeletePlatformSurface(newDepth);
    EXPECT_EQ(CachedFramebuffers(), 0u);
    EXPECT_EQ(GetDefaultFramebufferGLES30(), nullptr);
    EXPECT_EQ(device30.GetDefaultFramebuffer(), nullptr);
    const RenderTargetStateGLES& t = m_Device->GetRenderTargetStateForTest();
    EXPECT_EQ(t.backColor, t.placeholderColor);
    for (GLuint renderbuffer : renderbuffers)
        EXPECT_TRUE(glIsRenderbuffer(renderbuffer)) << "the shell's renderbuffers are the shell's to delete";
    glDeleteRenderbuffers(4, renderbuffers);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // A shell that gives no buffer gets a renderbuffer made for the surface, which goes with it.
    RenderSurfaceGLES* made = m_Device->CreateDepthSurfaceFromPlatform(nullptr, 0, 0, 4, 4, true, 1, true);
    RenderSurfaceGLES30* madeSurface = RenderSurfaceGLES30::FromRecord(made);
    ASSERT_NE(madeSurface, nullptr);
    EXPECT_EQ(madeSurface->type, int(kSurfaceGLES30Renderbuffer));
    const GLuint own = madeSurface->renderbuffer;
    EXPECT_TRUE(glIsRenderbuffer(own));
    m_Device->DeletePlatformSurface(made);
    EXPECT_FALSE(glIsRenderbuffer(own));
}

TEST_F(Gles3DeviceTest, GpuSkinningInfoIsTransformFeedbackOnGles3) {
    GPUSkinningInfo* info = m_Device->CreateGPUSkinningInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetBonesPerVertex(), 4);
    m_Device->DeleteGPUSkinningInfo(info);
}

// BGRA pixels must arrive as the colours they describe, whatever the driver takes for the format.
TEST_F(Gles3DeviceTest, Bgra32UploadsAsItsColours) {
    const uint8_t bgra[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40};
    const TextureID texture(9102);
    LogCapture log;
    m_Device->UploadTexture2D(texture, kTexDim2D, bgra, sizeof(bgra), 2, 2, kTexFormatBGRA32, 1, 0, 0, 0, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << log.Text();
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetTextureNameGLES(texture), 0);
    uint8_t rgba[16] = {};
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        const uint8_t expected[16] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 30, 20, 10, 40};
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(rgba[i], expected[i]) << i;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    m_Device->DeleteTexture(texture);
}

// Recovery from an invalid state: only when the shell reports a new context is everything made again, textures
// first, then shaders, then render textures; a shell that cannot tell gets false and nothing is touched.
TEST_F(Gles3DeviceTest, ANewContextAfterAnInvalidStateReloadsTexturesShadersAndRenderTexturesInOrder) {
    static std::vector<std::string> reloads;
    static bool newContext = false;
    static bool survived = true;
    reloads.clear();
    GfxDeviceShellHooks& hooks = GetGfxDeviceShellHooks();
    const GfxDeviceShellHooks savedHooks = hooks;
    GfxResourceReloaders& reloaders = GetGfxResourceReloaders();
    const GfxResourceReloaders savedReloaders = reloaders;
    // The framebuffer cache is forgotten before anything is made again: what follows binds and deletes no
    // framebuffer by a name that died with the old context.
    static GfxDeviceGLES30* device = nullptr;
    static size_t framebuffersAtReload = 0;
    device = &static_cast<GfxDeviceGLES30&>(*m_Device);
    reloaders.textures = [] {
        reloads.push_back("textures");
        framebuffersAtReload = device->GetFramebufferCacheForTest().GetFramebufferCount();
    };
    reloaders.shaders = [] { reloads.push_back("shaders"); };
    reloaders.renderTextures = [] { reloads.push_back("render textures"); };
    hooks.handleInvalidState = [](bool* reloadResources) {
        *reloadResources = newContext;
        return survived;
    };

    EXPECT_TRUE(m_Device->HandleInvalidState());
    EXPECT_TRUE(reloads.empty()) << "the context survived: nothing is made again";

    const TextureID texture(9102);
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(texture, 8, 8, 1, 0, kTexDim2D, 0, 0);
    const RenderSurfaceHandle none;
    const float red[4] = {1, 0, 0, 1};
    m_Device->SetRenderTargets(1, &color, none, 0, -1);
    m_Device->Clear(kGfxClearColor, red, 1.0f, 0);
    ASSERT_EQ(CachedFramebuffers(), 1u);
    const GLint framebuffer = BoundFramebuffer();
    newContext = true;
    survived = false;
    m_Device->SetViewport(0, 0, 3, 3);
    EXPECT_FALSE(m_Device->HandleInvalidState());
    EXPECT_TRUE(reloads.empty());
    EXPECT_EQ(CachedFramebuffers(), 1u);
    EXPECT_EQ(m_Device->GetCachedStateForTest().viewport[2], 3) << "the state cache is not forgotten either";
    survived = true;
    EXPECT_TRUE(m_Device->HandleInvalidState());
    EXPECT_EQ(reloads, (std::vector<std::string>{"textures", "shaders", "render textures"}));
    EXPECT_EQ(framebuffersAtReload, 0u);
    EXPECT_EQ(CachedFramebuffers(), 0u);
    EXPECT_EQ(m_Device->GetCachedStateForTest().viewport[2], 0);

    hooks = savedHooks;
    reloaders = savedReloaders;
    newContext = false;
    survived = true;
    m_Device->DestroyRenderSurface(color);
    glDeleteFramebuffers(1, reinterpret_cast<const GLuint*>(&framebuffer));
}

namespace {

int g_UniformBufferUploads = 0;
void (*g_DriverBufferData)(GLenum, GLsizeiptr, const void*, GLenum) = nullptr;
void CountingBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    if (target == GL_UNIFORM_BUFFER)
        ++g_UniformBufferUploads;
    g_DriverBufferData(target, size, data, usage);
}

std::vector<float> GlBufferFloats(GLuint name, int count) {
    glBindBuffer(GL_UNIFORM_BUFFER, name);
    const auto* mapped =
        static_cast<const float*>(glMapBufferRange(GL_UNIFORM_BUFFER, 0, count * 4, GL_MAP_READ_BIT));
    std::vector<float> out = mapped != nullptr ? std::vector<float>(mapped, mapped + count) : std::vector<float>();
    glUnmapBuffer(GL_UNIFORM_BUFFER);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    return out;
}

GLint BoundUniformBuffer(GLuint point) {
    GLint name = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, point, &name);
    return name;
}

} // namespace

// Per-object matrices of block members go into the block's shared buffer: uploaded and bound at the block's point
// after the draw's writes, and an unchanged matrix uploads nothing on the next draw. A fixed-function draw takes
// every binding point back and writes its own "_ffTransform" block.
TEST_F(Gles3DeviceTest, BlockMatricesReachTheirBufferOnlyWhenChanged) {
    ASSERT_TRUE(GetDeviceCaps().hasUniformBuffers);
    DrawingDevice drawing(*m_Device);
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> created(m_Device->CreateGpuProgram(kBlockProgram, output));
    ASSERT_TRUE(created != nullptr && created->IsSupported());
    const GpuProgramParameters& params = output.GetParameters();
    std::vector<uint8_t> values;
    params.PrepareValues(values, [](void*, int, int, float*) { return 0; }, nullptr);
    GpuProgram* programs[kShaderTypeCount] = {nullptr, created.get()};
    const GpuProgramParameters* paramList[kShaderTypeCount] = {nullptr, &params};
    const uint8_t* buffers[kShaderTypeCount] = {nullptr, values.data()};

    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float world[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1};
    m_Device->SetProjectionMatrix(Matrix4x4f());
    m_Device->SetViewMatrix(identity);
    m_Device->SetWorldMatrix(world);
    m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);

    GlesFunctions& gl = GetGlesFunctions();
    g_DriverBufferData = gl.BufferData;
    gl.BufferData = &CountingBufferData;
    g_UniformBufferUploads = 0;
    const GfxDevice::BuiltinSlotTable empty = m_Device->GetBuiltinSlotTable(kShaderVertex);
    m_Device->PrepareDrawState(0);
    // The drawn program's slot table is the applied one, for both stages it serves.
    EXPECT_EQ(m_Device->GetBuiltinSlotTable(kShaderVertex), &params.GetBuiltinObjectParam(0));
    EXPECT_EQ(m_Device->GetBuiltinSlotTable(kShaderFragment), &params.GetBuiltinObjectParam(0));
    const UniformBufferSetGLES30& set = m_Device->GetCachedStateForTest().uniformBuffers;
    ASSERT_EQ(set.keys.size(), 1u);
    const UniformBufferSetGLES30::Entry& block = set.entries[0];
    EXPECT_EQ(g_UniformBufferUploads, 1);
    EXPECT_FALSE(block.dirty);
    EXPECT_EQ(block.bindingPoint, 0);
    EXPECT_EQ(BoundUniformBuffer(0), GLint(block.name));
    EXPECT_EQ(GlBufferFloats(block.name, 16), std::vector<float>(world, world + 16));

    m_Device->PrepareDrawState(0);
    EXPECT_EQ(g_UniformBufferUploads, 1) << "the same matrix again uploads nothing";
    const float moved[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 8, 6, 7, 1};
    m_Device->SetWorldMatrix(moved);
    m_Device->PrepareDrawState(0);
    EXPECT_EQ(g_UniformBufferUploads, 2);
    EXPECT_EQ(GlBufferFloats(block.name, 16), std::vector<float>(moved, moved + 16));

    // Fixed function: no program active.
    GpuProgram* none[kShaderTypeCount] = {};
    const GpuProgramParameters* noParams[kShaderTypeCount] = {};
    const uint8_t* noValues[kShaderTypeCount] = {};
    m_Device->SetShadersThreadable(nullptr, none, noParams, noValues);
    m_Device->PrepareDrawState(0);
    gl.BufferData = g_DriverBufferData;
    // The generated program counts as a program: its table replaces the last one.
    EXPECT_NE(m_Device->GetBuiltinSlotTable(kShaderVertex), empty);
    EXPECT_NE(m_Device->GetBuiltinSlotTable(kShaderVertex), &params.GetBuiltinObjectParam(0));
    const uint32_t ffKey = BlockKey("_ffTransform", 64);
    const auto at = std::find(set.keys.begin(), set.keys.end(), ffKey);
    ASSERT_NE(at, set.keys.end()) << "the generated vertex text keeps its matrix in the \"_ffTransform\" block";
    const UniformBufferSetGLES30::Entry& ff = set.entries[size_t(at - set.keys.begin())];
    EXPECT_EQ(set.entries[0].bindingPoint, -1) << "a fixed-function draw takes the other programs' points back";
    EXPECT_EQ(ff.bindingPoint, 0);
    EXPECT_EQ(BoundUniformBuffer(0), GLint(ff.name));
    EXPECT_EQ(GlBufferFloats(ff.name, 16), std::vector<float>(moved, moved + 16));
}

// The device marks world, view and projection changes in the shared transform flags and clears the world and view
// bits once it has rebuilt the world-view product.
TEST_F(Gles3DeviceTest, TransformFlagsMarkChangesUntilWorldViewIsRebuilt) {
    using D = GfxThreadableDevice;
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float shifted[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1};
    m_Device->SetViewMatrix(identity);
    Matrix4x4f worldView;
    m_Device->GetWorldViewMatrix(worldView);
    EXPECT_EQ(m_Device->GetTransformFlags() & (D::kWorldChanged | D::kViewChanged), 0u);
    m_Device->SetWorldMatrix(shifted);
    EXPECT_EQ(m_Device->GetTransformFlags() & (D::kWorldChanged | D::kViewChanged), uint32_t(D::kWorldChanged));
    m_Device->GetWorldViewMatrix(worldView);
    EXPECT_FLOAT_EQ(worldView.GetPtr()[12], 2.0f);
    EXPECT_EQ(m_Device->GetTransformFlags() & (D::kWorldChanged | D::kViewChanged), 0u);
    m_Device->SetViewMatrix(shifted);
    EXPECT_EQ(m_Device->GetTransformFlags() & (D::kWorldChanged | D::kViewChanged),
              uint32_t(D::kWorldChanged | D::kViewChanged));
    m_Device->SetProjectionMatrix(Matrix4x4f());
    EXPECT_NE(m_Device->GetTransformFlags() & D::kProjectionChanged, 0u);
    m_Device->GetWorldViewMatrix(worldView);
    EXPECT_FLOAT_EQ(worldView.GetPtr()[12], 2.0f); // the view's shift, the world reset to identity
    EXPECT_EQ(m_Device->GetTransformFlags() & (D::kWorldChanged | D::kViewChanged), 0u);
}

// A 3x3 normal matrix inside a block keeps the block's 16-byte column stride, so the shader reads the columns the
// draw computed (nine packed floats would shift the second and third columns).
TEST_F(Gles3DeviceTest, ANormalMatrixInABlockKeepsTheColumnStride) {
    static const char kNormalProgram[] = "!!GLES3\n#version 300 es\n"
                                         "#ifdef VERTEX\n"
                                         "uniform TestNormal { highp mat3 _glesNormalMatrix; };\n"
                                         "in highp vec4 _glesVertex;\n"
                                         "out highp vec3 n;\n"
                                         "void main() { n = _glesNormalMatrix * vec3(1.0); gl_Position = _glesVertex; }\n"
                                         "#endif\n"
                                         "#ifdef FRAGMENT\n"
                                         "in highp vec3 n;\n"
                                         "out lowp vec4 color;\n"
                                         "void main() { color = vec4(n, 1.0); }\n"
                                         "#endif\n";
    DrawingDevice drawing(*m_Device);
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> created(m_Device->CreateGpuProgram(kNormalProgram, output));
    ASSERT_TRUE(created != nullptr && created->IsSupported());
    const GpuProgramParameters& params = output.GetParameters();
    std::vector<uint8_t> values;
    params.PrepareValues(values, [](void*, int, int, float*) { return 0; }, nullptr);
    GpuProgram* programs[kShaderTypeCount] = {nullptr, created.get()};
    const GpuProgramParameters* paramList[kShaderTypeCount] = {nullptr, &params};
    const uint8_t* buffers[kShaderTypeCount] = {nullptr, values.data()};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float world[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
    m_Device->SetViewMatrix(identity);
    m_Device->SetWorldMatrix(world);
    m_Device->SetShadersThreadable(nullptr, programs, paramList, buffers);
    m_Device->PrepareDrawState(0);
    const UniformBufferSetGLES30& set = m_Device->GetCachedStateForTest().uniformBuffers;
    ASSERT_EQ(set.keys.size(), 1u);
    const std::vector<float> got = GlBufferFloats(set.entries[0].name, 11);
    EXPECT_EQ(got, (std::vector<float>{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9}));
}

// The transform-feedback skinning makes its programs current through the device's program shadow: the program a
// draw had in use before a skinning program was linked is made current again at the next draw.
TEST_F(Gles3DeviceTest, SkinningProgramsGoThroughTheProgramInUseShadow) {
    DrawingDevice drawing(*m_Device);
    GpuProgramCreateInfo info;
    std::unique_ptr<GpuProgram> program(m_Device->CreateGpuProgram(kBlockProgram, info));
    ASSERT_TRUE(program != nullptr && program->IsSupported());
    const GLint glsl = GLint(static_cast<GlslGpuProgramGLES*>(program.get())->GetGLProgram());
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    programs[kShaderVertex] = program.get();
    params[kShaderVertex] = &info.GetParameters();
    auto draw = [&] {
        m_Device->SetShadersThreadable(nullptr, programs, params, values);
        m_Device->PrepareDrawState(0);
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        return current;
    };
    ASSERT_EQ(draw(), glsl);

    // The texture method makes its program current when it links it (to set the bone sampler's unit).
    DeviceCaps& caps = GetDeviceCaps();
    caps.maxVertexUniformComponents = 64;
    caps.maxUniformBlockSize = 16384;
    caps.maxTextureSize = 2048;
    caps.uniformBufferSkinning = false;
    GPUSkinningInfo* skin = m_Device->CreateGPUSkinningInfo();
    ASSERT_NE(skin, nullptr);
    skin->SetVertexCount(1);
    skin->SetChannelMask(1u);
    skin->SetStride(12);
    skin->SetBonesPerVertex(1);
    const float vertex[3] = {1, 2, 3};
    const int32_t bone = 0;
    const Matrix4x4f pose;
    m_Device->UpdateSkinSourceData(skin, vertex, &bone, true);
    m_Device->UpdateSkinBonePoses(skin, 1, &pose);
    ASSERT_EQ(static_cast<TransformFeedbackSkinningInfo*>(skin)->GetMethodKind(), kTFMethodTexture);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_NE(current, glsl);
    EXPECT_EQ(draw(), glsl) << "the draw's program is made current again";

    m_Device->DeleteGPUSkinningInfo(skin);
    ReleaseTransformFeedbackPrograms();
    SetActiveProgramGLES30(0);
}

// GL ES 3 immediate mode: 412-byte vertices with every unit the device has; a list of 2048 bytes or more goes
// through a pooled vertex buffer that is marked used and returned, smaller lists are drawn from the list itself; quads
// index a pooled buffer of 512 quads that is kept. Both draw their colour.
TEST_F(Gles3DeviceTest, ImmediateListsUsePooledBuffersAndAllUnits) {
    const TextureID texture(9161);
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(texture, 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
    m_Device->SetRenderTargets(1, &color, depth, 0, -1);
    m_Device->SetViewport(0, 0, 8, 8);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m_Device->SetWorldMatrix(identity);
    m_Device->SetViewMatrix(identity);
    m_Device->SetProjectionMatrix(Matrix4x4f());
    m_Device->SetVertexColorsPresentGLES(true);
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, black, 1.0f, 0);
    // No texture stages: vertex colours only.
    TextureCombinersHandle* untextured = m_Device->CreateTextureCombiners(0, nullptr, nullptr, false, false);
    m_Device->SetTextureCombiners(untextured, nullptr);
    GetDeviceCaps().maxTextureCoords = 12;
    const ImmediateBufferGLES& im = m_Device->GetCachedStateForTest().immediate;
    EXPECT_EQ(im.stride, 412u);
    m_Device->ImmediateTexCoordAll(0.5f, 0.25f, 1.0f);
    EXPECT_EQ(im.current.texCoords[7][1], 0.25f);
    EXPECT_EQ(im.current.texCoords[8][1], 0.0f) << "the eight units are set, whatever the device has";

    DataBufferPoolGLES30& pool = GetDataBufferPoolGLES30();
    auto drawQuads = [&](int quads, const float rgba[4]) {
        m_Device->ImmediateBegin(kPrimitiveQuads);
        m_Device->ImmediateColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int q = 0; q < quads; ++q)
            for (const auto& c : corners)
                m_Device->ImmediateVertex(c[0], c[1], 0);
        EXPECT_EQ(im.list.size(), size_t(quads) * 16 * 412 / 4);
        m_Device->ImmediateEnd();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    };
    const float red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
    const size_t pending = pool.GetPendingCount();
    drawQuads(1, red); // 1648 bytes: client memory
    EXPECT_EQ(pool.GetPendingCount(), pending);
    ASSERT_NE(im.quadIndexData, nullptr);
    EXPECT_EQ(im.quadIndexData->GetSize(), 6144u);
    EXPECT_EQ(im.quadIndexData->GetBindingClass(), 3);
    EXPECT_EQ(ReadTexture(texture, 8)[0], 255);
    const DataBufferGLES30* indices = im.quadIndexData;
    drawQuads(2, blue); // 3296 bytes: a pooled buffer, used this frame, so it waits in the pool
    EXPECT_EQ(pool.GetPendingCount(), pending + 1);
    EXPECT_EQ(im.quadIndexData, indices) << "kept";
    EXPECT_EQ(im.quadIndexData->GetUsedFrame(), pool.GetFrame());
    const std::vector<uint8_t> pixels = ReadTexture(texture, 8);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[2], 255);
    m_Device->InvalidateState();
    EXPECT_EQ(im.quadIndexData, nullptr) << "given back to the pool";
    m_Device->DeleteTextureCombiners(untextured);
    LogCapture quiet;
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
}

// Screen reads of a set read its first colour surface present (through its own read buffer), whichever index it
// has; a set without colour has nothing to read. The active-surface query answers per index, and null before any
// set was current.
TEST_F(Gles3DeviceTest, ScreenReadsTakeTheSetsFirstColourSurface) {
    EXPECT_FALSE(m_Device->GetActiveRenderColorSurface(0).IsValid()) << "no set is current yet";
    EXPECT_FALSE(m_Device->GetActiveRenderDepthSurface().IsValid());
    m_Device->BeginFrame();
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), m_Device->GetBackBufferColorSurface());
    EXPECT_EQ(m_Device->GetActiveRenderDepthSurface(), m_Device->GetBackBufferDepthSurface());
    m_Device->EndFrame();
    RenderSurfaceHandle b = m_Device->CreateRenderColorSurface(TextureID(9171), 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
    m_Device->SetRenderTargets(1, &b, depth, 0, -1);
    m_Device->SetViewport(0, 0, 8, 8);
    const float green[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, green, 1.0f, 0);

    const RenderSurfaceHandle pair[2] = {RenderSurfaceHandle(), b};
    m_Device->SetRenderTargets(2, pair, depth, 0, -1);
    EXPECT_EQ(static_cast<GfxDeviceGLES30&>(*m_Device).FirstColorSurfaceIndex(
                  m_Device->GetRenderTargetStateForTest().requested),
              1);
    EXPECT_FALSE(m_Device->GetActiveRenderColorSurface(0).IsValid()) << "an empty slot";
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(1), b);
    EXPECT_FALSE(m_Device->GetActiveRenderColorSurface(2).IsValid());
    EXPECT_EQ(m_Device->GetActiveRenderDepthSurface(), depth);
    m_Device->SetRenderTargets(2, pair, RenderSurfaceHandle(), 0, -1);
    EXPECT_FALSE(m_Device->GetActiveRenderDepthSurface().IsValid()) << "a set without depth";
    m_Device->SetRenderTargets(2, pair, depth, 0, -1);
    std::vector<uint8_t> read(8 * 8 * 4, 7);
    ASSERT_TRUE(m_Device->CaptureScreenshot(0, 0, 8, 8, read.data()));
    EXPECT_EQ(read[0], 0);
    EXPECT_EQ(read[1], 255);
    // Into an RGB24 image at (1, 0): converted from the same read.
    std::vector<uint8_t> rgb(size_t(10 * 3 * 8), 9);
    ImageReference image(10, 8, 30, kTexFormatRGB24, rgb.data());
    ASSERT_TRUE(m_Device->ReadbackImage(image, 0, 0, 8, 8, 1, 0));
    EXPECT_EQ(rgb[0], 9) << "left of the rectangle: untouched";
    EXPECT_EQ(rgb[3], 0);
    EXPECT_EQ(rgb[4], 255);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const RenderSurfaceHandle none;
    m_Device->SetRenderTargets(1, &none, depth, 0, -1);
    {
        LogCapture log;
        EXPECT_FALSE(m_Device->CaptureScreenshot(0, 0, 8, 8, read.data()));
        EXPECT_TRUE(log.Contains("Active FBO is not compatible with screenshots"));
    }
    LogCapture quiet;
    m_Device->DestroyRenderSurface(b);
    m_Device->DestroyRenderSurface(depth);
}

// The depth of the current target is copied into another depth surface: a draw behind that depth is hidden there.
TEST_F(Gles3DeviceTest, ResolveDepthIntoTextureCopiesTheCurrentDepth) {
    const TextureID colorTexture(9181);
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(colorTexture, 8, 8, 1, 0, kTexDim2D, 0, 0);
    // Depth blits need the same depth format on both sides: two depth textures.
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(9183), 8, 8, 1, kTexDim2D, 2, 0);
    RenderSurfaceHandle copy = m_Device->CreateRenderDepthSurface(TextureID(9182), 8, 8, 1, kTexDim2D, 2, 0);
    const float black[4] = {0, 0, 0, 1};
    m_Device->SetRenderTargets(1, &color, copy, 0, -1);
    m_Device->SetViewport(0, 0, 8, 8);
    m_Device->Clear(kGfxClearDepth, black, 1.0f, 0); // far: nothing would be hidden
    m_Device->SetRenderTargets(1, &color, depth, 0, -1);
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, black, 0.25f, 0);
    m_Device->ResolveDepthIntoTexture(color, copy);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const GLint current = BoundFramebuffer();
    EXPECT_NE(current, 0) << "the current set is bound again";

    m_Device->SetRenderTargets(1, &color, copy, 0, -1);
    m_Device->Clear(kGfxClearColor, black, 1.0f, 0);
    const float red[4] = {1, 0, 0, 1};
    const float green[4] = {0, 1, 0, 1};
    DrawFlat({-1, -1, 1, -1, -1, 1, 1, -1, 1, 1, -1, 1}, 0.0f, red, true);   // window depth 0.5: behind 0.25
    DrawFlat({-1, -1, 0, -1, -1, 1, 0, -1, 0, 1, -1, 1}, -0.8f, green, true); // 0.1, left half: in front
    const std::vector<uint8_t> pixels = ReadTexture(colorTexture, 8);
    EXPECT_EQ(pixels[1], 255) << "left: in front of the copied depth";
    EXPECT_EQ(pixels[size_t(7 * 4)], 0) << "right: hidden behind it";
    LogCapture quiet;
    for (RenderSurfaceHandle* s : {&color, &depth, &copy})
        m_Device->DestroyRenderSurface(*s);
}

// GL ES 3 binds a target when it is set, not at the next draw; setting the current target again binds and counts
// nothing.
TEST_F(Gles3DeviceTest, SetRenderTargetsBindsAtOnceAndCountsOnlyChanges) {
    RenderSurfaceHandle a = m_Device->CreateRenderColorSurface(TextureID(9191), 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle b = m_Device->CreateRenderColorSurface(TextureID(9192), 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
    const RenderTargetStateGLES& t = m_Device->GetRenderTargetStateForTest();
    m_Device->SetRenderTargets(1, &a, depth, 0, -1);
    const GLint first = BoundFramebuffer();
    EXPECT_NE(first, 0);
    EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              GLint(GetTextureNameGLES(TextureID(9191))));
    EXPECT_TRUE(t.isApplied);
    const long long changes = t.changeCount;
    m_Device->SetRenderTargets(1, &a, depth, 0, -1);
    EXPECT_EQ(t.changeCount, changes) << "the current set again";
    m_Device->SetRenderTargets(1, &b, depth, 0, -1);
    EXPECT_EQ(t.changeCount, changes + 1);
    EXPECT_NE(BoundFramebuffer(), first) << "bound without a draw";
    EXPECT_EQ(Attached(GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME),
              GLint(GetTextureNameGLES(TextureID(9192))));
    RenderSurfaceHandle back[2] = {m_Device->GetBackBufferColorSurface(), m_Device->GetBackBufferColorSurface()};
    const RenderSurfaceHandle backDepth = m_Device->GetBackBufferDepthSurface();
    m_Device->SetRenderTargets(1, back, backDepth, 0, -1);
    EXPECT_EQ(t.changeCount, changes + 2);
    const GLint backName = BoundFramebuffer();
    // Colour 0 and depth make the back buffer, whatever the count or face: already current, nothing changes.
    m_Device->SetRenderTargets(2, back, backDepth, 0, 3);
    m_Device->SetRenderTargets(1, back, backDepth, 0, 5);
    EXPECT_EQ(t.changeCount, changes + 2);
    EXPECT_EQ(BoundFramebuffer(), backName);
    EXPECT_TRUE(t.applied == t.backBufferSet);
    // To a render texture and back: two changes.
    m_Device->SetRenderTargets(1, &a, depth, 0, -1);
    m_Device->SetRenderTargets(2, back, backDepth, 0, 1);
    EXPECT_EQ(t.changeCount, changes + 4);
    EXPECT_TRUE(t.applied == t.backBufferSet);
    EXPECT_EQ(BoundFramebuffer(), backName);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    for (RenderSurfaceHandle* s : {&a, &b, &depth})
        m_Device->DestroyRenderSurface(*s);
}

namespace {
int g_Gles3Finishes = 0;
int g_Gles3GeneratedTextures = 0;
void CountingGles3Finish() {
    ++g_Gles3Finishes;
    glFinish();
}
void CountingGles3GenTextures(GLsizei n, GLuint* names) {
    g_Gles3GeneratedTextures += n;
    glGenTextures(n, names);
}
} // namespace

// GL ES 3 textures: re-uploads never finish first; a 3D texture gets its parameters on its own target; a dimension
// without a GL target binds nothing; on the emulator a deletion generates one unused name.
TEST_F(Gles3DeviceTest, TextureUploadsParametersAndDeletionFollowTheGles3Rules) {
    GetDeviceCaps().finishBeforeTextureReupload = true;
    GetGlesFunctions().Finish = &CountingGles3Finish;
    g_Gles3Finishes = 0;
    const TextureID plane(9201), volume(9202);
    std::vector<uint8_t> texels(4 * 4 * 4 * 4, 100);
    m_Device->UploadTexture2D(plane, kTexDim2D, texels.data(), 64, 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    m_Device->UploadTexture2D(plane, kTexDim2D, texels.data(), 64, 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    OutsideAllocation record{};
    const void* key = reinterpret_cast<const void*>(uintptr_t(uint32_t(plane.m_ID)));
    ASSERT_TRUE(FindRegisteredAllocation(key, record));
    const size_t full = record.size;
    m_Device->UploadTextureSubData2D(plane, texels.data(), 16, 0, 0, 0, 2, 2, kTexFormatRGBA32, 0);
    ASSERT_TRUE(FindRegisteredAllocation(key, record)) << "a sub-rectangle upload changes no memory record";
    EXPECT_EQ(record.size, full);
    EXPECT_EQ(g_Gles3Finishes, 0);
    GetGlesFunctions().Finish = &glFinish;
    ClearTextureReuploadFinishMarkGLES();

    m_Device->UploadTexture3D(volume, texels.data(), int(texels.size()), 4, 4, 4, kTexFormatRGBA32, 1, 0);
    m_Device->SetTextureParams(volume, kTexDim3D, 0, 1, 1, false, 0);
    GLint mag = 0, wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, &mag);
    glGetTexParameteriv(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(mag, GLint(GL_NEAREST));
    EXPECT_EQ(wrap, GLint(GL_CLAMP_TO_EDGE));

    m_Device->InvalidateState();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_Device->SetTexture(kShaderFragment, 0, 0, plane, kTexDimNone, std::numeric_limits<float>::infinity());
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << "dimension 0 has no GL target";
    m_Device->SetTexture(kShaderFragment, 0, 0, plane, kTexDim2D, std::numeric_limits<float>::infinity());
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, GLint(GetTextureNameGLES(plane))) << "and left nothing in the unit cache to skip this bind";

    GetDeviceCaps().isMaliEmulator = true;
    GetGlesFunctions().GenTextures = &CountingGles3GenTextures;
    g_Gles3GeneratedTextures = 0;
    m_Device->DeleteTexture(plane);
    EXPECT_EQ(g_Gles3GeneratedTextures, 1);
    GetDeviceCaps().isMaliEmulator = false;
    m_Device->DeleteTexture(volume);
    EXPECT_EQ(g_Gles3GeneratedTextures, 1);
    GetGlesFunctions().GenTextures = &glGenTextures;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A grab from a render-texture set copies the set's first colour surface present, whatever its index, by a blit
// into the destination's framebuffer: into a 2D texture surface and into a cube surface (its first face), from an
// offset rectangle too.
TEST_F(Gles3DeviceTest, GrabsBlitTheSetsFirstColourSurfaceIntoTheDestination) {
    const TextureID sourceTexture(9211), planeTexture(9212), cubeTexture(9213);
    RenderSurfaceHandle source = m_Device->CreateRenderColorSurface(sourceTexture, 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
    RenderSurfaceHandle plane = m_Device->CreateRenderColorSurface(planeTexture, 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle cube = m_Device->CreateRenderColorSurface(cubeTexture, 8, 8, 1, 0, kTexDimCUBE, 0, 0);
    const float black[4] = {0, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    for (RenderSurfaceHandle* target : {&plane, &cube}) {
        m_Device->SetRenderTargets(1, target, depth, 0, 0);
        m_Device->SetViewport(0, 0, 8, 8);
        m_Device->Clear(kGfxClearColor, black, 1.0f, 0);
    }
    m_Device->SetRenderTargets(1, &source, depth, 0, -1);
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, green, 1.0f, 0);

    const RenderSurfaceHandle pair[2] = {RenderSurfaceHandle(), source};
    m_Device->SetRenderTargets(2, pair, depth, 0, -1);
    m_Device->GrabIntoRenderTexture(plane, RenderSurfaceHandle(), 0, 0, 8, 8);
    m_Device->GrabIntoRenderTexture(cube, RenderSurfaceHandle(), 2, 2, 4, 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<uint8_t> planePixels = ReadTexture(planeTexture, 8);
    EXPECT_EQ(planePixels[1], 255);
    EXPECT_EQ(planePixels[size_t(63 * 4 + 1)], 255);
    const std::vector<uint8_t> face = ReadTexture(cubeTexture, 8, GL_TEXTURE_CUBE_MAP_POSITIVE_X);
    EXPECT_EQ(face[1], 255) << "the offset rectangle lands at (0, 0)";
    EXPECT_EQ(face[size_t((3 * 8 + 3) * 4 + 1)], 255);
    EXPECT_EQ(face[size_t((4 * 8 + 4) * 4 + 1)], 0) << "outside the 4 x 4 copy";
    // A rectangle larger than the destination: the part that fits arrives, nothing is refused.
    const TextureID smallTexture(9214);
    RenderSurfaceHandle small = m_Device->CreateRenderColorSurface(smallTexture, 4, 4, 1, 0, kTexDim2D, 0, 0);
    m_Device->SetRenderTargets(2, pair, depth, 0, -1);
    {
        LogCapture log;
        m_Device->GrabIntoRenderTexture(small, RenderSurfaceHandle(), 0, 0, 8, 8);
        EXPECT_TRUE(log.Entries().empty()) << log.Text();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<uint8_t> smallPixels = ReadTexture(smallTexture, 4);
    EXPECT_EQ(smallPixels[1], 255);
    EXPECT_EQ(smallPixels[size_t(15 * 4 + 1)], 255);
    LogCapture quiet;
    for (RenderSurfaceHandle* s : {&source, &depth, &plane, &cube, &small})
        m_Device->DestroyRenderSurface(*s);
}

// GL ES 3 goes by the set's colour surfaces: a depth-only set writes no colour and its clears drop the colour. A
// plug-in event leaves GL's binding to the plug-in (nothing is bound for it before) and forgets the set, so the same
// set is bound again by the next SetRenderTargets; viewport and scissor reach GL at once, bound set or not.
TEST_F(Gles3DeviceTest, ColourMasksGoByTheSetsColourAndPluginEventsForgetTheBinding) {
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(TextureID(9201), 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
    auto writeMask = [] {
        GLboolean mask[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        return (mask[0] ? 8 : 0) | (mask[1] ? 4 : 0) | (mask[2] ? 2 : 0) | (mask[3] ? 1 : 0);
    };
    const DeviceBlendState* opaque = m_Device->CreateBlendState(GfxBlendStateDesc());
    const RenderSurfaceHandle none;
    m_Device->SetRenderTargets(1, &none, depth, 0, -1);
    m_Device->SetBlendState(opaque, 0.0f);
    EXPECT_EQ(writeMask(), 0) << "a set without colour surfaces";
    const float black[4] = {0, 0, 0, 1};
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, black, 1.0f, 0);
    EXPECT_EQ(writeMask(), 0) << "the clear dropped its colour";
    m_Device->SetRenderTargets(1, &color, depth, 0, -1);
    m_Device->SetBlendState(opaque, 0.0f);
    EXPECT_EQ(writeMask(), 15);
    // Another target with colour leaves the blend state current: its mask still holds. One without colour does not.
    RenderSurfaceHandle other = m_Device->CreateRenderColorSurface(TextureID(9202), 8, 8, 1, 0, kTexDim2D, 0, 0);
    m_Device->SetRenderTargets(1, &other, depth, 0, -1);
    EXPECT_EQ(m_Device->GetCachedStateForTest().currentBlend, opaque);
    m_Device->SetRenderTargets(1, &none, depth, 0, -1);
    EXPECT_EQ(m_Device->GetCachedStateForTest().currentBlend, nullptr);
    m_Device->SetBlendState(opaque, 0.0f);
    EXPECT_EQ(writeMask(), 0);
    m_Device->SetRenderTargets(1, &color, depth, 0, -1);
    m_Device->SetBlendState(opaque, 0.0f);
    EXPECT_EQ(writeMask(), 15) << "colour again: the same blend state applies its mask";
    m_Device->DestroyRenderSurface(other);
    const GLint ours = BoundFramebuffer();

    GLuint plugin = 0;
    glGenFramebuffers(1, &plugin);
    m_Device->BeginPluginEvent();
    glBindFramebuffer(GL_FRAMEBUFFER, plugin);
    m_Device->EndPluginEvent();
    m_Device->BeginPluginEvent();
    EXPECT_EQ(BoundFramebuffer(), GLint(plugin)) << "the plug-in's binding stands";
    m_Device->EndPluginEvent();
    m_Device->SetViewport(1, 2, 3, 4);
    m_Device->SetScissorRect(2, 3, 4, 5);
    GLint viewport[4] = {}, scissor[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{1, 2, 3, 4}));
    EXPECT_EQ(std::vector<GLint>(scissor, scissor + 4), (std::vector<GLint>{2, 3, 4, 5}));
    m_Device->SetRenderTargets(1, &color, depth, 0, -1);
    EXPECT_EQ(BoundFramebuffer(), ours) << "the same set, bound again";
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 3);
    m_Device->DisableScissor(); // the context outlives the device
    glDeleteFramebuffers(1, &plugin);
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A colour surface without storage is the caller's choice (flag 0x40), whatever the format; a depth format without
// the flag has no colour storage to make and is refused.
TEST_F(Gles3DeviceTest, OnlyTheNoStorageFlagMakesADummyColourSurface) {
    for (int format : {int(kSurfaceFormatDepth), 3}) {
        EXPECT_FALSE(m_Device->CreateRenderColorSurface(TextureID(9211), 8, 8, 1, 0, kTexDim2D, format, 0).IsValid())
            << format;
        RenderSurfaceHandle dummy =
            m_Device->CreateRenderColorSurface(TextureID(9211), 8, 8, 1, 0, kTexDim2D, format, kSurfaceCreateNeverUsed);
        ASSERT_TRUE(dummy.IsValid()) << format;
        EXPECT_EQ(RenderSurfaceGLES30::FromHandle(dummy)->type, kSurfaceGLES30Dummy);
        m_Device->DestroyRenderSurface(dummy);
    }
    RenderSurfaceHandle plain =
        m_Device->CreateRenderColorSurface(TextureID(9212), 8, 8, 1, 0, kTexDim2D, 0, kSurfaceCreateNeverUsed);
    EXPECT_EQ(RenderSurfaceGLES30::FromHandle(plain)->type, kSurfaceGLES30Dummy);
    m_Device->DestroyRenderSurface(plain);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The GL ES 3 device's back buffer is its two placeholder surfaces, installed as the back-buffer surfaces: a set of
// them is the back buffer (the framebuffer bound before the device needed one), and they take its size.
TEST_F(Gles3DeviceTest, ThePlaceholderSurfacesAreTheBackBuffer) {
    EXPECT_EQ(m_Device->GetBackBufferColorSurface().object, GetDummyBackBufferColorSurfaceGLES30());
    EXPECT_EQ(m_Device->GetBackBufferDepthSurface().object, GetDummyBackBufferDepthSurfaceGLES30());
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(TextureID(9211), 8, 8, 1, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim2D, 2, 0);
    m_Device->SetRenderTargets(1, &color, depth, 0, -1);
    RenderSurfaceHandle back = m_Device->GetBackBufferColorSurface();
    m_Device->SetRenderTargets(1, &back, m_Device->GetBackBufferDepthSurface(), 0, -1);
    const RenderTargetStateGLES& t = m_Device->GetRenderTargetStateForTest();
    EXPECT_TRUE(t.applied == t.backBufferSet);
    EXPECT_EQ(m_Device->GetActiveRenderDepthSurface(), m_Device->GetBackBufferDepthSurface());
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0).object, back.object);
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
