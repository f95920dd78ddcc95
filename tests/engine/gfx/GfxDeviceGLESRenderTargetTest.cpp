#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <EGL/egl.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesTextures.h"
#include "engine/gfx/gles/RenderTargetsGLES.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/GlesRenderbufferPixels.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr int kTargetBackWidth = 32, kTargetBackHeight = 16;
const float kTargetIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// What the driver is made to report: extensions removed from its list (the device then probes without them), and a
// record of the framebuffer bindings and discards the device issues.
struct RenderTargetDriver {
    std::set<std::string> removed;
    std::set<std::string> added;
    std::vector<std::pair<std::string, int>> multisampleCalls; // entry point, sample count
    std::string extensions;
    std::vector<GLuint> binds;
    std::vector<std::vector<GLenum>> discards;
    GlesFunctions real;
};
RenderTargetDriver* g_TargetDriver = nullptr;

const GLubyte* TargetFilteredGetString(GLenum name) {
    if (name != GL_EXTENSIONS)
        return g_TargetDriver->real.GetString(name);
    return reinterpret_cast<const GLubyte*>(g_TargetDriver->extensions.c_str());
}
void TargetRecordingBindFramebuffer(GLenum target, GLuint framebuffer) {
    g_TargetDriver->binds.push_back(framebuffer);
    g_TargetDriver->real.BindFramebuffer(target, framebuffer);
}
void TargetRecordingDiscard(GLenum, GLsizei count, const GLenum* names) {
    g_TargetDriver->discards.emplace_back(names, names + count);
}
// Multisampling entry points the driver lacks: recorded, then done without samples so GL stays consistent.
void TargetStorageMultisample(GLenum target, GLsizei samples, GLenum format, GLsizei width, GLsizei height) {
    g_TargetDriver->multisampleCalls.emplace_back("RenderbufferStorageMultisample", samples);
    glRenderbufferStorage(target, format, width, height);
}
void TargetResolveMultisample() {
    g_TargetDriver->multisampleCalls.emplace_back("ResolveMultisampleFramebuffer", 0);
}
void TargetTexture2DMultisample(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level,
                                GLsizei samples) {
    g_TargetDriver->multisampleCalls.emplace_back("FramebufferTexture2DMultisample", samples);
    glFramebufferTexture2D(target, attachment, textarget, texture, level);
}
void* TargetDriverLookup(const char* name) {
    const std::string entry = name;
    if (entry.rfind("glRenderbufferStorageMultisample", 0) == 0)
        return reinterpret_cast<void*>(&TargetStorageMultisample);
    if (entry.rfind("glResolveMultisampleFramebuffer", 0) == 0)
        return reinterpret_cast<void*>(&TargetResolveMultisample);
    if (entry.rfind("glFramebufferTexture2DMultisample", 0) == 0)
        return reinterpret_cast<void*>(&TargetTexture2DMultisample);
    if (std::strcmp(name, "glDiscardFramebufferEXT") == 0)
        return g_TargetDriver->removed.count("GL_EXT_discard_framebuffer") != 0
                   ? nullptr
                   : reinterpret_cast<void*>(&TargetRecordingDiscard);
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// A strict GL ES 2 device whose back buffer is a framebuffer the test makes and binds before the device first needs
// it, as the platform does: a 32 x 16 RGBA8 colour and a 16-bit depth renderbuffer.
class GlesRenderTargetTest : public GlesDeviceTest {
protected:
    void SetUp() override { MakeDevice({}); }

    // (Re)creates the device probing the driver without the named extensions.
    void MakeDevice(std::set<std::string> removed, std::set<std::string> added = {}) {
        if (m_Device)
            GlesDeviceTest::TearDown();
        GlesDeviceTest::SetUp();
        if (IsSkipped())
            return;
        m_Device.reset();
        m_Driver.removed = std::move(removed);
        m_Driver.added = std::move(added);
        m_Driver.real = GetGlesFunctions();
        const char* all = reinterpret_cast<const char*>(m_Driver.real.GetString(GL_EXTENSIONS));
        m_Driver.extensions.clear();
        for (const char* at = all; at != nullptr && *at != '\0';) {
            const char* end = std::strchr(at, ' ');
            const std::string word(at, end != nullptr ? size_t(end - at) : std::strlen(at));
            if (!word.empty() && m_Driver.removed.count(word) == 0)
                m_Driver.extensions += word + " ";
            at = end != nullptr ? end + 1 : nullptr;
        }
        for (const std::string& word : m_Driver.added)
            m_Driver.extensions += word + " ";
        g_TargetDriver = &m_Driver;
        GetGlesFunctions().GetString = &TargetFilteredGetString;
        GetGlesFunctions().BindFramebuffer = &TargetRecordingBindFramebuffer;
        SetGlesProcLookup(&TargetDriverLookup);
        ResetGlesExtensionCache();
        {
            LogCapture quiet;
            m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(2)));
        }
        MakeBackBuffer(0x8058 /* GL_RGBA8_OES */, GL_DEPTH_COMPONENT16);
        m_Device->SetViewport(0, 0, kTargetBackWidth, kTargetBackHeight);
        m_Device->SetWorldMatrix(kTargetIdentity);
        m_Device->SetViewMatrix(kTargetIdentity);
        m_Device->SetProjectionMatrix(Matrix4x4f());
    }
    void MakeBackBuffer(GLenum colorFormat, GLenum depthFormat) {
        ReleaseBackBuffer();
        glGenRenderbuffers(2, m_BackRenderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, m_BackRenderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, colorFormat, kTargetBackWidth, kTargetBackHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, m_BackRenderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, kTargetBackWidth, kTargetBackHeight);
        glGenFramebuffers(1, &m_BackFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_BackFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_BackRenderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_BackRenderbuffers[1]);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }
    void ReleaseBackBuffer() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (m_BackFramebuffer != 0)
            glDeleteFramebuffers(1, &m_BackFramebuffer);
        glDeleteRenderbuffers(2, m_BackRenderbuffers);
        m_BackFramebuffer = m_BackRenderbuffers[0] = m_BackRenderbuffers[1] = 0;
    }
    void TearDown() override {
        if (m_Device) {
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
            m_Device.reset();
            ReleaseBackBuffer();
        }
        SetGlesProcLookup(nullptr);
        g_TargetDriver = nullptr;
        GlesDeviceTest::TearDown();
    }

    RenderSurfaceHandle MakeColor(int width, int height, int format = kSurfaceFormatARGB32, uint32_t flags = 0,
                                  int dimension = kTexDim2D) {
        return m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), width, height, 1, 0, dimension, format,
                                                  flags);
    }
    RenderSurfaceHandle MakeDepth(int width, int height, int depthFormat = 1) {
        return m_Device->CreateRenderDepthSurface(TextureID(), width, height, 1, kTexDim2D, depthFormat, 0);
    }
    void Target(RenderSurfaceHandle color, RenderSurfaceHandle depth, int mip = 0, int face = -1) {
        m_Device->SetRenderTargets(1, &color, depth, mip, face);
    }
    void BackBuffer() { Target(m_Device->GetBackBufferColorSurface(), m_Device->GetBackBufferDepthSurface()); }
    void ClearTo(float r, float g, float b) {
        const float color[4] = {r, g, b, 1.0f};
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
    }
    // An untextured quad over the whole target in one colour, through the fixed-function path.
    void DrawQuad(float r, float g, float b) {
        // No texture stages: surface creation leaves its texture on unit 0, which is not to be sampled here.
        m_Device->ApplyTextureCombinersThreadable(TextureCombinersHandle{0, nullptr}, nullptr, nullptr);
        m_Device->ImmediateBegin(kPrimitiveQuads);
        m_Device->ImmediateColor(r, g, b, 1.0f);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners)
            m_Device->ImmediateVertex(c[0], c[1], 0);
        m_Device->ImmediateEnd();
    }
    std::vector<uint8_t> Read(int width, int height) {
        std::vector<uint8_t> pixels(size_t(width) * height * 4);
        EXPECT_TRUE(m_Device->CaptureScreenshot(0, 0, width, height, pixels.data()));
        return pixels;
    }
    static void ExpectPixel(const std::vector<uint8_t>& pixels, int width, int x, int y, int r, int g, int b) {
        const uint8_t* p = &pixels[size_t(y * width + x) * 4];
        EXPECT_NEAR(p[0], r, 1) << x << "," << y;
        EXPECT_NEAR(p[1], g, 1) << x << "," << y;
        EXPECT_NEAR(p[2], b, 1) << x << "," << y;
    }
    static GLint BoundFramebuffer() {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        return bound;
    }
    static GLint RenderbufferFormat(const RenderSurfaceHandle& surface) {
        GLint format = 0;
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<RenderSurfaceGLES*>(surface.object)->renderbuffer);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
        return format;
    }

    RenderTargetDriver m_Driver;
    GLuint m_BackFramebuffer = 0;
    GLuint m_BackRenderbuffers[2] = {};
};

} // namespace

