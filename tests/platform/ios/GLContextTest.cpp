/*
 * Checks GL context creation, framebuffer readback, PNG capture, layer presentation and headless
 * back buffers against a platform that has no real screen. A test that draws first creates a
 * context and makes it current, since GL calls act on the current context, then builds a
 * framebuffer, clears it to known colours and compares what comes back. Clears are the only
 * drawing used, so no shaders are needed and the expected bytes follow directly from the clear
 * colours. Failure paths are driven by fault points, start options and bad arguments, and are
 * judged by null or false results and by captured log text.
 */
#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/ios/FrameCapture.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/PngFile.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/View.h"
#include "tests/platform/ios/PlatformTestFixture.h"
#include "tests/support/LogCapture.h"

using namespace ios;

namespace {

class GLContextTest : public HeadlessPlatformTest {
protected:
    // Runs after the test body's locals are gone, also when an ASSERT_ macro returned early, so a
    // test need not unset its context itself. The current context is cleared before the base class
    // takes the platform down.
    void TearDown() override {
        GLContext::SetCurrent(nullptr);
        HeadlessPlatformTest::TearDown();
    }

    // A framebuffer with one RGBA8 colour renderbuffer.
    struct Target {
        // Zero is GL's "no object" name, which the glDelete calls ignore, so a default Target may
        // be deleted without harm.
        GLuint framebuffer = 0;
        GLuint renderbuffer = 0;
    };
    // Needs a current context. Leaves both new objects bound, so the caller can clear and read at
    // once, and the caller must delete both names. Completeness is left for the caller to check,
    // because an ASSERT_ macro cannot be used in a function that returns a value.
    static Target MakeTarget(int width, int height) {
        Target target;
        glGenRenderbuffers(1, &target.renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, target.renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        // Attaches to whichever framebuffer is bound at this moment, so the bind above has to come
        // first.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.renderbuffer);
        return target;
    }
};

// Compares two packed colours, red in the top byte and alpha in the lowest, allowing each channel
// to be off by one. A clear to 0.5 is 127.5 of 255 and may be stored as 0x7F or 0x80, so
// 0xFF7F40FF passes for 0xFF8040FF. Comparing the whole numbers would not do: one step in red
// alone is 0x01000000.
void ExpectNear(uint32_t actual, uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
        // Signed, so that a - e can go below zero; unsigned values would wrap to a huge
        // difference.
        int a = static_cast<int>((actual >> shift) & 0xFF);
        int e = static_cast<int>((expected >> shift) & 0xFF);
        EXPECT_LE(std::abs(a - e), 1) << std::hex << "actual 0x" << actual << " expected 0x" << expected;
    }
}

} // namespace

TEST_F(GLContextTest, ClearedFramebufferReadsBackAndRoundTripsThroughPng) {
    std::unique_ptr<GLContext> context = GLContext::Create(kGLApiGLES3);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->Api(), kGLApiGLES3);
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // driver's own details after it may vary.
    EXPECT_EQ(context->VersionString().rfind("OpenGL ES 3", 0), 0u) << context->VersionString();
    ASSERT_TRUE(GLContext::SetCurrent(context.get()));

    Target target = MakeTarget(64, 32);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, 64, 32);
    // In bytes: 255, 127.5 rounded either way, 63.75 rounded to 64, 255, hence 0xFF8040FF below.
    glClearColor(1.0f, 0.5f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The upper half in GL terms (rows 16..31) green, so that the picture's row order shows.
    glEnable(GL_SCISSOR_TEST);
    // glClear is limited by the scissor box but not by the viewport, so the half has to be cut out
    // this way.
    glScissor(0, 16, 64, 16);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    std::vector<uint8_t> pixels;
    ASSERT_TRUE(ReadFramebufferRGBA(0, 0, 64, 32, pixels));
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    // The first four bytes are GL's lower left pixel, so they show the first clear and not the
    // green one: the readback keeps GL's bottom-up row order.
    EXPECT_EQ(pixels[0], 255);
    EXPECT_NEAR(pixels[1], 128, 1);
    EXPECT_NEAR(pixels[2], 64, 1);
    EXPECT_EQ(pixels[3], 255);

    std::string path = m_Temp.Path() + "/clear.png";
    ASSERT_TRUE(CaptureFramebufferToPng(path, 0, 0, 64, 32));
    PngImage image;
    ASSERT_TRUE(ReadPngRGBA(path, image));
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 32);
    ExpectNear(image.PixelAt(10, 0), 0x00FF00FF);  // top row: the GL upper half
    ExpectNear(image.PixelAt(10, 31), 0xFF8040FF); // bottom row
    // Rows 15 and 16 meet at the colour boundary. PNG row y is GL row 31 - y, so row 16 is GL row
    // 15 (first clear) and row 15 is GL row 16 (green); a flip that is off by one row would fail
    // here.
    ExpectNear(image.PixelAt(63, 16), 0xFF8040FF);
    ExpectNear(image.PixelAt(63, 15), 0x00FF00FF);

    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteRenderbuffers(1, &target.renderbuffer);
}