// The headless back buffer: the framebuffer bound before the device first needs one is where frames go and where
// readback reads; its channel and depth sizes are the back buffer's formats. The back-buffer surfaces are records of
// their own from the start, copies of the placeholders (which stand only for empty slots and stay as they are).
TEST_F(GlesRenderTargetTest, TheBackBufferIsThePlatformFramebufferTheDeviceFindsBound) {
    const RenderTargetStateGLES& t = m_Device->GetRenderTargetStateForTest();
    EXPECT_EQ(t.backColor, &t.backColorRecord);
    EXPECT_EQ(t.backDepth, &t.backDepthRecord);
    EXPECT_EQ(m_Device->GetBackBufferColorSurface().object, t.backColor);
    for (const RenderSurfaceGLES* placeholder : {t.placeholderColor, t.placeholderDepth}) {
        EXPECT_EQ(placeholder->samples, 1);
        EXPECT_EQ(placeholder->dimension, 0);
        EXPECT_TRUE(placeholder->backBuffer);
    }
    EXPECT_TRUE(t.placeholderColor->colorSurface);
    EXPECT_FALSE(t.placeholderDepth->colorSurface);
    EXPECT_TRUE(t.backColor->backBuffer && t.backColor->colorSurface);
    glBindFramebuffer(GL_FRAMEBUFFER, m_BackFramebuffer);
    m_Device->BeginFrame();
    EXPECT_TRUE(t.backColor->shouldClear && t.backDepth->shouldClear);
    EXPECT_FALSE(t.placeholderColor->shouldClear || t.placeholderDepth->shouldClear);
    DrawQuad(1.0f, 1.0f, 0.0f);
    m_Device->EndFrame();
    EXPECT_EQ(BoundFramebuffer(), GLint(m_BackFramebuffer));
    EXPECT_EQ(t.defaultFramebuffer, m_BackFramebuffer);
    EXPECT_EQ(t.backBufferColorFormat, kSurfaceFormatARGB32);
    EXPECT_EQ(m_Device->GetDepthBufferBitsMode(), 1);
    EXPECT_EQ(t.backColor->width, kTargetBackWidth);
    EXPECT_EQ(t.backDepth->height, kTargetBackHeight);
    EXPECT_EQ(t.placeholderColor->width, 0) << "the probe writes the back buffer's records";
    const std::vector<uint8_t> pixels = Read(kTargetBackWidth, kTargetBackHeight);
    ExpectPixel(pixels, kTargetBackWidth, 0, 0, 255, 255, 0);
    ExpectPixel(pixels, kTargetBackWidth, kTargetBackWidth - 1, kTargetBackHeight - 1, 255, 255, 0);
    // The end of the frame discards the back buffer's depth and stencil, named as attachments of a framebuffer object.
    ASSERT_FALSE(m_Driver.discards.empty());
    EXPECT_EQ(m_Driver.discards.back(), (std::vector<GLenum>{GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT}));
    // A frame that ends in a render texture without depth (the placeholder depth) discards nothing: that is not the
    // back buffer's depth.
    RenderSurfaceHandle texture = MakeColor(4, 4);
    m_Device->BeginFrame();
    Target(texture, RenderSurfaceHandle());
    ClearTo(0, 0, 1);
    m_Driver.discards.clear();
    m_Device->EndFrame();
    EXPECT_TRUE(m_Driver.discards.empty());
    BackBuffer();
    m_Device->DestroyRenderSurface(texture);

    // A platform pair handed over and deleted again: the back buffer is the probed framebuffer as the probe found it.
    RenderSurfaceGLES* platform = m_Device->CreateColorSurfaceFromPlatform(nullptr, 0, m_BackRenderbuffers[0], 16, 8,
                                                                           false, 1, true);
    m_Device->SetBackBufferSurfaces(platform, nullptr);
    EXPECT_EQ(t.backColor->width, 16);
    EXPECT_EQ(t.backBufferColorFormat, kSurfaceFormatRGB565);
    m_Device->DeletePlatformSurface(platform);
    EXPECT_EQ(t.backColor->width, kTargetBackWidth);
    EXPECT_EQ(t.backColor->format, kSurfaceFormatARGB32);
    EXPECT_EQ(t.backBufferColorFormat, kSurfaceFormatARGB32);
    EXPECT_EQ(t.framebuffers.at(t.backBufferSet).name, m_BackFramebuffer);
}

TEST_F(GlesRenderTargetTest, AFiveSixFiveBackBufferWithSixteenBitDepthReportsItsFormats) {
    MakeBackBuffer(GL_RGB565, GL_DEPTH_COMPONENT16);
    m_Device->BeginFrame();
    m_Device->ApplyRenderTargets(); // the frame's first use of the back buffer finds its formats
    EXPECT_EQ(m_Device->GetRenderTargetStateForTest().backBufferColorFormat, kSurfaceFormatRGB565);
    EXPECT_EQ(m_Device->GetDepthBufferBitsMode(), 1);
    // The default render-texture format follows the requested target: the back buffer's, then a render texture's.
    GetDeviceCaps().renderTextureFormatSupported[kSurfaceFormatRGB565] = true;
    GetDeviceCaps().renderTextureFormatSupported[kSurfaceFormatARGB4444] = true;
    EXPECT_EQ(m_Device->GetDefaultRTFormat(), kSurfaceFormatRGB565);
    RenderSurfaceHandle color = MakeColor(8, 8, kSurfaceFormatARGB4444);
    RenderSurfaceHandle depth = MakeDepth(8, 8);
    Target(color, depth);
    EXPECT_EQ(m_Device->GetDefaultRTFormat(), kSurfaceFormatARGB4444);
    GetDeviceCaps().renderTextureFormatSupported[kSurfaceFormatARGB4444] = false;
    EXPECT_EQ(m_Device->GetDefaultRTFormat(), kSurfaceFormatARGB32) << "a format the GPU cannot render into";
    BackBuffer();
    m_Device->EndFrame();
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
}

// The main road: colour and depth surfaces bound as a target, cleared and drawn into, read back; the back buffer is
// untouched, and the texture holds the picture afterwards.
TEST_F(GlesRenderTargetTest, ARenderTextureIsClearedDrawnIntoAndReadBack) {
    m_Device->BeginFrame();
    RenderSurfaceHandle color = MakeColor(8, 8);
    RenderSurfaceHandle depth = MakeDepth(8, 8);
    ASSERT_TRUE(color.IsValid());
    ASSERT_TRUE(depth.IsValid());
    EXPECT_NE(GetTextureNameGLES(color.object->textureID), 0u);
    EXPECT_EQ(RenderbufferFormat(depth), GL_DEPTH_COMPONENT16);

    Target(color, depth);
    m_Device->SetViewport(0, 0, 8, 8);
    ClearTo(1.0f, 0.0f, 0.0f);
    m_Device->SetViewport(0, 0, 4, 8); // the left half
    DrawQuad(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_NE(BoundFramebuffer(), GLint(m_BackFramebuffer));
    std::vector<uint8_t> pixels = Read(8, 8);
    ExpectPixel(pixels, 8, 1, 3, 0, 255, 0);
    ExpectPixel(pixels, 8, 6, 3, 255, 0, 0);
    std::vector<uint8_t> rgb(8 * 8 * 3);
    ImageReference image(8, 8, 8 * 3, kTexFormatRGB24, rgb.data());
    ASSERT_TRUE(m_Device->ReadbackImage(image, 0, 0, 8, 8, 0, 0));
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], 255);

    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), color);
    EXPECT_EQ(m_Device->GetActiveRenderDepthSurface(), depth);
    BackBuffer();
    m_Device->SetViewport(0, 0, kTargetBackWidth, kTargetBackHeight);
    pixels = Read(kTargetBackWidth, kTargetBackHeight);
    EXPECT_EQ(BoundFramebuffer(), GLint(m_BackFramebuffer));
    ExpectPixel(pixels, kTargetBackWidth, 3, 3, 0, 0, 0); // the frame start's clear, made when it was bound
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
    EXPECT_FALSE(color.IsValid());
    EXPECT_FALSE(depth.IsValid());
    m_Device->EndFrame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A grab copies a rectangle of the current target into a render texture's level 0; one that does not fit it is
// GL's to refuse (nothing reported, the texture keeps what it had).
TEST_F(GlesRenderTargetTest, GrabCopiesIntoARenderTextureAndRectanglesThatDoNotFitChangeNothing) {
    m_Device->BeginFrame();
    BackBuffer();
    m_Device->SetViewport(0, 0, kTargetBackWidth, kTargetBackHeight);
    ClearTo(0, 1, 1);
    RenderSurfaceHandle color = MakeColor(4, 4);
    m_Device->GrabIntoRenderTexture(color, RenderSurfaceHandle(), 2, 2, 4, 4);
    {
        LogCapture log;
        const struct { int w, h; } bad[] = {{5, 4}, {4, 5}, {0, 4}, {4, -1}};
        ClearTo(1, 0, 0);
        for (const auto& r : bad)
            m_Device->GrabIntoRenderTexture(color, RenderSurfaceHandle(), 0, 0, r.w, r.h);
        while (glGetError() != GL_NO_ERROR) {
        }
        // The back buffer is never a grab destination.
        m_Device->GrabIntoRenderTexture(m_Device->GetBackBufferColorSurface(), RenderSurfaceHandle(), 0, 0, 4, 4);
        EXPECT_TRUE(log.Entries().empty()) << log.Text();
    }
    RenderSurfaceHandle depth = MakeDepth(4, 4, 0);
    Target(color, depth);
    const std::vector<uint8_t> pixels = Read(4, 4);
    ExpectPixel(pixels, 4, 0, 0, 0, 255, 255);
    ExpectPixel(pixels, 4, 3, 3, 0, 255, 255);
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
    m_Device->EndFrame();
}