TEST_F(GLContextTest, PresentingALayerDrawableCapturesOnRequestAndEveryNthFrame) {
    ios::PlatformOptions options = DefaultOptions();
    options.captureEvery = 2;
    StartPlatform(options);

    View view(MakeRect(0, 0, 32, 16), LayerKind::kGLES);
    // Doubles the 32 by 16 bounds into the 64 by 32 drawable checked below.
    view.SetContentScaleFactor(2.0f);
    GLLayer* layer = view.GetGLLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->DrawableWidth(), 64);
    EXPECT_EQ(layer->DrawableHeight(), 32);

    std::unique_ptr<GLContext> context = GLContext::Create(kGLApiGLES3);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(GLContext::SetCurrent(context.get()));
    GLuint renderbuffer = 0, framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Storage comes from the layer instead of glRenderbufferStorage; this ties the renderbuffer to
    // the layer that a later present goes to.
    ASSERT_TRUE(context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, layer));
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    std::string requested = m_Temp.Path() + "/requested.png";
    // Made before the first frame, so the first present serves it although frame 1 is not a
    // multiple of captureEvery.
    Platform::Get().RequestCapture(requested);
    for (int frame = 1; frame <= 4; ++frame) {
        RunLoop::Main().RunOnce(); // the clock to this frame
        ASSERT_EQ(Platform::Get().Frame(), frame);
        // Each frame gets its own blue, so a file's content proves which frame it holds: frame 1
        // gives 63.75, stored as 0x40, and frame 4 gives 0xFF.
        glClearColor(0.0f, 0.0f, frame / 4.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // PresentRenderbuffer is passed a target and not a name, so the binding says what is
        // presented.
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        ASSERT_TRUE(context->PresentRenderbuffer(GL_RENDERBUFFER));
    }
    EXPECT_EQ(layer->PresentCount(), 4);
    // The request took the first present; every second clock frame captures frames 2 and 4.
    const std::vector<std::string>& files = Platform::Get().CapturedFiles();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], requested);
    EXPECT_EQ(files[1], options.captureDirectory + "/frame-000002.png");
    EXPECT_EQ(files[2], options.captureDirectory + "/frame-000004.png");
    PngImage first, fourth;
    ASSERT_TRUE(ReadPngRGBA(files[0], first));
    ASSERT_TRUE(ReadPngRGBA(files[2], fourth));
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.height, 32);
    ExpectNear(first.PixelAt(5, 5), 0x000040FF);
    ExpectNear(fourth.PixelAt(5, 5), 0x0000FFFF);
    // The caller's framebuffer binding survives the capture.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), framebuffer);

    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
}

TEST_F(GLContextTest, PresentWithoutADrawableIsRefused) {
    std::unique_ptr<GLContext> context = GLContext::Create(kGLApiGLES3);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(GLContext::SetCurrent(context.get()));
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Ordinary storage, so the refusal below is due to the lacking drawable and not to an
    // unallocated renderbuffer.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
    LogCapture log;
    EXPECT_FALSE(context->PresentRenderbuffer(GL_RENDERBUFFER));
    EXPECT_TRUE(log.Contains("holds no drawable"));
    // An empty layer gives no storage either.
    View empty(MakeRect(0, 0, 0, 0), LayerKind::kGLES);
    EXPECT_FALSE(context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, empty.GetGLLayer()));
    glDeleteRenderbuffers(1, &renderbuffer);
}

TEST_F(GLContextTest, DestroyedLayerNoLongerPresents) {
    std::unique_ptr<GLContext> context = GLContext::Create(kGLApiGLES3);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(GLContext::SetCurrent(context.get()));
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    {
        // The view ends with this block while context and renderbuffer live on, so the present
        // below meets a renderbuffer whose layer is gone.
        View view(MakeRect(0, 0, 8, 8), LayerKind::kGLES);
        ASSERT_TRUE(context->RenderbufferStorageFromDrawable(GL_RENDERBUFFER, view.GetGLLayer()));
    }
    LogCapture log;
    EXPECT_FALSE(context->PresentRenderbuffer(GL_RENDERBUFFER));
    glDeleteRenderbuffers(1, &renderbuffer);
}

TEST_F(GLContextTest, FaultPointsMakeContextCreationFail) {
    LogCapture log;
    {
        // The fault holds until the end of its block, which is why creation works again at the end
        // of the test.
        ScopedFault noContexts(Fault::kContextCreation);
        EXPECT_EQ(GLContext::Create(kGLApiGLES3), nullptr);
        EXPECT_EQ(GLContext::Create(kGLApiGLES2), nullptr);
    }
    {
        ScopedFault noGles3(Fault::kGles3Unavailable);
        EXPECT_EQ(GLContext::Create(kGLApiGLES3), nullptr);
        std::unique_ptr<GLContext> fallback = GLContext::Create(kGLApiGLES2);
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(fallback->Api(), kGLApiGLES2);
        // Passing an existing context asks for a shared one; both must then report the same
        // sharegroup.
        std::unique_ptr<GLContext> shared = GLContext::Create(kGLApiGLES2, fallback.get());
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(shared->Sharegroup(), fallback->Sharegroup());
    }
    EXPECT_NE(GLContext::Create(kGLApiGLES3), nullptr);
    // The context made on the line above was a temporary and the others ended with their block, so
    // a count above zero would mean a leak.
    EXPECT_EQ(LiveGLContextCount(), 0);
}

TEST_F(GLContextTest, StrictGles2RefusesGles3AndGivesARealGles2Context) {
    if (GLDriverStaysLoaded())
        GTEST_SKIP() << "this build keeps the GL driver loaded, and the driver reads its GL ES version cap once per load";
    ios::PlatformOptions options = DefaultOptions();
    options.strictGles2 = true;
    StartPlatform(options);
    EXPECT_EQ(GLContext::Create(kGLApiGLES3), nullptr);
    std::unique_ptr<GLContext> context = GLContext::Create(kGLApiGLES2);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->VersionString().rfind("OpenGL ES 2.0", 0), 0u) << context->VersionString();
    ASSERT_TRUE(GLContext::SetCurrent(context.get()));
    EXPECT_FALSE(HasGLExtension("GL_APPLE_framebuffer_multisample"));
    // Unset and destroyed before the platform starts again, so that no context from the capped
    // start is carried into the next one.
    GLContext::SetCurrent(nullptr);
    context.reset();

    // A normal start afterwards has GL ES 3 again: the version cap was lifted.
    StartPlatform(DefaultOptions());
    // The environment belongs to the whole process, so a value left behind would reach later tests
    // too.
    EXPECT_EQ(std::getenv("MESA_GLES_VERSION_OVERRIDE"), nullptr);
    EXPECT_NE(GLContext::Create(kGLApiGLES3), nullptr);
}

TEST_F(GLContextTest, BadRequestsAreRefused) {
    LogCapture log;
    EXPECT_EQ(GLContext::Create(1), nullptr);
    EXPECT_EQ(GLContext::Create(4), nullptr);
    std::unique_ptr<GLContext> three = GLContext::Create(kGLApiGLES3);
    ASSERT_NE(three, nullptr);
    // Sharing needs the same API on both sides; the GLES2 pair in the fault test is accepted.
    EXPECT_EQ(GLContext::Create(kGLApiGLES2, three.get()), nullptr);
    EXPECT_TRUE(log.Contains("cannot share"));
    // Reading without a current context fails cleanly.
    std::vector<uint8_t> pixels;
    // The context above exists but was never made current: creating one does not select it.
    EXPECT_FALSE(ReadFramebufferRGBA(0, 0, 4, 4, pixels));
}