// Binding is lazy: requests without rendering in between bind nothing; the next use binds the last one once. Equal
// sets share one framebuffer; another mip level or face is another set.
TEST_F(GlesRenderTargetTest, TargetsBindLazilyAndEachDistinctSetHasOneFramebuffer) {
    m_Device->BeginFrame();
    RenderSurfaceHandle a = MakeColor(8, 8, kSurfaceFormatARGB32, kSurfaceMipMapped);
    RenderSurfaceHandle b = MakeColor(8, 8);
    RenderSurfaceHandle depth = MakeDepth(8, 8, 0); // no storage: mip level 1 is smaller
    const RenderTargetStateGLES& t = m_Device->GetRenderTargetStateForTest();
    const long long changes = t.changeCount;
    const int counted = m_Device->GetFrameStats().GetCounters().stateChanges[GfxDeviceStats::kRenderTargetChanges];
    m_Driver.binds.clear();
    Target(a, depth);
    Target(b, depth);
    EXPECT_TRUE(m_Driver.binds.empty());
    ClearTo(1, 1, 1);
    ASSERT_EQ(m_Driver.binds.size(), 2u); // made (and bound) by the cache, then bound by the apply
    EXPECT_EQ(m_Driver.binds[0], m_Driver.binds[1]);
    EXPECT_EQ(t.changeCount, changes + 2);
    Target(b, depth);
    EXPECT_EQ(t.changeCount, changes + 2);
    EXPECT_EQ(m_Device->GetFrameStats().GetCounters().stateChanges[GfxDeviceStats::kRenderTargetChanges], counted + 2)
        << "the frame statistics count the same changes";

    const size_t cached = t.framebuffers.size();
    Target(a, depth);
    ClearTo(1, 1, 1);
    Target(a, depth, 1);
    ClearTo(1, 1, 1);
    Target(a, depth);
    ClearTo(1, 1, 1);
    EXPECT_EQ(t.framebuffers.size(), cached + 2);
    m_Device->DestroyRenderSurface(a);
    m_Device->DestroyRenderSurface(b);
    m_Device->DestroyRenderSurface(depth);
    EXPECT_EQ(t.framebuffers.size(), cached - 1);
    m_Device->EndFrame();
}

TEST_F(GlesRenderTargetTest, CubeFacesOutsideTheSixAttachTheNearestFace) {
    RenderSurfaceHandle cube = MakeColor(4, 4, kSurfaceFormatARGB32, 0, kTexDimCUBE);
    RenderSurfaceHandle depth = MakeDepth(4, 4, 0);
    const struct {
        int face;
        GLint attached;
    } cases[] = {
        {-1, GL_TEXTURE_CUBE_MAP_POSITIVE_X}, {3, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y}, {7, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z}};
    for (const auto& c : cases) {
        Target(cube, depth, 0, c.face);
        ClearTo(0, 0, 0);
        GLint face = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE, &face);
        EXPECT_EQ(face, c.attached) << c.face;
    }
    m_Device->DestroyRenderSurface(cube);
    m_Device->DestroyRenderSurface(depth);
}

// Destroying the active target reports it once and leaves both the requested and the bound target on the back
// buffer; the back buffer's own surfaces are never destroyed.
TEST_F(GlesRenderTargetTest, DestroyingTheActiveTargetFallsBackToTheBackBuffer) {
    RenderSurfaceHandle color = MakeColor(8, 8);
    RenderSurfaceHandle depth = MakeDepth(8, 8);
    Target(color, depth);
    ClearTo(1, 0, 0);
    {
        LogCapture log;
        m_Device->DestroyRenderSurface(color);
        EXPECT_EQ(int(log.Entries().size()), 1);
        EXPECT_NE(log.Text().find("Destroying active render texture"), std::string::npos);
        m_Device->DestroyRenderSurface(depth);
        EXPECT_EQ(int(log.Entries().size()), 1);
    }
    const RenderTargetStateGLES& t = m_Device->GetRenderTargetStateForTest();
    EXPECT_TRUE(t.requested == t.backBufferSet);
    EXPECT_TRUE(t.applied == t.backBufferSet);
    EXPECT_EQ(BoundFramebuffer(), GLint(m_BackFramebuffer));
    RenderSurfaceHandle back = m_Device->GetBackBufferColorSurface();
    m_Device->DestroyRenderSurface(back);
    EXPECT_TRUE(back.IsValid());
    EXPECT_EQ(back, m_Device->GetBackBufferColorSurface());
    // A surface no set uses: the requested set is still bound again.
    RenderSurfaceHandle unused = MakeColor(8, 8);
    m_Driver.binds.clear();
    m_Device->DestroyRenderSurface(unused);
    ASSERT_FALSE(m_Driver.binds.empty());
    EXPECT_EQ(m_Driver.binds.back(), m_BackFramebuffer);
}

// Discard hints: the active colour surface is discarded (colour alone) when rendering leaves it and cleared to
// black when rendering returns; a surface that is not active is only cleared.
TEST_F(GlesRenderTargetTest, DiscardedSurfacesAreDiscardedOnLeavingAndClearedOnReturn) {
    RenderSurfaceHandle a = MakeColor(4, 4);
    RenderSurfaceHandle b = MakeColor(4, 4);
    RenderSurfaceHandle depth = MakeDepth(4, 4, 0);
    Target(a, depth);
    ClearTo(1, 1, 1);
    m_Device->DiscardContents(a);
    m_Device->DiscardContents(b);
    EXPECT_TRUE(a.object->shouldDiscard);
    EXPECT_FALSE(b.object->shouldDiscard);
    m_Driver.discards.clear();
    Target(b, depth);
    ASSERT_EQ(m_Driver.discards.size(), 1u);
    EXPECT_EQ(m_Driver.discards[0], (std::vector<GLenum>{GL_COLOR_ATTACHMENT0}));
    m_Device->SetViewport(0, 0, 4, 4);
    std::vector<uint8_t> pixels = Read(4, 4);
    ExpectPixel(pixels, 4, 2, 2, 0, 0, 0);
    EXPECT_EQ(pixels[3], 255);
    Target(a, depth);
    pixels = Read(4, 4);
    ExpectPixel(pixels, 4, 2, 2, 0, 0, 0);
    m_Device->DestroyRenderSurface(a);
    m_Device->DestroyRenderSurface(b);
    m_Device->DestroyRenderSurface(depth);
}

// Platform surfaces: a re-created record keeps its texture ID but not the framebuffers of its former buffers, and a
// deleted back-buffer record leaves nothing behind that a later record at the same address could pick up.
TEST_F(GlesRenderTargetTest, PlatformSurfacesBecomeTheBackBufferAndLeaveNoStaleFramebuffers) {
    RenderSurfaceGLES* color = m_Device->CreateColorSurfaceFromPlatform(
        nullptr, 0, m_BackRenderbuffers[0], kTargetBackWidth, kTargetBackHeight, true, 0, true);
    RenderSurfaceGLES* depth = m_Device->CreateDepthSurfaceFromPlatform(
        nullptr, 0, m_BackRenderbuffers[1], kTargetBackWidth, kTargetBackHeight, false, 1, true);
    EXPECT_EQ(color->samples, 0) << "the platform's count, at most the GPU's: kept as given";
    EXPECT_EQ(depth->format, 1);
    m_Device->SetPlatformBackBufferSurfaces(color, depth);
    const RenderTargetStateGLES& t = m_Device->GetRenderTargetStateForTest();
    // The back buffer is the device's own copy of the platform's records.
    RenderSurfaceGLES* back = m_Device->GetBackBufferColor();
    EXPECT_NE(back, color);
    EXPECT_EQ(back->renderbuffer, m_BackRenderbuffers[0]);
    EXPECT_EQ(t.backDepth->renderbuffer, m_BackRenderbuffers[1]);
    EXPECT_TRUE(t.backBufferProbed);
    EXPECT_TRUE(back->shouldClear && t.backDepth->shouldClear);
    EXPECT_TRUE(t.requested == t.backBufferSet);
    EXPECT_FALSE(t.isApplied);
    const GLuint own = t.framebuffers.at(t.backBufferSet).name;
    EXPECT_NE(own, 0u);
    EXPECT_NE(own, m_BackFramebuffer); // the device's own framebuffer over the platform's buffers
    ClearTo(1, 0, 1);
    EXPECT_EQ(BoundFramebuffer(), GLint(own));
    ExpectPixel(Read(kTargetBackWidth, kTargetBackHeight), kTargetBackWidth, 5, 5, 255, 0, 255);

    const TextureID id = color->textureID;
    EXPECT_EQ(m_Device->CreateColorSurfaceFromPlatform(color, 0, m_BackRenderbuffers[0], kTargetBackWidth,
                                                       kTargetBackHeight, false, 1, true),
              color);
    EXPECT_EQ(color->textureID, id);
    EXPECT_EQ(color->format, kSurfaceFormatRGB565);
    EXPECT_EQ(back->format, kSurfaceFormatRGB565) << "the copy follows the re-initialised record";
    EXPECT_EQ(t.framebuffers.count(t.backBufferSet), 0u);

    // The platform deletes its records in its display's own context: no GL call then. The framebuffer over them
    // goes at the device's next frame start, in its own context.
    ClearTo(0, 1, 1);
    ExpectPixel(Read(kTargetBackWidth, kTargetBackHeight), kTargetBackWidth, 5, 5, 0, 255, 255);
    const GLuint remade = t.framebuffers.at(t.backBufferSet).name;
    ASSERT_TRUE(glIsFramebuffer(remade));
    m_Driver.binds.clear();
    m_Device->DeletePlatformSurface(color);
    m_Device->DeletePlatformSurface(depth);
    EXPECT_TRUE(m_Driver.binds.empty());
    EXPECT_TRUE(glIsFramebuffer(remade));
    m_Device->BeginFrame();
    m_Device->EndFrame();
    EXPECT_FALSE(glIsFramebuffer(remade));
    EXPECT_TRUE(t.retiredFramebuffers.empty());
    // The back buffer's records are the placeholders' copies again (no platform buffers left in them).
    EXPECT_EQ(t.backColor, back);
    EXPECT_EQ(t.backColorSource, nullptr);
    EXPECT_EQ(t.backDepthSource, nullptr);
    EXPECT_EQ(t.backColor->renderbuffer, 0u);
    EXPECT_EQ(t.backDepth->renderbuffer, 0u);
    EXPECT_TRUE(t.backColor->backBuffer && t.backDepth->backBuffer);
    for (const auto& entry : t.framebuffers)
        EXPECT_TRUE(entry.first.colors[0] != color && entry.first.depth != depth);
    EXPECT_TRUE(t.requested == t.backBufferSet);
}