TEST_F(GLContextTest, WithoutADisplayNoContextIsMade) {
    ios::PlatformOptions options = DefaultOptions();
    // Names the fault in the start options, so it is in force while the platform starts, unlike a
    // ScopedFault set afterwards.
    options.faults = "display";
    LogCapture log;
    StartPlatform(options);
    EXPECT_EQ(GLContext::Create(kGLApiGLES3), nullptr);
    EXPECT_EQ(GLContext::Create(kGLApiGLES2), nullptr);
}

TEST_F(GLContextTest, ExtensionsMatchWholeWordsAndEntryPointsResolve) {
    std::unique_ptr<GLContext> context = GLContext::Create(kGLApiGLES3);
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(HasGLExtension("GL_EXT_discard_framebuffer")); // nothing current yet
    ASSERT_TRUE(GLContext::SetCurrent(context.get()));
    EXPECT_EQ(GLContext::Current(), context.get());
    EXPECT_TRUE(HasGLExtension("GL_EXT_discard_framebuffer"));
    // A prefix of an extension that is present; a plain substring search would wrongly find it.
    EXPECT_FALSE(HasGLExtension("GL_EXT_discard"));
    EXPECT_FALSE(HasGLExtension(""));
    EXPECT_NE(GetGLProcAddress("glDiscardFramebufferEXT"), nullptr);
    EXPECT_EQ(GetGLProcAddress(nullptr), nullptr);
}

// A context without a window gets its back buffer from the platform: a complete framebuffer left bound, readable and
// captured to a PNG; bad sizes make none.
TEST_F(GLContextTest, HeadlessBackBufferIsBoundCompleteAndCaptured) {
    std::unique_ptr<GLContext> context = GLContext::Create(kGLApiGLES2);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(GLContext::SetCurrent(context.get()));
    {
        LogCapture log;
        EXPECT_FALSE(context->CreateBackBuffer(0, 8));
        EXPECT_FALSE(context->CreateBackBuffer(8, -1));
        // A positive size, so a check for zero and negative values alone would let it through.
        EXPECT_FALSE(context->CreateBackBuffer(1 << 30, 8));
        EXPECT_EQ(log.Entries().size(), 3u);
    }
    // The refused calls left nothing behind: name 0 means there is no back buffer yet.
    EXPECT_EQ(context->BackBufferFramebuffer(), 0u);
    ASSERT_TRUE(context->CreateBackBuffer(16, 8, true, true));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLuint(bound), context->BackBufferFramebuffer());
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    GLint depthBits = 0, stencilBits = 0;
    // Bit depths are those of the bound framebuffer, so these queries rely on CreateBackBuffer
    // leaving its own bound.
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    EXPECT_EQ(depthBits, 24);
    EXPECT_EQ(stencilBits, 8);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Unbound on purpose: the capture has to find the back buffer by itself, and the zero must
    // still be there afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    const std::string path = m_Temp.Path() + "/back.png";
    ASSERT_TRUE(context->CaptureBackBufferToPng(path));
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0); // bindings are left as they were
    PngImage image;
    ASSERT_TRUE(ReadPngRGBA(path, image));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
    // Exact comparison works here, as 0.0 and 1.0 convert to 0 and 255 without rounding.
    EXPECT_EQ(image.PixelAt(0, 0), 0x00FF00FFu);

    // A smaller one replaces it; 16-bit colour and depth report their sizes.
    ASSERT_TRUE(context->CreateBackBuffer(4, 4, false, false));
    EXPECT_EQ(context->BackBufferWidth(), 4);
    GLint red = 0;
    // The binding was 0 before the second CreateBackBuffer, so reading 5 bits of red also shows
    // that the new buffer was bound.
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_EQ(red, 5);
    EXPECT_EQ(depthBits, 16);
}