// The platform's switch between its pairs (each frame start, and the screen's pair before the scaled copy) keeps the
// target the engine asked for and marks no clear; the back buffer stays at the same records, which take the new
// pair's buffers and size, and a back buffer that was bound is bound again over the new pair. A record re-made in
// place (a new size) is followed at once.
TEST_F(GlesRenderTargetTest, SwitchingThePlatformsPairKeepsTheTargetAndFollowsItsBuffers) {
    auto renderbuffer = [](int width, int height) {
        GLuint name = 0;
        glGenRenderbuffers(1, &name);
        glBindRenderbuffer(GL_RENDERBUFFER, name);
        glRenderbufferStorage(GL_RENDERBUFFER, 0x8058 /* GL_RGBA8_OES */, width, height);
        return name;
    };
    auto pixel = [](GLuint name) {
        const std::vector<uint8_t> rgba = ReadRenderbufferPixels(name, 1, 1);
        return std::vector<int>{rgba[0], rgba[1], rgba[2]};
    };
    const GLuint screen = renderbuffer(16, 8), remade = renderbuffer(8, 4);
    RenderSurfaceGLES* engineColor = m_Device->CreateColorSurfaceFromPlatform(
        nullptr, 0, m_BackRenderbuffers[0], kTargetBackWidth, kTargetBackHeight, true, 1, true);
    RenderSurfaceGLES* engineDepth = m_Device->CreateDepthSurfaceFromPlatform(
        nullptr, 0, m_BackRenderbuffers[1], kTargetBackWidth, kTargetBackHeight, false, 1, true);
    RenderSurfaceGLES* screenColor = m_Device->CreateColorSurfaceFromPlatform(nullptr, 0, screen, 16, 8, true, 1, true);
    m_Device->SetPlatformBackBufferSurfaces(engineColor, engineDepth);
    const RenderTargetStateGLES& t = m_Device->GetRenderTargetStateForTest();
    const RenderSurfaceHandle back = m_Device->GetBackBufferColorSurface();
    BackBuffer();
    ClearTo(1, 0, 0);
    EXPECT_EQ(pixel(m_BackRenderbuffers[0]), (std::vector<int>{255, 0, 0}));

    // Bound back buffer, then the screen's pair: the next clear reaches the screen's buffer, not the engine's.
    m_Device->SetBackBufferSurfaces(screenColor, nullptr);
    EXPECT_EQ(m_Device->GetBackBufferColorSurface().object, back.object);
    EXPECT_EQ(back.object->width, 16);
    EXPECT_FALSE(static_cast<RenderSurfaceGLES*>(back.object)->shouldClear);
    ClearTo(0, 1, 0);
    EXPECT_EQ(pixel(screen), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(pixel(m_BackRenderbuffers[0]), (std::vector<int>{255, 0, 0}));
    // Back to the engine's pair, whose framebuffer is already made (so nothing binds it on the way).
    m_Device->SetBackBufferSurfaces(engineColor, engineDepth);
    EXPECT_EQ(back.object->width, kTargetBackWidth);
    ClearTo(1, 1, 0);
    EXPECT_EQ(pixel(m_BackRenderbuffers[0]), (std::vector<int>{255, 255, 0}));
    EXPECT_EQ(pixel(screen), (std::vector<int>{0, 255, 0}));

    // A render texture asked for stays the target across a switch.
    RenderSurfaceHandle texture = MakeColor(4, 4);
    RenderSurfaceHandle depth = MakeDepth(4, 4);
    Target(texture, depth);
    const RenderTargetSetGLES asked = t.requested;
    m_Device->SetBackBufferSurfaces(screenColor, nullptr);
    EXPECT_TRUE(t.requested == asked);
    EXPECT_FALSE(static_cast<RenderSurfaceGLES*>(back.object)->shouldClear);
    m_Device->SetBackBufferSurfaces(engineColor, engineDepth);

    // The engine's pair re-made in place at another size: the back buffer has its size and draws into it.
    GLuint remadeDepth = 0;
    glGenRenderbuffers(1, &remadeDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, remadeDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 4);
    m_Device->CreateColorSurfaceFromPlatform(engineColor, 0, remade, 8, 4, true, 1, true);
    m_Device->CreateDepthSurfaceFromPlatform(engineDepth, 0, remadeDepth, 8, 4, false, 1, true);
    EXPECT_EQ(back.object->width, 8);
    EXPECT_EQ(static_cast<RenderSurfaceGLES*>(back.object)->renderbuffer, remade);
    BackBuffer();
    ClearTo(0, 0, 1);
    EXPECT_EQ(pixel(remade), (std::vector<int>{0, 0, 255}));

    m_Device->DestroyRenderSurface(texture);
    m_Device->DestroyRenderSurface(depth);
    m_Device->DeletePlatformSurface(screenColor);
    m_Device->DeletePlatformSurface(engineColor);
    m_Device->DeletePlatformSurface(engineDepth);
    EXPECT_EQ(t.backColorSource, nullptr);
    EXPECT_EQ(static_cast<RenderSurfaceGLES*>(back.object)->renderbuffer, 0u);
    glDeleteRenderbuffers(1, &screen);
    glDeleteRenderbuffers(1, &remade);
    glDeleteRenderbuffers(1, &remadeDepth);
}

// Formats and sizes that cannot be made: the create operations answer null; a sample count is what was asked for, at
// most what the GPU offers (no lower bound: only "more than one" is asked of it).
TEST_F(GlesRenderTargetTest, UnsupportedFormatsGiveNoSurfaceAndSampleCountsAreClamped) {
    GetDeviceCaps().renderTextureFormatSupported[kSurfaceFormatDepth] = true;
    for (int format : {-1, int(DeviceCaps::kRenderTextureFormatCount), 17, 20})
        EXPECT_FALSE(MakeColor(4, 4, format).IsValid()) << format;
    RenderSurfaceHandle depthFormat = MakeColor(4, 4, kSurfaceFormatDepth);
    ASSERT_TRUE(depthFormat.IsValid());
    EXPECT_EQ(static_cast<RenderSurfaceGLES*>(depthFormat.object)->renderbuffer, 0u);
    m_Device->DestroyRenderSurface(depthFormat);

    GetDeviceCaps().maxSamples = 4;
    GetDeviceCaps().hasMultisample = false;
    for (const auto& c : {std::pair{0, 0}, {-3, -3}, {1, 1}, {2, 2}, {8, 4}}) {
        RenderSurfaceHandle s =
            m_Device->CreateRenderColorSurface(TextureID(), 4, 4, c.first, 0, kTexDim2D, kSurfaceFormatARGB32, 0);
        EXPECT_EQ(s.object->samples, c.second) << c.first;
        EXPECT_EQ(RenderbufferFormat(s), 0x8058); // plain storage: no multisampling here
        m_Device->DestroyRenderSurface(s);
    }
    GetDeviceCaps().maxSamples = 0;
    RenderSurfaceHandle none = m_Device->CreateRenderDepthSurface(TextureID(), 4, 4, 4, kTexDim2D, 1, 0);
    EXPECT_EQ(none.object->samples, 0) << "no multisampling: the GPU offers 0";
    RenderSurfaceGLES* platform = m_Device->CreateColorSurfaceFromPlatform(nullptr, 0, 0, 4, 4, true, 4, false);
    EXPECT_EQ(platform->samples, 0) << "the platform's surfaces too";
    m_Device->DeletePlatformSurface(platform);
    m_Device->DestroyRenderSurface(none);

    GetDeviceCaps().hasRenderToTexture = false;
    EXPECT_FALSE(MakeColor(4, 4).IsValid());
    EXPECT_FALSE(MakeDepth(4, 4).IsValid());
}

// The branches the surfaces take on missing extensions, through the driver's extension list: the depth storage of a
// 24-bit request, and discard hints that mark nothing without the discard extension.
TEST_F(GlesRenderTargetTest, MissingExtensionsChooseOtherDepthStorageAndDropDiscards) {
    const struct {
        std::set<std::string> removed;
        GLint expected;
    } cases[] = {
        {{}, GL_DEPTH24_STENCIL8_OES},
        {{"GL_OES_packed_depth_stencil"}, GL_DEPTH_COMPONENT24_OES},
        {{"GL_OES_packed_depth_stencil", "GL_OES_depth24"}, GL_DEPTH_COMPONENT16},
    };
    for (const auto& c : cases) {
        MakeDevice(c.removed);
        if (IsSkipped())
            return;
        RenderSurfaceHandle depth = MakeDepth(4, 4, 2);
        EXPECT_EQ(RenderbufferFormat(depth), c.expected) << c.removed.size();
        EXPECT_EQ(static_cast<RenderSurfaceGLES*>(depth.object)->packedDepthStencil, c.removed.empty());
        m_Device->DestroyRenderSurface(depth);
    }

    MakeDevice({"GL_EXT_discard_framebuffer"});
    EXPECT_FALSE(GetDeviceCaps().hasDiscardFramebuffer);
    RenderSurfaceHandle color = MakeColor(4, 4);
    RenderSurfaceHandle depth = MakeDepth(4, 4);
    Target(color, depth);
    ClearTo(1, 1, 1);
    m_Device->DiscardContents(color);
    EXPECT_FALSE(color.object->shouldDiscard);
    EXPECT_TRUE(color.object->shouldClear);
    m_Driver.discards.clear();
    BackBuffer();
    m_Device->BeginFrame();
    m_Device->EndFrame();
    EXPECT_TRUE(m_Driver.discards.empty());
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
}

// A render texture without colour storage (a depth format) writes no colour: clears and blend states drop it.
TEST_F(GlesRenderTargetTest, ATargetWithoutColourWritesNone) {
    GetDeviceCaps().renderTextureFormatSupported[kSurfaceFormatDepth] = true;
    RenderSurfaceHandle color = MakeColor(4, 4, kSurfaceFormatDepth);
    RenderSurfaceHandle depth = MakeDepth(4, 4);
    Target(color, depth);
    EXPECT_FALSE(m_Device->ActiveTargetHasColor());
    GfxBlendStateDesc desc;
    m_Device->SetBlendState(m_Device->CreateBlendState(desc), 0.0f);
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_FALSE(mask[0] || mask[1] || mask[2] || mask[3]);
    BackBuffer();
    EXPECT_TRUE(m_Device->ActiveTargetHasColor());
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
}

TEST_F(GlesRenderTargetTest, ImmediateColoursAreDefinedForNotANumber) {
    m_Device->ImmediateColor(std::numeric_limits<float>::quiet_NaN(), 2.0f, -1.0f,
                             std::numeric_limits<float>::infinity());
    EXPECT_EQ(m_Device->GetCachedStateForTest().immediate.current.color, 0xFF00FF00u);
}

// Multisampling through the driver's extension list (Mesa has neither kind): renderbuffers get the clamped sample
// count, a resolve goes from the bound target into the destination's texture, and a multisampled texture target
// attaches its depth as a renderbuffer, never as a texture.
TEST_F(GlesRenderTargetTest, MultisampledSurfacesFollowTheExtensionsTheDriverLists) {
    MakeDevice({}, {"GL_APPLE_framebuffer_multisample"});
    if (IsSkipped())
        return;
    ASSERT_TRUE(GetDeviceCaps().hasAppleMultisample);
    GetDeviceCaps().maxSamples = 4;
    m_Driver.multisampleCalls.clear();
    for (int requested : {4, 8}) {
        RenderSurfaceHandle msaa =
            m_Device->CreateRenderColorSurface(TextureID(), 8, 8, requested, 0, kTexDim2D, kSurfaceFormatARGB32, 0);
        EXPECT_EQ(msaa.object->samples, 4);
        m_Device->DestroyRenderSurface(msaa);
    }
    EXPECT_EQ(m_Driver.multisampleCalls,
              (std::vector<std::pair<std::string, int>>{{"RenderbufferStorageMultisample", 4},
                                                        {"RenderbufferStorageMultisample", 4}}));

    RenderSurfaceHandle source =
        m_Device->CreateRenderColorSurface(TextureID(), 8, 8, 4, 0, kTexDim2D, kSurfaceFormatARGB32, 0);
    RenderSurfaceHandle destination = MakeColor(8, 8);
    RenderSurfaceHandle depth = MakeDepth(8, 8);
    Target(source, depth);
    ClearTo(1, 0, 0);
    m_Driver.multisampleCalls.clear();
    {
        LogCapture log;
        m_Device->ResolveColorSurface(source, depth);
        m_Device->ResolveColorSurface(destination, source);
        EXPECT_TRUE(log.Contains("RenderTexture: Resolving non-color surfaces."));
        EXPECT_TRUE(log.Contains("RenderTexture: Resolving NULL buffers."));
        EXPECT_TRUE(m_Driver.multisampleCalls.empty());
    }
    m_Device->ResolveColorSurface(source, destination);
    ASSERT_EQ(m_Driver.multisampleCalls.size(), 1u);
    EXPECT_EQ(m_Driver.multisampleCalls[0].first, "ResolveMultisampleFramebuffer");
    for (RenderSurfaceHandle* s : {&source, &destination, &depth})
        m_Device->DestroyRenderSurface(*s);

    MakeDevice({}, {"GL_EXT_multisampled_render_to_texture"});
    ASSERT_TRUE(GetDeviceCaps().hasMultisampledRenderToTexture);
    GetDeviceCaps().maxSamples = 4;
    GetDeviceCaps().renderTextureFormatSupported[kSurfaceFormatDepth] = true;
    RenderSurfaceHandle color =
        m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, 4, 0, kTexDim2D, kSurfaceFormatARGB32, 0);
    RenderSurfaceHandle depthTexture =
        m_Device->CreateRenderDepthSurface(m_Device->CreateTextureID(), 8, 8, 1, kTexDim2D, 1, 0);
    m_Driver.multisampleCalls.clear();
    Target(color, depthTexture);
    ClearTo(0, 0, 1);
    EXPECT_EQ(m_Driver.multisampleCalls,
              (std::vector<std::pair<std::string, int>>{{"FramebufferTexture2DMultisample", 4}}));
    GLint depthType = -1;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &depthType);
    EXPECT_NE(depthType, GL_TEXTURE);
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depthTexture);
}

// A render texture that asks for automatic mip maps gets its chain when rendering leaves it.
TEST_F(GlesRenderTargetTest, LeavingAMipMappedRenderTextureBuildsItsChain) {
    RenderSurfaceHandle color = MakeColor(4, 4, kSurfaceFormatARGB32, kSurfaceMipMapped | kSurfaceAutoMipMaps);
    RenderSurfaceHandle depth = MakeDepth(4, 4, 0);
    Target(color, depth);
    m_Device->SetViewport(0, 0, 4, 4);
    ClearTo(1, 0, 0);
    BackBuffer();
    ClearTo(0, 0, 1);
    Target(color, depth, 1);
    m_Device->SetViewport(0, 0, 2, 2);
    ExpectPixel(Read(2, 2), 2, 1, 1, 255, 0, 0);
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
}

namespace {

bool g_DrawScreen = true;
bool DrawScreenAsTheTestSays() {
    return g_DrawScreen;
}

// The back buffer's pixel as GL holds it, read past the device (a device read is itself a screen read).
std::vector<int> RawPixel(GLuint framebuffer, int x, int y) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    uint8_t p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    return {p[0], p[1], p[2]};
}

} // namespace

// A frame nobody looks at (the shell's hook says so) leaves out its clears and draws into the back buffer, while a
// render texture drawn in it is drawn in full; the next looked-at frame is whole again. A read of the screen on a
// frame left out is warned about and ends the leaving out, so that every later read sees a drawn frame.
TEST_F(GlesRenderTargetTest, AFrameNobodyLooksAtLeavesOutItsScreenDrawsOnly) {
    GetGfxDeviceShellHooks().drawScreenThisFrame = &DrawScreenAsTheTestSays;
    struct Restore {
        ~Restore() {
            GetGfxDeviceShellHooks().drawScreenThisFrame = nullptr;
            g_DrawScreen = true;
        }
    } restore;
    const std::vector<int> yellow{255, 255, 0}, green{0, 255, 0}, blue{0, 0, 255};
    glBindFramebuffer(GL_FRAMEBUFFER, m_BackFramebuffer);
    auto frame = [&](bool looked, float r, float g, float b) {
        g_DrawScreen = looked;
        m_Device->BeginFrame();
        m_Device->SetViewport(0, 0, kTargetBackWidth, kTargetBackHeight);
        DrawQuad(r, g, b);
    };
    frame(true, 1, 1, 0);
    m_Device->EndFrame();
    EXPECT_EQ(RawPixel(m_BackFramebuffer, 2, 2), yellow);
    EXPECT_EQ(m_Device->GetScreenSkippedFrameCount(), 0);

    // Left out: neither the frame's clear nor its quad reaches the back buffer; the render texture is drawn.
    frame(false, 1, 0, 0);
    RenderSurfaceHandle color = MakeColor(8, 8);
    RenderSurfaceHandle depth = MakeDepth(8, 8);
    Target(color, depth);
    m_Device->SetViewport(0, 0, 8, 8);
    ClearTo(1, 0, 0);
    m_Device->SetViewport(0, 0, 4, 8);
    DrawQuad(0, 1, 0);
    const std::vector<uint8_t> texture = Read(8, 8);
    ExpectPixel(texture, 8, 1, 3, 0, 255, 0);
    ExpectPixel(texture, 8, 6, 3, 255, 0, 0);
    BackBuffer();
    m_Device->SetViewport(0, 0, kTargetBackWidth, kTargetBackHeight);
    ClearTo(0, 1, 0);
    DrawQuad(1, 0, 0);
    m_Device->EndFrame();
    EXPECT_EQ(RawPixel(m_BackFramebuffer, 2, 2), yellow);
    EXPECT_EQ(m_Device->GetScreenSkippedFrameCount(), 1);

    // A looked-at frame starts from the cleared buffer and is drawn whole.
    frame(true, 0, 1, 0);
    m_Device->EndFrame();
    EXPECT_EQ(RawPixel(m_BackFramebuffer, 2, 2), green);

    // The screen read after a frame left out (a screenshot at its present) is warned about; from then on every
    // frame is drawn, whatever the hook says.
    frame(false, 1, 0, 0);
    m_Device->EndFrame();
    {
        LogCapture log;
        Read(kTargetBackWidth, kTargetBackHeight);
        EXPECT_TRUE(log.Contains("every frame is drawn from now on")) << log.Text();
    }
    frame(false, 0, 0, 1);
    m_Device->EndFrame();
    EXPECT_EQ(RawPixel(m_BackFramebuffer, 2, 2), blue);
    EXPECT_EQ(m_Device->GetScreenSkippedFrameCount(), 2);
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
}

// The GL ES 2 device makes its two framebuffer names with its first render-target operation. After a new context,
// the framebuffer cache and the two names are forgotten without deleting anything; the back buffer stays the
// platform's framebuffer and a render texture binds through a new framebuffer of its own.
TEST_F(GlesRenderTargetTest, ANewContextForgetsTheFramebuffersAndTheDevicesFramebufferNames) {
    const RenderTargetStateGLES& t = m_Device->GetRenderTargetStateForTest();
    EXPECT_FALSE(t.framebufferNamesMade);
    RenderSurfaceHandle color = MakeColor(8, 8);
    RenderSurfaceHandle depth = MakeDepth(8, 8);
    Target(color, depth);
    ASSERT_TRUE(t.framebufferNamesMade);
    EXPECT_NE(t.framebufferNames[0], 0u);
    EXPECT_NE(t.framebufferNames[1], t.framebufferNames[0]);
    ClearTo(1, 0, 0);
    const GLint before = BoundFramebuffer();
    EXPECT_EQ(t.framebuffers.size(), 2u);
    {
        LogCapture quiet;
        m_Device->FlushDynamicState();
    }
    EXPECT_FALSE(t.framebufferNamesMade);
    EXPECT_EQ(t.framebufferNames[0], 0u);
    ASSERT_EQ(t.framebuffers.size(), 1u) << "only the platform's own framebuffer stays";
    EXPECT_EQ(t.framebuffers.begin()->second.name, m_BackFramebuffer);
    EXPECT_TRUE(glIsFramebuffer(GLuint(before))) << "forgotten, not deleted";
    BackBuffer();
    ClearTo(0, 0, 1);
    EXPECT_EQ(BoundFramebuffer(), GLint(m_BackFramebuffer));
    Target(color, depth);
    ClearTo(0, 1, 0);
    EXPECT_NE(BoundFramebuffer(), before) << "a new framebuffer for the render texture";
    ExpectPixel(Read(8, 8), 8, 3, 3, 0, 255, 0);
    glDeleteFramebuffers(1, reinterpret_cast<const GLuint*>(&before));
    m_Device->DestroyRenderSurface(color);
    m_Device->DestroyRenderSurface(depth);
}
